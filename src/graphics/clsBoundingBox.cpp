/*
 * Implements an integer box stored as a left/top corner plus a size, with right and bottom edges
 * worked out on demand as inclusive values. Edits go either through the edges (modifyBox, then
 * setCornerPoints) or through a centre and a new size (setCentered), and the proportional variants
 * work out offsets first and then hand them to modifyBox. Intermediate sums are mostly done in 64
 * bits or double and checked before they are stored as 32 bits. Queries for regions, ellipse
 * points, alignment offsets and hit tests read the same edges. Device-dependent conversions go
 * through a devices::Surface that the caller passes in.
 */
#include "graphics/clsBoundingBox.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsPreciseRect.h"
#include "graphics/modGraphics.h"
#include "platform/daziza/modDaziza.h"
#include "platform/devices/Surface.h"

#include <algorithm>
#include <cstdlib>

using geometry::fits;
using geometry::roundOrZero;
using geometry::roundToInt;
using geometry::sumOrZero;

namespace {
using geometry::kPi;
// Error numbers given to modMisc::reportError: this one when an offset getter receives no target,
// the next when an arc point does not fit 32 bits.
constexpr int kObjectNotSet = 91;
constexpr int kOverflow = 6;
} // namespace

// The edge is inclusive, so X 0 with width 10 gives 9, and width 0 gives an edge one less than X.
// Summing in 64 bits keeps the addition from wrapping before it is narrowed.
int32_t clsBoundingBox::getXMax() const {
    return sumOrZero(int64_t(m_x) + m_width - 1);
}
int32_t clsBoundingBox::getYMax() const {
    return sumOrZero(int64_t(m_y) + m_height - 1);
}

void clsBoundingBox::setBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

// Inverse of getXMax and getYMax: edges 0 and 9 give width 10. The corners must already be
// ordered, since xmax below xmin - 1 would store a negative width.
void clsBoundingBox::setCornerPoints(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
    m_x = xmin;
    m_y = ymin;
    const int64_t w = int64_t(xmax) - xmin + 1, h = int64_t(ymax) - ymin + 1;
    // A size too large for 32 bits is not stored; the previous one stays while the corner has
    // already moved.
    if (fits(w)) m_width = int32_t(w);
    if (fits(h)) m_height = int32_t(h);
}

gdi::RegionPtr clsBoundingBox::getWin32RegionInPixels(devices::Surface *destDevice) const {
    return modGraphics::lbwCreateRectRgn(destDevice, getXMin(), getYMin(), getXMax(), getYMax());
}

gdi::RegionPtr clsBoundingBox::getWin32Region() const {
    // The region's right and bottom are exclusive, hence the added 1: a box covering 0 to 9
    // becomes a rectangle from 0 to 10.
    return std::make_unique<gdi::Region>(gdi::Region::rect(getXMin(), getYMin(),
                                                           sumOrZero(int64_t(getXMax()) + 1),
                                                           sumOrZero(int64_t(getYMax()) + 1)));
}

std::shared_ptr<clsControlPoints> clsBoundingBox::getControlPoints() const {
    auto cp = std::make_shared<clsControlPoints>();
    cp->addPoint(getXMin(), getYMin());
    cp->addPoint(getXMax(), getYMin());
    cp->addPoint(getXMax(), getYMax());
    cp->addPoint(getXMin(), getYMax());
    return cp;
}

// Method 2 multiplies and method 1 divides, position as well as size, so the box also moves
// relative to the origin. Any other method, or division by 0, leaves it unchanged.
void clsBoundingBox::scaleBox(int32_t scaleMethod, int32_t scaleRatio) {
    if (scaleMethod == 2) {
        const int64_t v[4] = {int64_t(m_x) * scaleRatio, int64_t(m_y) * scaleRatio,
                              int64_t(m_width) * scaleRatio, int64_t(m_height) * scaleRatio};
        // All four products are checked before any is stored, so an overflow never leaves the box
        // half scaled.
        for (int64_t p : v)
            if (!fits(p)) return;
        setBounds(int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3]));
    } else if (scaleMethod == 1 && scaleRatio != 0) {
        // Integer division drops the fraction towards zero: a width of 7 divided by 2 becomes 3.
        setBounds(int32_t(int64_t(m_x) / scaleRatio), int32_t(int64_t(m_y) / scaleRatio),
                  int32_t(int64_t(m_width) / scaleRatio), int32_t(int64_t(m_height) / scaleRatio));
    }
}

// Callers must work out the centre before they change the box. With centre 5 and width 4, X
// becomes 3. A size that does not fit 32 bits becomes 0, and a position that does not fit keeps
// its old value.
void clsBoundingBox::setCentered(double cx, double cy, int64_t width, int64_t height) {
    const int32_t w = fits(width) ? int32_t(width) : 0;
    const int32_t h = fits(height) ? int32_t(height) : 0;
    setBounds(roundToInt(cx - w / 2.0).value_or(m_x), roundToInt(cy - h / 2.0).value_or(m_y), w, h);
}

// Same methods as scaleBox, but about the centre: X 0 and width 10 doubled gives width 20 at X -5.
void clsBoundingBox::scaleCentered(int32_t scaleMethod, int32_t scaleRatio) {
    const double cx = m_width / 2.0 + m_x, cy = m_height / 2.0 + m_y;
    if (scaleMethod == 2)
        setCentered(cx, cy, int64_t(m_width) * scaleRatio, int64_t(m_height) * scaleRatio);
    else if (scaleMethod == 1 && scaleRatio != 0)
        setCentered(cx, cy, int64_t(m_width) / scaleRatio, int64_t(m_height) / scaleRatio);
}

void clsBoundingBox::expandCenteredProprtionally(int32_t widthOffset, int32_t heightOffset) {
    // Taken first because expandProportionally moves only the right and bottom edges and so shifts
    // the centre. Only the size it produces is kept.
    const double cx = m_width / 2.0 + m_x, cy = m_height / 2.0 + m_y;
    expandProportionally(widthOffset, heightOffset);
    setCentered(cx, cy, m_width, m_height);
}

void clsBoundingBox::expandProportionally(int32_t widthOffset, int32_t heightOffset) {
    int32_t dw, dh;
    // The offset of larger magnitude drives and the other is derived from the aspect ratio; a tie
    // goes to the height. For a 200 by 100 box, offsets 20 and 5 become 20 and 10. The max with 1
    // prevents division by zero on an empty box.
    if (std::abs(int64_t(widthOffset)) > std::abs(int64_t(heightOffset))) {
        dw = widthOffset;
        dh = roundOrZero(double(widthOffset) * m_height / std::max(m_width, 1));
    } else {
        dh = heightOffset;
        dw = roundOrZero(double(heightOffset) * m_width / std::max(m_height, 1));
    }
    modifyBox(0, 0, dw, dh);
}

void clsBoundingBox::shrinkCenteredBy(double percentage) {
    // Clamping keeps the result between the full size and nothing: 25 percent turns 200 by 100
    // into 150 by 75. The amounts are negated below because expandCentered adds them.
    const double p = std::clamp(percentage, 0.0, 100.0);
    const double dw = m_width * p / 100.0, dh = p * m_height / 100.0;
    expandCentered(roundOrZero(-dw), roundOrZero(-dh));
}

void clsBoundingBox::expandCentered(int32_t widthOffset, int32_t heightOffset) {
    const double cx = m_width / 2.0 + m_x, cy = m_height / 2.0 + m_y;
    // Shrinking past zero mirrors the size instead of making it negative: width 10 with offset -14
    // gives 4.
    setCentered(cx, cy, std::abs(int64_t(m_width) + widthOffset),
                std::abs(int64_t(m_height) + heightOffset));
}

void clsBoundingBox::modifyCenteredProprtionally(int32_t xminOffset, int32_t yminOffset,
                                                 int32_t xmaxOffset, int32_t ymaxOffset) {
    const double cx = m_width / 2.0 + m_x, cy = m_height / 2.0 + m_y;
    // The alignment flags do not affect the result, as setCentered replaces the position and uses
    // only the new size.
    modifyProportionally(xminOffset, yminOffset, xmaxOffset, ymaxOffset, true, true);
    setCentered(cx, cy, m_width, m_height);
}

void clsBoundingBox::modifyCentered(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                                    int32_t ymaxOffset) {
    const double cx = m_width / 2.0 + m_x, cy = m_height / 2.0 + m_y;
    // The opposite edge moves by the same amount the other way, so the change counts twice:
    // pulling the left edge of a width of 10 by -3 gives 10 + 2 * 3 = 16.
    setCentered(cx, cy, std::abs(m_width + 2 * (int64_t(xmaxOffset) - xminOffset)),
                std::abs(m_height + 2 * (int64_t(ymaxOffset) - yminOffset)));
}

void clsBoundingBox::modifyProportionally(int32_t xminOffset, int32_t yminOffset,
                                          int32_t xmaxOffset, int32_t ymaxOffset, bool leftAlign,
                                          bool topAlign) {
    const double r = double(m_width) / std::max(m_height, 1);
    // Growth of each dimension: moving the left edge by -5 widens the box just as moving the right
    // edge by 5 does.
    const int64_t dx = int64_t(xmaxOffset) - xminOffset, dy = int64_t(ymaxOffset) - yminOffset;
    int64_t DX, DY;
    // The signed comparison picks the axis that leaves the larger box. At 200 by 100 (r = 2),
    // growth 30 and 10 gives 20 < 30, so width drives and the height grows by 15; growth -30 and
    // -10 lets height drive, giving -20 and -10. The zero tests make a drag along one axis follow
    // that axis even when it shrinks the box.
    if ((dy * r < dx && dx != 0) || dy == 0) {
        DX = dx;
        DY = roundOrZero(double(dx) * m_height / std::max(m_width, 1));
    } else {
        DY = dy;
        DX = roundOrZero(double(dy) * m_width / std::max(m_height, 1));
    }
    int64_t x1 = xminOffset, y1 = yminOffset, x2 = xmaxOffset, y2 = ymaxOffset;
    // The aligned side keeps its requested offset and the opposite one is recomputed from the
    // corrected growth, so the aligned edge does not jump.
    if (leftAlign)
        x2 = x1 + DX;
    else
        x1 = x2 - DX;
    if (topAlign)
        y2 = y1 + DY;
    else
        y1 = y2 - DY;
    if (!fits(x1) || !fits(y1) || !fits(x2) || !fits(y2)) return;
    modifyBox(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2));
}

void clsBoundingBox::modifyBox(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                               int32_t ymaxOffset) {
    // Edges are moved in 64 bits so that the swap and range checks below see the true values. For
    // a box from 0 to 9, a right offset of -12 gives -3, and after the swap the box covers -3 to 0
    // with width 4.
    int64_t l = int64_t(getXMin()) + xminOffset, r = int64_t(getXMax()) + xmaxOffset;
    int64_t t = int64_t(getYMin()) + yminOffset, b = int64_t(getYMax()) + ymaxOffset;
    // A grip dragged past the opposite edge mirrors the box instead of giving it a negative size.
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    // Checked before anything is stored, so a result out of range leaves the box as it was.
    if (!fits(l) || !fits(r) || !fits(t) || !fits(b)) return;
    setCornerPoints(int32_t(l), int32_t(t), int32_t(r), int32_t(b));
}

void clsBoundingBox::modifyConsideringShiftMask(int32_t shift, int32_t xminOffset,
                                                int32_t yminOffset, int32_t xmaxOffset,
                                                int32_t ymaxOffset, bool leftAlign, bool topAlign) {
    // Value 1 keeps the proportions, 2 keeps the centre and 3 does both; other values move the
    // edges freely. The alignment flags matter only for 1, since the centred forms fix the
    // position themselves.
    switch (shift) {
    case 3:
        modifyCenteredProprtionally(xminOffset, yminOffset, xmaxOffset, ymaxOffset);
        break;
    case 2:
        modifyCentered(xminOffset, yminOffset, xmaxOffset, ymaxOffset);
        break;
    case 1:
        modifyProportionally(xminOffset, yminOffset, xmaxOffset, ymaxOffset, leftAlign, topAlign);
        break;
    default:
        modifyBox(xminOffset, yminOffset, xmaxOffset, ymaxOffset);
        break;
    }
}

// Only the position changes. With the reference's right edge at 99 and a width of 20, X becomes
// 80, so this box also ends at 99.
void clsBoundingBox::alignWith(const clsBoundingBox *ref, bool leftAlign, bool topAlign) {
    if (!ref) return;
    // The box's inclusive right (bottom) edge lands on the reference's.
    m_x = leftAlign ? ref->getX() : sumOrZero(int64_t(ref->getXMax()) - m_width + 1);
    m_y = topAlign ? ref->getY() : sumOrZero(int64_t(ref->getYMax()) - m_height + 1);
}

// Midpoint of the inclusive edges, which lies half a unit before the Width / 2 + X centre used for
// resizing: edges 0 and 9 give 4.5 before rounding, not 5.
std::shared_ptr<clsPoint> clsBoundingBox::getCenterPoint() const {
    return std::make_shared<clsPoint>(roundOrZero((double(getXMin()) + getXMax()) / 2.0),
                                      roundOrZero((double(getYMin()) + getYMax()) / 2.0));
}

std::shared_ptr<clsPoint> clsBoundingBox::getArcPoint(int32_t angle, int32_t arcDirection) const {
    // The radius is the distance to the ellipse along this very angle, so the point lies on the
    // true ray from the centre, also when the box is not square.
    const double r = getRadiusOfCurvature(angle);
    const double t = (angle % 360) * kPi / 180.0;
    auto centre = getCenterPoint();
    auto x = roundToInt(std::cos(t) * r + centre->getX());
    // Stays 0 for a direction other than 0 or 1. Y grows downwards, so subtracting the sine below
    // runs counter-clockwise.
    std::optional<int32_t> y = 0;
    if (arcDirection == 0)
        y = roundToInt(centre->getY() - std::sin(t) * r);
    else if (arcDirection == 1)
        y = roundToInt(std::sin(t) * r + centre->getY());
    if (!x || !y) {
        modMisc::reportError(QStringLiteral("getArcPoint"), kOverflow);
        return nullptr;
    }
    return std::make_shared<clsPoint>(*x, *y);
}

// Polar radius of the inscribed ellipse, measured from its centre: radii 20 and 10 give 20 at 0
// degrees and 10 at 90. The angle is rounded to whole degrees first.
double clsBoundingBox::getRadiusOfCurvature(double angle) const {
    const double rx = getRadiusX(), ry = getRadiusY();
    // A flat box has no ellipse, and with both radii 0 the division below would be 0 / 0.
    if (rx == 0 || ry == 0) return 0;
    const double rounded = std::nearbyint(angle);
    const double t = std::fmod(rounded, 360.0) * kPi / 180.0;
    return rx * ry / std::pow(std::pow(ry * std::cos(t), 2) + std::pow(rx * std::sin(t), 2), 0.5);
}

// Half the distance between the inclusive edges, so width 21 gives 10 and width 1 gives 0.
int32_t clsBoundingBox::getRadiusX() const {
    return roundOrZero(std::abs(double(getXMax()) - getXMin()) / 2.0);
}

int32_t clsBoundingBox::getRadiusY() const {
    return roundOrZero(std::abs(double(getYMax()) - getYMin()) / 2.0);
}

std::shared_ptr<clsBoundingBox>
clsBoundingBox::getScreenAbsoluteBox(devices::Surface *srcDevice) const {
    auto box = getBoxInPixels(srcDevice);
    if (srcDevice) {
        // Only the corner is moved to screen coordinates; the size stays as getBoxInPixels
        // computed it.
        const QPoint p = srcDevice->clientToScreen(QPoint(box->getX(), box->getY()));
        box->setX(p.x());
        box->setY(p.y());
    }
    return box;
}

// The distance to add to the target's X to line it up with this box: left edges for 1, centres for
// 2, right edges for 3. With left edges at 50 here and 20 on the target, the result is 30.
int32_t clsBoundingBox::getHorizontalOffset(const clsBoundingBox *target,
                                            int32_t horizontalAlignment) const {
    if (!target) {
        modMisc::reportError(QStringLiteral("getHorizontalOffset"), kObjectNotSet);
        return 0;
    }
    switch (horizontalAlignment) {
    case 1:
        return sumOrZero(int64_t(getXMin()) - target->getXMin());
    case 2:
        return roundOrZero((double(getXMin()) + getXMax()) / 2.0 -
                           (double(target->getXMin()) + target->getXMax()) / 2.0);
    case 3:
        return sumOrZero(int64_t(getXMax()) - target->getXMax());
    default:
        return 0;
    }
}

int32_t clsBoundingBox::getVerticalOffset(const clsBoundingBox *target,
                                          int32_t verticalAlignment) const {
    if (!target) {
        modMisc::reportError(QStringLiteral("getVerticalOffset"), kObjectNotSet);
        return 0;
    }
    switch (verticalAlignment) {
    case 1:
        return sumOrZero(int64_t(getYMin()) - target->getYMin());
    case 2:
        return roundOrZero((double(getYMin()) + getYMax()) / 2.0 -
                           (double(target->getYMin()) + target->getYMax()) / 2.0);
    case 3:
        return sumOrZero(int64_t(getYMax()) - target->getYMax());
    default:
        return 0;
    }
}

void clsBoundingBox::assignObject(const clsBoundingBox *other) {
    if (other) setBounds(other->getX(), other->getY(), other->getWidth(), other->getHeight());
}

bool clsBoundingBox::isPointInsideBoundingBox(int32_t x, int32_t y) const {
    return getXMin() <= x && x <= getXMax() && getYMin() <= y && y <= getYMax();
}

bool clsBoundingBox::isLineInsideBoundingBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    int32_t a, b, c, d;
    // Only the return code matters; the clipped end points in a to d are discarded.
    return modDaziza::lbwClipLine(getXMin(), getYMin(), getXMax(), getYMax(), x1, y1, x2, y2, a, b,
                                  c, d) == 0;
}

void clsBoundingBox::unionWith(const clsBoundingBox *other) {
    if (!other) return;
    // All four edges are computed before the call, so changing this box cannot disturb the
    // comparison.
    setCornerPoints(std::min(getXMin(), other->getXMin()), std::min(getYMin(), other->getYMin()),
                    std::max(getXMax(), other->getXMax()), std::max(getYMax(), other->getYMax()));
}

bool clsBoundingBox::intersectsWith(const clsBoundingBox *other) const {
    if (!other) return false;
    // Edges are inclusive, so sharing a single column counts: 0 to 9 meets 9 to 18 but not 10 to
    // 19.
    return getXMax() >= other->getXMin() && other->getXMax() >= getXMin() &&
           other->getYMax() >= getYMin() && getYMax() >= other->getYMin();
}

void clsBoundingBox::normalizeBox() {
    // Edges are read up front because setCornerPoints overwrites the fields they derive from. X 10
    // with width -4 has its right edge at 5 and becomes 5 to 10, width 6.
    const int32_t x1 = getXMin(), x2 = getXMax(), y1 = getYMin(), y2 = getYMax();
    setCornerPoints(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void clsBoundingBox::constrainToBoundingBox(const clsBoundingBox *limits) {
    if (!limits) return;
    // Size is reduced before position because the edge tests below use getXMax and getYMax, which
    // depend on it.
    if (limits->getWidth() < m_width) m_width = limits->getWidth();
    if (limits->getHeight() < m_height) m_height = limits->getHeight();
    if (getXMin() < limits->getXMin())
        m_x = limits->getX();
    else if (limits->getXMax() < getXMax())
        m_x = sumOrZero(int64_t(limits->getXMax()) - m_width);
    if (getYMin() < limits->getYMin())
        m_y = limits->getY();
    else if (limits->getYMax() < getYMax())
        m_y = sumOrZero(int64_t(limits->getYMax()) - m_height);
}

std::shared_ptr<clsBoundingBox> clsBoundingBox::getBoxInPixels(devices::Surface *dest) const {
    auto box = std::make_shared<clsBoundingBox>();
    if (!dest) {
        // Without a device the result is a 1 by 1 box at the origin, not null, so
        // getScreenAbsoluteBox can use it unchecked.
        box->setCornerPoints(0, 0, 0, 0);
        return box;
    }
    // Converts the corners rather than the size, so the pixel size follows from where both
    // inclusive edges land.
    box->setCornerPoints(dest->pixelX(getXMin()), dest->pixelY(getYMin()), dest->pixelX(getXMax()),
                         dest->pixelY(getYMax()));
    return box;
}

std::shared_ptr<clsPreciseRect> clsBoundingBox::getMathematicalRect() const {
    // Runs through the middle of the border units: X 0 with width 10 starts at 0.5 and is 9 long,
    // ending at 9.5.
    return std::make_shared<clsPreciseRect>(m_x + 0.5, m_y + 0.5, m_width - 1.0, m_height - 1.0);
}

bool clsBoundingBox::readDeviceBounds(devices::Surface *dest) {
    if (!dest) return false;
    setBounds(roundOrZero(dest->scaleLeft()), roundOrZero(dest->scaleTop()),
              roundOrZero(dest->scaleWidth()), roundOrZero(dest->scaleHeight()));
    return true;
}

bool clsBoundingBox::assignObject(const IPersistentObject &other) {
    // An object of another type is refused and this box stays unchanged.
    auto *b = dynamic_cast<const clsBoundingBox *>(&other);
    if (!b) return false;
    assignObject(b);
    return true;
}

QString clsBoundingBox::writeObject() const {
    using namespace modStringHandler;
    return writeTaggedObject(getSaveTag(), writeTaggedValue(u"X", m_x) +
                                               writeTaggedValue(u"Y", m_y) +
                                               writeTaggedValue(u"Width", m_width) +
                                               writeTaggedValue(u"Height", m_height));
}

bool clsBoundingBox::readObject(const QString &buffer) {
    using modStringHandler::readTaggedValue;
    // Parsing as double accepts fractional text, and text that is no number gives 0. The result is
    // true whatever the buffer holds.
    m_x = roundOrZero(readTaggedValue(buffer, u"X").toDouble());
    m_y = roundOrZero(readTaggedValue(buffer, u"Y").toDouble());
    m_width = roundOrZero(readTaggedValue(buffer, u"Width").toDouble());
    m_height = roundOrZero(readTaggedValue(buffer, u"Height").toDouble());
    return true;
}
