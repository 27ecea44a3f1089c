/*
 * Checks the database messages of modMSGDB. A table gives, for each procedure, a call with fixed
 * arguments and the box it must show, and checkMessageCases runs it in English and with marked
 * translations. The fixture tests below the table cover what its form cannot: empty names that
 * show no box, texts put together from separately translated pieces, and the prompt for a field
 * name. Texts are compared character by character, so spaces and line breaks in the table must
 * match those of modMSGDB exactly.
 */
#include "text/modMSGDB.h"
#include "ListFixtures.h"
#include "MessageCases.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {
const QString kRecordAdded = QStringLiteral("The record has been successfully added.");
// Shared by the plain box, the record-added question that contains it, and the check of
// getNoLinkedFieldsMsg, so a change of wording is made in one place. The adjacent literals form
// one string; a space at a seam, as after "Please use", belongs to the text.
const QString kNoLinkedFields = QStringLiteral(
    "This document does not contain any database linked text or image fields.\r\n\r\nPlease use "
    "one of the "
    "following to add a linked field to the document:\r\n  - \"Insert -> Text -> From "
    "Database\"\r\n  - "
    "\"Insert -> Image -> From Database\"\r\n  - \"Insert -> Barcode\" and select \"Database\" as "
    "\"Data "
    "Source\"\r\n  - \"ID Module -> Magnetic Stripe\" and select \"Database\" as \"Data Source\"");

// Offers the two member functions the filter cases of showNoRecordsPresentMsg need, without a base
// class. match picks the expected text: true the one about a filtered table, false the one about
// the plain table. The table name is Orders both times.
struct Filter {
    bool match;
    QString getTargetTable() const { return "Orders"; }
    bool getApplyMatchCondition() const { return match; }
};
} // namespace

namespace lwtest {
// Each row follows the field order of MessageCase: name, call, text, values, style, title,
// localised, question. The last two are neighbouring bools, so swapping them still compiles, but
// it changes both the expected translation and the expected answer.
std::vector<MessageCase> databaseMessageCases() {
    // Question rows convert the bool to int, so Yes must give 1, and No and Cancel 0. localised is
    // false where the complete text is not looked up, for instance where a caller's sentence is
    // joined to a fixed one: the second pass loads a translation of the complete text, and the box
    // must still show the English. The row for showAddMoreRecordsWithTextMsg passes "Done {%s}."
    // and expects that placeholder unchanged in the box.
    return {
        {"showDeleteTableWithLinkedObjectsMsg",
         [] { return int(modMSGDB::showDeleteTableWithLinkedObjectsMsg("ARG1")); },
         "The selected table [{%s}] is linked to your document.\r\n\r\nYour document contains "
         "table-linked objects.\r\nDeleting this table may result in breaking these "
         "links.\r\n\r\nAre you sure you want to delete the table?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showDeleteTableMsg",
         [] { return int(modMSGDB::showDeleteTableMsg("ARG1")); },
         "Are you sure you want to delete the selected table [{%s}]?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showAssociatedTableChangedMsg",
         [] {
             // The procedure's result is not used, so the lambda supplies the 0 that
             // checkMessageCases expects of a row that is no question. The value fills the
             // placeholder, giving "The associated table is now [ARG1]."; the square brackets are
             // part of the text. In the lookup the key reads "The associated table is now
             // [[]{[%]s}]."
             modMSGDB::showAssociatedTableChangedMsg("ARG1");
             return 0;
         },
         "The associated table is now [{%s}].",
         {"ARG1"},
         MB_OK + MB_ICONINFORMATION,
         "",
         true,
         false},
        {"showDeleteFieldMsg",
         [] { return int(modMSGDB::showDeleteFieldMsg("ARG1")); },
         "Are you sure you want to delete the field [{%s}]?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showDeleteLinkedFieldMsg",
         [] { return int(modMSGDB::showDeleteLinkedFieldMsg("ARG1")); },
         "Your document contains objects linked with the field [{%s}].\r\nDeleting this field will "
         "break these objects.\r\n\r\nAre you sure, you want to delete the associated field?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showChangeLinkedFieldMsg",
         [] { return int(modMSGDB::showChangeLinkedFieldMsg("ARG1")); },
         "Your document contains objects linked with this field - [{%s}].\r\nChanging this field "
         "will break these objects.\r\n\r\nAre you sure, you want to change the associated field?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showNoTableSelectedMsg",
         [] {
             // A title given here replaces the product name and is looked up too, so the second
             // pass expects "FR Error".
             modMSGDB::showNoTableSelectedMsg();
             return 0;
         },
         "No table has been selected.",
         {},
         MB_OK + MB_ICONSTOP,
         "Error",
         true,
         false},
        {"showFieldDefinedTwiceMsg",
         [] {
             // MB_OK stands alone because the style is compared as a whole number: a box with an
             // added icon would fail.
             modMSGDB::showFieldDefinedTwiceMsg();
             return 0;
         },
         "Cannot define the same field more than once.",
         {},
         MB_OK,
         "Field Present",
         true,
         false},
        {"showInvalidFieldTypeMsg",
         [] {
             modMSGDB::showInvalidFieldTypeMsg();
             return 0;
         },
         "Invalid field type.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showRefreshDatabaseMsg",
         [] { return int(modMSGDB::showRefreshDatabaseMsg()); },
         "Do you wish to refresh the database?",
         {},
         MB_YESNO,
         "Refresh Database",
         true,
         true},
        {"showRecordsCannotBeModifiedMsg",
         [] {
             modMSGDB::showRecordsCannotBeModifiedMsg();
             return 0;
         },
         "The records cannot be modified.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "",
         true,
         false},
        {"showTableHasNoRecordsMsg",
         [] {
             modMSGDB::showTableHasNoRecordsMsg();
             return 0;
         },
         "The currently selected table does not contain any records.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showSelectRowToEditMsg",
         [] {
             modMSGDB::showSelectRowToEditMsg();
             return 0;
         },
         "Add a record or select a valid row to edit.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showCannotDeleteLastTableMsg",
         [] {
             modMSGDB::showCannotDeleteLastTableMsg();
             return 0;
         },
         "Cannot delete table. At least one table must be present in the database.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showSelectTableBeforeDeletingFieldsMsg",
         [] {
             // This text and the next two differ in one or two words, table or field and fields or
             // records, so the pairing of name and text needs care when a row is copied.
             modMSGDB::showSelectTableBeforeDeletingFieldsMsg();
             return 0;
         },
         "A table must be selected before deleting fields.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showSelectFieldBeforeDeletingRecordsMsg",
         [] {
             modMSGDB::showSelectFieldBeforeDeletingRecordsMsg();
             return 0;
         },
         "A field must be selected before deleting records.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showSelectTableBeforeDeletingRecordsMsg",
         [] {
             modMSGDB::showSelectTableBeforeDeletingRecordsMsg();
             return 0;
         },
         "A table must be selected before deleting records.",
         {},
         MB_OK + MB_ICONSTOP,
         "Error",
         true,
         false},
        {"showDeleteRecordMsg",
         [] { return int(modMSGDB::showDeleteRecordMsg()); },
         "Are you sure you want to delete the selected record?",
         {},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showSelectRowBeforeDeletingRecordsMsg",
         [] {
             modMSGDB::showSelectRowBeforeDeletingRecordsMsg();
             return 0;
         },
         "A row must be selected before deleting records.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showNoTableToFilterMsg",
         [] {
             modMSGDB::showNoTableToFilterMsg();
             return 0;
         },
         "No table is selected to filter.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showSelectTableBeforeAddingFieldsMsg",
         [] {
             modMSGDB::showSelectTableBeforeAddingFieldsMsg();
             return 0;
         },
         "A table must be selected before adding fields.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showEnterAtLeastOneFieldMsg",
         [] {
             modMSGDB::showEnterAtLeastOneFieldMsg();
             return 0;
         },
         "At least one field must be entered.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showAutoScanConfirmationMsg",
         [] { return int(modMSGDB::showAutoScanConfirmationMsg()); },
         "There are fields defined in the field list. Scanning the\r\ntext file for fields will "
         "reset the field list.\r\n\r\nDo you wish to continue?",
         {},
         MB_YESNO + MB_ICONINFORMATION,
         "Auto Scan Confirmation",
         true,
         true},
        {"showNoTablesPresentMsg",
         [] {
             // The line breaks are CR LF pairs, as the box shows them. loadLookup stores them as
             // {\n} in key and translation, and the lookup turns them back, so the comparison sees
             // CR LF again.
             modMSGDB::showNoTablesPresentMsg();
             return 0;
         },
         "There are no tables present in the database.\r\n\r\nTo correct this problem:\r\n -  Add "
         "tables to the database",
         {},
         MB_OK,
         "No Tables Present",
         true,
         false},
        {"showNoFieldsPresentMsg",
         [] {
             modMSGDB::showNoFieldsPresentMsg("ARG1");
             return 0;
         },
         "There are no fields present in the table [{%s}].\r\n\r\nTo correct this problem:\r\n -  "
         "Add fields to the database",
         {"ARG1"},
         MB_OK,
         "No Fields Present",
         true,
         false},
        {"showNoRecordsInFilteredTableMsg",
         [] {
             // Calls the filtered variant directly with a table name. showNoRecordsPresentMsg must
             // lead to the same text further down when the filter has its match condition on.
             modMSGDB::showNoRecordsInFilteredTableMsg("ARG1");
             return 0;
         },
         "There are no records present in the filtered table [{%s}].\r\n\r\nTo correct this "
         "problem:\r\n -  Modify 'Filter & Sort' conditions for printing\r\n -  Add records to the "
         "database",
         {"ARG1"},
         MB_OK,
         "No Records Present",
         true,
         false},
        {"showNoRecordsInTableMsg",
         [] {
             modMSGDB::showNoRecordsInTableMsg("ARG1");
             return 0;
         },
         "There are no records present in the table [{%s}].\r\n\r\nTo correct this problem:\r\n -  "
         "Add records to the database",
         {"ARG1"},
         MB_OK,
         "No Records Present",
         true,
         false},
        {"showRecordPositionNotSetMsg",
         [] {
             modMSGDB::showRecordPositionNotSetMsg();
             return 0;
         },
         "The record position could not be set.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showNoRecordsSelectedToPrintMsg",
         [] {
             modMSGDB::showNoRecordsSelectedToPrintMsg();
             return 0;
         },
         "No records are selected for printing.\r\n\r\nPlease select the records you would like to "
         "print.",
         {},
         MB_OK,
         "No Records Selected To Print",
         true,
         false},
        {"showNoMergedFieldMsg",
         [] {
             modMSGDB::showNoMergedFieldMsg();
             return 0;
         },
         "No field is present in the merged fields section.",
         {},
         MB_OK,
         "No Field Present",
         true,
         false},
        {"showBinaryMergedFieldMsg",
         [] {
             // Quotes are doubled in lookup keys, so this one is stored with ''binary'' and with
             // its line break as {\n}. The shown text keeps the single quotes.
             modMSGDB::showBinaryMergedFieldMsg();
             return 0;
         },
         "A merged field of type 'binary' cannot be combined\r\nwith additional fields or text.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showFilterNotAppliedMsg",
         [] {
             // The text has a space before its first line break and indents made of spaces. Both
             // take part in the comparison and in the lookup key, so trimming them here would fail
             // the row.
             modMSGDB::showFilterNotAppliedMsg();
             return 0;
         },
         "The filter could not be applied due to one or more of \r\nthe following reasons:\r\n\r\n "
         "  -  field comparison is not supported by\r\n      the database connection\r\n   -  "
         "field sort is not supported by the\r\n      database connection\r\n\r\nThe filter has "
         "been reset.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showEmptyFilterCriteriaMsg",
         [] {
             // The text is the same as for the empty sort criteria. Title and icon tell the two
             // boxes apart, so both rows are needed.
             modMSGDB::showEmptyFilterCriteriaMsg();
             return 0;
         },
         "No criteria was specified.",
         {},
         MB_OK + MB_ICONSTOP,
         "Empty Filter Criteria",
         true,
         false},
        {"showInvalidFilterCriteriaMsg",
         [] {
             // A null QString is passed and the general sentence is expected. The row does not
             // cover a call with a text of its own.
             modMSGDB::showInvalidFilterCriteriaMsg(QString());
             return 0;
         },
         "One or more fields may be empty.",
         {},
         MB_OK,
         "Invalid Filter Criteria",
         true,
         false},
        {"showEmptySortCriteriaMsg",
         [] {
             modMSGDB::showEmptySortCriteriaMsg();
             return 0;
         },
         "No criteria was specified.",
         {},
         MB_OK,
         "Empty Sort Criteria",
         true,
         false},
        {"showInvalidSortCriteriaMsg",
         [] {
             // Text and style equal those of the invalid filter criteria with an empty argument,
             // so a mix-up of the two procedures would show in the title alone.
             modMSGDB::showInvalidSortCriteriaMsg();
             return 0;
         },
         "One or more fields may be empty.",
         {},
         MB_OK,
         "Invalid Sort Criteria",
         true,
         false},
        {"showVerifyDatabaseSettingsMsg",
         [] {
             modMSGDB::showVerifyDatabaseSettingsMsg();
             return 0;
         },
         "Please verify the database settings.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "",
         true,
         false},
        {"showInvalidDataSourceMsg",
         [] {
             modMSGDB::showInvalidDataSourceMsg();
             return 0;
         },
         "Please enter a valid data source.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Database Settings",
         true,
         false},
        {"showChangeDatabaseSettingsMsg",
         [] { return int(modMSGDB::showChangeDatabaseSettingsMsg()); },
         "You are about to change the database settings.\r\n\r\nYour document contains one or more "
         "database-linked objects.\r\nChanging the database settings may break the "
         "link(s).\r\n\r\nDo you wish to continue ?",
         {},
         MB_YESNO + MB_ICONINFORMATION,
         "",
         true,
         true},
        {"showChangeAssociatedTableMsg",
         [] { return int(modMSGDB::showChangeAssociatedTableMsg()); },
         "You are about to change the associated database table.\r\n\r\nYour document contains one "
         "or more table-linked objects.\r\nChanging the associated table may break the "
         "link(s).\r\n\r\nDo you wish to continue ?",
         {},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showTestConnectionSucceededMsg",
         [] {
             modMSGDB::showTestConnectionSucceededMsg();
             return 0;
         },
         "Test connection succeeded.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Database Settings",
         true,
         false},
        {"showCreateAccessFileErrorMsg",
         [] {
             modMSGDB::showCreateAccessFileErrorMsg();
             return 0;
         },
         "An unknown error occurred while creating the new Access file.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showTemplateDatabaseInitErrorMsg",
         [] {
             modMSGDB::showTemplateDatabaseInitErrorMsg();
             return 0;
         },
         "A problem occurred while initializing the label template database.\r\nCheck that the "
         "disk is not full and that the Labelwright program\r\nfolder and subfolders are writable.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showAddMoreRecordsMsg",
         [] { return int(modMSGDB::showAddMoreRecordsMsg()); },
         "Do you wish to add more records?",
         {},
         MB_YESNO,
         "Add more records?",
         true,
         true},
        {"showDeleteLinkedTableMsg",
         [] { return int(modMSGDB::showDeleteLinkedTableMsg("ARG1")); },
         "The selected table [{%s}] is linked to your document.\r\n\r\nAre you sure, you want to "
         "delete the table?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION,
         "",
         true,
         true},
        {"showCannotDeleteLastFieldMsg",
         [] {
             modMSGDB::showCannotDeleteLastFieldMsg();
             return 0;
         },
         "This field cannot be deleted. At least one field must be present in the table.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false}, // looked up before it is shown
        {"showDefineFieldsToAddRecordsMsg",
         [] {
             modMSGDB::showDefineFieldsToAddRecordsMsg();
             return 0;
         },
         "There are no fields present in the table. Please define fields to add records.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "",
         true,
         false}, // looked up before it is shown
        {"showNoLinkedFieldsMsg",
         [] {
             // The box shows this text in English even when a translation of it is loaded, hence
             // localised is false. The title is still looked up, so the second pass expects "FR No
             // Linked Fields Present".
             modMSGDB::showNoLinkedFieldsMsg();
             return 0;
         },
         kNoLinkedFields,
         {},
         MB_OK,
         "No Linked Fields Present",
         false,
         false},
        {"showNoRecordsPresentMsg filtered",
         [] {
             // With match true the text for a filtered table is expected, and its placeholder
             // takes the result of getTargetTable, giving "the filtered table [Orders]".
             Filter f{true};
             modMSGDB::showNoRecordsPresentMsg(f);
             return 0;
         },
         "There are no records present in the filtered table [{%s}].\r\n\r\nTo correct this "
         "problem:\r\n -  Modify "
         "'Filter & Sort' conditions for printing\r\n -  Add records to the database",
         {"Orders"},
         MB_OK,
         "No Records Present",
         true,
         false},
        {"showNoRecordsPresentMsg",
         [] {
             // With match false the same call must give the plain-table text, which has no advice
             // about 'Filter & Sort' conditions.
             Filter f{false};
             modMSGDB::showNoRecordsPresentMsg(f);
             return 0;
         },
         "There are no records present in the table [{%s}].\r\n\r\nTo correct this problem:\r\n -  "
         "Add records to the database",
         {"Orders"},
         MB_OK,
         "No Records Present",
         true,
         false},
        {"showInvalidSQLStatementMsg",
         [] {
             // The numbered causes form one key, wrapped by hand: the line breaks inside a cause
             // and the three spaces after them are part of the text.
             modMSGDB::showInvalidSQLStatementMsg();
             return 0;
         },
         "The SQL statement contained error(s). Probable causes are listed below.\r\n\r\n1. A "
         "required SELECT, INSERT, "
         "UPDATE or DELETE command\r\n   word is missing.\r\n\r\n2. The statement contains a "
         "reserved word, a missing\r\n"
         "   or misspelled argument name, or incorrect punctuation.\r\n\r\n3. The FROM clause "
         "contains a syntax "
         "error.\r\n\r\n4. The specified table was not found in the currently\r\n   configured "
         "database.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Invalid SQL Statement",
         true,
         false},
        {"showTestConnectionFailedMsg",
         [] {
             // The passed error text holds a placeholder that must be neither filled nor removed,
             // so the box ends in "Login {%s} failed". As localised is false, checkMessageCases
             // compares with the key as written; passing it through filled would take the
             // placeholder out and leave two spaces in its place. Four line breaks lie between the
             // fixed sentence and the error text.
             modMSGDB::showTestConnectionFailedMsg("Login {%s} failed");
             return 0;
         },
         "Test connnection failed.\r\n\r\n\r\n\r\nLogin {%s} failed",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         false,
         false},
        {"showTestConnectionUnknownErrorMsg",
         [] {
             modMSGDB::showTestConnectionUnknownErrorMsg();
             return 0;
         },
         "Test connnection failed.\r\n\r\n\r\n\r\nAn unknown error has occurred. Please check the "
         "database connection settings.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         false,
         false},
        {"showDatabaseErrorMsg",
         [] {
             // Here the caller's text is the whole box, and it is looked up: the second pass
             // expects the marked translation of "The recordset is not open." An error text joined
             // to the failed-connection sentence, by contrast, stays as passed.
             modMSGDB::showDatabaseErrorMsg("The recordset is not open.");
             return 0;
         },
         "The recordset is not open.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showRecordAddedAddMoreMsg",
         [] { return int(modMSGDB::showRecordAddedAddMoreMsg()); },
         kRecordAdded + "\r\n\r\nDo you wish to add more records?",
         {},
         MB_YESNO,
         "Add more records?",
         true,
         true},
        {"showRecordAddedNoLinkedFieldsMsg",
         [] { return int(modMSGDB::showRecordAddedNoLinkedFieldsMsg()); },
         kRecordAdded + "\r\n\r\n" + kNoLinkedFields + "\r\n\r\nDo you wish to add more records?",
         {},
         MB_YESNO,
         "Add more records?",
         false,
         true},
        {"showAddMoreRecordsWithTextMsg",
         [] { return int(modMSGDB::showAddMoreRecordsWithTextMsg("Done {%s}.")); },
         "Done {%s}. Do you wish to add more records?",
         {},
         MB_YESNO,
         "Add more records?",
         false,
         true},
        {"showRecordAddedPrintNowMsg",
         [] { return int(modMSGDB::showRecordAddedPrintNowMsg()); },
         kRecordAdded + "\r\n\r\nDo you wish to print now?",
         {},
         MB_YESNO,
         "Continue to print?",
         false,
         true},
        {"showRecordNotIdentifiedPrintNowMsg",
         [] { return int(modMSGDB::showRecordNotIdentifiedPrintNowMsg()); },
         kRecordAdded + "\r\n\r\nThe new record could not be uniquely identified, as at\r\nleast "
                        "one other similar record "
                        "is present in the database.\r\n\r\nTo print this record, manually select "
                        "it from the Print "
                        "dialog.\r\n\r\nDo you wish to print now?",
         {},
         MB_YESNO,
         "Continue to print?",
         false,
         true},
    };
}
} // namespace lwtest

TEST(DatabaseMessages, EachShowsItsTextStyleTitleAndAnswer) {
    lwtest::checkMessageCases(lwtest::databaseMessageCases());
}

using DatabaseMessageBoxes = lwtest::ScriptedMessages;

// An empty name must stop the procedure before it opens a box. No answer is queued, since the
// questions should return false without asking.
TEST_F(DatabaseMessageBoxes, EmptyNamesAskNothing) {
    EXPECT_FALSE(modMSGDB::showDeleteLinkedTableMsg(""));
    EXPECT_FALSE(modMSGDB::showDeleteTableWithLinkedObjectsMsg(""));
    EXPECT_FALSE(modMSGDB::showDeleteTableMsg(""));
    EXPECT_FALSE(modMSGDB::showDeleteFieldMsg(""));
    EXPECT_FALSE(modMSGDB::showDeleteLinkedFieldMsg(""));
    EXPECT_FALSE(modMSGDB::showChangeLinkedFieldMsg(""));
    // This call gives no result to check, so the empty list of shown boxes is its one check. The
    // list also proves that the questions above returned false without a box, not after an
    // unanswered one.
    modMSGDB::showAssociatedTableChangedMsg("");
    EXPECT_TRUE(scripted->shown().empty());
}

// The lookup holds translations of single pieces, not of the composed texts. A fixed piece must
// come out in French and a passed piece as it was given.
TEST_F(DatabaseMessageBoxes, ComposedTextsLookUpOnlyTheirOwnPieces) {
    lwtest::loadLookup({{"Test connnection failed.\r\n\r\n{%s}", "Échec du test.\r\n\r\n{%s}"},
                        {"Do you wish to add more records?", "Ajouter d'autres ?"},
                        {kRecordAdded, "Ajouté."},
                        {"Check whether the query exists.", "X"}});
    // The argument equals a key of the lookup. It must still appear in English with its
    // placeholder open, so the passed text is neither looked up nor filled, while the same words
    // as the fixed part come out as "Échec du test."
    modMSGDB::showTestConnectionFailedMsg("Test connnection failed.\r\n\r\n{%s}");
    // No answer is queued for this question, and false is expected. The passed sentence is already
    // French; one space joins it to the translated question.
    EXPECT_TRUE(modMSGDB::showAddMoreRecordsWithTextMsg("Ajouté.") == false);
    ASSERT_EQ(scripted->shown().size(), 2u);
    // Two line breaks come from the translation and two more stand before the passed text. The
    // placeholder of the translation is gone.
    EXPECT_EQ(scripted->shown()[0].text,
              "Échec du test.\r\n\r\n\r\n\r\nTest connnection failed.\r\n\r\n{%s}");
    EXPECT_EQ(scripted->shown()[1].text, "Ajouté. Ajouter d'autres ?");
    EXPECT_EQ(modMSGDB::getRecordAddedWithTextMsg("Record 4"), "Ajouté.\r\n\r\nRecord 4");
    // The lookup holds "X" for this sentence, so the English result shows that the getter does not
    // translate it.
    EXPECT_EQ(modMSGDB::getCheckQueryExistsMsg(), "Check whether the query exists.");
    EXPECT_EQ(modMSGDB::getNoLinkedFieldsMsg(), kNoLinkedFields);
}

// Each input is queued just before the prompt that takes it, and the prompts are checked together
// at the end, in the order they were asked. A current name makes the prompt a rename; an empty one
// with a list makes it an addition.
TEST_F(DatabaseMessageBoxes, FieldNamePromptRenamesOrProposesTheNextName) {
    // The proposal expected below is F4, one above 3, the highest number after an F in either
    // case. F02 has a leading zero and Name has no number.
    lwtest::ListBox fields({"F1", "f3", "F02", "Name"});
    // 300 letters and two spaces go in and 255 letters come out, so the name is cut to 255
    // characters. The spaces lie beyond the cut, which leaves the check of trimming to the next
    // input.
    scripted->queueInput(QString(300, 'x') + "  ");
    EXPECT_EQ(modMSGDB::promptForFieldName(&fields, "Name"), QString(255, 'x'));
    scripted->queueInput(" F4 ");
    EXPECT_EQ(modMSGDB::promptForFieldName(&fields, ""), "F4");
    // A null list is allowed. The prompt then has an empty default and the title "Rename Field",
    // as checked below, although no current name is passed.
    scripted->queueInput("Price");
    EXPECT_EQ(modMSGDB::promptForFieldName(nullptr, ""), "Price");
    // Cancel must give an empty result, not the proposed name, and the prompt still counts among
    // the four asked.
    scripted->queueCancel();
    EXPECT_EQ(modMSGDB::promptForFieldName(&fields, ""), "");
    ASSERT_EQ(scripted->asked().size(), 4u);
    EXPECT_EQ(scripted->asked()[0].title, "Rename Field");
    EXPECT_EQ(scripted->asked()[0].defaultText, "Name");
    EXPECT_EQ(scripted->asked()[1].prompt, "Enter a new name for the field.");
    EXPECT_EQ(scripted->asked()[1].title, "Add Field");
    EXPECT_EQ(scripted->asked()[1].defaultText, "F4");
    EXPECT_EQ(scripted->asked()[2].title, "Rename Field");
    EXPECT_EQ(scripted->asked()[2].defaultText, "");
}
