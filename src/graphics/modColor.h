// The reserved colour that scratch pictures leave out when they are copied, its replacement, the
// fixed shades of the document window and the default custom colours.
#pragma once
#include <cstdint>

class QPaintDevice;

namespace modColor {
// Set by initializeReservedColors from the screen's colour depth; 0 before start-up.
extern int32_t reservedColor;
extern int32_t replacementColor;

// The colour depth the screen is taken to have (32 unless configured). Tests and headless runs
// may emulate 16 or 8 bits per pixel; initializeReservedColors reads it.
void setScreenBitsPerPixel(int bitsPerPixel);
int getScreenBitsPerPixel();

void initializeReservedColors();
void initializeCustomColors(int32_t (&colors)[16]);
int32_t replaceReservedColor(int32_t color);
// Bits per pixel of a device; 0 when there is none.
int getBitsPerPixel(const QPaintDevice *device);
int32_t getReservedColorForDepth(int bitsPerPixel);
int32_t getReplacementColorForDepth(int bitsPerPixel);
// OLE colour to RGB: system colours (top bit set) through the fixed system colour table.
int32_t translateColor(int64_t oleColor, int32_t defaultColor);

int32_t getLighterShadeColor();
int32_t getLightShadeColor();
int32_t getBaseShadeColor();
int32_t getDarkShadeColor();
int32_t getDarkerShadeColor();
int32_t getDarkestShadeColor();
int32_t getTranslatedButtonFaceColor();
int32_t getButtonFaceColor();
// The default colours of new objects; black on white when the preferred ones are equal.
void getDefaultColors(int32_t &foreground, int32_t &background);
} // namespace modColor
