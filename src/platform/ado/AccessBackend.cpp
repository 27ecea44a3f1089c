#include "AccessBackend.h"

#include "AdoLibraries.h"
#include "FieldValues.h"
#include "Messages.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <bit>
#include <charconv>
#include <cmath>
#include <mdbtools.h>

#define mdb_bind_column LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_bind_column)
#define mdb_close LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_close)
#define mdb_fetch_row LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_fetch_row)
#define mdb_free_tabledef LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_free_tabledef)
#define mdb_is_system_table LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_is_system_table)
#define mdb_open LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_open)
#define mdb_read_alt_pg LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_read_alt_pg)
#define mdb_read_catalog LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_read_catalog)
#define mdb_read_columns LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_read_columns)
#define mdb_read_table_by_name LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_read_table_by_name)
#define mdb_rewind_table LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_rewind_table)
#define mdb_set_date_fmt LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_set_date_fmt)
#define mdb_set_shortdate_fmt LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_set_shortdate_fmt)
#define mdb_unicode2ascii LW_LAZY_SYMBOL(ado::mdbLibrary(), mdb_unicode2ascii)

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

// Columns whose values are read from the row's own bytes: the library's text of a number keeps
// 16 digits, and its text of a date spoils the years 100 to 1899 and 9999 and a time rounded up
// to midnight; its text of a memo stops at its bind buffer.
bool readsOwnBytes(int type) {
    switch (type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_BINARY:
    case MDB_MEMO:
    case MDB_OLE:
        return true;
    default:
        return false;
    }
}

// A date and time kept as days from 30 December 1899 with the time of day as the fraction,
// which counts forward from midnight also before that day (-1.25 is 29 December 1899, 06:00);
// rounded to the second. Invalid outside the years 100 to 9999.
QDateTime dateOfSerial(double serial) {
    if (!std::isfinite(serial) || serial <= -657435.0 || serial >= 2958466.0) return {};
    const double days = std::trunc(serial);
    auto seconds = qint64(std::llround(std::abs(serial - days) * 86400.0));
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    QDateTime when(date, QTime(0, 0), Qt::UTC);
    return when.addSecs(seconds);
}

// A Single as the shortest decimal that reads back as it (0.1, not 0.100000001490116).
double singleAsDouble(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

// The bytes of a memo or OLE value. The row holds 12 bytes: the length with the storage in
// the top byte (0x80 the value follows in the row, 0x40 it is one record of a long-value page,
// 0x00 it runs over a chain of records, each beginning with the place of the next), and the
// place of the first record (page number times 256 plus the record's number). complete is
// false when a place, a record or the chain does not hold up.
QByteArray readLongValue(MdbHandle *mdb, const MdbColumn &column, bool &complete) {
    complete = false;
    const qsizetype pageSize = mdb->fmt->pg_size;
    const int start = column.cur_value_start, size = column.cur_value_len;
    if (start < 0 || size < 12 || start + size > pageSize) return {};
    const unsigned char *row = mdb->pg_buf + start;
    const quint32 header = qFromLittleEndian<quint32>(row);
    const qsizetype length = qsizetype(header & 0x3FFFFFFF);
    if (header & 0x80000000u) {
        complete = length <= size - 12;
        return complete ? QByteArray(reinterpret_cast<const char *>(row) + 12, length)
                        : QByteArray();
    }
    const bool chained = (header & 0x40000000u) == 0;
    quint32 place = qFromLittleEndian<quint32>(row + 4);
    const int counter = mdb->fmt->row_count_offset;
    QByteArray value;
    value.reserve(qMin<qsizetype>(length, 1 << 24));
    QSet<quint32> seen; // a chain that comes back to a page is damaged
    while (value.size() < length) {
        const quint32 page = place >> 8, record = place & 0xFF;
        if (page == 0 || seen.contains(page) || mdb_read_alt_pg(mdb, page) != pageSize) return {};
        seen.insert(page);
        const unsigned char *buffer = mdb->alt_pg_buf;
        const int records = qFromLittleEndian<quint16>(buffer + counter);
        if (int(record) >= records) return {};
        // Records run from their offset to the previous record's offset (the page's end for
        // the first); the top bits of an offset are flags.
        const int from = qFromLittleEndian<quint16>(buffer + counter + 2 + 2 * record) & 0x1FFF;
        const int to = record == 0
                           ? int(pageSize)
                           : qFromLittleEndian<quint16>(buffer + counter + 2 * record) & 0x1FFF;
        int first = from;
        if (chained) {
            if (to - from < 4) return {};
            place = qFromLittleEndian<quint32>(buffer + from);
            first += 4;
        }
        if (first >= to || to > pageSize) return {};
        value.append(reinterpret_cast<const char *>(buffer) + first,
                     qMin<qsizetype>(to - first, length - value.size()));
        if (!chained || (place == 0 && value.size() < length)) break;
    }
    complete = value.size() == length;
    return complete ? value : QByteArray();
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
        error = localizeMessage(QStringLiteral("Unrecognized database format '{%s}'."),
                                {request.filePath});
        return nullptr;
    }
    backend->m_mdb = mdb;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
    // A sound file lists at least its own catalogue table; a file whose catalogue cannot be
    // read gives an empty list.
    if (!mdb_read_catalog(mdb, MDB_TABLE) || mdb->num_catalog == 0) {
        error = localizeMessage(QStringLiteral("Unrecognized database format '{%s}'."),
                                {request.filePath});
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
        error = localizeMessage(
            QStringLiteral("The Microsoft Jet database engine cannot read the table '{%s}'."),
            {name});
        return false;
    }
    const unsigned int width = table->num_cols;
    std::vector<ColumnInfo> columns(width);
    std::vector<const MdbColumn *> sources(width);
    std::vector<QByteArray> bound(width); // empty for a column read from its own bytes
    std::vector<int> lengths(width, 0);
    for (unsigned int c = 0; c < width; ++c) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        sources[c] = column;
        columns[c].name = QString::fromUtf8(column->name);
        columns[c].type = typeOfColumn(*column, columns[c].definedSize);
        columns[c].precision = column->col_prec;
        columns[c].scale = column->col_scale;
        columns[c].autoIncrement = column->is_long_auto != 0;
        columns[c].attributes =
            columns[c].type == adLongVarBinary || columns[c].type == adLongVarWChar ? adFldLong
                                                                                    : adFldFixed;
        if (!readsOwnBytes(column->col_type)) {
            bound[c] = QByteArray(MDB_BIND_SIZE, '\0');
            mdb_bind_column(table, int(c) + 1, bound[c].data(), &lengths[c]);
        }
    }
    TableWriter writer;
    if (!beginTable(name, columns, false, writer, error)) {
        mdb_free_tabledef(table);
        return false;
    }
    mdb_rewind_table(table);
    bool ok = true;
    QByteArray converted;
    while (ok && mdb_fetch_row(table)) {
        // The values of the row's own page first; long values read other pages.
        for (int pass = 0; ok && pass < 2; ++pass)
            for (unsigned int c = 0; ok && c < width; ++c) {
                const MdbColumn &column = *sources[c];
                const int at = int(c);
                const bool isLong = column.col_type == MDB_MEMO || column.col_type == MDB_OLE;
                if (isLong != (pass == 1)) continue;
                if (!bound[c].isEmpty()) {
                    if (column.col_type == MDB_BOOL) // in the row's null mask: "1" or "0"
                        writer.bindInteger(at, bound[c].startsWith('1') ? 1 : 0);
                    else if (lengths[c] <= 0)
                        writer.bindNull(at);
                    else
                        writer.bindText(at, QString::fromUtf8(bound[c].constData(),
                                                              qMin(lengths[c], MDB_BIND_SIZE)));
                    continue;
                }
                if (column.cur_value_len <= 0) {
                    writer.bindNull(at);
                    continue;
                }
                if (isLong) {
                    bool complete = false;
                    const QByteArray bytes = readLongValue(mdb, column, complete);
                    if (!complete) {
                        error = localizeMessage(
                            QStringLiteral("The value of the field '{%s}' in the table '{%s}' "
                                           "is damaged."),
                            {columns[c].name, name});
                        ok = false;
                    } else if (column.col_type == MDB_OLE) {
                        writer.bindBlob(at, bytes);
                    } else {
                        // The library's reading of text (Jet 4 UCS-2 with its compression,
                        // Jet 3 code page bytes) into room for every character.
                        converted.resize(bytes.size() * 3 + 16);
                        const int n =
                            mdb_unicode2ascii(mdb, bytes.constData(), size_t(bytes.size()),
                                              converted.data(), size_t(converted.size()));
                        writer.bindText(at, QString::fromUtf8(converted.constData(), qMax(0, n)));
                    }
                    continue;
                }
                const int length = column.cur_value_len;
                if (column.cur_value_start < 0 ||
                    column.cur_value_start + length > mdb->fmt->pg_size) {
                    writer.bindNull(at);
                    continue;
                }
                const unsigned char *bytes = mdb->pg_buf + column.cur_value_start;
                const auto needs = [&](int n) { return length >= n; };
                switch (column.col_type) {
                case MDB_BYTE:
                    writer.bindInteger(at, bytes[0]);
                    break;
                case MDB_INT:
                    if (needs(2)) writer.bindInteger(at, qFromLittleEndian<qint16>(bytes));
                    break;
                case MDB_LONGINT:
                    if (needs(4)) writer.bindInteger(at, qFromLittleEndian<qint32>(bytes));
                    break;
                case MDB_MONEY: // ten-thousandths
                    if (needs(8))
                        writer.bindDouble(at, double(qFromLittleEndian<qint64>(bytes)) / 10000.0);
                    break;
                case MDB_FLOAT:
                    if (needs(4))
                        writer.bindDouble(at, singleAsDouble(std::bit_cast<float>(
                                                  qFromLittleEndian<quint32>(bytes))));
                    break;
                case MDB_DOUBLE:
                    if (needs(8))
                        writer.bindDouble(at,
                                          std::bit_cast<double>(qFromLittleEndian<quint64>(bytes)));
                    break;
                case MDB_DATETIME: {
                    const QDateTime when =
                        needs(8)
                            ? dateOfSerial(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes)))
                            : QDateTime();
                    if (when.isValid())
                        writer.bindText(at, toIsoDateText(when));
                    else
                        writer.bindNull(at);
                    break;
                }
                default: // fixed-length binary
                    writer.bindBlob(at, QByteArray(reinterpret_cast<const char *>(bytes), length));
                }
            }
        if (ok) ok = writer.commitRow(error);
    }
    mdb_free_tabledef(table);
    return ok && writer.finish(error);
}
} // namespace ado
