/*
 * Serves a folder of table files, or the tables a FoxPro container lists, through the loaded-table
 * base class. Opening only collects table names and their file paths; loadTable() later copies a
 * table's undeleted records into the base's store, with the record number as row id. The open file
 * is then kept in m_tables, where numberForm() looks up field widths and writeChanges() sends
 * edited rows back to their records. A table must therefore be loaded before its changes can reach
 * the file.
 */
#include "DbfBackend.h"
#include "Messages.h"

#include <QDir>
#include <QFileInfo>

namespace ado {
namespace {
// An absent key and a key with an empty value both give an empty string, so callers compare the
// result without a check of their own.
QString attribute(const std::map<QString, QString> &attributes, const char *key) {
    const auto it = attributes.find(QString::fromLatin1(key));
    return it == attributes.end() ? QString() : it->second;
}

const QString kInvalidPath = QStringLiteral(
    "'{%s}' is not a valid path. Make sure that the path name is spelled correctly and that you "
    "are connected to the server on which the file resides.");

// The file of that name in the folder, its letter case as the folder has it.
QString findFile(const QDir &folder, const QString &fileName) {
    // Compared without regard to case, so that a container's "CUSTOMER" finds "customer.dbf" also
    // where file names are case-sensitive. The first match is taken; none gives an empty path.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return {};
}
} // namespace

// Decides by the driver attribute alone and touches no file, so a missing folder is reported by
// open().
bool DbfBackend::accepts(const OpenRequest &request) {
    const QString driver = attribute(odbcAttributesOf(request), "driver");
    return driver.contains(QLatin1String("dBase Driver"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("FoxPro Driver"), Qt::CaseInsensitive);
}

std::unique_ptr<IBackendConnection> DbfBackend::open(const OpenRequest &request, QString &error) {
    const auto attributes = odbcAttributesOf(request);
    const bool foxPro =
        attribute(attributes, "driver").contains(QLatin1String("FoxPro"), Qt::CaseInsensitive);
    const bool readOnly =
        request.readOnly || attribute(attributes, "readonly") == QLatin1String("1");
    std::unique_ptr<DbfBackend> backend(new DbfBackend(
        foxPro ? QStringLiteral("MSDASQL.1 Visual FoxPro") : QStringLiteral("MSDASQL.1 dBase"),
        readOnly));
    // A path given whole wins over the attributes. Otherwise a FoxPro connection names its place
    // in "sourcedb" and a dBase one in "dbq".
    const QString source = !request.sourcePath.isEmpty() ? request.sourcePath
                           : foxPro                      ? attribute(attributes, "sourcedb")
                                                         : attribute(attributes, "dbq");
    const bool container =
        foxPro &&
        attribute(attributes, "sourcetype").compare(QLatin1String("DBC"), Qt::CaseInsensitive) == 0;
    if (container) {
        // The container is a table itself: its rows of type "Table" name the tables.
        DbfTable dbc;
        // Opened read-only whatever the connection's mode, since the container is only read here.
        // A path that is no file leaves error empty, and the message below fills it.
        if (!QFileInfo(source).isFile() || !dbc.open(source, false, error)) {
            if (error.isEmpty())
                error = localizeMessage(QStringLiteral("File '{%s}' does not exist."), {source});
            return nullptr;
        }
        int typeField = -1, nameField = -1;
        for (size_t i = 0; i < dbc.fields().size(); ++i) {
            if (dbc.fields()[i].name.compare(QLatin1String("OBJECTTYPE"), Qt::CaseInsensitive) == 0)
                typeField = int(i);
            if (dbc.fields()[i].name.compare(QLatin1String("OBJECTNAME"), Qt::CaseInsensitive) == 0)
                nameField = int(i);
        }
        // Both columns are needed to list tables; without them the file is an ordinary table and
        // not a container.
        if (typeField < 0 || nameField < 0) {
            error =
                localizeMessage(QStringLiteral("'{%s}' is not a database container."), {source});
            return nullptr;
        }
        const QDir folder = QFileInfo(source).dir();
        std::vector<QVariant> values;
        for (uint32_t r = 1; r <= dbc.recordCount(); ++r) {
            bool deleted = false;
            if (!dbc.readRecord(r, values, deleted, error)) return nullptr;
            if (deleted || values[size_t(typeField)].toString().trimmed().compare(
                               QLatin1String("Table"), Qt::CaseInsensitive) != 0)
                continue;
            const QString name = values[size_t(nameField)].toString().trimmed();
            const QString file = findFile(folder, name + QStringLiteral(".dbf"));
            if (name.isEmpty()) continue;
            backend->addCatalogEntry(name);
            // The path is empty when the folder lacks the file. The table stays in the catalogue,
            // and loadTable() reports the missing file once the table is asked for.
            backend->m_paths.insert(name.toLower(), file);
        }
    } else {
        const QDir folder(source);
        if (source.isEmpty() || !folder.exists()) {
            error = localizeMessage(kInvalidPath, {source});
            return nullptr;
        }
        for (const QFileInfo &info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (info.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) != 0) continue;
            // Only the last extension goes: "sales.2020.dbf" becomes the table "sales.2020". The
            // key in m_paths is in lower case, as loadTable() looks it up.
            backend->addCatalogEntry(info.completeBaseName());
            backend->m_paths.insert(info.completeBaseName().toLower(), info.filePath());
        }
    }
    // The catalogue entries and paths are complete by now; a failure here drops the backend with
    // everything collected.
    if (!backend->start(error)) return nullptr;
    return backend;
}

namespace {
// The largest number so many whole digits and decimals write ("999.99" of 3 and 2); 0 when not
// one whole digit fits.
double largestWritten(int wholeDigits, int decimals) {
    if (wholeDigits < 1) return 0;
    QString text(wholeDigits, QLatin1Char('9'));
    if (decimals > 0) text += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return text.toDouble();
}
} // namespace

// The field widths come from the open file, so a table not loaded yet gets the base class's
// answer, as do fields that are neither N nor F. A column with an alias is matched by its base
// column name.
NumberForm DbfBackend::numberForm(const QString &table, const ColumnInfo &column) const {
    const auto open = m_tables.find(table.toLower());
    if (open == m_tables.end() || !open->second.file)
        return LoadedFileBackend::numberForm(table, column);
    const QString name = column.baseColumn.isEmpty() ? column.name : column.baseColumn;
    for (const DbfField &f : open->second.file->fields()) {
        if (f.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (f.type != 'N' && f.type != 'F') break;
        // Written as "[-]digits[.decimals]" right-aligned in the field's width.
        NumberForm form;
        form.decimals = qMax(0, f.decimals);
        form.bounded = true;
        // The decimal point takes one place of the width, and the minus sign one more for the
        // lowest value. N(5,0) gives 99999 and -9999; N(1,0) gives 9 and 0, as no digit fits
        // beside a sign.
        const int whole = f.length - (form.decimals > 0 ? form.decimals + 1 : 0);
        form.highest = largestWritten(whole, form.decimals);
        form.lowest = -largestWritten(whole - 1, form.decimals);
        return form;
    }
    return LoadedFileBackend::numberForm(table, column);
}

// Copies the file's records into the base class's table through a writer: columns first, then row
// by row, then finish(). The table is entered in m_tables only after all that succeeded, so a
// failed load closes the file again and leaves no entry behind.
bool DbfBackend::loadTable(const QString &name, QString &error) {
    const QString path = m_paths.value(name.toLower());
    OpenTable table;
    table.file = std::make_unique<DbfTable>();
    if (path.isEmpty()) {
        error = localizeMessage(QStringLiteral("Could not find file '{%s}'."), {name});
        return false;
    }
    if (!table.file->open(path, !isReadOnly(), error)) return false;
    std::vector<ColumnInfo> columns;
    for (const DbfField &f : table.file->fields()) {
        ColumnInfo c;
        c.name = f.name;
        c.type = f.adoType;
        c.definedSize = f.adoSize;
        c.precision = f.type == 'N' ? f.length : 0;
        c.scale = f.type == 'N' ? f.decimals : 0;
        // The size 2147483647 is what DbfTable gives memo and binary memo fields; it marks the
        // column as long.
        c.attributes = f.adoSize == 2147483647 ? adFldLong : adFldFixed;
        columns.push_back(c);
    }
    TableWriter writer;
    if (!beginTable(name, columns, true, writer, error)) return false;
    std::vector<QVariant> values;
    for (uint32_t r = 1; r <= table.file->recordCount(); ++r) {
        bool deleted = false;
        if (!table.file->readRecord(r, values, deleted, error)) {
            if (error.isEmpty()) break; // the file ends before its header says
            return false;
        }
        if (deleted) continue;
        // The record number is the row id, gaps of deleted records included. With records 1 and 3
        // kept and 2 deleted, the ids are 1 and 3, and writeChanges() finds the records by them
        // again.
        writer.setRowId(r);
        for (size_t c = 0; c < values.size(); ++c) writer.bindValue(int(c), values[c]);
        if (!writer.commitRow(error)) return false;
    }
    if (!writer.finish(error)) return false;
    m_tables[name.toLower()] = std::move(table);
    return true;
}

// Carries the changes out one by one in the order given and stops at the first failure; those
// before it are already in the file.
bool DbfBackend::writeChanges(const QString &name, const std::vector<RowChange> &changes,
                              QString &error) {
    auto it = m_tables.find(name.toLower());
    if (it == m_tables.end()) return LoadedFileBackend::writeChanges(name, changes, error);
    OpenTable &table = it->second;
    std::vector<QVariant> values;
    for (const RowChange &change : changes) {
        // A row read from the file has its record number as id. Only a row added later, whose
        // record got another number, is found in recordOfRow.
        const uint32_t record = table.recordOfRow.value(change.rowId, uint32_t(change.rowId));
        switch (change.op) {
        case 9: // deleted
            if (!table.file->markDeleted(record, error)) return false;
            break;
        case 18: { // added
            // The change holds only the row id, so the values are fetched from the loaded table; a
            // row that cannot be read there is passed over.
            if (!readRow(name, change.rowId, values)) continue;
            uint32_t added = 0;
            if (!table.file->appendRecord(values, added, error)) return false;
            // Remembered so that a later change or deletion of this row reaches the record it was
            // appended as. Row id 12 stored as record 10 would otherwise address record 12.
            if (added != change.rowId) table.recordOfRow.insert(change.rowId, added);
            break;
        }
        default: // changed
            if (!readRow(name, change.rowId, values)) continue;
            if (!table.file->writeRecord(record, values, error)) return false;
        }
    }
    return true;
}
} // namespace ado
