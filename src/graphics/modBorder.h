// The marks that show where a label ends on the printed page: crop marks of three kinds
// (1 dotted rectangle, 2 corner crosses, 3 edge marks) and, on every device but the printer,
// the label's outline shapes in a light grey.
#pragma once
#include <cstdint>

namespace devices {
class Surface;
}
class ILabelShapes;

namespace modBorder {
// Positions and sizes in mils of the device's scale, rounded to whole mils (halves to even)
// when drawn; the offsets are the paper's unprintable margins; row and column count from 0.
bool drawCropMarks(devices::Surface *device, const ILabelShapes *labelShapes, int cropMarkCode,
                   double leftOffset, double rightOffset, double topOffset, double bottomOffset,
                   double x, double y, double width, double height, int32_t row, int32_t column);
bool drawTemplateOutline(devices::Surface *device, const ILabelShapes *labelShapes, double x,
                         double y);
bool displayBorders(devices::Surface *device, int cropMarkCode, double x, double y, double width,
                    double height);
bool displayEdgeMarkedBorder(devices::Surface *device, double x, double y, double width,
                             double height, int32_t row, int32_t column, double leftOffset,
                             double rightOffset, double topOffset, double bottomOffset);
} // namespace modBorder
