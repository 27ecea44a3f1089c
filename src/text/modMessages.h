// Every message box of the programs, one procedure each, grouped by theme. Each passes its fixed
// English text (the localisation key), style and title to modMisc::showMessage; a Yes/No question
// returns true only when the user answers Yes.
#pragma once
#include <QString>
#include <QVariant>

namespace modMessages {
// The caller's own texts, shown unchanged.
void showSystemErrorMsg(const QString &text);
void showErrorMsg(const QString &text);
void showPlainMsg(const QString &text);
void showTitledMsg(const QString &text, const QString &title);

void showCannotAllocateMemoryMsg();
void showCannotCreateDocumentMsg(int errorNumber);
void showUnexpectedErrorMsg();
void showPictureBoxAllocationErrorMsg();
void showPictureBoxFreeErrorMsg();
void showQuantitiesAreZeroMsg();
void showNoPrintersInstalledMsg();
void showPrinterOfflineMsg(const QString &printerName);
bool showTimeoutMsg();
bool showStopPrintingMsg();
void showNothingToPrintMsg();
void showInvalidPageRangeMsg();
bool showAutoSelectPaperSizeMsg();
void showAutoSelectFailedMsg();
void showIncorrectPasswordMsg(const QString &documentName);
bool showOpenVersion1DocumentMsg();
void showPasswordMismatchMsg();
void showSpecifyPasswordMsg();
void showRetypePasswordMsg();
void showLayerNameExistsMsg(const QString &layerName);
void showInvalidGridSizeMsg();
void showEnterTextMsg();
void showInvalidWidthMsg();
bool showRevertToDefaultsMsg();
bool showInvalidSerialDataMsg(const QString &reason);
void showFirstTenSequencesMsg(const QString &listValues);
bool showInvalidPromptDataMsg(const QString &reason);
void showEnterBarcodeDataMsg(const QString &title);
void showMinimumDataLengthMsg(int minimumLength);
void showUpcEProductCodeMsg(const QString &title);
void showVerifyUcc128DataMsg();
bool showMDACMissingMsg();
void showSchemaNotSupportedMsg();
void showSpecifyNumberDecimalSymbolMsg();
void showSpecifyCurrencyDecimalSymbolMsg();
void showSpecifyCurrencyThousandSymbolMsg();
void showSpecifyDateFormatMsg();
void showLanguageChangeRestartMsg();
bool showRescanExternalDevicesMsg();

// Messages whose text is composed or chosen.
void showCannotCreateObjectMsg(const QString &className);
bool showMagStripeNotSupportedMsg(const QString &printerName);
void showPrinterTypeDetectedMsg(int printerType);
void showActiveLayerHiddenMsg(int mode); // 1 selecting, anything else adding
void showOLEPasteNotSupportedMsg(const QString &className);
void showEmptyTrackDataMsg(int trackNumber);
void showInvalidCode128DataMsg(int codeSet);
void showAcquireErrorMsg(const QString &text, const QString &title); // nothing for an empty text

// Texts returned in English; the caller passes them on as titles, which the wrapper localises.
QString getAcquisitionDeviceErrorMsg();
QString getImageAcquisitionErrorMsg();

// Input boxes: the answer trimmed of blanks, empty on Cancel.
QString showInputBox(const QString &prompt, const QString &title, const QString &defaultAnswer);
// The prompt is the prompted value's name (not localised), the default its current value.
QString promptForTrackData(const QString &promptName, const QVariant &currentValue,
                           int trackNumber);
template <typename PromptedData>
QString promptForTrackData(PromptedData &promptedData, int trackNumber) {
    return promptForTrackData(promptedData.getFieldName(), promptedData.getFieldValue(),
                              trackNumber);
}

// Run-time error messages, chosen by the error reporter.
void showUnknownErrorMsg(const QString &procedureName);
void showOutOfMemoryErrorMsg(const QString &procedureName);
void showPrinterErrorMsg(int number, const QString &procedureName, const QString &description);
void showErrorReportMsg(int number, const QString &procedureName, const QString &description);
} // namespace modMessages
