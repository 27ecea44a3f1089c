/*
 * Chooses a reserved colour and its replacement from the screen depth and steers other colours
 * away from the reserved one. setScreenBitsPerPixel has an effect only when
 * initializeReservedColors runs after it, because the depth is copied there together with the two
 * colours. The shades are made from one base grey by equal steps and checked again after each
 * step. Colours are packed with red in the low byte, then green, then blue.
 */
#include "modColor.h"

#include "foundation/modDefaults.h"

#include <QPaintDevice>
#include <cmath>

namespace modColor {
int32_t reservedColor = 0;
int32_t replacementColor = 0;

namespace {
int g_screenBitsPerPixel = 32;
bool g_initialized = false;
int g_initializedDepth = 32;

// In this byte order the shade is red 192, green 188 and blue 180.
constexpr int32_t kBaseShade = 0xB4BCC0;
constexpr int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// Default system colours by index (the classic desktop scheme of the platform we stand in for).
constexpr int32_t kSystemColors[] = {
    rgb(200, 200, 200), rgb(0, 0, 0),       rgb(153, 180, 209), rgb(191, 205, 219),
    rgb(240, 240, 240), rgb(255, 255, 255), rgb(100, 100, 100), rgb(0, 0, 0),
    rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(180, 180, 180), rgb(244, 247, 252),
    rgb(171, 171, 171), rgb(51, 153, 255),  rgb(255, 255, 255), rgb(240, 240, 240),
    rgb(160, 160, 160), rgb(109, 109, 109), rgb(0, 0, 0),       rgb(67, 78, 84),
    rgb(255, 255, 255), rgb(105, 105, 105), rgb(227, 227, 227), rgb(0, 0, 0),
    rgb(255, 255, 225), rgb(0, 0, 0),       rgb(0, 102, 204),   rgb(185, 209, 234),
    rgb(215, 228, 242), rgb(51, 153, 255),  rgb(240, 240, 240),
};
constexpr int kButtonFaceIndex = 15;

// The colour the screen shows for a colour, by its depth: a 16-bit screen keeps 5, 6 and 5 bits
// of red, green and blue; a palette screen shows the nearest colour of a 6 x 6 x 6 colour cube.
int32_t nearestColor(int32_t color, int depth) {
    // At 16 bits a red of 199 becomes 192 and a green of 199 becomes 196. On a palette screen a
    // level of 100 becomes 102, the nearest multiple of 51.
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    if (depth > 16) return color & 0xFFFFFF;
    if (depth > 8) return rgb(r >> 3 << 3, g >> 2 << 2, b >> 3 << 3);
    auto level = [](int c) { return static_cast<int>(std::lround(c / 51.0)) * 51; };
    return rgb(level(r), level(g), level(b));
}
} // namespace

void setScreenBitsPerPixel(int bitsPerPixel) {
    g_screenBitsPerPixel = bitsPerPixel;
}
int getScreenBitsPerPixel() {
    return g_screenBitsPerPixel;
}

void initializeReservedColors() {
    const int depth = g_screenBitsPerPixel;
    reservedColor = getReservedColorForDepth(depth);
    replacementColor = getReplacementColorForDepth(depth);
    g_initializedDepth = depth;
    g_initialized = true;
}

void initializeCustomColors(int32_t (&colors)[16]) {
    // Greys run from light to dark: the first entry is 241 and the last is 31.
    for (int i = 16; i >= 1; --i) {
        const int grey = 255 - 14 * i;
        colors[i - 1] = rgb(grey, grey, grey);
    }
}

int32_t replaceReservedColor(int32_t color) {
    // Before start-up the screen context is empty and nothing is recognised as reserved.
    if (!g_initialized) return color;
    // Both sides are compared as the screen shows them, so near colours are caught as well. At 16
    // bits the reserved 0xFF0000 shows as 0xF80000, and so does 0xF90000; the replacement 0xF40000
    // shows as 0xF00000 and stays distinct.
    if (nearestColor(color, g_initializedDepth) == nearestColor(reservedColor, g_initializedDepth))
        return replacementColor;
    return color;
}

int getBitsPerPixel(const QPaintDevice *device) {
    return device ? device->depth() : 0;
}

int32_t getReservedColorForDepth(int bitsPerPixel) {
    return bitsPerPixel > 16 ? 0x000100 : 0xFF0000;
}

int32_t getReplacementColorForDepth(int bitsPerPixel) {
    if (bitsPerPixel > 16) return 0x000101;
    return bitsPerPixel > 8 ? 0xF40000 : 0x800000;
}

int32_t translateColor(int64_t oleColor, int32_t defaultColor) {
    // Cutting to 32 bits makes the signed and unsigned forms of a system colour equal: -2147483633
    // and 0x8000000F both give index 15.
    const uint32_t value = static_cast<uint32_t>(oleColor);
    switch (value >> 24) {
    case 0x00:
    case 0x02: // a palette-relative colour is the colour itself without a palette
        return static_cast<int32_t>(value & 0xFFFFFF);
    case 0x80: {
        const uint32_t index = value & 0xFFFFFF;
        if (index < std::size(kSystemColors)) return kSystemColors[index];
        return defaultColor;
    }
    default:
        return defaultColor;
    }
}

int32_t getLighterShadeColor() {
    // The step is added to all three bytes at once, which works only while no byte overflows into
    // the next. Here the largest is 0xC0 + 0x3C = 0xFC; the darkest shade likewise never borrows,
    // as 0xB4 - 0x5A = 0x5A.
    return replaceReservedColor(replaceReservedColor(kBaseShade) + 0x3C3C3C);
}
int32_t getLightShadeColor() {
    return replaceReservedColor(replaceReservedColor(kBaseShade) + 0x1E1E1E);
}
int32_t getBaseShadeColor() {
    return replaceReservedColor(kBaseShade);
}
int32_t getDarkShadeColor() {
    return replaceReservedColor(replaceReservedColor(kBaseShade) - 0x1E1E1E);
}
int32_t getDarkerShadeColor() {
    return replaceReservedColor(replaceReservedColor(kBaseShade) - 0x3C3C3C);
}
int32_t getDarkestShadeColor() {
    return replaceReservedColor(replaceReservedColor(kBaseShade) - 0x5A5A5A);
}

int32_t getTranslatedButtonFaceColor() {
    return replaceReservedColor(translateColor(0x8000000F, kBaseShade));
}

int32_t getButtonFaceColor() {
    // Gives the table entry as it is, without the check against the reserved colour that
    // getTranslatedButtonFaceColor makes.
    return kSystemColors[kButtonFaceIndex];
}
void getDefaultColors(int32_t &foreground, int32_t &background) {
    foreground = modDefaults::getDefaultForegroundColor();
    background = modDefaults::getDefaultBackgroundColor();
    if (foreground == background) {
        foreground = replaceReservedColor(0);
        background = replaceReservedColor(0xFFFFFF);
    }
}
} // namespace modColor
