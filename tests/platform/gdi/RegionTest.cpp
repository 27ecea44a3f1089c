// Regions: constructors, combining, equality, offsets and frames.
#include "platform/gdi/Region.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace gdi;

// The expected QRegion takes a position, a width and a height, so the corners 2, 3, 12, 8 come out
// as 10 by 5.
TEST(Region, ConstructorsExcludeRightAndBottom) {
    EXPECT_EQ(Region::rect(2, 3, 12, 8).qregion(), QRegion(2, 3, 10, 5));
    EXPECT_EQ(Region::rect(12, 8, 2, 3).qregion(), QRegion(2, 3, 10, 5)); // sorted corners
    EXPECT_TRUE(Region::rect(5, 5, 5, 9).isEmpty());

    // The ellipse touches all four sides of its box but leaves out the box's corners, of which
    // (19, 9) is the last pixel still within the bounds.
    Region e = Region::ellipse(0, 0, 20, 10);
    EXPECT_EQ(e.boundingRect(), QRect(0, 0, 20, 10));
    EXPECT_TRUE(e.contains(10, 5));
    EXPECT_FALSE(e.contains(0, 0));
    EXPECT_FALSE(e.contains(19, 9));

    // The last two numbers are the whole width and height of the corner ellipse, not its radii:
    // each curve takes 5 pixels, so (5, 0) is already on the straight top edge.
    Region rr = Region::roundRect(0, 0, 40, 20, 10, 10);
    EXPECT_EQ(rr.boundingRect(), QRect(0, 0, 40, 20));
    EXPECT_FALSE(rr.contains(0, 0));
    EXPECT_TRUE(rr.contains(5, 0));
    EXPECT_TRUE(rr.contains(0, 10));
    EXPECT_EQ(Region::roundRect(0, 0, 40, 20, 0, 10), Region::rect(0, 0, 40, 20));
}

TEST(Region, PolygonFillModes) {
    // A five-pointed star: its centre is inside only with the winding mode.
    std::vector<QPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // The outline goes round the centre twice: an even count, which ALTERNATE leaves out and
    // WINDING keeps. The tip at (50, 10) is enclosed once, so it is inside with ALTERNATE too.
    EXPECT_FALSE(Region::polygon(star, ALTERNATE).contains(50, 50));
    EXPECT_TRUE(Region::polygon(star, WINDING).contains(50, 50));
    EXPECT_TRUE(Region::polygon(star, ALTERNATE).contains(50, 10));
    EXPECT_TRUE(Region::polygon({{0, 0}}, ALTERNATE).isEmpty());
}

TEST(Region, CombineModes) {
    const Region a = Region::rect(0, 0, 10, 10), b = Region::rect(5, 0, 15, 10);
    struct Case {
        int mode;
        QRegion want;
        int kind;
    } cases[] = {
        {RGN_AND, QRegion(5, 0, 5, 10), SIMPLEREGION},
        {RGN_OR, QRegion(0, 0, 15, 10), SIMPLEREGION},
        {RGN_XOR, QRegion(0, 0, 5, 10) + QRegion(10, 0, 5, 10), COMPLEXREGION},
        {RGN_DIFF, QRegion(0, 0, 5, 10), SIMPLEREGION},
        {RGN_COPY, QRegion(0, 0, 10, 10), SIMPLEREGION},
    };
    // The result of combine tells the shape: one rectangle is SIMPLEREGION, while the two separate
    // ends that RGN_XOR leaves are COMPLEXREGION. RGN_COPY takes a and ignores b.
    for (const auto &c : cases) {
        Region r;
        EXPECT_EQ(r.combine(a, b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(r.qregion(), c.want) << c.mode;
    }
    Region r;
    EXPECT_EQ(r.combine(a, Region::rect(20, 20, 30, 30), RGN_AND), NULLREGION);
    EXPECT_EQ(r.combine(a, b, 9), RGN_ERROR);
}

TEST(Region, EqualityAndOffset) {
    Region a = Region::rect(0, 0, 10, 10);
    Region b = Region::rect(3, 4, 13, 14);
    EXPECT_FALSE(a == b);
    a.offset(3, 4);
    EXPECT_TRUE(a == b);
}

TEST(Region, FrameIsWhatErosionTakesAway) {
    const Region box = Region::rect(0, 0, 20, 10);
    // Three columns go from the left and right and one row from the top and bottom, so 20 - 6 by
    // 10 - 2 leaves the 14 by 8 hole.
    Region f = box.frame(3, 1);
    EXPECT_EQ(f.qregion(), QRegion(0, 0, 20, 10) - QRegion(3, 1, 14, 8));
    // A frame follows a region's own outline, notches included.
    Region notched;
    // The notch removes columns 8 to 11 of rows 0 to 3, so (7, 2) and (10, 4) lie right against
    // it.
    notched.combine(box, Region::rect(8, 0, 12, 4), RGN_DIFF);
    Region nf = notched.frame(1, 1);
    EXPECT_TRUE(nf.contains(7, 2));   // beside the notch
    EXPECT_TRUE(nf.contains(10, 4));  // below the notch
    EXPECT_FALSE(nf.contains(10, 6)); // inside
    // A region thinner than the frame is all frame.
    EXPECT_EQ(Region::rect(0, 0, 4, 40).frame(2, 2), Region::rect(0, 0, 4, 40));
}
