#include "AccessBackend.h"

#include "FieldValues.h"

#include <QFile>
#include <mdbtools.h>

namespace ado {
namespace {
MdbHandle *handleOf(void *mdb) {
    return static_cast<MdbHandle *>(mdb);
}

// The data type Jet reports for a column type of the file.
int typeOfColumn(const MdbColumn &column, int32_t &size) {
    switch (column.col_type) {
    case MDB_BOOL:
        size = 2;
        return adBoolean;
    case MDB_BYTE:
        size = 1;
        return adUnsignedTinyInt;
    case MDB_INT:
        size = 2;
        return adSmallInt;
    case MDB_LONGINT:
        size = 4;
        return adInteger;
    case MDB_MONEY:
        size = 8;
        return adCurrency;
    case MDB_FLOAT:
        size = 4;
        return adSingle;
    case MDB_DOUBLE:
        size = 8;
        return adDouble;
    case MDB_DATETIME:
        size = 8;
        return adDate;
    case MDB_BINARY:
        size = qMax(1, column.col_size);
        return adBinary;
    case MDB_TEXT:
        size = qMax(1, column.col_size / 2); // characters, stored two bytes each
        return adVarWChar;
    case MDB_OLE:
        size = 1073741823;
        return adLongVarBinary;
    case MDB_MEMO:
        size = 536870910;
        return adLongVarWChar;
    case MDB_REPID:
        size = 16;
        return adGUID;
    case MDB_NUMERIC:
        size = 19;
        return adNumeric;
    default:
        size = 255;
        return adVarWChar;
    }
}

bool isAccessHeader(const QByteArray &header) {
    return header.mid(4, 15) == "Standard Jet DB" || header.mid(4, 15) == "Standard ACE DB";
}
} // namespace

bool AccessBackend::accepts(const OpenRequest &request) {
    return isAccessHeader(request.header);
}

AccessBackend::~AccessBackend() {
    LoadedFileBackend::close();
    if (m_mdb) mdb_close(handleOf(m_mdb));
}

std::unique_ptr<IBackendConnection> AccessBackend::open(const OpenRequest &request,
                                                        QString &error) {
    std::unique_ptr<AccessBackend> backend(new AccessBackend);
    backend->m_path = request.filePath;
    const QByteArray path = QFile::encodeName(request.filePath);
    MdbHandle *mdb = mdb_open(path.constData(), MDB_NOFLAGS);
    if (!mdb) {
        error = QStringLiteral("Unrecognized database format '%1'.").arg(request.filePath);
        return nullptr;
    }
    backend->m_mdb = mdb;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        error = QStringLiteral("Unrecognized database format '%1'.").arg(request.filePath);
        return nullptr;
    }
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
        backend->addCatalogEntry(QString::fromUtf8(entry->object_name));
    }
    if (!backend->start(error)) return nullptr;
    return backend;
}

bool AccessBackend::loadTable(const QString &name, QString &error) {
    MdbHandle *mdb = handleOf(m_mdb);
    QByteArray tableName = name.toUtf8();
    MdbTableDef *table = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    if (!table || !mdb_read_columns(table)) {
        if (table) mdb_free_tabledef(table);
        error = QStringLiteral("The Microsoft Jet database engine cannot read the table '%1'.")
                    .arg(name);
        return false;
    }
    const unsigned int width = table->num_cols;
    std::vector<ColumnInfo> columns(width);
    std::vector<QByteArray> bound(width, QByteArray(MDB_BIND_SIZE, '\0'));
    std::vector<int> lengths(width, 0);
    for (unsigned int c = 0; c < width; ++c) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        columns[c].name = QString::fromUtf8(column->name);
        columns[c].type = typeOfColumn(*column, columns[c].definedSize);
        columns[c].precision = column->col_prec;
        columns[c].scale = column->col_scale;
        columns[c].autoIncrement = column->is_long_auto != 0;
        columns[c].attributes =
            columns[c].type == adLongVarBinary || columns[c].type == adLongVarWChar ? adFldLong
                                                                                    : adFldFixed;
        mdb_bind_column(table, int(c) + 1, bound[c].data(), &lengths[c]);
    }
    TableWriter writer;
    if (!beginTable(name, columns, false, writer, error)) {
        mdb_free_tabledef(table);
        return false;
    }
    mdb_rewind_table(table);
    bool ok = true;
    while (ok && mdb_fetch_row(table)) {
        for (unsigned int c = 0; c < width; ++c) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
            const int type = columns[c].type;
            const int length = lengths[c];
            if (type == adBoolean) { // no bytes in the row: the library writes "1" or "0"
                writer.bindInteger(int(c), bound[c].startsWith('1') ? 1 : 0);
                continue;
            }
            if (length <= 0) {
                writer.bindNull(int(c));
                continue;
            }
            if (type == adLongVarBinary) {
                size_t size = 0;
                void *data = mdb_ole_read_full(mdb, column, &size);
                if (data)
                    writer.bindBlob(int(c),
                                    QByteArray(static_cast<const char *>(data), qsizetype(size)));
                else
                    writer.bindNull(int(c));
                free(data);
                continue;
            }
            if (type == adBinary) {
                writer.bindBlob(int(c), bound[c].left(qMin(length, int(MDB_BIND_SIZE))));
                continue;
            }
            const QString text =
                QString::fromUtf8(bound[c].constData(), qMin(length, int(MDB_BIND_SIZE)));
            writer.bindValue(int(c), toFieldValue(type == adDate ? adDate : type, text));
        }
        ok = writer.commitRow(error);
    }
    mdb_free_tabledef(table);
    return ok && writer.finish(error);
}
} // namespace ado
