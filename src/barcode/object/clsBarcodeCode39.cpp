/*
 * Turns raw data into a Code 39 bar stream and its readable text. Measuring and drawing take the
 * same path: getRefinedData filters the data, buildEncodedData frames it, and buildBarStream makes
 * the bars at the barcode's ratio. The later steps expect refined data, so the raw data has to
 * pass through getRefinedData first. Both paths share m_lastStream, keyed by all that the stream
 * is made from.
 */
#include "clsBarcodeCode39.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeCode39.h"

namespace {
constexpr SymbologyAnswers kCode39Answers = {
    .identifier = "CODE 39",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitOptional = true,
    .showCheckDigitInHRTextAvailable = true,
    .showStartStopBitInHRTextAvailable = true,
    .barRatioAllowed = true,
};
} // namespace

clsBarcodeCode39::clsBarcodeCode39() : clsLinearSymbology(kCode39Answers) {}

QString clsBarcodeCode39::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    return data.isEmpty() ? QString() : modBarcodeCode39::getRefinedData(data);
}

QString clsBarcodeCode39::getCheckDigit(const QString &refinedData) const {
    return modBarcodeCode39::getCheckDigit(refinedData);
}

// The check character covers the refined data alone and stands inside the closing "*". For "AB"
// the values 10 and 11 add up to 21, which is "L", so the result is "*ABL*", or "*AB*" without the
// check.
QString clsBarcodeCode39::buildEncodedData(const QString &refined, bool includeCheckDigit) const {
    return u'*' + refined + (includeCheckDigit ? getCheckDigit(refined) : QString()) + u'*';
}

QString clsBarcodeCode39::buildBarStream(const QString &refined, bool includeCheckDigit,
                                         double ratio) const {
    // The key must hold every input the lambda reads: the same data gives different bars with
    // another flag or ratio.
    return m_lastStream.get(refined, includeCheckDigit, ratio, [&] {
        return modBarcodeCode39::getBarStream(
            modBarcodeCode39::getCharacterPatterns(buildEncodedData(refined, includeCheckDigit)),
            ratio);
    });
}

int32_t clsBarcodeCode39::getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                                     const clsBarcodeProperties &properties) const {
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit,
                                  properties.getBarRatio())
                       .size());
}

bool clsBarcodeCode39::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                     const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString refined = getRefinedData(data, properties);
    const bool include = barcode.isCheckDigitIncluded();
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, include, properties.getBarRatio()),
        modLinearSymbolDrawing::composeText(refined, getCheckDigit(refined), barcode, true));
}
