/*
 * Builds a table of message boxes and runs it through a shared checker, then tests in detail what
 * a table row can't express. A row pairs a call to one modMessages function with the key text,
 * arguments, button style and title it should produce, plus two flags. The printer detection rows
 * are appended in loops, because they share a pattern and differ in code and caption. The later
 * tests use a fixture whose scripted message service records each box and hands back queued input,
 * so a test loads its lookup rows and queues its replies before it makes the call.
 */
#include "text/modMessages.h"
#include "MessageCases.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modCaptions.h"
#include "text/modL10.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {
// The texts here are lookup keys as well as expected output, so each line break and blank has to
// match the composed message exactly. This note closes the card printer texts and the Windows
// fallback text, which is why it is kept once and joined on.
const QString kCardNote = QStringLiteral(
    "Note: You can manually select a different printer\r\ntype, but results may vary.");
// Joined at start-up from the note above, so kCardNote must stay defined before it. Objects in one
// source file are initialised in the order they are written, and swapping the two would read the
// note before it is built.
const QString kWindowsFound =
    QStringLiteral("Found: Windows Compatible Printer\r\n\r\n") + kCardNote;
// Code 6 has wording of its own and does not end with kCardNote. It is held as a constant because
// it is used twice: as the expected key in the table and as the left side of a lookup row in the
// translation test below.
const QString kEpl2Found = QStringLiteral(
    "Found: Zebra / Eltron EPL2 Thermal Printer\r\n\r\nUsing this setting will provide dramatic "
    "speed\r\nimprovements over the generic Windows driver for\r\nEPL2 compatible printers.\r\n\r\n"
    "Note: To use advanced graphics and layout features,\r\nselect the Print Method > Send Bitmap "
    "option.");

// Builds the row for one printer type code. Style, title and flags are the same for all the codes,
// so only the code and the full expected text vary. The two flags at the end sit side by side and
// have the same type, so swapping them would still compile.
lwtest::MessageCase printerFound(int code, const QString &key) {
    // The same name is used for every code, so a failure that reports just the name does not tell
    // which code it came from.
    return {"showPrinterTypeDetectedMsg",
            [code] {
                // The code is captured by value because the row outlives this function: it goes
                // into the vector and is called later by the checker. A reference to the parameter
                // would be dangling by then.
                modMessages::showPrinterTypeDetectedMsg(code);
                // The message gives no answer to check, so the lambda returns a plain 0 to share
                // one callable type with the rows that do return an answer.
                return 0;
            },
            key,
            {},
            MB_OK,
            "Printer Type Detection",
            true,
            false};
}
} // namespace

namespace lwtest {
// Returns the whole table by value, built afresh on each call. Unlike the helpers above, it is
// outside the unnamed namespace, so other source files can link to it.
std::vector<MessageCase> generalMessageCases() {
    // A row is filled by position: name, call, key text, arguments, style, title and two flags.
    // The last flag is true in the rows whose lambda returns the function's result, and those are
    // the MB_YESNO rows; the MB_OK rows return 0 and have false there. MB_DEFBUTTON2 makes the
    // second button, No, the default, so a careless Enter does not agree to the question. A new
    // row should keep the answer flag, the lambda's return and the button style in step.
    std::vector<MessageCase> cases = {
        {"showCannotAllocateMemoryMsg",
         [] {
             // Called as a statement with 0 returned after it, since there is just an OK button
             // and no choice to report. The rows of this shape below follow the same pattern.
             modMessages::showCannotAllocateMemoryMsg();
             return 0;
         },
         "Could not allocate memory!",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showCannotCreateDocumentMsg",
         [] {
             // The 3 is expected as an argument and not as part of the key: the key keeps its {%s}
             // marker, so one translation serves for every number. Filled in, the first line reads
             // "Error : 3".
             modMessages::showCannotCreateDocumentMsg(3);
             return 0;
         },
         "Error : {%s}\r\nLabelwright is unable to acquire required resources to create the "
         "selected document. Please consult Labelwright support team.",
         {3},
         MB_OK + MB_ICONSTOP,
         "Unexpected Error",
         true,
         false},
        {"showUnexpectedErrorMsg",
         [] {
             // No arguments are expected here, and the key holds no {%s} marker. The two go
             // together throughout the table where the first flag is true: as many arguments as
             // markers.
             modMessages::showUnexpectedErrorMsg();
             return 0;
         },
         "An unexpected error has occured. Please try again.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showPictureBoxAllocationErrorMsg",
         [] {
             // The blank before the second pair of line breaks belongs to the key. Trimming it
             // here or in the function would make the two texts differ and would miss a
             // translation stored under the old text.
             modMessages::showPictureBoxAllocationErrorMsg();
             return 0;
         },
         "Error Code: LW80\r\n\r\nLabelwright was unable to allocate\r\nmemory for a picture box. "
         "\r\n\r\nPlease consult Labelwright Support\r\nregarding this error message.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showPictureBoxFreeErrorMsg",
         [] {
             // Differs from the allocation message in its code, LW79 against LW80, and in its
             // middle sentence. Each is a separate key with its own translation.
             modMessages::showPictureBoxFreeErrorMsg();
             return 0;
         },
         "Error Code: LW79\r\n\r\nLabelwright is trying to free a\r\ncorrupted picture box. "
         "\r\n\r\nPlease consult Labelwright Support\r\nregarding this error message.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showQuantitiesAreZeroMsg",
         [] {
             modMessages::showQuantitiesAreZeroMsg();
             return 0;
         },
         "No labels can be printed as all quantity values are zeros.",
         {},
         MB_OK,
         "Quantity Values Are Zeros",
         true,
         false},
        {"showNoPrintersInstalledMsg",
         [] {
             modMessages::showNoPrintersInstalledMsg();
             return 0;
         },
         "There are no printers installed.\r\n\r\nPlease add a printer and continue. To know more "
         "about adding\r\nprinters refer to the operating system's documentation.",
         {},
         MB_OK + MB_ICONSTOP,
         "No Printers Installed",
         true,
         false},
        {"showPrinterOfflineMsg",
         [] {
             // The marker follows the colon directly, so the shown text has no blank between them:
             // "Error communicating with printer:ARG1".
             modMessages::showPrinterOfflineMsg("ARG1");
             return 0;
         },
         "Error communicating with printer:{%s}",
         {"ARG1"},
         MB_OK + MB_ICONSTOP,
         "Printer Offline",
         true,
         false},
        {"showTimeoutMsg",
         [] { return int(modMessages::showTimeoutMsg()); },
         "You haven't responded in last 5 minutes!\r\nDo you need more time?",
         {},
         MB_YESNO,
         "Timeout!",
         true,
         true},
        {"showStopPrintingMsg",
         [] { return int(modMessages::showStopPrintingMsg()); },
         "Only labels processed until now will be printed.\r\nTo avoid printing even current page, "
         "select Cancel.\r\n\r\nAre you sure you want to stop printing?",
         {},
         MB_YESNO,
         "Stop Printing",
         true,
         true},
        {"showNothingToPrintMsg",
         [] {
             modMessages::showNothingToPrintMsg();
             return 0;
         },
         "No pages to print!",
         {},
         MB_OK,
         "Nothing To Print",
         true,
         false},
        {"showInvalidPageRangeMsg",
         [] {
             // The function takes no page numbers, so the caller has to compare start and end
             // itself and call this once the start is found to be greater.
             modMessages::showInvalidPageRangeMsg();
             return 0;
         },
         "Start page can not be greater than the end page.",
         {},
         MB_OK,
         "Invalid Page Range",
         true,
         false},
        {"showAutoSelectPaperSizeMsg",
         [] { return int(modMessages::showAutoSelectPaperSizeMsg()); },
         "Labelwright will try to locate a paper size \r\nthat best matches the page size of the "
         "template.\r\nThis may take a while.\r\n\r\nDo you want to continue?",
         {},
         MB_YESNO,
         "AutoSelect Paper Size",
         true,
         true},
        {"showAutoSelectFailedMsg",
         [] {
             modMessages::showAutoSelectFailedMsg();
             return 0;
         },
         "No match found, set paper size manually!",
         {},
         MB_OK,
         "AutoSelect Failed",
         true,
         false},
        {"showIncorrectPasswordMsg",
         [] {
             // The argument lands in parentheses on a line of its own, giving "(ARG1)" after the
             // sentence. This row also expects the exclamation icon, where most error rows use the
             // stop icon.
             modMessages::showIncorrectPasswordMsg("ARG1");
             return 0;
         },
         "The password is incorrect. Labelwright cannot open the document.\r\n({%s})",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "Incorrect Password",
         true,
         false},
        {"showOpenVersion1DocumentMsg",
         [] { return int(modMessages::showOpenVersion1DocumentMsg()); },
         "This is a 1.0 document. Do you want Labelwright to\r\nopen it as a 2.0 document?",
         {},
         MB_YESNO,
         "Opening 1.0 Document",
         true,
         true},
        {"showPasswordMismatchMsg",
         [] {
             modMessages::showPasswordMismatchMsg();
             return 0;
         },
         "The password confirmation does not match.",
         {},
         MB_OK,
         "Password Mismatch",
         true,
         false},
        {"showSpecifyPasswordMsg",
         [] {
             modMessages::showSpecifyPasswordMsg();
             return 0;
         },
         "Please enter a password.",
         {},
         MB_OK,
         "Specify A Password",
         true,
         false},
        {"showRetypePasswordMsg",
         [] {
             modMessages::showRetypePasswordMsg();
             return 0;
         },
         "Please re-type password for confirmation.",
         {},
         MB_OK,
         "Re-Type Password",
         true,
         false},
        {"showLayerNameExistsMsg",
         [] {
             // The marker opens the text, so the name passed in is the first thing shown: "ARG1
             // already exists", then the request for another name on the next line.
             modMessages::showLayerNameExistsMsg("ARG1");
             return 0;
         },
         "{%s} already exists\r\nPlease enter a unique layer name",
         {"ARG1"},
         MB_OK,
         "Layer Name Exists",
         true,
         false},
        {"showInvalidGridSizeMsg",
         [] {
             modMessages::showInvalidGridSizeMsg();
             return 0;
         },
         "Grid size can not be less than or equal to zero.",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showEnterTextMsg",
         [] {
             modMessages::showEnterTextMsg();
             return 0;
         },
         "Please enter the Text",
         {},
         MB_OK + MB_ICONINFORMATION,
         "",
         true,
         false},
        {"showInvalidWidthMsg",
         [] {
             modMessages::showInvalidWidthMsg();
             return 0;
         },
         "Out of range width value!",
         {},
         MB_OK,
         "Invalid Width",
         true,
         false},
        {"showInvalidPositionMsg",
         [] {
             modMessages::showInvalidPositionMsg();
             return 0;
         },
         "Out of range position value!",
         {},
         MB_OK,
         "Invalid Position",
         true,
         false},
        {"showRevertToDefaultsMsg",
         [] { return int(modMessages::showRevertToDefaultsMsg()); },
         "Do you want to revert to the default settings?",
         {},
         MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2,
         "Default Settings",
         true,
         true},
        {"showInvalidSerialDataMsg",
         [] { return int(modMessages::showInvalidSerialDataMsg("ARG1")); },
         "Entered data is invalid\r\n\r\n{%s}\r\n\r\nDo you wish to continue?",
         {"ARG1"},
         MB_YESNO + MB_DEFBUTTON2,
         "Invalid Serial Data",
         true,
         true},
        {"showFirstTenSequencesMsg",
         [] {
             // The argument is placed after an empty line as one block. The function takes it as
             // ready text, so the numbers must already be generated and joined by the caller.
             modMessages::showFirstTenSequencesMsg("ARG1");
             return 0;
         },
         "First 10 numbers for the current settings..\r\n\r\n{%s}",
         {"ARG1"},
         MB_OK,
         "First 10 Sequences",
         true,
         false},
        {"showInvalidPromptDataMsg",
         [] { return int(modMessages::showInvalidPromptDataMsg("ARG1")); },
         "Entered data is invalid/incomplete\r\n\r\n{%s}\r\n\r\nDo you wish to continue?",
         {"ARG1"},
         MB_YESNO + MB_DEFBUTTON2,
         "Invalid Prompt Data",
         true,
         true},
        {"showEnterBarcodeDataMsg",
         [] {
             // The title comes from the caller here, while the text is fixed. The row passes
             // "Given Title" and expects the same words back as the title, which shows that the
             // argument is not mistaken for message text.
             modMessages::showEnterBarcodeDataMsg("Given Title");
             return 0;
         },
         "Please enter data for the barcode.",
         {},
         MB_OK,
         "Given Title",
         true,
         false},
        {"showMinimumDataLengthMsg",
         [] {
             // The number goes into the text through the marker, so 3 gives "The minimum data
             // length is 3.", while the title stays fixed.
             modMessages::showMinimumDataLengthMsg(3);
             return 0;
         },
         "The minimum data length is {%s}.",
         {3},
         MB_OK,
         "Invalid Data",
         true,
         false},
        {"showUpcEProductCodeMsg",
         [] {
             // Like the barcode data message, this one takes its title from the caller and keeps
             // its own text.
             modMessages::showUpcEProductCodeMsg("Given Title");
             return 0;
         },
         "The product key must end between 5 and 9",
         {},
         MB_OK,
         "Given Title",
         true,
         false},
        {"showVerifyUcc128DataMsg",
         [] {
             modMessages::showVerifyUcc128DataMsg();
             return 0;
         },
         "Please verify the UCC/EAN 128 data.",
         {},
         MB_OK,
         "UCC/EAN 128",
         true,
         false},
        {"showMDACMissingMsg",
         [] { return int(modMessages::showMDACMissingMsg()); },
         "Required MDAC component is missing, may require reinstallation..\r\n\r\nLabelwright will "
         "try to run an auto-repair to fix this problem.\r\nPlease close all other applications "
         "and any anti-virus program before\r\nrunning auto-repair. If the auto-repair fails or "
         "the problem persists,\r\ncontact our Technical Support Team.\r\n\r\nRun auto-repair?",
         {},
         MB_YESNO + MB_ICONSTOP,
         "Problem With Installation",
         true,
         true},
        {"showSchemaNotSupportedMsg",
         [] {
             modMessages::showSchemaNotSupportedMsg();
             return 0;
         },
         "Schema not supported",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showSpecifyNumberDecimalSymbolMsg",
         [] {
             modMessages::showSpecifyNumberDecimalSymbolMsg();
             return 0;
         },
         "Please specify the number decimal symbol.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showSpecifyCurrencyDecimalSymbolMsg",
         [] {
             modMessages::showSpecifyCurrencyDecimalSymbolMsg();
             return 0;
         },
         "Please specify the currency decimal symbol.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showSpecifyCurrencyThousandSymbolMsg",
         [] {
             modMessages::showSpecifyCurrencyThousandSymbolMsg();
             return 0;
         },
         "Please specify the currency thousand symbol.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showSpecifyDateFormatMsg",
         [] {
             modMessages::showSpecifyDateFormatMsg();
             return 0;
         },
         "Please specify the date format.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showLanguageChangeRestartMsg",
         [] {
             modMessages::showLanguageChangeRestartMsg();
             return 0;
         },
         "Language change will take effect only after you restart the application.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showRescanExternalDevicesMsg",
         [] { return int(modMessages::showRescanExternalDevicesMsg()); },
         "Do you want to rescan the external devices?",
         {},
         MB_YESNO + MB_ICONQUESTION,
         "Rescan External Devices",
         true,
         true},
        {"showSystemErrorMsg",
         [] {
             // The input carries {%s} and {\n} on purpose. The row expects them back untouched and
             // with no arguments, because a system's error text may contain such characters by
             // chance. The first flag is false for this row and the three after it, whose text
             // comes whole from the caller. In the C++ literal "\\n" is a backslash and an n, not
             // a line break.
             modMessages::showSystemErrorMsg("5:  Access {%s}{\\n}");
             return 0;
         },
         "5:  Access {%s}{\\n}",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         false,
         false},
        {"showErrorMsg",
         [] {
             // The same rule as for system errors: markers in the caller's text are not filled in
             // or turned into line breaks.
             modMessages::showErrorMsg("Failed {%s}{\\n}");
             return 0;
         },
         "Failed {%s}{\\n}",
         {},
         MB_OK + MB_ICONSTOP,
         "",
         false,
         false},
        {"showPlainMsg",
         [] {
             // The text is passed through as it is, with a plain OK button and no icon.
             modMessages::showPlainMsg("ARG1");
             return 0;
         },
         "ARG1",
         {},
         MB_OK,
         "",
         false,
         false},
        {"showTitledMsg",
         [] {
             // Text and title are both strings, so exchanging them would compile. Using two
             // different values lets the row catch that.
             modMessages::showTitledMsg("ARG1", "Given Title");
             return 0;
         },
         "ARG1",
         {},
         MB_OK,
         "Given Title",
         false,
         false},
        {"showCannotCreateObjectMsg",
         [] {
             // Two markers are filled from left to right. The first value, "lbwCreateObject:", is
             // supplied by the function and the second is the caller's class name, so the result
             // reads "lbwCreateObject: Doesn't know how to instantiate clsNothing."
             modMessages::showCannotCreateObjectMsg("clsNothing");
             return 0;
         },
         "{%s} Doesn't know how to instantiate {%s}.",
         {"lbwCreateObject:", "clsNothing"},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showMagStripeNotSupportedMsg",
         [] { return int(modMessages::showMagStripeNotSupportedMsg("ARG1")); },
         "{%s}\r\n\r\nThe selected printer does not appear to support magnetic\r\nstripes.  If you "
         "believe this to be "
         "incorrect, please contact\r\nus at support@labelwright.org.\r\n\r\nYou may also select a "
         "printer type "
         "manually from the\r\nFile > Print Options dialog.\r\n\r\nDo you want to continue "
         "printing?",
         {"ARG1"},
         MB_YESNO,
         "Magnetic Stripe Not Supported",
         true,
         true},
        {"showActiveLayerHiddenMsg 1",
         [] {
             // Of the three values tried, 1 is the one that gives the "select any object" wording.
             // The number is added to the row name so that a failure shows which value was used.
             modMessages::showActiveLayerHiddenMsg(1);
             return 0;
         },
         "Can not select any object because the active\r\nlayer is not visible.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showActiveLayerHiddenMsg 0",
         [] {
             // 0 gives the "add object" wording.
             modMessages::showActiveLayerHiddenMsg(0);
             return 0;
         },
         "Can not add object because the active\r\nlayer is not visible.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showActiveLayerHiddenMsg 2",
         [] {
             // 2 gives the same text as 0. Together the three rows show that the function tests
             // for 1 and not for zero against non-zero: with the latter, 2 would give the "select"
             // wording.
             modMessages::showActiveLayerHiddenMsg(2);
             return 0;
         },
         "Can not add object because the active\r\nlayer is not visible.",
         {},
         MB_OK,
         "",
         true,
         false},
        {"showOLEPasteNotSupportedMsg",
         [] {
             // The caller passes just the type. The label "OLE object type" is the function's own
             // first argument, so the last line reads "[ OLE object type: Picture ]".
             modMessages::showOLEPasteNotSupportedMsg("Picture");
             return 0;
         },
         "Labelwright does not support OLE objects to be pasted as a text.\r\n[ {%s}: {%s} ]",
         {"OLE object type", "Picture"},
         MB_OK + MB_ICONINFORMATION,
         "",
         true,
         false},
        {"showEmptyTrackDataMsg",
         [] {
             // The track number is passed on unchanged, with no shift by one: 2 gives "track 2".
             modMessages::showEmptyTrackDataMsg(2);
             return 0;
         },
         "Please enter data for the track {%s}",
         {2},
         MB_OK + MB_ICONINFORMATION,
         "Empty Track Data",
         true,
         false},
        {"showInvalidCode128DataMsg",
         [] {
             // The number is turned into a name before it is filled in: 2 becomes "Code Set B",
             // and that name, not the number, is the expected argument.
             modMessages::showInvalidCode128DataMsg(2);
             return 0;
         },
         "The data entered is invalid for {%s}.",
         {"Code Set B"},
         MB_OK,
         "Code 128",
         true,
         false},
        {"showAcquireErrorMsg",
         [] {
             // The title is fetched from a second modMessages function and handed in, as a caller
             // would do it. The text is the caller's too, yet the first flag is true here, unlike
             // in the plain and titled rows above.
             modMessages::showAcquireErrorMsg("ARG1", modMessages::getAcquisitionDeviceErrorMsg());
             return 0;
         },
         "ARG1",
         {},
         MB_OK + MB_ICONSTOP,
         "Error Accessing Acquisition Device(s)!",
         true,
         false},
        {"showAcquireErrorMsg",
         [] {
             // Same function and text as the row before, with the other title. The row names are
             // equal, so the title is what tells the two apart in a failure.
             modMessages::showAcquireErrorMsg("ARG1", modMessages::getImageAcquisitionErrorMsg());
             return 0;
         },
         "ARG1",
         {},
         MB_OK + MB_ICONSTOP,
         "Error in Image Acquisition!",
         true,
         false},
        {"showUnknownErrorMsg",
         [] {
             modMessages::showUnknownErrorMsg("ARG1");
             return 0;
         },
         "Unknown Error in {%s}",
         {"ARG1"},
         MB_OK + MB_ICONEXCLAMATION,
         "",
         true,
         false},
        {"showOutOfMemoryErrorMsg",
         [] {
             modMessages::showOutOfMemoryErrorMsg("ARG1");
             return 0;
         },
         "Error in : {%s}\r\nCould not allocate memory!",
         {"ARG1"},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showPrinterErrorMsg",
         [] {
             // The expected arguments are in a different order from the parameters. The call takes
             // the number first, but the text names the place first, so 482, "ARG1", "ARG2" is
             // expected as "ARG1", 482, "ARG2".
             modMessages::showPrinterErrorMsg(482, "ARG1", "ARG2");
             return 0;
         },
         "Error in: {%s}\r\nPrinter Error:{%s}\r\n{%s}",
         {"ARG1", 482, "ARG2"},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
        {"showErrorReportMsg",
         [] {
             // Reordered in the same way: 13 is the first parameter but the second marker. Filled
             // in, the text reads "Error in : isPointOnLine", "Number : 13" and "Description :
             // Type mismatch" on three lines.
             modMessages::showErrorReportMsg(13, "isPointOnLine", "Type mismatch");
             return 0;
         },
         "Error in : {%s}\r\nNumber : {%s}\r\nDescription : {%s}",
         {"isPointOnLine", 13, "Type mismatch"},
         MB_OK + MB_ICONSTOP,
         "",
         true,
         false},
    };
    // These codes share the card note and differ in caption, so only the pair is listed. Code 7 is
    // a thermal printer but takes the card note as well, unlike code 6. The gaps at 6, 8 and 9 are
    // covered by the calls below.
    const std::pair<int, QString> found[] = {{0, "Zebra / Eltron Card Printer"},
                                             {1, "Fargo Card Printer"},
                                             {2, "Ultra Magicard Card Printer"},
                                             {3, "Datacard Printer"},
                                             {4, "Matica Card Printer"},
                                             {5, "Evolis Card Printer"},
                                             {7, "Zebra / Eltron ZPL2 Thermal Printer"},
                                             {10, "Javelin Card Printer"}};
    // Composes the key as the function must: "Found: ", the caption, an empty line, then the note.
    // Code 1, for example, starts "Found: Fargo Card Printer".
    for (const auto &[code, caption] : found)
        cases.push_back(
            printerFound(code, QStringLiteral("Found: ") + caption + "\r\n\r\n" + kCardNote));
    // Kept out of the loop because its text does not fit the pattern.
    cases.push_back(printerFound(6, kEpl2Found));
    // Codes without a printer type of their own fall back to the Windows text. The values cover
    // one below the range, the gap at 8 and 9, and one above the last known code 10. With the rows
    // before, each code from -1 to 11 is tested once.
    for (int code : {-1, 8, 9, 11}) cases.push_back(printerFound(code, kWindowsFound));
    return cases;
}
} // namespace lwtest

// Hands the table to the shared checker. Adding a row to the table is enough to have it tested
// here.
TEST(GeneralMessages, EachShowsItsTextStyleTitleAndAnswer) {
    lwtest::checkMessageCases(lwtest::generalMessageCases());
}

using GeneralMessageBoxes = lwtest::ScriptedMessages;

// Both the caption alone and the whole text have a lookup row. If the caption were translated
// before the text was composed, the key would no longer match the second row and the box would
// show something else.
TEST_F(GeneralMessageBoxes, PrinterFoundIsLookedUpWithTheEnglishCaptionInside) {
    // The caption inside the key stays English, so the composed text has a row of its own.
    lwtest::loadLookup({{"Zebra / Eltron EPL2 Thermal Printer", "Imprimante thermique EPL2"},
                        {kEpl2Found, "Trouvé : Imprimante thermique EPL2"}});
    // Code 6 is the one whose full text is in the lookup rows just loaded.
    modMessages::showPrinterTypeDetectedMsg(6);
    // ASSERT rather than EXPECT, since the next line reads the first box and must not run when the
    // list is empty.
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].text, "Trouvé : Imprimante thermique EPL2");
    // Asked for on its own, the caption is translated. So the English caption inside the key above
    // comes from how the message is composed and not from a lookup that failed.
    EXPECT_EQ(modCaptions::getEPL2ThermalPrinterCaption(), "Imprimante thermique EPL2");
}

// The lookup rows offer a translation for each of the three texts, so an "X", "Y" or "Z" in a
// result would show that a fixed value had been looked up by mistake.
TEST_F(GeneralMessageBoxes, FixedValuesAndReturnedTextsStayEnglish) {
    lwtest::loadLookup({{"lbwCreateObject:", "X"},
                        {"Error Accessing Acquisition Device(s)!", "Y"},
                        {"Error in Image Acquisition!", "Z"}});
    modMessages::showCannotCreateObjectMsg("clsFoo");
    ASSERT_EQ(scripted->shown().size(), 1u);
    // "lbwCreateObject:" appears unchanged although a row for it is loaded, so values put into the
    // markers are not translated here.
    EXPECT_EQ(scripted->shown()[0].text,
              "lbwCreateObject: Doesn't know how to instantiate clsFoo.");
    // The function returns the English text to its caller without a lookup, and the next check
    // shows the same for the second title.
    EXPECT_EQ(modMessages::getAcquisitionDeviceErrorMsg(),
              "Error Accessing Acquisition Device(s)!");
    EXPECT_EQ(modMessages::getImageAcquisitionErrorMsg(), "Error in Image Acquisition!");
}

// The title is filled while the text is empty, so this shows that it is the missing text that
// suppresses the box.
TEST_F(GeneralMessageBoxes, AcquireErrorWithoutTextShowsNothing) {
    modMessages::showAcquireErrorMsg("", "Scanner");
    EXPECT_TRUE(scripted->shown().empty());
}

TEST_F(GeneralMessageBoxes, InputBoxLocalisesPromptAndTitleAndTrimsTheAnswer) {
    lwtest::loadLookup({{"Name:", "Nom :"}, {"New", "Nouveau"}});
    // Replies are used up in the order they are queued, one for each call below: a padded answer,
    // one of blanks alone, then a cancel.
    scripted->queueInput("  Label 1  ");
    scripted->queueInput("   ");
    scripted->queueCancel();
    EXPECT_EQ(modMessages::showInputBox("Name:", "New", "x"), "Label 1");
    // Blanks trim down to nothing, so this result equals the one after a cancel on the next line.
    // A caller can't tell the two apart from the returned string.
    EXPECT_EQ(modMessages::showInputBox("Name:", "New", "x"), "");
    EXPECT_EQ(modMessages::showInputBox("Name:", "New", "x"), "");
    // All three calls asked the user, including the one that was cancelled. The count also
    // protects the indexed reads that follow.
    ASSERT_EQ(scripted->asked().size(), 3u);
    EXPECT_EQ(scripted->asked()[0].prompt, "Nom :");
    EXPECT_EQ(scripted->asked()[0].title, "Nouveau");
    EXPECT_EQ(scripted->asked()[0].defaultText, "x");
}

TEST_F(GeneralMessageBoxes, TrackDataPromptKeepsThePromptNameAndOffersTheCurrentValue) {
    // A local type with just these two getters is accepted, so they are all that
    // promptForTrackData needs from the object it is given.
    struct PromptedData {
        QString getFieldName() const { return "Name:"; }
        QVariant getFieldValue() const { return 1234; }
    } data;
    // A row for "Name:" is loaded although it must not be used: it proves that the field name is
    // shown as it is and not looked up.
    lwtest::loadLookup({{"Name:", "Nom :"}, {"Track {%s} Data", "Piste {%s}"}});
    scripted->queueInput(" 5678 ");
    // The answer comes back trimmed, as from showInputBox.
    EXPECT_EQ(modMessages::promptForTrackData(data, 2), "5678");
    ASSERT_EQ(scripted->asked().size(), 1u);
    EXPECT_EQ(scripted->asked()[0].prompt, "Name:");
    // The title is looked up with its marker still in place and filled afterwards: "Track {%s}
    // Data" becomes "Piste {%s}", then "Piste 2".
    EXPECT_EQ(scripted->asked()[0].title, "Piste 2");
    // The current value is a number in a QVariant and arrives as the text "1234".
    EXPECT_EQ(scripted->asked()[0].defaultText, "1234");
    // After a cancel the result is empty and not the current value 1234, so a caller that wants to
    // keep the old value has to handle that itself.
    scripted->queueCancel();
    EXPECT_EQ(modMessages::promptForTrackData(data, 1), "");
}
