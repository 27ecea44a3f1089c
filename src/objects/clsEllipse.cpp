/*
 * Keeps one elliptical shape as a box, two arc angles, a direction and an inner radius percentage,
 * and turns these values into regions, hit tests, drawings, drag outlines and a saved record. The
 * angles and the percentage together decide whether the shape is a whole ellipse, an open arc or a
 * pie, and both hit testing and drawing branch on that answer. Regions are made by cutting: a
 * sector polygon is intersected with the ellipse and an inner ellipse is subtracted. Drawing
 * paints a gradient first, then composes a pie from a filled region and lines, or draws any other
 * kind with one ellipse call.
 */
#include "clsEllipse.h"

#include "modPropertyEditor.h"
#include "modShapeSupport.h"

#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modGradientShapes.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t kSectorStep = 5;         // degrees between the points of a sector outline
constexpr int32_t kOutlineTolerance = 100; // half the band that counts as on an open arc
constexpr int32_t kThumbnailMargin = 5;
constexpr int kSquareEndCap = 0x100;
// Compared with the outline's draw pattern. drawArc answers false for it, which also stops drawPie
// before the straight sides.
constexpr int kInvisible = 5;
// Serves as a fill pattern: fillPie returns at once for it, and draw sets it after painting a
// gradient.
constexpr int kTransparent = 1;

// Brings an angle into 0 to 359: -90 becomes 270 and 720 becomes 0.
int32_t reducedAngle(int32_t angle) {
    const int32_t a = angle % 360; // keeps the sign of the angle
    return a < 0 ? a + 360 : a;
}

// The ellipse inscribed in the corners, as a region in mils whose edges the documents round.
gdi::Region ellipseInMils(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    using modShapeSupport::regionEdge;
    return gdi::Region::ellipse(regionEdge(xMin), regionEdge(yMin), regionEdge(xMax),
                                regionEdge(yMax));
}

// Keeps the fill pattern of a fill and puts it back when the drawing ends, however it ends.
class FillPatternKeeper {
public:
    // Reads the pattern at construction, so a keeper has to be made before the pattern is changed.
    explicit FillPatternKeeper(clsFillProperties &fill)
        : m_fill(fill), m_pattern(fill.getFillPattern()) {}
    ~FillPatternKeeper() { m_fill.setFillPattern(m_pattern); }
    // A copy would restore the pattern once more at the end of its own scope, so copying is ruled
    // out.
    FillPatternKeeper(const FillPatternKeeper &) = delete;
    FillPatternKeeper &operator=(const FillPatternKeeper &) = delete;

private:
    // Held by reference: the fill must outlive the keeper.
    clsFillProperties &m_fill;
    int32_t m_pattern;
};
} // namespace

// Both parts exist from construction on, and the methods below dereference them without a null
// check.
clsEllipse::clsEllipse()
    : m_fill(std::make_shared<clsFillProperties>()),
      m_outline(std::make_shared<clsDrawProperties>()) {}

// ---- Arc values and the kind of shape ----

void clsEllipse::setArcStartAngle(int32_t angle) {
    m_arcStartAngle = reducedAngle(angle);
}

// Keeps 360 as it is, so a stored span of 0 to 360 stays distinct from 0 to 0. Other values are
// reduced: 450 becomes 90 and 720 becomes 0.
void clsEllipse::setArcEndAngle(int32_t angle) {
    m_arcEndAngle = angle == 360 ? 360 : reducedAngle(angle);
}

void clsEllipse::setInnerRadiusPercentage(double percentage) {
    // The negated test is also true for NaN, which fails every ordered comparison, so a value that
    // is no number ends as 0.
    if (!(percentage >= 0))
        m_innerRadiusPercentage = 0;
    else if (percentage > 100)
        m_innerRadiusPercentage = 100;
    else
        m_innerRadiusPercentage = percentage;
}

// The remainder makes an end of 360 equal to a start of 0. Equal angles mean a full turn, not an
// empty one.
bool clsEllipse::areArcAnglesEqual() const {
    return m_arcStartAngle % 360 == m_arcEndAngle % 360;
}

// At 100 percent the inner ellipse would coincide with the outer one, so a full turn counts as a
// plain ellipse there just as it does at 0.
bool clsEllipse::isEllipse() const {
    return areArcAnglesEqual() && (m_innerRadiusPercentage == 0 || m_innerRadiusPercentage == 100);
}

// Tests the unrounded percentage. 99.7 is therefore a pie although roundedInnerRadius gives 100
// for it, which is why the pie drawing code checks for 100 as well.
bool clsEllipse::isArc() const {
    return m_innerRadiusPercentage == 100 && !areArcAnglesEqual();
}

// Takes what the other two leave: a slice such as 0 to 90 at 0 percent, a slice of a ring at 50,
// and a whole ring with equal angles at 50.
bool clsEllipse::isPie() const {
    return !isArc() && !isEllipse();
}

// Folds every nonzero direction into 1, so the geometry and drawing calls receive just two values.
int32_t clsEllipse::geometryDirection() const {
    return m_arcDirection == 0 ? 0 : 1;
}

// Stays within 0 to 100 because the setter bounds the stored value. A percentage of 0.3 gives 0
// here, and such a pie gets no hole.
int32_t clsEllipse::roundedInnerRadius() const {
    return vb::cLng(m_innerRadiusPercentage);
}

// ---- Derived geometry ----

std::shared_ptr<clsBoundingBox>
clsEllipse::getInnerBoundingBox(const clsBoundingBox &shapeBounds,
                                int32_t innerRadiusPercentage) const {
    // The products are held in 64 bits: only the corners they give must fit 32 bits, so a large
    // ring keeps its hole.
    const int64_t rx = shapeBounds.getRadiusX(), ry = shapeBounds.getRadiusY();
    // Multiplying before dividing keeps the fraction until the single rounding below: a radius of
    // 333 at 50 percent gives 16650, then 166.5, which rounds to the even 166.
    const int64_t px = int64_t(innerRadiusPercentage) * rx,
                  py = int64_t(innerRadiusPercentage) * ry;
    const auto center = shapeBounds.getCenterPoint();
    auto inner = std::make_shared<clsBoundingBox>();
    // A failure is reported and answered with a newly made box rather than null, so callers
    // dereference the result without a test.
    if (!center) {
        modMisc::reportError(QStringLiteral("Ellipse.getInnerBoundingBox"), vb::errOverflow);
        return inner;
    }
    const int64_t dx = int64_t(vb::roundHalfEven(double(px) / 100));
    const int64_t dy = int64_t(vb::roundHalfEven(double(py) / 100));
    // The inner box is laid out around the shared center: center x 500, radius 200 and 50 percent
    // give dx 100, hence 400 to 600.
    const int64_t left = center->getX() - dx, top = center->getY() - dy;
    const int64_t right = center->getX() + dx, bottom = center->getY() + dy;
    if (left < INT32_MIN || right > INT32_MAX || top < INT32_MIN || bottom > INT32_MAX) {
        modMisc::reportError(QStringLiteral("Ellipse.getInnerBoundingBox"), vb::errOverflow);
        return inner;
    }
    inner->setCornerPoints(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    return inner;
}

// Builds the polygon of a slice: the center, points along the arc from the start angle, then the
// exact end point. Intersecting it with the ellipse leaves the part between the two angles.
std::shared_ptr<clsControlPoints> clsEllipse::getSectorOutline(const clsBoundingBox &bounds) const {
    auto outline = std::make_shared<clsControlPoints>();
    const auto center = bounds.getCenterPoint();
    if (!center) return outline;
    outline->add(center);
    const int32_t start = m_arcStartAngle;
    int32_t end = m_arcEndAngle;
    // An end below the start passes through 0 degrees: 300 to 60 spans 120 degrees.
    if (end < start) end += 360;
    // When the end was raised by 360, the loop passes angles above 360 to getArcPoint: 300 to 60
    // runs from 300 to 420.
    for (int32_t a = start; a <= end; a += kSectorStep)
        if (auto p = bounds.getArcPoint(a, geometryDirection())) outline->add(p);
    // The steps can miss the end: 0 to 12 yields 0, 5 and 10, so 12 is added here. If a step did
    // land on the end, the point is simply added twice.
    if (auto p = bounds.getArcPoint(m_arcEndAngle, geometryDirection())) outline->add(p);
    return outline;
}

// Works on the bounds given, not on the shape's own box, which lets getOutlineRegion ask for a
// larger version of the same shape. A null result means the sector region could not be made.
gdi::RegionPtr clsEllipse::getWin32RegionForBounds(const clsBoundingBox &bounds) const {
    auto region = std::make_unique<gdi::Region>(
        ellipseInMils(bounds.getXMin(), bounds.getYMin(), bounds.getXMax(), bounds.getYMax()));
    // With equal angles such as 90 and 90 the sector would collapse to a line and cut everything
    // away, so a full turn skips this step.
    if (!areArcAnglesEqual()) {
        const auto sector = getSectorOutline(bounds)->getWin32Region();
        if (!sector) return nullptr;
        region->combine(*region, *sector, gdi::RGN_AND);
    }
    const int32_t percentage = roundedInnerRadius();
    // An open arc must not reach the subtraction: its inner ellipse equals the outer one and
    // nothing would remain for getOutlineRegion to make a band from.
    if (isPie() && percentage != 0) {
        const auto inner = getInnerBoundingBox(bounds, percentage);
        region->combine(
            *region,
            ellipseInMils(inner->getXMin(), inner->getYMin(), inner->getXMax(), inner->getYMax()),
            gdi::RGN_DIFF);
    }
    return region;
}

// Makes the same cuts as getWin32RegionForBounds, but in the pixels of the device and for the
// shape's own box. fillPie paints the result.
gdi::RegionPtr clsEllipse::getWin32RegionInPixels(devices::Surface *destDevice) {
    if (!destDevice) {
        modMisc::reportError(QStringLiteral("Ellipse.getWin32RegionInPixels"), vb::errObjectNotSet);
        return nullptr;
    }
    auto region = modGraphics::lbwCreateEllipticRgn(destDevice, m_box.getXMin(), m_box.getYMin(),
                                                    m_box.getXMax(), m_box.getYMax());
    if (!region) return nullptr;
    if (!areArcAnglesEqual()) {
        const auto sector = getSectorOutline(m_box)->getWin32RegionInPixels(destDevice);
        if (!sector) return nullptr;
        region->combine(*region, *sector, gdi::RGN_AND);
    }
    const int32_t percentage = roundedInnerRadius();
    if (isPie() && percentage != 0) {
        const auto inner = getInnerBoundingBox(m_box, percentage);
        const auto hole = modGraphics::lbwCreateEllipticRgn(
            destDevice, inner->getXMin(), inner->getYMin(), inner->getXMax(), inner->getYMax());
        // If the hole cannot be made, the region is returned without it instead of failing.
        if (hole) region->combine(*region, *hole, gdi::RGN_DIFF);
    }
    return region;
}

gdi::RegionPtr clsEllipse::getWin32Region() {
    return getWin32RegionForBounds(m_box);
}

// Makes a band around the outline by subtracting a shrunken ellipse from a grown shape. A box from
// 1000 to 3000 gives 900 to 3100 less 1100 to 2900. The growth is computed in 64 bits so that a
// box near the limits is reported instead of wrapping around.
gdi::RegionPtr clsEllipse::getOutlineRegion() const {
    const int64_t xMin = int64_t(m_box.getXMin()) - kOutlineTolerance;
    const int64_t yMin = int64_t(m_box.getYMin()) - kOutlineTolerance;
    const int64_t xMax = int64_t(m_box.getXMax()) + kOutlineTolerance;
    const int64_t yMax = int64_t(m_box.getYMax()) + kOutlineTolerance;
    if (xMin < INT32_MIN || yMin < INT32_MIN || xMax > INT32_MAX || yMax > INT32_MAX) {
        modMisc::reportError(QStringLiteral("getOutlineRegion"), vb::errOverflow);
        return nullptr;
    }
    clsBoundingBox grown;
    grown.setCornerPoints(int32_t(xMin), int32_t(yMin), int32_t(xMax), int32_t(yMax));
    // The sector cut happens on the grown shape, so the band covers the arc's angles only.
    auto band = getWin32RegionForBounds(grown);
    if (!band) return nullptr;
    band->combine(
        *band,
        ellipseInMils(m_box.getXMin() + kOutlineTolerance, m_box.getYMin() + kOutlineTolerance,
                      m_box.getXMax() - kOutlineTolerance, m_box.getYMax() - kOutlineTolerance),
        gdi::RGN_DIFF);
    return band;
}

// An open arc has no inside to hit, so its band is tested. Ellipses and pies are hit anywhere in
// their region, and the fill pattern plays no part.
gdi::RegionPtr clsEllipse::getHitRegion() const {
    return isArc() ? getOutlineRegion() : getWin32RegionForBounds(m_box);
}

clsBoundingBox clsEllipse::getHitBounds() const {
    // The open arc's band reaches past the box by the tolerance.
    clsBoundingBox bounds = m_box;
    if (isArc()) bounds.expandCentered(2 * kOutlineTolerance, 2 * kOutlineTolerance);
    bounds.normalizeBox();
    return bounds;
}

bool clsEllipse::isPointOnObject(int32_t x, int32_t y) {
    // Most points tested lie outside the shape's box: no region needs to be made for them.
    if (!getHitBounds().isPointInsideBoundingBox(x, y)) return false;
    const auto region = getHitRegion();
    // Without a region the plain box decides, so the shape can still be picked.
    if (!region) return m_box.isPointInsideBoundingBox(x, y);
    return region->contains(x, y);
}

bool clsEllipse::isRectOnObject(const clsBoundingBox *rect) {
    if (!rect) return false;
    const clsBoundingBox bounds = getHitBounds();
    if (!rect->intersectsWith(&bounds)) return false;
    const auto region = getHitRegion();
    if (!region) return rect->intersectsWith(&m_box);
    // A QRect made from two points includes both of them: corners at 10 and 20 cover 11 units.
    return region->qregion().intersects(
        QRect(QPoint(rect->getXMin(), rect->getYMin()), QPoint(rect->getXMax(), rect->getYMax())));
}

// Gives the straight side of a pie at one angle as two points, the outer one first. The second is
// the center at 0 percent, the outer point again at 100, and otherwise the point on the inner
// ellipse at the same angle.
std::shared_ptr<clsControlPoints> clsEllipse::getPieEdge(const clsBoundingBox &bounds,
                                                         int32_t angle,
                                                         int32_t innerRadiusPercentage,
                                                         int32_t direction) const {
    auto edge = std::make_shared<clsControlPoints>();
    const auto outer = bounds.getArcPoint(angle, direction);
    if (!outer) {
        modMisc::reportError(QStringLiteral("Ellipse.getPieEdge"), vb::errObjectNotSet);
        return edge;
    }
    edge->addPoint(outer->getX(), outer->getY());
    std::shared_ptr<clsPoint> end;
    if (innerRadiusPercentage == 0)
        end = bounds.getCenterPoint();
    else if (innerRadiusPercentage == 100)
        end = outer;
    else
        end = getInnerBoundingBox(bounds, innerRadiusPercentage)->getArcPoint(angle, direction);
    if (!end) {
        modMisc::reportError(QStringLiteral("Ellipse.getPieEdge"), vb::errObjectNotSet);
        // The first point is already in the list, so a new empty one is returned: callers get two
        // points or none.
        return std::make_shared<clsControlPoints>();
    }
    edge->addPoint(end->getX(), end->getY());
    return edge;
}

// ---- Box changes ----

std::shared_ptr<clsBoundingBox> clsEllipse::getBoundingBox() const {
    // A copy, which getUpdateArea can expand without changing the shape.
    return std::make_shared<clsBoundingBox>(m_box);
}

// Adds the outline width to the box, so the area takes in the part of the line that lies outside
// it.
std::shared_ptr<clsBoundingBox> clsEllipse::getUpdateArea() const {
    auto box = getBoundingBox();
    const int32_t width = modShapeSupport::wholeMils(m_outline->getDrawWidth());
    box->expandCentered(width, width);
    return box;
}

std::shared_ptr<clsControlPoints> clsEllipse::getControlPoints() const {
    return m_box.getControlPoints();
}

// The two coordinates are handled separately: if addOffset refuses one, the other still moves.
void clsEllipse::move(int32_t xOffset, int32_t yOffset) {
    int32_t x = m_box.getX(), y = m_box.getY();
    if (modShapeSupport::addOffset(x, xOffset)) m_box.setX(x);
    if (modShapeSupport::addOffset(y, yOffset)) m_box.setY(y);
}

void clsEllipse::modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                        int32_t yMaxOffset) {
    int32_t left = m_box.getXMin(), right = m_box.getXMax();
    int32_t top = m_box.getYMin(), bottom = m_box.getYMax();
    // All four edges are computed in locals first, so one refused offset leaves the whole box
    // unchanged.
    if (!modShapeSupport::addOffset(left, xMinOffset) ||
        !modShapeSupport::addOffset(right, xMaxOffset) ||
        !modShapeSupport::addOffset(top, yMinOffset) ||
        !modShapeSupport::addOffset(bottom, yMaxOffset))
        return;
    // An edge dragged past its opposite turns the box over: left 100 moved by 300 with right at
    // 200 gives 400 and 200, swapped to 200 and 400.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    m_box.setCornerPoints(left, top, right, bottom);
}

void clsEllipse::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    setLeft(x);
    setTop(y);
    resize(width, height);
}

void clsEllipse::resize(int32_t width, int32_t height) {
    setWidth(width);
    setHeight(height);
}

// Scales the position as well as the size: at a ratio of 0.5, left 100 and width 300 become 50 and
// 150.
void clsEllipse::rescale(double widthRatio, double heightRatio) {
    using modNumericHandler::getLongFromDouble;
    setLeft(getLongFromDouble(getLeft() * widthRatio));
    setTop(getLongFromDouble(getTop() * heightRatio));
    setWidth(getLongFromDouble(getWidth() * widthRatio));
    setHeight(getLongFromDouble(getHeight() * heightRatio));
}

// ---- Drawing ----

bool clsEllipse::drawArc(devices::Surface *device, const clsBoundingBox &bounds) {
    // The result tells drawPie whether a line was drawn: a flat box or an invisible outline gives
    // false.
    if (bounds.getRadiusX() == 0 || bounds.getRadiusY() == 0 ||
        m_outline->getDrawPattern() == kInvisible)
        return false;
    // The transparent pattern leaves the inside alone, because fillPie has already painted it.
    modGraphics::lbwDrawEllipse(
        device, bounds.getXMin(), bounds.getYMin(), bounds.getXMax(), bounds.getYMax(),
        m_outline->getDrawPattern(), modShapeSupport::wholeMils(m_outline->getDrawWidth()),
        gdi::ColorRef(m_outline->getDrawColor()), kTransparent,
        gdi::ColorRef(m_fill->getFillColor()), m_arcStartAngle, m_arcEndAngle, geometryDirection());
    return true;
}

void clsEllipse::fillPie(devices::Surface *device, int fillPattern, int32_t fillColor) {
    if (fillPattern == kTransparent) return;
    // The object's own region: draw passes the object's own corners, so the two agree.
    const auto region = getWin32RegionInPixels(device);
    // A missing region is reported and skips the fill only; drawPie still goes on to the outline.
    if (!region) {
        modMisc::reportError(QStringLiteral("fillPie"), vb::errObjectNotSet);
        return;
    }
    modGraphics::lbwFillRegion(device, region.get(), fillPattern, gdi::ColorRef(fillColor));
}

void clsEllipse::drawPieEdge(devices::Surface *device, const clsBoundingBox &bounds,
                             int32_t angle) {
    const int32_t percentage = roundedInnerRadius();
    // At 100 percent the side would have no length.
    if (percentage == 100) return;
    const auto edge = getPieEdge(bounds, angle, percentage, geometryDirection());
    // getPieEdge answers a failure with an empty list, so the count is tested before the points
    // are taken. They are numbered from 1.
    if (edge->getNumberOfPoints() < 2) return;
    const auto from = edge->getPoint(1), to = edge->getPoint(2);
    modGraphics::lbwDrawLine(device, from->getX(), from->getY(), to->getX(), to->getY(),
                             m_outline->getDrawPattern(),
                             modShapeSupport::wholeMils(m_outline->getDrawWidth()),
                             gdi::ColorRef(m_outline->getDrawColor()), kSquareEndCap);
}

void clsEllipse::drawPie(devices::Surface *device, int32_t xMin, int32_t yMin, int32_t xMax,
                         int32_t yMax) {
    if (!device) {
        modMisc::reportError(QStringLiteral("drawPie"), vb::errObjectNotSet);
        return;
    }
    clsBoundingBox bounds;
    bounds.setCornerPoints(xMin, yMin, xMax, yMax);
    const int32_t percentage = roundedInnerRadius();
    const auto inner = getInnerBoundingBox(bounds, percentage);
    // The fill comes first so that the outline lies on top of it.
    fillPie(device, m_fill->getFillPattern(), m_fill->getFillColor());
    if (!drawArc(device, bounds)) return;
    if (percentage == 100) return;
    // The result is ignored on purpose of the sides below: a radius of 40 at 1 percent rounds to
    // an inner radius of 0, which draws no inner arc, yet the sides are still needed.
    if (percentage != 0) drawArc(device, *inner);
    // A whole ring has equal angles and no straight sides.
    if (!areArcAnglesEqual()) {
        drawPieEdge(device, bounds, m_arcStartAngle);
        drawPieEdge(device, bounds, m_arcEndAngle);
    }
}

void clsEllipse::draw(clsDrawContext *context) {
    if (!context) return;
    // No thermal-printer branch: the ellipse has no EPL2 form and is always drawn.
    const auto device = context->getDeviceInfo()->getDrawDevice();
    if (!device) {
        modMisc::reportError(QStringLiteral("Ellipse.draw"), vb::errObjectNotSet);
        return;
    }
    // Has to stand before the gradient branch, which overwrites the pattern. The destructor
    // restores it on both ways out below.
    const FillPatternKeeper keeper(*m_fill);
    const int32_t xMin = m_box.getXMin(), yMin = m_box.getYMin();
    const int32_t xMax = m_box.getXMax(), yMax = m_box.getYMax();
    // An open arc encloses no area of its own, so it gets no gradient and goes straight to the
    // plain ellipse call.
    if (m_fill->getFillStyle() == 1 && !isArc()) {
        const auto colors = m_fill->getGradientProperties();
        modGraphics::lbwDrawGradientEllipse(
            device.get(), xMin, yMin, xMax, yMax, colors->getStartColor(), colors->getEndColor(),
            colors->getGradientType(), m_arcStartAngle, m_arcEndAngle, geometryDirection(),
            m_innerRadiusPercentage);
        // The outline drawn over the gradient fills nothing.
        m_fill->setFillPattern(kTransparent);
    }
    // Must follow the gradient: drawPie then finds the transparent pattern, skips its fill and
    // adds only the lines.
    if (isPie()) {
        drawPie(device.get(), xMin, yMin, xMax, yMax);
        return;
    }
    modGraphics::lbwDrawEllipse(device.get(), xMin, yMin, xMax, yMax, m_outline->getDrawPattern(),
                                modShapeSupport::wholeMils(m_outline->getDrawWidth()),
                                gdi::ColorRef(m_outline->getDrawColor()), m_fill->getFillPattern(),
                                gdi::ColorRef(m_fill->getFillColor()), m_arcStartAngle,
                                m_arcEndAngle, geometryDirection());
}

void clsEllipse::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    m_fill->correctColors(oldMaskColor, newMaskColor);
}

void clsEllipse::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto box = context->getDeviceInfo()->getPicDevice();
    if (!box) return;
    // These five settings of the picture box are noted here and put back after the drawing, so the
    // caller finds them as they were.
    const int fillStyle = box->fillStyle();
    const gdi::ColorRef fillColor = box->fillColor();
    const int drawStyle = box->drawStyle();
    const gdi::ColorRef foreColor = box->foreColor();
    const int drawWidth = box->drawWidth();
    // A copy is reshaped to the thumbnail, which leaves the position and size of the document's
    // shape untouched.
    clsEllipse copy;
    copy.assignObject(*this);
    copy.reshape(kThumbnailMargin, kThumbnailMargin,
                 modShapeSupport::wholeMils(box->scaleWidth() - kThumbnailMargin),
                 modShapeSupport::wholeMils(box->scaleHeight() - kThumbnailMargin));
    copy.draw(context);
    box->setFillStyle(fillStyle);
    box->setFillColor(fillColor);
    box->setDrawStyle(drawStyle);
    box->setForeColor(foreColor);
    box->setDrawWidth(drawWidth);
}

// ---- Ghost image ----

bool clsEllipse::drawGhostOutline(gdi::Dc *dc, const clsBoundingBox &box) const {
    // A flat box has no arc to draw; showGhostImage stops when this happens to the outer outline.
    if (box.getRadiusX() == 0 || box.getRadiusY() == 0) return false;
    return modGraphics::lbwDrawGhostArc(dc, box, m_arcStartAngle, m_arcEndAngle,
                                        geometryDirection());
}

void clsEllipse::drawGhostPieEdge(gdi::Dc *dc, const clsBoundingBox &box, int32_t angle,
                                  int32_t innerRadiusPercentage) const {
    if (innerRadiusPercentage == 100) return;
    getPieEdge(box, angle, innerRadiusPercentage, geometryDirection())->drawPath(dc, false);
}

// Draws the shape as it would look with the offsets applied. The offsets go into locals, so m_box
// does not change while dragging.
void clsEllipse::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t xMinOffset,
                                int32_t yMinOffset, int32_t xMaxOffset, int32_t yMaxOffset) {
    int32_t left = m_box.getXMin(), right = m_box.getXMax();
    int32_t top = m_box.getYMin(), bottom = m_box.getYMax();
    if (!canvas || !screenDc || !modShapeSupport::addOffset(left, xMinOffset) ||
        !modShapeSupport::addOffset(right, xMaxOffset) ||
        !modShapeSupport::addOffset(top, yMinOffset) ||
        !modShapeSupport::addOffset(bottom, yMaxOffset)) {
        modMisc::reportError(QStringLiteral("showGhostImage"), vb::errObjectNotSet);
        return;
    }
    clsBoundingBox moved;
    moved.setCornerPoints(left, top, right, bottom);
    // An edge may have been dragged past its opposite, so the corners are put in order before
    // conversion to screen coordinates.
    moved.normalizeBox();
    const auto ghost = moved.getScreenAbsoluteBox(canvas);
    if (!drawGhostOutline(screenDc, *ghost)) return;
    const int32_t percentage = roundedInnerRadius();
    if (percentage == 100) return;
    // The hole is derived from the box already converted to the screen, so it needs no conversion
    // of its own.
    if (percentage != 0) drawGhostOutline(screenDc, *getInnerBoundingBox(*ghost, percentage));
    if (!areArcAnglesEqual()) {
        drawGhostPieEdge(screenDc, *ghost, m_arcStartAngle, percentage);
        drawGhostPieEdge(screenDc, *ghost, m_arcEndAngle, percentage);
    }
}

// ---- Properties ----

std::shared_ptr<IPropertyEditor> clsEllipse::getPropertyEditor() {
    return modPropertyEditor::getEllipsePropertyEditor();
}

bool clsEllipse::setProperty(int32_t propertyId, const QVariant &value) {
    // Only the fill and the outline are handed over; the arc values are changed through their own
    // setters.
    return modShapeSupport::setShapeProperty(*m_fill, *m_outline, propertyId, value);
}

QVariant clsEllipse::getProperty(int32_t propertyId) {
    return modShapeSupport::getShapeProperty(*m_fill, *m_outline, propertyId);
}

bool clsEllipse::isPropertyEditable(int32_t propertyId) {
    return modShapeSupport::isShapePropertyEditable(*m_fill, propertyId);
}

// ---- Persistence ----

void clsEllipse::setFillProperties(const clsFillProperties *fill) {
    // A null argument resets the fill to default values. The contents are copied into the existing
    // object, so pointers to it stay valid.
    const clsFillProperties defaults;
    m_fill->assignObject(fill ? *fill : defaults);
}

// Follows the same rule as the fill: null gives defaults, and the object itself is kept.
void clsEllipse::setDrawProperties(const clsDrawProperties *outline) {
    const clsDrawProperties defaults;
    m_outline->assignObject(outline ? *outline : defaults);
}

void clsEllipse::assignObject(const clsEllipse &source) {
    if (&source == this) return;
    setLeft(source.getLeft());
    setTop(source.getTop());
    setWidth(source.getWidth());
    setHeight(source.getHeight());
    // The fill and outline are copied by content, so the two shapes share neither of them
    // afterwards.
    setFillProperties(source.m_fill.get());
    setDrawProperties(source.m_outline.get());
    setArcDirection(source.m_arcDirection);
    setArcStartAngle(source.m_arcStartAngle);
    // The setter lets an end angle of 360 through, so a full turn survives the copy.
    setArcEndAngle(source.m_arcEndAngle);
    setInnerRadiusPercentage(source.m_innerRadiusPercentage);
}

bool clsEllipse::assignObject(const IPersistentObject &other) {
    // An object of another type is refused before anything here has changed.
    const auto *source = dynamic_cast<const clsEllipse *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// Puts the box, fill and outline records first and the arc values after them, all inside one
// element. The percentage is written unrounded, so nothing is lost by saving.
QString clsEllipse::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    QString content = m_box.writeObject() + crlf;
    content += m_fill->writeObject() + crlf;
    content += m_outline->writeObject() + crlf;
    content += writeTaggedValue(u"ArcDirection", m_arcDirection);
    content += writeTaggedValue(u"ArcStartAngle", m_arcStartAngle);
    content += writeTaggedValue(u"ArcEndAngle", m_arcEndAngle);
    content += writeTaggedValue(u"InnerRadiusPercentage", m_innerRadiusPercentage);
    return writeTaggedObject(getSaveTag(), content);
}

namespace {
// Used twice: readObject reads the direction through it, and getEnumeratedFields lists it.
constexpr modEnumeratedFields::Field kEllipseFields[] = {{u"Ellipse", u"ArcDirection", 0, 1}};
} // namespace

// The saved record nests those of the fill and outline, so their fields are listed along with the
// shape's own.
std::vector<modEnumeratedFields::Field> clsEllipse::getEnumeratedFields() const {
    return modEnumeratedFields::joined({kEllipseFields, clsFillProperties::enumeratedFields(),
                                        clsGradientProperties::enumeratedFields(),
                                        clsDrawProperties::enumeratedFields()});
}

bool clsEllipse::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    // A nonempty element under the save tag marks the current format. The branches differ in how
    // they read the box only; the rest is read alike.
    if (!readTaggedString(text, getSaveTag()).isEmpty()) {
        m_box.readObject(readTaggedVariant(text, m_box.getSaveTag()).toString());
    } else {
        // Older documents: the box as "Height|Width|X|Y" under the pound tags of COORDI.
        text = replacePoundTags(text, u"COORDI", u"BoundingBox");
        const R5Bounds bounds = ReadR5BoundsBetween(text, u"BoundingBox");
        m_box.setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    }
    m_fill->readObject(readTaggedObjectText(text, m_fill->getSaveTag()));
    m_outline->readObject(readTaggedObjectText(text, m_outline->getSaveTag()));
    // Reads a whole number, giving 0 for a missing, unreadable or overflowing value: 1e12 does not
    // fit 32 bits and becomes 0.
    const auto whole = [&](QStringView key) {
        bool overflow = false;
        const int32_t v = vb::cLng(readTaggedValue(text, key).toDouble(), &overflow);
        return overflow ? 0 : v;
    };
    int32_t direction = 0; // absent: 0
    modEnumeratedFields::read(text, kEllipseFields[0], direction);
    setArcDirection(direction);
    // Going through the setters brings stored values into range: an angle of -90 becomes 270, and
    // a percentage of 150 becomes 100.
    setArcStartAngle(whole(u"ArcStartAngle"));
    setArcEndAngle(whole(u"ArcEndAngle"));
    setInnerRadiusPercentage(readTaggedValue(text, u"InnerRadiusPercentage").toDouble());
    return true;
}
