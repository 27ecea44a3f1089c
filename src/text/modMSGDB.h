// The messages about data sources, tables, fields, records, filters and connections, the texts
// the data-access classes keep as their last error, and the field-name input box.
#pragma once
#include "ProcedureList.h"

#include <QString>

namespace controls {
class IListControl;
}

namespace modMSGDB {
// Every procedure of the module, as X(result, name, (parameters)): the declarations below
// and the store check that calls each of them are made from this one list.
#define LW_MSGDB_PROCEDURES(X)                                                                     \
    /* Questions and notices about a named table or field show nothing for an empty name. */       \
    X(bool, showDeleteLinkedTableMsg, (const QString &tableName))                                  \
    X(bool, showDeleteTableWithLinkedObjectsMsg, (const QString &tableName))                       \
    X(bool, showDeleteTableMsg, (const QString &tableName))                                        \
    X(void, showAssociatedTableChangedMsg, (const QString &tableName))                             \
    X(bool, showDeleteFieldMsg, (const QString &fieldName))                                        \
    X(bool, showDeleteLinkedFieldMsg, (const QString &fieldName))                                  \
    X(bool, showChangeLinkedFieldMsg, (const QString &fieldName))                                  \
    X(void, showNoTableSelectedMsg, ())                                                            \
    X(void, showFieldDefinedTwiceMsg, ())                                                          \
    X(void, showInvalidFieldTypeMsg, ())                                                           \
    X(bool, showRefreshDatabaseMsg, ())                                                            \
    X(void, showRecordsCannotBeModifiedMsg, ())                                                    \
    X(void, showTableHasNoRecordsMsg, ())                                                          \
    X(void, showSelectRowToEditMsg, ())                                                            \
    X(void, showCannotDeleteLastTableMsg, ())                                                      \
    X(void, showSelectTableBeforeDeletingFieldsMsg, ())                                            \
    X(void, showSelectFieldBeforeDeletingRecordsMsg, ())                                           \
    X(void, showSelectTableBeforeDeletingRecordsMsg, ())                                           \
    X(bool, showDeleteRecordMsg, ())                                                               \
    X(void, showSelectRowBeforeDeletingRecordsMsg, ())                                             \
    X(void, showNoTableToFilterMsg, ())                                                            \
    X(void, showSelectTableBeforeAddingFieldsMsg, ())                                              \
    X(void, showEnterAtLeastOneFieldMsg, ())                                                       \
    X(bool, showAutoScanConfirmationMsg, ())                                                       \
    X(void, showNoTablesPresentMsg, ())                                                            \
    X(void, showNoFieldsPresentMsg, (const QString &tableName))                                    \
    X(void, showNoRecordsInFilteredTableMsg, (const QString &tableName))                           \
    X(void, showNoRecordsInTableMsg, (const QString &tableName))                                   \
    X(void, showRecordPositionNotSetMsg, ())                                                       \
    X(void, showNoRecordsSelectedToPrintMsg, ())                                                   \
    /* Parts of a typed record selection that name no record or cannot be read; they were left     \
     * out. */                                                                                     \
    X(void, showRecordsLeftOutMsg, (const QString &pieces, int records))                           \
    X(void, showNoMergedFieldMsg, ())                                                              \
    X(void, showBinaryMergedFieldMsg, ())                                                          \
    X(void, showFilterNotAppliedMsg, ())                                                           \
    /* The same naming the condition refused and why. */                                           \
    X(void, showFilterConditionRefusedMsg, (const QString &reason))                                \
    /* The print filter's custom statement, left from another data source, does not match the      \
     * linked table: Yes clears it. */                                                             \
    X(bool, askClearUnmatchedQueryMsg, (const QString &tableName, const QString &statement))       \
    /* The same for a statement refused for what it does, with the reason. */                      \
    X(bool, askClearRefusedQueryMsg, (const QString &statement, const QString &reason))            \
    X(void, showEmptyFilterCriteriaMsg, ())                                                        \
    /* The detail, when given, follows on a line of its own. */                                    \
    X(void, showInvalidFilterCriteriaMsg, (const QString &detail))                                 \
    X(void, showEmptySortCriteriaMsg, ())                                                          \
    X(void, showInvalidSortCriteriaMsg, ())                                                        \
    X(void, showVerifyDatabaseSettingsMsg, ())                                                     \
    X(void, showInvalidDataSourceMsg, ())                                                          \
    X(bool, showChangeDatabaseSettingsMsg, ())                                                     \
    X(bool, showChangeAssociatedTableMsg, ())                                                      \
    X(void, showTestConnectionSucceededMsg, ())                                                    \
    X(void, showCreateAccessFileErrorMsg, ())                                                      \
    X(void, showTemplateDatabaseInitErrorMsg, ())                                                  \
    X(bool, showAddMoreRecordsMsg, ())                                                             \
    X(void, showCannotDeleteLastFieldMsg, ())                                                      \
    X(void, showDefineFieldsToAddRecordsMsg, ())                                                   \
    X(void, showNoLinkedFieldsMsg, ())                                                             \
    X(void, showInvalidSQLStatementMsg, ())                                                        \
    /* Use Custom SQL Statement chosen and no statement typed. */                                  \
    X(void, showEmptySQLStatementMsg, ())                                                          \
    /* The data source's own reason (not localised) for refusing a custom statement. */            \
    X(void, showStatementRefusedMsg, (const QString &reason))                                      \
    X(void, showTestConnectionFailedMsg, (const QString &failureText))                             \
    X(void, showTestConnectionUnknownErrorMsg, ())                                                 \
    /* The text is the key. */                                                                     \
    X(void, showDatabaseErrorMsg, (const QString &messageText))                                    \
    X(bool, showRecordAddedAddMoreMsg, ())                                                         \
    X(bool, showRecordAddedNoLinkedFieldsMsg, ())                                                  \
    X(bool, showAddMoreRecordsWithTextMsg, (const QString &leadingText))                           \
    X(bool, showRecordAddedPrintNowMsg, ())                                                        \
    X(bool, showRecordNotIdentifiedPrintNowMsg, ())                                                \
    /* Texts returned in the chosen language (getCheckQueryExistsMsg always in English). */        \
    X(QString, getNoLinkedFieldsMsg, ())                                                           \
    X(QString, getDefineFieldsToAddRecordsMsg, ())                                                 \
    X(QString, getCheckConnectionSettingsMsg, ())                                                  \
    X(QString, getRecordAddedMsg, ())                                                              \
    X(QString, getRecordRetrievalErrorMsg, ())                                                     \
    X(QString, getRecordAddedWithTextMsg, (const QString &trailingText))                           \
    X(QString, getRecordPositionNotSetMsg, ())                                                     \
    X(QString, getRecordsCannotBeModifiedMsg, ())                                                  \
    X(QString, getRecordsetNotOpenMsg, ())                                                         \
    X(QString, getUpdateRecordsErrorMsg, ())                                                       \
    /* A value refused by a field: a number with a fraction for a whole-number field, a text that  \
     * is no date for a date field (with the form a date is typed in). */                          \
    X(QString, getNotAWholeNumberMsg, (const QString &value, const QString &field))                \
    /* A value that is no number in the forms a number field takes (digits, the decimal signs      \
     * given, one or two), one with more decimals than it keeps, one outside its range. */         \
    X(QString, getNotANumberMsg,                                                                   \
      (const QString &value, const QString &field, const QString &signs))                          \
    /* A number whose decimal sign is the file's, not the user's, before three digits: a thousand  \
     * or a number with decimals ("1.000" to a French user). */                                    \
    X(QString, getAmbiguousNumberMsg,                                                              \
      (const QString &value, const QString &field, const QString &sign))                           \
    X(QString, getTooManyDecimalsMsg, (const QString &value, const QString &field, int decimals))  \
    X(QString, getNumberOutOfRangeMsg,                                                             \
      (const QString &value, const QString &field, const QString &lowest, const QString &highest)) \
    X(QString, getNotADateMsg, (const QString &value, const QString &field, const QString &form))  \
    X(QString, getNoFieldsInTableMsg, ())                                                          \
    X(QString, getCannotDeleteLastFieldMsg, ())                                                    \
    X(QString, getInvalidFilterFieldsMsg, ())                                                      \
    /* What is wrong with one row of the filter conditions, by its row number. */                  \
    X(QString, getEmptyFilterCellMsg, (int row, const QString &cell))                              \
    X(QString, getEmptyFilterRowMsg, (int row))                                                    \
    X(QString, getFilterFieldMissingMsg, (int row, const QString &table, const QString &field))    \
    X(QString, getFilterComparisonUnsuitedMsg, (int row, const QString &field))                    \
    X(QString, getFilterValueNotADateMsg,                                                          \
      (int row, const QString &value, const QString &field, const QString &form))                  \
    X(QString, getFilterValueNotANumberMsg, (int row, const QString &value, const QString &field)) \
    X(QString, getFilterConditionUnwritableMsg, (int row, const QString &field))                   \
    /* A condition whose parentheses or value written as typed hold other text, which would be     \
     * read as part of the statement: refused, quoting that text. */                               \
    X(QString, getFilterParenthesesRefusedMsg, (int row, const QString &text))                     \
    X(QString, getFilterValueRefusedMsg, (int row, const QString &field, const QString &value))    \
    X(QString, getParenthesesMismatchMsg, ())                                                      \
    X(QString, getResettingQueryMsg, ())                                                           \
    X(QString, getCheckQueryExistsMsg, ())                                                         \
    X(QString, getSortCriteriaNotApplicableMsg, ())                                                \
    X(QString, getFieldSpecifiedTwiceMsg, ())                                                      \
    /* Asks for a field name: "Rename Field" with the current name, or, when there is no current   \
     * name but a field list, "Add Field" proposing the next free name "F1", "F2" ... Empty on     \
     * Cancel. */                                                                                  \
    X(QString, promptForFieldName,                                                                 \
      (const controls::IListControl *fieldList, const QString &currentName))

LW_DECLARE_PROCEDURES(LW_MSGDB_PROCEDURES)

// The plain or the filtered no-records message for the filter's target table.
template <typename DBFilter> void showNoRecordsPresentMsg(DBFilter &filter) {
    if (filter.getApplyMatchCondition())
        showNoRecordsInFilteredTableMsg(filter.getTargetTable());
    else
        showNoRecordsInTableMsg(filter.getTargetTable());
}
} // namespace modMSGDB
