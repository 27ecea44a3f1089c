// The common layer of the linear encoders: bar ratios, narrow/wide patterns as modules, the
// geometry of a bar stream in a barcode's box, small utilities, and the start-up that builds
// every encoder table.
//
// Texts exchanged between the encoders and the renderer:
//   narrow/wide pattern  "N"/"W" per element, elements alternating bar, space, bar ...
//   module pattern       "1" bar module, "0" space module
//   bar stream           one code per module: "0" space, "1" bar, "2" bar reaching half the text
//                        height into the text band, "5" add-on bar shortened by the text band,
//                        "3"/"4" POSTNET half and full bar (one bar a code)
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class IBarcodeProperties;
namespace devices {
class Surface;
}

namespace modBarcode {
// One bar in mils, right and bottom edges inclusive.
struct BarRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const BarRect &, const BarRect &) = default;
};

// Builds every encoder table; true only when all of them were built. Each initialiser runs even
// after an earlier one failed.
bool initializeBarcodeEncodingTables();
using TableInitializer = bool (*)();
bool runTableInitializers(const std::vector<TableInitializer> &initializers);

// The wide:narrow ratio as a whole-number fraction; only the ratio's first decimal counts
// (2.5 gives 5:2, 2.2 gives 11:5). A narrow element is then denominator modules wide.
bool getBarRatioFraction(double ratio, int32_t &numerator, int32_t &denominator);
// The modules of a narrow/wide pattern; firstBit is '1' when it starts with a bar.
QString convertPatternToBarStream(const QString &pattern, double ratio, QChar firstBit);
// A wide and a narrow element's modules for a ratio, as getBarRatioFraction gives them.
struct ElementWidths {
    int32_t wide = 0;
    int32_t narrow = 0;
};
ElementWidths getElementWidths(double ratio);
// Appends the modules of a narrow/wide pattern to stream, as convertPatternToBarStream makes
// them.
void appendPatternToBarStream(QString &stream, QStringView pattern, ElementWidths widths,
                              QChar firstBit);
// One narrow space: the gap between characters.
QString getCharacterGap(double ratio);

// Decimal text of a check digit; "" for -1 (no check digit).
QString getCheckDigitText(int32_t number);

// The names the barcode symbologies use for three of the above.
inline QString expandNarrowWidePattern(const QString &pattern, double ratio, QChar firstBit) {
    return convertPatternToBarStream(pattern, ratio, firstBit);
}
inline QString getNarrowSpace(double ratio) {
    return getCharacterGap(ratio);
}
inline QString formatCheckDigit(int32_t number) {
    return getCheckDigitText(number);
}
// The index-th field (1-based) of the text split at the delimiter; "" when there is none.
QString getDelimitedField(const QString &text, const QString &delimiter, int32_t index);
// 1 "+ 2-Digit Extension", 2 "+ 5-Digit Extension", anything else "".
QString getExtensionCaption(int32_t extensionType);

// The bars of a stream in the unrotated box: modules from startX, moduleWidth mils each, bar
// reduction taken once from one module and centred in the run, heights by code (see above).
std::vector<BarRect> getBarRectangles(const QString &barStream, int32_t startX, int32_t moduleWidth,
                                      int32_t barBottom, int32_t barTop, double barReduction,
                                      int32_t textHeight, int32_t textPlacement);
// A bar of the unrotated box (width x height at x, y) turned by the quarter turn
// orientation (0 to 3) onto the device; the corners are given in the order the turn yields.
BarRect rotateBar(const BarRect &bar, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t orientation);

// ---- Drawing on a device (a picture box or the printer, in mils) ----
// A turned text point: where the text's unrotated top-left corner lands, and the angle.
struct TextPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t angle = 0;
    friend bool operator==(const TextPoint &, const TextPoint &) = default;
};

// One bar on the device: pixels, the right and bottom edges excluded.
struct DeviceBar {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DeviceBar &, const DeviceBar &) = default;
};
// The whole device pixels that fit in a length of mils along the device's x (its y when
// vertical): rounded down, at least one. A module drawn with them never grows past its mils.
int32_t getFittingPixels(const devices::Surface &device, double mils, bool vertical);
// A printed module: the whole printer dots that fit in its mils at the printer's resolution
// (dots an inch), as many as fit, at least one. Every module of a symbol drawn for output (a
// printer, a print picture, a preview of the page) is this many dots; a view of the design on
// the screen shows the printed module scaled to its own pixels.
int32_t getPrintedModuleDots(double moduleMils, int32_t dpi);
// Whether a linear symbol of that many modules, each getPrintedModuleDots of the module width
// its box gives them (getModuleWidth of the symbology drawing), lies within a box that many
// mils long at the printer's resolution. A symbol whose modules cannot be one dot each inside
// its box is not printed.
bool fitsInPrinterDots(int64_t modules, int32_t boxMils, int32_t dpi);
// The mils that many modules of one printer dot each take at the resolution, rounded up.
int64_t getLengthOfDots(int64_t modules, int32_t dpi);

// While it lives, bars drawn on the device show the design on the screen (the designer's canvas
// and its pictures): a module narrower than one of its pixels takes the pixels nearest to its
// mils, so that the symbol keeps its place and length. Everywhere else, and always on output
// (a printer, a print picture, a preview of the page), every module is whole pixels, at least
// one. The label objects open one for each drawing in design mode; one scope at a time a
// thread, the previous one back when it goes.
class DesignViewScope {
public:
    DesignViewScope(const devices::Surface *device, bool designView);
    ~DesignViewScope();
    DesignViewScope(const DesignViewScope &) = delete;
    DesignViewScope &operator=(const DesignViewScope &) = delete;

private:
    const devices::Surface *m_previous;
};
// Whether bars drawn on the device now show the design (a DesignViewScope of it is open).
bool isDesignView(const devices::Surface *device);

// While it lives, the symbols this thread draws on the surface are shown as a printer of dpi dots
// an inch prints them (a canvas showing its document's print): laid out on that printer's whole
// dots and scaled to the surface. A printer surface, or a dpi not above 0, is left as it is.
class PrintedLayoutScope {
public:
    PrintedLayoutScope(const devices::Surface *surface, int32_t dpi);
    ~PrintedLayoutScope();
    PrintedLayoutScope(const PrintedLayoutScope &) = delete;
    PrintedLayoutScope &operator=(const PrintedLayoutScope &) = delete;

private:
    const devices::Surface *m_surface;
    int32_t m_dpi;
};

// The pixels a symbol is laid out on. On a printer or a picture, the device's own; on a surface
// shown as a printer prints (PrintedLayoutScope), that printer's dots, their grid starting at the
// origin of the mils, each dot edge then shown at the nearest pixel edge of the surface: the
// symbol keeps its printed length and place at every zoom.
class LayoutPixels {
public:
    explicit LayoutPixels(const devices::Surface &device);
    bool isScaled() const { return m_dpi > 0; }
    // A coordinate (an inclusive mil) and a length in mils as layout pixels.
    int64_t pixelX(double mils) const;
    int64_t pixelY(double mils) const;
    int64_t lengthX(double mils) const;
    int64_t lengthY(double mils) const;
    // The whole layout pixels that fit in the mils (at least one), along y when vertical.
    int64_t fitting(double mils, bool vertical) const;
    // The device's pixel edge of a layout pixel edge.
    int64_t shownX(int64_t edge) const;
    int64_t shownY(int64_t edge) const;
    // An extent [low, high) of layout pixels along x (y when vertical) as the device's pixels: its
    // edges at the nearest pixel edges, or, narrower than that, the one pixel its middle lies in.
    void showSpan(int64_t &low, int64_t &high, bool vertical) const;

private:
    const devices::Surface &m_device;
    int32_t m_dpi = 0;
};

// The bars of a stream on the device, turned by the quarter turn: every module of the symbol is
// the same whole number of pixels (the pixels that fit in the module width, rounded down, at
// least one) and every POSTNET bar steps by the same pitch, so wide elements are exact multiples
// of narrow ones; the symbol stays centred where its mils put it. Only a view of the design
// (DesignViewScope) draws a module narrower than its pixel at the pixels nearest to its mils
// instead. Across the bars the mils geometry holds.
std::vector<DeviceBar> getDeviceBars(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const QString &barStream, int32_t startX,
                                     int32_t moduleWidth, int32_t barBottom, int32_t barTop,
                                     double barReduction, int32_t textHeight, int32_t textPlacement,
                                     int32_t orientation);

// Draws the bars of the stream into the barcode's box (width x height at x, y before turning),
// in the bar colour, bar reduction and quarter turn of the properties, each module the same
// whole number of device pixels (getDeviceBars); true when every bar was drawn.
bool renderBarStream(devices::Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                     const QString &barStream, int32_t startX, int32_t moduleWidth,
                     int32_t barBottom, int32_t barTop, const IBarcodeProperties &properties);
// One filled bar of the unrotated box, turned with the barcode.
bool drawBar(devices::Surface *device, int32_t x, int32_t y, int32_t left, int32_t top,
             int32_t right, int32_t bottom, int32_t width, int32_t height, uint32_t color,
             double angle);

// Human-readable text in an area of the box (area x, area width) at the top (placement 0) or
// the bottom (1): alignment 0 left, 1 centre, 2 right, 3 justified (each character centred in
// an equal cell). False, and nothing drawn, for another alignment or a text that cannot be
// drawn.
bool renderHRText(devices::Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t alignment, int32_t placement, int32_t areaX, int32_t areaWidth,
                  const QString &text, const IBarcodeProperties &properties);
bool renderAlignedText(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t alignment, int32_t placement, int32_t areaX,
                       int32_t areaWidth, const QString &text,
                       const IBarcodeProperties &properties);
bool renderCenteredText(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t placement, int32_t areaX, int32_t areaWidth,
                        const QString &text, const IBarcodeProperties &properties);
bool renderJustifiedText(devices::Surface *device, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t placement, int32_t areaX, int32_t areaWidth,
                         const QString &text, const IBarcodeProperties &properties);
// The text with its unrotated top-left corner at (textX, textY) of the box, turned with the
// barcode, in the text font and the bar colour.
bool drawTextAt(devices::Surface *device, int32_t x, int32_t y, int32_t textX, int32_t textY,
                const QString &text, int32_t width, int32_t height,
                const IBarcodeProperties &properties);
// The design-view token centred in the whole box on an opaque background.
bool printTokenOnBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &text,
                         int32_t width, int32_t height, const IBarcodeProperties &properties);

// Text placement, apart from the device.
int32_t getTextTop(int32_t placement, int32_t height, int32_t textHeight);
// Left edge of a left (0) or right (any other) aligned text of that width.
int32_t getAlignedTextX(int32_t alignment, int32_t areaX, int32_t areaWidth, double textWidth);
int32_t getCenteredTextX(int32_t areaX, int32_t areaWidth, double textWidth);
// Left edges of the characters of a justified text; empty for no characters.
std::vector<int32_t> getJustifiedTextXs(int32_t areaX, int32_t areaWidth,
                                        const std::vector<double> &characterWidths);
TextPoint rotateTextPoint(int32_t x, int32_t y, int32_t width, int32_t height, int32_t textX,
                          int32_t textY, int32_t orientation);
} // namespace modBarcode
