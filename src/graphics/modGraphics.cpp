/*
 * Turns shapes given in the device's scale into pixel regions and GDI drawing calls. The drawing
 * functions convert coordinates through the surface and pass the pixels to modGDI, while the
 * region makers build their shapes within the area that regionArea returns. Outlined and filled
 * shapes first store pen and brush settings on the surface, because the modGDI call that follows
 * receives only the device context and the corners. Degenerate input goes to a simpler primitive:
 * a line of no length and a round rectangle without corners both end in lbwRectangle. A missing
 * device, context or region is reported through one of two small helpers.
 */
#include "graphics/modGraphics.h"

#include "graphics/DeviceRegionArea.h"
#include "platform/gdi/RegionWithin.h"

#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/modAngle.h"
#include "graphics/modGDI.h"
#include "platform/devices/Surface.h"

#include <algorithm>
#include <cmath>

namespace modGraphics {

namespace {
// Also reported when an arc's start or end point cannot be found.
constexpr int kObjectNotSet = 91;

// Returns false so that a bool function can report and leave in one statement; lbwDrawTokenBox
// returns nothing and drops the result.
bool failed(const char *name) {
    modMisc::reportError(QString::fromLatin1(name), kObjectNotSet);
    return false;
}

// The counterpart of failed for the region makers, whose callers test for null.
gdi::RegionPtr noRegion(const char *name) {
    modMisc::reportError(QString::fromLatin1(name), kObjectNotSet);
    return nullptr;
}

// The five shape settings, in the order the device takes them.
void applyShapeSettings(devices::Surface &d, int drawPattern, int32_t drawWidth,
                        gdi::ColorRef foreColor, int fillPattern, gdi::ColorRef fillColor) {
    // The surface takes the fill pattern before the draw pattern, the reverse of this helper's
    // parameters. Both are plain integers, so a swap would still compile.
    d.setShapeSettings(fillPattern, drawPattern, d.pixelWidthAtLeastOne(drawWidth), foreColor,
                       fillColor);
}
} // namespace

// The device's pixels and a margin around them (DeviceRegionArea.h).
QRect regionArea(const devices::Surface &d) {
    // A region may be made on one device and used on a larger one (a measuring picture, a
    // shape placed elsewhere): the margin is never below 32768 pixels.
    const int w = std::max(d.widthPixels(), 1), h = std::max(d.heightPixels(), 1);
    // A device of 200 by 100 pixels gets the margin 32768 and an area of 65736 by 65636; one 40000
    // pixels wide gets the margin 40000 on every side.
    const int margin = std::max({w, h, 32768});
    return QRect(-margin, -margin, w + 2 * margin, h + 2 * margin);
}

gdi::RegionPtr lbwCreateRectRgn(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
    if (!d) return noRegion("Graphics.lbwCreateRectRgn");
    return std::make_unique<gdi::Region>(gdi::rectWithin(
        d->pixelX(x1), d->pixelY(y1), d->pixelX(x2), d->pixelY(y2), regionArea(*d)));
}

gdi::RegionPtr lbwCreateEllipticRgn(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2,
                                    int32_t y2) {
    if (!d) return noRegion("Graphics.lbwCreateEllipticRgn");
    return std::make_unique<gdi::Region>(gdi::ellipseWithin(
        d->pixelX(x1), d->pixelY(y1), d->pixelX(x2), d->pixelY(y2), regionArea(*d)));
}

gdi::RegionPtr lbwCreateRoundRectRgn(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, int32_t cornerWidth, int32_t cornerHeight) {
    if (!d) return noRegion("Graphics.lbwCreateRoundRectRgn");
    // Tested before the conversion, because pixelWidthAtLeastOne would turn a missing corner into
    // one of at least a pixel.
    if (cornerWidth <= 0 || cornerHeight <= 0) return lbwCreateRectRgn(d, x1, y1, x2, y2);
    return std::make_unique<gdi::Region>(
        gdi::roundRectWithin(d->pixelX(x1), d->pixelY(y1), d->pixelX(x2), d->pixelY(y2),
                             d->pixelWidthAtLeastOne(cornerWidth),
                             d->pixelHeightAtLeastOne(cornerHeight), regionArea(*d)));
}

gdi::RegionPtr lbwCreatePolygonRgn(devices::Surface *d, const clsControlPoints &points,
                                   int fillMode) {
    // Too few points give null without an error report, even when the device is missing as well.
    if (points.getNumberOfPoints() < 2) return nullptr;
    if (!d) return noRegion("Graphics.lbwCreatePolygonRgn");
    std::vector<QPointF> pts;
    for (const auto &p : points.getControlPoints())
        pts.emplace_back(d->pixelX(p->getX()), d->pixelY(p->getY()));
    return std::make_unique<gdi::Region>(gdi::polygonWithin(pts, fillMode, regionArea(*d)));
}

// True means that modGDI drew the line. The dot and the fallback return false although they draw,
// so a caller cannot read false as an empty result.
bool lbwDrawLine(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 int drawPattern, int32_t drawWidth, gdi::ColorRef color, int endCapFlags) {
    if (!d) return failed("lbwDrawLine");
    // The comparison uses the unconverted coordinates, so two different points that fall on the
    // same pixel still go to the line drawing below.
    if (x1 == x2 && y1 == y2) {
        // A line of no length shows as a dot of its colour.
        lbwRectangle(d, x1, y1, x2, y2, drawPattern, drawWidth, color, 0, color);
        return false;
    }
    const int px = d->pixelWidthAtLeastOne(drawWidth);
    if (modGDI::gdiDrawLine(&d->dc(), d->pixelX(x1), d->pixelY(y1), d->pixelX(x2), d->pixelY(y2),
                            drawPattern, px, color, endCapFlags))
        return true;
    // The device's own line drawing when no pen could be made.
    d->setDrawStyle(drawPattern);
    // The width is handed over in pixels, already converted, while line below takes the
    // coordinates in the device's scale.
    d->setDrawWidth(px);
    d->setForeColor(color);
    d->line(x1, y1, x2, y2, color);
    return false;
}

bool lbwRectangle(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int drawPattern, int32_t drawWidth, gdi::ColorRef foreColor, int fillPattern,
                  gdi::ColorRef fillColor) {
    if (!d) return failed("lbwRectangle");
    // These settings are not put back afterwards, so later drawing that relies on the surface's
    // own pen or brush has to set them again.
    applyShapeSettings(*d, drawPattern, drawWidth, foreColor, fillPattern, fillColor);
    return modGDI::gdiRectangle(&d->dc(), d->pixelX(x1), d->pixelY(y1), d->pixelX(x2),
                                d->pixelY(y2));
}

bool lbwRoundRect(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int drawPattern, int32_t drawWidth, gdi::ColorRef foreColor, int fillPattern,
                  gdi::ColorRef fillColor, int32_t cornerWidth, int32_t cornerHeight) {
    // This test comes before the device check, so a null device with square corners is reported
    // under the name lbwRectangle.
    if (cornerWidth <= 0 || cornerHeight <= 0)
        return lbwRectangle(d, x1, y1, x2, y2, drawPattern, drawWidth, foreColor, fillPattern,
                            fillColor);
    if (!d) return failed("lbwRoundRect");
    applyShapeSettings(*d, drawPattern, drawWidth, foreColor, fillPattern, fillColor);
    return modGDI::gdiRoundRect(&d->dc(), d->pixelX(x1), d->pixelY(y1), d->pixelX(x2),
                                d->pixelY(y2), d->pixelWidthAtLeastOne(cornerWidth),
                                d->pixelHeightAtLeastOne(cornerHeight));
}

bool lbwDrawEllipse(devices::Surface *d, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int drawPattern, int32_t drawWidth, gdi::ColorRef foreColor, int fillPattern,
                    gdi::ColorRef fillColor, int32_t startAngle, int32_t endAngle,
                    int32_t arcDirection) {
    // An ellipse without width or height has nothing to draw and counts as success, even on a null
    // device.
    if (x1 == x2 || y1 == y2) return true;
    if (!d) return failed("lbwDrawEllipse");
    applyShapeSettings(*d, drawPattern, drawWidth, foreColor, fillPattern, fillColor);
    clsBoundingBox px;
    px.setCornerPoints(d->pixelX(x1), d->pixelY(y1), d->pixelX(x2), d->pixelY(y2));
    gdi::Dc *dc = &d->dc();
    // Angles a whole turn apart mean the full ellipse: 0 and 360 both leave the remainder 0, and
    // 90 and 450 both leave 90.
    if (startAngle % 360 == endAngle % 360)
        return modGDI::gdiEllipse(dc, px.getXMin(), px.getYMin(), px.getXMax(), px.getYMax());
    return lbwDrawGhostArc(dc, px, startAngle, endAngle, arcDirection);
}

bool lbwFillRegion(devices::Surface *d, const gdi::Region *region, int fillPattern,
                   gdi::ColorRef color) {
    // A transparent fill succeeds before the null checks, so a missing region is no error here.
    if (fillPattern == 1) return true;
    if (!d || !region) return failed("Graphics.lbwFillRegion");
    // Patterns 2 to 7 become hatch indexes 0 to 5; pattern 0 passes false as the hatch flag.
    return modGDI::gdiFillRegion(&d->dc(), region, fillPattern != 0, fillPattern - 2, color);
}

bool lbwFrameRegion(devices::Surface *d, const gdi::Region *region, int fillPattern,
                    gdi::ColorRef color, int32_t frameWidth, int32_t frameHeight) {
    if (!d || !region) return failed("Graphics.lbwFrameRegion");
    const int w = d->pixelWidthAtLeastOne(frameWidth), h = d->pixelHeightAtLeastOne(frameHeight);
    // Unlike in lbwFillRegion, the null checks come first, so a transparent frame of a missing
    // region is still reported as a failure.
    if (fillPattern == 1) return true;
    return modGDI::gdiFrameRegion(&d->dc(), region, fillPattern != 0, fillPattern - 2, color, w, h);
}

bool lbwDrawGhostArc(gdi::Dc *dc, const clsBoundingBox &box, int32_t startAngle, int32_t endAngle,
                     int32_t arcDirection) {
    if (!dc) return failed("lbwDrawGhostArc");
    // The box is already in pixels, so the points need no conversion. For a clockwise span from 0
    // to 90 both points are found with the clockwise direction and then exchanged, and the arc
    // runs from the 90 point to the 0 point.
    auto from = box.getArcPoint(startAngle, arcDirection);
    auto to = box.getArcPoint(endAngle, arcDirection);
    if (!from || !to) return failed("lbwDrawGhostArc");
    // The device runs arcs counter-clockwise: a clockwise span is the same arc from its end.
    if (arcDirection == 1) std::swap(from, to);
    return modGDI::gdiArc(dc, box.getXMin(), box.getYMin(), box.getXMax(), box.getYMax(),
                          from->getX(), from->getY(), to->getX(), to->getY());
}

bool lbwDrawGhostRectangle(devices::Surface *canvas, gdi::Dc *screenDc, clsBoundingBox &box,
                           int32_t cornerWidth, int32_t cornerHeight) {
    if (!canvas || !screenDc) return failed("lbwDrawGhostRectangle");
    // This changes the caller's box, which stays normalized after the call.
    box.normalizeBox();
    // The outline goes to the screen's context, so the box is moved to screen coordinates; the
    // corner sizes still convert through the canvas.
    auto s = box.getScreenAbsoluteBox(canvas);
    return modGDI::gdiRoundRect(screenDc, s->getXMin(), s->getYMin(), s->getXMax(), s->getYMax(),
                                canvas->pixelWidthAtLeastOne(cornerWidth),
                                canvas->pixelHeightAtLeastOne(cornerHeight));
}

void lbwDrawTokenBox(devices::Surface *d, const clsBoundingBox &box, double angle,
                     const QString &tokenText, gdi::ColorRef color, bool framed) {
    if (!d) {
        failed("lbwDrawTokenBox");
        return;
    }
    // Only the unframed path changes this setting, so only that path restores it at the end. The
    // font name, size, weight and colour set below stay on the surface.
    const bool transparent = d->fontTransparent();
    if (framed)
        lbwRectangle(d, box.getXMin(), box.getYMin(), box.getXMax(), box.getYMax(), 0, 1, 0, 0,
                     gdi::rgb(128, 255, 128));
    else
        d->setFontTransparent(false);
    d->setFontName(QStringLiteral("Arial"));
    d->setForeColor(color);
    d->setFontBold(true);
    d->setFontSize(8);
    // Brings the measured text to the scale of the box it is centred in.
    const double scale = d->deviceScaleFactor();
    const double w = d->textWidth(tokenText) * scale, h = d->textHeight(tokenText) * scale;
    const double W = box.getWidth(), H = box.getHeight();
    double x = 0, y = 0;
    int textAngle = 0;
    // The text starts at its own top left corner, which moves round the box with the turn, and for
    // quarter turns its width and height change places. In a box 1000 by 400 with text 300 by 100,
    // case 0 starts 350 right of the left edge and 150 below the top; case 1 starts 450 right of
    // the left edge and 50 above the bottom, and runs upwards.
    switch (modAngle::getOrientationIndex(angle)) {
    case 0:
        x = box.getXMin() + (W - w) / 2;
        y = box.getYMin() + (H - h) / 2;
        break;
    case 1:
        x = box.getXMin() + (W - h) / 2;
        y = box.getYMax() - (H - w) / 2;
        textAngle = 90;
        break;
    case 2:
        x = box.getXMax() - (W - w) / 2;
        y = box.getYMax() - (H - h) / 2;
        textAngle = 180;
        break;
    case 3:
        x = box.getXMax() - (W - h) / 2;
        y = box.getYMin() + (H - w) / 2;
        textAngle = 270;
        break;
    default:
        break;
    }
    // One run in one font: drawn as the single-format text it is, turned about its top left.
    gdi::LogFont font = d->logFont();
    // GDI measures these angles in tenths of a degree, so 90 becomes 900.
    font.escapement = font.orientation = textAngle * 10;
    gdi::Dc &dc = d->dc();
    // The context's font and alignment are remembered here and put back after the text, since
    // later drawing shares the same context.
    gdi::LogFont previous = dc.selectFont(font);
    const int align = dc.setTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
    dc.setTextColor(color);
    dc.textOut(d->pixelX(std::nearbyint(x)), d->pixelY(std::nearbyint(y)), tokenText);
    dc.setTextAlign(align);
    dc.selectFont(previous);
    if (!framed) d->setFontTransparent(transparent);
}

} // namespace modGraphics
