/*
 * Turns a target table, match conditions, sort keys and an optional statement of the user's own
 * into one select statement, and that into a command for an open connection. buildSQLQuery does
 * the writing; getSQLQuery, getCommandObject and isSameAs rest on it. Conditions and keys sit in
 * two lists counted from 1, and separate flags decide whether they apply, so a part can be off
 * while its entries stay. After loading or a change of data source, synchronize checks each part
 * against the connection and switches off what does not hold. Failures leave their reason in
 * m_errorText, which stays until readErrorMessage takes it.
 */
#include "clsDBFilter.h"

#include "clsDBConnection.h"
#include "clsDBRecordset.h"
#include "clsField.h"
#include "clsFilterCriteria.h"
#include "clsSortCriteria.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modStringHandler.h"
#include "modDatabaseDriver.h"
#include "modSQLText.h"
#include "platform/ado/Command.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"

using namespace modStringHandler;

namespace {
// Both tags are part of the saved text: readObject looks for the same two names that writeObject
// puts there, so renaming one makes lists saved earlier load as empty.
const QString kFilterListTag = QStringLiteral("FilterCriteriaList");
const QString kSortListTag = QStringLiteral("SortCriteriaList");

// Null when the element is of another type, so callers test the result before use. The list keeps
// ownership, and the pointer is not const, which lets renameField change elements in place.
template <class T> T *itemAs(const clsArrayList &list, int32_t position) {
    return dynamic_cast<T *>(list.getItem(position).get());
}

// The list's element inside its own tag, followed by an empty line.
QString writeList(const QString &tag, const clsArrayList &list) {
    return writeTaggedObject(tag, list.writeObject()) + QStringLiteral("\r\n");
}

// A list whose element is missing or empty stays empty (the reader of a nested object would
// otherwise take the first list of the whole text, the other list's for instance).
void readList(const QString &buffer, const QString &tag, clsArrayList &list) {
    // Cleared before the early return below, so that a filter read a second time does not keep the
    // entries of its former content.
    list.clear();
    const QVariant raw = readTaggedVariant(buffer, tag);
    if (!raw.isValid() || raw.toString().isEmpty()) return;
    list.readObject(readTaggedObjectText(buffer, tag));
}
} // namespace

// The flags go off because the conditions and keys name fields of the former table. A name
// differing only in letter case counts as the same table: with "Orders" set, "ORDERS" changes
// neither the flags nor the stored spelling.
void clsDBFilter::setTargetTable(const QString &table) {
    if (table.compare(m_targetTable, Qt::CaseInsensitive) == 0) return;
    m_targetTable = table;
    setFilterToNone();
}

// Only the flags are cleared; both lists and the text of the custom query stay, so that a part can
// be switched on again without being entered anew.
void clsDBFilter::setFilterToNone() {
    m_applyMatch = false;
    m_applySort = false;
    m_useCustomQuery = false;
}

// The custom query takes precedence: with its flag set and its text empty the filter counts as
// off, even when the match or sort flag is set.
bool clsDBFilter::isFilterOn() const {
    if (m_useCustomQuery) return !m_customQuery.isEmpty();
    return m_applyMatch || m_applySort;
}

// Copies what defines the statement and how it is read. The error text and the outcome of the last
// synchronize stay those of this object, since they tell of its own checks.
void clsDBFilter::assignObject(const clsDBFilter &other) {
    if (&other == this) return;
    m_targetTable = other.m_targetTable;
    m_filterCriteria.assignObject(other.m_filterCriteria);
    m_sortCriteria.assignObject(other.m_sortCriteria);
    m_applyMatch = other.m_applyMatch;
    m_applySort = other.m_applySort;
    m_useCustomQuery = other.m_useCustomQuery;
    m_customQuery = other.m_customQuery;
    m_readFields = other.m_readFields;
    m_forwardOnly = other.m_forwardOnly;
}

// An object of another type gives false and leaves this filter unchanged.
bool clsDBFilter::assignObject(const IPersistentObject &other) {
    const auto *filter = dynamic_cast<const clsDBFilter *>(&other);
    if (!filter) return false;
    assignObject(*filter);
    return true;
}

bool clsDBFilter::isSameAs(const clsDBFilter *other) const {
    if (!other || m_useCustomQuery != other->m_useCustomQuery ||
        m_forwardOnly != other->m_forwardOnly)
        return false;
    if (m_useCustomQuery) return m_customQuery == other->m_customQuery;
    const QString prefix = QStringLiteral("["), suffix = QStringLiteral("]");
    QString mine, theirs;
    return buildSQLQuery(prefix, suffix, mine) && other->buildSQLQuery(prefix, suffix, theirs) &&
           mine == theirs;
}

// Follows a rename of the same table, so unlike setTargetTable it leaves the flags on: the fields
// are still there.
void clsDBFilter::renameTargetTable(const QString &oldName, const QString &newName) {
    if (isStringEqual(m_targetTable, oldName, true)) m_targetTable = newName;
}

// Changes matching entries in both lists whether or not they are switched on, so that a part
// switched on later still names an existing field. The text of a custom query is not touched.
void clsDBFilter::renameField(const QString &oldName, const QString &newName) {
    for (int32_t i = 1; i <= m_sortCriteria.getNumberOfItems(); ++i)
        if (auto *key = itemAs<clsSortCriteria>(m_sortCriteria, i))
            if (isStringEqual(key->getSortOnField(), oldName, true)) key->setSortOnField(newName);
    for (int32_t i = 1; i <= m_filterCriteria.getNumberOfItems(); ++i)
        if (auto *condition = itemAs<clsFilterCriteria>(m_filterCriteria, i))
            if (isStringEqual(condition->getFieldName(), oldName, true))
                condition->setFieldName(newName);
}

// Looks through the keys even while sorting is off, and ignores letter case, unlike
// isDuplicateFieldName.
bool clsDBFilter::isSortFieldPresent(const QString &fieldName) const {
    for (int32_t i = 1; i <= m_sortCriteria.getNumberOfItems(); ++i)
        if (const auto *key = itemAs<clsSortCriteria>(m_sortCriteria, i))
            if (isStringEqual(key->getSortOnField(), fieldName, true)) return true;
    return false;
}

// The statement ---------------------------------------------------------------------------

bool clsDBFilter::appendWhereClause(const QString &prefix, const QString &suffix,
                                    QString &statement) const {
    // Nothing to match is a success that adds no clause; a bare "where" without conditions would
    // break the statement.
    if (!m_applyMatch || m_filterCriteria.getNumberOfItems() == 0) return true;
    statement += QStringLiteral(" where");
    for (int32_t i = 1; i <= m_filterCriteria.getNumberOfItems(); ++i) {
        const auto *condition = itemAs<clsFilterCriteria>(m_filterCriteria, i);
        if (!condition || !condition->canBeWritten(prefix, suffix)) {
            m_errorText = modMSGDB::getInvalidFilterFieldsMsg();
            return false;
        }
        // Nothing is put between the conditions here, so each one's text has to bring its own
        // spacing and joining word.
        statement += condition->getMatchCondition(prefix, suffix);
    }
    return true;
}

bool clsDBFilter::appendOrderByClause(const QString &prefix, const QString &suffix,
                                      QString &statement) const {
    // As with the conditions, no keys means no clause and success. On a failure further down the
    // statement is left half written, and buildSQLQuery clears it.
    if (!m_applySort || m_sortCriteria.getNumberOfItems() == 0) return true;
    statement += QStringLiteral(" Order By");
    for (int32_t i = 1; i <= m_sortCriteria.getNumberOfItems(); ++i) {
        const auto *key = itemAs<clsSortCriteria>(m_sortCriteria, i);
        if (!key || !key->canBeWritten(prefix, suffix)) {
            m_errorText = modMSGDB::getSortCriteriaNotApplicableMsg();
            return false;
        }
        statement += key->getSortCondition(prefix, suffix);
    }
    return true;
}

bool clsDBFilter::buildSQLQuery(const QString &prefix, const QString &suffix,
                                QString &statement) const {
    statement.clear();
    // Without a table the result is true with an empty statement, so callers must look at the text
    // too; createCommandObject refuses an empty one.
    if (m_targetTable.isEmpty()) return true;
    QString table;
    if (!modSQLText::quoteName(m_targetTable, prefix, suffix, table)) {
        m_errorText = modL10::localizeText(
            QStringLiteral("The name \"{%s}\" cannot be used in a query."), m_targetTable);
        return false;
    }
    QString fields;
    // No names in m_readFields means every field. With Name and City read from Orders and square
    // brackets as quotes, the result is "select [Name], [City] from [Orders]"; with none it is
    // "select * from [Orders]".
    for (const QString &field : m_readFields) {
        QString name;
        if (!modSQLText::quoteName(field, prefix, suffix, name)) {
            m_errorText = modL10::localizeText(
                QStringLiteral("The name \"{%s}\" cannot be used in a query."), field);
            return false;
        }
        fields += (fields.isEmpty() ? QString() : QStringLiteral(", ")) + name;
    }
    statement = QStringLiteral("select ") + (fields.isEmpty() ? QStringLiteral("*") : fields) +
                QStringLiteral(" from ") + table;
    // SQL wants the where clause ahead of the order by clause. When the first fails the second is
    // not tried, so the error text stays that of the conditions.
    if (appendWhereClause(prefix, suffix, statement) &&
        appendOrderByClause(prefix, suffix, statement))
        return true;
    // Never the whole table in place of a filter that cannot be written.
    statement.clear();
    return false;
}

// Drops the success flag: an empty result means either no table or a filter that cannot be
// written, and only the latter sets m_errorText.
QString clsDBFilter::getSQLQuery(const QString &prefix, const QString &suffix) const {
    QString statement;
    buildSQLQuery(prefix, suffix, statement);
    return statement;
}

// Null without a target table, even for a custom query. Without a connection the names are written
// unquoted, but createCommandObject then refuses the statement anyway and supplies the message.
std::shared_ptr<ado::Command> clsDBFilter::getCommandObject(clsDBConnection *connection) {
    if (m_targetTable.isEmpty()) return nullptr;
    const QString statement = m_useCustomQuery
                                  ? m_customQuery
                                  : (connection ? getSQLQuery(connection->getIdentifierPrefix(),
                                                              connection->getIdentifierSuffix())
                                                : getSQLQuery(QString(), QString()));
    auto command = createCommandObject(connection, statement);
    // Taking the text with readErrorMessage also clears it, so the same failure is not shown again
    // by a later call.
    if (!command && !m_errorText.isEmpty()) modMessages::showErrorMsg(readErrorMessage());
    // The user's own statement never changes the data source.
    if (command && m_useCustomQuery) command->queryOnly = true;
    return command;
}

std::shared_ptr<ado::Command> clsDBFilter::createCommandObject(clsDBConnection *connection,
                                                               const QString &statement) {
    if (statement.isEmpty() || !connection || !connection->isConnectionOpen()) {
        // A text already there is kept: when buildSQLQuery fails, the statement arrives here
        // empty, and its reason says more than the general hint about the connection settings.
        if (m_errorText.isEmpty()) m_errorText = modMSGDB::getCheckConnectionSettingsMsg();
        return nullptr;
    }
    auto command = std::make_shared<ado::Command>();
    command->activeConnection = connection->getConnection();
    modDatabaseDriver::setPrepared(command.get(), true);
    command->commandType = 1;
    command->commandText = statement;
    return command;
}

// Copied before clearing, so each text is handed out once; other methods take an empty m_errorText
// to mean that nothing has been reported yet.
QString clsDBFilter::readErrorMessage() {
    const QString text = m_errorText;
    m_errorText.clear();
    return text;
}

// Validity ---------------------------------------------------------------------------------

bool clsDBFilter::isFilterCriteriaValid(clsDBConnection *connection) {
    if (!connection || !connection->isConnectionOpen()) return false;
    const QString prefix = connection->getIdentifierPrefix();
    const QString suffix = connection->getIdentifierSuffix();
    // Open parentheses less closed ones, carried from row to row, with each character of the two
    // texts counting as one. Rows bringing "((", then ")", then ")" give 2, 1, 0 and pass.
    qsizetype balance = 0;
    const int32_t count = m_filterCriteria.getNumberOfItems();
    for (int32_t i = 1; i <= count; ++i) {
        const auto *condition = itemAs<clsFilterCriteria>(m_filterCriteria, i);
        if (!condition) return false;
        if (!condition->isValidComparison(connection, m_targetTable) ||
            !condition->canBeWritten(prefix, suffix)) {
            // The general message comes first, then a second line naming the row and what is wrong
            // with it.
            m_errorText = modMSGDB::getInvalidFilterFieldsMsg() + QStringLiteral("\r\n") +
                          whyConditionIsInvalid(connection, i, *condition);
            return false;
        }
        balance += condition->getBegParanthesis().size() - condition->getEndParanthesis().size();
        // Below zero, a row closes what no row up to it opened, which a total of zero at the end
        // would hide: ")" followed by "(" fails at row 1. Above zero counts only at the last row,
        // since later rows may still close it.
        if (balance < 0 || (i == count && balance > 0)) {
            m_errorText = modMSGDB::getParenthesesMismatchMsg();
            return false;
        }
    }
    return true;
}

// The line that says what is wrong with the condition of the row: a field the table lacks, a
// comparison that does not suit the field, or a value not of the form the comparison writes.
QString clsDBFilter::whyConditionIsInvalid(clsDBConnection *connection, int32_t row,
                                           const clsFilterCriteria &condition) const {
    // The tests run from the field to the value, because each later one needs the earlier: the
    // type comes from the field found, and a value can only be judged for a comparison that suits
    // it. The first that fails gives the line.
    const QString field = condition.getFieldName();
    const auto found = connection->getFieldObjectFromTable(field, m_targetTable);
    if (!found) return modMSGDB::getFilterFieldMissingMsg(row, m_targetTable, field);
    const int type = found->getFieldType();
    if (!condition.isCompareMethodApplicable(type))
        return modMSGDB::getFilterComparisonUnsuitedMsg(row, field);
    // Text that would be read as part of the statement (a document's injected SQL) is named.
    if (!condition.areParenthesesWritable())
        return modMSGDB::getFilterParenthesesRefusedMsg(
            row, condition.getBegParanthesis().trimmed() + QStringLiteral(" ... ") +
                     condition.getEndParanthesis().trimmed());
    if (!condition.isValueWritable()) {
        const QString value = condition.getFieldValue();
        // Asked before the numeric test, so a comparison of dates is answered with the date
        // pattern whatever the field's type.
        if (condition.comparesDates())
            return modMSGDB::getFilterValueNotADateMsg(row, value, field,
                                                       clsFilterCriteria::getDatePattern());
        if (modDBDataTypes::isNumericDataType(type))
            return modMSGDB::getFilterValueNotANumberMsg(row, value, field);
        if (condition.writesValueAsTyped())
            return modMSGDB::getFilterValueRefusedMsg(row, field, value);
    }
    // Reached when no test above gives a more exact reason, among them a value refused for a field
    // that is neither compared as a date, numeric nor written as typed.
    return modMSGDB::getFilterConditionUnwritableMsg(row, field);
}

bool clsDBFilter::isDuplicateFieldName(const QString &fieldName, int32_t position) const {
    for (int32_t i = 1; i <= m_sortCriteria.getNumberOfItems(); ++i) {
        // The key being checked sits in the same list and would otherwise match itself.
        if (i == position) continue;
        const auto *key = itemAs<clsSortCriteria>(m_sortCriteria, i);
        // Unlike every other name comparison of the filter, letter case counts here.
        if (key && key->getSortOnField() == fieldName) return true;
    }
    return false;
}

// An empty list is valid. The first failing key ends the check, so the error text tells of that
// key alone; a closed connection gives false without a text.
bool clsDBFilter::isSortCriteriaValid(clsDBConnection *connection) {
    if (!connection || !connection->isConnectionOpen()) return false;
    const QString prefix = connection->getIdentifierPrefix();
    const QString suffix = connection->getIdentifierSuffix();
    for (int32_t i = 1; i <= m_sortCriteria.getNumberOfItems(); ++i) {
        const auto *key = itemAs<clsSortCriteria>(m_sortCriteria, i);
        if (!key) return false;
        if (!key->isValidSortField(connection, m_targetTable) ||
            !key->canBeWritten(prefix, suffix)) {
            m_errorText = modMSGDB::getSortCriteriaNotApplicableMsg();
            return false;
        }
        if (isDuplicateFieldName(key->getSortOnField(), i)) {
            m_errorText = modMSGDB::getFieldSpecifiedTwiceMsg();
            return false;
        }
    }
    return true;
}

bool clsDBFilter::isSQLStatementValid(clsDBConnection *connection, const QString &statement,
                                      bool report) {
    if (!connection || !connection->isConnectionOpen() || statement.trimmed().isEmpty())
        return false;
    // The command is built only to see whether it can be, and is dropped unused; the judgement
    // below works on the statement's text.
    const auto command = createCommandObject(connection, statement);
    if (!command) {
        if (report && !m_errorText.isEmpty()) modMessages::showErrorMsg(readErrorMessage());
        return false;
    }
    // Judged without running it: a statement that would change the data source is refused
    // unrun.
    if (connection->isQueryStatement(statement)) return true;
    // The reason for a refusal lies with the connection. It is either shown at once or moved into
    // m_errorText, where synchronize leaves it for a later readErrorMessage.
    if (!connection->peekErrorMessage().isEmpty()) {
        if (report)
            modMessages::showErrorMsg(connection->readErrorMessage());
        else
            m_errorText = connection->readErrorMessage();
    }
    return false;
}

bool clsDBFilter::synchronize(clsDBConnection *connection, const QString &tableName) {
    // Reset before the first return, so that a closed connection does not leave the outcome of an
    // earlier call standing. A result of true means the filter was judged, not that it is still
    // on; m_switchedOff tells whether a part was dropped.
    m_switchedOff = false;
    m_customQueryRefused = false;
    if (!connection || !connection->isConnectionOpen()) return false;
    // Unlike setTargetTable, the flags and criteria stay and are judged against the new table.
    if (tableName.compare(m_targetTable, Qt::CaseInsensitive) != 0) m_targetTable = tableName;
    // A server that tells names apart by letter case finds the table only as its catalogue
    // spells it.
    if (const QString listed = connection->getListedTableName(m_targetTable);
        !listed.isEmpty() && listed != m_targetTable)
        m_targetTable = listed;
    const bool wasOn = isFilterOn();
    // Each part that was on and is off afterwards counts: conditions dropped while the sort
    // stays would print records the user filtered out as much as a filter dropped whole.
    const bool wasMatching = m_applyMatch, wasSorting = m_applySort,
               wasCustom = m_useCustomQuery && !m_customQuery.isEmpty();
    // Reads the flags when called, not here, so it has a meaning only once the checks below have
    // run. With matching and sorting on and only the sort refused, matching stays on and this
    // still gives true.
    const auto droppedAny = [&] {
        return (wasMatching && !m_applyMatch) || (wasSorting && !m_applySort) ||
               (wasCustom && !m_useCustomQuery);
    };
    if (!connection->doesTableExist(m_targetTable)) {
        // Without the table there is nothing to check against, so all parts go off, and whatever
        // was on counts as dropped.
        setFilterToNone();
        m_switchedOff = wasOn;
        return true;
    }
    // Each part is judged and switched off by itself, so a bad condition does not cost the user a
    // good sort order.
    if (m_applyMatch && !isFilterCriteriaValid(connection)) m_applyMatch = false;
    if (m_applySort && !isSortCriteriaValid(connection)) m_applySort = false;
    // A refused statement is reported once, by whoever prints with the filter.
    m_customQueryRefused = false;
    if (m_useCustomQuery && !isSQLStatementValid(connection, m_customQuery, false)) {
        m_useCustomQuery = false;
        m_customQueryRefused = true; // the reason stays for readErrorMessage
    }
    // The filter is checked by opening it, forward and by one field, into a rowset that is
    // dropped at once: the connection's rowset (every field of every record) is read when a grid
    // or the preview asks for it, never to open a document.
    bool asGiven = false;
    // Rows that came only once the conditions were dropped show that the filter itself is at
    // fault, so it goes off. When nothing opens at all, the failure says nothing about the
    // conditions and the flags stay.
    if (connection->probeDBRecordset(this, {}, &asGiven) && !asGiven) setFilterToNone();
    m_switchedOff = wasOn && droppedAny();
    return true;
}

// Persistence ------------------------------------------------------------------------------

bool clsDBFilter::readObject(const QString &buffer) {
    // Must come before the flags are read: a change of table switches them all off, and would undo
    // what was just loaded.
    setTargetTable(readTaggedString(buffer, u"TargetTable"));
    m_applyMatch = readTaggedBoolean(buffer, u"ApplyMatchCondition", false);
    m_applySort = readTaggedBoolean(buffer, u"ApplySortCondition", false);
    m_useCustomQuery = readTaggedBoolean(buffer, u"UseCustomQuery", false);
    m_customQuery = readTaggedString(buffer, u"CustomQuery");
    // A flag without a statement would make getCommandObject use the empty text instead of the
    // conditions and keys.
    if (m_customQuery.isEmpty()) m_useCustomQuery = false;
    readList(buffer, kFilterListTag, m_filterCriteria);
    readList(buffer, kSortListTag, m_sortCriteria);
    return true;
}

// Tag names must match those in readObject. Entries are saved even while their part is off. The
// fields to read, the forward-only mode and the outcome of synchronize are not saved.
QString clsDBFilter::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedString(u"TargetTable", m_targetTable) +
                                 writeTaggedBoolean(u"ApplyMatchCondition", m_applyMatch) +
                                 writeTaggedBoolean(u"ApplySortCondition", m_applySort) +
                                 writeTaggedBoolean(u"UseCustomQuery", m_useCustomQuery) +
                                 writeTaggedString(u"CustomQuery", m_customQuery) +
                                 writeList(kFilterListTag, m_filterCriteria) +
                                 writeList(kSortListTag, m_sortCriteria));
}
