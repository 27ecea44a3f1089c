// Three small label sheets (2 by 1.5 inches, in mils) that use every primitive of the drawing
// layer: pen styles, shapes, arcs in both directions, regions filled and framed, hatches,
// gradients, and rotated, spaced and styled text. Drawn by the golden-picture tests and by the
// console drawing program.
#pragma once
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/modGDI.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"

#include <QString>
#include <QStringList>

namespace sampler {

constexpr int kWidthMils = 2000, kHeightMils = 1500;
constexpr gdi::ColorRef kBlack = 0, kRed = gdi::rgb(220, 0, 0), kGreen = gdi::rgb(0, 150, 0),
                        kBlue = gdi::rgb(0, 0, 220), kYellow = gdi::rgb(255, 230, 0),
                        kCyan = gdi::rgb(0, 200, 220), kMagenta = gdi::rgb(200, 0, 200);

// drawSheet compares its argument with these same strings and draws the text sheet for a name it
// does not match. A new sheet therefore needs both an entry here and a branch there.
inline const QStringList &sheetNames() {
    static const QStringList names = {QStringLiteral("shapes"), QStringLiteral("fills"),
                                      QStringLiteral("text")};
    return names;
}

inline void drawShapes(devices::Surface &s) {
    using namespace modGraphics;
    // Style 5 is left out because it draws no outline; the last rectangle below uses it for that
    // reason.
    const int styles[] = {0, 1, 2, 3, 4, 6};
    for (int i = 0; i < 6; ++i)
        lbwDrawLine(&s, 100, 100 + i * 80, 900, 100 + i * 80, styles[i], 0, kBlack, 256);
    lbwDrawLine(&s, 100, 600, 900, 700, 1, 25, kBlue, 256);
    lbwDrawLine(&s, 150, 760, 150, 760, 0, 40, kRed, 256); // a dot
    lbwRectangle(&s, 1000, 100, 1400, 400, 0, 10, kBlack, 0, kYellow);
    lbwRoundRect(&s, 1500, 100, 1900, 400, 2, 10, kRed, 1, 0, 150, 100);
    lbwDrawEllipse(&s, 1000, 500, 1400, 800, 6, 30, kGreen, 0, kCyan, 0, 360, 0);
    // These two calls differ only in place, colour and the last argument, the direction. Angles
    // start at the right-hand side: 0 runs counter-clockwise, so 30 to 120 lies in the upper half,
    // and 1 runs clockwise, giving the mirrored arc in the lower half.
    lbwDrawEllipse(&s, 1500, 450, 1900, 750, 0, 15, kBlack, 1, 0, 30, 120, 0);
    lbwDrawEllipse(&s, 1500, 800, 1900, 1100, 0, 15, kRed, 1, 0, 30, 120, 1);
    clsControlPoints star;
    // Joined in this order the five points form a star whose edges cross, so its middle is
    // enclosed twice. ALTERNATE leaves that middle empty and WINDING fills it, which is the
    // difference the two stars show.
    const int pts[5][2] = {{300, 800}, {420, 1200}, {100, 950}, {500, 950}, {180, 1200}};
    for (auto &p : pts) star.addPoint(p[0], p[1]);
    auto alternate = lbwCreatePolygonRgn(&s, star, gdi::ALTERNATE);
    lbwFillRegion(&s, alternate.get(), 0, kMagenta);
    // Points are counted from 1. They are moved in place 500 mils to the right, which must wait
    // until the first star has been filled.
    for (int i = 1; i <= 5; ++i) star.getPoint(i)->setX(star.getPoint(i)->getX() + 500);
    auto winding = lbwCreatePolygonRgn(&s, star, gdi::WINDING);
    lbwFillRegion(&s, winding.get(), 0, kMagenta);
    lbwRectangle(&s, 1000, 900, 1400, 1400, 5, 0, 0, 0, kBlue); // no outline
}

inline void drawFills(devices::Surface &s) {
    using namespace modGraphics;
    // Fill codes 2 to 7 select hatch indexes 0 to 5, the code less 2. Each box is 280 mils wide on
    // a step of 310, so the last one spans 1650 to 1930 and stays within the sheet.
    for (int i = 0; i < 6; ++i)
        lbwRectangle(&s, 100 + i * 310, 100, 380 + i * 310, 400, 0, 0, kBlack, 2 + i, kBlue);
    auto ellipse = lbwCreateEllipticRgn(&s, 100, 500, 900, 900);
    lbwFillRegion(&s, ellipse.get(), 0, kYellow);
    // Framed after the fill so that the border is not painted over. The sides are 20 mils thick
    // and the top and bottom 40.
    lbwFrameRegion(&s, ellipse.get(), 0, kBlack, 20, 40);
    auto rounded = lbwCreateRoundRectRgn(&s, 1000, 500, 1900, 900, 300, 200);
    lbwFrameRegion(&s, rounded.get(), 7, kRed, 60, 60);
    gdi::Dc &dc = s.dc();
    // The gradient calls work on the device context in pixels, so the corners are converted from
    // mils here. Colour channels have 16 bits, 0xFF00 being full strength: red at the left edge
    // runs to blue at the right.
    std::vector<gdi::GradientVertex> v = {
        {s.pixelX(100), s.pixelY(1000), 0xFF00, 0, 0, 0},
        {s.pixelX(900), s.pixelY(1400), 0, 0, 0xFF00, 0},
    };
    modGDI::gdiGradientFillRect(&dc, v, 2, std::vector<gdi::GradientRect>{{0, 1}}, 1,
                                gdi::GRADIENT_FILL_RECT_H);
    std::vector<gdi::GradientVertex> t = {
        {s.pixelX(1000), s.pixelY(1400), 0xFF00, 0, 0, 0},
        {s.pixelX(1900), s.pixelY(1400), 0, 0xFF00, 0, 0},
        {s.pixelX(1450), s.pixelY(1000), 0, 0, 0xFF00, 0},
    };
    modGDI::gdiGradientFillTri(&dc, t, 3, std::vector<gdi::GradientTriangle>{{0, 1, 2}}, 1,
                               gdi::GRADIENT_FILL_TRIANGLE);
}

// Points become mils before pixels: 10 points are 10 * 1000 / 72, about 139 mils. The negative
// height asks for the height of the characters without the internal leading, as usual in GDI.
inline gdi::LogFont font(devices::Surface &s, const char *face, double points, int weight = 400) {
    gdi::LogFont f;
    f.height = -s.pixelHeight(points * 1000.0 / 72.0);
    f.weight = weight;
    f.faceName = QString::fromLatin1(face);
    return f;
}

inline void drawText(devices::Surface &s) {
    using namespace modGDI;
    // gdiTextOut takes positions and spacing in pixels, so they pass through the surface's
    // conversions, which rely on the scale set by drawSheet.
    gdi::Dc *dc = &s.dc();
    const gdi::LogFont arial = font(s, "Arial", 10);
    gdiTextOut(dc, arial, s.pixelX(100), s.pixelY(80), gdi::TA_LEFT, gdi::TA_TOP,
               QStringLiteral("Labelwright 123"), 0, 0, 1, gdi::TRANSPARENT, kBlack, 0);
    gdiTextOut(dc, arial, s.pixelX(100), s.pixelY(300), gdi::TA_LEFT, gdi::TA_BASELINE,
               QStringLiteral("Spaced"), 0, s.pixelWidth(30), 1, gdi::TRANSPARENT, kBlue, 0);
    gdiTextOut(dc, arial, s.pixelX(100), s.pixelY(450), gdi::TA_LEFT, gdi::TA_BASELINE,
               QStringLiteral("a b c d"), 0, 0, 1, gdi::TRANSPARENT, kBlack, s.pixelWidth(300));
    gdiTextOut(dc, arial, s.pixelX(100), s.pixelY(600), gdi::TA_LEFT, gdi::TA_BASELINE,
               QStringLiteral("Narrow"), 0, 0, 0.6, gdi::OPAQUE, kRed, 0);
    gdi::LogFont times = font(s, "Times New Roman", 12, 700);
    times.italic = times.underline = true;
    gdiTextOut(dc, times, s.pixelX(100), s.pixelY(800), gdi::TA_LEFT, gdi::TA_BASELINE,
               QStringLiteral("Bold italic"), 0, 0, 1, gdi::TRANSPARENT, kGreen, 0);
    gdi::LogFont courier = font(s, "Courier New", 9);
    courier.strikeOut = true;
    gdiTextOut(dc, courier, s.pixelX(100), s.pixelY(950), gdi::TA_LEFT, gdi::TA_BASELINE,
               QStringLiteral("Struck"), 0, 0, 1, gdi::TRANSPARENT, kBlack, 0);
    // One shared reference point makes the five words fan out from the left end of their
    // baselines.
    const int cx = s.pixelX(1400), cy = s.pixelY(750);
    for (int angle : {0, 45, 90, 180, 270})
        gdiTextOut(dc, arial, cx, cy, gdi::TA_LEFT, gdi::TA_BASELINE, QStringLiteral("Turn"), angle,
                   0, 1, gdi::TRANSPARENT, kMagenta, 0);
    gdiTextOut(dc, arial, s.pixelX(1450), s.pixelY(1450), gdi::TA_CENTER, gdi::TA_BOTTOM,
               QStringLiteral("Centred"), 0, 0, 1, gdi::TRANSPARENT, kBlack, 0);
    // Unlike the text calls above, this one takes mils. The box is given as x, y, width and
    // height, so it ends at 800 by 1400.
    modGraphics::lbwDrawTokenBox(&s, clsBoundingBox(100, 1050, 700, 350), 0,
                                 QStringLiteral("<<Field>>"), kBlack, true);
}

// Draws one sheet; top moves it down the surface (in mils).
inline void drawSheet(devices::Surface &s, const QString &name, double top = 0) {
    // Must come before any drawing, since it makes one user unit a mil at the surface's own
    // resolution: 2 inches of width become 2000 units. With top at 1500 the first row is y =
    // -1500, so the sheet's y = 0 falls 1500 mils down.
    s.setUserScale(0, -top, s.scaleX(s.widthPixels(), devices::vbPixels, devices::vbInches) * 1000,
                   s.scaleY(s.heightPixels(), devices::vbPixels, devices::vbInches) * 1000);
    if (name == QLatin1String("shapes"))
        drawShapes(s);
    else if (name == QLatin1String("fills"))
        drawFills(s);
    else
        drawText(s);
}

} // namespace sampler
