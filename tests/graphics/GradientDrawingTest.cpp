/*
 * Draws colour gradients and the hue plane on in-memory pictures and checks the resulting pixels.
 * The gradient types share one sheet of equal cells, which is compared with a golden picture and
 * then probed at single points, so the direction of a gradient is checked even while golden
 * pictures are being rewritten. The coordinates handed to the drawing code are tenths of a pixel,
 * while the probes use whole pixels. The error case swaps in a scripted message service and must
 * take it out again at the end.
 */
#include "GoldenImage.h"
#include "TestSupport.h"
#include "graphics/modColorGraphics.h"
#include "platform/devices/PictureBox.h"
#include "platform/ui/ScriptedMessageService.h"

#include <gtest/gtest.h>

using namespace modColorGraphics;

namespace {
constexpr int kCell = 48; // pixels; the box's own unit is a tenth of a pixel
// Written as 0x00BBGGRR, so 0x00FFFF is full red plus full green, and 0x800000 is blue at 128.
constexpr int32_t kStart = 0x00FFFF, kEnd = 0x800000; // yellow to navy

// Each cell takes 52 pixels: 48 for the gradient and a margin of 2 on either side. Eleven cells
// make a picture 572 pixels wide with a scale of 5720 units.
std::unique_ptr<devices::PictureBox> sheet(int cells) {
    auto box = std::make_unique<devices::PictureBox>(cells * (kCell + 4), kCell + 4);
    box->setBackColor(0xFFFFFF);
    box->setUserScale(0, 0, cells * (kCell + 4) * 10.0, (kCell + 4) * 10.0);
    return box;
}

TEST(GradientDrawing, TheElevenTypes) {
    auto box = sheet(11);
    for (int type = 0; type <= 10; ++type) {
        // This is the left edge in pixels, multiplied by 10 for the box's scale. Type 3 starts at
        // pixel 158 and so spans 1580 to 2060 units.
        const int x = type * (kCell + 4) + 2;
        drawGradient(box.get(), x * 10, 20, (x + kCell) * 10, (kCell + 2) * 10, kStart, kEnd, type);
    }
    const QImage image = box->picture();
    EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("gradient-types"), image, 4, 0));

    const QRgb yellow = qRgb(255, 255, 0), navy = qRgb(0, 0, 128);
    // The probes allow 12 per channel, because a pixel at the edge or centre may already be a step
    // away from the pure end colour.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
               std::abs(qBlue(a) - qBlue(b)) <= 12;
    };
    // Offsets count from the gradient's own corner, inside the margin: at(0, 47, 20) reads pixel
    // (49, 22).
    auto at = [&](int type, int dx, int dy) {
        return image.pixel(type * (kCell + 4) + 2 + dx, 2 + dy);
    };
    // Type 0 runs left to right, type 1 top to bottom.
    EXPECT_TRUE(near(at(0, 0, 20), yellow));
    EXPECT_TRUE(near(at(0, kCell - 1, 20), navy));
    EXPECT_TRUE(near(at(1, 20, 0), yellow));
    EXPECT_TRUE(near(at(1, 20, kCell - 1), navy));
    // Type 2 ends on the vertical centre line, type 4 in the centre.
    EXPECT_TRUE(near(at(2, kCell / 2, 10), navy));
    EXPECT_TRUE(near(at(2, 0, 10), yellow));
    EXPECT_TRUE(near(at(4, kCell / 2, kCell / 2), navy));
    EXPECT_TRUE(near(at(4, 1, kCell / 2), yellow));
    // Types 7 to 10 end in one corner each: bottom-right, bottom-left, top-right, top-left.
    EXPECT_TRUE(near(at(7, kCell - 1, kCell - 1), navy));
    EXPECT_TRUE(near(at(8, 0, kCell - 1), navy));
    EXPECT_TRUE(near(at(9, kCell - 1, 0), navy));
    EXPECT_TRUE(near(at(10, 0, 0), navy));
    EXPECT_TRUE(near(at(10, kCell - 1, kCell - 1), yellow));
}

TEST(GradientDrawing, UnknownTypeDrawsNothingAndIsReported) {
    // The test keeps its own shared pointer so that it can read the recorded messages after the
    // drawing.
    auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    auto box = sheet(1);
    const QImage before = box->picture();
    // Types run from 0 to 10, so 11 is the first value past the end.
    drawGradient(box.get(), 0, 0, 400, 400, kStart, kEnd, 11);
    EXPECT_EQ(box->picture(), before);
    // This must stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains(QStringLiteral("drawGradient")));
    // The service outlives the test, so it is taken out again to keep later tests from reporting
    // into this one.
    ui::setMessageService(nullptr);
}

TEST(GradientDrawing, ColourPlaneRunsThroughTheHuesAcrossAndToWhiteDownwards) {
    devices::PictureBox box(120, 40);
    // With a scale of one unit per pixel, the plane covers the picture's 120 x 40 pixels.
    box.setScaleMode(devices::vbPixels);
    drawColorPlane(&box, 1);
    const QImage image = box.picture();
    EXPECT_EQ(qRed(image.pixel(1, 0)), 255); // red at the top-left
    EXPECT_LT(qGreen(image.pixel(1, 0)), 20);
    // 360 degrees of hue over 120 columns make 3 degrees per pixel, so column 40 is at 120 degrees
    // and column 80 at 240.
    EXPECT_GT(qGreen(image.pixel(40, 0)), 230); // hue 120: green
    EXPECT_LT(qRed(image.pixel(40, 0)), 40);
    EXPECT_GT(qBlue(image.pixel(80, 1)), 230); // hue 240: blue
    // Column 60 is at hue 180, which has no red in its pure form; a high red value here shows that
    // the colour has faded to white by the last row.
    const QRgb bottom = image.pixel(60, 39);
    EXPECT_GT(qRed(bottom), 230);
    EXPECT_GT(qGreen(bottom), 230);
    EXPECT_GT(qBlue(bottom), 230);
}
} // namespace
