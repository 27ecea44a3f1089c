// platform/devices/Screen.h: the screen as the drawing code sees it: fixed at 96 DPI and 32 bits
// per pixel, also with no display; its context takes the outlines drawn while the user drags.
// Its fonts are the font families the font configuration offers.
#pragma once
#include "platform/devices/PictureBox.h"

#include <QString>

namespace devices {

class Screen : public PictureBox {
public:
    static constexpr int kDpi = 96;
    static constexpr int kBitsPerPixel = 32;
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    Screen() : PictureBox(kWidth, kHeight, kDpi) {}

    // The installed screen fonts, in the font database's order (none without a GUI
    // application); Fonts answers the empty text outside 0 to FontCount() - 1. Asking for them
    // does not make the screen's picture (8 MB).
    static int FontCount();
    static QString Fonts(int index);
};

// The process-wide screen.
Screen &screen();

} // namespace devices
