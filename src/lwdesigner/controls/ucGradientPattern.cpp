#include "ucGradientPattern.h"

#include "graphics/modColorGraphics.h"
#include "platform/devices/PictureBox.h"

namespace {
constexpr int kSize = 18;
constexpr int32_t kDarkGrey = 0x404040;
// "Diagonal Downward " ends in a blank.
const char *const kCaptions[] = {"Horizontal",         "Vertical",    "Centered Horizontal",
                                 "Centered Vertical",  "Radial",      "Diagonal Upward",
                                 "Diagonal Downward ", "Top Left",    "Top Right",
                                 "Bottom Left",        "Bottom Right"};

std::vector<ucPatternPicker::Entry> entries() {
    std::vector<ucPatternPicker::Entry> out;
    for (int code = 0; code < 11; ++code)
        out.push_back({kCaptions[code], ucGradientPattern::picture(code)});
    return out;
}
} // namespace

ucGradientPattern::ucGradientPattern(QWidget *parent)
    : ucPatternPicker(parent, QStringLiteral("imgcboGradientType"), QString(), entries(), 20) {
    setShowText(true);
}

QImage ucGradientPattern::picture(int code) {
    // Drawn as a gradient fill of the label objects draws it: dark grey to white, inside a
    // one-pixel white frame.
    devices::PictureBox box(kSize, kSize);
    box.setBackColor(0xFFFFFF);
    // Pixels, shifted by half a pixel so that whole coordinates name whole pixels.
    box.setUserScale(0.5, 0.5, kSize, kSize);
    modColorGraphics::drawGradient(&box, 1, 1, kSize - 1, kSize - 1, kDarkGrey, 0xFFFFFF, code);
    return box.picture();
}
