#include "modBarcode2d.h"

#include "foundation/modStringHandler.h"

#include "IBarcode2dProperties.h"
#include "IBarcode2dSymbology.h"
#include "foundation/modNumericHandler.h"
#include "modBarcode.h"

#include "graphics/modAngle.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace modBarcode2d {
std::vector<int32_t> getSymbolCodes(const QString &data, bool &utf8, bool &lost) {
    utf8 = modStringHandler::isBeyondLatin1(data);
    std::vector<int32_t> codes =
        utf8 ? modStringHandler::toUtf8CharCodes(data) : modStringHandler::toCharCodes(data);
    lost = std::find(codes.begin(), codes.end(), modStringHandler::kNoByteCode) != codes.end();
    return codes;
}

namespace {
bool isAutomatic(const IBarcode2dProperties &barcode) {
    return barcode.getDimensionsSpecificationOption() == 1;
}

int digitOf(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// The modules of a whole symbol, row after row, each row `width` modules: 1 dark, 0 light.
struct ModuleGrid {
    int32_t rows = 0, width = 0;
    std::vector<uint8_t> cells;
    const uint8_t *row(int32_t r) const { return cells.data() + size_t(r) * size_t(width); }
};

// Marks `count` modules dark from `at`, with `room` modules from there to the row's end; a
// bar of at most eight modules is one word or-ed in.
[[gnu::always_inline]] inline void markRun(uint8_t *at, size_t count, size_t room) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0 && count <= 8 && room >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, at, sizeof word);
            word |= 0x0101010101010101u >> (8 * (8 - count));
            std::memcpy(at, &word, sizeof word);
            return;
        }
    }
    std::memset(at, 1, count);
}

// Marks the dark modules of one token from position `at` of a row `width` modules long.
[[gnu::always_inline]] inline void markToken(uint8_t *row, size_t width, size_t at,
                                             int32_t renderType, const QChar *token,
                                             size_t length) {
    if (renderType == 0) {
        bool bar = true;
        for (size_t i = 0; i < length; ++i) {
            const auto w = size_t(digitOf(token[i]));
            if (bar && at < width) markRun(row + at, std::min(w, width - at), width - at);
            at += w;
            bar = !bar;
        }
    } else if (renderType == 1) {
        // Without a branch on each module's value, which a symbol's modules do not follow.
        for (size_t i = 0; i < length && at + i < width; ++i)
            row[at + i] |= uint8_t(token[i] >= u'1' && token[i] <= u'9');
    }
}

// The grid of the module text as getModuleRows() gives it; false where that is empty.
bool readModuleGrid(const IBarcode2dProperties &barcode, const IBarcode2dSymbology &symbology,
                    const QString &moduleText, ModuleGrid &grid) {
    const int32_t rows = barcode.getNumOfDataCodewordRows();
    const int32_t width = calculateWidthInModules(barcode, symbology, false);
    const int32_t columns =
        barcode.getNumOfDataCodewordCols() + symbology.getNumOfRowIndicatorCodewordCols();
    if (moduleText.isEmpty() || rows <= 0 || width <= 0 || columns <= 0) return false;
    // Every place takes a token, and no two tokens start at the same character: a grid of more
    // places than the text has characters is refused before it is made.
    const auto n = size_t(moduleText.size());
    if (uint64_t(rows) * uint64_t(columns) > n) return false;
    const int32_t renderType = symbology.getBarcodeRenderType();
    const auto tokenLength = size_t(std::max(symbology.getCodewordLenInModules(), 0));
    const int32_t startLength =
        symbology.isStartCharDrawnSeparately() ? symbology.getStartCodewordLenInModules() : 0;
    const int32_t stopLength =
        symbology.isStopCharDrawnSeparately() ? symbology.getStopCodewordLenInModules() : 0;
    const QString start = symbology.getStartCodeword(), stop = symbology.getStopCodeword();
    const QChar *const text = moduleText.constData();
    grid.rows = rows;
    grid.width = width;
    grid.cells.assign(size_t(rows) * size_t(width), 0);
    size_t next = 0;
    for (int32_t r = 0; r < rows; ++r) {
        uint8_t *const row = grid.cells.data() + size_t(r) * size_t(width);
        size_t at = 0;
        if (startLength > 0) {
            markToken(row, size_t(width), at, renderType, start.constData(), size_t(start.size()));
            at += size_t(startLength);
        }
        for (int32_t c = 0; c < columns; ++c) {
            if (next >= n) return false; // fewer tokens than places
            size_t end = next;
            while (end < n && text[end] != u' ') ++end;
            markToken(row, size_t(width), at, renderType, text + next, end - next);
            next = end + 1;
            at += tokenLength;
        }
        if (stopLength > 0)
            markToken(row, size_t(width), at, renderType, stop.constData(), size_t(stop.size()));
    }
    return true;
}
} // namespace

// The counts of a stored grid may be anything a file holds: they are added up in 64 bits and
// the sum held within 32.
int32_t calculateWidthInModules(const IBarcode2dProperties &barcode,
                                const IBarcode2dSymbology &symbology, bool withQuietZone) {
    int64_t w = withQuietZone ? 2 * int64_t(barcode.getQuietZoneInModules()) : 0;
    w += symbology.getStartCodewordLenInModules();
    w += (int64_t(symbology.getNumOfRowIndicatorCodewordCols()) +
          barcode.getNumOfDataCodewordCols()) *
         symbology.getCodewordLenInModules();
    return modNumericHandler::saturate32(w + symbology.getStopCodewordLenInModules());
}

int32_t calculateHeightInModules(const IBarcode2dProperties &barcode,
                                 const IBarcode2dSymbology &symbology, bool withQuietZone) {
    int64_t h = withQuietZone ? 2 * int64_t(barcode.getQuietZoneInModules()) : 0;
    h += symbology.getStartRowHeightInModules();
    // In automatic mode a codeword row is one vertical unit high.
    h += isAutomatic(barcode)
             ? int64_t(barcode.getNumOfDataCodewordRows())
             : int64_t(barcode.getNumOfDataCodewordRows()) * barcode.getRowHeightInModules();
    return modNumericHandler::saturate32(h + symbology.getStopRowHeightInModules());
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

namespace {
// The symbol's box laid out in the device's pixels: every module the same whole number of pixels
// along the rows and every vertical unit the same whole number across, the whole box (quiet zone
// included) centred where its mils put it. Offsets in the symbol are whole modules along and
// whole vertical units across, so they fall on this lattice exactly.
struct DeviceLattice {
    int32_t orientation = 0;
    int64_t moduleWidth = 1, unit = 1;    // mils
    int64_t modulePx = 1, unitPx = 1;     // pixels
    int64_t alongStart = 0, alongEnd = 0; // pixels of the box along the rows (module 0, last)
    int64_t acrossStart = 0, acrossEnd = 0;
    // On a surface showing its printer's layout (a canvas), the lattice is that printer's dots
    // and each edge is shown at the surface's nearest pixel.
    const devices::Surface *device = nullptr;
    bool scaled = false;
};

// Half of x, rounded down for a negative x too.
int64_t floorHalf(int64_t x) {
    return x >= 0 ? x / 2 : -((-x + 1) / 2);
}

DeviceLattice latticeOf(const devices::Surface &device, const IBarcode2dProperties &barcode) {
    DeviceLattice g;
    const modBarcode::LayoutPixels grid(device);
    g.device = &device;
    g.scaled = grid.isScaled();
    g.orientation = modAngle::getOrientationIndex(barcode.getAngle());
    const bool turned = g.orientation == 1 || g.orientation == 3;
    g.moduleWidth = std::max(1, modNumericHandler::roundSaturated(barcode.getModuleWidth()));
    g.unit = std::max(1, modNumericHandler::roundSaturated(barcode.getRowHeight()));
    const double w = barcode.getWidth(), h = barcode.getHeight();
    const double l = barcode.getLeft(), t = barcode.getTop();
    // The pixels that fit in a module and a unit, rounded down: the symbol stays in its box.
    g.modulePx = grid.fitting(double(g.moduleWidth), turned);
    g.unitPx = grid.fitting(double(g.unit), !turned);
    const int64_t modules = int64_t(std::nearbyint(w / double(g.moduleWidth)));
    const int64_t units = int64_t(std::nearbyint(h / double(g.unit)));
    // The display box's edges in pixels: along the rows is the device's x unless turned.
    const int64_t x0 = grid.pixelX(l), x1 = grid.pixelX(l + (turned ? h : w));
    const int64_t y0 = grid.pixelY(t), y1 = grid.pixelY(t + (turned ? w : h));
    const int64_t alongFrom = turned ? y0 : x0, alongTo = turned ? y1 : x1;
    const int64_t acrossFrom = turned ? x0 : y0, acrossTo = turned ? x1 : y1;
    g.alongStart = alongFrom + floorHalf(alongTo - alongFrom - modules * g.modulePx);
    g.alongEnd = g.alongStart + modules * g.modulePx;
    g.acrossStart = acrossFrom + floorHalf(acrossTo - acrossFrom - units * g.unitPx);
    g.acrossEnd = g.acrossStart + units * g.unitPx;
    return g;
}
// A rectangle of the lattice, along from module a1 to a2 and across from unit c1 to c2 of the box
// (quiet zone included), as the device's pixels (right and bottom exclusive), turned with the
// symbol.
struct PixelRect {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};
PixelRect placeOnLattice(const DeviceLattice &g, int64_t a1, int64_t a2, int64_t c1, int64_t c2) {
    a1 *= g.modulePx, a2 *= g.modulePx, c1 *= g.unitPx, c2 *= g.unitPx;
    switch (g.orientation) {
    case 0:
        return {g.alongStart + a1, g.acrossStart + c1, g.alongStart + a2, g.acrossStart + c2};
    case 1: // a quarter turn counter-clockwise: the symbol's top runs up the left side
        return {g.acrossStart + c1, g.alongEnd - a2, g.acrossStart + c2, g.alongEnd - a1};
    case 2:
        return {g.alongEnd - a2, g.acrossEnd - c2, g.alongEnd - a1, g.acrossEnd - c1};
    case 3:
        return {g.acrossEnd - c2, g.alongStart + a1, g.acrossEnd - c1, g.alongStart + a2};
    default: // no placement for the turn
        return {};
    }
}
PixelRect placeOnDevice(const DeviceLattice &g, int64_t a1, int64_t a2, int64_t c1, int64_t c2) {
    PixelRect r = placeOnLattice(g, a1, a2, c1, c2);
    if (g.scaled && g.device && r.right > r.left && r.bottom > r.top) {
        const modBarcode::LayoutPixels grid(*g.device);
        grid.showSpan(r.left, r.right, false);
        grid.showSpan(r.top, r.bottom, true);
    }
    return r;
}

// Fills rectangles of pixels in one colour without an outline; the device's own pen and brush
// are put back when it goes.
class ModulePainter {
public:
    ModulePainter(devices::Surface &device, uint32_t color)
        : m_dc(device.dc()), m_pen(m_dc.selectPen({gdi::PS_NULL, 0, 0})),
          m_brush(m_dc.selectBrush(gdi::Brush::solid(color))) {}
    ~ModulePainter() {
        m_dc.selectBrush(m_brush);
        m_dc.selectPen(m_pen);
    }
    ModulePainter(const ModulePainter &) = delete;
    ModulePainter &operator=(const ModulePainter &) = delete;
    bool fill(const PixelRect &r) {
        if (r.right <= r.left || r.bottom <= r.top) return true;
        // A rectangle without a pen fills one pixel less each way, so it is given one more.
        return m_dc.rectangle(modNumericHandler::saturate32(r.left),
                              modNumericHandler::saturate32(r.top),
                              modNumericHandler::saturate32(r.right + 1),
                              modNumericHandler::saturate32(r.bottom + 1));
    }

private:
    gdi::Dc &m_dc;
    gdi::Pen m_pen;
    gdi::Brush m_brush;
};

// The grid of a whole symbol written straight into a picture, cell by cell, turned with the
// symbol; false (nothing drawn) where the device cannot take it so.
bool writeModuleGrid(gdi::Dc &dc, const DeviceLattice &g, int64_t quiet, const ModuleGrid &grid,
                     int64_t rowUnits) {
    // A scaled lattice's cells are not all of one size.
    if (g.scaled || g.orientation < 0 || g.orientation > 3) return false;
    const int64_t acrossPx = g.unitPx * rowUnits;
    if (g.modulePx <= 0 || acrossPx <= 0 || g.modulePx > INT32_MAX || acrossPx > INT32_MAX)
        return false;
    const PixelRect whole =
        placeOnDevice(g, quiet, quiet + grid.width, quiet, quiet + grid.rows * rowUnits);
    if (whole.left < INT32_MIN || whole.top < INT32_MIN || whole.left > INT32_MAX ||
        whole.top > INT32_MAX)
        return false;
    const QPoint origin(int(whole.left), int(whole.top));
    if (g.orientation == 0)
        return dc.fillCells(origin, QSize(int(g.modulePx), int(acrossPx)), grid.cells.data(),
                            grid.width, grid.rows);
    // The grid as the device's rows show it: a quarter turn counter-clockwise puts the symbol's
    // last column on the device's top row, a half turn reverses both ways.
    const size_t w = size_t(grid.width), h = size_t(grid.rows);
    std::vector<uint8_t> turned(w * h);
    switch (g.orientation) {
    case 1:
        for (size_t y = 0; y < w; ++y)
            for (size_t x = 0; x < h; ++x) turned[y * h + x] = grid.cells[x * w + (w - 1 - y)];
        break;
    case 2:
        std::reverse_copy(grid.cells.begin(), grid.cells.end(), turned.begin());
        break;
    default:
        for (size_t y = 0; y < w; ++y)
            for (size_t x = 0; x < h; ++x) turned[y * h + x] = grid.cells[(h - 1 - x) * w + y];
        break;
    }
    const bool sideways = g.orientation != 2;
    return dc.fillCells(
        origin,
        sideways ? QSize(int(acrossPx), int(g.modulePx)) : QSize(int(g.modulePx), int(acrossPx)),
        turned.data(), sideways ? grid.rows : grid.width, sideways ? grid.width : grid.rows);
}

// The rows of a whole symbol, each rowUnits vertical units high, painted as runs of dark modules
// inside the quiet zone. On a picture the grid is written cell by cell; elsewhere a run that the
// next rows repeat (the start and stop patterns, a column of modules) is one rectangle down all
// of them.
bool paintModuleRows(devices::Surface &device, const IBarcode2dProperties &barcode,
                     const ModuleGrid &grid, int64_t rowUnits) {
    struct Run {
        size_t from, to; // modules, end exclusive
        size_t firstRow;
    };
    const DeviceLattice g = latticeOf(device, barcode);
    const int64_t quiet = barcode.getQuietZoneInModules();
    gdi::Dc &dc = device.dc();
    const gdi::Brush brush = dc.selectBrush(gdi::Brush::solid(barcode.getForeColor()));
    if (writeModuleGrid(dc, g, quiet, grid, rowUnits)) {
        dc.selectBrush(brush);
        return true;
    }
    // The rectangles are gathered and filled all at once.
    std::vector<QRect> areas;
    const auto paint = [&](const Run &run, size_t endRow) {
        const PixelRect p = placeOnDevice(g, quiet + int64_t(run.from), quiet + int64_t(run.to),
                                          quiet + int64_t(run.firstRow) * rowUnits,
                                          quiet + int64_t(endRow) * rowUnits);
        if (p.right <= p.left || p.bottom <= p.top) return;
        const auto at = [](int64_t v) { return modNumericHandler::saturate32(v); };
        areas.emplace_back(QPoint(at(p.left), at(p.top)),
                           QPoint(at(p.right - 1), at(p.bottom - 1)));
    };
    std::vector<Run> open, next;
    const auto width = size_t(grid.width);
    for (size_t r = 0; r < size_t(grid.rows); ++r) {
        const uint8_t *const row = grid.row(int32_t(r));
        next.clear();
        size_t o = 0; // open runs are in order, as the runs of a row are
        for (size_t m = 0; m < width;) {
            if (!row[m]) {
                ++m;
                continue;
            }
            size_t end = m;
            while (end < width && row[end]) ++end;
            while (o < open.size() && open[o].from < m) paint(open[o++], r);
            if (o < open.size() && open[o].from == m && open[o].to == end)
                next.push_back(open[o++]);
            else
                next.push_back({m, end, r});
            m = end;
        }
        while (o < open.size()) paint(open[o++], r);
        std::swap(open, next);
    }
    for (const Run &run : open) paint(run, size_t(grid.rows));
    const bool drawn = dc.fillRects(areas);
    dc.selectBrush(brush);
    return drawn;
}
} // namespace

QRect getSymbolArea(const devices::Surface &device, const IBarcode2dProperties &barcode,
                    const IBarcode2dSymbology &symbology) {
    const DeviceLattice g = latticeOf(device, barcode);
    const int64_t quiet = barcode.getQuietZoneInModules();
    const PixelRect p =
        placeOnDevice(g, quiet, quiet + calculateWidthInModules(barcode, symbology, false), quiet,
                      quiet + calculateHeightInModules(barcode, symbology, false));
    if (p.right <= p.left || p.bottom <= p.top) return {};
    const auto at = [](int64_t v) { return modNumericHandler::saturate32(v); };
    return QRect(QPoint(at(p.left), at(p.top)), QPoint(at(p.right - 1), at(p.bottom - 1)));
}

bool drawSymbol(devices::Surface *device, const IBarcode2dProperties &barcode,
                const IBarcode2dSymbology &symbology, const QString &moduleText) {
    if (moduleText.isEmpty()) return false;
    // A whole symbol is painted row by row, a rectangle for each run of dark modules; a text
    // short of its grid goes token by token, so what comes before the missing token is painted.
    if (device && symbology.getStartRowHeightInModules() == 0 &&
        symbology.getStopRowHeightInModules() == 0) {
        ModuleGrid grid;
        if (readModuleGrid(barcode, symbology, moduleText, grid))
            return paintModuleRows(*device, barcode, grid,
                                   isAutomatic(barcode) ? 1 : barcode.getRowHeightInModules());
    }
    const int32_t columns =
        barcode.getNumOfDataCodewordCols() + symbology.getNumOfRowIndicatorCodewordCols();
    const int32_t symbolHeight =
        modNumericHandler::roundSaturated(calculateSymbolHeight(barcode, symbology));
    const double moduleWidth = barcode.getModuleWidth();
    const int32_t module = modNumericHandler::roundSaturated(moduleWidth);
    const int32_t quietZone = barcode.getQuietZoneInModules();
    int32_t x = modNumericHandler::roundSaturated(quietZone * moduleWidth);
    const int32_t y = modNumericHandler::roundSaturated(quietZone * barcode.getRowHeight());
    const int32_t rowHeight = isAutomatic(barcode)
                                  ? modNumericHandler::roundSaturated(barcode.getRowHeight())
                                  : modNumericHandler::roundSaturated(
                                        barcode.getRowHeight() * barcode.getRowHeightInModules());
    // The start and stop patterns run over the whole symbol height, quiet zone excluded.
    const int32_t startLength = symbology.getStartCodewordLenInModules();
    if (symbology.isStartCharDrawnSeparately() && startLength > 0) {
        if (!drawModuleRows(device, barcode, symbology, x, y, module, symbolHeight,
                            symbology.getStartCodeword(), startLength, 1, 1))
            return false;
        x = modNumericHandler::roundSaturated(startLength * moduleWidth + x);
    }
    const int32_t tokenLength = symbology.getCodewordLenInModules();
    if (!drawModuleRows(device, barcode, symbology, x, y, module, rowHeight, moduleText,
                        tokenLength, barcode.getNumOfDataCodewordRows(), columns))
        return false;
    const int32_t xStop =
        modNumericHandler::roundSaturated(columns * tokenLength * moduleWidth + x);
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

std::vector<std::vector<uint8_t>> getModuleRows(const IBarcode2dProperties &barcode,
                                                const IBarcode2dSymbology &symbology,
                                                const QString &moduleText) {
    ModuleGrid grid;
    if (!readModuleGrid(barcode, symbology, moduleText, grid)) return {};
    std::vector<std::vector<uint8_t>> out;
    out.reserve(size_t(grid.rows));
    for (int32_t r = 0; r < grid.rows; ++r) out.emplace_back(grid.row(r), grid.row(r) + grid.width);
    return out;
}

bool drawModule(devices::Surface *device, const IBarcode2dProperties &barcode, int32_t x1,
                int32_t y1, int32_t x2, int32_t y2) {
    if (!device) return false;
    const DeviceLattice g = latticeOf(*device, barcode);
    // Offsets along in modules and across in vertical units.
    const auto steps = [](int32_t offset, int64_t step) {
        return int64_t(std::nearbyint(double(offset) / double(step)));
    };
    ModulePainter painter(*device, barcode.getForeColor());
    return painter.fill(placeOnDevice(g, steps(x1, g.moduleWidth), steps(x2, g.moduleWidth),
                                      steps(y1, g.unit), steps(y2, g.unit)));
}
} // namespace modBarcode2d
