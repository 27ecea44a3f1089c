// The imaging helpers: line clipping, mirrored and turned blocks, blending through a key colour.
#include "TestSupport.h"
#include "platform/daziza/modDaziza.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

using namespace gdi;

namespace {
// A 3 x 2 picture with six distinct colours: pixel (x, y) is colour 10 * x + y + 1.
ColorRef colourAt(int x, int y) {
    // The product is reduced modulo 256 to fit the red byte: pixel (2, 1) has number 22, and 880 %
    // 256 gives red 112. Green holds the number itself, 1 to 22, so it alone tells the six pixels
    // apart.
    return rgb(40 * (10 * x + y + 1) % 256, 10 * x + y + 1, 7);
}

std::unique_ptr<devices::PictureBox> source() {
    auto pic = std::make_unique<devices::PictureBox>(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pic->dc().setPixel(x, y, colourAt(x, y));
    return pic;
}
} // namespace

TEST(Daziza, ClipLineAnswersZeroWhenPartOfTheSegmentIsInside) {
    // The last two cases pass near the corner (0, 0). The line x + y = 1 cuts it between (0, 1)
    // and (1, 0), while x + y = -1 misses the rectangle although the bounding boxes overlap.
    struct Case {
        int x1, y1, x2, y2;
        int result;
    } cases[] = {
        {-10, 5, 20, 5, 0}, {2, 2, 3, 3, 0},   {-5, -5, -1, 20, 1},
        {0, -10, 0, 30, 0}, // along the left edge: edges belong to the rectangle
        {11, 0, 11, 10, 1}, {-5, 6, 6, -5, 0}, {-5, 4, 4, -5, 1},
    };
    for (const auto &c : cases) {
        int32_t a, b, d, e;
        EXPECT_EQ(modDaziza::lbwClipLine(0, 0, 10, 10, c.x1, c.y1, c.x2, c.y2, a, b, d, e),
                  c.result)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    int32_t a, b, d, e;
    // The level segment from x = -10 to 20 is cut to 0 to 10; a and d receive the x of its two
    // ends.
    ASSERT_EQ(modDaziza::lbwClipLine(0, 0, 10, 10, -10, 5, 20, 5, a, b, d, e), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 10);
}

TEST(Daziza, FlipsAndQuarterTurnsMoveEveryPixel) {
    auto src = source();
    struct Case {
        const char *name;
        // The four closing numbers are the source's corner and size, so the turns too are given 3
        // x 2, not the size of their result.
        int (*op)(Dc &, int, int, Dc &, int, int, int, int);
        int w, h; // size of the result
        // where source pixel (x, y) lands
        QPoint (*to)(int x, int y);
    } cases[] = {
        {"flip horizontal", modDaziza::lbwFlipHorizontal, 3, 2,
         [](int x, int y) { return QPoint(2 - x, y); }},
        {"flip vertical", modDaziza::lbwFlipVertical, 3, 2,
         [](int x, int y) { return QPoint(x, 1 - y); }},
        {"quarter turn counter-clockwise", modDaziza::lbwRotate90, 2, 3,
         [](int x, int y) { return QPoint(y, 2 - x); }},
        {"half turn", modDaziza::lbwRotate180, 3, 2,
         [](int x, int y) { return QPoint(2 - x, 1 - y); }},
        {"quarter turn clockwise", modDaziza::lbwRotate270, 2, 3,
         [](int x, int y) { return QPoint(1 - y, x); }},
    };
    for (const auto &c : cases) {
        devices::PictureBox dest(10, 10);
        ASSERT_EQ(c.op(dest.dc(), 4, 5, src->dc(), 0, 0, 3, 2), 0) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // For the counter-clockwise turn, source pixel (2, 1) maps to (1, 0) and is read
                // at (5, 5).
                const QPoint p = c.to(x, y) + QPoint(4, 5);
                EXPECT_EQ(dest.dc().getPixel(p.x(), p.y()), colourAt(x, y)) << c.name;
            }
        // For the turns this is x = 6, which a result still three pixels wide would have covered.
        EXPECT_EQ(dest.dc().getPixel(4 + c.w, 5), 0xFFFFFFu) << c.name; // nothing beyond
    }
}

TEST(Daziza, BlendLeavesKeyPixelsAndMixesTheRest) {
    devices::PictureBox dest(4, 1), src(4, 1);
    dest.dc().fillRegion(Region::rect(0, 0, 4, 1), Brush::solid(rgb(0, 0, 200)));
    const ColorRef key = rgb(0, 1, 0);
    src.dc().fillRegion(Region::rect(0, 0, 4, 1), Brush::solid(rgb(200, 0, 0)));
    src.dc().setPixel(1, 0, key);
    ASSERT_EQ(modDaziza::lbwBlendBlt(dest.dc(), 0, 0, src.dc(), 0, 0, 4, 1, key, 255), 0);
    EXPECT_EQ(dest.dc().getPixel(0, 0), rgb(200, 0, 0)); // 255 covers
    EXPECT_EQ(dest.dc().getPixel(1, 0), rgb(0, 0, 200)); // key colour: unchanged
    // The covering blend left red in every pixel but the key's, so the blue ground is laid again.
    dest.dc().fillRegion(Region::rect(0, 0, 4, 1), Brush::solid(rgb(0, 0, 200)));
    ASSERT_EQ(modDaziza::lbwBlendBlt(dest.dc(), 0, 0, src.dc(), 0, 0, 4, 1, key, 0), 0);
    EXPECT_EQ(dest.dc().getPixel(0, 0), rgb(0, 0, 200)); // 0 leaves it
    // No refill is needed here, as the blend at 0 changed nothing.
    ASSERT_EQ(modDaziza::lbwBlendBlt(dest.dc(), 0, 0, src.dc(), 0, 0, 4, 1, key, 128), 0);
    const ColorRef half = dest.dc().getPixel(2, 0);
    // Red is the low byte and blue the third: 200 * 128 / 255 is about 100.4 and 200 * 127 / 255
    // about 99.6, with 2 allowed for rounding.
    EXPECT_NEAR(int(half & 0xFF), 100, 2);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 100, 2);
    EXPECT_EQ(dest.dc().getPixel(1, 0), rgb(0, 0, 200));
}
