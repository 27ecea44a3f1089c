/*
 * Checks how an update area grows its tiles by 50 units a side, cuts them to a clip box and turns
 * them into a region. Tiles go in through addTile as shared pointers, clipArea rewrites those same
 * boxes, and the region calls then read the result. That sharing is why a caller's box changes
 * too, unless the area was filled by assignObject, which makes its own boxes.
 */
#include "graphics/clsUpdateArea.h"
#include "TestSupport.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

namespace {
struct Box {
    int32_t x, y, w, h;
};
std::shared_ptr<clsBoundingBox> box(Box b) {
    return std::make_shared<clsBoundingBox>(b.x, b.y, b.w, b.h);
}
void expectBox(const clsBoundingBox &actual, Box expected, const char *what) {
    EXPECT_EQ(actual.getX(), expected.x) << what;
    EXPECT_EQ(actual.getY(), expected.y) << what;
    EXPECT_EQ(actual.getWidth(), expected.w) << what;
    EXPECT_EQ(actual.getHeight(), expected.h) << what;
}

TEST(UpdateArea, ClippingGrowsSnapsAndClipsTheTilesInPlace) {
    struct Case {
        const char *what;
        Box clip;
        int method, ratio;
        Box tile, expected;
    };
    // At the far corner, 980 - 50 gives 930 and 990 + 50 is cut to 1000, so the width is 70. A
    // tile beyond the clip box keeps its left edge of 1950 and gets the width 1000 - 1950 = -950.
    // With method 1 and ratio 4 the near edge 50 drops to 48, far edges 160 and 161 both end at
    // 160, and the cut edge 1001 ends at 1000.
    const Case cases[] = {
        {"inside", {0, 0, 1000, 1000}, 0, 1, {100, 100, 10, 10}, {50, 50, 110, 110}},
        {"at the origin", {0, 0, 1000, 1000}, 0, 1, {0, 0, 10, 10}, {0, 0, 60, 60}},
        {"at the far corner", {0, 0, 1000, 1000}, 0, 1, {980, 980, 10, 10}, {930, 930, 70, 70}},
        {"wholly outside", {0, 0, 1000, 1000}, 0, 1, {2000, 0, 10, 10}, {1950, 0, -950, 60}},
        {"snapped", {0, 0, 1001, 1001}, 1, 4, {100, 100, 10, 10}, {48, 48, 112, 112}},
        {"edge on a multiple", {0, 0, 1001, 1001}, 1, 4, {100, 100, 11, 11}, {48, 48, 112, 112}},
        {"snapped clip edge", {0, 0, 1001, 1001}, 1, 4, {990, 990, 5, 5}, {940, 940, 60, 60}},
    };
    for (const auto &c : cases) {
        clsUpdateArea area;
        auto tile = box(c.tile);
        area.addTile(tile);
        area.clipArea(*box(c.clip), c.method, c.ratio);
        expectBox(*tile, c.expected, c.what); // the caller's own box changed
    }
}

TEST(UpdateArea, TilesAreHeldByReferenceAndCopiedByAssign) {
    clsUpdateArea area;
    auto first = box({100, 100, 10, 10});
    area.addTile(first);
    area.addTile(box({300, 300, 10, 10}));
    // Tile numbers start at 1, so with two tiles both 0 and 3 are out of range and give null.
    EXPECT_EQ(area.getTile(1), first);
    EXPECT_EQ(area.getTile(0), nullptr);
    EXPECT_EQ(area.getTile(3), nullptr);
    EXPECT_FALSE(area.removeTile(3));
    clsUpdateArea copy;
    copy.assignObject(area);
    ASSERT_EQ(copy.getNumberOfTiles(), 2);
    // Clipping the copy would also move the source's tile if the two areas shared their boxes.
    copy.clipArea(*box({0, 0, 1000, 1000}), 0, 1);
    expectBox(*first, {100, 100, 10, 10}, "source unchanged");
    expectBox(*copy.getTile(1), {50, 50, 110, 110}, "copy clipped");
    EXPECT_TRUE(area.removeTile(1));
    EXPECT_EQ(area.getNumberOfTiles(), 1);
}

TEST(UpdateArea, ClipRegionIsTheUnionOfTheTiles) {
    devices::PictureBox device(200, 200);
    device.setUserScale(0, 0, 2000, 2000); // 10 mils a pixel
    clsUpdateArea area;
    EXPECT_EQ(area.getClipWin32RegionInPixels(&device), nullptr); // no tiles, no region
    area.addTile(box({0, 0, 100, 100}));
    area.addTile(box({500, 500, 200, 100}));
    // Clipping leaves this tile with a negative width. Were its edges swapped into order it would
    // cover 1000 to 1950, or pixels 100 to 195, which is why pixel (150, 5) is tested below.
    area.addTile(box({2000, 0, 10, 10}));
    area.clipArea(*box({0, 0, 1000, 1000}), 0, 1);
    const gdi::RegionPtr pixels = area.getClipWin32RegionInPixels(&device);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(pixels->contains(5, 5));
    // The second tile grows to 450..750 by 450..650, so it covers pixels 45 to 75 across and 45 to
    // 65 down. Pixel (30, 30) lies in the gap after the first tile, which ends at pixel 15.
    EXPECT_TRUE(pixels->contains(60, 55));
    EXPECT_FALSE(pixels->contains(30, 30));
    EXPECT_FALSE(pixels->contains(150, 5)); // the tile outside the view adds nothing
    const gdi::RegionPtr units = area.getClipWin32Region();
    ASSERT_TRUE(units);
    // Far edges are exclusive: the first tile spans 0 to 150, so 149 is inside and 150 is not.
    EXPECT_TRUE(units->contains(149, 149));
    EXPECT_FALSE(units->contains(150, 150));
    EXPECT_TRUE(units->contains(749, 649));
    EXPECT_FALSE(units->contains(750, 649));
}
} // namespace
