/*
 * Manages the small square grips around a selected object, each an image control added to a
 * control array at run time. loadSelectors removes the old grips and creates eight for a box or
 * two for a line (object type 0); showSelectors then moves them to the object's coordinates and
 * makes them visible, and unloadSelectors takes them away. All of them work on one grip list,
 * which setSelectors can share with a caller. Loading and showing need the same object type, since
 * a box cannot be placed with only two grips.
 */
#include "clsSelectors.h"

#include "foundation/modMeasurements.h"
#include "graphics/clsPictureBox.h"
#include "platform/vb/VbNumber.h"

#include <limits>

namespace {
constexpr int kGripPixels = 7;

// Coordinates are added and subtracted in 64 bits and tested here before use, so that a result
// beyond 32 bits is refused instead of wrapping.
bool fits32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The grip's picture: a square of 7 screen pixels on a scratch box in mils.
QImage makeGripPicture(int32_t outerColor, int32_t innerColor) {
    const int32_t size = vb::cLng(modMeasurements::convertPixelsToMils(kGripPixels));
    const int32_t onePixel = vb::cLng(modMeasurements::convertPixelsToMils(1));
    clsPictureBox holder;
    if (!holder.reallocatePicBox(size, size, 0xFFFFFF)) return {};
    ScratchPictureBox *box = holder.getPicBox();
    // The square from (0, 0) to one pixel short of the scale's extent, both edges included.
    const int left = box->pixelX(0), top = box->pixelY(0);
    // The + 1 on both far edges is there because a GDI rectangle leaves out its right and bottom
    // edge.
    const int right = box->pixelX(box->scaleWidth() - onePixel) + 1;
    const int bottom = box->pixelY(box->scaleHeight() - onePixel) + 1;
    gdi::Dc &dc = box->dc();
    const gdi::Pen oldPen = dc.selectPen({gdi::PS_SOLID, 1, gdi::ColorRef(outerColor)});
    const gdi::Brush oldBrush = dc.selectBrush(gdi::Brush::solid(gdi::ColorRef(innerColor)));
    dc.rectangle(left, top, right, bottom);
    // The former pen and brush go back before the picture is taken, so the scratch box's context
    // does not keep the grip's own.
    dc.selectPen(oldPen);
    dc.selectBrush(oldBrush);
    return box->Image();
}
} // namespace

// A grip does not keep its control array alive. Once the array is gone this gives null, which
// callers must expect.
IImageControl *clsSelectors::Grip::control() const {
    const auto controls = array.lock();
    return controls ? controls->item(index) : nullptr;
}

// A null pointer from the caller is filled in with a new list, so afterwards both sides hold the
// same one and see each other's changes.
void clsSelectors::setSelectors(std::shared_ptr<GripList> &grips) {
    if (!grips) grips = std::make_shared<GripList>();
    m_grips = grips;
}

// Numbers run from 1 in the order of the anchors in positionBoxSelectors. Opposite grips, such as
// 1 and 5, share a cursor because they resize along the same line.
int clsSelectors::getResizeCursor(int32_t gripNumber) {
    switch (gripNumber) {
    case 1:
    case 5:
        return 8;
    case 2:
    case 6:
        return 7;
    case 3:
    case 7:
        return 6;
    case 4:
    case 8:
        return 9;
    default:
        return 0;
    }
}

bool clsSelectors::loadSelectors(const std::shared_ptr<IImageControlArray> &controls,
                                 int32_t outerColor, int32_t innerColor, bool resizingCursors,
                                 int32_t objectType) {
    unloadSelectors();
    m_grips = std::make_shared<GripList>();
    if (!controls) return false;
    const int count = objectType != 0 ? 8 : 2;
    for (int i = 0; i < count; ++i) {
        // Taken anew each round, since each load moves the array's upper bound.
        const int index = controls->ubound() + 1;
        // After a failure the grips made so far stay in the list, where unloadSelectors finds
        // them.
        if (!controls->load(index)) return false;
        if (!createSelector(controls, index, outerColor, innerColor, resizingCursors, objectType))
            return false;
    }
    return true;
}

bool clsSelectors::createSelector(const std::shared_ptr<IImageControlArray> &controls, int index,
                                  int32_t outerColor, int32_t innerColor, bool resizingCursors,
                                  int32_t objectType) {
    if (!m_grips) return false;
    // Recorded before the control and picture are checked, so a grip that fails below is still
    // unloaded later.
    m_grips->push_back({controls, index});
    // The size after adding is the grip's number counted from 1, as getResizeCursor expects.
    const auto gripNumber = int32_t(m_grips->size());
    IImageControl *control = controls->item(index);
    const QImage picture = makeGripPicture(outerColor, innerColor);
    if (!control || picture.isNull()) return false;
    control->setPicture(picture);
    if (!resizingCursors)
        control->setMousePointer(0);
    else
        control->setMousePointer(objectType != 0 ? getResizeCursor(gripNumber) : 15);
    return true;
}

bool clsSelectors::showSelectors(bool visible, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t objectType) {
    if (!m_grips) return false;
    if (visible) {
        // Grips are placed before they are shown, so they do not appear at their former position.
        // If placing fails, visibility stays as it was; hiding ignores the coordinates.
        const bool placed = objectType != 0 ? positionBoxSelectors(x1, y1, x2, y2)
                                            : positionLineSelectors(x1, y1, x2, y2);
        if (!placed) return false;
    }
    for (const Grip &grip : *m_grips)
        if (IImageControl *control = grip.control()) control->setVisible(visible);
    return true;
}

bool clsSelectors::positionBoxSelectors(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    if (m_grips->size() < 8) return false;
    IImageControl *first = (*m_grips)[0].control();
    if (!first) return false;
    // The first grip's size serves for all eight. A width of 74 gives 36.5, so a grip for x = 1000
    // starts at 963.5.
    const double halfWidth = first->width() / 2 - 0.5;
    const double halfHeight = first->height() / 2 - 0.5;
    const int64_t sumX = int64_t(xMin) + xMax, sumY = int64_t(yMin) + yMax;
    // The sum itself must fit 32 bits, so two large coordinates can be refused although each one
    // fits.
    if (!fits32(sumX) || !fits32(sumY)) return false;
    const double midX = double(sumX) / 2, midY = double(sumY) / 2;
    // Goes round the box from (xMin, yMin) through the middle of each side. The order must match
    // getResizeCursor, or grips would show the wrong cursor.
    const double anchors[8][2] = {{double(xMin), double(yMin)}, {midX, double(yMin)},
                                  {double(xMax), double(yMin)}, {double(xMax), midY},
                                  {double(xMax), double(yMax)}, {midX, double(yMax)},
                                  {double(xMin), double(yMax)}, {double(xMin), midY}};
    for (int i = 0; i < 8; ++i)
        if (IImageControl *control = (*m_grips)[size_t(i)].control())
            control->move(anchors[i][0] - halfWidth, anchors[i][1] - halfHeight);
    return true;
}

bool clsSelectors::positionLineSelectors(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (m_grips->size() < 2) return false;
    IImageControl *first = (*m_grips)[0].control();
    IImageControl *second = (*m_grips)[1].control();
    if (!first || !second) return false;
    bool overflow = false;
    // Unlike the box grips, these use whole numbers: a width of 73 halves to 36, and an end at
    // 1000 puts the grip at 964.
    const int32_t halfWidth = vb::cLng(first->width(), &overflow) / 2;
    const int32_t halfHeight = vb::cLng(first->height(), &overflow) / 2;
    const int64_t l1 = int64_t(x1) - halfWidth, t1 = int64_t(y1) - halfHeight;
    const int64_t l2 = int64_t(x2) - halfWidth, t2 = int64_t(y2) - halfHeight;
    // Everything is checked before the first move, so either both ends move or neither does.
    if (overflow || !fits32(l1) || !fits32(t1) || !fits32(l2) || !fits32(t2)) return false;
    first->move(double(l1), double(t1));
    second->move(double(l2), double(t2));
    return true;
}

bool clsSelectors::unloadSelectors() {
    if (!m_grips) return true;
    // A list that is already empty stays attached, so one shared through setSelectors remains
    // shared.
    if (m_grips->empty()) return true;
    while (!m_grips->empty()) {
        const Grip grip = m_grips->back();
        // If the array no longer exists there is no control to unload, and only the entry is
        // dropped.
        if (const auto controls = grip.array.lock()) {
            if (IImageControl *control = controls->item(grip.index)) control->setVisible(false);
            controls->unload(grip.index);
        }
        // Entries leave the list itself, so anyone sharing it also sees it empty once this object
        // lets go of it below.
        m_grips->pop_back();
    }
    m_grips.reset();
    return true;
}
