/*
 * Turns coordinates in the surface's scale into device pixels and keeps the pen, brush, font and
 * background of the device context in step with the stored settings. Every conversion goes through
 * twips: a unit's size in twips along one axis, divided by the size of the wanted unit. The
 * setters store a value first and then call the matching update method, which selects a new object
 * built from the stored fields. Drawing and measuring use what is selected, so a setting changed
 * without its update method would not show in the output.
 */
#include "platform/devices/Surface.h"

#include <cmath>

namespace devices {

// The context must be in place before the body runs, since resetExtents and updateFont ask it for
// its resolution. The scale starts in twips, so 1920 pixels at 96 DPI give a width of 28800.
Surface::Surface(std::unique_ptr<gdi::Dc> dc, int widthPx, int heightPx)
    : m_dc(std::move(dc)), m_widthPx(widthPx), m_heightPx(heightPx) {
    resetExtents();
    updatePen();
    updateBrush();
    updateFont();
    m_dc->setBkColor(m_backColor);
}

Surface::~Surface() = default;

// A user-defined scale keeps its extents, so the same units then stretch over the new size. In the
// other modes a unit has a fixed size and the extents are worked out again.
void Surface::setPixelSize(int widthPx, int heightPx) {
    m_widthPx = widthPx;
    m_heightPx = heightPx;
    if (m_scaleMode != vbUser) resetExtents();
}

// In the user scale a unit is the surface's width in twips shared out over the extent: 960 pixels
// at 96 DPI are 14400 twips, so an extent of 1000 gives 14.4. An extent of zero or an unknown mode
// gives 0, which the callers test before they divide. A negative extent gives a negative factor
// and so reverses the axis.
double Surface::twipsPerUnitX(int mode) const {
    const double perPixel = 1440.0 / dpiX();
    switch (mode) {
    case vbUser:
        return m_scaleWidth == 0 ? 0 : m_widthPx * perPixel / m_scaleWidth;
    case vbTwips:
        return 1;
    case vbPoints:
        return 20;
    case vbPixels:
        return perPixel;
    case vbCharacters:
        return 120;
    case vbInches:
        return 1440;
    case vbMillimeters:
        return 1440 / 25.4;
    case vbCentimeters:
        return 1440 / 2.54;
    default:
        return 0;
    }
}

// Only the user scale, pixels and characters depend on the axis; the other modes share the
// horizontal factors.
double Surface::twipsPerUnitY(int mode) const {
    const double perPixel = 1440.0 / dpiY();
    switch (mode) {
    case vbUser:
        return m_scaleHeight == 0 ? 0 : m_heightPx * perPixel / m_scaleHeight;
    case vbPixels:
        return perPixel;
    case vbCharacters:
        return 240;
    default:
        return twipsPerUnitX(mode);
    }
}

// A negative mode means the current one. Three inches to pixels at 96 DPI is 3 * 1440 / 15 = 288.
double Surface::scaleX(double value, int fromMode, int toMode) const {
    if (fromMode < 0) fromMode = m_scaleMode;
    if (toMode < 0) toMode = m_scaleMode;
    const double to = twipsPerUnitX(toMode);
    return to == 0 ? 0 : value * twipsPerUnitX(fromMode) / to;
}

double Surface::scaleY(double value, int fromMode, int toMode) const {
    if (fromMode < 0) fromMode = m_scaleMode;
    if (toMode < 0) toMode = m_scaleMode;
    const double to = twipsPerUnitY(toMode);
    return to == 0 ? 0 : value * twipsPerUnitY(fromMode) / to;
}

// Needs a mode other than vbUser: the user factor is itself derived from the extents set here.
void Surface::resetExtents() {
    m_scaleLeft = 0;
    m_scaleTop = 0;
    const double tx = twipsPerUnitX(m_scaleMode), ty = twipsPerUnitY(m_scaleMode);
    m_scaleWidth = tx == 0 ? 0 : m_widthPx * (1440.0 / dpiX()) / tx;
    m_scaleHeight = ty == 0 ? 0 : m_heightPx * (1440.0 / dpiY()) / ty;
}

// A mode out of range is ignored and leaves the scale as it was.
void Surface::setScaleMode(int mode) {
    if (mode < vbUser || mode > vbCentimeters) return;
    if (mode == vbUser) {
        m_scaleMode = vbUser; // keeps the current origin and extents
        return;
    }
    m_scaleMode = mode;
    resetExtents();
}

// The other three scale values stay as the previous mode left them, so moving only the origin
// keeps the size of a unit.
void Surface::setScaleLeft(double v) {
    m_scaleMode = vbUser;
    m_scaleLeft = v;
}
void Surface::setScaleTop(double v) {
    m_scaleMode = vbUser;
    m_scaleTop = v;
}
void Surface::setScaleWidth(double v) {
    m_scaleMode = vbUser;
    m_scaleWidth = v;
}
void Surface::setScaleHeight(double v) {
    m_scaleMode = vbUser;
    m_scaleHeight = v;
}
void Surface::setUserScale(double left, double top, double width, double height) {
    m_scaleMode = vbUser;
    m_scaleLeft = left;
    m_scaleTop = top;
    m_scaleWidth = width;
    m_scaleHeight = height;
}

namespace {
int toWhole(double v) {
    // Converting a double outside the range of int is undefined, so such values, infinities and
    // NaN become 0.
    if (!std::isfinite(v) || std::abs(v) > 2147483647.0) return 0;
    return int(std::nearbyint(v)); // halves to the even neighbour
}
} // namespace

// The same arithmetic as scaleX and scaleY from the current scale to pixels, without working
// out the factors again for every coordinate.
const Surface::PixelFactors &Surface::pixelFactorsX() const {
    PixelFactors &f = m_pixelX;
    // The origin is not part of the check because the factors do not depend on it; pixelX and
    // pixelY subtract it themselves.
    if (!f.valid || f.dpi != dpiX() || f.mode != m_scaleMode || f.sizePx != m_widthPx ||
        f.extent != m_scaleWidth) {
        f = {true,
             dpiX(),
             m_scaleMode,
             m_widthPx,
             m_scaleWidth,
             twipsPerUnitX(m_scaleMode),
             twipsPerUnitX(vbPixels)};
    }
    return f;
}
const Surface::PixelFactors &Surface::pixelFactorsY() const {
    PixelFactors &f = m_pixelY;
    if (!f.valid || f.dpi != dpiY() || f.mode != m_scaleMode || f.sizePx != m_heightPx ||
        f.extent != m_scaleHeight) {
        f = {true,
             dpiY(),
             m_scaleMode,
             m_heightPx,
             m_scaleHeight,
             twipsPerUnitY(m_scaleMode),
             twipsPerUnitY(vbPixels)};
    }
    return f;
}

namespace {
double toPixels(double value, double fromUnit, double toUnit) {
    return toUnit == 0 ? 0 : value * fromUnit / toUnit;
}
} // namespace

// The half added is half a scale unit, not half a pixel. In twips at 96 DPI with the origin at 0,
// x = 100 gives 100.5 / 15 = 6.7 and so pixel 7, while x = 97 gives exactly 6.5 and so pixel 6.
int Surface::pixelX(double x) const {
    const PixelFactors &f = pixelFactorsX();
    return toWhole(toPixels(x + 0.5 - m_scaleLeft, f.fromUnit, f.toUnit));
}
int Surface::pixelY(double y) const {
    const PixelFactors &f = pixelFactorsY();
    return toWhole(toPixels(y + 0.5 - m_scaleTop, f.fromUnit, f.toUnit));
}
// A length gets neither the half unit nor the origin: 100 twips at 96 DPI are 6.67, so 7 pixels.
int Surface::pixelWidth(double length) const {
    const PixelFactors &f = pixelFactorsX();
    return toWhole(toPixels(length, f.fromUnit, f.toUnit));
}
int Surface::pixelHeight(double length) const {
    const PixelFactors &f = pixelFactorsY();
    return toWhole(toPixels(length, f.fromUnit, f.toUnit));
}
// Keeps thin shapes visible: 5 twips at 96 DPI round to 0 pixels and become 1. Negative lengths
// become 1 too.
int Surface::pixelWidthAtLeastOne(double length) const {
    return std::max(1, pixelWidth(length));
}
int Surface::pixelHeightAtLeastOne(double length) const {
    return std::max(1, pixelHeight(length));
}
// Asking for vbUser works in every mode because resetExtents fills in the width for the fixed
// modes as well. In twips the result is 1000 / 1440, about 0.69.
double Surface::deviceScaleFactor() const {
    return scaleX(1000, vbUser, vbInches);
}

void Surface::updatePen() {
    m_dc->selectPen(gdi::Pen{m_drawStyle, m_drawWidth, m_foreColor});
}

// Style 0 is solid, 1 leaves shapes unfilled, and 2 to 7 map to the hatches 0 to 5.
void Surface::updateBrush() {
    if (m_fillStyle == 0)
        m_dc->selectBrush(gdi::Brush::solid(m_fillColor));
    else if (m_fillStyle >= 2 && m_fillStyle <= 7)
        m_dc->selectBrush(gdi::Brush::hatched(m_fillStyle - 2, m_fillColor));
    else
        m_dc->selectBrush(gdi::Brush::hollow());
}

void Surface::setDrawStyle(int style) {
    if (style < 0 || style > 6) return;
    m_drawStyle = style;
    updatePen();
}
void Surface::setDrawWidth(int pixels) {
    m_drawWidth = std::max(1, pixels);
    updatePen();
}
void Surface::setForeColor(gdi::ColorRef c) {
    m_foreColor = c;
    updatePen();
}
void Surface::setFillStyle(int style) {
    if (style < 0 || style > 7) return;
    m_fillStyle = style;
    updateBrush();
}
void Surface::setShapeSettings(int fillStyle, int drawStyle, int drawWidth, gdi::ColorRef foreColor,
                               gdi::ColorRef fillColor) {
    // A style out of range keeps its old value while the remaining settings still take effect.
    if (fillStyle >= 0 && fillStyle <= 7) m_fillStyle = fillStyle;
    if (drawStyle >= 0 && drawStyle <= 6) m_drawStyle = drawStyle;
    m_drawWidth = std::max(1, drawWidth);
    m_foreColor = foreColor;
    m_fillColor = fillColor;
    updateBrush();
    updatePen();
}
void Surface::setFillColor(gdi::ColorRef c) {
    m_fillColor = c;
    updateBrush();
}
// The colour is stored before cls runs, since cls fills with the stored colour.
void Surface::setBackColor(gdi::ColorRef c) {
    setBackColorUncleared(c);
    cls();
}

void Surface::setBackColorUncleared(gdi::ColorRef c) {
    m_backColor = c;
    m_dc->setBkColor(c);
}

void Surface::cls() {
    gdi::Region saved;
    // The clip region and the drawing mode are set aside, or the fill would miss the clipped parts
    // or mix with the old picture. Both are put back afterwards for the caller.
    const bool hadClip = m_dc->getClipRegion(saved);
    m_dc->selectClipRegion(nullptr);
    const int mix = m_dc->setROP2(gdi::R2_COPYPEN);
    m_dc->fillRegion(gdi::Region::rect(0, 0, m_widthPx, m_heightPx),
                     gdi::Brush::solid(m_backColor));
    m_dc->setROP2(mix);
    m_dc->selectClipRegion(hadClip ? &saved : nullptr);
}

void Surface::setFontName(const QString &name) {
    m_fontName = name;
    updateFont();
}
void Surface::setFontSize(double points) {
    if (points <= 0) return;
    m_fontSize = points;
    updateFont();
}
void Surface::setFontBold(bool on) {
    m_fontBold = on;
    updateFont();
}
void Surface::setFontItalic(bool on) {
    m_fontItalic = on;
    updateFont();
}
void Surface::setFont(const QString &name, double points, bool bold, bool italic) {
    m_fontName = name;
    if (points > 0) m_fontSize = points;
    m_fontBold = bold;
    m_fontItalic = italic;
    updateFont();
}
void Surface::setFontTransparent(bool on) {
    m_fontTransparent = on;
    m_dc->setBkMode(on ? gdi::TRANSPARENT : gdi::OPAQUE);
}

// By the GDI convention a negative height asks for the character height without internal leading.
// A size of 8.25 points at 96 DPI gives 11 pixels, so -11; tiny sizes stop at -1.
gdi::LogFont Surface::logFont() const {
    gdi::LogFont lf;
    lf.height = -std::max(1, int(std::lround(m_fontSize * dpiY() / 72.0)));
    lf.weight = m_fontBold ? 700 : 400;
    lf.italic = m_fontItalic;
    lf.faceName = m_fontName;
    return lf;
}

// The background mode is set along with the font, so the context also has the stored transparency
// from construction on.
void Surface::updateFont() {
    m_dc->selectFont(logFont());
    m_dc->setBkMode(m_fontTransparent ? gdi::TRANSPARENT : gdi::OPAQUE);
}

double Surface::textWidth(const QString &text) {
    // One line (the common case, a barcode's character) is measured without splitting.
    if (!text.contains(QLatin1Char('\n')))
        return scaleX(std::max(0, m_dc->textExtent(text).width()), vbPixels, -1);
    // Text of several lines is as wide as its widest line.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, m_dc->textExtent(line).width());
    return scaleX(widest, vbPixels, -1);
}

double Surface::textHeight(const QString &text) {
    // Empty text counts as one line, and a line feed at the end adds another.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return scaleY(double(m_dc->textMetrics().height) * lines, vbPixels, -1);
}

void Surface::print(double x, double y, const QString &text) {
    const int align = m_dc->setTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
    // The text colour is set at each call because setForeColor only renews the pen. The caller's
    // alignment is restored at the end.
    m_dc->setTextColor(m_foreColor);
    m_dc->textOut(pixelX(x), pixelY(y), text);
    m_dc->setTextAlign(align);
}

void Surface::line(double x1, double y1, double x2, double y2, gdi::ColorRef color) {
    // The given colour applies to this line only; the previous pen is selected again afterwards,
    // so m_foreColor and the context still agree.
    gdi::Pen previous = m_dc->selectPen(gdi::Pen{m_drawStyle, m_drawWidth, color});
    m_dc->moveTo(pixelX(x1), pixelY(y1));
    m_dc->lineTo(pixelX(x2), pixelY(y2));
    m_dc->selectPen(previous);
}

// When there is no region, out is left untouched.
bool Surface::getWindowRegion(gdi::Region &out) const {
    if (!m_windowRegion) return false;
    out = *m_windowRegion;
    return true;
}

// The region is copied, so the caller keeps its own; null removes the stored one.
void Surface::setWindowRegion(const gdi::Region *region) {
    if (region)
        m_windowRegion = std::make_unique<gdi::Region>(*region);
    else
        m_windowRegion.reset();
}

} // namespace devices
