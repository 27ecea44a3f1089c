/*
 * Draws a POSTNET symbol whose bars have one fixed size. Typed data is refined to digits, the
 * check digit is appended on request, and the result becomes character patterns and then a bar
 * stream. Drawing puts out the bars first and the readable text after them, while counting runs
 * the same chain and stops at the stream's length.
 */
#include "clsBarcodePostnet.h"

#include "clsBarcode.h"

#include "barcode/modBarcode.h"
#include "barcode/modBarcodePostnet.h"

namespace {
constexpr SymbologyAnswers kPostnetAnswers = {
    .identifier = "POSTNET",
    .defaultData = "00000000000",
    .maximumLength = 11,
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .separatorCharacterPresent = true,
    .textPlacementAvailable = false,
    .barWidthConstant = true,
    .barHeightConstant = true,
    .defaultTextAlignment = 3,
};
} // namespace

clsBarcodePostnet::clsBarcodePostnet() : clsLinearSymbology(kPostnetAnswers) {}

QString clsBarcodePostnet::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    return modBarcodePostnet::getRefinedData(data);
}

QString clsBarcodePostnet::getCheckDigit(const QString &refinedData) const {
    return modBarcodePostnet::getCheckDigit(refinedData);
}

// Expects refined digits. The bars and the readable text are both built from this string, so they
// agree on whether the check digit is there.
QString clsBarcodePostnet::buildEncodedData(const QString &refined, bool includeCheckDigit) const {
    return refined + (includeCheckDigit ? getCheckDigit(refined) : QString());
}

QString clsBarcodePostnet::buildBarStream(const QString &refined, bool includeCheckDigit) const {
    return modBarcodePostnet::getBarStream(
        modBarcodePostnet::getCharacterPatterns(buildEncodedData(refined, includeCheckDigit)));
}

int32_t
clsBarcodePostnet::getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                              const clsBarcodeProperties &properties) const {
    // Takes raw data and so refines it first. Eleven digits and the check digit give 2 + 12 * 5 =
    // 62 bars.
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit).size());
}

bool clsBarcodePostnet::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                      const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString refined = getRefinedData(data, properties);
    const bool include = barcode.isCheckDigitIncluded();
    const QString stream = buildBarStream(refined, include);
    const int32_t width = barcode.getWidth();
    const int32_t height = barcode.getHeight();
    // The bars stand at the box's left edge whatever its size; the text does not move them.
    if (stream.isEmpty() || !modBarcode::renderBarStream(device, x, y, width, height, stream, 0,
                                                         kBarWidth, kBarHeight, 0, properties))
        return false;
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    // Hidden text still counts as success, since the bars are drawn by now.
    if (!hr.isTextDisplayed()) return true;
    const int64_t bars = stream.size();
    // From the first bar's left edge to the last one's right edge: n bars have n - 1 spaces
    // between them, so 62 bars span 20 * 62 + 25 * 61 = 2765 mils.
    const int32_t span = int32_t(kBarWidth * bars + kBarSpace * (bars - 1));
    // Always below the bars, at the bottom of the box.
    return modBarcode::renderHRText(device, x, y, width, height, hr.getTextAlignment(), 1,
                                    int32_t((int64_t(width) - span) / 2), span,
                                    buildEncodedData(refined, include), properties);
}
