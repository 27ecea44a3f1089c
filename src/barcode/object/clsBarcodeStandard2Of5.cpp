/*
 * Encodes digits as Standard 2 of 5 and hands the bars to the drawing code for linear symbols.
 * Counting and drawing both refine the data and build the stream through one helper with the ratio
 * of the properties, so the count fits the drawn symbol when the check digit setting is the same.
 */
#include "clsBarcodeStandard2Of5.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeStandard2Of5.h"
#include "foundation/modStringHandler.h"

namespace {
constexpr SymbologyAnswers kStandard2Of5Answers = {
    .identifier = "2/5 INDUSTRIAL",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitOptional = true,
    .checkDigitPresentByDefault = true,
    .showCheckDigitInHRTextAvailable = true,
    .barRatioAllowed = true,
};
} // namespace

clsBarcodeStandard2Of5::clsBarcodeStandard2Of5() : clsLinearSymbology(kStandard2Of5Answers) {}

QString clsBarcodeStandard2Of5::getRefinedData(const QString &data,
                                               const clsBarcodeProperties &) const {
    // Other characters are dropped, not refused: "12-34" encodes as "1234".
    return modStringHandler::filterNumbers(data);
}

QString clsBarcodeStandard2Of5::getCheckDigit(const QString &refinedData) const {
    return modBarcodeStandard2Of5::getCheckDigit(refinedData);
}

QString clsBarcodeStandard2Of5::buildBarStream(const QString &refined, bool includeCheckDigit,
                                               double ratio) const {
    // The check digit is worked out from the refined digits alone and goes last, before the
    // patterns are looked up.
    const QString encoded = refined + (includeCheckDigit ? getCheckDigit(refined) : QString());
    return modBarcodeStandard2Of5::getBarStream(
        modBarcodeStandard2Of5::getCharacterPatterns(encoded), ratio);
}

int32_t
clsBarcodeStandard2Of5::getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                                   const clsBarcodeProperties &properties) const {
    // The stream depends on the wide:narrow ratio, so the count is only good for the ratio it was
    // taken with.
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit,
                                  properties.getBarRatio())
                       .size());
}

bool clsBarcodeStandard2Of5::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                           const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString refined = getRefinedData(data, properties);
    const bool include = barcode.isCheckDigitIncluded();
    // composeText gets the check digit as a separate argument even when the bars leave it out.
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, include, properties.getBarRatio()),
        modLinearSymbolDrawing::composeText(refined, getCheckDigit(refined), barcode, false));
}
