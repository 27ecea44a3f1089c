// graphics/modGraphics.h: the drawing primitives and region constructors in mils. Coordinates
// are in the device's scale and become device pixels through the device's own conversions:
// x and y with pixelX and pixelY, lengths with pixelWidthAtLeastOne / pixelHeightAtLeastOne.
#pragma once
#include "platform/gdi/Dc.h"
#include "platform/gdi/Region.h"

#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}
class clsBoundingBox;
class clsControlPoints;

namespace modGraphics {

// Regions in device pixels from shapes in mils; null when none could be made.
gdi::RegionPtr lbwCreateRectRgn(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2);
gdi::RegionPtr lbwCreateEllipticRgn(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                                    int32_t y2);
gdi::RegionPtr lbwCreateRoundRectRgn(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, int32_t cornerWidth, int32_t cornerHeight);
// Needs at least two points; fill mode 1 alternate, 2 winding.
gdi::RegionPtr lbwCreatePolygonRgn(devices::Surface *device, const clsControlPoints &points,
                                   int fillMode);

// Draw patterns 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside solid;
// fill patterns 0 solid, 1 transparent, 2 to 7 hatched (hatch index pattern - 2).
bool lbwDrawLine(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 int drawPattern, int32_t drawWidth, gdi::ColorRef color, int endCapFlags);
bool lbwRectangle(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int drawPattern, int32_t drawWidth, gdi::ColorRef foreColor, int fillPattern,
                  gdi::ColorRef fillColor);
bool lbwRoundRect(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int drawPattern, int32_t drawWidth, gdi::ColorRef foreColor, int fillPattern,
                  gdi::ColorRef fillColor, int32_t cornerWidth, int32_t cornerHeight);
// Start and end angles in degrees; direction 0 counter-clockwise, 1 clockwise on the device.
bool lbwDrawEllipse(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int drawPattern, int32_t drawWidth, gdi::ColorRef foreColor, int fillPattern,
                    gdi::ColorRef fillColor, int32_t startAngle, int32_t endAngle,
                    int32_t arcDirection);
bool lbwFillRegion(devices::Surface *device, const gdi::Region *region, int fillPattern,
                   gdi::ColorRef color);
bool lbwFrameRegion(devices::Surface *device, const gdi::Region *region, int fillPattern,
                    gdi::ColorRef color, int32_t frameWidth, int32_t frameHeight);
// Outlines for dragging, drawn with the pen and mix the caller selected.
bool lbwDrawGhostArc(gdi::Dc *dc, const clsBoundingBox &boxInPixels, int32_t startAngle,
                     int32_t endAngle, int32_t arcDirection);
bool lbwDrawGhostRectangle(devices::Surface *canvas, gdi::Dc *screenDc, clsBoundingBox &box,
                           int32_t cornerWidth, int32_t cornerHeight);
// A placeholder for content known only at print time: the token text centred in the box at the
// nearest quarter turn of the angle, on a light green framed box when framed is set.
void lbwDrawTokenBox(devices::Surface *device, const clsBoundingBox &box, double angle,
                     const QString &tokenText, gdi::ColorRef color, bool framed);

} // namespace modGraphics
