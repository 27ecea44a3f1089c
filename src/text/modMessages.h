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
    X(bool, showTimeoutMsg, ())                                                                    \
    X(bool, showStopPrintingMsg, ())                                                               \
    X(void, showNothingToPrintMsg, ())                                                             \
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
    X(void, showInvalidWidthMsg, ())                                                               \
    X(void, showInvalidPositionMsg, ())                                                            \
    X(bool, showRevertToDefaultsMsg, ())                                                           \
    X(bool, showInvalidSerialDataMsg, (const QString &reason))                                     \
    X(void, showFirstTenSequencesMsg, (const QString &listValues))                                 \
    X(bool, showInvalidPromptDataMsg, (const QString &reason))                                     \
    X(void, showEnterBarcodeDataMsg, (const QString &title))                                       \
    X(void, showMinimumDataLengthMsg, (int minimumLength))                                         \
    X(void, showUpcEProductCodeMsg, (const QString &title))                                        \
    X(void, showVerifyUcc128DataMsg, ())                                                           \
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
    X(void, showInvalidCode128DataMsg, (int codeSet))                                              \
    /* Nothing for an empty text. */                                                               \
    X(void, showAcquireErrorMsg, (const QString &text, const QString &title))                      \
    /* Texts returned in English; the caller passes them on as titles, which the wrapper           \
     * localises. */                                                                               \
    X(QString, getAcquisitionDeviceErrorMsg, ())                                                   \
    X(QString, getImageAcquisitionErrorMsg, ())                                                    \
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
