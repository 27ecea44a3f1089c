/*
 * Words the message boxes, error texts and name prompt of the database work. An English text
 * serves both as the default wording and as the key under which its translation is looked up, and
 * its {%s} marks are filled from a list of values. The show and ask calls end with a flag: true
 * hands over a key still to be looked up, false a text already put together in the user's
 * language. Texts built from several parts are localised part by part and passed with false. The
 * functions only tell or ask: a question returns true for Yes, and the caller carries out or drops
 * the action. They share no changing state and need no order among themselves.
 */
#include "modMSGDB.h"

#include "MessageCalls.h"
#include "foundation/modUtilities.h"
#include "modL10.h"
#include "modMessages.h"
#include "platform/ui/MessageService.h"

namespace modMSGDB {
using namespace ui;
using namespace modMessageCalls;

namespace {
// Looks a text up at the moment of the call. The constants below therefore stay in English and are
// localised where they are used, not when the program loads, so the language in effect at that
// moment counts.
QString localize(const QString &text) {
    return modL10::localizeString(text);
}
// Used in two ways: localised on its own by the questions that join finished texts, and
// unlocalised as the tail of a longer key in showRecordAddedAddMoreMsg. A change of wording
// changes both keys, and showAddMoreRecordsMsg spells the same text out for itself.
const QString kAddMoreRecords = QStringLiteral("Do you wish to add more records?");
const QString kPrintNow = QStringLiteral("Do you wish to print now?");
const QString kTestConnectionFailed = QStringLiteral("Test connnection failed.\r\n\r\n{%s}");

// A date pattern of Qt's letters ("dd/MM/yyyy") in the user's words: the letters of a day, a
// month and a year as the language writes a date form ("jj/mm/aaaa"); other text as it is.
QString dateFormInWords(const QString &pattern) {
    // The translation is read by position: day, month, year, whatever order the pattern itself
    // has. A French "j/m/a" gives "j", "m" and "a".
    const QStringList letters =
        modL10::localizeSense(QStringLiteral("d/m/y"), QStringLiteral("date form"))
            .split(QLatin1Char('/'));
    // Letters are swapped one for one, so each part has to be a single character: with "day" in
    // place of "d", "dd" would come out as "dayday". If one part is unfit or the count is not
    // three, all three fall back to d, m and y, so a form never mixes two languages.
    const bool complete = letters.size() == 3 && letters[0].size() == 1 && letters[1].size() == 1 &&
                          letters[2].size() == 1;
    const QString day = complete ? letters[0] : QStringLiteral("d"),
                  month = complete ? letters[1] : QStringLiteral("m"),
                  year = complete ? letters[2] : QStringLiteral("y");
    // With "j/m/a", "dd/MM/yyyy" is built up as "jj", "jj/", "jj/mm", "jj/mm/" and "jj/mm/aaaa".
    // The number of letters is kept, since it tells the user how many digits to type.
    QString form;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'') {
            // Quotes mark literal text in a Qt pattern. They are left out of the result and only
            // switch the copying mode, so the d in "d 'de' MMMM" stays a d inside the quotes while
            // the one before them is translated.
            quoted = !quoted;
        } else if (quoted) {
            form += c;
        } else if (c == u'd') {
            form += day;
        } else if (c == u'M') {
            form += month;
        } else if (c == u'y') {
            form += year;
        } else {
            // Separators, spaces and letters other than d, M and y pass unchanged. The test is
            // case-sensitive as in Qt, where M is the month and m the minutes.
            form += c;
        }
    }
    return form;
}
} // namespace

bool showDeleteLinkedTableMsg(const QString &tableName) {
    // An empty name gives the same false as the answer No, so a caller that deletes only on true
    // leaves everything as it is. The other delete and change questions that take a name begin
    // with the same test.
    if (tableName.isEmpty()) return false;
    return ask(
        QStringLiteral("The selected table [{%s}] is linked to your document.\r\n\r\nAre you "
                       "sure, you want to delete the table?"),
        MB_YESNO + MB_ICONQUESTION, QString(), true, {tableName});
}

// The stronger warning for a table that objects of the document depend on. Nothing here examines
// the document: the caller decides which of the three table questions fits and must know about the
// links before it asks.
bool showDeleteTableWithLinkedObjectsMsg(const QString &tableName) {
    if (tableName.isEmpty()) return false;
    return ask(
        QStringLiteral("The selected table [{%s}] is linked to your document.\r\n\r\nYour document "
                       "contains table-linked objects.\r\nDeleting this table may result in "
                       "breaking these links.\r\n\r\nAre you sure you want to delete the table?"),
        MB_YESNO + MB_ICONQUESTION, QString(), true, {tableName});
}
bool showDeleteTableMsg(const QString &tableName) {
    if (tableName.isEmpty()) return false;
    return ask(QStringLiteral("Are you sure you want to delete the selected table [{%s}]?"),
               MB_YESNO + MB_ICONQUESTION, QString(), true, {tableName});
}
// Reports a change already made, so there is no answer to return; with an empty name it returns
// without a box.
void showAssociatedTableChangedMsg(const QString &tableName) {
    if (tableName.isEmpty()) return;
    show(QStringLiteral("The associated table is now [{%s}]."), MB_OK + MB_ICONINFORMATION,
         QString(), true, {tableName});
}
bool showDeleteFieldMsg(const QString &fieldName) {
    if (fieldName.isEmpty()) return false;
    return ask(QStringLiteral("Are you sure you want to delete the field [{%s}]?"),
               MB_YESNO + MB_ICONQUESTION, QString(), true, {fieldName});
}
bool showDeleteLinkedFieldMsg(const QString &fieldName) {
    if (fieldName.isEmpty()) return false;
    return ask(QStringLiteral("Your document contains objects linked with the field "
                              "[{%s}].\r\nDeleting this field will break these objects.\r\n\r\nAre "
                              "you sure, you want to delete the associated field?"),
               MB_YESNO + MB_ICONQUESTION, QString(), true, {fieldName});
}
// Same pattern as the delete question above, but for pointing an object at another field. True
// means the user accepts that the linked objects break.
bool showChangeLinkedFieldMsg(const QString &fieldName) {
    if (fieldName.isEmpty()) return false;
    return ask(QStringLiteral("Your document contains objects linked with this field - "
                              "[{%s}].\r\nChanging this field will break these objects.\r\n\r\nAre "
                              "you sure, you want to change the associated field?"),
               MB_YESNO + MB_ICONQUESTION, QString(), true, {fieldName});
}
// Like the other notices without a return value, this only informs. The caller has to make the
// check before it and give up the action after it, because nothing comes back to stop it.
void showNoTableSelectedMsg() {
    show(QStringLiteral("No table has been selected."), MB_OK + MB_ICONSTOP,
         QStringLiteral("Error"), true);
}
void showFieldDefinedTwiceMsg() {
    show(QStringLiteral("Cannot define the same field more than once."), MB_OK,
         QStringLiteral("Field Present"), true);
}
void showInvalidFieldTypeMsg() {
    show(QStringLiteral("Invalid field type."), MB_OK + MB_ICONSTOP, QString(), true);
}
bool showRefreshDatabaseMsg() {
    return ask(QStringLiteral("Do you wish to refresh the database?"), MB_YESNO,
               QStringLiteral("Refresh Database"), true);
}
// Uses the same key as getRecordsCannotBeModifiedMsg, which returns the text in place of showing
// it. The two literals have to stay identical to share one translation.
void showRecordsCannotBeModifiedMsg() {
    show(QStringLiteral("The records cannot be modified."), MB_OK + MB_ICONINFORMATION, QString(),
         true);
}
void showTableHasNoRecordsMsg() {
    show(QStringLiteral("The currently selected table does not contain any records."),
         MB_OK + MB_ICONSTOP, QString(), true);
}
void showSelectRowToEditMsg() {
    show(QStringLiteral("Add a record or select a valid row to edit."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
// States the rule that a database keeps at least one table. The count is not taken here, so the
// caller must compare it before deleting; showCannotDeleteLastFieldMsg is the counterpart for the
// fields of a table.
void showCannotDeleteLastTableMsg() {
    show(QStringLiteral("Cannot delete table. At least one table must be present in the database."),
         MB_OK + MB_ICONSTOP, QString(), true);
}
void showSelectTableBeforeDeletingFieldsMsg() {
    show(QStringLiteral("A table must be selected before deleting fields."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
void showSelectFieldBeforeDeletingRecordsMsg() {
    show(QStringLiteral("A field must be selected before deleting records."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
void showSelectTableBeforeDeletingRecordsMsg() {
    show(QStringLiteral("A table must be selected before deleting records."), MB_OK + MB_ICONSTOP,
         QStringLiteral("Error"), true);
}
bool showDeleteRecordMsg() {
    return ask(QStringLiteral("Are you sure you want to delete the selected record?"),
               MB_YESNO + MB_ICONQUESTION, QString(), true);
}
void showSelectRowBeforeDeletingRecordsMsg() {
    show(QStringLiteral("A row must be selected before deleting records."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
void showNoTableToFilterMsg() {
    show(QStringLiteral("No table is selected to filter."), MB_OK + MB_ICONSTOP, QString(), true);
}
void showSelectTableBeforeAddingFieldsMsg() {
    show(QStringLiteral("A table must be selected before adding fields."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
void showEnterAtLeastOneFieldMsg() {
    show(QStringLiteral("At least one field must be entered."), MB_OK + MB_ICONSTOP, QString(),
         true);
}
// To be asked before the scan starts, since going on discards the field list already defined.
// False means the list must be left untouched. The line break inside the sentence belongs to the
// key, like every other character of it.
bool showAutoScanConfirmationMsg() {
    return ask(
        QStringLiteral("There are fields defined in the field list. Scanning the\r\ntext file for "
                       "fields will reset the field list.\r\n\r\nDo you wish to continue?"),
        MB_YESNO + MB_ICONINFORMATION, QStringLiteral("Auto Scan Confirmation"), true);
}
void showNoTablesPresentMsg() {
    show(QStringLiteral("There are no tables present in the database.\r\n\r\nTo correct this "
                        "problem:\r\n -  Add tables to the database"),
         MB_OK, QStringLiteral("No Tables Present"), true);
}
// Unlike the delete questions, this notice and the two no-records notices below do not test the
// name, so they are raised even when it is empty.
void showNoFieldsPresentMsg(const QString &tableName) {
    show(QStringLiteral("There are no fields present in the table [{%s}].\r\n\r\nTo correct this "
                        "problem:\r\n -  Add fields to the database"),
         MB_OK, QStringLiteral("No Fields Present"), true, {tableName});
}
// Differs from showNoRecordsInTableMsg by pointing to the filter conditions as a possible cause.
// showNoRecordsPresentMsg in the header picks between the two by asking the filter whether its
// match condition is applied.
void showNoRecordsInFilteredTableMsg(const QString &tableName) {
    show(QStringLiteral("There are no records present in the filtered table [{%s}].\r\n\r\nTo "
                        "correct this problem:\r\n -  Modify 'Filter & Sort' conditions for "
                        "printing\r\n -  Add records to the database"),
         MB_OK, QStringLiteral("No Records Present"), true, {tableName});
}
void showNoRecordsInTableMsg(const QString &tableName) {
    show(QStringLiteral("There are no records present in the table [{%s}].\r\n\r\nTo correct this "
                        "problem:\r\n -  Add records to the database"),
         MB_OK, QStringLiteral("No Records Present"), true, {tableName});
}
// Shares its key with getRecordPositionNotSetMsg, so both literals have to be changed together.
void showRecordPositionNotSetMsg() {
    show(QStringLiteral("The record position could not be set."), MB_OK + MB_ICONSTOP, QString(),
         true);
}
// Only returns the answer; the caller clears the statement on true. The text says that nothing has
// been printed, so it fits only after printing has been given up.
bool askClearUnmatchedQueryMsg(const QString &tableName, const QString &statement) {
    // Without a user the statement is kept (the answer No) and told without the question.
    if (!ui::messageService().canAnswer()) {
        // The same text without its closing question, and with an OK button, because a question
        // nobody can answer would make no sense in a run without a user. It is a separate key, so
        // a change of wording has to be made in both texts.
        show(QStringLiteral("The custom SQL statement of the filter does not match the table "
                            "\"{%s}\" of the data source, so the records cannot be filtered with "
                            "it:\r\n\r\n{%s}\r\n\r\nNothing has been printed."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Filter Not Applied"), true,
             {tableName, statement});
        return false;
    }
    return ask(QStringLiteral("The custom SQL statement of the filter does not match the table "
                              "\"{%s}\" of the data source, so the records cannot be filtered "
                              "with it:\r\n\r\n{%s}\r\n\r\nNothing has been printed. Do you want "
                              "to clear this statement?"),
               MB_YESNO + MB_ICONQUESTION, QStringLiteral("Filter Not Applied"), true,
               {tableName, statement});
}
bool askClearRefusedQueryMsg(const QString &statement, const QString &reason) {
    // The test comes before the question for the same reason as in askClearUnmatchedQueryMsg:
    // without a user the reason is still reported, and false keeps the statement.
    if (!ui::messageService().canAnswer()) {
        show(QStringLiteral("The custom SQL statement of the filter was refused, so the records "
                            "cannot be filtered with it:\r\n\r\n{%s}\r\n\r\n{%s}\r\n\r\nNothing "
                            "has been printed."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Filter Not Applied"), true, {statement, reason});
        return false;
    }
    return ask(QStringLiteral("The custom SQL statement of the filter was refused, so the records "
                              "cannot be filtered with it:\r\n\r\n{%s}\r\n\r\n{%s}\r\n\r\n"
                              "Nothing has been printed. Do you want to clear this statement?"),
               MB_YESNO + MB_ICONQUESTION, QStringLiteral("Filter Not Applied"), true,
               {statement, reason});
}
// The values fill the marks in list order: with "0,15" and 12 the box reads "Not selected: 0,15"
// and "numbered 1 to 12". The second value is the highest record number, not the count of records
// left out.
void showRecordsLeftOutMsg(const QString &pieces, int records) {
    show(QStringLiteral("Not selected: {%s}\r\n\r\nThe records are numbered 1 to {%s}; a selection "
                        "lists numbers and ranges such as 2,5-9,12."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Record Selection"), true, {pieces, records});
}
void showNoRecordsSelectedToPrintMsg() {
    show(QStringLiteral("No records are selected for printing.\r\n\r\nPlease select the records "
                        "you would like to print."),
         MB_OK, QStringLiteral("No Records Selected To Print"), true);
}
void showNoMergedFieldMsg() {
    show(QStringLiteral("No field is present in the merged fields section."), MB_OK,
         QStringLiteral("No Field Present"), true);
}
void showBinaryMergedFieldMsg() {
    show(QStringLiteral("A merged field of type 'binary' cannot be combined\r\nwith additional "
                        "fields or text."),
         MB_OK, QString(), true);
}
// The last sentence reports a reset that this function does not perform; the caller has to reset
// the filter itself for the text to be true. The same holds for showFilterConditionRefusedMsg.
void showFilterNotAppliedMsg() {
    show(QStringLiteral("The filter could not be applied due to one or more of \r\nthe following "
                        "reasons:\r\n\r\n   -  field comparison is not supported by\r\n      the "
                        "database connection\r\n   -  field sort is not supported by the\r\n      "
                        "database connection\r\n\r\nThe filter has been reset."),
         MB_OK + MB_ICONSTOP, QString(), true);
}
// The reason goes in as a value and not by joining strings, so the key stays the same whatever the
// reason says and its translation can still be found.
void showFilterConditionRefusedMsg(const QString &reason) {
    show(QStringLiteral("The filter could not be applied:\r\n\r\n{%s}\r\n\r\nThe filter has been "
                        "reset."),
         MB_OK + MB_ICONSTOP, QString(), true, {reason});
}
// Shows the same sentence as showEmptySortCriteriaMsg; only the title, and here the stop icon,
// tell the user which list is meant.
void showEmptyFilterCriteriaMsg() {
    show(QStringLiteral("No criteria was specified."), MB_OK + MB_ICONSTOP,
         QStringLiteral("Empty Filter Criteria"), true);
}
void showInvalidFilterCriteriaMsg(const QString &detail) {
    const QString key = QStringLiteral("One or more fields may be empty.");
    const QString title = QStringLiteral("Invalid Filter Criteria");
    // Without a detail the plain key can be looked up by show. With one, the joined text would
    // match no key, so the fixed sentence is localised first, the detail is added as it came, and
    // false prevents a second lookup.
    if (detail.isEmpty())
        show(key, MB_OK, title, true);
    else
        show(localize(key) + kCrLf + detail, MB_OK, title, false);
}
void showEmptySortCriteriaMsg() {
    show(QStringLiteral("No criteria was specified."), MB_OK, QStringLiteral("Empty Sort Criteria"),
         true);
}
void showInvalidSortCriteriaMsg() {
    show(QStringLiteral("One or more fields may be empty."), MB_OK,
         QStringLiteral("Invalid Sort Criteria"), true);
}
void showVerifyDatabaseSettingsMsg() {
    show(QStringLiteral("Please verify the database settings."), MB_OK + MB_ICONINFORMATION,
         QString(), true);
}
void showInvalidDataSourceMsg() {
    show(QStringLiteral("Please enter a valid data source."), MB_OK + MB_ICONINFORMATION,
         QStringLiteral("Database Settings"), true);
}
// Asked before the settings change: true means go on although links may break, false means keep
// the present settings. showChangeAssociatedTableMsg does the same for a change of table within
// the same database.
bool showChangeDatabaseSettingsMsg() {
    return ask(
        QStringLiteral("You are about to change the database settings.\r\n\r\nYour document "
                       "contains one or more database-linked objects.\r\nChanging the database "
                       "settings may break the link(s).\r\n\r\nDo you wish to continue ?"),
        MB_YESNO + MB_ICONINFORMATION, QString(), true);
}
bool showChangeAssociatedTableMsg() {
    return ask(
        QStringLiteral("You are about to change the associated database table.\r\n\r\nYour "
                       "document contains one or more table-linked objects.\r\nChanging the "
                       "associated table may break the link(s).\r\n\r\nDo you wish to continue ?"),
        MB_YESNO + MB_ICONQUESTION, QString(), true);
}
void showTestConnectionSucceededMsg() {
    show(QStringLiteral("Test connection succeeded."), MB_OK + MB_ICONINFORMATION,
         QStringLiteral("Database Settings"), true);
}
void showCreateAccessFileErrorMsg() {
    show(QStringLiteral("An unknown error occurred while creating the new Access file."),
         MB_OK + MB_ICONSTOP, QString(), true);
}
// The line breaks are part of the key and set the width of the box text, so rewrapping the
// sentence would also lose its translation.
void showTemplateDatabaseInitErrorMsg() {
    show(QStringLiteral("A problem occurred while initializing the label template "
                        "database.\r\nCheck that the disk is not full and that the Labelwright "
                        "program\r\nfolder and subfolders are writable."),
         MB_OK + MB_ICONSTOP, QString(), true);
}
bool showAddMoreRecordsMsg() {
    return ask(QStringLiteral("Do you wish to add more records?"), MB_YESNO,
               QStringLiteral("Add more records?"), true);
}

// The text comes from the matching get function, already localised, hence false: with true the
// translated sentence would itself be taken for a key. The next two functions work the same way.
void showCannotDeleteLastFieldMsg() {
    show(getCannotDeleteLastFieldMsg(), MB_OK + MB_ICONSTOP, QString(), false);
}
void showDefineFieldsToAddRecordsMsg() {
    show(getDefineFieldsToAddRecordsMsg(), MB_OK + MB_ICONINFORMATION, QString(), false);
}
void showNoLinkedFieldsMsg() {
    show(getNoLinkedFieldsMsg(), MB_OK, QStringLiteral("No Linked Fields Present"), false);
}

void showEmptySQLStatementMsg() {
    show(QStringLiteral("No SQL statement was typed. Type one that reads the records, or choose "
                        "Specify Conditions."),
         MB_OK + MB_ICONSTOP, QStringLiteral("Empty SQL Statement"), true);
}
// The pieces are joined in English and passed with true, so the whole list is one single key. They
// must not be localised one by one here, and an added or dropped line break anywhere changes that
// key.
void showInvalidSQLStatementMsg() {
    const QString text =
        QStringLiteral("The SQL statement contained error(s). Probable causes are listed below.") +
        kCrLf + kCrLf +
        QStringLiteral(
            "1. A required SELECT, INSERT, UPDATE or DELETE command\r\n   word is missing.\r\n") +
        kCrLf +
        QStringLiteral(
            "2. The statement contains a reserved word, a missing\r\n   or misspelled argument "
            "name, or incorrect punctuation.\r\n") +
        kCrLf + QStringLiteral("3. The FROM clause contains a syntax error.\r\n") + kCrLf +
        QStringLiteral(
            "4. The specified table was not found in the currently\r\n   configured database.");
    show(text, MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid SQL Statement"), true);
}

// The reason arrives worded by the data source, so no translation can exist for it; false shows it
// as it is. Only the title is shared with showInvalidSQLStatementMsg.
void showStatementRefusedMsg(const QString &reason) {
    show(reason, MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid SQL Statement"), false);
}

// The key is looked up without a value, so its placeholder is dropped and it ends in two line
// breaks; two more come before the detail.
void showTestConnectionFailedMsg(const QString &failureText) {
    modMessages::showErrorMsg(localize(kTestConnectionFailed) + kCrLf + kCrLf + failureText);
}

// For a failure that brings no text of its own: the general advice takes the place of the detail
// in showTestConnectionFailedMsg. Both parts are localised before joining, hence false.
void showTestConnectionUnknownErrorMsg() {
    show(localize(kTestConnectionFailed) + kCrLf + kCrLf +
             localize(QStringLiteral(
                 "An unknown error has occurred. Please check the database connection settings.")),
         MB_OK + MB_ICONSTOP, QString(), false);
}

void showDatabaseErrorMsg(const QString &messageText) {
    show(messageText, MB_OK + MB_ICONSTOP, QString(), true);
}

// Joined in English and looked up as one key, unlike the questions below, which join localised
// parts. The first sentence repeats the text of getRecordAddedMsg, so a new wording there does not
// reach this box.
bool showRecordAddedAddMoreMsg() {
    return ask(QStringLiteral("The record has been successfully added.") + kCrLf + kCrLf +
                   kAddMoreRecords,
               MB_YESNO, QStringLiteral("Add more records?"), true);
}

// Three texts, each localised by itself and parted by an empty line: the success, the hint that
// the document has no linked fields, and the question. True means the user wants to enter another
// record.
bool showRecordAddedNoLinkedFieldsMsg() {
    return ask(getRecordAddedMsg() + kCrLf + kCrLf + getNoLinkedFieldsMsg() + kCrLf + kCrLf +
                   localize(kAddMoreRecords),
               MB_YESNO, QStringLiteral("Add more records?"), false);
}

// The leading text is shown as it comes, so the caller has to localise it. It is followed by one
// space and the question on the same line, so it should be a complete sentence.
bool showAddMoreRecordsWithTextMsg(const QString &leadingText) {
    return ask(leadingText + QLatin1Char(' ') + localize(kAddMoreRecords), MB_YESNO,
               QStringLiteral("Add more records?"), false);
}

bool showRecordAddedPrintNowMsg() {
    return ask(getRecordAddedMsg() + kCrLf + kCrLf + localize(kPrintNow), MB_YESNO,
               QStringLiteral("Continue to print?"), false);
}

// Used when the record was saved but cannot be told apart from a similar one. The middle part
// explains that it has to be picked by hand in the Print dialog, so true here leads to printing
// without the new record already chosen.
bool showRecordNotIdentifiedPrintNowMsg() {
    return ask(getRecordAddedMsg() + kCrLf + kCrLf +
                   localize(QStringLiteral(
                       "The new record could not be uniquely identified, as at\r\nleast one other "
                       "similar record is present in the database.\r\n\r\nTo print this record, "
                       "manually select it from the Print dialog.")) +
                   kCrLf + kCrLf + localize(kPrintNow),
               MB_YESNO, QStringLiteral("Continue to print?"), false);
}

// Three keys make one list. The second and third begin with their own line break and indent, so
// they are joined without kCrLf; adding one would leave a gap between the menu paths.
QString getNoLinkedFieldsMsg() {
    return localize(QStringLiteral(
               "This document does not contain any database linked text or image fields.\r\n\r\n"
               "Please use one of the following to add a linked field to the document:\r\n"
               "  - \"Insert -> Text -> From Database\"\r\n  - \"Insert -> Image -> From "
               "Database\"")) +
           localize(QStringLiteral(
               "\r\n  - \"Insert -> Barcode\" and select \"Database\" as \"Data Source\"")) +
           localize(
               QStringLiteral("\r\n  - \"ID Module -> Magnetic Stripe\" and select \"Database\" as "
                              "\"Data Source\""));
}

QString getDefineFieldsToAddRecordsMsg() {
    return localize(QStringLiteral(
        "There are no fields present in the table. Please define fields to add records."));
}
QString getCheckConnectionSettingsMsg() {
    return localize(QStringLiteral("Please check the database connection settings."));
}
// The building block for the texts that first confirm the saved record and then add something. It
// has no line break at its end; each user of it adds the empty line.
QString getRecordAddedMsg() {
    return localize(QStringLiteral("The record has been successfully added."));
}
QString getRecordPositionNotSetMsg() {
    return localize(QStringLiteral("The record position could not be set."));
}
QString getRecordsCannotBeModifiedMsg() {
    return localize(QStringLiteral("The records cannot be modified."));
}
QString getRecordsetNotOpenMsg() {
    return localize(QStringLiteral("The recordset is not open."));
}
QString getUpdateRecordsErrorMsg() {
    return localize(QStringLiteral(
        "An unknown error occurred while updating records.\r\n\r\nIt may be due to one or more of "
        "the following reasons:\r\n   -  The records are not updatable\r\n   -  An error occurred "
        "while updating record values\r\n   -  The field is too small to accept the amount of\r\n  "
        "    data you attempted to add."));
}
QString getNoFieldsInTableMsg() {
    return localize(QStringLiteral("There are no fields present in the table."));
}
QString getCannotDeleteLastFieldMsg() {
    return localize(QStringLiteral(
        "This field cannot be deleted. At least one field must be present in the table."));
}
QString getInvalidFilterFieldsMsg() {
    return localize(QStringLiteral(
        "Either one or more of the fields are not present \r\nor the compare method is invalid."));
}
// The cell is named by its column heading, as the user sees it in the grid. Begin, End and Combine
// are listed as optional, so this text suits only the field name, comparison and value cells.
QString getEmptyFilterCellMsg(int row, const QString &cell) {
    return modL10::localizeText(
        QStringLiteral("Row {%s}: the cell \"{%s}\" is empty; a condition needs a field name, a "
                       "comparison and a value (Begin, End and Combine may stay empty)."),
        QString::number(row), cell);
}
// Names two rows: for row 3 it says that row 3 is empty and offers END in the Combine cell of row
// 2, because the row before is the one that announces a further condition. It therefore makes
// sense only for a row that has another one before it.
QString getEmptyFilterRowMsg(int row) {
    return modL10::localizeText(
        QStringLiteral("Row {%s} is empty: fill in its field name, comparison and value, or pick "
                       "END in the Combine cell of row {%s}."),
        QString::number(row), QString::number(row - 1));
}
QString getFilterFieldMissingMsg(int row, const QString &table, const QString &field) {
    return modL10::localizeText(QStringLiteral("Row {%s}: the table {%s} has no field \"{%s}\"."),
                                QString::number(row), table, field);
}
QString getFilterComparisonUnsuitedMsg(int row, const QString &field) {
    return modL10::localizeText(
        QStringLiteral(
            "Row {%s}: the comparison does not suit the field {%s}; pick one from its Criteria "
            "list."),
        QString::number(row), field);
}
// The form is a Qt date pattern and is turned into the user's letters here, so the caller passes
// it raw: "dd/MM/yyyy" reads "jj/mm/aaaa" in French.
QString getFilterValueNotADateMsg(int row, const QString &value, const QString &field,
                                  const QString &form) {
    return modL10::localizeText(
        QStringLiteral("Row {%s}: \"{%s}\" is not a date: type the field {%s} as {%s}."),
        QString::number(row), value, field, dateFormInWords(form));
}
QString getFilterValueNotANumberMsg(int row, const QString &value, const QString &field) {
    return modL10::localizeText(
        QStringLiteral("Row {%s}: \"{%s}\" is not a number: the field {%s} is compared with "
                       "numbers such as 12 or 7.5."),
        QString::number(row), value, field);
}
QString getFilterConditionUnwritableMsg(int row, const QString &field) {
    return modL10::localizeText(
        QStringLiteral("Row {%s}: the condition on the field {%s} cannot be written into a query."),
        QString::number(row), field);
}
// The text is quoted back so that the user can find it in the row. What counts as other text than
// parentheses is decided by the caller; this function only words the refusal.
QString getFilterParenthesesRefusedMsg(int row, const QString &text) {
    return modL10::localizeText(
        QStringLiteral("Row {%s}: the condition was refused: its parentheses hold \"{%s}\", and "
                       "only ( before it and ) after it may stand there; anything else would be "
                       "read as part of the query."),
        QString::number(row), text);
}
// The field comes before the value here, while getFilterValueNotADateMsg and
// getFilterValueNotANumberMsg take the value first. All are strings, so the compiler does not
// notice a swap.
QString getFilterValueRefusedMsg(int row, const QString &field, const QString &value) {
    return modL10::localizeText(
        QStringLiteral("Row {%s}: the condition on the field {%s} was refused: its comparison "
                       "writes the value \"{%s}\" as typed, which only a number, True or False "
                       "may be; anything else would be read as part of the query."),
        QString::number(row), field, value);
}
QString getParenthesesMismatchMsg() {
    return localize(QStringLiteral("One or more of the parantheses do not match."));
}
QString getResettingQueryMsg() {
    return localize(QStringLiteral("Resetting query."));
}
QString getSortCriteriaNotApplicableMsg() {
    return localize(QStringLiteral("The sort criteria cannot be applied to the selected field."));
}
QString getFieldSpecifiedTwiceMsg() {
    return localize(QStringLiteral("The same field cannot be specified more than one time."));
}

// Starts with the success sentence so that the user does not enter the record again: the record
// was added, and only reading the records back failed.
QString getRecordRetrievalErrorMsg() {
    return getRecordAddedMsg() + kCrLf + kCrLf +
           localize(QStringLiteral(
               "An unknown error occurred while retreiving the records from the database."));
}

QString getNotAWholeNumberMsg(const QString &value, const QString &field) {
    return modL10::localizeText(
        QStringLiteral("\"{%s}\" is not a whole number: the field {%s} takes whole numbers only."),
        value, field);
}

// Each character of signs is one accepted decimal sign. With ".," the first text is used and names
// "." and ","; with "," alone the second one is. Characters after the second are not mentioned,
// and the caller should pass at least one, or the quotes in the text stay empty.
QString getNotANumberMsg(const QString &value, const QString &field, const QString &signs) {
    if (signs.size() > 1)
        return modL10::localizeText(
            QStringLiteral("\"{%s}\" is not a number the field {%s} takes: type digits only, with "
                           "\"{%s}\" or \"{%s}\" before the decimals and no thousands separator."),
            value, field, signs.left(1), signs.mid(1, 1));
    return modL10::localizeText(
        QStringLiteral("\"{%s}\" is not a number the field {%s} takes: type digits only, with "
                       "\"{%s}\" before the decimals and no thousands separator."),
        value, field, signs);
}

// The sign is the one the user should type. For "1.000" and the sign "," the text asks for the
// number without a thousands separator, so 1000 or 1,000 settles which of the two was meant.
QString getAmbiguousNumberMsg(const QString &value, const QString &field, const QString &sign) {
    return modL10::localizeText(
        QStringLiteral("\"{%s}\" may be read two ways: type the number for the field {%s} "
                       "without a thousands separator, with \"{%s}\" before the decimals."),
        value, field, sign);
}

// The limit is the number of places the field keeps: for 2, a value such as 1.234 is answered with
// "at most 2 decimals". The value is quoted as typed, not rounded.
QString getTooManyDecimalsMsg(const QString &value, const QString &field, int decimals) {
    return modL10::localizeText(
        QStringLiteral("\"{%s}\" has more decimals than the field {%s} keeps: it takes at most "
                       "{%s} decimals."),
        value, field, decimals);
}

// The limits arrive as finished strings, so the caller chooses how they are written; nothing is
// compared or formatted here.
QString getNumberOutOfRangeMsg(const QString &value, const QString &field, const QString &lowest,
                               const QString &highest) {
    return modL10::localizeText(
        QStringLiteral("\"{%s}\" is out of range: the field {%s} takes numbers from {%s} to {%s}."),
        value, field, lowest, highest);
}

QString getNotADateMsg(const QString &value, const QString &field, const QString &form) {
    return modL10::localizeText(
        QStringLiteral("\"{%s}\" is not a date: type the field {%s} as {%s}."), value, field,
        dateFormInWords(form));
}

// The trailing text is added as it comes, after an empty line, so it has to be in the user's
// language already.
QString getRecordAddedWithTextMsg(const QString &trailingText) {
    return getRecordAddedMsg() + kCrLf + kCrLf + trailingText;
}

QString getCheckQueryExistsMsg() {
    return QStringLiteral("Check whether the query exists.");
}

QString promptForFieldName(const controls::IListControl *fieldList, const QString &currentName) {
    const QString prompt = localize(QStringLiteral("Enter a new name for the field."));
    // A current name always means renaming, even when a list is given. Without a list no free name
    // can be worked out, so the plain input box is used then too, starting from an empty name.
    if (!currentName.isEmpty() || !fieldList) {
        QString answer;
        if (!ui::messageService().inputBox(prompt, localize(QStringLiteral("Rename Field")),
                                           currentName, answer))
            return QString();
        // The second trim is needed because the cut can end on a space: 254 letters, a space and
        // more text are cut to 255 characters and then lose that space. An answer of blanks
        // becomes empty, which the caller cannot tell from Cancel. The answer is not compared with
        // the names in the list here.
        return answer.trimmed().left(255).trimmed();
    }
    // Reached only with a list and no current name. The limit of 255 characters is the same as for
    // a renamed field, so both ways lead to names of the same greatest length.
    return modUtilities::promptForUniqueName(fieldList, QStringLiteral("F"), prompt,
                                             localize(QStringLiteral("Add Field")), 255);
}
} // namespace modMSGDB
