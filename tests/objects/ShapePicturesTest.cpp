// Pictures of every look of the shape objects at screen and printer resolution: rectangles
// solid, hatched, gradient-filled, rounded and dashed; lines in every pattern; ellipses, arcs
// in both directions, pies and rings; pictures at each quarter turn and through a mask colour.
#include "GoldenImage.h"
#include "ShapeTestSupport.h"

#include "graphics/clsGradientProperties.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class ShapePictures : public ShapeTest {};

// Object colours keep red in the low byte and blue in the high byte, so 0xFF0000 is blue here.
// Canvas pixels read back as 0xRRGGBB, the other way round.
constexpr int32_t kBlack = 0x000000, kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x00A000;

void drawRectangles(clsDrawContext &context) {
    struct Look {
        int fillStyle, fillPattern, drawPattern, corner;
    };
    const Look looks[] = {
        {0, 0, 0, 0},   // solid
        {0, 5, 0, 0},   // hatched
        {1, 0, 0, 0},   // gradient
        {0, 0, 0, 150}, // rounded
        {0, 1, 1, 0},   // no fill, dashed outline
    };
    int32_t x = 100;
    for (const Look &l : looks) {
        clsRectangle r;
        r.reshape(x, 100, 600, 500);
        r.setRDW(l.corner);
        r.setRDH(l.corner);
        auto fill = r.getFillProperties();
        fill->setFillStyle(l.fillStyle);
        fill->setFillPattern(l.fillPattern);
        fill->setFillColor(kBlue);
        // The gradient is set up for each look, so the table row alone decides how the fill comes
        // out.
        fill->getGradientProperties()->setGradientType(0);
        fill->getGradientProperties()->setStartColor(kRed);
        fill->getGradientProperties()->setEndColor(kBlue);
        r.getDrawProperties()->setDrawPattern(l.drawPattern);
        // The widths are mils: 20 is about 2 pixels at 96 dpi and 6 at 300 dpi.
        r.getDrawProperties()->setDrawWidth(l.drawPattern == 0 ? 20 : 10);
        r.getDrawProperties()->setDrawColor(kBlack);
        r.draw(&context);
        // A step of 780 leaves 180 mils between boxes 600 wide. The fifth starts at 100 + 4 * 780
        // = 3220 and ends at 3820, inside the 4000 mils of the canvas.
        x += 780;
    }
}

void drawLines(clsDrawContext &context) {
    for (int pattern = 0; pattern <= 4; ++pattern) {
        const int32_t x = 100 + pattern * 780;
        clsLine line;
        line.setX1(x);
        line.setY1(750);
        line.setX2(x + 600);
        // Patterns 1 and 3 fall 300 mils across the width, so both level and slanted lines are
        // drawn.
        line.setY2(pattern % 2 ? 1050 : 750);
        line.getDrawProperties()->setDrawPattern(pattern);
        line.getDrawProperties()->setDrawWidth(pattern == 0 ? 40 : 10);
        line.getDrawProperties()->setDrawColor(pattern == 0 ? kRed : kBlack);
        line.draw(&context);
    }
}

void drawEllipses(clsDrawContext &context) {
    struct Look {
        int32_t start, end, direction;
        double inner;
        int fillStyle;
    };
    // Two rows that differ only in direction join the same angles by complementary sweeps: 0 to 90
    // covers 90 degrees one way and 270 the other, 300 to 60 covers 120 and 240.
    const Look looks[] = {
        {0, 360, 0, 0, 0},    // whole, filled
        {0, 90, 0, 100, 0},   // arcs: counter-clockwise,
        {0, 90, 1, 100, 0},   // clockwise,
        {300, 60, 0, 100, 0}, // through 0 degrees both ways
        {300, 60, 1, 100, 0}, //
        {30, 150, 0, 0, 0},   // pie
        {0, 360, 0, 50, 0},   // ring
        {200, 20, 1, 40, 1},  // gradient ring segment
    };
    int32_t x = 60;
    for (const Look &l : looks) {
        clsEllipse e;
        e.reshape(x, 1150, 440, 560);
        e.setArcStartAngle(l.start);
        e.setArcEndAngle(l.end);
        e.setArcDirection(l.direction);
        e.setInnerRadiusPercentage(l.inner);
        auto fill = e.getFillProperties();
        fill->setFillStyle(l.fillStyle);
        fill->setFillPattern(0);
        fill->setFillColor(kGreen);
        fill->getGradientProperties()->setGradientType(1);
        fill->getGradientProperties()->setStartColor(kRed);
        fill->getGradientProperties()->setEndColor(kBlue);
        e.getDrawProperties()->setDrawPattern(0);
        e.getDrawProperties()->setDrawWidth(20);
        e.getDrawProperties()->setDrawColor(kBlack);
        e.draw(&context);
        // The eighth ellipse starts at 60 + 7 * 490 = 3490 and ends at 3930. A longer table or a
        // wider step would run off the canvas.
        x += 490;
    }
}

void drawImages(clsDrawContext &context) {
    int32_t x = 100;
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        clsImage image;
        // The 40 x 20 source has the same 2:1 shape as the frame of 600 x 300, so turning is
        // tested without distortion.
        image.setOriginalImage(quarterPicture(40, 20));
        image.setAngle(angle);
        // The displayed box: the 600 x 300 frame turned.
        const bool upright = angle == 0 || angle == 180;
        // A quarter turn swaps width and height, so 90 and 270 degrees get a box of 300 x 600.
        // Comparing doubles with == works because the angles are the exact literals of the loop.
        image.reshape(x, 1900, upright ? 600 : 300, upright ? 300 : 600);
        image.draw(&context);
        x += 780;
    }
    // A yellow ring picture on magenta, magenta masked, over a hatched rectangle.
    clsRectangle back;
    back.reshape(3220, 1900, 700, 700);
    back.getFillProperties()->setFillPattern(6);
    back.getFillProperties()->setFillColor(kBlue);
    back.draw(&context);
    QImage ring(60, 60, QImage::Format_RGB32);
    ring.fill(QColor(255, 0, 255));
    {
        // The inner block ends the painter before the image is handed on; an image should not be
        // passed around while a painter is active on it.
        QPainter p(&ring);
        p.setPen(QPen(QColor(255, 200, 0), 10));
        // QPainter does not antialias shapes by default, so the ring has no blended edge pixels
        // that would differ from the mask colour.
        p.drawEllipse(10, 10, 40, 40);
    }
    clsImage masked;
    masked.setOriginalImage(ring);
    // The picture lies 50 mils inside the 700 mil rectangle on each side, so the hatching shows
    // around it as well as through the masked parts.
    masked.reshape(3270, 1950, 600, 600);
    masked.setMaintainAspect(true);
    masked.setApplyMaskColor(true);
    // Magenta reads the same in either byte order, so this matches the QColor above.
    masked.setMaskColor(0xFF00FF);
    masked.draw(&context);
}

QImage label(int dpi) {
    Canvas canvas(dpi, 4000, 2700);
    drawRectangles(canvas.context);
    drawLines(canvas.context);
    drawEllipses(canvas.context);
    drawImages(canvas.context);
    return canvas.image();
}
} // namespace

TEST_F(ShapePictures, EveryLookAtScreenAndPrinterResolution) {
    for (int dpi : {96, 300}) {
        const QImage picture = label(dpi);
        // The last argument grows with the picture, one thousandth of its pixels: 384 x 259 gives
        // 99 at 96 dpi, 1200 x 810 gives 972 at 300 dpi.
        EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("label-shapes-%1").arg(dpi), picture, 8,
                                          picture.width() * picture.height() / 1000))
            << dpi;
    }
    EXPECT_TRUE(shownMessages().isEmpty());
}
