#include "TestSupport.h"
#include "graphics/modGradientShapes.h"
#include "platform/devices/PictureBox.h"
#include "platform/gdi/Dc.h"

#include <gtest/gtest.h>

// A picture box is reused between drawings (the scratch pool lends the same boxes again), so
// clearing it after a gradient-filled shape must clear everything, and a clip selected
// afterwards must hold for the next shape.
TEST(SurfaceReuse, ClearAndClipHoldAfterAGradientShape) {
    devices::PictureBox box(100, 100);
    box.setBackColor(0xFFFFFF);
    box.setUserScale(0, 0, 1000, 1000);
    box.cls();
    modGraphics::lbwDrawGradientRect(&box, 0, 0, 999, 999, 0x0000FF, 0xFF0000, 0, 0, 0);
    box.cls();
    EXPECT_EQ(box.picture().pixel(70, 50), qRgb(255, 255, 255));
    EXPECT_EQ(box.picture().pixel(2, 2), qRgb(255, 255, 255));

    auto left = gdi::Region::rect(0, 0, 50, 100);
    box.dc().selectClipRegion(&left);
    modGraphics::lbwDrawGradientEllipse(&box, 0, 0, 999, 999, 0x00FF00, 0x00FF00, 0, 0, 360, 0, 0);
    const QImage image = box.picture();
    EXPECT_EQ(image.pixel(70, 50), qRgb(255, 255, 255)) << "drawn outside the clip";
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)) << "outside the ellipse";
    EXPECT_NE(image.pixel(30, 50), qRgb(255, 255, 255)) << "inside ellipse and clip";
}
