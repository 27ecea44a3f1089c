#include "modBarcode.h"

#include "IBarcodeProperties.h"
#include "modBarcodeCodabar.h"
#include "modBarcodeCode128.h"
#include "modBarcodeCode39.h"
#include "modBarcodeCode39FullAscii.h"
#include "modBarcodeCode93.h"
#include "modBarcodeCode93FullAscii.h"
#include "modBarcodeEan13.h"
#include "modBarcodeISBN.h"
#include "modBarcodeInterleaved2Of5.h"
#include "modBarcodeIssn.h"
#include "modBarcodeMSI.h"
#include "modBarcodePostnet.h"
#include "modBarcodeStandard2Of5.h"
#include "modBarcodeSupplement2.h"
#include "modBarcodeSupplement5.h"
#include "modBarcodeUpcE.h"

#include "graphics/modAngle.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/gdi/ShapedText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace modBarcode {
namespace {
// Whole number nearest to x, halves to the even neighbour, held within 32 bits (a box of a file
// can be that large).
int32_t nearest(double x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::nearbyint(x);
    return r >= 2147483647.0 ? INT32_MAX : r <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(r);
}

int32_t held(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

// Ratios no symbol can be drawn with (negative, not a number, or so large that one wide element
// would run to thousands of modules) fall back to the default ratio 3:1.
constexpr double kLargestRatio = 100.0;
} // namespace

bool runTableInitializers(const std::vector<TableInitializer> &initializers) {
    bool all = true;
    for (TableInitializer initialize : initializers) {
        if (!initialize()) all = false;
    }
    return all;
}

bool initializeBarcodeEncodingTables() {
    return runTableInitializers({
        modBarcodeEan13::initializeEan13EncodingTable,
        modBarcodePostnet::initializePostNetEncodingTable,
        modBarcodeISBN::initializeIsbnEncodingTable,
        modBarcodeIssn::initializeIssnEncodingTable,
        modBarcodeCode39::initializeCode39EncodingTable,
        modBarcodeCode39FullAscii::initializeCode39FullAsciiEncodingTable,
        modBarcodeCode128::initializeCode128EncodingTable,
        modBarcodeSupplement2::initializeSupplement2EncodingTable,
        modBarcodeSupplement5::initializeSupplement5EncodingTable,
        modBarcodeStandard2Of5::initializeStd2Of5EncodingTable,
        modBarcodeInterleaved2Of5::initializeInt2Of5EncodingTable,
        modBarcodeCodabar::initializeCodabarEncodingTable,
        modBarcodeUpcE::initializeUpcEEncodingTable,
        modBarcodeCode93::initializeCode93EncodingTable,
        modBarcodeMSI::initializeMSIEncodingTable,
        modBarcodeCode93FullAscii::initializeCode93FullAsciiEncodingTable,
    });
}

bool getBarRatioFraction(double ratio, int32_t &numerator, int32_t &denominator) {
    if (!std::isfinite(ratio) || ratio < 0 || ratio > kLargestRatio) {
        numerator = 3;
        denominator = 1;
        return true;
    }
    switch (nearest(ratio * 10) % 10) {
    case 1:
    case 3:
    case 7:
    case 9:
        denominator = 10;
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        denominator = 5;
        break;
    case 5:
        denominator = 2;
        break;
    default:
        denominator = 1;
        break;
    }
    numerator = nearest(ratio * denominator);
    return true;
}

ElementWidths getElementWidths(double ratio) {
    ElementWidths widths;
    getBarRatioFraction(ratio, widths.wide, widths.narrow);
    return widths;
}

void appendPatternToBarStream(QString &stream, QStringView pattern, ElementWidths widths,
                              QChar firstBit) {
    QChar bit = firstBit;
    for (QChar element : pattern) {
        if (element == u'N')
            stream.resize(stream.size() + widths.narrow, bit);
        else if (element == u'W')
            stream.resize(stream.size() + widths.wide, bit);
        bit = bit == u'1' ? u'0' : u'1';
    }
}

QString convertPatternToBarStream(const QString &pattern, double ratio, QChar firstBit) {
    const ElementWidths widths = getElementWidths(ratio);
    QString stream;
    stream.reserve(pattern.size() * std::max(widths.wide, widths.narrow));
    appendPatternToBarStream(stream, pattern, widths, firstBit);
    return stream;
}

QString getCharacterGap(double ratio) {
    int32_t numerator = 0;
    int32_t denominator = 0;
    getBarRatioFraction(ratio, numerator, denominator);
    return QString(denominator, u'0');
}

QString getCheckDigitText(int32_t number) {
    return number == -1 ? QString() : QString::number(number);
}

QString getDelimitedField(const QString &text, const QString &delimiter, int32_t index) {
    if (index < 1 || text.isEmpty()) return {};
    if (delimiter.isEmpty()) return index == 1 ? text : QString();
    const QStringList fields = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return index <= fields.size() ? fields.at(index - 1) : QString();
}

QString getExtensionCaption(int32_t extensionType) {
    switch (extensionType) {
    case 1:
        return QStringLiteral("+ 2-Digit Extension");
    case 2:
        return QStringLiteral("+ 5-Digit Extension");
    default:
        return {};
    }
}

namespace {
// The top and bottom edge of a bar of the given code, in mils across the symbol; false for a
// space.
bool getBarExtent(char16_t code, int32_t barBottom, int32_t barTop, int32_t textHeight,
                  int32_t textPlacement, int32_t &top, int32_t &bottom) {
    const int32_t halfText = textHeight / 2;
    switch (code) {
    case u'1':
        top = barTop;
        bottom = barBottom;
        return true;
    case u'2':
        top = textPlacement == 1 ? barTop : held(int64_t(barTop) - halfText);
        bottom = textPlacement == 1 ? held(int64_t(barBottom) + halfText) : barBottom;
        return true;
    case u'5':
        top = textPlacement == 0 ? barTop : held(int64_t(barTop) + textHeight);
        bottom = textPlacement == 1 ? barBottom : held(int64_t(barBottom) - textHeight);
        return true;
    case u'3':
        top = held(int64_t(barBottom) - 50);
        bottom = barBottom;
        return true;
    case u'4':
        top = held(int64_t(barBottom) - 125);
        bottom = barBottom;
        return true;
    default:
        return false;
    }
}

// Codes whose neighbours of the same code make one wider bar.
bool joinsRuns(char16_t code) {
    return code == u'1' || code == u'2' || code == u'5';
}
} // namespace

std::vector<BarRect> getBarRectangles(const QString &barStream, int32_t startX, int32_t moduleWidth,
                                      int32_t barBottom, int32_t barTop, double barReduction,
                                      int32_t textHeight, int32_t textPlacement) {
    const QString stream = barStream.trimmed();
    const qsizetype n = stream.size();
    const char16_t *const codes = reinterpret_cast<const char16_t *>(stream.constData());
    const double m = moduleWidth;
    const double q = barReduction;
    std::vector<BarRect> bars;
    bars.reserve(n / 2 + 1);
    double p = startX;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t code = codes[i];
        int32_t run = 1;
        if (joinsRuns(code)) {
            while (i + 1 < n && codes[i + 1] == code) {
                ++run;
                ++i;
            }
        }
        BarRect bar{};
        if (getBarExtent(code, barBottom, barTop, textHeight, textPlacement, bar.top, bar.bottom)) {
            const int32_t width = std::max(1, nearest(run * m - q / 100 * m));
            bar.left = nearest(m * q / 200 + p);
            bar.right = held(int64_t(bar.left) + width - 1);
            bars.push_back(bar);
        }
        // A POSTNET bar steps by one module and a fixed 25-mil space.
        if (code == u'3' || code == u'4')
            p += m + 25;
        else
            p += m * run;
    }
    return bars;
}

BarRect rotateBar(const BarRect &bar, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t orientation) {
    // In 64 bits, held within 32: a box of a file can lie at the edge of the range.
    const int64_t l = bar.left, t = bar.top, r = bar.right, b = bar.bottom;
    const auto s = [](int64_t v) { return held(v); };
    const int64_t X = x, Y = y, W = width, H = height;
    switch (orientation) {
    case 1:
        return {s(X + t), s(Y + W - l), s(X + b), s(Y + W - r)};
    case 2:
        return {s(X + W - l), s(Y + H - t), s(X + W - r), s(Y + H - b)};
    case 3:
        return {s(X + H - t), s(Y + l), s(X + H - b), s(Y + r)};
    default:
        return {s(X + l), s(Y + t), s(X + r), s(Y + b)};
    }
}
bool drawBar(devices::Surface *device, int32_t x, int32_t y, int32_t left, int32_t top,
             int32_t right, int32_t bottom, int32_t width, int32_t height, uint32_t color,
             double angle) {
    const BarRect r = rotateBar({left, top, right, bottom}, x, y, width, height,
                                modAngle::getOrientationIndex(angle));
    // The bar covers its edges: the device rectangle leaves out its right and bottom edge, so
    // it is given the pixel after them.
    return modGraphics::lbwRectangle(device, std::min(r.left, r.right), std::min(r.top, r.bottom),
                                     std::max(r.left, r.right) + 1, std::max(r.top, r.bottom) + 1,
                                     0, 0, color, 0, color);
}

namespace {
// The whole pixels of an exact count, rounded down, at least one.
int32_t wholePixelsAtLeastOne(double px) {
    // A hair above the exact value: 13 mils at 1000 dpi are 13 pixels, not 12.99....
    const double whole = std::floor(px + 1e-9);
    return std::isfinite(whole) ? int32_t(std::clamp(whole, 1.0, 1e9)) : 1;
}
} // namespace

int32_t getFittingPixels(const devices::Surface &device, double mils, bool vertical) {
    return wholePixelsAtLeastOne(vertical ? device.scaleY(mils, -1, devices::vbPixels)
                                          : device.scaleX(mils, -1, devices::vbPixels));
}

namespace {
// The device of the open DesignViewScope of the thread, if any.
thread_local const devices::Surface *tDesignViewDevice = nullptr;
} // namespace

DesignViewScope::DesignViewScope(const devices::Surface *device, bool designView)
    : m_previous(tDesignViewDevice) {
    tDesignViewDevice = designView ? device : nullptr;
}

DesignViewScope::~DesignViewScope() {
    tDesignViewDevice = m_previous;
}

bool isDesignView(const devices::Surface *device) {
    return device && device == tDesignViewDevice;
}

int32_t getPrintedModuleDots(double moduleMils, int32_t dpi) {
    return wholePixelsAtLeastOne(moduleMils * dpi / 1000.0);
}

bool fitsInPrinterDots(int64_t modules, int32_t boxMils, int32_t dpi) {
    if (modules <= 0 || dpi <= 0) return true;
    const int64_t m = std::max<int64_t>(1, boxMils / modules);
    const double boxDots = std::floor(double(boxMils) * dpi / 1000.0 + 1e-9);
    return double(modules) * getPrintedModuleDots(double(m), dpi) <= boxDots;
}

int64_t getLengthOfDots(int64_t modules, int32_t dpi) {
    if (modules <= 0 || dpi <= 0) return 0;
    return (modules * 1000 + dpi - 1) / dpi;
}

namespace {
// The surface the running canvas repaint shows as its printer prints, and that printer's dots an
// inch; one a thread, so that a print drawn elsewhere meanwhile keeps its own pixels.
thread_local const devices::Surface *t_printedSurface = nullptr;
thread_local int32_t t_printedDpi = 0;
} // namespace

PrintedLayoutScope::PrintedLayoutScope(const devices::Surface *surface, int32_t dpi)
    : m_surface(t_printedSurface), m_dpi(t_printedDpi) {
    if (surface && !surface->isPrinter() && dpi > 0) {
        t_printedSurface = surface;
        t_printedDpi = dpi;
    }
}
PrintedLayoutScope::~PrintedLayoutScope() {
    t_printedSurface = m_surface;
    t_printedDpi = m_dpi;
}

LayoutPixels::LayoutPixels(const devices::Surface &device)
    : m_device(device), m_dpi(&device == t_printedSurface ? t_printedDpi : 0) {}

namespace {
// Whole printer dots, halves to the even neighbour as a device rounds its pixels.
int64_t dotsOf(double value) {
    return std::isfinite(value) ? int64_t(std::nearbyint(std::clamp(value, -4e9, 4e9))) : 0;
}
} // namespace

int64_t LayoutPixels::pixelX(double mils) const {
    return m_dpi > 0 ? dotsOf((mils + 0.5) * m_dpi / 1000.0) : m_device.pixelX(mils);
}
int64_t LayoutPixels::pixelY(double mils) const {
    return m_dpi > 0 ? dotsOf((mils + 0.5) * m_dpi / 1000.0) : m_device.pixelY(mils);
}
int64_t LayoutPixels::lengthX(double mils) const {
    return m_dpi > 0 ? dotsOf(mils * m_dpi / 1000.0) : m_device.pixelWidth(mils);
}
int64_t LayoutPixels::lengthY(double mils) const {
    return m_dpi > 0 ? dotsOf(mils * m_dpi / 1000.0) : m_device.pixelHeight(mils);
}
int64_t LayoutPixels::fitting(double mils, bool vertical) const {
    return m_dpi > 0 ? getPrintedModuleDots(mils, m_dpi)
                     : getFittingPixels(m_device, mils, vertical);
}
// A dot edge lies at its mils exactly; a surface's pixel of an inclusive mil is taken half a mil
// further on.
int64_t LayoutPixels::shownX(int64_t edge) const {
    return m_dpi > 0 ? m_device.pixelX(double(edge) * 1000.0 / m_dpi - 0.5) : edge;
}
int64_t LayoutPixels::shownY(int64_t edge) const {
    return m_dpi > 0 ? m_device.pixelY(double(edge) * 1000.0 / m_dpi - 0.5) : edge;
}
void LayoutPixels::showSpan(int64_t &low, int64_t &high, bool vertical) const {
    if (m_dpi <= 0) return;
    const int64_t from = vertical ? shownY(low) : shownX(low);
    const int64_t to = vertical ? shownY(high) : shownX(high);
    if (to > from) {
        low = from;
        high = to;
        return;
    }
    // The pixel whose edges hold the middle: the span's ends lie within a pixel of its own.
    const double middle = double(low + high) / 2 * 1000.0 / m_dpi;
    const double halfPixel = vertical ? m_device.scaleY(0.5, devices::vbPixels, -1)
                                      : m_device.scaleX(0.5, devices::vbPixels, -1);
    low = vertical ? m_device.pixelY(middle - 0.5 - halfPixel)
                   : m_device.pixelX(middle - 0.5 - halfPixel);
    high = low + 1;
}

namespace {
// The readable text's size on the device: its points at the device's own scale, so that on a
// zoomed canvas (or a reduced preview) the text keeps its size against the bars as on paper. A
// device whose scale is its own resolution (a printer) takes the points as they are.
double scaledFontSize(const devices::Surface &device, double points) {
    const double perInch = std::abs(device.scaleY(1000, -1, devices::vbPixels));
    const double dpi = device.dpiY();
    return std::isfinite(perInch) && perInch > 0 && dpi > 0 ? points * perInch / dpi : points;
}

// The bars of a symbol whose module is smaller than a device pixel: each bar from the pixel
// nearest to its first mil to the one nearest to its last (one pixel at least), along the
// symbol's direction; across, as getBarExtent gives it.
std::vector<DeviceBar> getSubPixelBars(devices::Surface *device, int32_t x, int32_t y,
                                       int32_t width, int32_t height, const QString &stream,
                                       int32_t startX, int32_t m, int32_t barBottom, int32_t barTop,
                                       double barReduction, int32_t textHeight,
                                       int32_t textPlacement, int32_t orientation) {
    std::vector<DeviceBar> result;
    const auto isPostnet = [](QChar c) { return c == u'3' || c == u'4'; };
    const double cut = m * barReduction / 200; // the reduction, half on each side of a bar
    double along = startX;                     // mils from the box's start along the symbol
    for (qsizetype i = 0; i < stream.size(); ++i) {
        const QChar code = stream.at(i);
        int32_t run = 1;
        if (joinsRuns(code.unicode()))
            while (i + 1 < stream.size() && stream.at(i + 1) == code) {
                ++run;
                ++i;
            }
        int32_t top = 0, bottom = 0;
        if (getBarExtent(code.unicode(), barBottom, barTop, textHeight, textPlacement, top,
                         bottom)) {
            const double a0 = along + cut, a1 = along + run * double(m) - cut;
            DeviceBar bar;
            switch (orientation) {
            case 1: // upwards from the box's bottom
                bar = {device->pixelX(double(x) + top), device->pixelY(double(y) + width + 1 - a1),
                       device->pixelX(double(x) + bottom + 1),
                       device->pixelY(double(y) + width + 1 - a0)};
                break;
            case 2: // leftwards from the box's right, upside down
                bar = {device->pixelX(double(x) + width + 1 - a1),
                       device->pixelY(double(y) + height - bottom),
                       device->pixelX(double(x) + width + 1 - a0),
                       device->pixelY(double(y) + height - top + 1)};
                break;
            case 3: // downwards from the box's top
                bar = {device->pixelX(double(x) + height - bottom), device->pixelY(double(y) + a0),
                       device->pixelX(double(x) + height - top + 1),
                       device->pixelY(double(y) + a1)};
                break;
            default:
                bar = {device->pixelX(double(x) + a0), device->pixelY(double(y) + top),
                       device->pixelX(double(x) + a1), device->pixelY(double(y) + bottom + 1)};
                break;
            }
            if (orientation == 0 || orientation == 2)
                bar.right = std::max(bar.right, bar.left + 1);
            else
                bar.bottom = std::max(bar.bottom, bar.top + 1);
            result.push_back(bar);
        }
        along += isPostnet(code) ? double(m) + 25 : double(run) * m;
    }
    return result;
}
// getDeviceBars's bars, each handed to give in turn, without a list of them made.
template <typename Give>
void forEachDeviceBar(devices::Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                      const QString &barStream, int32_t startX, int32_t moduleWidth,
                      int32_t barBottom, int32_t barTop, double barReduction, int32_t textHeight,
                      int32_t textPlacement, int32_t orientation, Give give) {
    const QString stream = barStream.trimmed();
    const qsizetype n = stream.size();
    const char16_t *const codes = reinterpret_cast<const char16_t *>(stream.constData());
    const int32_t m = std::max(1, moduleWidth);
    const bool turned = orientation == 1 || orientation == 3;
    // Along the bars' sequence the symbol is laid out on the layout pixels (a canvas: its
    // printer's dots, shown scaled); across them on the device's own.
    const LayoutPixels grid(*device);
    const auto along = [&](double mils) {
        return turned ? grid.lengthY(mils) : grid.lengthX(mils);
    };
    const auto isPostnet = [](char16_t c) { return c == u'3' || c == u'4'; };
    // On a view of the design that is not laid out on its printer's dots, a module smaller than
    // a pixel cannot be drawn in whole pixels inside the box: each bar then takes the pixels
    // nearest to the mils it covers, so the symbol keeps its place and length. Output never
    // does: there every module is whole dots, at least one, or no reader decodes the symbol.
    const double exactModule = turned ? device->scaleY(m, -1, devices::vbPixels)
                                      : device->scaleX(m, -1, devices::vbPixels);
    if (isDesignView(device) && !grid.isScaled() && std::isfinite(exactModule) &&
        std::floor(exactModule + 1e-9) < 1) {
        for (const DeviceBar &bar :
             getSubPixelBars(device, x, y, width, height, stream, startX, m, barBottom, barTop,
                             barReduction, textHeight, textPlacement, orientation))
            give(bar);
        return;
    }
    // Every module the same whole number of pixels, as many as fit in its mils (rounded down),
    // so that the symbol never grows past its box; a POSTNET bar steps by its own pitch,
    // rounded down alike.
    const int32_t modulePx = int32_t(grid.fitting(m, turned));
    const int32_t pitchPx = int32_t(grid.fitting(m + 25, turned));
    // Counted without a branch for each code, so that the count goes several codes at a time.
    // (A string's length fits in 32 bits.)
    uint32_t postnetCount = 0;
    for (qsizetype i = 0; i < n; ++i)
        postnetCount += uint32_t(codes[i] == u'3') | uint32_t(codes[i] == u'4');
    const int64_t postnet = postnetCount;
    const int64_t lengthMils = int64_t(n) * m + postnet * 25;
    const int64_t lengthPx = (int64_t(n) - postnet) * modulePx + postnet * pitchPx;
    // The symbol stays centred where its mils put it.
    const int64_t firstPx = along(startX);
    const int64_t lastPx = along(double(startX) + double(lengthMils));
    int64_t position = firstPx + lastPx - lengthPx;
    position = position >= 0 ? position / 2 : -((-position + 1) / 2);
    const double q = barReduction;
    const int32_t shiftPx = nearest(modulePx * q / 200);
    // The bars' device edges across the sequence depend on their code alone: each code's are
    // worked out the first time it is met.
    struct Across {
        bool known = false, drawn = false;
        int low = 0, high = 0;
    };
    Across across[5];
    const auto acrossOf = [&](char16_t code) -> const Across * {
        const int slot = code >= u'1' && code <= u'5' ? int(code - u'1') : -1;
        if (slot < 0) return nullptr;
        Across &a = across[slot];
        if (a.known) return a.drawn ? &a : nullptr;
        a.known = true;
        int32_t top = 0, bottom = 0;
        a.drawn = getBarExtent(code, barBottom, barTop, textHeight, textPlacement, top, bottom);
        // The inclusive mils edges as the device rectangle's exclusive ones.
        switch (orientation) {
        case 1:
            a.low = device->pixelX(double(x) + top);
            a.high = device->pixelX(double(x) + bottom + 1);
            break;
        case 2:
            a.low = device->pixelY(double(y) + height - bottom);
            a.high = device->pixelY(double(y) + height - top + 1);
            break;
        case 3:
            a.low = device->pixelX(double(x) + height - bottom);
            a.high = device->pixelX(double(x) + height - top + 1);
            break;
        default:
            a.low = device->pixelY(double(y) + top);
            a.high = device->pixelY(double(y) + bottom + 1);
            break;
        }
        return a.drawn ? &a : nullptr;
    };
    int64_t origin = 0;
    switch (orientation) {
    case 1:
        origin = grid.pixelY(double(y) + width + 1);
        break;
    case 2:
        origin = grid.pixelX(double(x) + width + 1);
        break;
    case 3:
        origin = grid.pixelY(y);
        break;
    default:
        origin = grid.pixelX(x);
        break;
    }
    // On a scaled layout a bar's edges along are shown at the device's pixels (one at least).
    const auto show = [&](DeviceBar bar) {
        if (grid.isScaled()) {
            int &low = turned ? bar.top : bar.left;
            int &high = turned ? bar.bottom : bar.right;
            int64_t l = low, h = high;
            grid.showSpan(l, h, turned);
            low = int(l);
            high = int(h);
        }
        give(bar);
    };
    int32_t runWidths[16] = {};
    const auto drawn = [](char16_t c) { return c >= u'1' && c <= u'5'; };
    const char16_t *const end = codes + n;
    for (const char16_t *at = codes; at != end;) {
        const char16_t code = *at;
        const char16_t *next = at + 1;
        if (joinsRuns(code)) {
            while (next != end && *next == code) ++next;
        } else if (!drawn(code)) {
            // A space, and the spaces after it: each steps by one module, and none is drawn.
            while (next != end && !drawn(*next)) ++next;
            position += int64_t(next - at) * modulePx;
            at = next;
            continue;
        }
        const int32_t run = int32_t(next - at);
        at = next;
        if (const Across *a = acrossOf(code)) {
            const int64_t start = position + shiftPx;
            // A bar's width depends on its run of modules alone: the short runs' are kept.
            int64_t w = 0;
            if (run < int32_t(std::size(runWidths))) {
                if (runWidths[run] == 0)
                    runWidths[run] = std::max(1, nearest(run * modulePx - q / 100 * modulePx));
                w = runWidths[run];
            } else {
                w = std::max(1, nearest(run * modulePx - q / 100 * modulePx));
            }
            switch (orientation) {
            case 1:
                show(DeviceBar{a->low, int(origin - start - w), a->high, int(origin - start)});
                break;
            case 2:
                show(DeviceBar{int(origin - start - w), a->low, int(origin - start), a->high});
                break;
            case 3:
                show(DeviceBar{a->low, int(origin + start), a->high, int(origin + start + w)});
                break;
            default:
                show(DeviceBar{int(origin + start), a->low, int(origin + start + w), a->high});
                break;
            }
        }
        position += isPostnet(code) ? pitchPx : int64_t(run) * modulePx;
    }
}
} // namespace

std::vector<DeviceBar> getDeviceBars(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const QString &barStream, int32_t startX,
                                     int32_t moduleWidth, int32_t barBottom, int32_t barTop,
                                     double barReduction, int32_t textHeight, int32_t textPlacement,
                                     int32_t orientation) {
    std::vector<DeviceBar> result;
    if (!device) return result;
    result.reserve(size_t(barStream.size() / 2 + 1));
    forEachDeviceBar(device, x, y, width, height, barStream, startX, moduleWidth, barBottom, barTop,
                     barReduction, textHeight, textPlacement, orientation,
                     [&result](const DeviceBar &bar) { result.push_back(bar); });
    return result;
}

bool renderBarStream(devices::Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                     const QString &barStream, int32_t startX, int32_t moduleWidth,
                     int32_t barBottom, int32_t barTop, const IBarcodeProperties &properties) {
    if (!device) return false;
    const IHRTextProperties &text = properties.getHRTextProperties();
    device->setFontSize(scaledFontSize(*device, text.getFontSize()));
    const int32_t orientation = modAngle::getOrientationIndex(properties.getAngle());
    if (orientation < 0 || orientation > 3) return false;
    // Solid bars without an outline, all at once; the device's own brush is put back afterwards.
    std::vector<QRect> areas;
    areas.reserve(size_t(barStream.size() / 2 + 1));
    forEachDeviceBar(device, x, y, width, height, barStream, startX, moduleWidth, barBottom, barTop,
                     properties.getBarReduction(), text.computeTextHeight(),
                     text.getTextPlacement(), orientation, [&areas](const DeviceBar &bar) {
                         if (bar.right > bar.left && bar.bottom > bar.top)
                             areas.emplace_back(bar.left, bar.top, bar.right - bar.left,
                                                bar.bottom - bar.top);
                     });
    gdi::Dc &dc = device->dc();
    const gdi::Brush brush = dc.selectBrush(gdi::Brush::solid(properties.getForeColor()));
    const bool drawn = dc.fillRects(areas);
    dc.selectBrush(brush);
    return drawn;
}

int32_t getTextTop(int32_t placement, int32_t height, int32_t textHeight) {
    return placement == 1 ? height - textHeight : 0;
}

int32_t getAlignedTextX(int32_t alignment, int32_t areaX, int32_t areaWidth, double textWidth) {
    return alignment == 0 ? areaX : nearest(areaX + areaWidth - textWidth);
}

int32_t getCenteredTextX(int32_t areaX, int32_t areaWidth, double textWidth) {
    return areaX + (areaWidth - nearest(textWidth)) / 2;
}

std::vector<int32_t> getJustifiedTextXs(int32_t areaX, int32_t areaWidth,
                                        const std::vector<double> &characterWidths) {
    std::vector<int32_t> xs;
    if (characterWidths.empty()) return xs;
    const int32_t cell = areaWidth / int32_t(characterWidths.size());
    int32_t c = areaX;
    for (double w : characterWidths) {
        xs.push_back(c + nearest(cell - w) / 2);
        c += cell;
    }
    return xs;
}

TextPoint rotateTextPoint(int32_t x, int32_t y, int32_t width, int32_t height, int32_t textX,
                          int32_t textY, int32_t orientation) {
    const int64_t X = x, Y = y, W = width, H = height, tx = textX, ty = textY;
    switch (orientation) {
    case 0:
        return {held(X + tx), held(Y + ty), 0};
    case 1:
        return {held(X + ty), held(Y + W - tx), 90};
    case 2:
        return {held(X + W - tx), held(Y + H - ty), 180};
    default:
        return {held(X + H - ty), held(Y + tx), 270};
    }
}

namespace {
// A piece of text with its unrotated left edge in the box.
struct TextPiece {
    int32_t textX = 0;
    QString text;
};

// The pieces, each as drawTextAt draws it, with the device's text state set once for all.
bool drawTextPieces(devices::Surface *device, int32_t x, int32_t y, int32_t textY,
                    std::span<const TextPiece> pieces, int32_t width, int32_t height,
                    const IBarcodeProperties &properties) {
    if (!device) return false;
    const int32_t orientation = modAngle::getOrientationIndex(properties.getAngle());
    if (orientation < 0 || orientation > 3) return false;
    const IHRTextProperties &hr = properties.getHRTextProperties();
    device->setFont(hr.getFontName(), scaledFontSize(*device, hr.getFontSize()), false, false);
    gdi::Dc &dc = device->dc();
    gdi::LogFont font = device->logFont();
    // The angle is the orientation's alone, the same for every piece.
    font.escapement = font.orientation =
        rotateTextPoint(x, y, width, height, 0, textY, orientation).angle * 10;
    font.underline = false;
    const gdi::LogFont previousFont = dc.selectFont(font);
    const gdi::ColorRef previousColor = dc.setTextColor(properties.getForeColor());
    const int previousMode =
        dc.setBkMode(device->fontTransparent() ? gdi::TRANSPARENT : gdi::OPAQUE);
    const int previousAlign = dc.setTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
    bool drawn = true;
    if (orientation == 0 && pieces.size() > 1 && dc.isRaster() && device->fontTransparent()) {
        // Upright single characters on a picture, without a background: one run of text whose
        // advances put each character where its own piece puts it (the glyphs stand at the
        // same pixels), unless a character needs shaping, which would shape them together.
        QString text;
        std::vector<int> xs;
        text.reserve(qsizetype(pieces.size()));
        xs.reserve(pieces.size());
        int yPx = 0;
        for (const TextPiece &piece : pieces) {
            if (piece.text.size() != 1) break;
            const TextPoint point = rotateTextPoint(x, y, width, height, piece.textX, textY, 0);
            text += piece.text;
            xs.push_back(device->pixelX(point.x));
            yPx = device->pixelY(point.y);
        }
        if (xs.size() == pieces.size() &&
            !gdi::needsShaping(text, *gdi::RealizedFont::realize(dc.font()))) {
            std::vector<int> advances(xs.size(), 0);
            for (size_t i = 0; i + 1 < xs.size(); ++i) advances[i] = xs[i + 1] - xs[i];
            drawn = dc.extTextOut(xs.front(), yPx, text, advances);
            dc.setTextAlign(previousAlign);
            dc.setBkMode(previousMode);
            dc.setTextColor(previousColor);
            dc.selectFont(previousFont);
            return drawn;
        }
    }
    for (const TextPiece &piece : pieces) {
        const TextPoint point =
            rotateTextPoint(x, y, width, height, piece.textX, textY, orientation);
        if (!dc.textOut(device->pixelX(point.x), device->pixelY(point.y), piece.text)) {
            drawn = false;
            break;
        }
    }
    dc.setTextAlign(previousAlign);
    dc.setBkMode(previousMode);
    dc.setTextColor(previousColor);
    dc.selectFont(previousFont);
    return drawn;
}
} // namespace

bool drawTextAt(devices::Surface *device, int32_t x, int32_t y, int32_t textX, int32_t textY,
                const QString &text, int32_t width, int32_t height,
                const IBarcodeProperties &properties) {
    const TextPiece piece{textX, text};
    return drawTextPieces(device, x, y, textY, {&piece, 1}, width, height, properties);
}

bool renderAlignedText(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t alignment, int32_t placement, int32_t areaX,
                       int32_t areaWidth, const QString &text,
                       const IBarcodeProperties &properties) {
    if (!device) return false;
    const IHRTextProperties &hr = properties.getHRTextProperties();
    device->setFont(hr.getFontName(), scaledFontSize(*device, hr.getFontSize()), device->fontBold(),
                    device->fontItalic());
    const int32_t textX = getAlignedTextX(alignment, areaX, areaWidth, device->textWidth(text));
    return drawTextAt(device, x, y, textX, getTextTop(placement, height, hr.computeTextHeight()),
                      text, width, height, properties);
}

bool renderCenteredText(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t placement, int32_t areaX, int32_t areaWidth,
                        const QString &text, const IBarcodeProperties &properties) {
    if (!device) return false;
    const IHRTextProperties &hr = properties.getHRTextProperties();
    device->setFont(hr.getFontName(), scaledFontSize(*device, hr.getFontSize()), device->fontBold(),
                    device->fontItalic());
    const int32_t textX = getCenteredTextX(areaX, areaWidth, device->textWidth(text));
    return drawTextAt(device, x, y, textX, getTextTop(placement, height, hr.computeTextHeight()),
                      text, width, height, properties);
}

bool renderJustifiedText(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t placement, int32_t areaX, int32_t areaWidth,
                         const QString &text, const IBarcodeProperties &properties) {
    if (!device || text.isEmpty()) return false;
    const IHRTextProperties &hr = properties.getHRTextProperties();
    device->setFontName(hr.getFontName());
    std::vector<double> widths;
    widths.reserve(size_t(text.size()));
    // Each distinct character measured once (the digits of a symbol repeat).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype first = text.indexOf(text.at(i));
        widths.push_back(first < i ? widths[size_t(first)]
                                   : device->textWidth(QString(text.at(i))));
    }
    const std::vector<int32_t> xs = getJustifiedTextXs(areaX, areaWidth, widths);
    const int32_t top = getTextTop(placement, height, hr.computeTextHeight());
    // Each character in its own cell.
    std::vector<TextPiece> pieces;
    pieces.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        pieces.push_back({xs[size_t(i)], QString(text.at(i))});
    return drawTextPieces(device, x, y, top, pieces, width, height, properties);
}

bool renderHRText(devices::Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t alignment, int32_t placement, int32_t areaX, int32_t areaWidth,
                  const QString &text, const IBarcodeProperties &properties) {
    switch (alignment) {
    case 0:
    case 2:
        return renderAlignedText(device, x, y, width, height, alignment, placement, areaX,
                                 areaWidth, text, properties);
    case 1:
        return renderCenteredText(device, x, y, width, height, placement, areaX, areaWidth, text,
                                  properties);
    case 3:
        return renderJustifiedText(device, x, y, width, height, placement, areaX, areaWidth, text,
                                   properties);
    default:
        return false;
    }
}

bool printTokenOnBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &text,
                         int32_t width, int32_t height, const IBarcodeProperties &properties) {
    if (!device) return false;
    const IHRTextProperties &hr = properties.getHRTextProperties();
    device->setFont(hr.getFontName(), scaledFontSize(*device, hr.getFontSize()), device->fontBold(),
                    device->fontItalic());
    const int32_t textX = nearest((width - device->textWidth(text)) / 2.0);
    const int32_t textY = nearest((height - hr.computeTextHeight()) / 2.0);
    const bool transparent = device->fontTransparent();
    device->setFontTransparent(false);
    const bool drawn = drawTextAt(device, x, y, textX, textY, text, width, height, properties);
    device->setFontTransparent(transparent);
    return drawn;
}
} // namespace modBarcode
