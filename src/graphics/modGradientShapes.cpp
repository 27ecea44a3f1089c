/*
 * Fills rectangles, ellipses, pies and rings with a two-colour gradient. Both drawing calls take
 * the same path: they obtain the shape as a region, make it the device's clip and draw the
 * gradient over the whole bounding rectangle, so that only the part inside the shape shows. The
 * region comes from an installed provider if there is one and is otherwise built by the default
 * functions. The provider is shared by the whole process, so installing one affects every later
 * fill.
 */
#include "modGradientShapes.h"

#include "DeviceRegionArea.h"
#include "clsBoundingBox.h"
#include "clsClipControl.h"
#include "foundation/modMisc.h"
#include "modColorGraphics.h"
#include "modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/RegionWithin.h"

#include <algorithm>
#include <cmath>

namespace modGraphics {
namespace {

// Returns a reference to the pointer itself, so the setter can assign through it. While it is
// null, the default region functions are used.
IGradientShapeRegions *&installedRegions() {
    static IGradientShapeRegions *regions = nullptr;
    return regions;
}

// The shape intersected with the clip in force for the length of the fill; the clip control
// puts the former clip back (and deletes the shape's region) when it ends.
void fillClipped(devices::Surface *device, gdi::RegionPtr &shape, int32_t x1, int32_t y1,
                 int32_t x2, int32_t y2, int32_t startColor, int32_t endColor, int gradientType) {
    clsClipControl clip;
    // Without the clip the gradient would cover the full rectangle, so nothing is drawn when it
    // cannot be set.
    if (!clip.setClipRegion(device, 0, shape, 1)) return;
    modColorGraphics::drawGradient(device, x1, y1, x2, y2, startColor, endColor, gradientType);
    clip.restoreClipRegion();
}
} // namespace

// Only the pointer is stored and nothing here deletes it, so the object must outlive the fills
// that use it. Passing null returns to the default regions.
void setGradientShapeRegions(IGradientShapeRegions *regions) {
    installedRegions() = regions;
}

// Starts from the full ellipse, keeps only the pie between the two angles and then cuts out the
// inner hole. The answer is null if the ellipse or a point of the arc cannot be made.
gdi::RegionPtr createEllipseObjectRegion(devices::Surface *device, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, int32_t arcStartAngle,
                                         int32_t arcEndAngle, int32_t arcDirection,
                                         double innerRadiusPercentage) {
    gdi::RegionPtr region = lbwCreateEllipticRgn(device, x1, y1, x2, y2);
    if (!region) return nullptr;
    const int l = device->pixelX(x1), t = device->pixelY(y1);
    const int r = device->pixelX(x2), b = device->pixelY(y2);
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double rx = std::abs(r - l) / 2.0, ry = std::abs(b - t) / 2.0;
    // The % operator keeps the sign, hence the second step: from 300 to 60 degrees gives -240 and
    // then 120. Equal angles, or angles a full turn apart, give 0 and leave the ellipse whole.
    const int sweep = ((arcEndAngle - arcStartAngle) % 360 + 360) % 360;
    if (sweep != 0) {
        // The pie the angles span: rays from the centre through the points of the ellipse at
        // those (polar) angles, as the ellipse object takes its arc's ends, reaching well past
        // the ellipse.
        clsBoundingBox pixels;
        // The corners may arrive in either order, so they are sorted first.
        pixels.setCornerPoints(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
        const auto centre = pixels.getCenterPoint();
        const int direction = arcDirection == 1 ? 1 : 0;
        // The pie's outer edge is made of straight chords. At four times the radius they lie well
        // outside the ellipse, where on the ellipse itself they would shave slivers off its rim.
        constexpr int kReach = 4;
        std::vector<QPointF> pie{QPointF(centre->getX(), centre->getY())};
        // Goes in steps of 5 degrees and ends exactly on the sweep: for 12 the points lie at 0, 5,
        // 10 and 12.
        for (int step = 0;; step += 5) {
            const auto p = pixels.getArcPoint(arcStartAngle + std::min(step, sweep), direction);
            if (!p) return nullptr;
            pie.emplace_back(centre->getX() + kReach * (double(p->getX()) - centre->getX()),
                             centre->getY() + kReach * (double(p->getY()) - centre->getY()));
            if (step >= sweep) break;
        }
        // The centre is the first point, so closing the polygon draws the second ray back to it.
        region->combine(*region, gdi::polygonWithin(pie, gdi::ALTERNATE, regionArea(*device)),
                        gdi::RGN_AND);
    }
    const double inner = std::clamp(innerRadiusPercentage, 0.0, 100.0) / 100;
    if (inner > 0) {
        // The percentage applies to both radii: 40 with radii of 50 and 30 gives a hole with radii
        // of 20 and 12.
        const double ix = rx * inner, iy = ry * inner;
        const gdi::Region hole =
            gdi::ellipseWithin(std::lround(cx - ix), std::lround(cy - iy), std::lround(cx + ix),
                               std::lround(cy + iy), regionArea(*device));
        region->combine(*region, hole, gdi::RGN_DIFF);
    }
    return region;
}

void lbwDrawGradientRect(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t startColor, int32_t endColor, int gradientType,
                         int32_t cornerWidth, int32_t cornerHeight) {
    gdi::RegionPtr shape;
    // An installed provider has the last word: if it answers null, the default region is not
    // tried. A null device also leaves the shape empty, so the single check below catches both
    // cases.
    if (device && installedRegions())
        shape = installedRegions()->getRectangleRegion(device, x1, y1, x2, y2, cornerWidth,
                                                       cornerHeight);
    else if (device)
        shape = lbwCreateRoundRectRgn(device, x1, y1, x2, y2, cornerWidth, cornerHeight);
    if (!shape) {
        modMisc::reportError(QStringLiteral("lbwDrawGradientRect"), 91);
        return;
    }
    fillClipped(device, shape, x1, y1, x2, y2, startColor, endColor, gradientType);
}

void lbwDrawGradientEllipse(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2, int32_t startColor, int32_t endColor, int gradientType,
                            int32_t arcStartAngle, int32_t arcEndAngle, int32_t arcDirection,
                            double innerRadiusPercentage) {
    gdi::RegionPtr shape;
    if (device && installedRegions())
        shape =
            installedRegions()->getEllipseRegion(device, x1, y1, x2, y2, arcStartAngle, arcEndAngle,
                                                 arcDirection, innerRadiusPercentage);
    else if (device)
        shape = createEllipseObjectRegion(device, x1, y1, x2, y2, arcStartAngle, arcEndAngle,
                                          arcDirection, innerRadiusPercentage);
    if (!shape) {
        modMisc::reportError(QStringLiteral("lbwDrawGradientEllipse"), 91);
        return;
    }
    // The gradient spans the bounding rectangle of the full ellipse whatever the angles are, so a
    // quarter pie shows just its own part of the colours.
    fillClipped(device, shape, x1, y1, x2, y2, startColor, endColor, gradientType);
}
} // namespace modGraphics
