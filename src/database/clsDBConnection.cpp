/*
 * Keeps one connection to a data source together with its catalog, its table list and one shared
 * recordset. openConnection writes the address into the connection, opens it, lists the tables and
 * reads the identifier quotes; nearly everything else first checks that the connection is open.
 * Fetches without a recordset of their own reuse the shared one, so each replaces the rows of the
 * one before. Structure changes close that recordset, run inside a transaction where there is one,
 * and update the table list after success. Many failures leave a text that readErrorMessage hands
 * out once.
 */
#include "clsDBConnection.h"

#include "foundation/ControlAdapters.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modUtilities.h"
#include "modDataSource.h"
#include "modDataSourceDbase.h"
#include "modDataSourceExcel.h"
#include "modDataSourceFoxpro.h"
#include "modDatabaseDriver.h"
#include "platform/ado/Backend.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "text/modMSGDB.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"

#include <QDebug>
#include <QFileInfo>

namespace {
// The number a data source's own failure is reported under.
constexpr int kProviderFailure = -2147467259;

// Shows the waiting state when declared and holds the pointer object until the scope ends, so
// early returns need no extra step.
struct WaitCursor {
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};
} // namespace

clsDBConnection::clsDBConnection()
    : m_connection(std::make_shared<ado::Connection>()),
      m_recordset(std::make_shared<clsDBRecordset>()) {}

clsDBConnection::~clsDBConnection() {
    // The recordset reads through the connection and is therefore closed first.
    if (m_recordset) m_recordset->closeRecordset();
    closeConnection();
}

void clsDBConnection::setConnection(std::shared_ptr<ado::Connection> connection) {
    // Exchanges the connection object alone; the address, catalog and table list stay as they are.
    // After a null, openConnection creates a new object.
    m_connection = std::move(connection);
}

bool clsDBConnection::isConnectionOpen() const {
    // States other than closed, such as connecting or executing, count as open too.
    return m_connection && m_connection->state() != ado::adStateClosed;
}

bool clsDBConnection::hasSameAddress(const clsDBAddress &address) const {
    // The address outlives a close, so the open state has to be checked as well.
    return isConnectionOpen() && m_address.isSameAs(address);
}

bool clsDBConnection::isDataFileChanged() const {
    const ado::IBackendConnection *backend =
        isConnectionOpen() && m_connection ? m_connection->backend() : nullptr;
    return backend && backend->isDataChangedOutside();
}

QString clsDBConnection::readErrorMessage() {
    // The text is cleared as it is read; a second call gives an empty string until another failure
    // is recorded.
    const QString text = m_errorText;
    m_errorText.clear();
    return text;
}

bool clsDBConnection::openConnection(const clsDBAddress &address) {
    // Asking again for the address already open costs nothing and keeps the shared recordset and
    // its position.
    if (isConnectionOpen() && m_address.isSameAs(address)) return true;
    if (isConnectionOpen()) closeConnection();
    if (!m_connection) m_connection = std::make_shared<ado::Connection>();
    // The address is copied before opening because the table list and the schema query read the
    // member. It stays the new one even when opening fails.
    m_address.assignObject(address);
    if (!m_address.writeToConnection(m_connection.get())) return false;
    // A data file is read only when it is a regular file (or a folder of them): a device never
    // ends and a pipe waits for a writer. A file that is not there is left to the kind's own
    // message.
    const QFileInfo file(modDataSource::getDataSourcePath(&m_address));
    if (!file.filePath().isEmpty() && file.exists() && !file.isFile() && !file.isDir()) {
        setErrorMessage(modMSGFile::getNotRegularFileMsg(file.filePath()));
        return false;
    }
    modFileOperations::ensureCurrentDirectory();
    WaitCursor wait;
    // The timeout governs the connecting itself, so it must be set before open.
    modDatabaseDriver::setConnectionTimeout(m_connection.get(), 60);
    if (!m_connection->open()) {
        setErrorMessage(m_connection->lastError());
        return false;
    }
    m_catalog.setActiveConnection(m_connection);
    // A source whose tables cannot be listed is closed again. The message set while listing
    // survives, because closing does not touch it.
    if (!fillTableList()) {
        closeConnection();
        return false;
    }
    // Comes last because it queries a schema through the open connection. Its failure does not
    // fail the opening; the quotes are then empty.
    readIdentifierQuotes();
    return isConnectionOpen();
}

void clsDBConnection::cancelPendingWork() {
    if (m_connection) m_connection->cancel();
}

// Returns true even when nothing was open. The connection object, the address and the table list
// are kept, which is what lets reOpenCurrentConnection open the same source again.
bool clsDBConnection::closeConnection() {
    WaitCursor wait;
    if (isConnectionOpen()) {
        // Running work is cancelled first so that the close does not have to wait for it.
        cancelPendingWork();
        m_connection->close();
    }
    return true;
}

bool clsDBConnection::reOpenCurrentConnection() {
    WaitCursor wait;
    closeConnection();
    if (!m_connection) return false;
    // Opens with the string and properties the connection object already holds. The address is not
    // written again, and the table list and quotes are not read again.
    if (!m_connection->open()) {
        setErrorMessage(m_connection->lastError());
        return false;
    }
    m_catalog.setActiveConnection(m_connection);
    // The recordset follows once the connection is open, since it needs it to fetch its rows.
    if (m_recordset) m_recordset->reOpenRecordset();
    return true;
}

ado::Catalog *clsDBConnection::getCatalogObject() {
    // Binds the catalog on first need when it has no connection yet. The returned pointer refers
    // to a member, so it is not null and must not be deleted.
    if (!m_catalog.activeConnection() && isConnectionOpen())
        m_catalog.setActiveConnection(m_connection);
    return &m_catalog;
}

// Table list --------------------------------------------------------------------------------

bool clsDBConnection::fillTableList() {
    // Checked before the clear: a closed connection keeps its old list.
    if (!isConnectionOpen()) return false;
    m_tableList.clear();
    // Text, dBase and FoxPro settings name a file, so their lists are built from its path; the
    // other types list what the catalog reports.
    switch (m_address.getDataSourceType()) {
    case 3:
        return fillTableListForTextFile();
    case 4:
        return fillTableListForDBaseFile();
    case 5:
        return fillTableListForFoxProFile();
    default:
        return fillTableListFromCatalog();
    }
}

bool clsDBConnection::fillTableListFromCatalog() {
    if (!isConnectionOpen()) return false;
    WaitCursor wait;
    QString error;
    const auto tables = m_catalog.tables(error);
    if (!error.isEmpty()) {
        setErrorMessage(error);
        return false;
    }
    for (const ado::TableInfo &table : tables)
        if (isListedTableType(table.type)) m_tableList << table.name;
    return true;
}

bool clsDBConnection::isListedTableType(const QString &type) const {
    // A table reported without a type is listed and not dropped.
    if (type.isEmpty()) return true;
    if (type.compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("VIEW"), Qt::CaseInsensitive) == 0)
        return true;
    // The sheets of an Excel workbook file are reported as system tables.
    if (m_address.getDataSourceType() != 2) return false;
    const int32_t fileType =
        modDataSourceExcel::getFileTypeFromSettings(m_address.getConnectionSettings());
    // File types 0 and 1 are left out of the exception, so their system tables stay hidden.
    return fileType != 0 && fileType != 1 &&
           type.compare(QLatin1String("SYSTEM TABLE"), Qt::CaseInsensitive) == 0;
}

bool clsDBConnection::isTableInCatalog(const QString &name) {
    if (name.trimmed().isEmpty() || !isConnectionOpen()) return false;
    QString error;
    // The error text is dropped here; the callers put their own hint about the file in its place.
    const auto table = m_catalog.findTable(name, error);
    // The name is compared again, so a match the catalog made more loosely does not count.
    return table && table->name.compare(name, Qt::CaseInsensitive) == 0;
}

bool clsDBConnection::fillTableListForTextFile() {
    const QString path = modDataSourceDbase::getPathFromSettings(m_address.getConnectionSettings());
    // A folder or a link that leads nowhere is there, but is no file to read.
    if (const QFileInfo file(path); (file.exists() || file.isSymLink()) && !file.isFile()) {
        setErrorMessage(modMSGFile::getNotRegularFileMsg(path));
        return false;
    }
    if (!modFileOperations::doesFileExist(path)) {
        setErrorMessage(modMSGFile::getTextFileNameHintMsg(path));
        return false;
    }
    const QString name = modFileOperations::getFileName(path);
    // The connection covers the whole folder, so the file must also be one of the tables the
    // driver offers there. The list then holds this one name, whatever else lies in the folder.
    if (!isTableInCatalog(name)) {
        setErrorMessage(modMSGFile::getInvalidTextFilePathMsg());
        return false;
    }
    m_tableList << name;
    return true;
}

bool clsDBConnection::fillTableListForDBaseFile() {
    const QString path = modDataSourceDbase::getPathFromSettings(m_address.getConnectionSettings());
    // The test is on the form of the name. Neither the file's existence nor the catalog is checked
    // here, unlike for text and FoxPro.
    if (!modFileOperations::isShortFileName(path)) {
        setErrorMessage(modMSGFile::getDBaseFileNameHintMsg(path));
        return false;
    }
    m_tableList << modFileOperations::removeFileExtension(modFileOperations::getFileName(path));
    return true;
}

bool clsDBConnection::fillTableListForFoxProFile() {
    const QString settings = m_address.getConnectionSettings();
    const QString path = modDataSourceFoxpro::getPathFromSettings(settings);
    if (!modFileOperations::doesFileExist(path)) {
        setErrorMessage(modMSGFile::getFoxProFileNameHintMsg(path));
        return false;
    }
    // File type 1 stands for a single table named after its file; the other file types hold
    // several tables and are listed from the catalog.
    if (modDataSourceFoxpro::getFileTypeFromSettings(settings) != 1)
        return fillTableListFromCatalog();
    const QString name =
        modFileOperations::removeFileExtension(modFileOperations::getFileName(path));
    if (!isTableInCatalog(name)) {
        setErrorMessage(modMSGFile::getFoxProFileNameHintMsg(path));
        return false;
    }
    m_tableList << name;
    return true;
}

void clsDBConnection::readIdentifierQuotes() {
    // Cleared first, so quotes of an earlier source do not remain when the new one reports none.
    m_prefix.clear();
    m_suffix.clear();
    WaitCursor wait;
    // A recordset of its own, so the shared one is not disturbed.
    clsDBRecordset literals;
    if (!literals.openSchemaRecordset(this, 31, &m_address)) return;
    QString prefixLiteral, suffixLiteral;
    bool hasPrefix = false, hasSuffix = false;
    literals.setRecordPosition(1);
    // Stops as soon as both literals are found; the rest of the rows are of no interest.
    while (!literals.isEOF() && !(hasPrefix && hasSuffix)) {
        if (literals.getFieldValue(QStringLiteral("Supported")).toBool()) {
            const int32_t literal = modNumericHandler::getLongFromDouble(
                vb::val(vb::toText(literals.getFieldValue(QStringLiteral("Literal")))));
            // Literal 15 is taken as the opening quote and 28 as the closing one; rows marked as
            // unsupported do not get this far.
            if (literal == 15) {
                prefixLiteral = literals.getFieldValue(QStringLiteral("LiteralValue")).toString();
                hasPrefix = true;
            } else if (literal == 28) {
                suffixLiteral = literals.getFieldValue(QStringLiteral("LiteralValue")).toString();
                hasSuffix = true;
            }
        }
        // A failed move would leave the same row current, and the loop would not end.
        if (!literals.moveToNextRecord()) break;
    }
    literals.closeRecordset();
    if (!hasPrefix || prefixLiteral.isEmpty()) return;
    m_prefix = prefixLiteral.left(1);
    // A separate suffix comes first. Without one, a prefix literal of "[]" gives "[" and "]", and
    // a single "`" serves on both sides.
    if (hasSuffix && !suffixLiteral.isEmpty())
        m_suffix = suffixLiteral.left(1);
    else if (prefixLiteral.size() >= 2)
        m_suffix = prefixLiteral.right(1);
    else
        m_suffix = m_prefix;
}

bool clsDBConnection::containsTables() const {
    return isConnectionOpen() && !m_tableList.isEmpty();
}

// Looks in the list held here and not in the catalog, so tables created by others since the list
// was filled are not found.
bool clsDBConnection::doesTableExist(const QString &table) const {
    const QString name = table.trimmed();
    if (name.isEmpty() || !isConnectionOpen()) return false;
    for (const QString &entry : m_tableList)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString clsDBConnection::getListedTableName(const QString &table) const {
    const QString name = table.trimmed();
    if (name.isEmpty() || !isConnectionOpen()) return QString();
    // An exact match goes first because names may differ in case alone: with "Items" and "ITEMS"
    // listed, asking for "ITEMS" must not return "Items".
    if (m_tableList.contains(name)) return name;
    for (const QString &entry : m_tableList)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return QString();
}

QString clsDBConnection::getFirstUserTableName() const {
    // This may be a view, as the list holds views beside tables.
    return m_tableList.isEmpty() ? QString() : m_tableList.first();
}

void clsDBConnection::fillBoxWithTableList(controls::IListControl *box,
                                           const QString &nameToSelect) const {
    if (!box) {
        modMisc::reportError(QStringLiteral("fillBoxWithTableList"), vb::errObjectNotSet);
        return;
    }
    box->clear();
    for (const QString &table : m_tableList) {
        box->addItem(table);
        // The new item is taken to be the last one, which holds for a box that appends and does
        // not sort. Without a match the first item is selected after the loop.
        if (table.compare(nameToSelect, Qt::CaseInsensitive) == 0)
            modUtilities::selectListItem(box, box->listCount() - 1);
    }
    if (!modUtilities::hasListSelection(box)) modUtilities::selectListItem(box, 0);
}

QString clsDBConnection::writeConnectionSchemaToDebugWindow(int32_t schemaKind) {
    if (!isConnectionOpen()) return {};
    const auto rowset = m_connection->openSchema(schemaKind);
    if (!rowset) {
        modMessages::showSchemaNotSupportedMsg();
        return {};
    }
    QString listing;
    for (int i = 0; i < rowset->fieldCount(); ++i)
        listing += rowset->fieldInfo(i).name + QLatin1Char('\t');
    listing += QLatin1Char('\n');
    for (; !rowset->eof(); rowset->moveNext()) {
        for (int i = 0; i < rowset->fieldCount(); ++i) {
            const QVariant value = rowset->value(i);
            // The data type column holds type numbers, which are written as names; nulls become
            // empty text.
            listing += rowset->fieldInfo(i).name.compare(QLatin1String("Data_Type"),
                                                         Qt::CaseInsensitive) == 0
                           ? modDBDataTypes::getDataTypeName(value.toInt())
                           : vb::toText(ado::isNull(value) ? QVariant() : value);
            listing += QLatin1Char('\t');
        }
        listing += QLatin1Char('\n');
    }
    rowset->close();
    qDebug().noquote() << listing;
    return listing;
}

// Transactions ------------------------------------------------------------------------------

bool clsDBConnection::beginTransaction() {
    if (!isConnectionOpen()) return false;
    // beginTrans returns the nesting level, so 0 means that no transaction was started.
    if (m_connection->beginTrans() > 0) return true;
    setErrorMessage(m_connection->lastError());
    return false;
}

bool clsDBConnection::commitTransaction() {
    if (!isConnectionOpen()) return false;
    if (m_connection->commitTrans()) return true;
    setErrorMessage(m_connection->lastError());
    return false;
}

bool clsDBConnection::rollbackTransaction() {
    if (!isConnectionOpen()) return false;
    // The shared recordset is closed before the rollback, so it does not go on showing rows the
    // rollback takes back. It stays closed if the rollback fails.
    m_recordset->closeRecordset();
    if (m_connection->rollbackTrans()) return true;
    setErrorMessage(m_connection->lastError());
    return false;
}

// Fetching ----------------------------------------------------------------------------------

std::shared_ptr<clsDBRecordset>
clsDBConnection::fetchDBRecordset(const clsDBFilter *filter, std::shared_ptr<clsDBRecordset> into) {
    if (!isConnectionOpen() || !filter) return nullptr;
    // Without a recordset from the caller the shared one is used and returned, so the result is
    // good until the next such fetch.
    const std::shared_ptr<clsDBRecordset> records = into ? std::move(into) : m_recordset;
    if (records->openDBFilterRecordset(this, filter, &m_address)) return records;
    // Read before the second attempt, which may put another message in its place.
    QString text = records->readErrorMessage();
    bool retried = false;
    // A condition that no longer fits the table should not keep the user from the data. The same
    // table is opened again without conditions, and the caller gets the rows together with the
    // message. The work is done on a copy, so the caller's filter keeps its conditions.
    if (filter->getApplyMatchCondition() || filter->getApplySortCondition()) {
        clsDBFilter plain;
        plain.assignObject(*filter);
        plain.setFilterToNone();
        if (records->openDBFilterRecordset(this, &plain, &m_address)) {
            retried = true;
            if (!text.isEmpty()) text += QStringLiteral("\r\n") + modMSGDB::getResettingQueryMsg();
        }
    }
    if (!text.isEmpty()) setErrorMessage(text);
    // Success after a retry still leaves an error text, so a returned recordset does not mean that
    // the filter was applied.
    return retried ? records : nullptr;
}

std::shared_ptr<clsDBRecordset> clsDBConnection::probeDBRecordset(const clsDBFilter *filter,
                                                                  const QStringList &fields,
                                                                  bool *asGiven) {
    // Preset, so the early returns report false as well.
    if (asGiven) *asGiven = false;
    if (!isConnectionOpen() || !filter) return nullptr;
    clsDBFilter probe;
    probe.assignObject(*filter);
    // The probe reads forward and few columns, to keep a look at a large table cheap.
    probe.setReadForwardOnly(true);
    QStringList read;
    if (ado::IBackendConnection *backend = m_connection->backend()) {
        QString error;
        const auto columns = backend->columns(filter->getTargetTable(), error);
        // Names are taken from the table in its own spelling and order; requested fields it does
        // not have are left out, as they would make the query fail.
        for (const ado::ColumnInfo &column : columns)
            if (fields.contains(column.name, Qt::CaseInsensitive)) read << column.name;
        // When no requested field exists, one column is still read so that there are rows to look
        // at.
        if (read.isEmpty() && !columns.empty()) read << columns.front().name;
    }
    probe.setReadFields(read);
    // A new recordset keeps the shared one on its rows.
    auto records = fetchDBRecordset(&probe, std::make_shared<clsDBRecordset>());
    // After the fallback in fetchDBRecordset the recordset holds the filter without conditions,
    // and the answer is false.
    if (asGiven) *asGiven = records && records->hasSameDBFilter(&probe);
    return records;
}

std::shared_ptr<clsDBRecordset> clsDBConnection::getDBRecordsetForTable(const QString &table) {
    clsDBFilter filter;
    filter.setTargetTable(table);
    filter.setFilterToNone();
    return fetchDBRecordset(&filter);
}

int32_t clsDBConnection::getNumOfRecords(const clsDBFilter *filter) {
    if (!isConnectionOpen()) return 0;
    // Counting opens the shared recordset on this filter, so the rows it showed before are gone
    // afterwards.
    const auto recordset = fetchDBRecordset(filter);
    return recordset ? recordset->getNumberOfRecords() : 0;
}

int32_t clsDBConnection::getNumOfRecordsForTable(const QString &table) {
    clsDBFilter filter;
    filter.setTargetTable(table);
    filter.setFilterToNone();
    return getNumOfRecords(&filter);
}

std::shared_ptr<clsField> clsDBConnection::getFieldObjectFromTable(const QString &field,
                                                                   const QString &table) {
    const auto recordset =
        m_recordset->isLinkedToTable(table) ? m_recordset : getDBRecordsetForTable(table);
    return recordset ? recordset->getFieldObject(field) : nullptr;
}

std::shared_ptr<clsDBRecordset>
clsDBConnection::getDBRecordsetFromCommandObject(std::shared_ptr<ado::Command> command) {
    if (!command || !isConnectionOpen()) return nullptr;
    if (m_recordset->openCommandRecordset(this, std::move(command), &m_address)) return m_recordset;
    setErrorMessage(m_recordset->readErrorMessage());
    return nullptr;
}

bool clsDBConnection::isQueryStatement(const QString &statement) {
    // The backend checks the statement without a recordset being opened. On a closed connection
    // the answer is false with no message set.
    ado::IBackendConnection *backend = isConnectionOpen() ? m_connection->backend() : nullptr;
    if (!backend) return false;
    QString error;
    if (backend->checkQuery(statement, error)) return true;
    setErrorMessage(error);
    return false;
}

std::shared_ptr<ado::Command> clsDBConnection::getStoredQueryCommand(const QString &name) {
    if (name.isEmpty() || !isConnectionOpen()) return nullptr;
    ado::Catalog *catalog = getCatalogObject();
    if (!catalog) return nullptr;
    QString error;
    // A stored query may be filed as a procedure or as a view, so both are tried. The catalog's
    // two messages are dropped for a single one that asks to check the name.
    if (auto command = catalog->procedureCommand(name, error)) return command;
    error.clear();
    if (auto command = catalog->viewCommand(name, error)) return command;
    setErrorMessage(modMSGDB::getCheckQueryExistsMsg());
    return nullptr;
}

bool clsDBConnection::setCommandParameters(ado::Command *command, const QStringList *names,
                                           const QVariantList *values) {
    // Without a name list or a value list there is nothing to set, and the command runs as it is.
    if (!command || !names || !values) return true;
    for (qsizetype i = 0; i < names->size(); ++i) {
        ado::Parameter *parameter = command->findParameter(names->at(i));
        if (!parameter) {
            setErrorMessage(QStringLiteral("Item cannot be found in the collection corresponding "
                                           "to the requested name or ordinal."));
            return false;
        }
        // Names and values pair up by position. A missing value is an error, while surplus values
        // are ignored; parameters set before the failure keep their values.
        if (i >= values->size()) {
            setErrorMessage(vb::errorDescription(vb::errSubscriptOutOfRange));
            return false;
        }
        parameter->value = values->at(i);
    }
    return true;
}

bool clsDBConnection::executeStoredProcedure(const QString &name, const QStringList *parameterNames,
                                             const QVariantList *parameterValues, bool returnsRows,
                                             std::shared_ptr<clsDBRecordset> *recordset) {
    // Cleared at the start, so the caller does not find an old recordset after a failure.
    if (recordset) recordset->reset();
    if (!isConnectionOpen()) return false;
    const auto command = getStoredQueryCommand(name);
    if (!command) return false;
    if (!setCommandParameters(command.get(), parameterNames, parameterValues)) return false;
    if (returnsRows) {
        auto rows = getDBRecordsetFromCommandObject(command);
        if (!rows) return false;
        rows->setRecordPosition(1);
        // This is the shared recordset, which the next fetch reuses.
        if (recordset) *recordset = rows;
        return true;
    }
    m_recordset->closeRecordset();
    QString error;
    if (!command->execute(error)) {
        setErrorMessage(error);
        return false;
    }
    return true;
}

// Structure edits ------------------------------------------------------------------------------

// One structure change as one transaction where the data source has them: a change that fails
// part way (a field added and the placeholder column left, say) is undone whole.
bool clsDBConnection::runStructureChange(const std::function<bool(QString &error)> &change) {
    // When no transaction can be started the change still runs, but then there is nothing to roll
    // back.
    const bool inTransaction = m_connection->beginTrans() > 0;
    QString error;
    if (change(error)) {
        if (!inTransaction || m_connection->commitTrans()) return true;
        // A failed commit takes the same way out as a failed change. Its message is fetched before
        // the rollback, which could replace it.
        error = m_connection->lastError();
    }
    if (inTransaction) m_connection->rollbackTrans();
    setErrorMessage(error);
    return false;
}

bool clsDBConnection::canEditStructure() {
    // The catalog has to be bound to a connection, not merely exist, before it can change tables.
    return isConnectionOpen() && getCatalogObject() && m_catalog.activeConnection();
}

bool clsDBConnection::makeColumn(const QString &name, int32_t type, int32_t size,
                                 ado::ColumnInfo &column, QString &error) {
    // A type code without a known name is refused here, before the data source sees it.
    if (modDBDataTypes::getDataTypeName(type) == QLatin1String("Unknown Format")) {
        error = QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or "
                               "are in conflict with one another.");
        return false;
    }
    column = ado::ColumnInfo();
    column.name = name;
    column.type = type;
    // Columns other than boolean ones may hold null, so rows already in the table need no value
    // for the new column.
    if (!modDBDataTypes::isBooleanDataType(type)) column.attributes = ado::adFldIsNullable;
    // The requested size is dropped for types that have a fixed one.
    if (modDBDataTypes::isSizedDataType(type)) column.definedSize = size;
    if (type == ado::adNumeric || type == 139) column.precision = column.scale = 5;
    return true;
}

bool clsDBConnection::addTable(const QString &table) {
    const QString name = table.trimmed();
    if (name.isEmpty() || !canEditStructure()) return false;
    // An open recordset could hold the table and block the change, so it is closed first, as in
    // the other structure edits.
    m_recordset->closeRecordset();
    if (!runStructureChange([&](QString &error) { return m_catalog.appendTable(name, error); }))
        return false;
    // Added after the commit, so a change that was undone leaves no name in the list.
    m_tableList << name;
    return true;
}

bool clsDBConnection::editTable(const QString &oldName, const QString &newName) {
    if (newName.isEmpty() || !canEditStructure()) return false;
    m_recordset->closeRecordset();
    if (!runStructureChange(
            [&](QString &error) { return m_catalog.renameTable(oldName, newName, error); }))
        return false;
    modUtilities::renameInCollection(m_tableList, oldName, newName);
    return true;
}

bool clsDBConnection::deleteTable(const QString &table) {
    if (!canEditStructure()) return false;
    m_recordset->closeRecordset();
    if (!runStructureChange([&](QString &error) { return m_catalog.deleteTable(table, error); }))
        return false;
    modUtilities::removeFromCollection(m_tableList, table);
    return true;
}

bool clsDBConnection::addField(const QString &table, const QString &field, int32_t &fieldType,
                               int32_t fieldSize) {
    if (field.isEmpty() || !canEditStructure()) return false;
    ado::ColumnInfo column;
    QString error;
    if (!makeColumn(field, fieldType, fieldSize, column, error)) {
        setErrorMessage(error);
        // This error is shown at once, and reading it clears it; later failures in this method
        // leave their text for the caller.
        modMessages::showErrorMsg(readErrorMessage());
        return false;
    }
    m_recordset->closeRecordset();
    if (!runStructureChange(
            [&](QString &failure) { return m_catalog.appendColumn(table, column, failure); }))
        return false;
    // Reopening makes the catalog read the structure afresh. From here on, false no longer means
    // that the field is absent, as the change is already committed.
    if (!reOpenCurrentConnection()) return false;
    const auto stored = m_catalog.findColumn(table, field, error);
    if (!stored) {
        setErrorMessage(error);
        return false;
    }
    // The data source may have stored another type than the one asked for; the caller gets the
    // actual one back through the reference.
    fieldType = stored->type;
    return true;
}

bool clsDBConnection::editField(const QString &oldField, const QString &newField,
                                const QString &table) {
    if (table.isEmpty() || newField.isEmpty() || !canEditStructure()) return false;
    m_recordset->closeRecordset();
    if (!runStructureChange([&](QString &error) {
            return m_catalog.renameColumn(table, oldField, newField, error);
        }))
        return false;
    return true;
}

bool clsDBConnection::deleteField(const QString &field, const QString &table) {
    if (table.isEmpty() || !canEditStructure()) return false;
    QString error;
    const auto columns = m_catalog.columns(table, error);
    if (!error.isEmpty()) {
        setErrorMessage(error);
        return false;
    }
    // A table must keep at least one column, so the last one is refused before the shared
    // recordset is closed.
    if (columns.size() <= 1) {
        setErrorMessage(modMSGDB::getCannotDeleteLastFieldMsg());
        return false;
    }
    m_recordset->closeRecordset();
    if (!runStructureChange(
            [&](QString &failure) { return m_catalog.deleteColumn(table, field, failure); }))
        return false;
    return true;
}

bool clsDBConnection::deleteAllUserTables() {
    if (m_tableList.isEmpty() || !isConnectionOpen() || !getCatalogObject()) return false;
    // Works from the front of the list without an enclosing transaction. With a table A, a view B
    // and a table C, A is deleted, B merely leaves the list, and C is deleted. If C fails, A stays
    // deleted and C remains in the list.
    while (!m_tableList.isEmpty()) {
        QString error;
        const auto table = m_catalog.findTable(m_tableList.first(), error);
        if (table && table->type == QLatin1String("TABLE") &&
            !m_catalog.deleteTable(table->name, error)) {
            modMisc::reportError(QStringLiteral("deleteAllUserTables"), kProviderFailure, error);
            return false;
        }
        // Entries that are not plain tables, or that the catalog no longer finds, are removed as
        // well; otherwise the loop would not end.
        m_tableList.removeFirst();
    }
    return true;
}
