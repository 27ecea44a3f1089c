// Shapes, pens, brushes, clipping and pen mixes on a picture's device context.
#include "TestSupport.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/RecordedPicture.h"
#include "platform/gdi/Dc.h"

#include <gtest/gtest.h>

using namespace gdi;

namespace {
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0;
constexpr ColorRef kRed = rgb(255, 0, 0);

// The smallest rectangle holding every pixel that is not white.
QRect inked(devices::PictureBox &pic) {
    QImage img = pic.picture();
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
    return r;
}
} // namespace

TEST(DcShapes, RectanglesAndEllipsesLeaveOutTheirRightAndBottomEdges) {
    devices::PictureBox pic(60, 60);
    Dc &dc = pic.dc();
    dc.selectPen(Pen{PS_SOLID, 1, kBlack});
    dc.selectBrush(Brush::solid(kRed));
    dc.rectangle(10, 10, 20, 30);
    EXPECT_EQ(inked(pic), QRect(10, 10, 10, 20));
    EXPECT_EQ(dc.getPixel(10, 10), kBlack);
    EXPECT_EQ(dc.getPixel(19, 29), kBlack);
    EXPECT_EQ(dc.getPixel(15, 15), kRed);

    pic.cls();
    dc.ellipse(10, 10, 30, 20);
    EXPECT_EQ(inked(pic), QRect(10, 10, 20, 10));

    // Without a pen the filled area is one pixel smaller each way.
    pic.cls();
    dc.selectPen(Pen{PS_NULL, 1, kBlack});
    dc.rectangle(10, 10, 20, 30);
    EXPECT_EQ(inked(pic), QRect(10, 10, 9, 19));
}

TEST(DcShapes, InsideFramePenStaysInsideWidePenStraddles) {
    devices::PictureBox pic(60, 60);
    Dc &dc = pic.dc();
    dc.selectBrush(Brush::hollow());
    dc.selectPen(Pen{PS_INSIDEFRAME, 6, kBlack});
    dc.rectangle(10, 10, 40, 40);
    EXPECT_EQ(inked(pic), QRect(10, 10, 30, 30));
    EXPECT_EQ(dc.getPixel(15, 20), kBlack);
    EXPECT_EQ(dc.getPixel(16, 20), kWhite);
    pic.cls();
    dc.selectPen(Pen{PS_SOLID, 6, kBlack});
    dc.rectangle(10, 10, 40, 40);
    EXPECT_EQ(inked(pic), QRect(7, 7, 35, 35)); // 3 pixels out, 2 in
}

TEST(DcShapes, StyledPensFollowTheDashTable) {
    devices::PictureBox pic(100, 10);
    Dc &dc = pic.dc();
    struct Case {
        int style;
        std::vector<int> runs; // on, off, ... in pixels along a one-pixel line
    } cases[] = {{PS_DASH, {6, 2}},
                 {PS_DOT, {1, 1}},
                 {PS_DASHDOT, {6, 2, 1, 2}},
                 {PS_DASHDOTDOT, {6, 2, 1, 2, 1, 2}}};
    for (const auto &c : cases) {
        pic.cls();
        dc.selectPen(Pen{c.style, 1, kBlack});
        dc.moveTo(0, 5);
        dc.lineTo(90, 5);
        int x = 0;
        for (int repeat = 0; repeat < 2; ++repeat)
            for (size_t i = 0; i < c.runs.size(); ++i)
                for (int k = 0; k < c.runs[i]; ++k, ++x)
                    EXPECT_EQ(dc.getPixel(x, 5), i % 2 == 0 ? kBlack : kWhite)
                        << "style " << c.style << " x " << x;
    }
    // A null pen draws nothing.
    pic.cls();
    dc.selectPen(Pen{PS_NULL, 1, kBlack});
    dc.moveTo(0, 5);
    dc.lineTo(90, 5);
    EXPECT_TRUE(inked(pic).isEmpty());
}

TEST(DcShapes, LineToLeavesOutTheEndPixel) {
    devices::PictureBox pic(20, 20);
    Dc &dc = pic.dc();
    dc.selectPen(Pen{PS_SOLID, 1, kBlack});
    dc.moveTo(2, 3);
    dc.lineTo(12, 3);
    EXPECT_EQ(inked(pic), QRect(2, 3, 10, 1));
    EXPECT_EQ(dc.currentPosition(), QPoint(12, 3));
}

TEST(DcShapes, HatchesRepeatEveryEightDevicePixels) {
    devices::PictureBox pic(32, 32);
    Dc &dc = pic.dc();
    dc.setBkMode(TRANSPARENT);
    dc.fillRegion(Region::rect(0, 0, 32, 32), Brush::hatched(HS_CROSS, kBlack));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(dc.getPixel(x, y), (x % 8 == 7 || y % 8 == 7) ? kBlack : kWhite);
    dc.setBkMode(OPAQUE);
    dc.setBkColor(kRed);
    dc.fillRegion(Region::rect(0, 0, 8, 8), Brush::hatched(HS_FDIAGONAL, kBlack));
    EXPECT_EQ(dc.getPixel(3, 3), kBlack);
    EXPECT_EQ(dc.getPixel(4, 3), kRed);
}

TEST(DcShapes, ArcsRunInTheContextsDirection) {
    // Start at the right, end at the top: counter-clockwise the upper right quarter, clockwise
    // the other three quarters.
    for (int direction : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
        devices::PictureBox pic(50, 50);
        Dc &dc = pic.dc();
        dc.selectPen(Pen{PS_SOLID, 1, kBlack});
        dc.setArcDirection(direction);
        dc.arc(0, 0, 41, 41, 40, 20, 20, 0);
        QImage img = pic.picture();
        auto anyInk = [&](QRect r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if ((img.pixel(x, y) & 0xFFFFFF) == 0) return true;
            return false;
        };
        const bool ccw = direction == AD_COUNTERCLOCKWISE;
        EXPECT_EQ(anyInk(QRect(30, 2, 8, 8)), ccw);   // upper right
        EXPECT_EQ(anyInk(QRect(2, 2, 8, 8)), !ccw);   // upper left
        EXPECT_EQ(anyInk(QRect(30, 30, 8, 8)), !ccw); // lower right
        EXPECT_EQ(anyInk(QRect(2, 30, 8, 8)), !ccw);  // lower left
    }
}

// A recorded page (the print preview's) draws a hatch as bands clipped to the shape. A shape far
// larger than the clip that lets part of it through (a label's outline) gets bands over that part
// only: bands as long as the shape, on every label of a page, kept the preview drawing for
// minutes. What shows inside the clip is the hatch a fill of that part alone draws.
TEST(DcShapes, AHatchRecordedThroughASmallClipDrawsBandsOverTheClipOnly) {
    const auto record = [](const Region &shape) {
        auto page = std::make_shared<devices::RecordedPicture>(200, 200, 300);
        Dc &dc = page->dc();
        dc.setBkMode(TRANSPARENT);
        Region clip = Region::rect(60, 60, 100, 100);
        dc.selectClipRegion(&clip);
        dc.fillRegion(shape, Brush::hatched(HS_DIAGCROSS, kBlack));
        dc.selectClipRegion(nullptr);
        return page;
    };
    const auto huge = record(Region::rect(-600, -600, 600, 600));
    const auto small = record(Region::rect(60, 60, 100, 100));
    // The recording holds as many bands as the small fill's, give or take a few.
    EXPECT_LT(huge->drawing().size(), small->drawing().size() * 3 / 2)
        << huge->drawing().size() << " bytes against " << small->drawing().size();
    const QImage shown = huge->picture(), alone = small->picture();
    EXPECT_EQ(shown, alone);
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++ink;
                EXPECT_TRUE(QRect(60, 60, 40, 40).contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(ink, 200);
}

TEST(DcShapes, ClippingIsKeptInTheContext) {
    devices::PictureBox pic(40, 40);
    Dc &dc = pic.dc();
    Region clip = Region::rect(10, 10, 20, 20);
    dc.selectClipRegion(&clip);
    dc.fillRegion(Region::rect(0, 0, 40, 40), Brush::solid(kBlack));
    EXPECT_EQ(inked(pic), QRect(10, 10, 10, 10));
    Region got;
    ASSERT_TRUE(dc.getClipRegion(got));
    EXPECT_EQ(got, clip);
    dc.offsetClipRegion(15, 0);
    ASSERT_TRUE(dc.getClipRegion(got));
    EXPECT_EQ(got.boundingRect(), QRect(25, 10, 10, 10));
    dc.selectClipRegion(nullptr);
    EXPECT_FALSE(dc.getClipRegion(got));
    dc.fillRegion(Region::rect(0, 0, 40, 40), Brush::solid(kBlack));
    EXPECT_EQ(inked(pic), QRect(0, 0, 40, 40));
    // An empty clip region lets nothing through.
    pic.cls();
    Region none;
    dc.selectClipRegion(&none);
    dc.fillRegion(Region::rect(0, 0, 40, 40), Brush::solid(kBlack));
    dc.selectClipRegion(nullptr);
    EXPECT_TRUE(inked(pic).isEmpty());
}

TEST(DcShapes, AClipSelectedAfterUnclippedDrawingHolds) {
    // A clipped fill, an unclipped outline, then a fill under another clip: the painter must
    // take the second clip although the first was taken away in between.
    devices::PictureBox pic(60, 60);
    Dc &dc = pic.dc();
    const std::vector<GradientVertex> corners = {
        {0, 0, 0, 0, 0, 0}, {60, 0, 0, 0, 0, 0}, {0, 60, 0, 0, 0, 0}, {60, 60, 0, 0, 0, 0}};
    const std::vector<GradientTriangle> halves = {{0, 1, 2}, {1, 2, 3}};
    const Region first = Region::rect(0, 0, 10, 10), second = Region::ellipse(30, 30, 50, 50);
    dc.selectClipRegion(&first);
    dc.gradientFill(corners, halves);
    dc.selectClipRegion(nullptr);
    dc.selectPen(Pen{PS_SOLID, 1, kBlack});
    dc.selectBrush(Brush::hollow());
    dc.rectangle(12, 12, 20, 20);
    dc.selectClipRegion(&second);
    dc.gradientFill(corners, halves);
    dc.selectClipRegion(nullptr);
    EXPECT_EQ(inked(pic), QRect(0, 0, 50, 50));
    const QImage img = pic.picture();
    EXPECT_EQ(img.pixel(45, 5) & 0xFFFFFF, 0xFFFFFFu);  // outside both clips
    EXPECT_EQ(img.pixel(31, 31) & 0xFFFFFF, 0xFFFFFFu); // the second clip's corner
    EXPECT_EQ(img.pixel(40, 40) & 0xFFFFFF, 0u);
}

TEST(DcShapes, NotXorOutlineDrawnTwiceVanishes) {
    devices::PictureBox pic(40, 40);
    Dc &dc = pic.dc();
    dc.fillRegion(Region::rect(5, 5, 25, 25), Brush::solid(kRed));
    const QImage before = pic.picture();
    dc.setROP2(R2_NOTXORPEN);
    dc.selectPen(Pen{PS_SOLID, 1, kBlack});
    dc.selectBrush(Brush::hollow());
    dc.rectangle(0, 0, 30, 30);
    EXPECT_NE(pic.picture(), before);
    dc.rectangle(0, 0, 30, 30);
    EXPECT_EQ(pic.picture(), before);
}

TEST(DcShapes, MaskAndPaintBlitsComposeATransparentPicture) {
    // The AND of a mask (black where the picture is) then the OR of the picture on black.
    devices::PictureBox target(10, 1), mask(10, 1), picture(10, 1);
    target.dc().fillRegion(Region::rect(0, 0, 10, 1), Brush::solid(kRed));
    mask.dc().fillRegion(Region::rect(3, 0, 6, 1), Brush::solid(kBlack));
    picture.dc().fillRegion(Region::rect(0, 0, 10, 1), Brush::solid(kBlack));
    picture.dc().fillRegion(Region::rect(3, 0, 6, 1), Brush::solid(rgb(0, 0, 255)));
    target.dc().bitBlt(0, 0, 10, 1, mask.dc(), 0, 0, SRCAND);
    target.dc().bitBlt(0, 0, 10, 1, picture.dc(), 0, 0, SRCPAINT);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(target.dc().getPixel(x, 0), (x >= 3 && x < 6) ? rgb(0, 0, 255) : kRed) << x;
}

TEST(DcShapes, GradientsInterpolateAcrossMeshes) {
    devices::PictureBox pic(11, 11);
    Dc &dc = pic.dc();
    std::vector<GradientVertex> v = {{0, 0, 0, 0, 0, 0}, {10, 5, 0xFF00, 0, 0, 0}};
    ASSERT_TRUE(dc.gradientFill(v, std::vector<GradientRect>{{0, 1}}, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(dc.getPixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(dc.getPixel(5, 4), rgb(128, 0, 0));
    EXPECT_EQ(dc.getPixel(5, 5), kWhite); // bottom edge excluded
    ASSERT_TRUE(dc.gradientFill(v, std::vector<GradientRect>{{0, 1}}, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(dc.getPixel(9, 0), rgb(0, 0, 0));
    EXPECT_EQ(dc.getPixel(0, 4), rgb(204, 0, 0));

    pic.cls();
    std::vector<GradientVertex> t = {
        {0, 0, 0xFF00, 0, 0, 0}, {10, 0, 0, 0xFF00, 0, 0}, {0, 10, 0, 0, 0xFF00, 0}};
    ASSERT_TRUE(dc.gradientFill(t, std::vector<GradientTriangle>{{0, 1, 2}}));
    EXPECT_EQ(dc.getPixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(dc.getPixel(5, 0), rgb(128, 128, 0));
    EXPECT_EQ(dc.getPixel(9, 9), kWhite); // outside the triangle
    EXPECT_FALSE(dc.gradientFill(t, std::vector<GradientTriangle>{{0, 1, 7}}));
}
