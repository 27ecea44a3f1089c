// objects/modFontRendering.h: the one door through which label text is measured and drawn on any
// device. Rich text goes to the multi-format renderer when its formats are mixed, else to the
// single-format one; circular text always to the multi-format one. It also makes a logical font
// of a font description and turns a text rectangle's corners by an angle.
#pragma once
#include "ITextMetricsProvider.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/richtext/RichTextBox.h"

#include <QPoint>
#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}
class clsPreciseRect;
class clsRTFCtrlPts;

// A font as the label objects describe one: name, size in points, style and character set.
struct StdFont {
    QString Name = QStringLiteral("Arial");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int32_t Charset = 0;
};

namespace modFontRendering {
using devices::Surface;
using richtext::RichTextBox;

// Mils; tabs to 500-mil stops, a segment that is only a line break adding nothing. 0 when the
// text cannot be measured.
double getTextWidth(Surface *device, const StdFont &font, const QString &text);
double getTextHeight(Surface *device, const StdFont &font, const QString &text);
// The extent of the box's whole text.
bool measureText(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                 int32_t &width, int32_t &height);
// Straight text with its top-left corner at (x, y), turned by the angle about that point.
bool drawText(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t angle,
              double spacing, double widthScaling);
// Text laid out into a box whose top-left corner is (x, y), turned about that corner.
bool drawTextInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                   RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                   bool wordWrap);
// Text along the ellipse about (cx, cy): direction 0 counter-clockwise with the tops towards the
// centre, any other clockwise with the tops outwards.
bool drawCircularText(Surface *device, RichTextBox *box, int32_t cx, int32_t cy, int32_t rx,
                      int32_t ry, int32_t angle, int32_t direction, double spacing);
// The rectangle's corners turned about its centre by the angle (rounded to whole degrees), as
// P1 top-left, P2 top-right, P3 bottom-right, P4 bottom-left of the unturned rectangle.
void setRotatedCorners(const clsPreciseRect &rect, double angle, clsRTFCtrlPts &points);
// (x cos - y sin, x sin + y cos), each rounded.
QPoint rotatePoint(double radians, float x, float y);
// The font's logical font on the device at 100 %: a character height in device pixels.
gdi::LogFont createLogFont(const StdFont &font, Surface *device);
} // namespace modFontRendering
