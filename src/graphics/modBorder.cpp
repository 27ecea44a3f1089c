/*
 * Draws the marks for one label: the template's outline first, then the crop marks chosen by the
 * code. A failed outline stops the crop marks too, while a code other than 1, 2 or 3 draws the
 * outline alone and counts as success. Positions stay in doubles until a line, rectangle or region
 * is made.
 */
#include "modBorder.h"

#include "LabelShapes.h"
#include "foundation/modMisc.h"
#include "modColor.h"
#include "modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

namespace modBorder {
namespace {
constexpr int kSquareEnds = 256;

// Rounding comes last, after the sums. With x 10.4 and width 20.4 the right edge is 30.8 and is
// drawn at 31; rounding each part first would give 30.
int32_t mils(double v) {
    return vb::cLng(v);
}

void line(devices::Surface *device, double x1, double y1, double x2, double y2) {
    modGraphics::lbwDrawLine(device, mils(x1), mils(y1), mils(x2), mils(y2), 0, 1, 0, kSquareEnds);
}
} // namespace

bool drawCropMarks(devices::Surface *device, const ILabelShapes *labelShapes, int cropMarkCode,
                   double leftOffset, double rightOffset, double topOffset, double bottomOffset,
                   double x, double y, double width, double height, int32_t row, int32_t column) {
    if (!device) {
        modMisc::reportError(QStringLiteral("drawCropMarks"), 91);
        return false;
    }
    if (!drawTemplateOutline(device, labelShapes, x, y)) return false;
    switch (cropMarkCode) {
    case 1:
    case 2:
        return displayBorders(device, cropMarkCode, x, y, width, height);
    case 3:
        return displayEdgeMarkedBorder(device, x, y, width, height, row, column, leftOffset,
                                       rightOffset, topOffset, bottomOffset);
    default:
        return true;
    }
}

bool drawTemplateOutline(devices::Surface *device, const ILabelShapes *labelShapes, double x,
                         double y) {
    if (!device) return false;
    // Tested before the shapes, so printing works without any label shapes, while on other devices
    // missing shapes make the call fail.
    if (device->isPrinter()) return true;
    if (!labelShapes) return false;
    // The template's own shapes are never moved: the region is made of moved copies.
    const gdi::RegionPtr region = labelShapes->getWin32RegionInPixels(device, mils(x), mils(y));
    if (!region) return false;
    return modGraphics::lbwFrameRegion(
        device, region.get(), 0, static_cast<gdi::ColorRef>(modColor::getLightShadeColor()), 1, 1);
}

bool displayBorders(devices::Surface *device, int cropMarkCode, double x, double y, double width,
                    double height) {
    if (!device) {
        modMisc::reportError(QStringLiteral("displayBorders"), 91);
        return false;
    }
    device->setForeColor(0);
    device->setDrawWidth(1);
    if (cropMarkCode == 1) {
        modGraphics::lbwRectangle(device, mils(x), mils(y), mils(x + width), mils(y + height), 2, 1,
                                  0, 1, 0xFFFFFF);
    } else if (cropMarkCode == 2) {
        // Each corner gets a cross with arms of 100 mils. A corner at (500, 500) has one line from
        // (500, 400) to (500, 600) and one from (400, 500) to (600, 500).
        const double r = x + width, b = y + height;
        line(device, x, y - 100, x, y + 100);
        line(device, x - 100, y, x + 100, y);
        line(device, r, y - 100, r, y + 100);
        line(device, r - 100, y, r + 100, y);
        line(device, x, b - 100, x, b + 100);
        line(device, x - 100, b, x + 100, b);
        line(device, r, b - 100, r, b + 100);
        line(device, r - 100, b, r + 100, b);
    }
    return true;
}

bool displayEdgeMarkedBorder(devices::Surface *device, double x, double y, double width,
                             double height, int32_t row, int32_t column, double leftOffset,
                             double rightOffset, double topOffset, double bottomOffset) {
    if (!device) {
        modMisc::reportError(QStringLiteral("displayEdgeMarkedBorder"), 91);
        return false;
    }
    const double r = x + width, b = y + height;
    // The top marks depend only on x, so the first row draws them for the whole column; the left
    // marks depend only on y and are left to the first column. With a top margin of 250 they run
    // from 0 to 350.
    if (row == 0) {
        line(device, x, 0, x, topOffset + 100);
        line(device, r, 0, r, topOffset + 100);
    }
    if (column == 0) {
        line(device, 0, y, leftOffset + 100, y);
        line(device, 0, b, leftOffset + 100, b);
    }
    // The counts of rows and columns are not passed in, so the last row or column cannot be
    // recognised and these marks are drawn for each label. On a page 11000 high with a bottom
    // margin of 250 they run from 10650 to 11000.
    line(device, x, device->scaleHeight() - 100 - bottomOffset, x, device->scaleHeight());
    line(device, r, device->scaleHeight() - 100 - bottomOffset, r, device->scaleHeight());
    line(device, device->scaleWidth(), y, device->scaleWidth() - 100 - rightOffset, y);
    line(device, device->scaleWidth(), b, device->scaleWidth() - 100 - rightOffset, b);
    return true;
}
} // namespace modBorder
