/*
 * Paints a document window's grid as dots or lines, and keeps the combo box from which its style
 * is chosen. drawGrid takes step, colour and style from the settings, narrows the walk to the clip
 * region in force, and visits grid positions in document units, turning each into pixels just
 * before painting. Positions start at size - 1 and must lie within the given box. The three list
 * functions share one rule: an item's place in the list, counted from 1, is the style number, so
 * the order in which the items are added must match the styles drawGrid handles.
 */
#include "modGrid.h"
#include "text/modL10.h"

#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "graphics/clsBoundingBox.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <climits>

namespace {
// The two pictures of the style list: a square of dots and a square of lines.
QIcon stylePicture(int32_t style) {
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // The positions 2, 6, 10 and 14 give sixteen dots, or four lines each way.
    for (int i = 2; i < 16; i += 4) {
        if (style == 1) {
            for (int j = 2; j < 16; j += 4) painter.drawPoint(i, j);
        } else {
            painter.drawLine(i, 0, i, 15);
            painter.drawLine(0, i, 15, i);
        }
    }
    return QIcon(picture);
}
} // namespace

namespace modGrid {
void drawGrid(devices::Surface *canvas, const clsDocumentSettings *settings,
              const clsBoundingBox *box) {
    if (!canvas || !settings || !box) return;
    // A failure anywhere below ends the grid quietly, so that it cannot stop the repaint that
    // asked for it.
    try {
        canvas->setDrawWidth(1);
        const auto grid = settings->getGridSettings();
        if (!grid) return;
        bool overflow = false;
        const int32_t size = vb::cInt(grid->getGridSize(), &overflow);
        if (overflow || size <= 0) return;
        // Measured in pixels, not document units, so the same step can vanish when zoomed out and
        // return when zoomed in.
        if (canvas->pixelWidthAtLeastOne(size) < 5) return;
        const auto colour = static_cast<gdi::ColorRef>(grid->getGridColor());
        const int32_t xMin = box->getXMin(), yMin = box->getYMin();
        const int32_t xMax = box->getXMax(), yMax = box->getYMax();
        // Only positions inside the clip in force can paint: the walk skips the rest (a step
        // of margin on every side), which draws the same pixels.
        int32_t walkLeft = INT32_MIN, walkTop = INT32_MIN, walkRight = INT32_MAX,
                walkBottom = INT32_MAX;
        gdi::Region clip;
        if (canvas->dc().getClipRegion(clip)) {
            const QRect pixels = clip.boundingRect();
            // Document units per pixel; the floor of 1 keeps a canvas without pixels from dividing
            // by zero. With 6000 units over 600 pixels, a step of 100 and a scale origin of 0, a
            // clip over pixels 100 to 199 walks from 900 to 2100.
            const double perPixelX = canvas->scaleWidth() / std::max(1, canvas->widthPixels());
            const double perPixelY = canvas->scaleHeight() / std::max(1, canvas->heightPixels());
            walkLeft = int32_t(canvas->scaleLeft() + pixels.left() * perPixelX) - size;
            // QRect::right() is the last pixel inside, so 1 is added to reach the clip's far edge.
            walkRight = int32_t(canvas->scaleLeft() + (pixels.right() + 1) * perPixelX) + size;
            walkTop = int32_t(canvas->scaleTop() + pixels.top() * perPixelY) - size;
            walkBottom = int32_t(canvas->scaleTop() + (pixels.bottom() + 1) * perPixelY) + size;
        }
        // The first grid position at or after a bound: size - 1 + k * size.
        auto firstFrom = [size](int32_t bound) {
            // Also takes the INT32_MIN left when there is no clip region, so the walk then starts
            // at the first position. With a step of 100, a bound of 250 gives 99 + 2 * 100 = 299,
            // and a bound of 199 gives 199 itself.
            if (bound <= size - 1) return size - 1;
            return size - 1 + int32_t((int64_t(bound) - (size - 1) + size - 1) / size) * size;
        };
        gdi::Dc &dc = canvas->dc();
        switch (grid->getGridStyle()) {
        case 1: {
            const int32_t yEnd = vb::cLng(canvas->scaleTop() + canvas->scaleHeight() - 2);
            // Dots stop a step earlier on the right than lines do: with a scale from 0 to 1050 and
            // a step of 100, the limit is 949 and the last column 899, while the lines' limit of
            // 1048 still takes in 999.
            const int32_t xEnd = vb::cLng(canvas->scaleLeft() + canvas->scaleWidth() - 1 - size);
            for (int32_t y = firstFrom(walkTop); y <= std::min(yEnd, walkBottom); y += size) {
                if (y < yMin || y > yMax) continue;
                const int py = canvas->pixelY(y);
                for (int32_t x = firstFrom(walkLeft); x <= std::min(xEnd, walkRight); x += size)
                    if (x >= xMin && x <= xMax) dc.setPixel(canvas->pixelX(x), py, colour);
            }
            break;
        }
        case 2: {
            // The caller's pen is kept and selected again after the last line, so later drawing on
            // this Dc does not inherit the grid's.
            const gdi::Pen previous = dc.selectPen(gdi::Pen{gdi::PS_SOLID, 1, colour});
            auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                const int px1 = canvas->pixelX(x1), py1 = canvas->pixelY(y1);
                const int px2 = canvas->pixelX(x2), py2 = canvas->pixelY(y2);
                dc.moveTo(px1, py1);
                dc.lineTo(px2, py2);
                dc.setPixel(px2, py2, colour); // both end points painted
            };
            const int32_t xEnd = vb::cLng(canvas->scaleLeft() + canvas->scaleWidth() - 2);
            // The clip limits which lines are walked, not their length: each runs across the whole
            // box.
            for (int32_t x = firstFrom(walkLeft); x <= std::min(xEnd, walkRight); x += size)
                if (x >= xMin && x <= xMax) line(x, yMin, x, yMax);
            const int32_t yEnd = vb::cLng(canvas->scaleTop() + canvas->scaleHeight() - 2);
            for (int32_t y = firstFrom(walkTop); y <= std::min(yEnd, walkBottom); y += size)
                if (y >= yMin && y <= yMax) line(xMin, y, xMax, y);
            dc.selectPen(previous);
            break;
        }
        default:
            break;
        }
    } catch (...) {
    }
}

// Clearing first lets the list be filled again without duplicates. QComboBox selects the first
// item added to an empty list, so the index is set back to -1 to leave nothing chosen.
void fillGridStyleList(QComboBox *list) {
    if (!list) return;
    list->clear();
    list->addItem(stylePicture(1), modL10::localizeString(QStringLiteral("Use Dots")), 1);
    list->addItem(stylePicture(2), modL10::localizeString(QStringLiteral("Use Lines")), 2);
    list->setCurrentIndex(-1);
}

// Style 2 selects index 1; a style with no item, such as 0 or 3 in a list of two, clears the
// selection.
void selectGridStyleItem(QComboBox *list, int32_t style) {
    if (!list) return;
    list->setCurrentIndex(style >= 1 && style <= list->count() ? style - 1 : -1);
}

int32_t getSelectedGridStyle(const QComboBox *list) {
    if (!list || list->currentIndex() < 0) return 0;
    return list->currentIndex() + 1;
}
} // namespace modGrid
