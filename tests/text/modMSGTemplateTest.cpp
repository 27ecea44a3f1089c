/*
 * Checks the messages about template groups, categories, products and cutouts, and the questions
 * asked before a template is overwritten. Plain messages are covered by a table that
 * checkMessageCases works through. The overwrite questions need more: depending on a count
 * argument they use a Yes/No box, recorded in shown(), or a five-button question, recorded in
 * replaceAsked(), and both report their result as a REPLACE_ code. The fixture tests queue the
 * answers in `scripted` before each call whose answer they compare, and then look at both records.
 * The last test calls the replace dialog directly, without that fixture.
 */
#include "text/modMSGTemplate.h"
#include "MessageCases.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ui;

namespace lwtest {
// The columns are name, call, text, marker values, style, title and two flags. In the last three
// rows the expected text is already complete, with names filled in, so their argument lists are
// empty and the first flag is false. The last flag is true where the lambda hands back an answer
// to be checked.
std::vector<MessageCase> templateMessageCases() {
    return {
        {"showOverwriteProductMsg",
         [] { return int(modMSGTemplate::showOverwriteProductMsg("ARG1")); },
         "The product already exists in the custom templates.\r\n\r\nWould you like to overwrite "
         "the product \"{%s}\"?",
         {"ARG1"},
         MB_YESNO,
         "Overwrite Product",
         true,
         true},
        {"showReservedGroupNameMsg",
         [] {
             // Group, category and product names each have their own function but share text,
             // style and title. A change to the common wording has to be made in all three rows.
             modMSGTemplate::showReservedGroupNameMsg("ARG1");
             return 0;
         },
         "Cannot update: '{%s}' is a reserved word.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Reserved Word",
         true,
         false},
        {"showReservedCategoryNameMsg",
         [] {
             modMSGTemplate::showReservedCategoryNameMsg("ARG1");
             return 0;
         },
         "Cannot update: '{%s}' is a reserved word.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Reserved Word",
         true,
         false},
        {"showReservedProductNameMsg",
         [] {
             modMSGTemplate::showReservedProductNameMsg("ARG1");
             return 0;
         },
         "Cannot update: '{%s}' is a reserved word.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Reserved Word",
         true,
         false},
        {"showCannotAddReservedWordMsg",
         [] {
             // Unlike the three rows above, the refusal stands on a line of its own and the
             // reserved word follows on the next.
             modMSGTemplate::showCannotAddReservedWordMsg("ARG1");
             return 0;
         },
         "Cannot add!\r\n'{%s}' is a reserved word.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Reserved Word",
         true,
         false},
        {"showMoveCategoriesMsg",
         [] { return int(modMSGTemplate::showMoveCategoriesMsg("ARG1")); },
         "Are you sure you want to move selected \r\ncategory(s) to group '{%s}' ?",
         {"ARG1"},
         MB_YESNO,
         "Move To ..",
         true,
         true},
        {"showMoveProductsMsg",
         [] { return int(modMSGTemplate::showMoveProductsMsg("ARG1")); },
         "Are you sure you want to move selected \r\nproduct(s) to category '{%s}' ?",
         {"ARG1"},
         MB_YESNO,
         "Move To ..",
         true,
         true},
        {"showNoDestinationCategoryMsg",
         [] {
             // A plain notice: MB_OK alone gives one button and no icon, and there is no answer to
             // return.
             modMSGTemplate::showNoDestinationCategoryMsg();
             return 0;
         },
         "Please select a destination category!",
         {},
         MB_OK,
         "No Destination Category Selected!",
         true,
         false},
        {"showNoDestinationGroupMsg",
         [] {
             modMSGTemplate::showNoDestinationGroupMsg();
             return 0;
         },
         "Please select a destination group!",
         {},
         MB_OK,
         "No Destination Group Selected!",
         true,
         false},
        {"showDeleteGroupsMsg",
         [] { return int(modMSGTemplate::showDeleteGroupsMsg()); },
         "The selected group(s) will be deleted permanently.\r\n\r\nDo yo want to continue?",
         {},
         MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2,
         "Delete Groups",
         true,
         true},
        {"showDeleteCategoriesMsg",
         [] { return int(modMSGTemplate::showDeleteCategoriesMsg()); },
         "The selected category(ies) will be permanantly deleted.\r\n\r\nDo you want to continue?",
         {},
         MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2,
         "Delete Category(ies)",
         true,
         true},
        {"showDeleteProductsMsg",
         [] { return int(modMSGTemplate::showDeleteProductsMsg("ARG1")); },
         "The selected product(s) will be permanantly deleted.\r\n\r\nDo you want to continue?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2,
         "Delete Product(s)",
         true,
         true},
        {"showDeleteCustomProductsMsg",
         [] { return int(modMSGTemplate::showDeleteCustomProductsMsg("ARG1")); },
         "The selected product(s) will be permanantly deleted.\r\n\r\nDo you want to continue?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2,
         "Delete Product(s)",
         true,
         true},
        {"showGroupExistsMsg",
         [] {
             // No name is passed, so the text speaks of the group in general and the argument list
             // stays empty.
             modMSGTemplate::showGroupExistsMsg();
             return 0;
         },
         "Cannot update: Group already exists.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Group Exists",
         true,
         false},
        {"showGroupNameNotFoundMsg",
         [] {
             // This is the case where the group to be updated cannot be found; the next row is the
             // opposite one, where the new name is already taken.
             modMSGTemplate::showGroupNameNotFoundMsg();
             return 0;
         },
         "Cannot update: Group name does not exist.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Group name does not exist",
         true,
         false},
        {"showGroupNameExistsMsg",
         [] {
             modMSGTemplate::showGroupNameExistsMsg();
             return 0;
         },
         "Cannot update: The changed group name already exists.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Group name already exists",
         true,
         false},
        {"showCategoryExistsMsg",
         [] {
             modMSGTemplate::showCategoryExistsMsg();
             return 0;
         },
         "Cannot update: Category name already exists.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Category Exists",
         true,
         false},
        {"showCategoryNameNotFoundMsg",
         [] {
             // Categories follow the same pattern as groups: one message for a missing name and
             // one for a new name that is in use.
             modMSGTemplate::showCategoryNameNotFoundMsg();
             return 0;
         },
         "Cannot update: Category name does not exist.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Category Name does not Exist",
         true,
         false},
        {"showCategoryNameExistsMsg",
         [] {
             modMSGTemplate::showCategoryNameExistsMsg();
             return 0;
         },
         "Cannot update: The changed category name already exists.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Category name already exists",
         true,
         false},
        {"showEnterProductNameMsg",
         [] {
             // The two messages that ask the user to type a name use the information icon, while
             // the "Cannot update" ones use the exclamation icon.
             modMSGTemplate::showEnterProductNameMsg();
             return 0;
         },
         "Please enter a product name.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Product Name",
         true,
         false},
        {"showProductExistsMsg",
         [] {
             modMSGTemplate::showProductExistsMsg();
             return 0;
         },
         "A product by the same name already exists.\r\nPlease enter a unique product name.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Product Exists",
         true,
         false},
        {"showProductNameNotFoundMsg",
         [] {
             // The product messages for a failed update repeat the group and category pattern,
             // each with its own title.
             modMSGTemplate::showProductNameNotFoundMsg();
             return 0;
         },
         "Cannot update: Product name does not exist.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Product name does not exist",
         true,
         false},
        {"showProductNameExistsMsg",
         [] {
             modMSGTemplate::showProductNameExistsMsg();
             return 0;
         },
         "Cannot update: The changed product name already exists.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Product name already exists",
         true,
         false},
        {"showProductAddedMsg",
         [] {
             // The line breaks within the second paragraph are part of the text, so moving one
             // changes the message and fails the row.
             modMSGTemplate::showProductAddedMsg();
             return 0;
         },
         "The new product has been added to the database.\r\n\r\nBy default, the newly added "
         "product is not added\r\nto any specific label category. Edit the desired\r\ncategory to "
         "add this product to its product list.",
         {},
         MB_OK,
         "New Product Added",
         true,
         false},
        {"showRemoveCutoutMsg",
         [] { return int(modMSGTemplate::showRemoveCutoutMsg("ARG1")); },
         "Do you want to delete {%s}?",
         {"ARG1"},
         MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2,
         "Remove Cutout",
         true,
         true},
        {"showCutoutNamePresentMsg",
         [] {
             // The argument opens the sentence without quotes, so the user reads "ARG1 already
             // exists."
             modMSGTemplate::showCutoutNamePresentMsg("ARG1");
             return 0;
         },
         "{%s} already exists.",
         {"ARG1"},
         MB_OK,
         "Cutout Name Present",
         true,
         false},
        {"showProductAddedCategoryErrorMsg",
         [] {
             // Both markers look the same, so only their order tells them apart: ARG1 fills the
             // first one, the product, and ARG2 the second, the category.
             modMSGTemplate::showProductAddedCategoryErrorMsg("ARG1", "ARG2");
             return 0;
         },
         "The new product '{%s}' has been added to the database.\r\n\r\nBut some errors occurred "
         "while adding the product "
         "to the category '{%s}'. Edit the desired category to add this product to its product "
         "list.",
         {"ARG1", "ARG2"},
         MB_OK,
         "New Product Added",
         true,
         false},
        {"showTemplateSaveErrorsMsg",
         [] {
             // The list goes below the heading as given. BlankNamesAndListsAskNothing covers the
             // blank list, for which no box appears.
             modMSGTemplate::showTemplateSaveErrorsMsg("ARG1");
             return 0;
         },
         "Error encountered while saving the following template(s):\r\n{%s}",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Error while saving",
         true,
         false},
        {"showProductsImportedMsg",
         [] {
             // The names arrive as a list and are joined into the text, each on its own line after
             // a tab, a dash and two blanks, with no line break after the last. "Avery 5160" and
             // "Badge" therefore give two lines below the heading.
             modMSGTemplate::showProductsImportedMsg({"Avery 5160", "Badge"});
             return 0;
         },
         "The following product(s) has been imported to the database:\r\n\r\n\t-  Avery "
         "5160\r\n\t-  Badge",
         {},
         MB_OK,
         "Product(s) Imported",
         false,
         false},
        {"showOverwriteForImportMsg",
         [] {
             // The function returns a REPLACE_ code, so the comparison turns it into 1 for yes and
             // 0 for anything else before it is checked as an answer. The count of 0 selects the
             // Yes/No box. Both names are passed with blanks around them and appear trimmed, as
             // my.lbt and "My Label".
             return int(modMSGTemplate::showOverwriteForImportMsg(" my.lbt ", " My Label ", 0) ==
                        REPLACE_YES);
         },
         "File my.lbt contains the template \"My Label\"  that already exists in the "
         "list.\r\n\r\nWould you like to "
         "replace the existing template with the one being imported?",
         {},
         MB_YESNO,
         "Replace Template...",
         false,
         true},
        {"showOverwriteForExportMsg",
         [] {
             // The file name shown is made from the template name and not from the path: " my
             // label " is trimmed and given the ending .lbt, so the text says my label.lbt
             // although the path ends in x.lbt.
             return int(modMSGTemplate::showOverwriteForExportMsg("/t/x.lbt", " my label ", 0) ==
                        REPLACE_YES);
         },
         "This folder already contains the file named my label.lbt\r\n\r\nWould you like to "
         "overwrite this file?",
         {},
         MB_YESNO,
         "Overwrite Template...",
         false,
         true},
    };
}
} // namespace lwtest

// Runs each row of the table through the same check as the file messages use.
TEST(TemplateMessages, EachShowsItsTextStyleTitleAndAnswer) {
    lwtest::checkMessageCases(lwtest::templateMessageCases());
}

using TemplateMessageBoxes = lwtest::ScriptedMessages;

// Covers both forms of the overwrite question. With a count of 0 or -1 the user gets a Yes/No box
// and the button is translated into a REPLACE_ code; with 2 or 3 the five-button question is asked
// and its code is returned as it is.
TEST_F(TemplateMessageBoxes, OverwriteQuestionsAnswerWithReplaceCodes) {
    // This box is answered with a Windows button value, which the function must turn into
    // REPLACE_YES. Passing IDYES on to the caller would be a different kind of value.
    scripted->queueAnswer(IDYES);
    EXPECT_EQ(modMSGTemplate::showOverwriteForExportMsg("/t/a.lbt", "my label", 0), REPLACE_YES);
    scripted->queueAnswer(IDNO);
    // A negative count is handled like 0, so the two-button box appears and No becomes REPLACE_NO.
    EXPECT_EQ(modMSGTemplate::showOverwriteForExportMsg("/t/a.lbt", "my label", -1), REPLACE_NO);
    // Both calls so far used the Yes/No box. The number is compared again at the end to show that
    // the later calls did not.
    EXPECT_EQ(scripted->shown().size(), 2u);

    // With further files the five-button question is asked, with its localised title.
    lwtest::loadLookup({{"Replace Template...", "Remplacer..."}});
    // The five-button question is answered with a REPLACE_ code directly, so the queued value is
    // already the expected result.
    scripted->queueAnswer(REPLACE_CANCEL);
    EXPECT_EQ(modMSGTemplate::showOverwriteForImportMsg("a.lbt", "My Label", 3), REPLACE_CANCEL);
    scripted->queueAnswer(REPLACE_YES_TO_ALL);
    // REPLACE_YES_TO_ALL has no counterpart in a Yes/No box, which is why further files need the
    // other question.
    EXPECT_EQ(modMSGTemplate::showOverwriteForExportMsg("/t/a.lbt", "My Label", 2),
              REPLACE_YES_TO_ALL);
    // Stops the test unless both questions were recorded, because elements 0 and 1 are read below.
    ASSERT_EQ(scripted->replaceAsked().size(), 2u);
    // The statement and the question are passed separately here. In the Yes/No box they form one
    // text with an empty line between them.
    EXPECT_EQ(scripted->replaceAsked()[0].prompt,
              "File a.lbt contains the template \"My Label\"  that already exists in the list.");
    // The question itself travels in defaultText.
    EXPECT_EQ(scripted->replaceAsked()[0].defaultText,
              "Would you like to replace the existing template with the one being imported?");
    // The title is looked up before it is passed on, so the loaded entry replaces the English one.
    EXPECT_EQ(scripted->replaceAsked()[0].title, "Remplacer...");
    // No entry was loaded for this title, so it appears in its original wording.
    EXPECT_EQ(scripted->replaceAsked()[1].title, "Overwrite Template...");
    // Still two: the five-button questions were not shown as ordinary message boxes as well.
    EXPECT_EQ(scripted->shown().size(), 2u);
}

// A blank file, path or template name ends the call with REPLACE_BLANK_ARGUMENT, a result of its
// own, so a caller can tell "nothing was asked" from a No. White space alone counts as blank.
TEST_F(TemplateMessageBoxes, BlankNamesAndListsAskNothing) {
    EXPECT_EQ(modMSGTemplate::showOverwriteForImportMsg("  ", "My Label", 0),
              REPLACE_BLANK_ARGUMENT);
    // The count of 2 would lead to the five-button question, so this shows that the names are
    // checked for that form too.
    EXPECT_EQ(modMSGTemplate::showOverwriteForImportMsg("a.lbt", "", 2), REPLACE_BLANK_ARGUMENT);
    EXPECT_EQ(modMSGTemplate::showOverwriteForExportMsg("", "My Label", 0), REPLACE_BLANK_ARGUMENT);
    EXPECT_EQ(modMSGTemplate::showOverwriteForExportMsg("/t/a.lbt", " ", 0),
              REPLACE_BLANK_ARGUMENT);
    // An empty list must not produce a heading with nothing below it.
    modMSGTemplate::showProductsImportedMsg({});
    modMSGTemplate::showTemplateSaveErrorsMsg("  ");
    EXPECT_TRUE(scripted->shown().empty());
    // Both records have to be looked at, since a question asked with a count of 2 would not appear
    // in shown().
    EXPECT_TRUE(scripted->replaceAsked().empty());
}

// Uses plain TEST, so no scripted answers are set up. The result is then REPLACE_NO_TO_ALL:
// existing files are kept, and it is not REPLACE_CANCEL, so the remaining work can go on.
TEST(ReplaceFilesDialog, WithoutAUserNothingIsReplacedOrStopped) {
    EXPECT_EQ(showReplaceFilesDialog("m", "q", "t"), REPLACE_NO_TO_ALL);
    // A blank question is reported as such even here, so the argument check takes priority over
    // the default answer.
    EXPECT_EQ(showReplaceFilesDialog("m", " ", "t"), REPLACE_BLANK_ARGUMENT);
}
