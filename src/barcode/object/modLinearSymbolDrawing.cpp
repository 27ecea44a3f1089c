/*
 * Places a linear symbol in the barcode's box and hands it to the renderers of modBarcode.
 * renderStreamAndText derives the module width from the stream's length, the margin from that
 * width and the bar band from the text height, then draws bars and text with the same figures so
 * that they line up.
 */
#include "modLinearSymbolDrawing.h"

#include "clsBarcode.h"

#include "barcode/modBarcode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace modLinearSymbolDrawing {
// With height 1000 and text height 200, the bars run from 0 to 800 for placement 1 and from 200 to
// 1000 for the others.
BarBand getBarBand(int32_t height, const clsHRTextProperties &text, int32_t textHeight) {
    if (!text.isTextDisplayed()) return {0, height};
    if (text.getTextPlacement() == 1) return {0, height - textHeight};
    return {textHeight, height};
}

int32_t getModuleWidth(int32_t width, qsizetype modules) {
    // Guards the division against an empty stream.
    if (modules <= 0) return 1;
    // 300 modules in a width of 1000 get 3 each; in a width of 100 the quotient is 0, and the
    // minimum of 1 makes the symbol wider than its box.
    return std::max<int32_t>(1, int32_t(width / modules));
}

int32_t getLeftMargin(int32_t width, qsizetype modules, int32_t moduleWidth) {
    // The product is formed in 64 bits. Width 1000 with 300 modules of 3 leaves 100, so the margin
    // is 50.
    return int32_t((int64_t(width) - int64_t(modules) * moduleWidth) / 2);
}

int32_t offsetBy(int32_t start, int64_t modules, int32_t moduleWidth) {
    const int64_t v = int64_t(start) + modules * moduleWidth;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

bool renderStreamAndText(devices::Surface *device, int32_t x, int32_t y, const clsBarcode &barcode,
                         const QString &stream, const QString &text) {
    if (stream.isEmpty()) return false;
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    const int32_t width = barcode.getWidth();
    const int32_t height = barcode.getHeight();
    const qsizetype n = stream.size();
    const int32_t m = getModuleWidth(width, n);
    const int32_t margin = getLeftMargin(width, n, m);
    const BarBand band = getBarBand(height, hr, hr.computeTextHeight());
    if (!modBarcode::renderBarStream(device, x, y, width, height, stream, margin, m, band.bottom,
                                     band.top, properties))
        return false;
    if (!hr.isTextDisplayed()) return true;
    return modBarcode::renderHRText(device, x, y, width, height, hr.getTextAlignment(),
                                    hr.getTextPlacement(), margin, offsetBy(0, n, m), text,
                                    properties);
}

QString composeText(const QString &shownData, const QString &checkDigit, const clsBarcode &barcode,
                    bool hasStartStop) {
    const clsHRTextProperties &hr = barcode.getProperties().getHRTextProperties();
    QString text = shownData;
    if (barcode.isCheckDigitIncluded() && hr.getShowCheckdigit()) text += checkDigit;
    if (hasStartStop && hr.getShowStartStopBit()) text = u'*' + text + u'*';
    return text;
}
} // namespace modLinearSymbolDrawing
