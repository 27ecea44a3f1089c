// Drawing primitives and regions in mils, converted through the device's own scale.
#include "TestSupport.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/modGDI.h"
#include "graphics/modGraphics.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include <gtest/gtest.h>

using namespace modGraphics;

namespace {
constexpr gdi::ColorRef kBlack = 0, kRed = gdi::rgb(255, 0, 0);

// A picture of w x h pixels showing w x h hundred mils (10 pixels an inch... 100 mils a pixel).
std::unique_ptr<devices::PictureBox> milsPicture(int w, int h, double milsPerPixel = 100) {
    auto p = std::make_unique<devices::PictureBox>(w, h);
    p->setUserScale(0, 0, w * milsPerPixel, h * milsPerPixel);
    return p;
}

QRect inked(devices::PictureBox &pic) {
    QImage img = pic.picture();
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
    return r;
}
bool anyInk(const QImage &img, QRect r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}
} // namespace

TEST(Primitives, LinesDotsAndWidths) {
    auto pic = milsPicture(40, 40);
    // Two equal points: a dot of the line's colour, answered false.
    EXPECT_FALSE(lbwDrawLine(pic.get(), 1000, 1000, 1000, 1000, 0, 300, kRed, 256));
    EXPECT_EQ(pic->dc().getPixel(10, 10), kRed);
    pic->cls();
    // A width of 0 mils still draws one pixel wide.
    EXPECT_TRUE(lbwDrawLine(pic.get(), 500, 2000, 3000, 2000, 0, 0, kBlack, 256));
    QRect r = inked(*pic);
    EXPECT_EQ(r.height(), 1);
    // Square caps reach half the width past both ends.
    pic->cls();
    EXPECT_TRUE(lbwDrawLine(pic.get(), 1000, 2000, 3000, 2000, 0, 600, kBlack, 256));
    EXPECT_EQ(inked(*pic), QRect(7, 17, 26, 6));
}

TEST(Primitives, LineOnADeviceThatCannotDrawFallsBackAndAnswersFalse) {
    devices::PrinterDevice printer; // no document started: no pen can be made
    printer.setUserScale(0, 0, 8500, 11000);
    EXPECT_FALSE(lbwDrawLine(&printer, 0, 0, 1000, 1000, 0, 10, kBlack, 256));
}

TEST(Primitives, RectanglesRoundRectsAndCornerSizes) {
    auto pic = milsPicture(60, 60);
    ASSERT_TRUE(lbwRectangle(pic.get(), 1000, 1000, 3000, 2000, 0, 0, kBlack, 0, kRed));
    EXPECT_EQ(inked(*pic), QRect(10, 10, 20, 10));
    EXPECT_EQ(pic->dc().getPixel(20, 15), kRed);
    // The shape settings stay on the device.
    EXPECT_EQ(pic->fillStyle(), 0);
    EXPECT_EQ(pic->fillColor(), kRed);

    const QImage plain = pic->picture();
    pic->cls();
    ASSERT_TRUE(lbwRoundRect(pic.get(), 1000, 1000, 3000, 2000, 0, 0, kBlack, 0, kRed, 0, 500));
    EXPECT_EQ(pic->picture(), plain); // corner width 0: a plain rectangle
    pic->cls();
    ASSERT_TRUE(lbwRoundRect(pic.get(), 1000, 1000, 3000, 2000, 0, 0, kBlack, 0, kRed, 800, 800));
    EXPECT_EQ(pic->dc().getPixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(pic->dc().getPixel(20, 10), kBlack);
}

TEST(Primitives, EllipsesAndArcs) {
    auto pic = milsPicture(50, 50);
    EXPECT_TRUE(lbwDrawEllipse(pic.get(), 1000, 1000, 1000, 3000, 0, 0, kBlack, 1, 0, 0, 360, 0));
    EXPECT_TRUE(inked(*pic).isEmpty()); // x1 = x2: nothing
    ASSERT_TRUE(lbwDrawEllipse(pic.get(), 0, 0, 4000, 4000, 0, 0, kBlack, 1, 0, 0, 360, 0));
    EXPECT_EQ(inked(*pic), QRect(0, 0, 40, 40));

    struct Case {
        int direction;
        bool upperRight, lowerRight, upperLeft;
    } cases[] = {{0, true, false, false}, {1, false, true, false}};
    for (const auto &c : cases) {
        pic->cls();
        ASSERT_TRUE(
            lbwDrawEllipse(pic.get(), 0, 0, 4000, 4000, 0, 0, kBlack, 1, 0, 0, 90, c.direction));
        const QImage img = pic->picture();
        EXPECT_EQ(anyInk(img, QRect(28, 2, 10, 10)), c.upperRight) << c.direction;
        EXPECT_EQ(anyInk(img, QRect(28, 28, 10, 10)), c.lowerRight) << c.direction;
        EXPECT_EQ(anyInk(img, QRect(2, 2, 10, 10)), c.upperLeft) << c.direction;
    }
}

TEST(Primitives, RegionFillsAndFrames) {
    auto pic = milsPicture(40, 40);
    auto region = lbwCreateRectRgn(pic.get(), 1000, 1000, 2999, 2999);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->boundingRect(), QRect(10, 10, 20, 20));
    EXPECT_TRUE(lbwFillRegion(pic.get(), region.get(), 1, kBlack));
    EXPECT_TRUE(lbwFrameRegion(pic.get(), region.get(), 1, kBlack, 300, 300));
    EXPECT_TRUE(inked(*pic).isEmpty()); // transparent: nothing
    ASSERT_TRUE(lbwFrameRegion(pic.get(), region.get(), 0, kBlack, 300, 100));
    EXPECT_EQ(pic->dc().getPixel(12, 20), kBlack); // 3 pixels wide on the sides
    EXPECT_EQ(pic->dc().getPixel(13, 20), 0xFFFFFFu);
    EXPECT_EQ(pic->dc().getPixel(20, 10), kBlack); // 1 pixel high at the top
    EXPECT_EQ(pic->dc().getPixel(20, 11), 0xFFFFFFu);
    ASSERT_TRUE(lbwFillRegion(pic.get(), region.get(), 6, kRed)); // hatch index 4, cross
    EXPECT_EQ(pic->dc().getPixel(15, 20), kRed);
    EXPECT_EQ(pic->dc().getPixel(14, 20), 0xFFFFFFu);
}

TEST(Primitives, RegionsInMilsOnDevicesWithUnequalResolutions) {
    // 200 mils a pixel across, 100 down: corner sizes keep their mils both ways.
    devices::PictureBox pic(100, 100);
    pic.setUserScale(0, 0, 20000, 10000);
    auto rr = lbwCreateRoundRectRgn(&pic, 0, 0, 10000, 5000, 2000, 2000);
    ASSERT_TRUE(rr);
    EXPECT_EQ(rr->boundingRect(), QRect(0, 0, 50, 50));
    EXPECT_FALSE(rr->contains(1, 1)); // cut off by the 10 x 20 pixel corner ellipse
    EXPECT_TRUE(rr->contains(5, 25)); // left edge, middle
    EXPECT_TRUE(rr->contains(25, 0)); // top edge, middle
    EXPECT_FALSE(rr->contains(0, 4));
    EXPECT_TRUE(rr->contains(0, 10)); // 20 pixels of corner height end at row 10
    EXPECT_EQ(*lbwCreateRoundRectRgn(&pic, 0, 0, 10000, 5000, 0, 2000),
              *lbwCreateRectRgn(&pic, 0, 0, 10000, 5000));

    auto e = lbwCreateEllipticRgn(&pic, 0, 0, 10000, 5000);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->boundingRect(), QRect(0, 0, 50, 50));

    // A box of 1 mil on a coarse device: corners one pixel apart or less, never crossed.
    auto tiny = lbwCreateRectRgn(&pic, 150, 150, 150, 150);
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(tiny->isEmpty());

    clsControlPoints one;
    one.addPoint(0, 0);
    EXPECT_FALSE(lbwCreatePolygonRgn(&pic, one, gdi::ALTERNATE));
    one.addPoint(5000, 5000);
    EXPECT_TRUE(lbwCreatePolygonRgn(&pic, one, gdi::ALTERNATE));
}

TEST(Primitives, FailuresAreReportedByName) {
    auto script = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(script);
    EXPECT_FALSE(lbwRectangle(nullptr, 0, 0, 1, 1, 0, 0, 0, 0, 0));
    EXPECT_FALSE(lbwCreateRectRgn(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(modGDI::gdiFillRegion(nullptr, nullptr, false, 0, 0));
    ui::setMessageService(nullptr);
    ASSERT_GE(script->shown().size(), 3u);
    EXPECT_TRUE(script->shown()[0].text.contains(QStringLiteral("lbwRectangle")));
    EXPECT_TRUE(script->shown()[1].text.contains(QStringLiteral("Graphics.lbwCreateRectRgn")));
    EXPECT_TRUE(script->shown()[2].text.contains(QStringLiteral("gdiFillRegion")));
}

TEST(Primitives, GhostOutlinesAndTokenBoxes) {
    auto canvas = milsPicture(100, 100);
    canvas->setScreenOrigin(QPoint(10, 20));
    devices::PictureBox screen(200, 200);
    screen.dc().setROP2(gdi::R2_NOTXORPEN);
    screen.dc().selectBrush(gdi::Brush::hollow());
    clsBoundingBox box(3000, 3000, -2000, -1000); // dragged up and left
    ASSERT_TRUE(lbwDrawGhostRectangle(canvas.get(), &screen.dc(), box, 0, 0));
    EXPECT_EQ(box.getX(), 999); // normalized in place
    EXPECT_EQ(box.getWidth(), 2002);
    EXPECT_EQ(inked(screen), QRect(20, 40, 20, 10));
    ASSERT_TRUE(lbwDrawGhostRectangle(canvas.get(), &screen.dc(), box, 0, 0));
    EXPECT_TRUE(inked(screen).isEmpty()); // drawn twice: gone

    // Token text at 80 degrees is placed as at 90: taller than wide.
    auto pic = milsPicture(100, 100, 10);
    lbwDrawTokenBox(pic.get(), clsBoundingBox(0, 0, 1000, 1000), 80, QStringLiteral("TOKEN"),
                    kBlack, true);
    const QImage img = pic->picture();
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0u);        // the black outline
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0x80FF80u); // light green inside
    QRect text;
    for (int y = 2; y < 98; ++y)
        for (int x = 2; x < 98; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) text |= QRect(x, y, 1, 1);
    EXPECT_GT(text.height(), text.width());
    EXPECT_NEAR(text.center().x(), 50, 4);
    EXPECT_NEAR(text.center().y(), 50, 6);
}
