/*
 * Checks the file-related message boxes by calling them and comparing what the user would have
 * seen. A table pairs a small call with the text, arguments, style and title expected of it, and
 * checkMessageCases goes through that table. The fixture tests instead put button answers into the
 * shared `scripted` service, call a message, and read back what was recorded in shown(). The last
 * tests cover hint texts, which are returned as strings and not shown. Wording passes through a
 * lookup table that loadLookup fills, so a test that depends on the wording loads the entries it
 * needs first.
 */
#include "text/modMSGFile.h"
#include "MessageCases.h"
#include "foundation/modFilePaths.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ui;

namespace lwtest {
// Rows are filled by position: name, call, text with {%s} markers, values for the markers, box
// style, title, then two flags. The last flag is true exactly in the rows whose lambda returns the
// answer of the call; the other lambdas return 0. Keep both in step when adding a row.
std::vector<MessageCase> fileMessageCases() {
    return {
        {"showInvalidFileFormatMsg",
         [] {
             // The caller supplies this title, so the same words must come back in the title
             // column.
             modMSGFile::showInvalidFileFormatMsg("Given Title");
             return 0;
         },
         "Invalid file format.\r\nPlease verify the selected file name(s) are in the correct "
         "format.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Given Title",
         true,
         false},
        {"showFileNamesNotFoundMsg",
         [] {
             // {%s} marks where the argument goes, so the user reads ARG1 on a line of its own,
             // followed by "File not found."
             modMSGFile::showFileNamesNotFoundMsg("ARG1", "Given Title");
             return 0;
         },
         "{%s}\r\nFile not found.\r\nPlease verify the file name(s) are correct.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Given Title",
         true,
         false},
        {"showInvalidFileExtensionMsg",
         [] {
             modMSGFile::showInvalidFileExtensionMsg("ARG1", "Given Title");
             return 0;
         },
         "{%s}\r\nInvalid file extension.\r\nPlease select a valid file extension.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Given Title",
         true,
         false},
        {"showNoFileSpecifiedMsg",
         [] {
             modMSGFile::showNoFileSpecifiedMsg("Given Title");
             return 0;
         },
         "No file specified.\r\nPlease verify the file name(s) are given.",
         {},
         MB_OK + MB_ICONEXCLAMATION,
         "Given Title",
         true,
         false},
        {"showFileNotFoundMsg",
         [] {
             // The call takes no title here, so the title column holds the message's own fixed
             // one. The blanks inside the quotes are part of the expected text.
             modMSGFile::showFileNotFoundMsg("ARG1");
             return 0;
         },
         "File :' {%s} ' not found.",
         {"ARG1"},
         MB_OK + MB_ICONSTOP,
         "File Not Found",
         true,
         false},
        {"showUnknownFileFormatMsg",
         [] {
             // MB_OK is zero, so a style of MB_OK alone means one OK button and no icon.
             modMSGFile::showUnknownFileFormatMsg("ARG1");
             return 0;
         },
         "Unkown file format '{%s}'",
         {"ARG1"},
         MB_OK,
         "Unknown File Format",
         true,
         false},
        {"showCouldNotOpenFileMsg",
         [] {
             modMSGFile::showCouldNotOpenFileMsg("ARG1");
             return 0;
         },
         "Could not open '{%s}'",
         {"ARG1"},
         MB_OK + MB_ICONSTOP,
         "File Open...",
         true,
         false},
        {"showErrorOpeningDocumentMsg",
         [] {
             // The blank after the closing bracket belongs to the expected text and must stay if
             // the message is edited.
             modMSGFile::showErrorOpeningDocumentMsg("ARG1");
             return 0;
         },
         "Error opening document [ {%s} ] ",
         {"ARG1"},
         MB_OK + MB_ICONSTOP,
         "Document Open",
         true,
         false},
        {"showSaveDestinationErrorMsg",
         [] {
             // The argument leads the text and the advice follows after a line break; the blank
             // before the second \r\n counts too.
             modMSGFile::showSaveDestinationErrorMsg("ARG1");
             return 0;
         },
         "{%s}\r\nPlease verify the destination location exists and \r\nthat the file name does "
         "not contain invalid characters.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Error Saving File",
         true,
         false},
        {"showReadOnlyFileMsg",
         [] {
             modMSGFile::showReadOnlyFileMsg("ARG1");
             return 0;
         },
         "{%s}\r\nThe file exists with read-only attributes.\r\nPlease use a different file name.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Error Saving File",
         true,
         false},
        {"showAccessDeniedOnSaveMsg",
         [] {
             // Here the argument stands inside the first sentence, and \r\n\r\n leaves an empty
             // line before the advice.
             modMSGFile::showAccessDeniedOnSaveMsg("ARG1");
             return 0;
         },
         "Cannot save {%s}: Access is denied.\r\n\r\nVerify that the disk is not full or "
         "write-protected\r\nand that the file is not currently in use.",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Error Saving File",
         true,
         false},
        {"showFileInUseMsg",
         [] {
             // The order of the arguments matters: the first fills the file name and the second
             // the window title, so swapping them would name the wrong window to close. This row
             // also expects MB_SETFOREGROUND, which no other row of the table has.
             modMSGFile::showFileInUseMsg(QStringLiteral("ARG1"), QStringLiteral("ARG2"));
             return 0;
         },
         "Unable to save as '{%s}': that file is open in the window '{%s}'. Close that window, or "
         "save under another name.",
         {"ARG1", "ARG2"},
         MB_OK + MB_ICONEXCLAMATION + MB_SETFOREGROUND,
         "",
         true,
         false},
        {"showDatabaseAccessDeniedMsg",
         [] {
             modMSGFile::showDatabaseAccessDeniedMsg("ARG1");
             return 0;
         },
         "Database {%s}: File access denied.",
         {"ARG1"},
         MB_OK,
         "Access denied!",
         true,
         false},
        {"showSampleDatabaseNotFoundMsg",
         [] {
             modMSGFile::showSampleDatabaseNotFoundMsg();
             return 0;
         },
         "The sample database file is missing.",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Sample Database File Not Found",
         true,
         false},
        {"showHelpFileNotFoundMsg",
         [] {
             modMSGFile::showHelpFileNotFoundMsg();
             return 0;
         },
         "Unable to locate the help file.",
         {},
         MB_OK,
         "Help file not found!",
         true,
         false},
        {"showSystemFilesMissingMsg",
         [] { return int(modMSGFile::showSystemFilesMissingMsg("ARG1")); },
         "The following system files are missing:\r\n\r\n{%s}\r\n\r\nLabelwright will try to run "
         "an auto-repair to fix this problem.\r\nPlease close all other applications and any "
         "anti-virus program before\r\nrunning auto-repair. If the auto-repair fails or the "
         "problem persists,\r\ncontact our Technical Support Team.\r\n\r\nRun auto-repair?",
         {"ARG1"},
         MB_YESNO + MB_ICONSTOP,
         "Problem With Installation",
         true,
         true},
        {"showInvalidFileFormatContinueMsg",
         [] { return int(modMSGFile::showInvalidFileFormatContinueMsg("Given Title")); },
         "Invalid file format.\r\nPlease verify the selected file name(s) are in the correct "
         "format.\r\n\r\nDo you wish to continue?",
         {},
         MB_YESNO + MB_ICONEXCLAMATION,
         "Given Title",
         true,
         true},
        {"showUnableToOpenDocumentsMsg",
         [] {
             // The blanks around the name are kept in the expected argument: a list that is not
             // blank is shown as given, without trimming.
             modMSGFile::showUnableToOpenDocumentsMsg(" a.lbw ");
             return 0;
         },
         "Labelwright was unable to open the following document(s):\r\n{%s}",
         {" a.lbw "},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showInvalidTemplateFilesMsg",
         [] {
             // ARG1 stands for a list of files, placed on the line after the explanation. A blank
             // list would show no box at all, as BlankListsShowNothing checks.
             modMSGFile::showInvalidTemplateFilesMsg("ARG1");
             return 0;
         },
         "The files below do not comply with the Labelwright template file format. Hence they "
         "could not be imported.\r\n{%s}",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Invalid template files",
         true,
         false},
        {"showInvalidTemplateFileNamesMsg",
         [] {
             modMSGFile::showInvalidTemplateFileNamesMsg("ARG1");
             return 0;
         },
         "Please specify valid file names for the following templates:\r\n{%s}",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Invalid file names",
         true,
         false},
        {"showSaveChangesMsg",
         [] {
             // The answer is dropped and the last flag is false, because this box has three
             // buttons. SaveChangesReturnsThePressedButton checks the returned value for each of
             // them.
             modMSGFile::showSaveChangesMsg("ARG1");
             return 0;
         },
         "Do you want to save {%s}",
         {"ARG1"},
         MB_YESNOCANCEL + MB_ICONQUESTION,
         "Confirmation",
         true,
         false},
        {"showCreateDirectoryMsg",
         [] { return int(modMSGFile::showCreateDirectoryMsg()); },
         "The specified directory does not exist.\r\n\r\nDo you wish to create the specified "
         "directory?\r\n\r\n",
         {},
         MB_YESNO + MB_ICONQUESTION,
         "Invalid directory path",
         false,
         true},
        {"showDocumentDamagedMsg",
         [] {
             // The whole text comes from the caller, so there is no marker to fill and the
             // argument list is empty. The first of the two flags is false here.
             modMSGFile::showDocumentDamagedMsg("ARG1");
             return 0;
         },
         "ARG1",
         {},
         MB_OK + MB_ICONSTOP,
         "Document Open",
         false,
         false},
        {"showPathResetMsg",
         [] {
             // The lead text already ends in an empty line, and the reset sentence is added
             // straight after it. The folder is read while the table is being built, so the
             // expected text holds the finished path and not a marker.
             modMSGFile::showPathResetMsg("Directory path.\r\n\r\n", "Directory path");
             return 0;
         },
         "Directory path.\r\n\r\nThe path is reset to " + modFilePaths::getApplicationFolder() +
             ".",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Directory path",
         false,
         false},
        {"showFileInfoMsg",
         [] {
             // Text and title both come from the caller and must reach the box unchanged; only the
             // style is chosen by the message.
             modMSGFile::showFileInfoMsg("ARG1", "Given Title");
             return 0;
         },
         "ARG1",
         {},
         MB_OK + MB_ICONINFORMATION,
         "Given Title",
         false,
         false},
        {"showInvalidTextFilePathMsg",
         [] {
             modMSGFile::showInvalidTextFilePathMsg();
             return 0;
         },
         "The selected text file path contains invalid characters.",
         {},
         MB_OK,
         "",
         true,
         false}, // looked up before it is shown
    };
}
} // namespace lwtest

// A row added to the table is checked here without a test of its own.
TEST(FileMessages, EachShowsItsTextStyleTitleAndAnswer) {
    lwtest::checkMessageCases(lwtest::fileMessageCases());
}

using FileMessageBoxes = lwtest::ScriptedMessages;

// The button pressed must come back unconverted, so that a caller can tell No, which drops the
// changes, from Cancel.
TEST_F(FileMessageBoxes, SaveChangesReturnsThePressedButton) {
    for (int button : {IDYES, IDNO, IDCANCEL}) {
        // The answer has to be queued before the call, since the box is answered from the script
        // while the call is running.
        scripted->queueAnswer(button);
        EXPECT_EQ(modMSGFile::showSaveChangesMsg("Doc1"), button);
    }
}

// A list counts as blank when it is empty or holds only white space: three spaces, nothing at all,
// and a tab between two spaces are tried. In each case the message returns without showing a box,
// so the user never sees a heading with no names below it.
TEST_F(FileMessageBoxes, BlankListsShowNothing) {
    modMSGFile::showUnableToOpenDocumentsMsg("   ");
    modMSGFile::showInvalidTemplateFilesMsg("");
    modMSGFile::showInvalidTemplateFileNamesMsg(" \t ");
    EXPECT_TRUE(scripted->shown().empty());
}

// The two sentences are separate entries in the lookup, and the line breaks between and after them
// are added by the code. A translation therefore holds the bare sentence; a key that included \r\n
// would not match.
TEST_F(FileMessageBoxes, CreateDirectoryLooksUpEachSentence) {
    lwtest::loadLookup({{"The specified directory does not exist.", "Le dossier n'existe pas."},
                        {"Do you wish to create the specified directory?", "Le créer ?"}});
    modMSGFile::showCreateDirectoryMsg();
    // ASSERT stops the test here if nothing was shown, because the next line reads element 0.
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].text, "Le dossier n'existe pas.\r\n\r\nLe créer ?\r\n\r\n");
    // The same entry also serves the function that returns the first sentence without showing it,
    // so both places agree in wording.
    EXPECT_EQ(modMSGFile::getDirectoryNotFoundMsg(), "Le dossier n'existe pas.");
}

// The folder must go into the translated sentence unchanged, with its upper and lower case kept.
TEST_F(FileMessageBoxes, PathResetShowsTheApplicationFolderAsItIs) {
    // The key contains the marker itself, so the translation decides where in the sentence the
    // path appears.
    lwtest::loadLookup({{"The path is reset to {%s}.", "Chemin remis à {%s}."}});
    // With no lead text the message starts directly with the reset sentence, without empty lines
    // in front.
    modMSGFile::showPathResetMsg("", "Unknown Error");
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].text,
              "Chemin remis à " + modFilePaths::getApplicationFolder() + ".");
    // Keeps the comparison above meaningful. If the folder had no lower-case letters, a path
    // wrongly turned into capitals would look the same and the test would still pass.
    EXPECT_NE(modFilePaths::getApplicationFolder(), modFilePaths::getApplicationFolder().toUpper());
}

// The path stands between line breaks, as it was given. The wording depends on the file type, so
// the dBASE, text and FoxPro hints are compared separately.
TEST(FileMessageTexts, HintsNameThePathOnItsOwnLine) {
    // An empty table leaves the built-in English wording in place, whatever an earlier test
    // loaded.
    lwtest::loadLookup({});
    EXPECT_EQ(
        modMSGFile::getDBaseFileNameHintMsg("/data/Customers.dbf"),
        "Please make sure the dBASE file name is present in the mentioned path:\r\n"
        "/data/Customers.dbf\r\n\r\nThe file name must not exceed 8 characters excluding the file "
        "extension.\r\n\r\nAlso make sure that there are no invalid characters present in the file "
        "name.");
    // The text file hint has no sentence about eight characters; that limit appears in the dBASE
    // hint.
    EXPECT_EQ(modMSGFile::getTextFileNameHintMsg("/data/a.txt"),
              "Please make sure the Text file name is present in the mentioned "
              "path:\r\n/data/a.txt\r\n\r\n"
              "Also make sure that there are no invalid characters present in the file name.");
    // %1 is the marker of QString::arg and is used only to build the expected text here. arg()
    // returns a new string, so the same pattern serves all three paths below.
    const QString foxPro =
        "Please make sure the FoxPro file name is present in the mentioned path:\r\n%1\r\n\r\n"
        "Also make sure that there are no invalid characters present in the file name.";
    // Added directly after the final full stop of the hint, so the leading blank is needed.
    const QString freeTable =
        " and\r\nthe free table file is not part of the Visual FoxPro Database.";
    // The extension decides whether the free table sentence is added; .DBF in capitals gets it.
    EXPECT_EQ(modMSGFile::getFoxProFileNameHintMsg("/d/ORDERS.DBF"),
              foxPro.arg("/d/ORDERS.DBF") + freeTable);
    // A path ending in .dbc gets the plain hint.
    EXPECT_EQ(modMSGFile::getFoxProFileNameHintMsg("/d/orders.dbc"), foxPro.arg("/d/orders.dbc"));
    // Here .dbf is part of a folder name and the file has no extension, so a search for ".dbf"
    // anywhere in the path would give the wrong hint.
    EXPECT_EQ(modMSGFile::getFoxProFileNameHintMsg("/d.dbf/orders"), foxPro.arg("/d.dbf/orders"));
}

// A hint is one text of the store, the path put in its place as it is.
TEST(FileMessageTexts, HintsAreInTheUsersLanguage) {
    // The key is the complete hint, line breaks and marker included, and has to match to the
    // character. Looking up the text after the path was filled in would find nothing.
    lwtest::loadLookup({{"Please make sure the Text file name is present in the mentioned "
                         "path:\r\n{%s}\r\n\r\nAlso make sure that there are no invalid "
                         "characters present in the file name.",
                         "Vérifiez le chemin :\r\n{%s}\r\n\r\nEt le nom."}});
    EXPECT_EQ(modMSGFile::getTextFileNameHintMsg("/données/a.txt"),
              "Vérifiez le chemin :\r\n/données/a.txt\r\n\r\nEt le nom.");
    // Empties the table again so the French entry does not reach later tests. The check above is
    // an EXPECT, so this line runs even when it fails.
    lwtest::loadLookup({});
}
