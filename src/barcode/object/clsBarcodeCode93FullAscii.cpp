/*
 * Encodes data as Code 93 Full ASCII by translating it into Code 93 characters, then adding the
 * check characters and making the bars. The refined data stays untranslated, and the translation,
 * the check characters and the readable text each start from it. Measuring and drawing share
 * buildBarStream, which works the stream out on each call.
 */
#include "clsBarcodeCode93FullAscii.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeCode93FullAscii.h"

namespace {
constexpr SymbologyAnswers kCode93FullAsciiAnswers = {
    .identifier = "CODE 93 - FULL ASCII",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .showCheckDigitInHRTextAvailable = true,
    .showStartStopBitInHRTextAvailable = true,
};
} // namespace

clsBarcodeCode93FullAscii::clsBarcodeCode93FullAscii()
    : clsLinearSymbology(kCode93FullAsciiAnswers) {}

QString clsBarcodeCode93FullAscii::getRefinedData(const QString &data,
                                                  const clsBarcodeProperties &) const {
    return data.isEmpty() ? QString() : modBarcodeCode93FullAscii::getRefinedData(data);
}

// Expects the refined data as typed, although the check characters are those of its translation; a
// caller must not translate it first.
QString clsBarcodeCode93FullAscii::getCheckDigit(const QString &refinedData) const {
    return modBarcodeCode93FullAscii::getCheckDigit(refinedData);
}

// The check characters are joined after the translation because they are already in Code 93 form.
// Joined before it, they would be translated as if they were data.
QString clsBarcodeCode93FullAscii::buildBarStream(const QString &refined,
                                                  bool includeCheckDigit) const {
    return modBarcodeCode93FullAscii::getBarStream(
        modBarcodeCode93FullAscii::translateToCode93Data(refined) +
        (includeCheckDigit ? getCheckDigit(refined) : QString()));
}

// Matches the drawn symbol only when the flag equals the barcode's own isCheckDigitIncluded(),
// which renderBarcode uses.
int32_t clsBarcodeCode93FullAscii::getTotalBarsInOriginalData(
    const QString &data, bool includeCheckDigit, const clsBarcodeProperties &properties) const {
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit).size());
}

bool clsBarcodeCode93FullAscii::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                              const QString &data,
                                              const clsBarcode &barcode) const {
    const QString refined = getRefinedData(data, barcode.getProperties());
    // The text shows the data as typed, its tags included, not the translation.
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, barcode.isCheckDigitIncluded()),
        modLinearSymbolDrawing::composeText(refined, getCheckDigit(refined), barcode, true));
}
