#include "modBarcode2d.h"

#include "IBarcode2dProperties.h"
#include "IBarcode2dSymbology.h"

#include "graphics/modAngle.h"
#include "graphics/modGraphics.h"

#include <cmath>

namespace modBarcode2d {
namespace {
// Whole mils, halves to the even neighbour.
int32_t whole(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

bool isAutomatic(const IBarcode2dProperties &barcode) {
    return barcode.getDimensionsSpecificationOption() == 1;
}

int digitOf(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}
} // namespace

int32_t calculateWidthInModules(const IBarcode2dProperties &barcode,
                                const IBarcode2dSymbology &symbology, bool withQuietZone) {
    int32_t w = withQuietZone ? 2 * barcode.getQuietZoneInModules() : 0;
    w += symbology.getStartCodewordLenInModules();
    w += (symbology.getNumOfRowIndicatorCodewordCols() + barcode.getNumOfDataCodewordCols()) *
         symbology.getCodewordLenInModules();
    return w + symbology.getStopCodewordLenInModules();
}

int32_t calculateHeightInModules(const IBarcode2dProperties &barcode,
                                 const IBarcode2dSymbology &symbology, bool withQuietZone) {
    int32_t h = withQuietZone ? 2 * barcode.getQuietZoneInModules() : 0;
    h += symbology.getStartRowHeightInModules();
    // In automatic mode a codeword row is one vertical unit high.
    h += isAutomatic(barcode)
             ? barcode.getNumOfDataCodewordRows()
             : barcode.getNumOfDataCodewordRows() * barcode.getRowHeightInModules();
    return h + symbology.getStopRowHeightInModules();
}

double calculateWidth(const IBarcode2dProperties &barcode, const IBarcode2dSymbology &symbology) {
    return barcode.getModuleWidth() * calculateWidthInModules(barcode, symbology, true);
}

double calculateSymbolWidth(const IBarcode2dProperties &barcode,
                            const IBarcode2dSymbology &symbology) {
    return barcode.getModuleWidth() * calculateWidthInModules(barcode, symbology, false);
}

double calculateHeight(const IBarcode2dProperties &barcode, const IBarcode2dSymbology &symbology) {
    return barcode.getRowHeight() * calculateHeightInModules(barcode, symbology, true);
}

double calculateSymbolHeight(const IBarcode2dProperties &barcode,
                             const IBarcode2dSymbology &symbology) {
    return barcode.getRowHeight() * calculateHeightInModules(barcode, symbology, false);
}

bool drawSymbol(devices::Surface *device, const IBarcode2dProperties &barcode,
                const IBarcode2dSymbology &symbology, const QString &moduleText) {
    if (moduleText.isEmpty()) return false;
    const int32_t columns =
        barcode.getNumOfDataCodewordCols() + symbology.getNumOfRowIndicatorCodewordCols();
    const int32_t symbolHeight = whole(calculateSymbolHeight(barcode, symbology));
    const double moduleWidth = barcode.getModuleWidth();
    const int32_t module = whole(moduleWidth);
    const int32_t quietZone = barcode.getQuietZoneInModules();
    int32_t x = whole(quietZone * moduleWidth);
    const int32_t y = whole(quietZone * barcode.getRowHeight());
    const int32_t rowHeight = isAutomatic(barcode)
                                  ? whole(barcode.getRowHeight())
                                  : whole(barcode.getRowHeight() * barcode.getRowHeightInModules());
    // The start and stop patterns run over the whole symbol height, quiet zone excluded.
    const int32_t startLength = symbology.getStartCodewordLenInModules();
    if (symbology.isStartCharDrawnSeparately() && startLength > 0) {
        if (!drawModuleRows(device, barcode, symbology, x, y, module, symbolHeight,
                            symbology.getStartCodeword(), startLength, 1, 1))
            return false;
        x = whole(startLength * moduleWidth + x);
    }
    const int32_t tokenLength = symbology.getCodewordLenInModules();
    if (!drawModuleRows(device, barcode, symbology, x, y, module, rowHeight, moduleText,
                        tokenLength, barcode.getNumOfDataCodewordRows(), columns))
        return false;
    const int32_t xStop = whole(columns * tokenLength * moduleWidth + x);
    const int32_t stopLength = symbology.getStopCodewordLenInModules();
    if (symbology.isStopCharDrawnSeparately() && stopLength > 0)
        return drawModuleRows(device, barcode, symbology, xStop, y, module, symbolHeight,
                              symbology.getStopCodeword(), stopLength, 1, 1);
    return true;
}

bool drawModuleRows(devices::Surface *device, const IBarcode2dProperties &barcode,
                    const IBarcode2dSymbology &symbology, int32_t x0, int32_t y,
                    int32_t moduleWidth, int32_t rowHeight, const QString &text,
                    int32_t tokenLength, int32_t rows, int32_t columns) {
    const QStringView all(text);
    qsizetype start = 0;
    for (int32_t r = 0; r < rows; ++r) {
        int32_t x = x0;
        for (int32_t c = 0; c < columns; ++c) {
            if (start > all.size()) return false; // fewer tokens than places
            qsizetype end = all.indexOf(u' ', start);
            if (end < 0) end = all.size();
            // A text ending in a blank has no token after it.
            if (start == all.size() && end == start) return false;
            if (!drawCodeword(device, barcode, symbology, x, y, moduleWidth, rowHeight,
                              all.sliced(start, end - start)))
                return false;
            start = end + 1;
            x += moduleWidth * tokenLength;
        }
        y += rowHeight;
    }
    return true;
}

bool drawCodeword(devices::Surface *device, const IBarcode2dProperties &barcode,
                  const IBarcode2dSymbology &symbology, int32_t x, int32_t y, int32_t moduleWidth,
                  int32_t rowHeight, QStringView token) {
    switch (symbology.getBarcodeRenderType()) {
    case 0: {
        bool bar = true;
        for (QChar c : token) {
            const int32_t w = moduleWidth * digitOf(c);
            if (bar && w > 0 && !drawModule(device, barcode, x, y, x + w, y + rowHeight))
                return false;
            x += w;
            bar = !bar;
        }
        return true;
    }
    case 1:
        for (QChar c : token) {
            if (digitOf(c) != 0 &&
                !drawModule(device, barcode, x, y, x + moduleWidth, y + rowHeight))
                return false;
            x += moduleWidth;
        }
        return true;
    default:
        return true;
    }
}

bool drawModule(devices::Surface *device, const IBarcode2dProperties &barcode, int32_t x1,
                int32_t y1, int32_t x2, int32_t y2) {
    const int32_t l = barcode.getLeft(), t = barcode.getTop();
    const int32_t w = barcode.getWidth(), h = barcode.getHeight();
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
    switch (modAngle::getOrientationIndex(barcode.getAngle())) {
    case 0:
        ax = l + x1, ay = t + y1, bx = l + x2, by = t + y2;
        break;
    case 1: // a quarter turn counter-clockwise: the symbol's top runs up the left side
        ax = l + y1, ay = t + w - x1, bx = l + y2, by = t + w - x2;
        break;
    case 2:
        ax = l + w - x1, ay = t + h - y1, bx = l + w - x2, by = t + h - y2;
        break;
    case 3:
        ax = l + h - y1, ay = t + x1, bx = l + h - y2, by = t + x2;
        break;
    default: // no placement for the turn
        break;
    }
    const uint32_t color = barcode.getForeColor();
    return modGraphics::lbwRectangle(device, ax, ay, bx, by, 0, 0, color, 0, color);
}
} // namespace modBarcode2d
