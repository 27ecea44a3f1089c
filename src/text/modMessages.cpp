// The general messages of modMessages: notices and questions of printing, documents, layers,
// data entry, data-source formats, options and acquisition, and the two input boxes.
#include "modMessages.h"

#include "MessageCalls.h"
#include "modCaptions.h"
#include "modL10.h"

#include "foundation/modMeasurements.h"

namespace modMessages {
using namespace ui;
using namespace modMessageCalls;

namespace {
// The address shown to users of card printers that do not report magnetic-stripe support.
const QString kSupportAddress = QStringLiteral("support@labelwright.org");

// Shared by two branches of showPrinterTypeDetectedMsg: the one for no known type and the one for
// the types without a text of their own. Type 6 has its own note instead. A change here alters
// both texts.
const QString kCardPrinterNote = QStringLiteral(
    "Note: You can manually select a different printer\r\ntype, but results may vary.");

// getBarcodeTooLongReason passes this both to formatLength and to getUnitAbbreviation, so the
// number and the unit written after it agree. Change the unit here, not at one of the two calls.
constexpr int32_t kInches = 1; // the measuring unit

// Names of the Code 128 code sets as the barcode dialog shows them; never localised.
QString codeSetName(int codeSet) {
    // The result goes into the {%s} of the Code 128 texts as an argument. Code set 2, for example,
    // gives "The data entered is invalid for Code Set B."
    switch (codeSet) {
    case 0:
        return QStringLiteral("Code Set Auto");
    case 1:
        return QStringLiteral("Code Set A");
    case 2:
        return QStringLiteral("Code Set B");
    case 3:
        return QStringLiteral("Code Set C");
    // A number outside 0 to 3 still gives a name that reads well in the sentence, so callers need
    // not check the code set first.
    default:
        return QStringLiteral("Code 128");
    }
}
} // namespace

// The text is shown as the caller gives it: the fourth argument is false here and in the three
// functions that follow, whereas the messages written as English literals below pass true. No
// argument list is passed either, so the caller must hand over a finished text, already in the
// user's language and with its values filled in.
void showSystemErrorMsg(const QString &text) {
    show(text, MB_OK + MB_ICONSTOP, QString(), false);
}
void showErrorMsg(const QString &text) {
    show(text, MB_OK + MB_ICONSTOP, QString(), false);
}
// Differs from showErrorMsg only in having no icon, for a text that is a plain notice.
void showPlainMsg(const QString &text) {
    show(text, MB_OK, QString(), false);
}
// The title, like the text, is the caller's and must come ready to show.
void showTitledMsg(const QString &text, const QString &title) {
    show(text, MB_OK, title, false);
}

void showCannotAllocateMemoryMsg() {
    show(QStringLiteral("Could not allocate memory!"), MB_OK + MB_ICONSTOP, QString(), true);
}
// The {%s} marks in a text are filled from the list at the end of the call, in the order in which
// they stand. Here the one mark takes the error number, so 7 gives "Error : {7}" without the
// braces: they belong to the mark.
void showCannotCreateDocumentMsg(int errorNumber) {
    show(QStringLiteral("Error : {%s}\r\nLabelwright is unable to acquire required resources to "
                        "create the selected document. Please consult Labelwright support team."),
         MB_OK + MB_ICONSTOP, QStringLiteral("Unexpected Error"), true, {errorNumber});
}
void showUnexpectedErrorMsg() {
    show(QStringLiteral("An unexpected error has occured. Please try again."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
void showPictureBoxAllocationErrorMsg() {
    show(QStringLiteral(
             "Error Code: LW80\r\n\r\nLabelwright was unable to allocate\r\nmemory for a picture "
             "box. \r\n\r\nPlease consult Labelwright Support\r\nregarding this error message."),
         MB_OK, QString(), true);
}
void showPictureBoxFreeErrorMsg() {
    show(QStringLiteral(
             "Error Code: LW79\r\n\r\nLabelwright is trying to free a\r\ncorrupted picture box. "
             "\r\n\r\nPlease consult Labelwright Support\r\nregarding this error message."),
         MB_OK, QString(), true);
}
void showQuantitiesAreZeroMsg() {
    show(QStringLiteral("No labels can be printed as all quantity values are zeros."), MB_OK,
         QStringLiteral("Quantity Values Are Zeros"), true);
}
void showNoPrintersInstalledMsg() {
    show(QStringLiteral(
             "There are no printers installed.\r\n\r\nPlease add a printer and continue. To know "
             "more about adding\r\nprinters refer to the operating system's documentation."),
         MB_OK + MB_ICONSTOP, QStringLiteral("No Printers Installed"), true);
}
void showPrinterOfflineMsg(const QString &printerName) {
    show(QStringLiteral("Error communicating with printer:{%s}"), MB_OK + MB_ICONSTOP,
         QStringLiteral("Printer Offline"), true, {printerName});
}
// The list fills the marks by position: the printer's name goes inside the quotes and the reason
// becomes a paragraph of its own. The reason is inserted as given, so it should be a whole
// sentence in the user's language; getNoReasonGivenText supplies one when there is nothing to say.
void showPrintJobFailedMsg(const QString &printerName, const QString &reason) {
    show(QStringLiteral("The labels were not printed: the printer \"{%s}\" did not take the "
                        "job.\r\n\r\n{%s}"),
         MB_OK + MB_ICONSTOP, QStringLiteral("Printing Failed"), true, {printerName, reason});
}
// The parameters run printer, media, stock, but the text names the stock first and the printer
// last. The list is therefore in the order of the text, not of the signature; keep it so when
// either changes, because all three are strings and the compiler cannot notice a swap.
void showStockDoesNotFitMediaMsg(const QString &printerName, const QString &mediaName,
                                 const QString &stockName) {
    show(QStringLiteral("The stock \"{%s}\" does not fit the media ({%s}) of the printer \"{%s}\": "
                        "its labels reach past the media's edges.\r\n\r\nPrinting has been "
                        "stopped."),
         MB_OK + MB_ICONSTOP, QStringLiteral("Printing Failed"), true,
         {stockName, mediaName, printerName});
}
// The same message as showStockDoesNotFitMediaMsg with "paper" in place of "media". They are two
// whole sentences rather than one with the word inserted, so each can be translated as a sentence.
// The list again follows the text: stock, paper, printer.
void showStockDoesNotFitPaperMsg(const QString &printerName, const QString &paperName,
                                 const QString &stockName) {
    show(QStringLiteral("The stock \"{%s}\" does not fit the paper ({%s}) of the printer \"{%s}\": "
                        "its labels reach past the paper's edges.\r\n\r\nPrinting has been "
                        "stopped."),
         MB_OK + MB_ICONSTOP, QStringLiteral("Printing Failed"), true,
         {stockName, paperName, printerName});
}
// The five minutes are fixed in the text, not passed in. Whoever changes the waiting time that
// leads to this question must change the text as well.
bool showTimeoutMsg() {
    return ask(QStringLiteral("You haven't responded in last 5 minutes!\r\nDo you need more time?"),
               MB_YESNO, QStringLiteral("Timeout!"), true);
}
bool showStopPrintingMsg() {
    return ask(QStringLiteral(
                   "Only labels processed until now will be printed.\r\nTo avoid printing even "
                   "current page, select Cancel.\r\n\r\nAre you sure you want to stop printing?"),
               MB_YESNO, QStringLiteral("Stop Printing"), true);
}
// Only the upper limit is a parameter; the lower limit, 1, is part of the text. With copies 0 and
// most 999 the user reads that 0 cannot be printed and that the number must be from 1 to 999.
// Nothing is corrected here: the text asks the user to type a new number, so the caller must let
// that happen.
void showInvalidCopiesMsg(int copies, int most) {
    show(QStringLiteral("The number of copies saved in the document, {%s}, cannot be printed: the "
                        "number of copies must be from 1 to {%s}.\r\nType the number of copies "
                        "to print."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {copies, most});
}
void showNothingToPrintMsg() {
    show(QStringLiteral("No pages to print!"), MB_OK, QStringLiteral("Nothing To Print"), true);
}
void showInvalidPageRangeMsg() {
    show(QStringLiteral("Start page can not be greater than the end page."), MB_OK,
         QStringLiteral("Invalid Page Range"), true);
}
// Only asks. The search for a paper size is left to the caller, and showAutoSelectFailedMsg is the
// message for a search that finds no match.
bool showAutoSelectPaperSizeMsg() {
    return ask(
        QStringLiteral(
            "Labelwright will try to locate a paper size \r\nthat best matches the page size of "
            "the template.\r\nThis may take a while.\r\n\r\nDo you want to continue?"),
        MB_YESNO, QStringLiteral("AutoSelect Paper Size"), true);
}
void showAutoSelectFailedMsg() {
    show(QStringLiteral("No match found, set paper size manually!"), MB_OK,
         QStringLiteral("AutoSelect Failed"), true);
}
// The document's name stands in parentheses on a line of its own, so a long path does not break up
// the sentence.
void showIncorrectPasswordMsg(const QString &documentName) {
    show(QStringLiteral(
             "The password is incorrect. Labelwright cannot open the document.\r\n({%s})"),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Incorrect Password"), true, {documentName});
}
// The answer is handed back as it comes from ask; no conversion is done here.
bool showOpenVersion1DocumentMsg() {
    return ask(
        QStringLiteral(
            "This is a 1.0 document. Do you want Labelwright to\r\nopen it as a 2.0 document?"),
        MB_YESNO, QStringLiteral("Opening 1.0 Document"), true);
}
void showPasswordMismatchMsg() {
    show(QStringLiteral("The password confirmation does not match."), MB_OK,
         QStringLiteral("Password Mismatch"), true);
}
void showSpecifyPasswordMsg() {
    show(QStringLiteral("Please enter a password."), MB_OK, QStringLiteral("Specify A Password"),
         true);
}
void showRetypePasswordMsg() {
    show(QStringLiteral("Please re-type password for confirmation."), MB_OK,
         QStringLiteral("Re-Type Password"), true);
}
void showLayerNameExistsMsg(const QString &layerName) {
    show(QStringLiteral("{%s} already exists\r\nPlease enter a unique layer name"), MB_OK,
         QStringLiteral("Layer Name Exists"), true, {layerName});
}
void showInvalidGridSizeMsg() {
    show(QStringLiteral("Grid size can not be less than or equal to zero."), MB_OK + MB_ICONSTOP,
         QString(), true);
}
void showEnterTextMsg() {
    show(QStringLiteral("Please enter the Text"), MB_OK + MB_ICONINFORMATION, QString(), true);
}
// The limit is passed in rather than written in the text, so the number shown can come from the
// same constant that the caller tests against.
void showTextTooLongMsg(int limit) {
    show(QStringLiteral("The text is longer than {%s} characters: it cannot be kept in the "
                        "document."),
         MB_OK + MB_ICONEXCLAMATION, QString(), true, {limit});
}
void showInvalidWidthMsg() {
    show(QStringLiteral("Out of range width value!"), MB_OK, QStringLiteral("Invalid Width"), true);
}
// For a box whose limits are not worth naming; showNotANumberMsg is the variant that also states
// the range. The text says that the previous value has been put back, but this function only shows
// it. The caller must restore the value itself, or the message is untrue. The same holds for each
// message below that ends in this sentence.
void showInvalidNumberMsg(const QString &text) {
    show(QStringLiteral("\"{%s}\" is not a number.\r\nThe previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text});
}
// The limits arrive as strings, already formatted by the caller, so they can be shown with the
// same decimals and decimal sign as the box uses. The unit is separate and is written once, after
// the upper limit: "0.1", "20" and "in" give "from 0.1 to 20 in".
void showLengthOutOfRangeMsg(const QString &text, const QString &min, const QString &max,
                             const QString &unit) {
    show(QStringLiteral("\"{%s}\" is out of range: the value must be from {%s} to {%s} {%s}.\r\n"
                        "The previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true,
         {text, min, max, unit});
}
// The variant of showLengthOutOfRangeMsg for a value without a unit. Use it only once the text has
// been read as a number; text that is no number at all belongs to showNotANumberMsg or
// showNotAWholeNumberMsg.
void showNumberOutOfRangeMsg(const QString &text, const QString &min, const QString &max) {
    show(QStringLiteral("\"{%s}\" is out of range: the value must be from {%s} to {%s}.\r\nThe "
                        "previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, min, max});
}
// Covers both a fraction and plain text typed into a box that takes whole numbers, which is why
// the wording names the kind of number and the range together.
void showNotAWholeNumberMsg(const QString &text, const QString &min, const QString &max) {
    show(QStringLiteral("\"{%s}\" is not a whole number: the value must be a whole number from "
                        "{%s} to {%s}.\r\nThe previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, min, max});
}
void showNotANumberMsg(const QString &text, const QString &min, const QString &max) {
    show(QStringLiteral("\"{%s}\" is not a number: the value must be a number from {%s} to {%s}."
                        "\r\nThe previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, min, max});
}
// For input such as "1,234", which is 1234 if the comma separates thousands and 1.234 if it is the
// decimal sign. Instead of guessing, the message asks for the number without a separator and names
// the decimal sign that is expected, which the caller passes in as sign.
void showAmbiguousNumberMsg(const QString &text, const QString &sign) {
    show(QStringLiteral("\"{%s}\" may be read two ways: type the number without a thousands "
                        "separator, with \"{%s}\" as its decimal sign.\r\nThe previous value has "
                        "been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, sign});
}
// Stricter in its wording than showNotAWholeNumberMsg: it also rules out a thousands separator, so
// that "1,000" is explained as well as "abc".
void showDigitsOnlyMsg(const QString &text, const QString &min, const QString &max) {
    show(QStringLiteral("\"{%s}\" is not a whole number: type digits only, without a thousands "
                        "separator, a number from {%s} to {%s}.\r\nThe previous value has been "
                        "put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, min, max});
}
// The list puts the digit count before the characters, the reverse of the parameters, because the
// text reads "at most {%s} of the characters {%s}". With "12X", the characters "0123456789" and 9
// digits, the user is told that the counter takes at most 9 of the characters 0123456789.
void showCounterValueRefusedMsg(const QString &text, const QString &characters, int digits) {
    show(QStringLiteral("\"{%s}\" cannot be counted: the counter takes at most {%s} of the "
                        "characters {%s}.\r\nThe previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true,
         {text, QString::number(digits), characters});
}
// Speaks of text, not of a value, and has the title for invalid data, since the box it serves need
// not hold a number. The second mark takes the characters that are allowed, not those that were
// refused.
void showCharactersRefusedMsg(const QString &text, const QString &characters) {
    show(QStringLiteral("\"{%s}\" cannot be typed here: this box takes only the characters {%s}."
                        "\r\nThe previous text has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Data"), true, {text, characters});
}
// The accepted form, six hexadecimal digits, is fixed in the text. A parser that came to accept
// other forms, such as three digits, would need this text changed with it.
void showNotAHexColourMsg(const QString &text) {
    show(QStringLiteral("\"{%s}\" is no colour: type six hexadecimal digits (0 to 9, A to F), "
                        "from #000000 to #FFFFFF.\r\nThe previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text});
}
// The unit is the one a bare number is read in, and units is the ready-made list of those that may
// be typed after a number. The caller joins that list; here it is inserted as one string.
void showNotALengthMsg(const QString &text, const QString &unit, const QString &units) {
    show(QStringLiteral("\"{%s}\" is not a length: type a number of {%s}, or a number followed "
                        "by one of these units: {%s}.\r\nThe previous value has been put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, unit, units});
}
// For a number followed by a word that is no unit, such as "5 foo". showNotALengthMsg is for input
// where not even the number can be read. Both offer the same two ways out, so keep the second half
// of the two texts alike.
void showUnknownLengthUnitMsg(const QString &text, const QString &unit, const QString &units) {
    show(QStringLiteral("\"{%s}\" names no unit of length: type a number of {%s}, or a number "
                        "followed by one of these units: {%s}.\r\nThe previous value has been "
                        "put back."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Number"), true, {text, unit, units});
}
void showInvalidPositionMsg() {
    show(QStringLiteral("Out of range position value!"), MB_OK, QStringLiteral("Invalid Position"),
         true);
}
// Ends differently from the range messages above: it says that the object has not been moved. The
// caller must therefore show it without having applied the position.
void showPositionOutOfRangeMsg(const QString &text, const QString &min, const QString &max,
                               const QString &unit) {
    show(QStringLiteral("\"{%s}\" is out of range: a position must be from {%s} to {%s} {%s}."
                        "\r\nThe object has not been moved."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Position"), true,
         {text, min, max, unit});
}
// One text serves both width and height, so the caller need not say which was typed. As with the
// position, the object must still have its old size when this is shown.
void showSizeOutOfRangeMsg(const QString &text, const QString &min, const QString &max,
                           const QString &unit) {
    show(QStringLiteral("\"{%s}\" is out of range: a width or height must be from {%s} to {%s} "
                        "{%s}.\r\nThe object has not been resized."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Width"), true, {text, min, max, unit});
}
// The second button, No, is the default, so pressing Enter without reading does not throw away the
// user's settings.
bool showRevertToDefaultsMsg() {
    return ask(QStringLiteral("Do you want to revert to the default settings?"),
               MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, QStringLiteral("Default Settings"),
               true);
}
// The data is known to be invalid when this is asked, so No is the default and going on takes a
// deliberate choice. The reason forms a paragraph of its own between the statement and the
// question.
bool showInvalidSerialDataMsg(const QString &reason) {
    return ask(
        QStringLiteral("Entered data is invalid\r\n\r\n{%s}\r\n\r\nDo you wish to continue?"),
        MB_YESNO + MB_DEFBUTTON2, QStringLiteral("Invalid Serial Data"), true, {reason});
}
// The values come as one string with their line breaks already in it. The number ten is only in
// the text and the title; the caller must build a list of that length.
void showFirstTenSequencesMsg(const QString &listValues) {
    show(QStringLiteral("First 10 numbers for the current settings..\r\n\r\n{%s}"), MB_OK,
         QStringLiteral("First 10 Sequences"), true, {listValues});
}
// The counterpart of showInvalidSerialDataMsg for prompts, whose data may also be incomplete. No
// is the default here too.
bool showInvalidPromptDataMsg(const QString &reason) {
    return ask(
        QStringLiteral(
            "Entered data is invalid/incomplete\r\n\r\n{%s}\r\n\r\nDo you wish to continue?"),
        MB_YESNO + MB_DEFBUTTON2, QStringLiteral("Invalid Prompt Data"), true, {reason});
}
// The title comes from the caller while the text is fixed, so one message serves different barcode
// dialogs or symbologies.
void showEnterBarcodeDataMsg(const QString &title) {
    show(QStringLiteral("Please enter data for the barcode."), MB_OK, title, true);
}
void showMinimumDataLengthMsg(int minimumLength) {
    show(QStringLiteral("The minimum data length is {%s}."), MB_OK, QStringLiteral("Invalid Data"),
         true, {minimumLength});
}
void showUpcEProductCodeMsg(const QString &title) {
    show(QStringLiteral("The product key must end between 5 and 9"), MB_OK, title, true);
}
// getVerifyUcc128DataReason returns this same text for use inside another message. Change the two
// together, so that the dialog and the reason keep saying the same thing.
void showVerifyUcc128DataMsg() {
    show(QStringLiteral("Please verify the UCC/EAN 128 data."), MB_OK,
         QStringLiteral("UCC/EAN 128"), true);
}
// A warning that lets the user go on: the label can still be printed, with the barcode cut off.
// getBarcodeCutByLabelReason words the same situation as a reason, to be inserted into a message
// that refuses to print.
void showBarcodeLargerThanLabelMsg() {
    show(QStringLiteral("The barcode does not fit on the label: it will be cut off at the "
                        "label's edge when printed."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Barcode Does Not Fit"), true);
}
// The reason is itself the whole message, and it passes false because it comes ready to show. The
// get...Reason functions below return such text: it has already been through modL10 with its
// values filled in.
void showInvalidBarcodeDataMsg(const QString &title, const QString &reason) {
    show(reason, MB_OK, title, false);
}
// First of a family of messages for a barcode, picture, counter or magnetic stripe that fails
// during printing. The Record variants name a record and its field, the Label variants only a
// label number, for data that does not come from a record. The object's name is optional and comes
// last among the parameters, but first in the text.
void showBarcodeRecordNotPrintedMsg(int record, const QString &fields, const QString &reason,
                                    const QString &object) {
    // Without a name the sentence would contain empty quotes, so there are two whole texts. Record
    // 12, field SKU and object Code1 give "The barcode 'Code1' of record 12 (field SKU) cannot be
    // printed:"; with an empty object it starts "The barcode of record 12 (field SKU)". The second
    // list has object in front, matching its extra first mark.
    if (object.isEmpty())
        show(QStringLiteral("The barcode of record {%s} (field {%s}) cannot be printed:\r\n"
                            "{%s}\r\n\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Barcode Data"), true, {record, fields, reason});
    else
        show(QStringLiteral("The barcode '{%s}' of record {%s} (field {%s}) cannot be printed:"
                            "\r\n{%s}\r\n\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Barcode Data"), true,
             {object, record, fields, reason});
}
// Names the prompt instead of a record or label. It has the exclamation icon and does not speak of
// printing being stopped, so it also fits a moment at which the user can still give another
// answer.
void showPromptValueNotPrintableMsg(const QString &prompt, const QString &reason) {
    show(QStringLiteral("The value of {%s} cannot be printed:\r\n{%s}"), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Invalid Prompt Data"), true, {prompt, reason});
}
// The list has two entries without an object and three with one. It must grow and shrink with the
// marks in the text, since nothing else ties a value to its place.
void showBarcodeLabelNotPrintedMsg(int label, const QString &reason, const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The barcode of label {%s} cannot be printed:\r\n{%s}\r\n\r\n"
                            "Printing has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Barcode Data"), true, {label, reason});
    else
        show(QStringLiteral("The barcode '{%s}' of label {%s} cannot be printed:\r\n{%s}\r\n"
                            "\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Barcode Data"), true, {object, label, reason});
}
// Has no object parameter, unlike the barcode and picture messages: the stripe is spoken of as the
// only one of its record. The fields are inserted as one string, so the caller joins the names
// when several are involved.
void showStripeRecordNotEncodedMsg(int record, const QString &fields, const QString &reason) {
    show(QStringLiteral("The magnetic stripe of record {%s} (field {%s}) cannot be encoded:\r\n"
                        "{%s}\r\n\r\nPrinting has been stopped."),
         MB_OK + MB_ICONSTOP, QStringLiteral("Magnetic Stripe Data"), true,
         {record, fields, reason});
}
void showStripeLabelNotEncodedMsg(int label, const QString &reason) {
    show(QStringLiteral("The magnetic stripe of label {%s} cannot be encoded:\r\n{%s}\r\n\r\n"
                        "Printing has been stopped."),
         MB_OK + MB_ICONSTOP, QStringLiteral("Magnetic Stripe Data"), true, {label, reason});
}
// The reason opens the message and must be a full sentence, such as the results of
// getTrackCharactersReason or getTrackLengthReason. The text promises that Cancel leaves the track
// empty, so the caller must ask again after this message and treat a cancelled box as no data for
// this card.
void showTrackAnswerRefusedMsg(const QString &reason) {
    show(QStringLiteral("{%s}\r\nType the track's data again, or choose Cancel to leave the track "
                        "empty on this card."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Magnetic Stripe Data"), true, {reason});
}
// Built like showBarcodeRecordNotPrintedMsg. The reason is usually best taken from the picture
// reasons below, which name the file, while this text names the record and the field that led to
// it.
void showPictureRecordNotPrintedMsg(int record, const QString &fields, const QString &reason,
                                    const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The picture of record {%s} (field {%s}) cannot be printed:\r\n"
                            "{%s}\r\n\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Picture Data"), true, {record, fields, reason});
    else
        show(QStringLiteral("The picture '{%s}' of record {%s} (field {%s}) cannot be printed:"
                            "\r\n{%s}\r\n\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Picture Data"), true,
             {object, record, fields, reason});
}
// Counters have only Label variants: a counter's value depends on the label's number, not on a
// field of a record, so there is no record to name.
void showCounterLabelNotPrintedMsg(int label, const QString &reason, const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The counter of label {%s} cannot be printed:\r\n{%s}\r\n\r\n"
                            "Printing has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Counter Data"), true, {label, reason});
    else
        show(QStringLiteral("The counter '{%s}' of label {%s} cannot be printed:\r\n{%s}\r\n"
                            "\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Counter Data"), true, {object, label, reason});
}
void showPictureLabelNotPrintedMsg(int label, const QString &reason, const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The picture of label {%s} cannot be printed:\r\n{%s}\r\n\r\n"
                            "Printing has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Picture Data"), true, {label, reason});
    else
        show(QStringLiteral("The picture '{%s}' of label {%s} cannot be printed:\r\n{%s}\r\n"
                            "\r\nPrinting has been stopped."),
             MB_OK + MB_ICONSTOP, QStringLiteral("Picture Data"), true, {object, label, reason});
}
// The StopsPrinting messages pair with the NotPrinted ones above. They differ in tense and icon:
// these warn with an exclamation mark that printing will stop at this label, while the others
// report with a stop sign that it has been stopped. Choose by whether printing has already ended,
// and keep the wording of each pair otherwise alike.
void showBarcodeRecordStopsPrintingMsg(int record, const QString &fields, const QString &reason,
                                       const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The barcode of record {%s} (field {%s}) cannot be printed:\r\n"
                            "{%s}\r\n\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Barcode Data"), true,
             {record, fields, reason});
    else
        show(QStringLiteral("The barcode '{%s}' of record {%s} (field {%s}) cannot be printed:"
                            "\r\n{%s}\r\n\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Barcode Data"), true,
             {object, record, fields, reason});
}
// The warning that pairs with showBarcodeLabelNotPrintedMsg, with the same rule for an empty
// object name.
void showBarcodeLabelStopsPrintingMsg(int label, const QString &reason, const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The barcode of label {%s} cannot be printed:\r\n{%s}\r\n\r\n"
                            "Printing will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Barcode Data"), true, {label, reason});
    else
        show(QStringLiteral("The barcode '{%s}' of label {%s} cannot be printed:\r\n{%s}\r\n"
                            "\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Barcode Data"), true,
             {object, label, reason});
}
// The same choice between two texts as in the barcode messages: the object's name leads the list
// only when the text has a mark for it.
void showPictureRecordStopsPrintingMsg(int record, const QString &fields, const QString &reason,
                                       const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The picture of record {%s} (field {%s}) cannot be printed:\r\n"
                            "{%s}\r\n\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Picture Data"), true,
             {record, fields, reason});
    else
        show(QStringLiteral("The picture '{%s}' of record {%s} (field {%s}) cannot be printed:"
                            "\r\n{%s}\r\n\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Picture Data"), true,
             {object, record, fields, reason});
}
void showPictureLabelStopsPrintingMsg(int label, const QString &reason, const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The picture of label {%s} cannot be printed:\r\n{%s}\r\n\r\n"
                            "Printing will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Picture Data"), true, {label, reason});
    else
        show(QStringLiteral("The picture '{%s}' of label {%s} cannot be printed:\r\n{%s}\r\n"
                            "\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Picture Data"), true,
             {object, label, reason});
}
// The warning that pairs with showCounterLabelNotPrintedMsg. For label 40 and an object named
// Counter1 it starts "The counter 'Counter1' of label 40 cannot be printed:".
void showCounterLabelStopsPrintingMsg(int label, const QString &reason, const QString &object) {
    if (object.isEmpty())
        show(QStringLiteral("The counter of label {%s} cannot be printed:\r\n{%s}\r\n\r\n"
                            "Printing will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Counter Data"), true, {label, reason});
    else
        show(QStringLiteral("The counter '{%s}' of label {%s} cannot be printed:\r\n{%s}\r\n"
                            "\r\nPrinting will stop at this label."),
             MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Counter Data"), true,
             {object, label, reason});
}
// Only asks the question and returns the answer; starting the repair is up to the caller.
bool showMDACMissingMsg() {
    return ask(QStringLiteral(
                   "Required MDAC component is missing, may require "
                   "reinstallation..\r\n\r\nLabelwright will try to run an auto-repair to fix this "
                   "problem.\r\nPlease close all other applications and any anti-virus program "
                   "before\r\nrunning auto-repair. If the auto-repair fails or the problem "
                   "persists,\r\ncontact our Technical Support Team.\r\n\r\nRun auto-repair?"),
               MB_YESNO + MB_ICONSTOP, QStringLiteral("Problem With Installation"), true);
}
void showSchemaNotSupportedMsg() {
    show(QStringLiteral("Schema not supported"), MB_OK, QString(), true);
}
void showSpecifyNumberDecimalSymbolMsg() {
    show(QStringLiteral("Please specify the number decimal symbol."), MB_OK, QString(), true);
}
void showSpecifyCurrencyDecimalSymbolMsg() {
    show(QStringLiteral("Please specify the currency decimal symbol."), MB_OK, QString(), true);
}
void showSpecifyCurrencyThousandSymbolMsg() {
    show(QStringLiteral("Please specify the currency thousand symbol."), MB_OK, QString(), true);
}
void showSpecifyDateFormatMsg() {
    show(QStringLiteral("Please specify the date format."), MB_OK, QString(), true);
}
// Shows the notice and nothing more: neither the language nor the running windows are changed
// here.
void showLanguageChangeRestartMsg() {
    show(QStringLiteral("Language change will take effect only after you restart the application."),
         MB_OK, QString(), true);
}
bool showRescanExternalDevicesMsg() {
    return ask(QStringLiteral("Do you want to rescan the external devices?"),
               MB_YESNO + MB_ICONQUESTION, QStringLiteral("Rescan External Devices"), true);
}

// The first mark is filled with a fixed name rather than with a parameter, so that the name of the
// routine stays out of the text to be translated. Only the class name varies.
void showCannotCreateObjectMsg(const QString &className) {
    show(QStringLiteral("{%s} Doesn't know how to instantiate {%s}."), MB_OK + MB_ICONSTOP,
         QString(), true, {QStringLiteral("lbwCreateObject:"), className});
}

// The printer's name is put in through a mark and the support address is joined into the text
// itself. The address is therefore part of the text that is shown with true, the form in which the
// literals elsewhere are passed, and changing it changes that text in every language.
bool showMagStripeNotSupportedMsg(const QString &printerName) {
    const QString text =
        QStringLiteral("{%s}") + kCrLf + kCrLf +
        QStringLiteral(
            "The selected printer does not appear to support magnetic\r\nstripes.  If you "
            "believe this to be incorrect, please contact\r\nus at ") +
        kSupportAddress +
        QStringLiteral(".\r\n\r\nYou may also select a printer type manually from the\r\nFile > "
                       "Print Options dialog.\r\n\r\nDo you want to continue printing?");
    // The printer's name stays an argument, so the text is the same for every printer. Joining the
    // name in as well would make a different text for each one.
    return ask(text, MB_YESNO, QStringLiteral("Magnetic Stripe Not Supported"), true,
               {printerName});
}

// Chooses between three texts. Type -1, or a type without a caption, is reported as a Windows
// compatible printer; type 6 gets its caption with advice on speed and bitmaps; any other type
// gets its caption with the note on choosing a type by hand.
void showPrinterTypeDetectedMsg(int printerType) {
    // The key holds the English caption, so that the whole text is found in every language.
    const QString caption = modCaptions::getPrinterTypeCaptionKey(printerType);
    QString text;
    // This test must come first: without it, a type whose caption is empty would be announced as
    // "Found: " with nothing after it.
    if (printerType == -1 || caption.isEmpty()) {
        text = QStringLiteral("Found: Windows Compatible Printer\r\n\r\n") + kCardPrinterNote;
    } else if (printerType == 6) {
        text = QStringLiteral("Found: ") + caption + kCrLf + kCrLf +
               QStringLiteral(
                   "Using this setting will provide dramatic speed\r\nimprovements over the "
                   "generic Windows driver for\r\nEPL2 compatible printers.\r\n\r\nNote: To "
                   "use advanced graphics and layout features,\r\nselect the Print Method > "
                   "Send Bitmap option.");
    } else {
        text = QStringLiteral("Found: ") + caption + kCrLf + kCrLf + kCardPrinterNote;
    }
    // Since the caption is joined into the text, there is one whole text for each printer type,
    // and a new type needs its own entry wherever these texts are translated. That is why the
    // caption has to be the English key and not an already localised one.
    show(text, MB_OK, QStringLiteral("Printer Type Detection"), true);
}

// Mode 1 means that the user tried to select an object; every other value gives the text about
// adding one.
void showActiveLayerHiddenMsg(int mode) {
    const QString text =
        mode == 1
            ? QStringLiteral(
                  "Can not select any object because the active\r\nlayer is not visible.")
            : QStringLiteral("Can not add object because the active\r\nlayer is not visible.");
    show(text, MB_OK, QString(), true);
}

// The words "OLE object type" go in as an argument, not as part of the text, so they are localised
// here separately. The class name is a technical name and is inserted unchanged.
void showOLEPasteNotSupportedMsg(const QString &className) {
    show(QStringLiteral(
             "Labelwright does not support OLE objects to be pasted as a text.\r\n[ {%s}: {%s} ]"),
         MB_OK + MB_ICONINFORMATION, QString(), true,
         {modL10::localizeString(QStringLiteral("OLE object type")), className});
}

// The two literals join into "Please enter data for the track {%s}", one text with one mark, so
// the number of the track is not part of the text to be looked up.
void showEmptyTrackDataMsg(int trackNumber) {
    show(QStringLiteral("Please enter data for the track ") + QStringLiteral("{%s}"),
         MB_OK + MB_ICONINFORMATION, QStringLiteral("Empty Track Data"), true, {trackNumber});
}

// For the moment when OK is chosen in a dialog: the user must change the data or the encoding
// first, so the caller should keep the dialog open. showTrackAnswerRefusedMsg is the counterpart
// for data typed during printing, where Cancel is also a way out.
void showTrackDataNotEncodableMsg(const QString &reason) {
    show(QStringLiteral("{%s}\r\nChange the track's data, or its encoding, before choosing OK."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Magnetic Stripe Data"), true, {reason});
}

// getInvalidCode128DataReason returns the same sentence as a reason. Both take the name from
// codeSetName, so the two cannot name a code set differently.
void showInvalidCode128DataMsg(int codeSet) {
    show(QStringLiteral("The data entered is invalid for {%s}."), MB_OK, QStringLiteral("Code 128"),
         true, {codeSetName(codeSet)});
}

// An empty text means that there is nothing to report, and no box appears, so callers may pass on
// a result without testing it. The text goes out with true, unlike in showErrorMsg, which fits the
// English texts that getAcquisitionDeviceErrorMsg and getImageAcquisitionErrorMsg return.
void showAcquireErrorMsg(const QString &text, const QString &title) {
    if (text.isEmpty()) return;
    show(text, MB_OK + MB_ICONSTOP, title, true);
}

// Turns a character-set number into a sentence saying what the symbology accepts. The switch picks
// only the English text; the marks are filled once at the end, so each text must keep the
// symbology first and the refused characters second. The numbers are this function's own:
// getTrackCharactersReason gives 0 to 2 other meanings.
QString getBarcodeCharactersReason(const QString &symbology, const QString &characters,
                                   int characterSet) {
    QString text;
    switch (characterSet) {
    case 0:
        text = QStringLiteral("{%s} cannot encode {%s}: it takes digits only.");
        break;
    case 1:
        // The single % near the end is one of the characters the symbology takes. It is not a
        // place for a value; those are written {%s}.
        text = QStringLiteral("{%s} cannot encode {%s}: it takes 0-9, A-Z, space and - . $ / + % "
                              "only.");
        break;
    case 2:
        text = QStringLiteral("{%s} cannot encode {%s}: it takes ASCII characters only.");
        break;
    case 3:
        text = QStringLiteral("{%s} cannot encode {%s}: it takes 0-9 and - $ : / . + between the "
                              "start and stop characters A to D.");
        break;
    case 4:
        // Unlike the other cases, the characters can be encoded, but not as they were typed: a
        // carriage return, for instance, has to be written as [[CR]].
        text = QStringLiteral("{%s} cannot encode {%s} as typed: write a control character as its "
                              "special character, such as [[CR]].");
        break;
    // An unknown set gives an empty string, not a sentence with a gap. A caller that adds a
    // character set must add a case here, or its message will carry no reason.
    default:
        return QString();
    }
    return modL10::localizeText(text, symbology, characters);
}
// Works like getBarcodeCharactersReason, but with its own numbering: 0 is the set with letters, 1
// takes digits and = only, and 2 takes printable ASCII. Passing a barcode's character-set number
// here would describe the wrong characters. An unknown set again gives an empty string.
QString getTrackCharactersReason(int trackNumber, const QString &characters, int characterSet) {
    QString text;
    switch (characterSet) {
    case 0:
        text = QStringLiteral("Track {%s} cannot encode {%s}: it takes 0-9, A-Z, space and "
                              "$ ^ ( ) / - only.");
        break;
    case 1:
        text = QStringLiteral("Track {%s} cannot encode {%s}: it takes 0-9 and = only.");
        break;
    case 2:
        text = QStringLiteral("Track {%s} cannot encode {%s}: it takes printable ASCII "
                              "characters only.");
        break;
    default:
        return QString();
    }
    return modL10::localizeText(text, trackNumber, characters);
}
// For characters that the track's encoding may well allow but that the printer's command language
// keeps for itself. That is a limit of the printer, so the sentence blames the commands and not
// the track.
QString getTrackCommandCharactersReason(int trackNumber, const QString &characters) {
    return modL10::localizeText(QStringLiteral("Track {%s} cannot encode {%s}: the card printer's "
                                               "commands use them to mark the track's data."),
                                trackNumber, characters);
}
// The digits are those the counter counts with, passed in by the caller, so the sentence also fits
// a counter that uses letters or a shortened set.
QString getCounterStartReason(const QString &start, const QString &digits) {
    return modL10::localizeText(
        QStringLiteral("The counter's start \"{%s}\" cannot be counted: it takes the digits {%s} "
                       "only."),
        start, digits);
}
// The longest length comes before the given one, as in the text. Track 2 with longest 37 and given
// 41 reads "Track 2 takes at most 37 characters; the data has 41." Both are plain numbers, so
// swapped arguments would go unnoticed.
QString getTrackLengthReason(int trackNumber, int longest, int given) {
    return modL10::localizeText(
        QStringLiteral("Track {%s} takes at most {%s} characters; the data has {%s}."), trackNumber,
        longest, given);
}
// For a symbology with one fixed length. When the check digit may be typed or left out,
// getBarcodeDigitsOrCheckReason is the one to use.
QString getBarcodeDigitsReason(const QString &symbology, int digits, int given) {
    return modL10::localizeText(QStringLiteral("{%s} takes {%s} digits; the data has {%s}."),
                                symbology, digits, given);
}
// Here digits is the count without the check digit. For EAN-8 the caller passes 7, and with five
// digits typed the text reads "EAN-8 takes 7 digits, or one more for its check digit; the data has
// 5."
QString getBarcodeDigitsOrCheckReason(const QString &symbology, int digits, int given) {
    return modL10::localizeText(
        QStringLiteral("{%s} takes {%s} digits, or one more for its check digit; the data has "
                       "{%s}."),
        symbology, digits, given);
}
// The check digit is computed by the caller. For EAN-8 data 12345678 the first seven digits give
// 0, so the user is told that the last digit must be 0.
QString getBarcodeCheckDigitReason(const QString &symbology, const QString &checkDigit) {
    return modL10::localizeText(
        QStringLiteral("The last digit of this {%s} number must be its check digit {%s}."),
        symbology, checkDigit);
}
// The three lengths are fixed in the text, so whatever tests the data must accept exactly these.
// Only the number of digits found is passed in.
QString getPostnetDigitsReason(int given) {
    return modL10::localizeText(
        QStringLiteral("POSTNET takes 5, 9 or 11 digits; the data has {%s}."), given);
}
// The three file reasons follow the steps of opening a picture: the file is not there, it cannot
// be read as a file, or it was read but holds no usable picture. Picking the right one tells the
// user whether to look at the path, at the kind of file or at its content.
QString getPictureFileNotFoundReason(const QString &path) {
    return modL10::localizeText(QStringLiteral("The picture file '{%s}' was not found."), path);
}
// The path leads to something, but not to a file that can be read. The causes in parentheses are
// examples that share one text, so the caller need not find out which of them applies.
QString getPictureFileNotReadReason(const QString &path) {
    return modL10::localizeText(
        QStringLiteral("'{%s}' is not a picture file that can be read (a folder, a device, "
                       "a link that leads nowhere, or a file too large)."),
        path);
}
// The file could be opened; its content is what failed. Empty files belong here and not to
// getPictureFileNotReadReason.
QString getPictureFileNotLoadedReason(const QString &path) {
    return modL10::localizeText(
        QStringLiteral("The file '{%s}' holds no picture that can be printed: it is empty, "
                       "damaged, cut short or too large."),
        path);
}
// For a picture stored in the field itself. There is no path to show, so the text has no mark and
// goes through localizeString instead of localizeText.
QString getFieldPictureNotLoadedReason() {
    return modL10::localizeString(
        QStringLiteral("The field holds no picture that can be printed: it is damaged, cut short "
                       "or too large."));
}
QString getCodabarLengthReason() {
    return modL10::localizeString(
        QStringLiteral("CODABAR takes at least 2 characters between its start and stop "
                       "characters."));
}
// Returns the text of showInvalidCode128DataMsg without showing it, for use as the reason in a
// longer message. Keep the two literals identical, so that one translation serves both.
QString getInvalidCode128DataReason(int codeSet) {
    return modL10::localizeText(QStringLiteral("The data entered is invalid for {%s}."),
                                codeSetName(codeSet));
}
// The same sentence as in showUpcEProductCodeMsg; change both together.
QString getUpcEProductCodeReason() {
    return modL10::localizeString(QStringLiteral("The product key must end between 5 and 9"));
}
QString getVerifyUcc128DataReason() {
    return modL10::localizeString(QStringLiteral("Please verify the UCC/EAN 128 data."));
}

// Does not test whether the barcode fits: the caller has already found that it does not, and this
// only words it. At 300 dpi, with 400 modules, 1500 mils needed and a box of 1200, the second text
// says that the modules need at least 1500 mils and that the barcode is 1200 mils long.
QString getBarcodeTooLongReason(int dpi, int modules, int neededMils, int boxMils) {
    // Past any label's length (data far too long for the box, which its bar width stretched)
    // mils stop being a length one can picture: the length needed is said in inches.
    constexpr int kLongestLabelMils = 100000;
    // 100000 mils are 100 inches. Either length reaching that limit is enough, so one message
    // never mixes a length in inches with another in mils. The first text leaves out the box's
    // length altogether and so has one value fewer, with the unit's abbreviation in the last
    // place.
    if (neededMils >= kLongestLabelMils || boxMils >= kLongestLabelMils)
        return modL10::localizeText(
            QStringLiteral("The barcode's data is too long for its box: at {%s} dpi its {%s} "
                           "modules need at least {%s} {%s}."),
            dpi, modules, modMeasurements::formatLength(neededMils, kInches),
            modMeasurements::getUnitAbbreviation(kInches));
    return modL10::localizeText(
        QStringLiteral("The barcode does not fit in its size: at {%s} dpi its {%s} modules need "
                       "at least {%s} mils, and it is {%s} mils long."),
        dpi, modules, neededMils, boxMils);
}
QString getBarcodeCutByLabelReason() {
    return modL10::localizeString(
        QStringLiteral("The barcode reaches past the edge of the label, which would cut it off."));
}

QString getNoReasonGivenText() {
    return modL10::localizeString(QStringLiteral("No reason was given."));
}

// Returned in English, unlike the reasons above, which are localised before they are returned.
// showAcquireErrorMsg takes the text in this form; shown through showErrorMsg it would go out as
// it stands.
QString getAcquisitionDeviceErrorMsg() {
    return QStringLiteral("Error Accessing Acquisition Device(s)!");
}
QString getImageAcquisitionErrorMsg() {
    return QStringLiteral("Error in Image Acquisition!");
}

// The prompt and the title are localised here, so callers pass the English texts. The default
// answer is data and is left alone. Spaces around the answer are removed: "  A1 " comes back as
// "A1".
QString showInputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) {
    QString answer;
    // A refused box and an answer of nothing but spaces both come back empty, so a caller testing
    // isEmpty cannot tell them apart. One that must know the difference needs inputBox itself.
    if (!ui::messageService().inputBox(modL10::localizeString(prompt),
                                       modL10::localizeString(title), defaultAnswer, answer))
        return QString();
    return answer.trimmed();
}

// Differs from showInputBox in what it localises: the prompt's name comes from the document and is
// shown as it is, and only the title is a text of the program, with the track's number filled in.
// The current value becomes the suggested answer; an empty QVariant gives an empty one.
QString promptForTrackData(const QString &promptName, const QVariant &currentValue,
                           int trackNumber) {
    QString answer;
    const QString title = modL10::localizeText(QStringLiteral("Track {%s} Data"), trackNumber);
    if (!ui::messageService().inputBox(promptName, title, currentValue.toString(), answer))
        return QString();
    // Spaces at either end are dropped, so track data that must begin or end with a space cannot
    // be entered this way.
    return answer.trimmed();
}
} // namespace modMessages
