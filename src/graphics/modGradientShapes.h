// Rectangles (with optional rounded corners) and ellipses, arcs, pies and rings filled with a
// two-colour gradient: the device is clipped to the shape and its bounding rectangle filled
// with the gradient, so only the inside of the shape changes.
#pragma once
#include "platform/gdi/Region.h"

#include <cstdint>

namespace devices {
class Surface;
}

namespace modGraphics {
// The shape a gradient fills, as the rectangle and ellipse label objects make their regions
// (a temporary object of the kind held in an object list). The label-object library installs
// it, so that a gradient covers exactly what the object's own region covers; until then (and
// in the graphics library's own tests) the shapes are built here alike.
class IGradientShapeRegions {
public:
    virtual ~IGradientShapeRegions() = default;
    virtual gdi::RegionPtr getRectangleRegion(devices::Surface *device, int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2, int32_t cornerWidth,
                                              int32_t cornerHeight) = 0;
    virtual gdi::RegionPtr getEllipseRegion(devices::Surface *device, int32_t x1, int32_t y1,
                                            int32_t x2, int32_t y2, int32_t arcStartAngle,
                                            int32_t arcEndAngle, int32_t arcDirection,
                                            double innerRadiusPercentage) = 0;
};
// nullptr goes back to the shapes built here. The caller keeps the object alive.
void setGradientShapeRegions(IGradientShapeRegions *regions);

// Coordinates and corner sizes in mils on the device; gradient types 0 to 10.
void lbwDrawGradientRect(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t startColor, int32_t endColor, int gradientType,
                         int32_t cornerWidth, int32_t cornerHeight);
// Angles in whole degrees, 0 at the right; direction 0 counter-clockwise, 1 clockwise as seen
// on the device; the inner radius as a percentage of the radius (a ring when above 0).
void lbwDrawGradientEllipse(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2, int32_t startColor, int32_t endColor, int gradientType,
                            int32_t arcStartAngle, int32_t arcEndAngle, int32_t arcDirection,
                            double innerRadiusPercentage);
// The region in device pixels of the ellipse, pie or ring of the box (x1, y1)-(x2, y2) in
// mils, as the ellipse object covers it; null when none can be made.
gdi::RegionPtr createEllipseObjectRegion(devices::Surface *device, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, int32_t arcStartAngle,
                                         int32_t arcEndAngle, int32_t arcDirection,
                                         double innerRadiusPercentage);
} // namespace modGraphics
