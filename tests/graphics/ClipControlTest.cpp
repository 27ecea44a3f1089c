// Clip controls and the region helpers.
#include "TestSupport.h"
#include "graphics/clsClipControl.h"
#include "graphics/modClipRegion.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

namespace {
// Checks a control that puts a region in force on a picture and later brings back what was there
// before. Applying saves the present clip, combines it with the new region by a mode and takes
// ownership of that region; restoring happens on request or when the control is destroyed. In
// between, the applied clip can be moved in pixels or in scale units. A second target works on the
// window region instead of the drawing clip. The last test covers the free helper functions for
// regions.
gdi::RegionPtr rect(int l, int t, int r, int b) {
    return std::make_unique<gdi::Region>(gdi::Region::rect(l, t, r, b));
}
// The result tells whether a clip is in force at all, which the region alone could not show. The
// region is handed back through out.
bool clip(devices::PictureBox &pic, gdi::Region &out) {
    return pic.dc().getClipRegion(out);
}
} // namespace

TEST(ClipControl, AppliesAndRestoresByCombineMode) {
    // The region is given by its edges, 20 to 60, but QRegion takes width and height, hence 40 by
    // 40. Mode 1 with A, 0 to 50, leaves 20 to 50, which is 30 by 30.
    struct Case {
        bool clippedBefore;
        int mode;
        QRegion during;
    } cases[] = {
        {false, 1, QRegion(20, 20, 40, 40)}, // nothing in force: applied unchanged
        {true, 1, QRegion(20, 20, 30, 30)},  // intersection with A
        {true, 5, QRegion(20, 20, 40, 40)},  // replaces A
        {true, 2, QRegion(0, 0, 50, 50) + QRegion(20, 20, 40, 40)},
        {true, 4, QRegion(0, 0, 50, 50) - QRegion(20, 20, 40, 40)}, // A less R
    };
    for (const auto &c : cases) {
        devices::PictureBox pic(100, 100);
        const gdi::Region a = gdi::Region::rect(0, 0, 50, 50);
        // Must come before the control applies its region, or there would be no earlier clip to
        // save and combine with.
        if (c.clippedBefore) pic.dc().selectClipRegion(&a);
        clsClipControl cc;
        auto r = rect(20, 20, 60, 60);
        ASSERT_TRUE(cc.setClipRegion(&pic, 0, r, c.mode));
        EXPECT_FALSE(r); // the control owns it now
        gdi::Region now;
        ASSERT_TRUE(clip(pic, now));
        EXPECT_EQ(now.qregion(), c.during) << c.mode;
        cc.restoreClipRegion();
        gdi::Region after;
        // Without an earlier clip, restoring must remove clipping altogether; leaving any region
        // selected would make this true.
        EXPECT_EQ(clip(pic, after), c.clippedBefore) << c.mode;
        if (c.clippedBefore) {
            EXPECT_EQ(after, a) << c.mode;
        }
    }
}

TEST(ClipControl, RefusesMissingDeviceOrRegionAndIdleRestoreDoesNothing) {
    devices::PictureBox pic(10, 10);
    clsClipControl cc;
    gdi::RegionPtr none;
    EXPECT_FALSE(cc.setClipRegion(&pic, 0, none, 1));
    auto r = rect(0, 0, 5, 5);
    // A refused call must not take the region, so the caller's pointer stays filled. Success
    // empties it.
    EXPECT_FALSE(cc.setClipRegion(nullptr, 0, r, 1));
    EXPECT_TRUE(r); // still the caller's
    gdi::Region out;
    EXPECT_FALSE(clip(pic, out));
    // Nothing was applied, so there is no saved state to put back and the picture stays without a
    // clip.
    cc.restoreClipRegion();
    EXPECT_FALSE(clip(pic, out));
}

TEST(ClipControl, MovedClipIsStillReplacedBySavedClipAndSecondApplyStartsFromTheFirst) {
    devices::PictureBox pic(100, 100);
    pic.setUserScale(0, 0, 1000, 1000); // 10 units a pixel
    const gdi::Region a = gdi::Region::rect(0, 0, 50, 50);
    pic.dc().selectClipRegion(&a);
    clsClipControl cc;
    auto r = rect(10, 10, 20, 20);
    ASSERT_TRUE(cc.setClipRegion(&pic, 0, r, 1));
    // Takes units of the picture's scale: 100 and 50 units are 10 and 5 pixels, moving the corner
    // from (10, 10) to (20, 15).
    cc.moveDeviceClipRegion(100, 50);
    gdi::Region now;
    ASSERT_TRUE(clip(pic, now));
    EXPECT_EQ(now.boundingRect(), QRect(20, 15, 10, 10));
    // Takes pixels, despite the name: -20 moves the corner from x 20 to 0.
    cc.moveLogicalClipRegion(-20, 0);
    ASSERT_TRUE(clip(pic, now));
    EXPECT_EQ(now.boundingRect(), QRect(0, 15, 10, 10));

    // A second apply restores the first before it combines.
    auto r2 = rect(40, 40, 80, 80);
    // Intersecting with the restored A, 0 to 50, leaves 40 to 50. Had the moved clip at (0, 15)
    // stayed in force, the intersection would be empty.
    ASSERT_TRUE(cc.setClipRegion(&pic, 0, r2, 1));
    ASSERT_TRUE(clip(pic, now));
    EXPECT_EQ(now.qregion(), QRegion(40, 40, 10, 10));
    // Goes back to the clip from before the first apply, not to the first applied region.
    cc.restoreClipRegion();
    ASSERT_TRUE(clip(pic, now));
    EXPECT_EQ(now, a);
}

TEST(ClipControl, AClipEqualToTheSavedOneIsPutBackAfterAMove) {
    // The print engine applies the label's outline (often the clip already in force, so the two
    // are equal) and moves it to each label of the page.
    for (const bool logical : {true, false}) {
        devices::PictureBox pic(100, 100);
        pic.setUserScale(0, 0, 1000, 1000); // 10 units a pixel
        const gdi::Region a = gdi::Region::rect(0, 0, 50, 50);
        pic.dc().selectClipRegion(&a);
        {
            clsClipControl cc;
            // Equal to the saved clip on purpose. Once moved, the applied clip differs from the
            // saved one, so restoring must not be skipped because the two were equal at the start.
            auto same = rect(0, 0, 50, 50);
            ASSERT_TRUE(cc.setClipRegion(&pic, 0, same, 5));
            // Both branches shift by the same 30 pixels, since 300 units at 10 units a pixel are
            // 30.
            if (logical)
                cc.moveLogicalClipRegion(30, 0);
            else
                cc.moveDeviceClipRegion(300, 0);
        } // ends active: restores
        gdi::Region now;
        ASSERT_TRUE(clip(pic, now));
        EXPECT_EQ(now, a) << (logical ? "moved by pixels" : "moved in the device's scale");
    }
}

TEST(ClipControl, WindowRegionTarget) {
    devices::PictureBox pic(30, 20);
    {
        clsClipControl cc;
        auto r = rect(0, 0, 10, 10);
        // Target 1 sets the window's region, read back with getWindowRegion rather than from the
        // drawing clip.
        ASSERT_TRUE(cc.setClipRegion(&pic, 1, r, 1));
        gdi::Region w;
        ASSERT_TRUE(pic.getWindowRegion(w));
        EXPECT_EQ(w.qregion(), QRegion(0, 0, 10, 10));
    } // ending while active restores
    gdi::Region w;
    EXPECT_FALSE(pic.getWindowRegion(w));
}

TEST(ClipRegionHelpers, WindowRegionClipCopiesAndDeletion) {
    devices::PictureBox pic(30, 20);
    auto w = modClipRegion::createWindowRegion(&pic);
    ASSERT_TRUE(w);
    // The region is one pixel larger each way than the 30 by 20 picture.
    EXPECT_EQ(w->boundingRect(), QRect(0, 0, 31, 21));
    EXPECT_FALSE(modClipRegion::getClipRegion(&pic.dc()));
    EXPECT_FALSE(modClipRegion::getClipRegion(nullptr));
    const gdi::Region a = gdi::Region::rect(1, 2, 3, 4);
    pic.dc().selectClipRegion(&a);
    auto copy = modClipRegion::getClipRegion(&pic.dc());
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, a);
    modClipRegion::deleteRegion(copy);
    EXPECT_FALSE(copy);
    // Deleting resets the caller's pointer, so a second call meets an empty pointer and leaves it
    // empty.
    modClipRegion::deleteRegion(copy);
    EXPECT_FALSE(copy);
}
