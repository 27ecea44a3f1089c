// Every message box of the programs, one procedure each, grouped by theme. Each passes its fixed
// English text (the localisation key), style and title to modMisc::showMessage; a Yes/No question
// returns true only when the user answers Yes.
#pragma once
#include "ProcedureList.h"

#include <QString>
#include <QVariant>

namespace modMessages {
// Every procedure of the module, as X(result, name, (parameters)): the declarations below
// and the store check that calls each of them are made from this one list.
#define LW_MESSAGES_PROCEDURES(X)                                                                  \
    /* The caller's own texts, shown unchanged. */                                                 \
    X(void, showSystemErrorMsg, (const QString &text))                                             \
    X(void, showErrorMsg, (const QString &text))                                                   \
    X(void, showPlainMsg, (const QString &text))                                                   \
    X(void, showTitledMsg, (const QString &text, const QString &title))                            \
    X(void, showCannotAllocateMemoryMsg, ())                                                       \
    X(void, showCannotCreateDocumentMsg, (int errorNumber))                                        \
    X(void, showUnexpectedErrorMsg, ())                                                            \
    X(void, showPictureBoxAllocationErrorMsg, ())                                                  \
    X(void, showPictureBoxFreeErrorMsg, ())                                                        \
    X(void, showQuantitiesAreZeroMsg, ())                                                          \
    X(void, showNoPrintersInstalledMsg, ())                                                        \
    X(void, showPrinterOfflineMsg, (const QString &printerName))                                   \
    /* A print job the printer (or its driver, or the file system) did not take; the reason in     \
     * its own words. */                                                                           \
    X(void, showPrintJobFailedMsg, (const QString &printerName, const QString &reason))            \
    /* A thermal printer's media smaller than the stock: a label would be cut off or left out.     \
     * The media by its name and size, the stock by its product name. */                           \
    X(void, showStockDoesNotFitMediaMsg,                                                           \
      (const QString &printerName, const QString &mediaName, const QString &stockName))            \
    /* A sheet printer's paper smaller than the stock: a label would be cut off or left out. The   \
     * paper by its name and size, the stock by its product name. */                               \
    X(void, showStockDoesNotFitPaperMsg,                                                           \
      (const QString &printerName, const QString &paperName, const QString &stockName))            \
    X(bool, showTimeoutMsg, ())                                                                    \
    X(bool, showStopPrintingMsg, ())                                                               \
    X(void, showNothingToPrintMsg, ())                                                             \
    /* A document's saved number of copies outside what can be printed (1 to the most). */         \
    X(void, showInvalidCopiesMsg, (int copies, int most))                                          \
    X(void, showInvalidPageRangeMsg, ())                                                           \
    X(bool, showAutoSelectPaperSizeMsg, ())                                                        \
    X(void, showAutoSelectFailedMsg, ())                                                           \
    X(void, showIncorrectPasswordMsg, (const QString &documentName))                               \
    X(bool, showOpenVersion1DocumentMsg, ())                                                       \
    X(void, showPasswordMismatchMsg, ())                                                           \
    X(void, showSpecifyPasswordMsg, ())                                                            \
    X(void, showRetypePasswordMsg, ())                                                             \
    X(void, showLayerNameExistsMsg, (const QString &layerName))                                    \
    X(void, showInvalidGridSizeMsg, ())                                                            \
    X(void, showEnterTextMsg, ())                                                                  \
    /* A text typed or pasted longer than a text object may hold (limit in stored characters). */  \
    X(void, showTextTooLongMsg, (int limit))                                                       \
    X(void, showInvalidWidthMsg, ())                                                               \
    /* A length box's text that is no number; the box has put its last value back. */              \
    X(void, showInvalidNumberMsg, (const QString &text))                                           \
    /* A length box's number outside its range, the range in the box's unit; the box has put the   \
     * value from before the edit back. */                                                         \
    X(void, showLengthOutOfRangeMsg,                                                               \
      (const QString &text, const QString &min, const QString &max, const QString &unit))          \
    /* A whole-number box's number outside its range; the box has put the value from before the    \
     * edit back. */                                                                               \
    X(void, showNumberOutOfRangeMsg,                                                               \
      (const QString &text, const QString &min, const QString &max))                               \
    /* A whole-number box's text that is no whole number (a fraction, a sign, letters); the box    \
     * has put the value from before the edit back. */                                             \
    X(void, showNotAWholeNumberMsg, (const QString &text, const QString &min, const QString &max)) \
    /* A number box's text that is no number ("abc", "1e3", "0x10"), with the box's range. */      \
    X(void, showNotANumberMsg, (const QString &text, const QString &min, const QString &max))      \
    /* A number written with the language's thousands separator ("1,000" in English): the box      \
     * names the decimal sign it takes. */                                                         \
    X(void, showAmbiguousNumberMsg, (const QString &text, const QString &sign))                    \
    /* A count written with a thousands separator ("1,000"): the box takes digits only. */         \
    X(void, showDigitsOnlyMsg, (const QString &text, const QString &min, const QString &max))      \
    /* A counter's start or bound that it cannot count with: characters outside its number         \
     * system or more of them than its digits; the box has put its value back. */                  \
    X(void, showCounterValueRefusedMsg,                                                            \
      (const QString &text, const QString &characters, int digits))                                \
    /* Characters a box of a character set cannot take (a barcode's data): the box keeps the       \
     * text it held before they came. */                                                           \
    X(void, showCharactersRefusedMsg, (const QString &text, const QString &characters))            \
    /* A colour box's text that is no colour of six hexadecimal digits. */                         \
    X(void, showNotAHexColourMsg, (const QString &text))                                           \
    /* A length box's text that is no number, and a number followed by letters that name no        \
     * unit of length: each names the box's unit and the units a length may name. */               \
    X(void, showNotALengthMsg, (const QString &text, const QString &unit, const QString &units))   \
    X(void, showUnknownLengthUnitMsg,                                                              \
      (const QString &text, const QString &unit, const QString &units))                            \
    X(void, showInvalidPositionMsg, ())                                                            \
    /* A place or a size typed in the property band that the object cannot take, with the range    \
     * in the display unit; the object keeps its place and size. */                                \
    X(void, showPositionOutOfRangeMsg,                                                             \
      (const QString &text, const QString &min, const QString &max, const QString &unit))          \
    X(void, showSizeOutOfRangeMsg,                                                                 \
      (const QString &text, const QString &min, const QString &max, const QString &unit))          \
    X(bool, showRevertToDefaultsMsg, ())                                                           \
    X(bool, showInvalidSerialDataMsg, (const QString &reason))                                     \
    X(void, showFirstTenSequencesMsg, (const QString &listValues))                                 \
    X(bool, showInvalidPromptDataMsg, (const QString &reason))                                     \
    X(void, showEnterBarcodeDataMsg, (const QString &title))                                       \
    X(void, showMinimumDataLengthMsg, (int minimumLength))                                         \
    X(void, showUpcEProductCodeMsg, (const QString &title))                                        \
    X(void, showVerifyUcc128DataMsg, ())                                                           \
    X(void, showBarcodeLargerThanLabelMsg, ())                                                     \
    /* The barcode dialog refuses fixed data its symbology cannot encode as it stands: the         \
     * reason (getBarcode...Reason) under the symbology's name. */                                 \
    X(void, showInvalidBarcodeDataMsg, (const QString &title, const QString &reason))              \
    /* The print run stopped at a barcode whose data could not be printed as it stands: a record   \
     * of the data source and its fields, or a label of a run without records; the barcode object  \
     * named when it has a name. */                                                                \
    X(void, showBarcodeRecordNotPrintedMsg,                                                        \
      (int record, const QString &fields, const QString &reason, const QString &object))           \
    X(void, showBarcodeLabelNotPrintedMsg,                                                         \
      (int label, const QString &reason, const QString &object))                                   \
    /* The print run stopped at a card whose magnetic stripe holds a value its track cannot        \
     * encode as it stands (getTrack...Reason): a record and its fields, or a label. */            \
    X(void, showStripeRecordNotEncodedMsg,                                                         \
      (int record, const QString &fields, const QString &reason))                                  \
    X(void, showStripeLabelNotEncodedMsg, (int label, const QString &reason))                      \
    /* The print run stopped at a label whose counter holds a start it cannot count                \
     * (getCounterStartReason); the counter's object named when it has a name. */                  \
    X(void, showCounterLabelNotPrintedMsg,                                                         \
      (int label, const QString &reason, const QString &object))                                   \
    /* An answer typed for a prompted track that the track cannot take; it is asked again. */      \
    X(void, showTrackAnswerRefusedMsg, (const QString &reason))                                    \
    /* The print run stopped at a database picture its record names that could not be printed      \
     * (getPicture...Reason): a record and its fields, or a label; the picture object named when   \
     * it has a name. */                                                                           \
    X(void, showPictureRecordNotPrintedMsg,                                                        \
      (int record, const QString &fields, const QString &reason, const QString &object))           \
    X(void, showPictureLabelNotPrintedMsg,                                                         \
      (int label, const QString &reason, const QString &object))                                   \
    /* A preview met a label the print run would stop at, as above: the print's own words, and     \
     * that printing will stop there. */                                                           \
    X(void, showBarcodeRecordStopsPrintingMsg,                                                     \
      (int record, const QString &fields, const QString &reason, const QString &object))           \
    X(void, showBarcodeLabelStopsPrintingMsg,                                                      \
      (int label, const QString &reason, const QString &object))                                   \
    X(void, showPictureRecordStopsPrintingMsg,                                                     \
      (int record, const QString &fields, const QString &reason, const QString &object))           \
    X(void, showPictureLabelStopsPrintingMsg,                                                      \
      (int label, const QString &reason, const QString &object))                                   \
    X(void, showCounterLabelStopsPrintingMsg,                                                      \
      (int label, const QString &reason, const QString &object))                                   \
    /* A value typed at print time that its barcode cannot encode as it stands. */                 \
    X(void, showPromptValueNotPrintableMsg, (const QString &prompt, const QString &reason))        \
    X(bool, showMDACMissingMsg, ())                                                                \
    X(void, showSchemaNotSupportedMsg, ())                                                         \
    X(void, showSpecifyNumberDecimalSymbolMsg, ())                                                 \
    X(void, showSpecifyCurrencyDecimalSymbolMsg, ())                                               \
    X(void, showSpecifyCurrencyThousandSymbolMsg, ())                                              \
    X(void, showSpecifyDateFormatMsg, ())                                                          \
    X(void, showLanguageChangeRestartMsg, ())                                                      \
    X(bool, showRescanExternalDevicesMsg, ())                                                      \
    /* Messages whose text is composed or chosen. */                                               \
    X(void, showCannotCreateObjectMsg, (const QString &className))                                 \
    X(bool, showMagStripeNotSupportedMsg, (const QString &printerName))                            \
    X(void, showPrinterTypeDetectedMsg, (int printerType))                                         \
    /* Mode 1 selecting, anything else adding. */                                                  \
    X(void, showActiveLayerHiddenMsg, (int mode))                                                  \
    X(void, showOLEPasteNotSupportedMsg, (const QString &className))                               \
    X(void, showEmptyTrackDataMsg, (int trackNumber))                                              \
    /* The stripe dialog's OK refused: a track's typed data (its fixed text, its counter's prefix  \
     * or suffix) cannot be encoded as it stands (getTrack...Reason). */                           \
    X(void, showTrackDataNotEncodableMsg, (const QString &reason))                                 \
    X(void, showInvalidCode128DataMsg, (int codeSet))                                              \
    /* Nothing for an empty text. */                                                               \
    X(void, showAcquireErrorMsg, (const QString &text, const QString &title))                      \
    /* Texts returned in English; the caller passes them on as titles, which the wrapper           \
     * localises. */                                                                               \
    X(QString, getAcquisitionDeviceErrorMsg, ())                                                   \
    X(QString, getImageAcquisitionErrorMsg, ())                                                    \
    X(QString, getNoReasonGivenText, ())                                                           \
    /* Why barcode data cannot be encoded as it stands, in the user's language. The characters     \
     * refused are outside the set: 0 digits, 1 Code 39 and 93, 2 ASCII, 3 Codabar. */             \
    X(QString, getBarcodeCharactersReason,                                                         \
      (const QString &symbology, const QString &characters, int characterSet))                     \
    X(QString, getBarcodeDigitsReason, (const QString &symbology, int digits, int given))          \
    /* UPC-A, EAN-13 and EAN-8, which may end with their check digit. */                           \
    X(QString, getBarcodeDigitsOrCheckReason, (const QString &symbology, int digits, int given))   \
    X(QString, getBarcodeCheckDigitReason, (const QString &symbology, const QString &checkDigit))  \
    X(QString, getPostnetDigitsReason, (int given))                                                \
    X(QString, getCodabarLengthReason, ())                                                         \
    X(QString, getInvalidCode128DataReason, (int codeSet))                                         \
    X(QString, getUpcEProductCodeReason, ())                                                       \
    X(QString, getVerifyUcc128DataReason, ())                                                      \
    /* Why a barcode cannot be printed as designed: its modules cannot be one printer dot each     \
     * inside its box (the resolution, the modules, the mils they need and the box's length), or   \
     * the label's edge would cut the symbol. */                                                   \
    X(QString, getBarcodeTooLongReason, (int dpi, int modules, int neededMils, int boxMils))       \
    X(QString, getBarcodeCutByLabelReason, ())                                                     \
    /* Why a magnetic stripe track's value cannot be encoded as it stands. The characters          \
     * refused are outside the set: 0 ISO track 1, 1 ISO tracks 2 and 3, 2 CUSTOM. */              \
    X(QString, getTrackCharactersReason,                                                           \
      (int trackNumber, const QString &characters, int characterSet))                              \
    X(QString, getTrackLengthReason, (int trackNumber, int longest, int given))                    \
    /* A counter's stored start written with characters its number system does not count with. */  \
    X(QString, getCounterStartReason, (const QString &start, const QString &digits))               \
    /* The characters a card printer's stripe commands use around a track's data. */               \
    X(QString, getTrackCommandCharactersReason, (int trackNumber, const QString &characters))      \
    /* Why a record's picture cannot be printed: its file is missing or cannot be read, or its     \
     * bytes (a file's, a field's) are no picture that can be loaded. */                           \
    X(QString, getPictureFileNotFoundReason, (const QString &path))                                \
    X(QString, getPictureFileNotReadReason, (const QString &path))                                 \
    X(QString, getPictureFileNotLoadedReason, (const QString &path))                               \
    X(QString, getFieldPictureNotLoadedReason, ())                                                 \
    /* Input boxes: the answer trimmed of blanks, empty on Cancel. */                              \
    X(QString, showInputBox,                                                                       \
      (const QString &prompt, const QString &title, const QString &defaultAnswer))                 \
    /* The prompt is the prompted value's name (not localised), the default its current value. */  \
    X(QString, promptForTrackData,                                                                 \
      (const QString &promptName, const QVariant &currentValue, int trackNumber))                  \
    /* Run-time error messages, chosen by the error reporter. */                                   \
    X(void, showUnknownErrorMsg, (const QString &procedureName))                                   \
    X(void, showOutOfMemoryErrorMsg, (const QString &procedureName))                               \
    X(void, showPrinterErrorMsg,                                                                   \
      (int number, const QString &procedureName, const QString &description))                      \
    X(void, showErrorReportMsg,                                                                    \
      (int number, const QString &procedureName, const QString &description))

LW_DECLARE_PROCEDURES(LW_MESSAGES_PROCEDURES)

template <typename PromptedData>
QString promptForTrackData(PromptedData &promptedData, int trackNumber) {
    return promptForTrackData(promptedData.getFieldName(), promptedData.getFieldValue(),
                              trackNumber);
}
} // namespace modMessages
