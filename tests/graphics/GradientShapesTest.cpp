#include "GoldenImage.h"
#include "TestSupport.h"
#include "graphics/modGradientShapes.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

using namespace modGraphics;

namespace {
constexpr int32_t kStart = 0x0000FF, kEnd = 0xFF0000; // red to blue
const QRgb kWhite = qRgb(255, 255, 255);

// A white picture whose own unit is a tenth of a pixel.
std::unique_ptr<devices::PictureBox> canvas(int w, int h) {
    auto box = std::make_unique<devices::PictureBox>(w, h);
    box->setBackColor(0xFFFFFF);
    box->setUserScale(0, 0, w * 10.0, h * 10.0);
    return box;
}

bool painted(const QImage &image, int x, int y) {
    return image.pixel(x, y) != kWhite;
}

TEST(GradientShapes, EllipsePieRingAndRoundedRectangle) {
    auto box = canvas(5 * 68, 68);
    auto cell = [](int i) { return (i * 68 + 4) * 10; };
    lbwDrawGradientRect(box.get(), cell(0), 40, cell(0) + 599, 639, kStart, kEnd, 0, 200, 200);
    lbwDrawGradientEllipse(box.get(), cell(1), 40, cell(1) + 599, 639, kStart, kEnd, 4, 0, 360, 0,
                           0);
    lbwDrawGradientEllipse(box.get(), cell(2), 40, cell(2) + 599, 639, kStart, kEnd, 1, 0, 90, 0,
                           0);
    lbwDrawGradientEllipse(box.get(), cell(3), 40, cell(3) + 599, 639, kStart, kEnd, 1, 0, 90, 1,
                           0);
    lbwDrawGradientEllipse(box.get(), cell(4), 40, cell(4) + 599, 639, kStart, kEnd, 0, 0, 360, 0,
                           50);
    const QImage image = box->picture();
    EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("gradient-shapes"), image, 4, 0));

    const int c = 30; // the centre of each 60-pixel shape, from its cell's corner
    auto at = [&](int i, int dx, int dy) { return painted(image, i * 68 + 4 + dx, 4 + dy); };
    // Rounded corners stay untouched, the inside is filled.
    EXPECT_FALSE(at(0, 1, 1));
    EXPECT_TRUE(at(0, c, c));
    // Start 0, end 90, counter-clockwise: the upper right quarter only.
    EXPECT_TRUE(at(2, c + 10, c - 10));
    EXPECT_FALSE(at(2, c - 10, c - 10));
    EXPECT_FALSE(at(2, c + 10, c + 10));
    EXPECT_FALSE(at(2, c - 10, c + 10));
    // Clockwise: the lower right quarter.
    EXPECT_TRUE(at(3, c + 10, c + 10));
    EXPECT_FALSE(at(3, c + 10, c - 10));
    // The ring leaves its inner ellipse untouched.
    EXPECT_FALSE(at(4, c, c));
    EXPECT_TRUE(at(4, c + 22, c));
}

TEST(GradientShapes, TheClipInForceIsNarrowedAndPutBack) {
    // Without a clip: none afterwards either.
    auto unclipped = canvas(100, 100);
    lbwDrawGradientRect(unclipped.get(), 0, 0, 999, 999, kStart, kEnd, 0, 0, 0);
    EXPECT_FALSE(unclipped->dc().hasClipRegion());

    auto box = canvas(100, 100);
    gdi::Dc &dc = box->dc();
    const gdi::Region leftHalf = gdi::Region::rect(0, 0, 50, 100);
    dc.selectClipRegion(&leftHalf);
    lbwDrawGradientEllipse(box.get(), 0, 0, 999, 999, kStart, kEnd, 0, 0, 360, 0, 0);
    gdi::Region after;
    ASSERT_TRUE(dc.getClipRegion(after));
    EXPECT_EQ(after, leftHalf);
    const QImage image = box->picture();
    EXPECT_TRUE(painted(image, 30, 50));
    EXPECT_FALSE(painted(image, 70, 50)); // the shape is cut at the clip in force
    EXPECT_FALSE(painted(image, 2, 2));   // outside the ellipse
    dc.selectClipRegion(nullptr);
}
} // namespace
