/*
 * Encodes data as Code 39 Full ASCII by translating it into plain Code 39 characters before the
 * bars are made. The refined data stays untranslated and feeds three things: the translation in
 * buildEncodedData, the check character and the readable text. Measuring and drawing both go
 * through getRefinedData and buildBarStream, and each call builds its stream anew, as no memo is
 * kept here.
 */
#include "clsBarcodeCode39FullAscii.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeCode39FullAscii.h"

namespace {
constexpr SymbologyAnswers kCode39FullAsciiAnswers = {
    .identifier = "CODE 39 - FULL ASCII",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitOptional = true,
    .showCheckDigitInHRTextAvailable = true,
    .showStartStopBitInHRTextAvailable = true,
    .barRatioAllowed = true,
};
} // namespace

clsBarcodeCode39FullAscii::clsBarcodeCode39FullAscii()
    : clsLinearSymbology(kCode39FullAsciiAnswers) {}

QString clsBarcodeCode39FullAscii::getRefinedData(const QString &data,
                                                  const clsBarcodeProperties &) const {
    return data.isEmpty() ? QString() : modBarcodeCode39FullAscii::getRefinedData(data);
}

// Takes the refined data, not its translation; passing translated data would have it read as if it
// had been typed.
QString clsBarcodeCode39FullAscii::getCheckDigit(const QString &refinedData) const {
    return modBarcodeCode39FullAscii::getCheckDigit(refinedData);
}

// Only the data is translated; the check character is already a Code 39 character and is joined
// afterwards. For "a" the translation is "+A", with the values 41 and 10; 51 modulo 43 is 8, so
// the result is "+A8".
QString clsBarcodeCode39FullAscii::buildEncodedData(const QString &refined,
                                                    bool includeCheckDigit) const {
    return modBarcodeCode39FullAscii::translateToCode39Data(refined) +
           (includeCheckDigit ? getCheckDigit(refined) : QString());
}

QString clsBarcodeCode39FullAscii::buildBarStream(const QString &refined, bool includeCheckDigit,
                                                  double ratio) const {
    // The patterns come with the start and stop "*" around them.
    return modBarcodeCode39FullAscii::getBarStream(
        modBarcodeCode39FullAscii::getCharacterPatterns(
            buildEncodedData(refined, includeCheckDigit)),
        ratio);
}

// The count is the length of the stream that renderBarcode draws, provided the caller passes the
// flag that barcode.isCheckDigitIncluded() gives there.
int32_t clsBarcodeCode39FullAscii::getTotalBarsInOriginalData(
    const QString &data, bool includeCheckDigit, const clsBarcodeProperties &properties) const {
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit,
                                  properties.getBarRatio())
                       .size());
}

bool clsBarcodeCode39FullAscii::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                              const QString &data,
                                              const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString refined = getRefinedData(data, properties);
    const bool include = barcode.isCheckDigitIncluded();
    // The text shows the data as typed, its tags included.
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, include, properties.getBarRatio()),
        modLinearSymbolDrawing::composeText(refined, getCheckDigit(refined), barcode, true));
}
