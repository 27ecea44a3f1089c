/*
 * Measures and draws text by handing the work to one of two engines: modMTF for a box holding
 * several formats, modSTF otherwise. Plain strings in a single font are measured by modSTF with a
 * descriptor from createLogFont, and circular text goes to modMTF whatever its formats. The rest
 * is the geometry of rotated text boxes.
 */
#include "modFontRendering.h"

#include "clsRTFCtrlPts.h"
#include "modMTF.h"
#include "modRTB.h"
#include "modSTF.h"

#include "graphics/GeometryMath.h"
#include "graphics/clsPreciseRect.h"
#include "platform/devices/Surface.h"

#include <cmath>

namespace modFontRendering {

double getTextWidth(Surface *device, const StdFont &font, const QString &text) {
    if (!device) return 0;
    return modSTF::getTabbedTextWidth(device, createLogFont(font, device), 0, 0.0, 1.0, text);
}

double getTextHeight(Surface *device, const StdFont &font, const QString &text) {
    if (!device) return 0;
    return modSTF::getTextHeight(device, createLogFont(font, device), text);
}

bool measureText(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                 int32_t &width, int32_t &height) {
    // Measuring and both straight drawing functions choose the engine by this same test; were one
    // to differ, text could be laid out by other rules than it was measured with.
    return modRTB::isMultiFormatText(box)
               ? modMTF::measureText(device, box, spacing, widthScaling, width, height)
               : modSTF::measureText(device, box, spacing, widthScaling, width, height);
}

bool drawText(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t angle,
              double spacing, double widthScaling) {
    return modRTB::isMultiFormatText(box)
               ? modMTF::drawText(device, x, y, box, angle, spacing, widthScaling)
               : modSTF::drawText(device, x, y, box, angle, spacing, widthScaling);
}

bool drawTextInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                   RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                   bool wordWrap) {
    // The engines report the height used through this argument; it is dropped here.
    int32_t usedHeight = 0;
    return modRTB::isMultiFormatText(box)
               ? modMTF::drawTextInBox(device, x, y, width, height, box, angle, spacing,
                                       widthScaling, wordWrap, usedHeight)
               : modSTF::drawTextInBox(device, x, y, width, height, box, angle, spacing,
                                       widthScaling, wordWrap, usedHeight);
}

bool drawCircularText(Surface *device, RichTextBox *box, int32_t cx, int32_t cy, int32_t rx,
                      int32_t ry, int32_t angle, int32_t direction, double spacing) {
    return modMTF::drawCircularText(device, box, cx, cy, rx, ry, angle, direction, spacing);
}

// Turns the point about the origin. With Y pointing down, a positive angle looks clockwise: a
// quarter turn takes (1, 0) to (0, 1).
QPoint rotatePoint(double radians, float x, float y) {
    const double c = std::cos(radians), s = std::sin(radians);
    return QPoint(geometry::roundOrZero(x * c - y * s), geometry::roundOrZero(x * s + y * c));
}

// Turns the corners about the rectangle's centre, P1 to P4 starting at the top left and going by
// the top right. For a rectangle from (0, 0) to (100, 50) and 90 degrees, the top left lies at
// (-50, -25) from the centre, turns to (-25, 50) and ends as P1 at (25, 75), so positive angles
// look counter-clockwise.
void setRotatedCorners(const clsPreciseRect &rect, double angle, clsRTFCtrlPts &points) {
    // Whole degrees, the remainder keeping the sign (-30 stays -30, 450 becomes 90).
    const double a = std::fmod(std::nearbyint(angle), 360.0);
    const double theta = -a * geometry::kPi / 180; // the page's Y axis points down
    const double cx = (rect.getLeft() + rect.getRight()) / 2;
    const double cy = (rect.getTop() + rect.getBottom()) / 2;
    auto corner = [&](double x, double y) {
        const QPoint r =
            rotatePoint(theta, float(std::nearbyint(x - cx)), float(std::nearbyint(y - cy)));
        return QPoint(geometry::roundOrZero(r.x() + cx), geometry::roundOrZero(r.y() + cy));
    };
    const QPoint p1 = corner(rect.getLeft(), rect.getTop());
    const QPoint p2 = corner(rect.getRight(), rect.getTop());
    const QPoint p3 = corner(rect.getRight(), rect.getBottom());
    const QPoint p4 = corner(rect.getLeft(), rect.getBottom());
    points.setP1(p1.x(), p1.y());
    points.setP2(p2.x(), p2.y());
    points.setP3(p3.x(), p3.y());
    points.setP4(p4.x(), p4.y());
}

gdi::LogFont createLogFont(const StdFont &font, Surface *device) {
    gdi::LogFont f;
    // By the GDI convention a negative height means the character height without internal leading.
    // 12 points at 96 dpi give -16; without a device the height is 0.
    f.height = device ? -geometry::roundOrZero(font.Size * device->dpiY() / 72.0) : 0;
    f.width = 0;
    f.weight = font.Bold ? 700 : 400;
    f.italic = font.Italic;
    f.underline = font.Underline;
    f.strikeOut = false; // strike-through is never rendered
    f.charSet = uint8_t(font.Charset);
    f.outPrecision = 4;   // OUT_TT_PRECIS
    f.clipPrecision = 16; // CLIP_LH_ANGLES
    f.quality = 0;
    f.pitchAndFamily = 0;
    // A GDI face name has room for 32 characters including the terminator, so longer names are
    // cut.
    f.faceName = font.Name.left(31);
    return f;
}
} // namespace modFontRendering
