/*
 * Does the arithmetic of the preview's layout without touching a widget. A page size in mils
 * becomes twips, a zoom percentage scales it, and placePicture centres the resulting picture in
 * the view or gives it scroll bars. Sizes are rounded through roundEven, so that they agree with
 * each other.
 */
#include "modPreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace modPreviewLayout {
namespace {
int roundEven(double v) {
    return int(std::nearbyint(v)); // the default rounding mode: halves to even
}
} // namespace

std::optional<QSize> pageSizeInTwips(double widthMils, double heightMils) {
    // An inch is 1000 mils or 1440 twips, so 8500 mils become 12240 twips.
    double width = widthMils * 1.44;
    double height = heightMils * 1.44;
    if (roundEven(width) == 0 || roundEven(height) == 0) return std::nullopt;
    if (std::max(roundEven(width), roundEven(height)) > kLongestPageTwips) {
        // The longer side is set to the limit and the other shrinks in proportion. The height is
        // computed before width is overwritten, as it needs the old value.
        if (width > height) {
            height = kLongestPageTwips * height / width;
            width = kLongestPageTwips;
        } else {
            width = kLongestPageTwips * width / height;
            height = kLongestPageTwips;
        }
    }
    return QSize(roundEven(width), roundEven(height));
}

int getFitToScreenPercent(double screenHeightTwips, double toolbarHeightTwips,
                          double pageHeightTwips) {
    const int available = roundEven(screenHeightTwips - toolbarHeightTwips);
    int target = 100;
    // 11000 twips of room for a page 15840 high give 69 percent. A page without height keeps the
    // target of 100.
    if (pageHeightTwips > 0) target = std::max(0, roundEven(available / pageHeightTwips * 100));
    int result = 0;
    // The last level that fits wins, so kZoomLevels must be in ascending order. The result is 0
    // when none fits.
    for (const int level : kZoomLevels)
        if (level <= target) result = level;
    return result;
}

QSize zoomedSize(QSize page, int percent) {
    return {roundEven(double(page.width()) * percent / 100),
            roundEven(double(page.height()) * percent / 100)};
}

int pictureResolution(int printerDpi) {
    return std::clamp(printerDpi, 96, 300);
}

int twipsToPixels(double twips) {
    return roundEven(twips / kTwipsPerPixel);
}

Placement placePicture(const QRect &view, QSize picture, int barHeight, int barWidth,
                       int horizontalValue, int verticalValue) {
    Placement p;
    const int x = view.x(), y = view.y(), width = view.width(), height = view.height();
    // Just past the view's right and bottom edges: the bars end on its last pixels.
    const int xMax = x + width, yMax = y + height;
    const int pw = picture.width(), ph = picture.height();
    int left = x + (width - pw) / 2;
    int top = y + (height - ph) / 2;
    int hTop = yMax, vLeft = xMax;
    if (pw > width) {
        p.horizontal = true;
        hTop = yMax - barHeight;
        top = y + (height - ph - barHeight) / 2;
    }
    if (ph > height) {
        p.vertical = true;
        vLeft = xMax - barWidth;
        left = x + (width - pw - barWidth) / 2;
        // A bar takes room and can make the other one necessary. In a 100 by 100 view with bars of
        // 10, a picture 95 wide and 120 high needs the vertical bar, which leaves 90 for a width
        // of 95.
        if (pw > vLeft - x && !p.horizontal) {
            p.horizontal = true;
            hTop = yMax - barHeight;
        }
    }
    if (p.horizontal && !p.vertical && top + ph > hTop) {
        p.vertical = true;
        vLeft = xMax - barWidth;
        left = x + (width - pw - barWidth) / 2;
    }
    // What the bars leave of the view is what the picture scrolls through.
    const int shownWidth = (p.vertical ? vLeft : xMax) - x;
    const int shownHeight = (p.horizontal ? hTop : yMax) - y;
    p.horizontalBar = QRect(x, hTop, p.vertical ? vLeft - x : width, barHeight);
    p.verticalBar = QRect(vLeft, y, barWidth, (p.horizontal ? hTop : yMax) - y);
    if (p.horizontal) {
        // A width of 120 with 90 shown scrolls by up to 30, in steps of 30 / 16 + 1 = 2 and 30 / 4
        // + 1 = 8. The added 1 keeps a step from being 0.
        p.horizontalMax = std::max(0, pw - shownWidth);
        p.horizontalSmall = p.horizontalMax / 16 + 1;
        p.horizontalLarge = p.horizontalMax / 4 + 1;
        // A scroll value left from a larger picture is limited to the new range.
        left = x - std::clamp(horizontalValue, 0, p.horizontalMax);
    }
    if (p.vertical) {
        p.verticalMax = std::max(0, ph - shownHeight);
        p.verticalSmall = p.verticalMax / 16 + 1;
        p.verticalLarge = p.verticalMax / 4 + 1;
        top = y - std::clamp(verticalValue, 0, p.verticalMax);
    }
    p.picture = QPoint(left, top);
    return p;
}
} // namespace modPreviewLayout
