#include "clsDBSettings.h"

#include "clsDBConnection.h"
#include "clsDBRecordset.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modFileOperations.h"
#include "foundation/modStringHandler.h"
#include "modDataSetRecords.h"
#include "modDataSource.h"
#include "modDataSourceDbase.h"
#include "modDataSourceFoxpro.h"
#include "platform/ado/Backend.h"
#include "platform/ado/Connection.h"
#include "platform/ado/TextBackend.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"

using namespace modStringHandler;

namespace {
struct WaitCursor {
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};

QString replacedIgnoringCase(QString text, const QString &oldText, const QString &newText) {
    return text.replace(oldText, newText, Qt::CaseInsensitive);
}
} // namespace

clsDBSettings::clsDBSettings() = default;

// Members ---------------------------------------------------------------------------------

void clsDBSettings::setPrintSelection(const clsSelectionList *selection) {
    if (selection) m_printSelection.assignObject(*selection);
}

void clsDBSettings::setDBFilterForPrinting(const clsDBFilter *filter) {
    if (!filter) return;
    m_printFilter.assignObject(*filter);
    m_printFilterReset = false;
    m_printQueryRefused = false;
    m_printRefusal.clear();
}

void clsDBSettings::setDBFilterForEditing(const clsDBFilter *filter) {
    if (filter) m_editFilter.assignObject(*filter);
}

void clsDBSettings::setDBQuantity(const clsDBQuantity *quantity) {
    if (quantity) m_quantity.assignObject(*quantity);
}

void clsDBSettings::setDBAddress(const clsDBAddress *address) {
    if (address) m_address.assignObject(*address);
}

QString clsDBSettings::readErrorMessage() {
    const QString text = m_errorText;
    m_errorText.clear();
    return text;
}

// The connection ---------------------------------------------------------------------------

namespace {
// What opening the address depends on, for the kinds of data source not opened again while it
// stays the same after they failed: a text table's file and the schema.ini beside it; for a
// server (the ODBC and OLE DB kinds) a mark of its own, so that a server that did not answer is
// waited for once, not again at every step that wants its records, until the user asks to try
// again (resetConnection). "" for other kinds of data source.
QString failureInputs(const clsDBAddress &address) {
    const int32_t type = address.getDataSourceType();
    if (type >= 7 && type <= 10) return QStringLiteral("server");
    if (type != 3) return QString();
    const QString path = address.getConnectionSettings();
    return path.isEmpty() ? QString() : ado::TextBackend::inputStamp(path);
}
} // namespace

std::shared_ptr<clsDBConnection> clsDBSettings::getDBConnection() {
    WaitCursor wait;
    // A text file saved again since the connection read it is read anew: the records printed
    // are those the file holds now, except while a run that started with the others is held.
    if (m_connection && m_connection->isConnectionOpen() &&
        m_connection->hasSameAddress(m_address) &&
        (m_connectionHolds > 0 || !m_connection->isDataFileChanged()))
        return m_connection;
    // A text table or a server that could not be opened is not tried again while nothing changed.
    const QString inputs = failureInputs(m_address);
    if (!inputs.isEmpty() && inputs == m_failedInputs && m_failedAddress.isSameAs(m_address)) {
        m_errorText = m_failedError;
        return nullptr;
    }
    m_failedInputs.clear();
    // Kept before it is validated: validation links the table, whose synchronisations ask for
    // the connection again and must find this one.
    auto connection = std::make_shared<clsDBConnection>();
    m_connection = connection;
    if (connection->openConnection(m_address) && connection->isConnectionOpen()) {
        if (validateLinkedTable()) return connection;
        connection->closeConnection();
    } else {
        m_errorText = connection->readErrorMessage();
    }
    m_failedAddress.assignObject(m_address);
    m_failedInputs = inputs;
    m_failedError = m_errorText;
    return nullptr;
}

clsDBSettings::ConnectionHold::ConnectionHold(clsDBSettings *settings) : m_settings(settings) {
    if (m_settings) ++m_settings->m_connectionHolds;
}

clsDBSettings::ConnectionHold::~ConnectionHold() {
    if (m_settings) --m_settings->m_connectionHolds;
}

bool clsDBSettings::validateLinkedTable() {
    const auto &connection = m_connection;
    const int32_t type = m_address.getDataSourceType();
    const QString settings = m_address.getConnectionSettings();
    const int32_t fileType = modDataSource::getFileType(&m_address);
    QString table;
    switch (type) {
    case 3:
        table = modFileOperations::getFileName(settings);
        if (!connection->doesTableExist(table)) {
            m_errorText = modMSGFile::getInvalidTextFilePathMsg();
            return false;
        }
        break;
    case 4: {
        const QString path = modDataSourceDbase::getPathFromSettings(settings);
        table = modFileOperations::removeFileExtension(modFileOperations::getFileName(path));
        if (!connection->doesTableExist(table)) {
            m_errorText = modMSGFile::getDBaseFileNameHintMsg(path);
            return false;
        }
        break;
    }
    case 6:
        break; // a type offered nowhere: no table
    default:
        if (type == 5 && fileType == 1) {
            const QString path = modDataSourceFoxpro::getPathFromSettings(settings);
            table = modFileOperations::removeFileExtension(modFileOperations::getFileName(path));
            if (!connection->doesTableExist(table)) {
                m_errorText = modMSGFile::getInvalidFoxProFilePathMsg();
                return false;
            }
        } else {
            // A server that tells names apart by letter case (PostgreSQL) finds the table only
            // as its catalogue spells it.
            table = connection->getListedTableName(m_linkedTable);
            if (table.isEmpty()) table = connection->getFirstUserTableName();
        }
        break;
    }
    const QString gone = !m_linkedTable.isEmpty() && table != m_linkedTable &&
                                 !connection->doesTableExist(m_linkedTable)
                             ? m_linkedTable
                             : QString();
    linkToTable(table);
    if (!gone.isEmpty()) m_replacedLinkedTable = gone;
    if (modDataSource::isFolderDataSource(type, fileType)) {
        // Each table is a file of a folder: the file must give its records. A print filter
        // switched off here is said before printing, as for any other source.
        synchronizePrintFilter();
        if (!connection->fetchDBRecordset(&m_printFilter)) {
            m_errorText = connection->readErrorMessage();
            return false;
        }
    }
    return true;
}

bool clsDBSettings::resetConnection() {
    if (m_connection) m_connection->closeConnection();
    m_failedInputs.clear(); // asked to try again
    return getDBConnection() != nullptr;
}

bool clsDBSettings::isLinked() {
    const auto connection = getDBConnection();
    return connection && connection->isConnectionOpen();
}

void clsDBSettings::linkToFirstTable() {
    if (const auto connection = getDBConnection()) linkToTable(connection->getFirstUserTableName());
}

// Tables -----------------------------------------------------------------------------------

bool clsDBSettings::linkToTable(const QString &table) {
    if (table == m_linkedTable) return true;
    m_replacedLinkedTable.clear();
    m_linkedTable = table;
    synchronizePrintFilter();
    synchronizeDBQuantity();
    selectAllRecordsForPrinting();
    return true;
}

void clsDBSettings::renameTable(const QString &oldName, const QString &newName) {
    if (isStringEqual(oldName, m_linkedTable, true)) {
        m_linkedTable = newName;
        m_printFilter.renameTargetTable(oldName, newName);
    }
    m_editFilter.renameTargetTable(oldName, newName);
}

// Records ----------------------------------------------------------------------------------

void clsDBSettings::notePrintRecords(const clsDBRecordset *records, const clsDBFilter &filter) {
    // The connection reads the table without a filter it cannot open: those records are not
    // the ones the user chose to print.
    if (records && filter.isFilterOn() && !records->hasSameDBFilter(&filter))
        m_printFilterReset = true;
}

void clsDBSettings::readOnlyPrintedFields(const QStringList &fieldNames) {
    m_readOnlyPrinted = true;
    m_printedFieldNames = fieldNames;
}

const QStringList &clsDBSettings::linkedTableFields(clsDBConnection &connection) {
    const auto known = m_fieldsConnection.lock();
    if (known.get() == &connection && m_fieldsTable == m_linkedTable) return m_tableFields;
    m_tableFields.clear();
    m_fieldsTable = m_linkedTable;
    m_fieldsConnection = m_connection;
    const auto &adoConnection = connection.getConnection();
    if (ado::IBackendConnection *backend = adoConnection ? adoConnection->backend() : nullptr) {
        QString error;
        for (const ado::ColumnInfo &column : backend->columns(m_linkedTable, error))
            m_tableFields << column.name;
    }
    return m_tableFields;
}

bool clsDBSettings::doesLinkedTableHaveField(const QString &fieldName) {
    const auto connection = getDBConnection();
    return connection &&
           linkedTableFields(*connection).contains(fieldName.trimmed(), Qt::CaseInsensitive);
}

std::shared_ptr<clsDBRecordset> clsDBSettings::getDBRecordsetForPrinting() {
    const auto connection = getDBConnection();
    if (!connection) return nullptr;
    if (m_readOnlyPrinted && !m_printFilter.getUseCustomQuery()) {
        QStringList fields;
        const QString quantity = m_quantity.getQuantityField().trimmed();
        for (const QString &field : linkedTableFields(*connection))
            if (m_printedFieldNames.contains(field, Qt::CaseInsensitive) ||
                (!quantity.isEmpty() && field.compare(quantity, Qt::CaseInsensitive) == 0))
                fields << field;
        // Rows are counted even when no field is printed: by the table's first field.
        if (fields.isEmpty() && !m_tableFields.isEmpty()) fields << m_tableFields.first();
        if (!fields.isEmpty()) {
            clsDBFilter read;
            read.assignObject(m_printFilter);
            read.setReadFields(fields);
            read.setReadForwardOnly(true);
            if (!m_printRecords || m_printRecordsConnection.lock() != connection) {
                m_printRecords = std::make_shared<clsDBRecordset>();
                m_printRecordsConnection = connection;
            }
            auto records = connection->fetchDBRecordset(&read, m_printRecords);
            notePrintRecords(records.get(), read);
            return records;
        }
    }
    auto records = connection->fetchDBRecordset(&m_printFilter);
    notePrintRecords(records.get(), m_printFilter);
    return records;
}

std::shared_ptr<IDBRecords> clsDBSettings::getDBRecordsetForPrinting() const {
    // Asking for the records may open the cached connection.
    return modDataSetRecords::makeRecords(
        const_cast<clsDBSettings *>(this)->getDBRecordsetForPrinting());
}

int32_t clsDBSettings::getNumOfRecordsForPrinting() {
    if (!m_readOnlyPrinted) {
        // Counted by one field read forward, not by the records a grid or a print reads: a
        // document is opened without holding its table.
        const auto connection = getDBConnection();
        if (!connection) return 0;
        bool asGiven = false;
        const auto records = connection->probeDBRecordset(&m_printFilter, {}, &asGiven);
        if (records && m_printFilter.isFilterOn() && !asGiven) m_printFilterReset = true;
        return records ? records->getNumberOfRecords() : 0;
    }
    const auto records = getDBRecordsetForPrinting();
    return records ? records->getNumberOfRecords() : 0;
}

std::shared_ptr<clsDBRecordset> clsDBSettings::getDBRecordsetForEditing() {
    const auto connection = getDBConnection();
    return connection ? connection->fetchDBRecordset(&m_editFilter) : nullptr;
}

int32_t clsDBSettings::getNumOfRecordsForEditing() {
    const auto connection = getDBConnection();
    return connection ? connection->getNumOfRecords(&m_editFilter) : 0;
}

// Synchronisation ------------------------------------------------------------------------

bool clsDBSettings::synchronizeLinkedTable() {
    const auto connection = getDBConnection();
    if (connection && connection->isConnectionOpen() &&
        !connection->doesTableExist(m_linkedTable)) {
        const QString gone = m_linkedTable;
        linkToTable(connection->getFirstUserTableName());
        if (!gone.isEmpty()) m_replacedLinkedTable = gone;
    }
    return true;
}

bool clsDBSettings::synchronizePrintFilter() {
    const auto connection = getDBConnection();
    if (!connection) return false;
    const bool result = m_printFilter.synchronize(connection.get(), m_linkedTable);
    if (m_printFilter.wasSwitchedOff()) {
        m_printFilterReset = true;
        m_printQueryRefused = m_printFilter.wasCustomQueryRefused();
        m_printRefusal = m_printFilter.peekErrorMessage();
    }
    return result;
}

bool clsDBSettings::synchronizePrintSelection() {
    if (!getDBConnection()) return false;
    return m_printSelection.synchronize(1, getNumOfRecordsForPrinting());
}

bool clsDBSettings::synchronizeDBQuantity() {
    const auto connection = getDBConnection();
    if (m_readOnlyPrinted) return m_quantity.synchronize(getDBRecordsetForPrinting().get());
    return connection && m_quantity.synchronize(connection.get(), &m_printFilter);
}

bool clsDBSettings::selectAllRecordsForPrinting() {
    if (!getDBConnection()) return false;
    const int32_t count = getNumOfRecordsForPrinting();
    m_printSelection.clear();
    m_printSelection.setLimits(1, count);
    m_printSelection.addRange(1, count);
    return true;
}

bool clsDBSettings::synchronizeEditFilter() {
    const auto connection = getDBConnection();
    if (!connection) return false;
    QString table = m_editFilter.getTargetTable();
    if (!connection->doesTableExist(table)) table = m_linkedTable;
    const bool result = m_editFilter.synchronize(connection.get(), table);
    // The editor's own filter: its refused statement is told at once (a print filter's is told
    // by the run that would print with it).
    if (m_editFilter.wasCustomQueryRefused() && !m_editFilter.peekErrorMessage().isEmpty())
        modMessages::showErrorMsg(m_editFilter.readErrorMessage());
    return result;
}

void clsDBSettings::synchronizeForEditing() {
    synchronizeLinkedTable();
    synchronizePrintFilter();
    synchronizePrintSelection();
}

void clsDBSettings::synchronizeForPrinting() {
    synchronizeLinkedTable();
    synchronizePrintFilter();
    synchronizePrintSelection();
    if (synchronizeDBQuantity() && m_quantity.getApplyToPrinting())
        m_quantity.readQuantities(getDBRecordsetForPrinting().get(), &m_printSelection);
}

// Persistence ------------------------------------------------------------------------------

QString clsDBSettings::writeObject() const {
    const QString crLf = QStringLiteral("\r\n");
    return writeTaggedObject(
        getSaveTag(), writeTaggedObject(u"DBFilterForPrinting", m_printFilter.writeObject()) +
                          writeTaggedObject(u"DBFilterForEditing", m_editFilter.writeObject()) +
                          m_quantity.writeObject() + crLf +
                          writeTaggedString(u"LinkedTable", m_linkedTable) +
                          m_printSelection.writeObject() + crLf + m_address.writeObject() + crLf);
}

bool clsDBSettings::readObject(const QString &buffer) {
    QString text = buffer;
    // Older blocks name the database path and the table "DSDP" and "DSTN".
    if (readTaggedVariant(text, u"DBSettings").toString().isEmpty()) {
        text = replacedIgnoringCase(text, QStringLiteral("DSDP"), QStringLiteral("MDBFilePath"));
        text = replacedIgnoringCase(text, QStringLiteral("DSTN"), QStringLiteral("LinkedTable"));
    }
    const QString address = readTaggedVariant(text, u"DBAddress").toString();
    if (!address.isEmpty()) {
        m_address.readObject(address);
    } else {
        m_address.setDataSourceType(1);
        m_address.setConnectionSettings(readTaggedString(text, u"MDBFilePath"));
    }
    m_printFilter.readObject(readTaggedVariant(text, u"DBFilterForPrinting").toString());
    m_editFilter.readObject(readTaggedVariant(text, u"DBFilterForEditing").toString());
    m_quantity.readObject(readTaggedVariant(text, u"DBQuantity").toString());
    // A table other than the current one opens the data source, checks the print filter and
    // the quantity, and selects every record; the stored selection then replaces that.
    linkToTable(readTaggedString(text, u"LinkedTable"));
    const QString selection = readTaggedVariant(text, u"SelectionList").toString();
    if (!selection.isEmpty()) m_printSelection.readObject(selection);
    return true;
}

bool clsDBSettings::assignObject(const IPersistentObject &other) {
    const auto *settings = dynamic_cast<const clsDBSettings *>(&other);
    if (!settings) return false;
    if (settings == this) return true;
    auto &source = const_cast<clsDBSettings &>(*settings);
    m_linkedTable = source.m_linkedTable;
    setDBFilterForPrinting(&source.m_printFilter);
    m_printFilterReset = source.m_printFilterReset;
    m_printQueryRefused = source.m_printQueryRefused;
    m_printRefusal = source.m_printRefusal;
    m_replacedLinkedTable = source.m_replacedLinkedTable;
    setDBFilterForEditing(&source.m_editFilter);
    setDBQuantity(&source.m_quantity);
    setPrintSelection(&source.m_printSelection);
    setDBAddress(&source.m_address);
    // Both settings share one connection from here on, or the failure to open it.
    m_connection = source.getDBConnection();
    m_failedAddress.assignObject(source.m_failedAddress);
    m_failedInputs = source.m_failedInputs;
    m_failedError = source.m_failedError;
    return true;
}
