/*
 * Keeps an unturned box and answers geometry questions from a display box that is computed anew
 * for each call. Move, drag, reshape, resize and rescale work out a new display box and hand it to
 * modifyDisplayBounds, which turns it back into the unturned box. Nothing of the display box is
 * stored, so a change of orientation takes effect with the next call. Sums are made in 64 bits and
 * brought back into the 32-bit range before they are stored.
 */
#include "clsTurnedBoxObject.h"

#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "graphics/clsControlPoints.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Only the size is exchanged; x and y stay the same corner. A box at 10, 20 that is 300 wide and
// 100 high shows at a quarter turn as 100 wide and 300 high, still at 10, 20.
clsBoundingBox clsTurnedBoxObject::computeDisplayBox() const {
    const int32_t o = getOrientation();
    if (o == 1 || o == 3)
        return clsBoundingBox(m_box.getX(), m_box.getY(), m_box.getHeight(), m_box.getWidth());
    return m_box;
}

std::shared_ptr<clsBoundingBox> clsTurnedBoxObject::getBoundingBox() const {
    return std::make_shared<clsBoundingBox>(computeDisplayBox());
}

std::shared_ptr<clsBoundingBox> clsTurnedBoxObject::getPhysicalBoundingBox() const {
    return std::make_shared<clsBoundingBox>(m_box);
}

std::shared_ptr<clsControlPoints> clsTurnedBoxObject::getControlPoints() const {
    return computeDisplayBox().getControlPoints();
}

gdi::RegionPtr clsTurnedBoxObject::getWin32RegionInPixels(devices::Surface *destDevice) {
    return computeDisplayBox().getWin32RegionInPixels(destDevice);
}

gdi::RegionPtr clsTurnedBoxObject::getWin32Region() {
    return computeDisplayBox().getWin32Region();
}

bool clsTurnedBoxObject::isPointOnObject(int32_t x, int32_t y) {
    return computeDisplayBox().isPointInsideBoundingBox(x, y);
}

// Touching is tested with the display box, and a null rectangle touches nothing.
bool clsTurnedBoxObject::isRectOnObject(const clsBoundingBox *rect) {
    if (!rect) return false;
    const clsBoundingBox display = computeDisplayBox();
    return rect->intersectsWith(&display);
}

void clsTurnedBoxObject::modifyDisplayBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Has to be taken before setBounds, since the display box is derived from m_box and would
    // otherwise already show the new size.
    const clsBoundingBox before = computeDisplayBox();
    const int32_t o = getOrientation();
    if (o == 1 || o == 3)
        m_box.setBounds(x, y, height, width);
    else
        m_box.setBounds(x, y, width, height);
    // Both sizes are display sizes, so the comparison holds at any turn. An unchanged size skips
    // the fit, which is why move passes the old Width and Height on.
    if (width != before.getWidth() || height != before.getHeight()) fitToStaticData();
}

// A shift beyond the 32-bit range stops at its limit instead of wrapping round to the other side.
void clsTurnedBoxObject::move(int32_t xOffset, int32_t yOffset) {
    const clsBoundingBox b = computeDisplayBox();
    modifyDisplayBounds(modNumericHandler::saturate32(int64_t(b.getX()) + xOffset),
                        modNumericHandler::saturate32(int64_t(b.getY()) + yOffset), b.getWidth(),
                        b.getHeight());
}

// With XMin 10, XMax 110 and Width 100, a right edge dragged by -150 gives x = min(10, -40) = -40
// and a width of |100 - 150| = 50, so the box runs from -40 to 10.
void clsTurnedBoxObject::modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                                int32_t yMaxOffset) {
    const clsBoundingBox b = computeDisplayBox();
    const int64_t x =
        std::min(int64_t(b.getXMin()) + xMinOffset, int64_t(b.getXMax()) + xMaxOffset);
    const int64_t y =
        std::min(int64_t(b.getYMin()) + yMinOffset, int64_t(b.getYMax()) + yMaxOffset);
    const int64_t width = std::llabs(int64_t(b.getWidth()) + xMaxOffset - xMinOffset);
    const int64_t height = std::llabs(int64_t(b.getHeight()) + yMaxOffset - yMinOffset);
    modifyDisplayBounds(modNumericHandler::saturate32(x), modNumericHandler::saturate32(y),
                        modNumericHandler::saturate32(width),
                        modNumericHandler::saturate32(height));
}

void clsTurnedBoxObject::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    modifyDisplayBounds(x, y, width, height);
}

void clsTurnedBoxObject::resize(int32_t width, int32_t height) {
    const clsBoundingBox b = computeDisplayBox();
    modifyDisplayBounds(b.getX(), b.getY(), width, height);
}

// The position is scaled together with the size, so the object keeps its place relative to the
// origin: with a ratio of 2, an x of 10 becomes 20.
void clsTurnedBoxObject::rescale(double widthRatio, double heightRatio) {
    const clsBoundingBox b = computeDisplayBox();
    modifyDisplayBounds(modNumericHandler::roundSaturated(b.getX() * widthRatio),
                        modNumericHandler::roundSaturated(b.getY() * heightRatio),
                        modNumericHandler::roundSaturated(b.getWidth() * widthRatio),
                        modNumericHandler::roundSaturated(b.getHeight() * heightRatio));
}

void clsTurnedBoxObject::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc,
                                        int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                                        int32_t yMaxOffset) {
    if (!canvas || !screenDc) {
        modMisc::reportError(QStringLiteral("showGhostImage"), 91);
        return;
    }
    // The offsets are applied to a copy, so drawing the outline leaves the object's own box as it
    // was.
    clsBoundingBox outline = computeDisplayBox();
    outline.setCornerPoints(outline.getXMin() + xMinOffset, outline.getYMin() + yMinOffset,
                            outline.getXMax() + xMaxOffset, outline.getYMax() + yMaxOffset);
    const auto onScreen = outline.getScreenAbsoluteBox(canvas);
    screenDc->rectangle(onScreen->getXMin(), onScreen->getYMin(), onScreen->getXMax(),
                        onScreen->getYMax());
}
