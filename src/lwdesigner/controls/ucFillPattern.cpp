#include "ucFillPattern.h"

#include "foundation/modDefaults.h"

namespace {
constexpr int kSize = 16;
const char *const kCaptions[] = {"Solid",         "Transparent",     "Horizontal Line",
                                 "Vertical Line", "Upward Diagonal", "Downward Diagonal",
                                 "Cross",         "Diagonal Cross"};

// Black on white inside a one-pixel black frame.
bool isBlack(int code, int x, int y) {
    if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) return true;
    const bool horizontal = y % 3 == 0, vertical = x % 3 == 0;
    const bool upward = (x - y + kSize) % 4 == 0; // top left to bottom right
    const bool downward = (x + y) % 4 == 0;       // bottom left to top right
    switch (code) {
    case 0:
        return true;
    case 2:
        return horizontal;
    case 3:
        return vertical;
    case 4:
        return upward;
    case 5:
        return downward;
    case 6:
        return horizontal || vertical;
    case 7:
        return upward || downward;
    default:
        return false;
    }
}

std::vector<ucPatternPicker::Entry> entries() {
    std::vector<ucPatternPicker::Entry> out;
    for (int code = 0; code < 8; ++code)
        out.push_back({kCaptions[code], ucFillPattern::picture(code)});
    return out;
}
} // namespace

ucFillPattern::ucFillPattern(QWidget *parent)
    : ucPatternPicker(parent, QStringLiteral("imgcboFillPattern"), QStringLiteral("Fill Pattern"),
                      entries(), 13) {
    // As the hosting form reads the properties that it does not set: the default value, then
    // captions shown (which leaves no entry selected).
    setFillPattern(defaultCode());
    setLbwShowText(true);
}

QImage ucFillPattern::picture(int code) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            image.setPixel(x, y, isBlack(code, x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

int ucFillPattern::defaultCode() const {
    return modDefaults::getDefaultFillPattern();
}
