#include "clsDBRecordset.h"

#include "clsDBConnection.h"
#include "clsField.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modCST.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "modDatabaseDriver.h"
#include "modFixedLengthText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/vb/VbNumber.h"
#include "text/modMSGDB.h"

namespace {
// The wait cursor for the length of an operation.
struct WaitCursor {
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};

constexpr int kItemNotFound = 3265;
} // namespace

clsDBRecordset::~clsDBRecordset() {
    closeRecordset();
}

bool clsDBRecordset::isRecordsetOpen() const {
    return m_recordset && m_recordset->state() != ado::adStateClosed;
}

QString clsDBRecordset::readErrorMessage() {
    const QString text = m_errorText;
    m_errorText.clear();
    return text;
}

int clsDBRecordset::getLockType(const clsDBAddress *address) {
    return !address || address->getIsReadOnly() ? ado::adLockReadOnly : ado::adLockOptimistic;
}

// Opening ----------------------------------------------------------------------------------

bool clsDBRecordset::resetSchemaRecordset(clsDBConnection *connection, int32_t schemaKind,
                                          const clsDBAddress *address) {
    closeRecordset();
    return openSchemaRecordset(connection, schemaKind, address);
}

bool clsDBRecordset::openSchemaRecordset(clsDBConnection *connection, int32_t schemaKind,
                                         const clsDBAddress *address) {
    if (!connection || !connection->isConnectionOpen()) return false;
    if (isRecordsetOpen() && hasSameSchema(schemaKind, address)) return true;
    if (isRecordsetOpen()) closeRecordset();
    m_openMode = 0;
    m_schemaKind = schemaKind;
    if (address) m_address.assignObject(*address);
    WaitCursor wait;
    const auto &adoConnection = connection->getConnection();
    m_recordset = adoConnection->openSchema(schemaKind);
    if (!m_recordset) setErrorMessage(adoConnection->lastError());
    return isRecordsetOpen();
}

bool clsDBRecordset::resetDBFilterRecordset(clsDBConnection *connection, const clsDBFilter *filter,
                                            const clsDBAddress *address) {
    closeRecordset();
    return openDBFilterRecordset(connection, filter, address);
}

bool clsDBRecordset::openDBFilterRecordset(clsDBConnection *connection, const clsDBFilter *filter,
                                           const clsDBAddress *address) {
    if (!connection || !filter || !address || !connection->isConnectionOpen()) return false;
    if (isRecordsetOpen() && hasSameFilterSettings(filter, address)) return true;
    if (isRecordsetOpen()) closeRecordset();
    m_openMode = 1;
    m_filter.assignObject(*filter);
    m_address.assignObject(*address);
    WaitCursor wait;
    if (!openFilteredRecordset(connection)) return false;
    return isRecordsetOpen();
}

bool clsDBRecordset::openFilteredRecordset(clsDBConnection *connection) {
    const auto command = m_filter.getCommandObject(connection);
    if (!command) {
        setErrorMessage(modMSGDB::getCheckConnectionSettingsMsg());
        return false;
    }
    m_recordset = std::make_shared<ado::Recordset>();
    if (!m_recordset->open(*command, ado::adOpenStatic, getLockType(&m_address))) {
        setErrorMessage(m_recordset->lastError());
        return false;
    }
    modCST::onRecordsetOpened(this);
    return true;
}

QVariant clsDBRecordset::resetCommandRecordset(clsDBConnection *connection,
                                               std::shared_ptr<ado::Command> command,
                                               const clsDBAddress *address) {
    closeRecordset();
    return openCommandRecordset(connection, std::move(command), address);
}

bool clsDBRecordset::openCommandRecordset(clsDBConnection *connection,
                                          std::shared_ptr<ado::Command> command,
                                          const clsDBAddress *address) {
    if (!connection || !command || !address || !connection->isConnectionOpen()) return false;
    if (isRecordsetOpen() && hasSameCommandSettings(command.get(), address)) return true;
    if (isRecordsetOpen()) closeRecordset();
    m_openMode = 2;
    m_command = std::move(command);
    m_address.assignObject(*address);
    WaitCursor wait;
    if (m_command->commandType == ado::adCmdStoredProc) {
        QString error;
        m_recordset = m_command->execute(error);
        if (!m_recordset) setErrorMessage(error);
    } else {
        m_recordset = std::make_shared<ado::Recordset>();
        if (!m_recordset->open(*m_command, ado::adOpenStatic, getLockType(&m_address)))
            setErrorMessage(m_recordset->lastError());
    }
    return isRecordsetOpen();
}

void clsDBRecordset::cancelPendingEdit() {
    if (isRecordsetOpen() && m_recordset->editMode() != ado::adEditNone)
        m_recordset->cancelUpdate();
}

void clsDBRecordset::cancelPendingOperations() {
    if (!isRecordsetOpen()) return;
    cancelPendingEdit();
    m_recordset->cancel();
}

bool clsDBRecordset::closeRecordset() {
    WaitCursor wait;
    if (isRecordsetOpen()) {
        cancelPendingOperations();
        m_recordset->close();
    }
    m_recordset.reset();
    return true;
}

bool clsDBRecordset::reOpenRecordset() {
    WaitCursor wait;
    if (!m_recordset) return false;
    if (isRecordsetOpen()) {
        cancelPendingOperations();
        m_recordset->close();
    }
    return m_recordset->reopen();
}

// Sameness ---------------------------------------------------------------------------------

bool clsDBRecordset::hasSameSchema(int32_t schemaKind, const clsDBAddress *address) const {
    return address && m_address.isSameAs(*address) && m_openMode == 0 && m_schemaKind == schemaKind;
}

bool clsDBRecordset::hasSameFilterSettings(const clsDBFilter *filter,
                                           const clsDBAddress *address) const {
    return filter && address && m_filter.isSameAs(filter) && m_openMode == 1 &&
           m_address.isSameAs(*address);
}

bool clsDBRecordset::hasSameDBFilter(const clsDBFilter *filter) const {
    return filter && m_filter.isSameAs(filter) && m_openMode == 1;
}

bool clsDBRecordset::hasSameCommandSettings(const ado::Command *command,
                                            const clsDBAddress *address) const {
    return command && address && modDatabaseDriver::isSameCommand(m_command.get(), command) &&
           m_openMode == 2 && m_address.isSameAs(*address);
}

// Counting and positioning -----------------------------------------------------------------

bool clsDBRecordset::containsRecords() const {
    if (!isRecordsetOpen()) return false;
    if (!(m_recordset->bof() && m_recordset->eof())) return true;
    return m_recordset->recordCount() > 0;
}

bool clsDBRecordset::isRecordsetUpdatable() const {
    return isRecordsetOpen() && m_recordset->supports(ado::adUpdate);
}

bool clsDBRecordset::moveToFirstRecord() {
    if (!isRecordsetOpen() || !containsRecords()) return false;
    const auto reopenAtFirst = [this] {
        const bool reopened = reOpenRecordset();
        if (isRecordsetOpen() && m_recordset->bof() && !m_recordset->eof()) m_recordset->moveNext();
        return reopened;
    };
    if (m_recordset->bof()) {
        if (m_recordset->moveNext()) return true;
    } else if (m_recordset->supports(ado::adMovePrevious)) {
        if (m_recordset->moveFirst()) return true;
    }
    // A rowset that cannot move backwards is opened again to stand on its first record.
    return reopenAtFirst();
}

int32_t clsDBRecordset::countRecords() {
    if (!containsRecords()) return 0;
    if (m_recordset->recordCount() >= 0) return int32_t(m_recordset->recordCount());
    if (!moveToFirstRecord()) return 0;
    int32_t count = 0;
    while (!m_recordset->eof() && m_recordset->moveNext()) ++count;
    return count;
}

int32_t clsDBRecordset::getNumberOfRecords() {
    WaitCursor wait;
    if (!containsRecords()) return 0;
    if (m_recordset->recordCount() >= 0) return int32_t(m_recordset->recordCount());
    const int32_t saved = getRecordPosition();
    if (!moveToFirstRecord()) return 0;
    int32_t count = 0;
    while (!m_recordset->eof() && m_recordset->moveNext()) ++count;
    setRecordPosition(saved);
    return count;
}

int32_t clsDBRecordset::getAbsolutePosition() const {
    if (!m_recordset->supports(ado::adApproxPosition)) return 0;
    return int32_t(m_recordset->absolutePosition());
}

int32_t clsDBRecordset::getPositionByMovingBack() {
    if (!m_recordset->supports(ado::adMovePrevious)) return 0;
    int32_t steps = 0;
    while (!m_recordset->bof() && m_recordset->movePrevious()) ++steps;
    return setRecordPosition(steps) ? steps : 0;
}

int32_t clsDBRecordset::getPositionByMovingForward() {
    int32_t steps = 0;
    while (!m_recordset->eof() && m_recordset->moveNext()) ++steps;
    const int32_t total = countRecords();
    if (total < 1 || total < steps) return 0;
    const int32_t position = total - steps + 1;
    return setRecordPosition(position) ? position : 0;
}

int32_t clsDBRecordset::getRecordPosition() {
    WaitCursor wait;
    if (!containsRecords() || m_recordset->bof() || m_recordset->eof()) return 0;
    if (const int32_t position = getAbsolutePosition(); position >= 1) return position;
    if (const int32_t position = getPositionByMovingBack(); position >= 1) return position;
    return getPositionByMovingForward();
}

bool clsDBRecordset::setRecordPosition(int32_t position) {
    WaitCursor wait;
    if (!containsRecords() || position <= 0) return false;
    // Each way counts only when it leaves the cursor on a record: a position past the last
    // record is not reached by stepping onto the end.
    if (m_recordset->supports(ado::adApproxPosition))
        return m_recordset->setAbsolutePosition(position) && isPointingToValidRecord();
    return moveToPosition(position);
}

bool clsDBRecordset::moveToPosition(int32_t position) {
    if (position == 1 && moveToFirstRecord() && isPointingToValidRecord()) return true;
    if (moveFromFirstRecord(position)) return true;
    return stepToPosition(position);
}

bool clsDBRecordset::moveFromFirstRecord(int32_t position) {
    if (!m_recordset->supports(ado::adMovePrevious) || !moveToFirstRecord()) return false;
    if (position > 1 && !m_recordset->move(position - 1, ado::adBookmarkFirst)) return false;
    return isPointingToValidRecord();
}

bool clsDBRecordset::stepToPosition(int32_t position) {
    if (!moveToFirstRecord()) return false;
    for (int32_t i = 1; i < position; ++i)
        if (!m_recordset->moveNext()) return false;
    return isPointingToValidRecord();
}

bool clsDBRecordset::isEOF() const {
    return isRecordsetOpen() && m_recordset->eof();
}

bool clsDBRecordset::isPointingToValidRecord() const {
    return isRecordsetOpen() && !m_recordset->bof() && !m_recordset->eof();
}

bool clsDBRecordset::moveToNextRecord() {
    if (!isRecordsetOpen() || m_recordset->eof()) return false;
    return m_recordset->moveNext();
}

bool clsDBRecordset::executeActionAddNew() {
    WaitCursor wait;
    if (!isRecordsetOpen()) return false;
    if (m_recordset->addNew()) return true;
    setErrorMessage(m_recordset->lastError());
    return false;
}

bool clsDBRecordset::executeActionUpdate() {
    WaitCursor wait;
    if (!isRecordsetOpen()) return false;
    if (m_recordset->update()) return true;
    setErrorMessage(m_recordset->lastError());
    return false;
}

bool clsDBRecordset::readQuantities(std::vector<int32_t> &quantities, const QString &fieldName,
                                    const std::function<bool(int32_t)> &isSelected) {
    quantities.clear();
    if (fieldName.isEmpty()) return false;
    WaitCursor wait;
    if (!containsRecords()) return true;
    if (!moveToFirstRecord()) {
        setErrorMessage(modMSGDB::getRecordPositionNotSetMsg());
        return false;
    }
    for (int32_t record = 1; !m_recordset->eof(); ++record) {
        if (isSelected && isSelected(record)) {
            const double number = vb::val(vb::toText(getFieldValue(fieldName)));
            quantities.push_back(std::max<int32_t>(0, modNumericHandler::toInteger(number)));
        }
        if (!m_recordset->moveNext()) {
            setErrorMessage(m_recordset->lastError());
            return false;
        }
    }
    return true;
}

bool clsDBRecordset::isLinkedToTable(const QString &table) const {
    return isRecordsetOpen() && m_filter.getTargetTable().compare(table, Qt::CaseInsensitive) == 0;
}

// Fields -----------------------------------------------------------------------------------

int clsDBRecordset::fieldIndex(const QVariant &key) const {
    if (!isRecordsetOpen()) return -1;
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt: {
        const int ordinal = key.toInt();
        return ordinal >= 0 && ordinal < m_recordset->fieldCount() ? ordinal : -1;
    }
    default:
        return m_recordset->fieldIndex(key.toString());
    }
}

std::shared_ptr<clsField> clsDBRecordset::getFieldObject(const QString &name) const {
    const QString trimmed = name.trimmed();
    if (!isRecordsetOpen() || trimmed.isEmpty()) return nullptr;
    const int index = m_recordset->fieldIndex(trimmed);
    if (index < 0) return nullptr;
    const ado::ColumnInfo &info = m_recordset->fieldInfo(index);
    auto field = std::make_shared<clsField>();
    field->setFieldName(info.name);
    field->setFieldSize(info.definedSize);
    field->setFieldType(modDBDataTypes::isSupportedDataType(info.type) ? int16_t(info.type)
                                                                       : int16_t(-1));
    return field;
}

bool clsDBRecordset::doesFieldExist(const QString &name) const {
    if (!isRecordsetOpen() || name.isEmpty()) return false;
    const int index = m_recordset->fieldIndex(name);
    return index >= 0 && m_recordset->fieldInfo(index).name.compare(name, Qt::CaseInsensitive) == 0;
}

std::shared_ptr<ado::Field> clsDBRecordset::getField(const QVariant &key) const {
    const int index = fieldIndex(key);
    return index < 0 ? nullptr : std::make_shared<ado::Field>(m_recordset, index);
}

QVariant clsDBRecordset::getFieldValue(const QVariant &key) const {
    if (!isPointingToValidRecord()) return {};
    const int index = fieldIndex(key);
    if (index < 0) {
        modMisc::reportError(QStringLiteral("getFieldValue"), kItemNotFound,
                             QStringLiteral("Item cannot be found in the collection corresponding "
                                            "to the requested name or ordinal."));
        return {};
    }
    QVariant value = m_recordset->value(index);
    if (!value.isValid()) {
        modMisc::reportError(QStringLiteral("getFieldValue"), kItemNotFound,
                             m_recordset->lastError());
        return {};
    }
    const ado::ColumnInfo &info = m_recordset->fieldInfo(index);
    if (ado::isNull(value)) {
        if (modDBDataTypes::isNumericDataType(info.type)) return QVariant::fromValue<short>(0);
        if (modDBDataTypes::isBooleanDataType(info.type)) return false;
        if (modDBDataTypes::isBinaryDataType(info.type)) return {};
        return QString(); // texts, dates and every other type
    }
    if (modDBDataTypes::isTextDataType(info.type) && (info.attributes & ado::adFldFixed))
        return modFixedLengthText::trimPadding(value.toString());
    return value;
}

bool clsDBRecordset::isFieldUpdatable(const QVariant &key) const {
    const int index = fieldIndex(key);
    if (index < 0) return false;
    const ado::ColumnInfo &info = m_recordset->fieldInfo(index);
    if (modCST::isReservedField(info.name)) return false;
    return (info.attributes & (ado::adFldUpdatable | ado::adFldUnknownUpdatable)) != 0;
}

bool clsDBRecordset::isFieldNullable(const QVariant &key) const {
    const int index = fieldIndex(key);
    return index >= 0 && (m_recordset->fieldInfo(index).attributes & ado::adFldIsNullable);
}

bool clsDBRecordset::arePictureFieldsPresent() const {
    WaitCursor wait;
    if (!isRecordsetOpen()) return false;
    for (int i = 0; i < m_recordset->fieldCount(); ++i)
        if (modDBDataTypes::isBinaryDataType(m_recordset->fieldInfo(i).type)) return true;
    return false;
}

std::shared_ptr<clsArrayList> clsDBRecordset::listFields(const std::function<bool(int)> &include) {
    WaitCursor wait;
    auto list = std::make_shared<clsArrayList>();
    if (!isRecordsetOpen()) return list;
    for (int i = 0; i < m_recordset->fieldCount(); ++i) {
        const ado::ColumnInfo &info = m_recordset->fieldInfo(i);
        if (include(info.type)) list->add(getFieldObject(info.name));
    }
    return list;
}

std::shared_ptr<clsArrayList> clsDBRecordset::getFieldList() {
    return listFields([](int) { return true; });
}

std::shared_ptr<clsArrayList> clsDBRecordset::getFilterFieldList() {
    return listFields([](int t) {
        return modDBDataTypes::isSupportedDataType(t) && !modDBDataTypes::isBinaryDataType(t);
    });
}

std::shared_ptr<clsArrayList> clsDBRecordset::getTextFieldList() {
    return getFilterFieldList();
}

std::shared_ptr<clsArrayList> clsDBRecordset::getSortFieldList() {
    return listFields([](int t) {
        return modDBDataTypes::isNumericDataType(t) || modDBDataTypes::isTextDataType(t) ||
               modDBDataTypes::isDateDataType(t);
    });
}

std::shared_ptr<clsArrayList> clsDBRecordset::getAsciiFieldList() {
    return listFields([](int t) {
        return modDBDataTypes::isNumericDataType(t) || modDBDataTypes::isTextDataType(t);
    });
}

std::shared_ptr<clsArrayList> clsDBRecordset::getCharacterFieldList() {
    return listFields([](int t) { return modDBDataTypes::isTextDataType(t); });
}

std::shared_ptr<clsArrayList> clsDBRecordset::getBinaryFieldList() {
    return listFields([](int t) { return modDBDataTypes::isBinaryDataType(t); });
}

std::shared_ptr<clsArrayList> clsDBRecordset::getPictureFieldList() {
    auto list = getCharacterFieldList();
    const auto binary = getBinaryFieldList();
    list->append(binary.get());
    return list;
}
