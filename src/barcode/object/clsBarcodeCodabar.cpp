/*
 * Supplies Codabar to the linear barcode code. Raw data is first refined into a text with start
 * and stop letters, and both the bar count and the drawing build their bar stream from that
 * refined text. The last stream is kept in a memo, so drawing after measuring can use it again.
 */
#include "clsBarcodeCodabar.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeCodabar.h"

namespace {
// The default data is already complete: start letter A, the two data characters 00 and stop letter
// D.
constexpr SymbologyAnswers kCodabarAnswers = {
    .identifier = "CODABAR",
    .defaultData = "A00D",
    .minimumLength = 2,
    .showStartStopBitInHRTextAvailable = true,
    .barRatioAllowed = true,
};
} // namespace

clsBarcodeCodabar::clsBarcodeCodabar() : clsLinearSymbology(kCodabarAnswers) {}

QString clsBarcodeCodabar::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    return data.isEmpty() ? QString() : modBarcodeCodabar::getRefinedData(data);
}

QString clsBarcodeCodabar::buildBarStream(const QString &refined, double ratio) const {
    // The flag in the key is fixed at false because there is no check character; text and bar
    // ratio are what vary.
    return m_lastStream.get(refined, false, ratio, [&] {
        return modBarcodeCodabar::getBarStream(modBarcodeCodabar::getCharacterPatterns(refined),
                                               ratio);
    });
}

int32_t
clsBarcodeCodabar::getTotalBarsInOriginalData(const QString &data, bool,
                                              const clsBarcodeProperties &properties) const {
    return int32_t(
        buildBarStream(getRefinedData(data, properties), properties.getBarRatio()).size());
}

bool clsBarcodeCodabar::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                      const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString refined = getRefinedData(data, properties);
    // Four is the shortest complete symbol: two letters around two characters. Hiding the letters
    // affects the text only, so A00D prints as 00 under unchanged bars.
    if (refined.size() < 4) return false;
    // The start and stop letters are the first and last characters.
    const QString text = properties.getHRTextProperties().getShowStartStopBit()
                             ? refined
                             : refined.mid(1, refined.size() - 2);
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, properties.getBarRatio()), text);
}
