#include "GoldenImage.h"
#include "TestSupport.h"
#include "graphics/modGradientShapes.h"
#include "platform/devices/PictureBox.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>

using namespace modGraphics;

namespace {
constexpr int32_t kShapeStart = 0x0000FF, kShapeEnd = 0xFF0000; // red to blue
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
    lbwDrawGradientRect(box.get(), cell(0), 40, cell(0) + 599, 639, kShapeStart, kShapeEnd, 0, 200,
                        200);
    lbwDrawGradientEllipse(box.get(), cell(1), 40, cell(1) + 599, 639, kShapeStart, kShapeEnd, 4, 0,
                           360, 0, 0);
    lbwDrawGradientEllipse(box.get(), cell(2), 40, cell(2) + 599, 639, kShapeStart, kShapeEnd, 1, 0,
                           90, 0, 0);
    lbwDrawGradientEllipse(box.get(), cell(3), 40, cell(3) + 599, 639, kShapeStart, kShapeEnd, 1, 0,
                           90, 1, 0);
    lbwDrawGradientEllipse(box.get(), cell(4), 40, cell(4) + 599, 639, kShapeStart, kShapeEnd, 0, 0,
                           360, 0, 50);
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

TEST(GradientShapes, PiesOfAnEllipseSpanTheirPolarAngles) {
    // A 2:1 ellipse, 200 x 100 pixels: the pie from 0 to 45 degrees is bounded by the ray at
    // 45 degrees from the centre (through the arc's end the ellipse object draws), not by the
    // point of the ellipse's parameter 45 (26.6 degrees from the centre).
    for (const int direction : {0, 1}) {
        auto box = canvas(200, 100);
        lbwDrawGradientEllipse(box.get(), 0, 0, 1999, 999, kShapeStart, kShapeEnd, 0, 0, 45,
                               direction, 0);
        const QImage image = box->picture();
        const double cx = 100, cy = 50;
        // Points at 70% of the way to the ellipse along rays at these polar angles.
        for (const auto &[degrees, inside] :
             {std::pair(5.0, true), std::pair(35.0, true), std::pair(40.0, true),
              std::pair(50.0, false), std::pair(60.0, false), std::pair(-5.0, false)}) {
            const double a = degrees * std::numbers::pi / 180;
            const double r = 100.0 * 50 / std::hypot(50 * std::cos(a), 100 * std::sin(a));
            const double sign = direction == 1 ? 1 : -1; // clockwise turns downwards
            const int x = int(std::lround(cx + 0.7 * r * std::cos(a)));
            const int y = int(std::lround(cy + sign * 0.7 * r * std::sin(a)));
            EXPECT_EQ(painted(image, x, y), inside)
                << degrees << " degrees, direction " << direction;
        }
    }
}

TEST(GradientShapes, TheClipInForceIsNarrowedAndPutBack) {
    // Without a clip: none afterwards either.
    auto unclipped = canvas(100, 100);
    lbwDrawGradientRect(unclipped.get(), 0, 0, 999, 999, kShapeStart, kShapeEnd, 0, 0, 0);
    EXPECT_FALSE(unclipped->dc().hasClipRegion());

    auto box = canvas(100, 100);
    gdi::Dc &dc = box->dc();
    const gdi::Region leftHalf = gdi::Region::rect(0, 0, 50, 100);
    dc.selectClipRegion(&leftHalf);
    lbwDrawGradientEllipse(box.get(), 0, 0, 999, 999, kShapeStart, kShapeEnd, 0, 0, 360, 0, 0);
    gdi::Region after;
    ASSERT_TRUE(dc.getClipRegion(after));
    EXPECT_EQ(after, leftHalf);
    const QImage image = box->picture();
    EXPECT_TRUE(painted(image, 30, 50));
    EXPECT_FALSE(painted(image, 70, 50)); // the shape is cut at the clip in force
    EXPECT_FALSE(painted(image, 2, 2));   // outside the ellipse
    dc.selectClipRegion(nullptr);
}

TEST(GradientShapes, ShapesFarLargerThanTheDeviceFillOnlyWhatShows) {
    // Boxes of 200 million pixels on a side over a picture of 200 x 100: the fill is worked out
    // for the picture's pixels only, and every kind of shape still fills what it covers there.
    constexpr int32_t R = 1000000000; // in tenths of a pixel
    struct Case {
        const char *name;
        int gradientType;
        int32_t x1, y1, x2, y2;
        int start, end, direction;
        double inner;
        bool rectangle;
        std::vector<std::pair<QPoint, bool>> expected; // pixel, painted
    };
    // The ring's centre lies left of the picture, its hole's edge at x = 100 pixels.
    const int32_t ringCentre = 1000 - R / 2;
    const std::vector<Case> cases = {
        {"rectangle, vertical bands", 2, -R, -R, R, R, 0, 0, 0, 0, true, {{{100, 50}, true}}},
        {"rectangle, triangles", 0, -R, -R, R, R, 0, 0, 0, 0, true, {{{100, 50}, true}}},
        {"ellipse", 4, -R, -R, R, R, 0, 360, 0, 0, false, {{{100, 50}, true}}},
        // Centre at the picture's corner: clockwise from 0 to 90 degrees is the lower right.
        {"pie below", 0, -R, -R, R, R, 0, 90, 1, 0, false, {{{100, 50}, true}}},
        {"pie above", 0, -R, -R, R, R, 0, 90, 0, 0, false, {{{100, 50}, false}}},
        {"ring",
         0,
         ringCentre - R,
         -R,
         ringCentre + R,
         R,
         0,
         360,
         0,
         50,
         false,
         {{{90, 0}, false}, {{110, 0}, true}, {{190, 0}, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto box = canvas(200, 100);
        if (c.rectangle)
            lbwDrawGradientRect(box.get(), c.x1, c.y1, c.x2, c.y2, kShapeStart, kShapeEnd,
                                c.gradientType, 0, 0);
        else
            lbwDrawGradientEllipse(box.get(), c.x1, c.y1, c.x2, c.y2, kShapeStart, kShapeEnd,
                                   c.gradientType, c.start, c.end, c.direction, c.inner);
        const QImage image = box->picture();
        for (const auto &[pixel, inside] : c.expected)
            EXPECT_EQ(painted(image, pixel.x(), pixel.y()), inside)
                << pixel.x() << "," << pixel.y();
    }
    // Bands from the top (start colour) to the middle (end colour) and back, 200 million
    // pixels high: the picture's row 50 lies half-way from the top to the middle.
    auto box = canvas(200, 100);
    lbwDrawGradientRect(box.get(), -R, -R / 2, R, 3 * (R / 2) + 2000, kShapeStart, kShapeEnd, 3, 0,
                        0);
    const QRgb mid = box->picture().pixel(100, 50);
    EXPECT_NEAR(qRed(mid), 128, 2);
    EXPECT_NEAR(qBlue(mid), 128, 2);
}
} // namespace
