/*
 * Opens one rowset at a time from a schema request, a filter or a command, moves through and
 * counts it, reads its values and writes records back. Each open call compares the request with
 * the kept settings and leaves a matching open rowset alone; the reset calls close first to force
 * a fresh one. Positions count from 1, and the moving methods fall back from direct positioning to
 * stepping or reopening as the cursor allows. Adding and editing go through writeFieldValues, then
 * update and requery; a refused value cancels the pending edit and leaves a text for
 * readErrorMessage.
 */
#include "clsDBRecordset.h"

#include "clsDBConnection.h"
#include "clsField.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modCST.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modLocale.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "modAccessBitmapObject.h"
#include "modDatabaseDriver.h"
#include "modFixedLengthText.h"
#include "platform/ado/Backend.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/FieldValues.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {
// The wait cursor for the length of an operation.
struct WaitCursor {
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};

// Reported both for a name or ordinal the rowset does not have and for a value it fails to give.
constexpr int kItemNotFound = 3265;
} // namespace

// Closing cancels an edit still pending, so values set but not yet updated are lost with the
// object.
clsDBRecordset::~clsDBRecordset() {
    closeRecordset();
}

// A failed open can leave the rowset object in place but closed, so the pointer alone does not
// tell.
bool clsDBRecordset::isRecordsetOpen() const {
    return m_recordset && m_recordset->state() != ado::adStateClosed;
}

// Hands the text over once: a second call returns an empty string until another error is set.
QString clsDBRecordset::readErrorMessage() {
    const QString text = m_errorText;
    m_errorText.clear();
    return text;
}

// Without an address the rowset is opened read-only; only an address not marked read-only gets a
// lock that allows changes.
int clsDBRecordset::getLockType(const clsDBAddress *address) {
    return !address || address->getIsReadOnly() ? ado::adLockReadOnly : ado::adLockOptimistic;
}

// Opening ----------------------------------------------------------------------------------

bool clsDBRecordset::resetSchemaRecordset(clsDBConnection *connection, int32_t schemaKind,
                                          const clsDBAddress *address) {
    // With the rowset closed, the sameness test in the open call cannot succeed, so the schema is
    // fetched again even for an equal request.
    closeRecordset();
    return openSchemaRecordset(connection, schemaKind, address);
}

bool clsDBRecordset::openSchemaRecordset(clsDBConnection *connection, int32_t schemaKind,
                                         const clsDBAddress *address) {
    if (!connection || !connection->isConnectionOpen()) return false;
    // A request without an address never counts as the same (see hasSameSchema), so it opens the
    // schema anew each time.
    if (isRecordsetOpen() && hasSameSchema(schemaKind, address)) return true;
    if (isRecordsetOpen()) closeRecordset();
    // The open mode says which of the kept settings describe the rowset: 0 for a schema, 1 for a
    // filter, 2 for a command. The sameness tests depend on it.
    m_openMode = 0;
    m_schemaKind = schemaKind;
    if (address) m_address.assignObject(*address);
    WaitCursor wait;
    const auto &adoConnection = connection->getConnection();
    m_recordset = adoConnection->openSchema(schemaKind);
    // The schema rowset comes from the connection, so when there is none the reason is the
    // connection's error, not a rowset's.
    if (!m_recordset) setErrorMessage(adoConnection->lastError());
    return isRecordsetOpen();
}

bool clsDBRecordset::resetDBFilterRecordset(clsDBConnection *connection, const clsDBFilter *filter,
                                            const clsDBAddress *address) {
    closeRecordset();
    return openDBFilterRecordset(connection, filter, address);
}

// Returns true without reading again when the open rowset already answers an equal filter and
// address; use resetDBFilterRecordset to see changes made in the data since.
bool clsDBRecordset::openDBFilterRecordset(clsDBConnection *connection, const clsDBFilter *filter,
                                           const clsDBAddress *address) {
    if (!connection || !filter || !address || !connection->isConnectionOpen()) return false;
    if (isRecordsetOpen() && hasSameFilterSettings(filter, address)) return true;
    if (isRecordsetOpen()) closeRecordset();
    m_openMode = 1;
    // Copies are kept, not pointers, so a filter the caller edits later differs from this one and
    // the next request opens a new rowset.
    m_filter.assignObject(*filter);
    m_address.assignObject(*address);
    WaitCursor wait;
    if (!openFilteredRecordset(connection)) return false;
    return isRecordsetOpen();
}

// Works from m_filter and m_address, which the caller must have set before. When opening fails the
// rowset object stays, closed, and isRecordsetOpen answers false.
bool clsDBRecordset::openFilteredRecordset(clsDBConnection *connection) {
    const auto command = m_filter.getCommandObject(connection);
    if (!command) {
        setErrorMessage(modMSGDB::getCheckConnectionSettingsMsg());
        return false;
    }
    m_recordset = std::make_shared<ado::Recordset>();
    // Reading forward only is honoured for the built statement alone; a custom query gets a static
    // cursor even if the filter asks for forward reading.
    const bool forward = m_filter.getReadForwardOnly() && !m_filter.getUseCustomQuery();
    if (!m_recordset->open(*command, forward ? ado::adOpenForwardOnly : ado::adOpenStatic,
                           getLockType(&m_address))) {
        setErrorMessage(m_recordset->lastError());
        return false;
    }
    // Only rowsets opened from a filter are announced here; schema and command rowsets are not.
    modCST::onRecordsetOpened(this);
    return true;
}

// The same true or false as openCommandRecordset, wrapped in a QVariant.
QVariant clsDBRecordset::resetCommandRecordset(clsDBConnection *connection,
                                               std::shared_ptr<ado::Command> command,
                                               const clsDBAddress *address) {
    closeRecordset();
    return openCommandRecordset(connection, std::move(command), address);
}

// A stored procedure is executed and brings its own rowset, so the static cursor and the address's
// lock type apply only to the other kinds of command.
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
        // A procedure that yields no rowset ends here too: the text comes from the execution and
        // the result is false.
        if (!m_recordset) setErrorMessage(error);
    } else {
        m_recordset = std::make_shared<ado::Recordset>();
        if (!m_recordset->open(*m_command, ado::adOpenStatic, getLockType(&m_address)))
            setErrorMessage(m_recordset->lastError());
    }
    return isRecordsetOpen();
}

// Asks for the edit mode first, so calling it with nothing pending does nothing; the failure paths
// below can call it without knowing how far the edit got.
void clsDBRecordset::cancelPendingEdit() {
    if (isRecordsetOpen() && m_recordset->editMode() != ado::adEditNone)
        m_recordset->cancelUpdate();
}

// The edit is dropped before the rowset is told to cancel and, in the callers, to close: ADO
// refuses to close a rowset in the middle of an edit.
void clsDBRecordset::cancelPendingOperations() {
    if (!isRecordsetOpen()) return;
    cancelPendingEdit();
    m_recordset->cancel();
}

// Forgets the rowset and its kept count but not the open mode, filter, command or address, which
// is why the open calls test isRecordsetOpen before they compare settings. The result is always
// true.
bool clsDBRecordset::closeRecordset() {
    WaitCursor wait;
    m_countedRecords = -1;
    if (isRecordsetOpen()) {
        cancelPendingOperations();
        m_recordset->close();
    }
    m_recordset.reset();
    return true;
}

// Opens the same rowset object again with the settings it has. Unlike closeRecordset it keeps the
// object and the kept count, which moveToFirstRecord relies on when it goes back to the start.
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
    // Without an address the answer is false, even if the rowset was itself opened without one.
    return address && m_address.isSameAs(*address) && m_openMode == 0 && m_schemaKind == schemaKind;
}

bool clsDBRecordset::hasSameFilterSettings(const clsDBFilter *filter,
                                           const clsDBAddress *address) const {
    return filter && address && m_filter.isSameAs(filter) && m_openMode == 1 &&
           m_address.isSameAs(*address);
}

// Compares the filter alone, leaving the address out. It does not ask whether the rowset is open:
// after a close it still answers from the kept filter.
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
    // An empty rowset stands before its first and after its last record at once; anything else
    // means there is a record. Only in that case is the count asked, and a negative count, meaning
    // unknown, is taken as none.
    if (!isRecordsetOpen()) return false;
    if (!(m_recordset->bof() && m_recordset->eof())) return true;
    return m_recordset->recordCount() > 0;
}

bool clsDBRecordset::isRecordsetUpdatable() const {
    return isRecordsetOpen() && m_recordset->supports(ado::adUpdate);
}

// Tries the cheapest way the cursor allows and reopens as the last resort, which reads the data
// source again. From before the first record one step forward is enough.
bool clsDBRecordset::moveToFirstRecord() {
    if (!isRecordsetOpen() || !containsRecords()) return false;
    const auto reopenAtFirst = [this] {
        const bool reopened = reOpenRecordset();
        // A reopened rowset may stand before its first record; the extra step puts it on that
        // record, so callers find the same state whichever way was taken.
        if (isRecordsetOpen() && m_recordset->bof() && !m_recordset->eof()) m_recordset->moveNext();
        return reopened;
    };
    if (m_recordset->bof()) {
        if (m_recordset->moveNext()) return true;
    } else if (m_recordset->supports(ado::adMovePrevious) || m_recordset->isForwardOnly()) {
        // (A cursor that reads forward only moves to its first row while it still holds it.)
        if (m_recordset->moveFirst()) return true;
    }
    // A rowset that cannot move backwards is opened again to stand on its first record.
    return reopenAtFirst();
}

// Leaves the cursor at the end when it has to count by stepping; getNumberOfRecords does the same
// work but returns to the record it stood on.
int32_t clsDBRecordset::countRecords() {
    if (!containsRecords()) return 0;
    // A negative record count means that the cursor does not know it; then the records are stepped
    // through.
    if (m_recordset->recordCount() >= 0) return int32_t(m_recordset->recordCount());
    if (m_countedRecords >= 0) return m_countedRecords;
    if (!moveToFirstRecord()) return 0;
    // The step from the last record onto the end succeeds and is counted, so three records give 3.
    int32_t count = 0;
    while (!m_recordset->eof() && m_recordset->moveNext()) ++count;
    return keepCount(count);
}

int32_t clsDBRecordset::getNumberOfRecords() {
    WaitCursor wait;
    if (!containsRecords()) return 0;
    if (m_recordset->recordCount() >= 0) return int32_t(m_recordset->recordCount());
    if (m_countedRecords >= 0) return m_countedRecords;
    // 0 when the cursor stands on no record; then there is nothing to go back to and it stays at
    // the end after counting.
    const int32_t saved = getRecordPosition();
    if (!moveToFirstRecord()) return 0;
    int32_t count = 0;
    while (!m_recordset->eof() && m_recordset->moveNext()) ++count;
    if (saved > 0) setRecordPosition(saved);
    return keepCount(count);
}

// Only a forward-only rowset keeps its count, until closeRecordset sets it back to -1. Other
// cursors are counted again each time, since records may be added or deleted through them.
int32_t clsDBRecordset::keepCount(int32_t count) {
    // Rows read forward only are counted by reading them all: once for the rowset's settings
    // (a print reads its rows unchanged).
    if (m_recordset && m_recordset->isForwardOnly()) m_countedRecords = count;
    return count;
}

// 0 means that the cursor cannot tell, and getRecordPosition goes on to the next way. The rowset
// must exist; the caller has checked it.
int32_t clsDBRecordset::getAbsolutePosition() const {
    // A cursor that reads forward only knows how far it has come.
    if (!m_recordset->supports(ado::adApproxPosition) && !m_recordset->isForwardOnly()) return 0;
    return int32_t(m_recordset->absolutePosition());
}

// Counts the steps back until the cursor stands before the first record: from record 3 it passes
// 2, 1 and the start, which makes 3. The cursor is then put back, and a position it cannot return
// to is given as 0.
int32_t clsDBRecordset::getPositionByMovingBack() {
    if (!m_recordset->supports(ado::adMovePrevious)) return 0;
    int32_t steps = 0;
    while (!m_recordset->bof() && m_recordset->movePrevious()) ++steps;
    return setRecordPosition(steps) ? steps : 0;
}

// For cursors that cannot step back: counts the steps to the end and subtracts them from the
// total. On record 8 of 10 there are 3 steps (9, 10, the end), and 10 - 3 + 1 gives 8.
int32_t clsDBRecordset::getPositionByMovingForward() {
    int32_t steps = 0;
    while (!m_recordset->eof() && m_recordset->moveNext()) ++steps;
    const int32_t total = countRecords();
    // A total below the steps just made means that the two walks did not see the same records, so
    // no position can be derived.
    if (total < 1 || total < steps) return 0;
    const int32_t position = total - steps + 1;
    return setRecordPosition(position) ? position : 0;
}

// Not const because finding the position may walk the whole rowset and come back. The ways are
// tried from the cheapest to the dearest; 0 means that the cursor is on no record or the position
// cannot be found.
int32_t clsDBRecordset::getRecordPosition() {
    WaitCursor wait;
    if (!containsRecords() || m_recordset->bof() || m_recordset->eof()) return 0;
    if (const int32_t position = getAbsolutePosition(); position >= 1) return position;
    if (const int32_t position = getPositionByMovingBack(); position >= 1) return position;
    return getPositionByMovingForward();
}

// Position 1 is the first record. On failure the cursor is not put back where it was, so a caller
// must not go on reading from it.
bool clsDBRecordset::setRecordPosition(int32_t position) {
    WaitCursor wait;
    if (!containsRecords() || position <= 0) return false;
    // Each way counts only when it leaves the cursor on a record: a position past the last
    // record is not reached by stepping onto the end.
    if (m_recordset->supports(ado::adApproxPosition))
        return m_recordset->setAbsolutePosition(position) && isPointingToValidRecord();
    // A cursor that reads forward only steps on from its record to one ahead of it; it is
    // opened again only to go back.
    if (m_recordset->isForwardOnly() && !m_recordset->bof() && !m_recordset->eof()) {
        const int64_t current = m_recordset->absolutePosition();
        // An equal position makes no step at all. From record 4 to record 7 three steps are made,
        // without opening the rowset again.
        if (current >= 1 && position >= current) {
            for (int64_t at = current; at < position; ++at)
                if (!m_recordset->moveNext()) return false;
            // Stepping from the last record onto the end succeeds as a move, so a position one
            // past the last is caught only by this test.
            return isPointingToValidRecord();
        }
    }
    return moveToPosition(position);
}

// Three ways in turn: the first record directly, an offset from the first record, and single
// steps. Each starts from the first record again, so a failed way does not disturb the next.
bool clsDBRecordset::moveToPosition(int32_t position) {
    if (position == 1 && moveToFirstRecord() && isPointingToValidRecord()) return true;
    if (moveFromFirstRecord(position)) return true;
    return stepToPosition(position);
}

bool clsDBRecordset::moveFromFirstRecord(int32_t position) {
    if (!m_recordset->supports(ado::adMovePrevious) || !moveToFirstRecord()) return false;
    // The offset is counted from the first record, so position 5 moves by 4; position 1 is already
    // reached.
    if (position > 1 && !m_recordset->move(position - 1, ado::adBookmarkFirst)) return false;
    return isPointingToValidRecord();
}

// The slowest way, needing nothing of the cursor but moving forward; its cost grows with the
// position.
bool clsDBRecordset::stepToPosition(int32_t position) {
    if (!moveToFirstRecord()) return false;
    for (int32_t i = 1; i < position; ++i)
        if (!m_recordset->moveNext()) return false;
    return isPointingToValidRecord();
}

// False for a closed rowset as well, so a loop that runs until the end must also stop when
// moveToNextRecord fails.
bool clsDBRecordset::isEOF() const {
    return isRecordsetOpen() && m_recordset->eof();
}

bool clsDBRecordset::isPointingToValidRecord() const {
    return isRecordsetOpen() && !m_recordset->bof() && !m_recordset->eof();
}

// True also for the step from the last record onto the end; isPointingToValidRecord tells whether
// there is a record to read.
bool clsDBRecordset::moveToNextRecord() {
    if (!isRecordsetOpen() || m_recordset->eof()) return false;
    return m_recordset->moveNext();
}

// Only starts the new record. Nothing is saved until executeActionUpdate, and closing or reopening
// before that drops it.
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

// Walks all records once from the first and collects one quantity for each selected record, in
// record order. On a failure the quantities read so far stay in the list and the result is false.
bool clsDBRecordset::readQuantities(std::vector<int32_t> &quantities, const QString &fieldName,
                                    const std::function<bool(int32_t)> &isSelected,
                                    QString *limited) {
    quantities.clear();
    if (fieldName.isEmpty()) return false;
    WaitCursor wait;
    // Having no records is a success with an empty list; a closed rowset counts as having none.
    if (!containsRecords()) return true;
    if (!moveToFirstRecord()) {
        setErrorMessage(modMSGDB::getRecordPositionNotSetMsg());
        return false;
    }
    // The number counts every record, selected or not, because the selection is asked by position
    // in the rowset.
    for (int32_t record = 1; !m_recordset->eof(); ++record) {
        if (isSelected && isSelected(record)) {
            // The value goes through text, so numeric and text fields are read in the same way.
            const QString text = vb::toText(getFieldValue(fieldName));
            const double number = vb::val(text);
            const int32_t quantity = modNumericHandler::toInteger(number);
            // When the rounded number is larger than the integer made from it, the conversion has
            // cut it down. Only the first such record is described, as the text is filled once.
            if (limited && limited->isEmpty() && std::nearbyint(number) > quantity)
                *limited = modL10::localizeText(
                    QStringLiteral("The quantity {%s} of record {%s} is more than {%s} labels: "
                                   "{%s} labels are printed for it."),
                    text.trimmed(), record, quantity, quantity);
            // Negative values become 0, which keeps the running sums that clsDBQuantity searches
            // from falling.
            quantities.push_back(std::max<int32_t>(0, quantity));
        }
        // Stepping onto the end is a success, so false here means that a record could not be read.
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
    return isRecordsetOpen() ? openFieldIndex(key) : -1;
}

// The rowset must be open. Integer keys are ordinals counted from 0, and -1 is returned outside
// the range; every other key is looked up by its text, so the string "2" is a field name and not
// an ordinal.
int clsDBRecordset::openFieldIndex(const QVariant &key) const {
    switch (key.typeId()) {
    case QMetaType::Int: {
        // Read in place, not converted: a walk over the records asks once for every value.
        const int ordinal = key.value<int>();
        return ordinal >= 0 && ordinal < m_recordset->fieldCount() ? ordinal : -1;
    }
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

// Builds a new description of the column on each call. Blanks around the name are ignored; a
// closed rowset, an empty name or an unknown field gives none.
std::shared_ptr<clsField> clsDBRecordset::getFieldObject(const QString &name) const {
    const QString trimmed = name.trimmed();
    if (!isRecordsetOpen() || trimmed.isEmpty()) return nullptr;
    const int index = m_recordset->fieldIndex(trimmed);
    if (index < 0) return nullptr;
    const ado::ColumnInfo &info = m_recordset->fieldInfo(index);
    auto field = std::make_shared<clsField>();
    field->setFieldName(info.name);
    field->setFieldSize(info.definedSize);
    // A type the program does not support becomes -1, while the field itself is still returned: it
    // exists, but its type cannot be used.
    field->setFieldType(modDBDataTypes::isSupportedDataType(info.type) ? int16_t(info.type)
                                                                       : int16_t(-1));
    field->setAutoNumber(info.autoIncrement);
    return field;
}

// Stricter than the rowset's own lookup: the column found must bear the asked name, ignoring case.
// Whatever else the lookup accepts counts as missing here.
int clsDBRecordset::namedFieldIndex(const QString &name) const {
    if (!isRecordsetOpen() || name.isEmpty()) return -1;
    const int index = m_recordset->fieldIndex(name);
    return index >= 0 && m_recordset->fieldInfo(index).name.compare(name, Qt::CaseInsensitive) == 0
               ? index
               : -1;
}

bool clsDBRecordset::doesFieldExist(const QString &name) const {
    return namedFieldIndex(name) >= 0;
}

std::shared_ptr<ado::Field> clsDBRecordset::getField(const QVariant &key) const {
    const int index = fieldIndex(key);
    return index < 0 ? nullptr : std::make_shared<ado::Field>(m_recordset, index);
}

// Off a record the result is invalid without a word, while an unknown field on a valid record is
// reported as an error. A Null comes back as the empty value of the field's type.
QVariant clsDBRecordset::getFieldValue(const QVariant &key) const {
    if (!isPointingToValidRecord()) return {};
    const int index = openFieldIndex(key);
    if (index < 0) {
        modMisc::reportError(QStringLiteral("getFieldValue"), kItemNotFound,
                             QStringLiteral("Item cannot be found in the collection corresponding "
                                            "to the requested name or ordinal."));
        return {};
    }
    return currentValue(index, false);
}

// Unlike getFieldValue, an unknown name is not reported, and a Null number or boolean gives an
// empty text rather than 0 or false.
QVariant clsDBRecordset::getMergedFieldValue(const QString &name) const {
    const int index = namedFieldIndex(name);
    if (index < 0 || !isPointingToValidRecord()) return {};
    return currentValue(index, true);
}

// The caller has checked that the index is valid and that the cursor stands on a record.
QVariant clsDBRecordset::currentValue(int index, bool nullAsText) const {
    QVariant value = m_recordset->value(index);
    // An invalid value is a failure to read, whereas a database Null is a valid value of its own;
    // the two must be told apart before Null is replaced.
    if (!value.isValid()) {
        modMisc::reportError(QStringLiteral("getFieldValue"), kItemNotFound,
                             m_recordset->lastError());
        return {};
    }
    const ado::ColumnInfo &info = m_recordset->fieldInfo(index);
    if (ado::isNull(value)) {
        // Binary fields are left out: their Null stays an invalid value in both modes, further
        // down.
        if (nullAsText && !modDBDataTypes::isBinaryDataType(info.type)) return QString();
        if (modDBDataTypes::isNumericDataType(info.type)) return QVariant::fromValue<short>(0);
        if (modDBDataTypes::isBooleanDataType(info.type)) return false;
        if (modDBDataTypes::isBinaryDataType(info.type)) return {};
        return QString(); // texts, dates and every other type
    }
    // Fixed-length text columns hold their values filled up to the column's width; without this
    // the padding would show in comparisons and output.
    if ((info.attributes & ado::adFldFixed) && modDBDataTypes::isTextDataType(info.type))
        return modFixedLengthText::trimPadding(value.toString());
    return value;
}

bool clsDBRecordset::isFieldUpdatable(const QVariant &key) const {
    const int index = fieldIndex(key);
    if (index < 0) return false;
    const ado::ColumnInfo &info = m_recordset->fieldInfo(index);
    if (modCST::isReservedField(info.name)) return false;
    // Unknown counts as updatable: where the provider cannot say, the write is tried and its
    // failure reported.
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

// The test receives the column's own type, not the -1 that an unsupported type becomes in the
// field object. A closed rowset gives an empty list, never a null pointer.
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

// Includes fields of unsupported types, which the filter, sort, text and picture lists do not ask
// for.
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

// Numbers, texts and dates only; a boolean field can be used in a filter but is not offered as a
// sort key.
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

// Text fields come first and binary fields after them, whatever their order in the record. The
// text list is built anew by the call, so appending to it changes no other list.
std::shared_ptr<clsArrayList> clsDBRecordset::getPictureFieldList() {
    auto list = getCharacterFieldList();
    const auto binary = getBinaryFieldList();
    list->append(binary.get());
    return list;
}

// Record editing -------------------------------------------------------------------------------

namespace {
// One writer for the whole program, shared by all recordsets and empty until setPictureWriter
// installs one.
clsDBRecordset::PictureWriter &installedPictureWriter() {
    static clsDBRecordset::PictureWriter writer;
    return writer;
}

// The decimal sign and the thousands separator of the user's numbers: those of the session's
// locale, which the grids and the record dialog show numbers with.
QLocale userNumbers() {
    return modLocale::sessionLocale();
}

// The decimal signs a number typed for a field may take: the user's, and the file's where it
// is another that the user's numbers do not use to separate thousands ("1.000" is a thousand
// to a Spanish user, "1,000" to an English one: neither is read as a decimal).
QString decimalSignsOf(const ado::NumberForm &form) {
    // The user's sign always comes first; whyNotStorable relies on that order. A French user with
    // a file that uses "." gets ",." while a German user, who separates thousands with ".", gets
    // "," alone.
    const QLocale user = userNumbers();
    const QString point = user.decimalPoint();
    const QChar mine = point.size() == 1 ? point.front() : QLatin1Char('.');
    QString signs(mine);
    if (form.decimalSign != mine && QString(form.decimalSign) != user.groupSeparator())
        signs += form.decimalSign;
    return signs;
}

// A number as a user types it for a field: blanks around it, an optional sign, digits with one
// of the decimal signs at most ("12", "-0,5", ".5"), no thousands separator, no exponent.
struct TypedNumber {
    double value = 0;
    int decimals = 0; // significant ones: "2.50" has one
    QString whole;    // the sign and the digits before the decimal sign
};
// Rebuilds the text with "." as its decimal sign and parses that independently of the locale.
// "-0,50" with the signs ",." becomes "-0.50": one significant decimal, and "-0" as the whole
// part.
std::optional<TypedNumber> readTypedNumber(const QString &input, const QString &signs) {
    const QString text = input.trimmed();
    qsizetype at = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    QString plain = text.left(at);
    // The decimal sign's place in the rebuilt text, -1 while none is seen. A second sign fails the
    // test below, so "1,2.3" is refused.
    qsizetype digits = 0, sign = -1;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9') {
            plain += c;
            ++digits;
        } else if (signs.contains(c) && sign < 0) {
            sign = plain.size();
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    bool ok = false;
    TypedNumber number;
    number.value = QLocale::c().toDouble(plain, &ok);
    // Refuses a text with no digit at all, such as "-" or ",", and a number too large for a
    // double.
    if (digits == 0 || !ok || !std::isfinite(number.value)) return std::nullopt;
    number.whole = sign >= 0 ? plain.left(sign) : plain;
    if (sign >= 0) {
        // Trailing zeros do not count: in "2.50" the sign is at 1 and the last digit kept ends at
        // 3, giving 1 decimal; "2.00" gives 0 and so passes as a whole number.
        qsizetype last = plain.size();
        while (last > sign + 1 && plain[last - 1] == u'0') --last;
        number.decimals = int(last - sign - 1);
    }
    return number;
}

// A bound of a field's range as the user reads numbers: with the user's decimal sign and as
// many decimals as the field keeps.
QString boundText(double bound, int decimals) {
    // Negative decimals mean that the field sets no fixed number of them; the bound is then shown
    // with nine significant digits.
    QString text =
        decimals < 0 ? QString::number(bound, 'g', 9) : QString::number(bound, 'f', decimals);
    return text.replace(u'.', userNumbers().decimalPoint());
}

// Why the typed value cannot be stored in the number field as it stands: empty when it can,
// and then the number in number.
QString whyNotStorable(const QVariant &value, const QString &field, const ado::NumberForm &form,
                       QVariant &number) {
    const QString text = vb::toText(value).trimmed();
    const int id = value.typeId();
    TypedNumber typed;
    if (id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int ||
        id == QMetaType::LongLong || id == QMetaType::Short || id == QMetaType::UInt) {
        // A number given as one, not typed: its decimals as the shortest text of it has them.
        const bool whole = id == QMetaType::LongLong || id == QMetaType::Int ||
                           id == QMetaType::UInt || id == QMetaType::Short;
        const std::optional<TypedNumber> read = readTypedNumber(
            whole ? QString::number(value.toLongLong())
                  : QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest),
            QStringLiteral("."));
        if (!read) return modMSGDB::getNotANumberMsg(text, field, QStringLiteral("."));
        typed = *read;
    } else if (text.isEmpty()) {
        typed.value = 0; // the field's empty value, where it takes no Null
    } else {
        // Both the user's sign and the file's may be accepted, so a text can be readable in two
        // ways; the check after reading refuses such a text instead of choosing.
        const QString signs = decimalSignsOf(form);
        const std::optional<TypedNumber> read = readTypedNumber(text, signs);
        if (!read) return modMSGDB::getNotANumberMsg(text, field, signs);
        // The file's sign, not the user's, before three digits after one to three others:
        // "1.000" is a thousand as much as one.
        static const QRegularExpression grouped(QStringLiteral(R"(^[-+]?[1-9]\d{0,2}(.)\d{3}$)"));
        if (const auto m = grouped.match(text);
            signs.size() > 1 && m.hasMatch() && m.captured(1) == signs.mid(1, 1))
            return modMSGDB::getAmbiguousNumberMsg(text, field, signs.left(1));
        typed = *read;
    }
    // Decimals of 0 stand for a whole-number field, above 0 for a limit, and below 0 for no limit.
    // As trailing zeros do not count, "2.500" fits a field of one decimal and "2.55" does not.
    if (form.decimals == 0 && typed.decimals != 0)
        return modMSGDB::getNotAWholeNumberMsg(text, field);
    if (form.decimals > 0 && (typed.decimals < 0 || typed.decimals > form.decimals))
        return modMSGDB::getTooManyDecimalsMsg(text, field, form.decimals);
    // The bounds themselves are allowed. This comes after the check of the decimals, so a value
    // wrong in both ways is reported for its decimals.
    if (form.bounded && (typed.value < form.lowest || typed.value > form.highest))
        return modMSGDB::getNumberOutOfRangeMsg(text, field, boundText(form.lowest, form.decimals),
                                                boundText(form.highest, form.decimals));
    number = typed.value;
    // A whole number past what a double holds exactly (an SSCC of 18 digits) keeps its digits.
    if (typed.decimals == 0 && std::abs(typed.value) > 9007199254740992.0) {
        bool ok = false;
        const qlonglong digits = typed.whole.toLongLong(&ok);
        // With more digits than a 64-bit integer takes, the conversion fails and the double stays
        // as the value.
        if (ok) number = digits;
    }
    return {};
}

// A date typed in the user's own short date (or the general date form, its year in four
// digits), with an optional time after it, as a value of the field's date type; invalid when
// the text is none. Days and months may take one digit or two.
QVariant userDateValue(const QString &input, int type) {
    const QString text = input.trimmed();
    // The looks to either side keep the patterns away from longer runs, so the day and month names
    // of "ddd" or "MMM" are not touched; "dd/MM/yyyy" becomes "d/M/yyyy".
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<![dM])dd(?!d)"));
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    const auto loose = [](QString pattern) {
        return pattern.replace(twoDigitDay, QStringLiteral("d"))
            .replace(twoDigitMonth, QStringLiteral("M"));
    };
    // Literal text in a date format may stand in double quotes, while Qt takes only single quotes
    // for it.
    const QString pattern =
        modLocale::getShortDateFormat().replace(QLatin1Char('"'), QLatin1Char('\''));
    const QString datePart = text.section(QLatin1Char(' '), 0, 0);
    QDate date = QDate::fromString(datePart, loose(pattern));
    // Qt places a two-digit year in the 1900s: "05" is read as 1905 and moved to 2005, while "45"
    // stays 1945.
    if (date.isValid() && pattern.count(QLatin1Char('y')) == 2 && date.year() < 1930)
        date = date.addYears(100);
    if (!date.isValid())
        date = QDate::fromString(datePart, loose(modLocale::getGeneralDatePattern()));
    if (!date.isValid()) return {};
    const QString timePart = text.section(QLatin1Char(' '), 1).trimmed();
    // Without a time the date means midnight; a time part that cannot be read makes the whole text
    // invalid instead of being dropped.
    const QVariant time = timePart.isEmpty() ? QVariant(QTime(0, 0))
                                             : ado::toFieldValue(ado::adDBTime, QVariant(timePart));
    if (time.typeId() != QMetaType::QTime) return {};
    // UTC has no daylight saving changes, so each clock time exists and is kept as typed.
    return ado::toFieldValue(type, QDateTime(date, time.toTime(), Qt::UTC));
}

// The test for a successful conversion in these functions: a result of any other type means that
// the value was no date.
bool isDateVariant(const QVariant &value) {
    const int id = value.typeId();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

// A date or time value as a field of that date type keeps it: the date alone (database date),
// the time alone (database time), or both. False when the value is no date. A text in the
// user's own order of day and month (the order the record dialog shows dates in) is read in
// that order first: 01/02/2005 is 1 February for a French user.
bool toDateValue(const QVariant &value, int type, QVariant &out) {
    // Several readings are tried in order: the user's own format, three numbers with the year
    // last, the general conversion, then ISO text with a "T". The first that gives a date wins.
    QVariant converted;
    if (value.typeId() == QMetaType::QString) {
        converted = userDateValue(value.toString(), type);
        // Three numbers with the year last are read in the user's order alone ("3/15/2005" is
        // no day in French), whatever another order would make of them; a two-digit year is one
        // of 1930 to 2029.
        static const QRegularExpression threeNumbers(
            QStringLiteral(R"(^\s*(\d{1,2})([/.-])(\d{1,2})\2(\d{2}|\d{4})(\s.*)?$)"));
        // The groups are the first number, the separator (which must be the same twice), the
        // second number, the year, and the rest with any time.
        const QRegularExpressionMatch m = threeNumbers.match(value.toString());
        if (!isDateVariant(converted) && m.hasMatch()) {
            const bool dayFirst = modLocale::readsDayFirst();
            int year = m.captured(4).toInt();
            if (m.captured(4).size() == 2) year += year < 30 ? 2000 : 1900;
            // The constructor takes year, month, day. For a user who puts the day first,
            // "3/15/2005" asks for month 15; the date is invalid and the text is refused instead
            // of being read the other way round.
            const QDate date(year, m.captured(dayFirst ? 3 : 1).toInt(),
                             m.captured(dayFirst ? 1 : 3).toInt());
            if (!date.isValid()) return false;
            // The date is handed on as year-month-day, an order that cannot be misread, with the
            // typed time after it.
            converted = ado::toFieldValue(
                type, QVariant(date.toString(QStringLiteral("yyyy-MM-dd")) + m.captured(5)));
            if (!isDateVariant(converted)) return false;
        }
    }
    if (!isDateVariant(converted)) converted = ado::toFieldValue(type, value);
    if (!isDateVariant(converted) && value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // ISO 8601 with its "T", fractions and zone, as other programs write it: the clock time
        // as written.
        const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (iso.isValid() && text.contains(QLatin1Char('T'))) {
            // Date and time are taken apart and joined as UTC, so a zone in the text does not
            // shift the clock: "2024-05-01T10:00:00+02:00" stays 10:00.
            out = ado::toFieldValue(type, QDateTime(iso.date(), iso.time(), Qt::UTC));
            return isDateVariant(out);
        }
    }
    if (!isDateVariant(converted)) return false;
    out = converted;
    return true;
}

// Today, now, or the current time, as a new record's value of a date field that takes no Null.
QVariant defaultDateValue(int type) {
    const QDateTime now = QDateTime::currentDateTime();
    // Rebuilt from hour, minute and second to drop the milliseconds, and marked UTC so that the
    // clock time is kept as it is.
    const QDateTime stamp(
        now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC);
    switch (type) {
    case ado::adDate:
    case ado::adDBDate:
        return stamp.date();
    case ado::adDBTime:
        return stamp.time();
    default:
        return stamp;
    }
}
} // namespace

// Takes effect for every recordset of the program; an empty writer brings back the built-in way of
// writing pictures.
void clsDBRecordset::setPictureWriter(PictureWriter writer) {
    installedPictureWriter() = std::move(writer);
}

// Sets the fields of the record being added or edited, converting each value to its field's type;
// saving it is the caller's task. The values are changed in place to what the fields now hold. On
// false some fields may already be set, so the caller must cancel the edit.
bool clsDBRecordset::writeFieldValues(const QStringList &fieldNames, QVariantList &values) {
    if (!isRecordsetOpen()) return false;
    modCST::prepareRecordUpdate(this);
    bool outcome = false;
    const auto fail = [this](const QString &description) {
        setErrorMessage(description);
        return false;
    };
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        const QString &name = fieldNames[i];
        // Reserved fields are passed over silently, as are those of unsupported types or not
        // updatable further down; a name the rowset does not know ends the whole call.
        if (name.isEmpty() || modCST::isReservedField(name)) continue;
        const int index = m_recordset->fieldIndex(name);
        if (index < 0)
            return fail(QStringLiteral("Item cannot be found in the collection corresponding to "
                                       "the requested name or ordinal."));
        const ado::ColumnInfo info = m_recordset->fieldInfo(index);
        const int type = info.type;
        if (!modDBDataTypes::isSupportedDataType(type) || !isFieldUpdatable(name)) continue;
        // With fewer values than names the list grows, and the added entries are invalid values.
        if (i >= values.size()) values.resize(i + 1);
        // A copy, because the list entry may be overwritten below while the original is still
        // needed.
        const QVariant value = values[i];
        ado::Field field(m_recordset, index);
        // Comes before the handling by type, so an empty value becomes Null in any field that
        // allows it; the later branches give empty values only to fields that do not.
        if (modNumericHandler::isVariantArrayEmpty(value) && isFieldNullable(name)) {
            if (!field.setValue(ado::null())) return fail(m_recordset->lastError());
            outcome = true;
            continue;
        }
        // An installed writer replaces the built-in one. The picture is not read back into the
        // list, unlike the other values.
        if (modDBDataTypes::isBinaryDataType(type)) {
            const PictureWriter &writer = installedPictureWriter();
            outcome = writer ? writer(value, field, m_address.getUseOleBmp())
                             : modAccessBitmapObject::writePictureToField(value, &field,
                                                                          m_address.getUseOleBmp());
            continue;
        }
        if (modDBDataTypes::isTextDataType(type)) {
            QString text = vb::toText(value);
            // Text too long for the column is cut, not refused: 12 characters for a size of 10
            // keep the first 10. Long text fields and columns without a size are not cut.
            if (!modDBDataTypes::isLongTextDataType(type) && info.definedSize > 0 &&
                text.size() > info.definedSize) {
                text.truncate(info.definedSize);
                values[i] = text;
            }
            if (!field.setValue(text)) return fail(m_recordset->lastError());
        } else if (modDBDataTypes::isNumericDataType(type)) {
            // What the data source would store is what was typed, or the value is refused
            // naming the field and what it takes.
            const auto &connection = m_recordset->source().activeConnection;
            // The backend knows best which numbers the column takes; without a connection to ask,
            // the limits follow from the column's type alone.
            const ado::IBackendConnection *backend = connection ? connection->backend() : nullptr;
            // A column that does not name its table is taken to belong to the filter's target
            // table.
            const QString table =
                info.baseTable.isEmpty() ? m_filter.getTargetTable() : info.baseTable;
            const ado::NumberForm form =
                backend ? backend->numberForm(table, info) : ado::numberFormOfType(info);
            QVariant number;
            if (const QString reason = whyNotStorable(value, name, form, number); !reason.isEmpty())
                return fail(reason);
            if (!field.setValue(number)) return fail(m_recordset->lastError());
        } else if (modDBDataTypes::isDateDataType(type)) {
            // Catches a text of blanks only, which is to be Null just like an empty one where the
            // field allows it.
            const bool blank = vb::toText(value).trimmed().isEmpty();
            QVariant date;
            if (blank && isFieldNullable(name)) {
                if (!field.setValue(ado::null())) return fail(m_recordset->lastError());
                values[i] = QString();
            } else {
                // Only an entirely empty text takes the current date or time as its default; other
                // values must be readable as a date.
                if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
                    date = defaultDateValue(type);
                else if (!toDateValue(value, type, date))
                    return fail(modMSGDB::getNotADateMsg(vb::toText(value).trimmed(), name,
                                                         modLocale::getGeneralDatePattern()));
                if (!field.setValue(date)) return fail(m_recordset->lastError());
                values[i] = field.value();
            }
            outcome = true;
            continue;
        } else if (modDBDataTypes::isBooleanDataType(type)) {
            // An empty text means false, since the field, having come this far, takes no Null.
            const QVariant flag = value.typeId() == QMetaType::QString && value.toString().isEmpty()
                                      ? QVariant(false)
                                      : ado::toFieldValue(ado::adBoolean, value);
            if (flag.typeId() != QMetaType::Bool)
                return fail(vb::errorDescription(vb::errTypeMismatch));
            if (!field.setValue(flag)) return fail(m_recordset->lastError());
        }
        // Read back from the record, so the caller sees the value as the field holds it after any
        // conversion.
        values[i] = getFieldValue(name);
        outcome = true;
    }
    if (outcome) return true;
    // Reached when no field was written, for instance when all of them were reserved or not
    // updatable: an update without any change is reported as an error.
    setErrorMessage(modMSGDB::getUpdateRecordsErrorMsg());
    return false;
}

// Starts a new record, fills it, saves it and reads the rowset again. The cursor is not placed on
// the new record afterwards; a caller that needs it has to set the position.
bool clsDBRecordset::addRecord(const QStringList &fieldNames, QVariantList &values) {
    if (!isRecordsetOpen()) {
        setErrorMessage(modMSGDB::getRecordsetNotOpenMsg());
        return false;
    }
    if (!isRecordsetUpdatable()) {
        setErrorMessage(modMSGDB::getRecordsCannotBeModifiedMsg());
        return false;
    }
    WaitCursor wait;
    if (!m_recordset->addNew()) {
        setErrorMessage(m_recordset->lastError());
        cancelPendingEdit();
        return false;
    }
    if (!writeFieldValues(fieldNames, values)) {
        // The reason is already set by writeFieldValues; cancelling drops the half-filled record
        // so that it is not saved by a later move or update.
        cancelPendingEdit();
        return false;
    }
    // The rows are read again only after a successful update, so that the new record shows up in
    // the rowset.
    if (!m_recordset->update() || !m_recordset->requery()) {
        setErrorMessage(m_recordset->lastError());
        cancelPendingEdit();
        return false;
    }
    return true;
}

bool clsDBRecordset::editRecord(int32_t position, const QStringList &fieldNames,
                                QVariantList &values) {
    // Cleared first, so that a text found after the call belongs to this edit and not to an
    // earlier one.
    m_errorText.clear();
    if (!isRecordsetOpen()) {
        setErrorMessage(modMSGDB::getRecordsetNotOpenMsg());
        return false;
    }
    if (!isRecordsetUpdatable()) {
        setErrorMessage(modMSGDB::getRecordsCannotBeModifiedMsg());
        return false;
    }
    // The cursor must stand on the record before any field is set, as the fields are written to
    // the current record.
    if (!setRecordPosition(position)) {
        setErrorMessage(modMSGDB::getRecordPositionNotSetMsg());
        return false;
    }
    WaitCursor wait;
    if (!writeFieldValues(fieldNames, values)) {
        cancelPendingEdit();
        return false;
    }
    if (m_recordset->update() && m_recordset->requery()) {
        // Reading again loses the place, so the cursor is put back by number; when the edit
        // changed a sort key, another record may now stand there.
        setRecordPosition(position);
        return true;
    }
    // The record was not saved: the caller is told so (false), with the provider's text, and
    // finds the rowset as the data source holds it.
    setErrorMessage(m_recordset->lastError());
    // The error text has been taken above, before these calls can replace it.
    cancelPendingEdit();
    m_recordset->requery();
    setRecordPosition(position);
    return false;
}

// Deletes the record at the 1-based position. Afterwards the following records move up by one, so
// a caller deleting several should start with the highest position.
bool clsDBRecordset::deleteRecord(int32_t position) {
    WaitCursor wait;
    if (!isRecordsetOpen()) return false;
    if (!setRecordPosition(position)) {
        setErrorMessage(modMSGDB::getRecordPositionNotSetMsg());
        return false;
    }
    if (!m_recordset->deleteCurrent()) {
        setErrorMessage(m_recordset->lastError());
        // The pending change is dropped before the rows are read again, so the rowset shows the
        // record as still there.
        cancelPendingEdit();
        m_recordset->requery();
        return false;
    }
    // Read again so that the deleted record leaves the rowset and the count and positions agree
    // with the data source; the cursor is not set to any particular record.
    m_recordset->requery();
    return true;
}
