// The messages about data sources, tables, fields, records, filters and connections, the texts
// the data-access classes keep as their last error, and the field-name input box.
#pragma once
#include <QString>

namespace controls {
class IListControl;
}

namespace modMSGDB {
// Questions and notices about a named table or field show nothing for an empty name (false).
bool showDeleteLinkedTableMsg(const QString &tableName);
bool showDeleteTableWithLinkedObjectsMsg(const QString &tableName);
bool showDeleteTableMsg(const QString &tableName);
void showAssociatedTableChangedMsg(const QString &tableName);
bool showDeleteFieldMsg(const QString &fieldName);
bool showDeleteLinkedFieldMsg(const QString &fieldName);
bool showChangeLinkedFieldMsg(const QString &fieldName);
void showNoTableSelectedMsg();
void showFieldDefinedTwiceMsg();
void showInvalidFieldTypeMsg();
bool showRefreshDatabaseMsg();
void showRecordsCannotBeModifiedMsg();
void showTableHasNoRecordsMsg();
void showSelectRowToEditMsg();
void showCannotDeleteLastTableMsg();
void showSelectTableBeforeDeletingFieldsMsg();
void showSelectFieldBeforeDeletingRecordsMsg();
void showSelectTableBeforeDeletingRecordsMsg();
bool showDeleteRecordMsg();
void showSelectRowBeforeDeletingRecordsMsg();
void showNoTableToFilterMsg();
void showSelectTableBeforeAddingFieldsMsg();
void showEnterAtLeastOneFieldMsg();
bool showAutoScanConfirmationMsg();
void showNoTablesPresentMsg();
void showNoFieldsPresentMsg(const QString &tableName);
void showNoRecordsInFilteredTableMsg(const QString &tableName);
void showNoRecordsInTableMsg(const QString &tableName);
void showRecordPositionNotSetMsg();
void showNoRecordsSelectedToPrintMsg();
void showNoMergedFieldMsg();
void showBinaryMergedFieldMsg();
void showFilterNotAppliedMsg();
void showEmptyFilterCriteriaMsg();
void showInvalidFilterCriteriaMsg();
void showEmptySortCriteriaMsg();
void showInvalidSortCriteriaMsg();
void showVerifyDatabaseSettingsMsg();
void showInvalidDataSourceMsg();
bool showChangeDatabaseSettingsMsg();
bool showChangeAssociatedTableMsg();
void showTestConnectionSucceededMsg();
void showCreateAccessFileErrorMsg();
void showTemplateDatabaseInitErrorMsg();
bool showAddMoreRecordsMsg();

void showCannotDeleteLastFieldMsg();
void showDefineFieldsToAddRecordsMsg();
void showNoLinkedFieldsMsg();
// The plain or the filtered no-records message for the filter's target table.
template <typename DBFilter> void showNoRecordsPresentMsg(DBFilter &filter) {
    if (filter.getApplyMatchCondition())
        showNoRecordsInFilteredTableMsg(filter.getTargetTable());
    else
        showNoRecordsInTableMsg(filter.getTargetTable());
}
void showInvalidSQLStatementMsg();
void showTestConnectionFailedMsg(const QString &failureText);
void showTestConnectionUnknownErrorMsg();
void showDatabaseErrorMsg(const QString &messageText); // the text is the key
bool showRecordAddedAddMoreMsg();
bool showRecordAddedNoLinkedFieldsMsg();
bool showAddMoreRecordsWithTextMsg(const QString &leadingText);
bool showRecordAddedPrintNowMsg();
bool showRecordNotIdentifiedPrintNowMsg();

// Texts returned in the chosen language (getCheckQueryExistsMsg always in English).
QString getNoLinkedFieldsMsg();
QString getDefineFieldsToAddRecordsMsg();
QString getCheckConnectionSettingsMsg();
QString getRecordAddedMsg();
QString getRecordRetrievalErrorMsg();
QString getRecordAddedWithTextMsg(const QString &trailingText);
QString getRecordPositionNotSetMsg();
QString getRecordsCannotBeModifiedMsg();
QString getRecordsetNotOpenMsg();
QString getUpdateRecordsErrorMsg();
QString getNoFieldsInTableMsg();
QString getCannotDeleteLastFieldMsg();
QString getInvalidFilterFieldsMsg();
QString getParenthesesMismatchMsg();
QString getResettingQueryMsg();
QString getCheckQueryExistsMsg();
QString getSortCriteriaNotApplicableMsg();
QString getFieldSpecifiedTwiceMsg();

// Asks for a field name: "Rename Field" with the current name, or, when there is no current name
// but a field list, "Add Field" proposing the next free name "F1", "F2" ... Empty on Cancel.
QString promptForFieldName(const controls::IListControl *fieldList, const QString &currentName);
} // namespace modMSGDB
