/*
 * Turns the digits of the data into an MSI bar stream and its readable text. Measuring and drawing
 * both refine the data and then call buildBarStream, which adds the check digit, makes the
 * character patterns and sets them at the barcode's ratio. The last stream is kept in
 * m_lastStream, which the two paths share.
 */
#include "clsBarcodeMSI.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeMSI.h"

namespace {
constexpr SymbologyAnswers kMSIAnswers = {
    .identifier = "MSI",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .showCheckDigitInHRTextAvailable = true,
    .barRatioAllowed = true,
};
} // namespace

clsBarcodeMSI::clsBarcodeMSI() : clsLinearSymbology(kMSIAnswers) {}

QString clsBarcodeMSI::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    return data.isEmpty() ? QString() : modBarcodeMSI::getRefinedData(data);
}

QString clsBarcodeMSI::getCheckDigit(const QString &refinedData) const {
    return modBarcodeMSI::getCheckDigit(refinedData);
}

QString clsBarcodeMSI::buildBarStream(const QString &refined, bool includeCheckDigit,
                                      double ratio) const {
    // The key holds the refined digits without the check digit, so the flag has to be part of it:
    // "1234567" is encoded as "12345674" with the check digit and unchanged without it.
    return m_lastStream.get(refined, includeCheckDigit, ratio, [&] {
        const QString encoded = refined + (includeCheckDigit ? getCheckDigit(refined) : QString());
        return modBarcodeMSI::getBarStream(modBarcodeMSI::getCharacterPatterns(encoded), ratio);
    });
}

// Gives the length of the stream for the caller's flag; it describes the drawn symbol when that
// flag is the barcode's isCheckDigitIncluded().
int32_t clsBarcodeMSI::getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                                  const clsBarcodeProperties &properties) const {
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit,
                                  properties.getBarRatio())
                       .size());
}

bool clsBarcodeMSI::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                  const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString refined = getRefinedData(data, properties);
    const bool include = barcode.isCheckDigitIncluded();
    // The last argument is false here, in line with kMSIAnswers, which does not set
    // showStartStopBitInHRTextAvailable.
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, include, properties.getBarRatio()),
        modLinearSymbolDrawing::composeText(refined, getCheckDigit(refined), barcode, false));
}
