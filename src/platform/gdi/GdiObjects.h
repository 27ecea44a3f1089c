// platform/gdi/GdiObjects.h: the small drawing objects a device context selects (pen, brush,
// logical font) and the codes the drawing code passes with them.
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

namespace gdi {

// Colours are 32-bit RGB values with red in the low byte.
using ColorRef = uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
inline QColor toQColor(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline ColorRef fromQColor(const QColor &c) {
    return rgb(c.red(), c.green(), c.blue());
}
inline ColorRef fromQRgb(unsigned int argb) {
    return rgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Pen style codes (the draw patterns of the label objects) and the geometric pen flags.
enum PenStyle : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};
constexpr int PS_STYLE_MASK = 0x0F;
constexpr int PS_ENDCAP_ROUND = 0x000;
constexpr int PS_ENDCAP_SQUARE = 0x100;
constexpr int PS_ENDCAP_FLAT = 0x200;
constexpr int PS_ENDCAP_MASK = 0xF00;
constexpr int PS_JOIN_ROUND = 0x0000;
constexpr int PS_JOIN_BEVEL = 0x1000;
constexpr int PS_JOIN_MITER = 0x2000;
constexpr int PS_JOIN_MASK = 0xF000;
constexpr int PS_GEOMETRIC = 0x10000;

struct Pen {
    int style = PS_SOLID; // 0 to 6
    int width = 1;        // pixels; 0 draws one pixel wide
    ColorRef color = 0;
    int endCap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
    // A full style word as a geometric pen takes it: style code + end cap + join flags.
    static Pen fromStyleWord(int styleWord, int width, ColorRef color);
    bool isNull() const { return style == PS_NULL; }
    bool operator==(const Pen &) const = default;
};

// Brush styles and hatch indexes.
enum BrushStyle : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum HatchStyle : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

struct Brush {
    int style = BS_SOLID;
    int hatch = HS_HORIZONTAL;
    ColorRef color = 0xFFFFFF;
    static Brush solid(ColorRef c) { return {BS_SOLID, 0, c}; }
    static Brush hollow() { return {BS_NULL, 0, 0}; }
    static Brush hatched(int hatch, ColorRef c) { return {BS_HATCHED, hatch, c}; }
    bool operator==(const Brush &) const = default;
};

// A font as the drawing code describes it: height in pixels (negative: character height,
// positive: cell height, 0: the default size), average character width (0: the font's own),
// escapement and orientation in tenths of a degree counter-clockwise, weight 0 to 1000.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    QString faceName; // at most 31 characters are used
    bool operator==(const LogFont &) const = default;
};

struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
    int overhang = 0;
    int digitizedAspectX = 0;
    int digitizedAspectY = 0;
    int firstChar = 32;
    int lastChar = 255;
    int defaultChar = 31;
    int breakChar = 32;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
    uint8_t pitchAndFamily = 0;
    uint8_t charSet = 0;
};

// Text alignment flags; one horizontal and one vertical flag are added together.
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Pen mixes (binary raster operations) the drawing code uses.
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Block transfer raster operations.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Arc directions.
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Gradient fills: vertices (colour channels 0 to 0xFF00) and the three mesh modes.
struct GradientVertex {
    int x = 0;
    int y = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 0;
};
struct GradientRect {
    uint32_t upperLeft = 0;
    uint32_t lowerRight = 0;
};
struct GradientTriangle {
    uint32_t vertex1 = 0;
    uint32_t vertex2 = 0;
    uint32_t vertex3 = 0;
};
constexpr int GRADIENT_FILL_RECT_H = 0;
constexpr int GRADIENT_FILL_RECT_V = 1;
constexpr int GRADIENT_FILL_TRIANGLE = 2;

} // namespace gdi
