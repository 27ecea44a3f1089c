// Points, boxes, precise rectangles and quarter turns.
#include "TestSupport.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsPreciseRect.h"
#include "graphics/modAngle.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

namespace {
// Checks integer boxes whose right and bottom edges are inclusive, so a box at x with width w ends
// at x + w - 1. The tests build boxes from small literal tuples, call one operation and compare
// position and size, or compare a derived point, region or rectangle. Much of the expected
// arithmetic rests on that minus one and on halves rounding to the even neighbour. The closing
// tests cover point scaling and distance, and the mapping from an angle to one of four quarter
// turns and back.
struct Box {
    int32_t x, y, w, h;
};
// Passes the four numbers on unchanged, so a negative width reaches the box as it is and a case
// can start from unsorted edges.
clsBoundingBox make(Box b) {
    return clsBoundingBox(b.x, b.y, b.w, b.h);
}
// Uses non-fatal checks, so one failure still reports the other members. The text in what is added
// to each message to tell table rows apart.
void expectBox(const clsBoundingBox &got, Box want, const std::string &what = {}) {
    EXPECT_EQ(got.getX(), want.x) << what;
    EXPECT_EQ(got.getY(), want.y) << what;
    EXPECT_EQ(got.getWidth(), want.w) << what;
    EXPECT_EQ(got.getHeight(), want.h) << what;
}
} // namespace

TEST(BoundingBox, NewBoxCoversOneUnitWithInclusiveEdges) {
    clsBoundingBox b;
    expectBox(b, {0, 0, 1, 1});
    // The last covered unit is 0 + 1 - 1 = 0, so minimum and maximum coincide although the width
    // is 1.
    EXPECT_EQ(b.getXMax(), 0);
    EXPECT_EQ(b.getYMax(), 0);
    EXPECT_EQ(b.getArea(), 1.0);
}

TEST(BoundingBox, CornerPointsAndNormalizing) {
    clsBoundingBox b;
    b.setCornerPoints(10, 20, 10, 20);
    expectBox(b, {10, 20, 1, 1});
    // The corners are stored in the order given, not sorted: the width is 5 - 10 + 1 = -4. Sorting
    // is left to normalizeBox.
    b.setCornerPoints(10, 0, 5, 0);
    EXPECT_EQ(b.getWidth(), -4);

    // Normalizing swaps the inclusive edges rather than negating the width. Width -10 from x 100
    // ends at 100 - 10 - 1 = 89, and the units 89 to 100 make 12, not 10. Width 0 likewise ends at
    // 99 and becomes 2 wide.
    struct Case {
        Box before, after;
    } cases[] = {
        {{100, 0, -10, 1}, {89, 0, 12, 1}}, // XMin 100, XMax 89
        {{100, 0, 0, 1}, {99, 0, 2, 1}},    // XMin 100, XMax 99
        {{5, 6, 7, 8}, {5, 6, 7, 8}},       // already sorted
    };
    for (const auto &c : cases) {
        clsBoundingBox n = make(c.before);
        n.normalizeBox();
        expectBox(n, c.after);
    }
}

TEST(BoundingBox, SharedEdgeUnitsIntersectAndPointTestsIncludeEdges) {
    // Box a covers units 0 to 9. The second box starts on unit 9 and shares that column; the third
    // starts at 10 and shares nothing, although its x equals a's x plus width.
    clsBoundingBox a(0, 0, 10, 10), touching(9, 0, 10, 10), beside(10, 0, 10, 10);
    EXPECT_TRUE(a.intersectsWith(&touching));
    EXPECT_FALSE(a.intersectsWith(&beside));
    EXPECT_FALSE(a.intersectsWith(nullptr));
    EXPECT_TRUE(a.isPointInsideBoundingBox(9, 9));
    EXPECT_FALSE(a.isPointInsideBoundingBox(10, 0));

    clsBoundingBox u(0, 0, 10, 10);
    u.unionWith(nullptr);
    expectBox(u, {0, 0, 10, 10});
    // Covers x -5 to 4 and y 20 to 24. The union with 0 to 9 is x -5 to 9, which is 15 units, and
    // y 0 to 24, which is 25.
    clsBoundingBox other(-5, 20, 10, 5);
    u.unionWith(&other);
    expectBox(u, {-5, 0, 15, 25});
}

TEST(BoundingBox, CentresAndRadiiRoundHalvesToEven) {
    EXPECT_EQ(clsBoundingBox(0, 0, 4, 4).getCenterPoint()->getX(), 2); // 1.5
    EXPECT_EQ(clsBoundingBox(0, 0, 2, 2).getCenterPoint()->getX(), 0); // 0.5
    // The radius is half of width minus one: 99 / 2 = 49.5 and 101 / 2 = 50.5 both round to 50.
    EXPECT_EQ(clsBoundingBox(0, 0, 100, 1).getRadiusX(), 50);          // 49.5
    EXPECT_EQ(clsBoundingBox(0, 0, 102, 1).getRadiusX(), 50);          // 50.5
    // One unit of width gives a horizontal radius of 0, and the expected radius of curvature is
    // then 0 at axis angles and between them.
    clsBoundingBox thin(0, 0, 1, 100);
    EXPECT_EQ(thin.getRadiusX(), 0);
    for (double a : {0.0, 45.0, 90.0, 271.0}) EXPECT_EQ(thin.getRadiusOfCurvature(a), 0.0);
}

TEST(BoundingBox, ArcPointsTurnByDirection) {
    clsBoundingBox b(0, 0, 101, 51); // centre (50, 25), radii 50 and 25
    // Angles are in degrees and y grows downward. Direction 0 puts 90 degrees at the top (50, 0)
    // and direction 1 puts it at the bottom (50, 50). 450 wraps to 90, and the unknown direction 7
    // gives the same point as 0.
    struct Case {
        int angle, direction, x, y;
    } cases[] = {{0, 0, 100, 25},  {90, 0, 50, 0},  {90, 1, 50, 50}, {180, 0, 0, 25},
                 {270, 0, 50, 50}, {450, 0, 50, 0}, {90, 7, 50, 0}};
    for (const auto &c : cases) {
        auto p = b.getArcPoint(c.angle, c.direction);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getX(), c.x) << c.angle << "/" << c.direction;
        EXPECT_EQ(p->getY(), c.direction > 1 ? 0 : c.y) << c.angle << "/" << c.direction;
    }
    // At 45 degrees the squared sine and cosine are both 0.5, so the value is 1250 / sqrt(1562.5),
    // about 31.62. The result is a double, hence the tolerance.
    EXPECT_NEAR(b.getRadiusOfCurvature(45), 50.0 * 25 / std::sqrt(625 * 0.5 + 2500 * 0.5), 1e-9);
}

TEST(BoundingBox, OffsetsAlongEdgesAndCentres) {
    // Box b covers 100 to 149 and the target 0 to 199. Mode 1 subtracts the left edges, 100 - 0;
    // mode 2 the centres; mode 3 the right edges, 149 - 199 = -50. A mode outside these gives 0.
    clsBoundingBox b(100, 0, 50, 10), target(0, 0, 200, 10);
    EXPECT_EQ(b.getHorizontalOffset(&target, 1), 100);
    EXPECT_EQ(b.getHorizontalOffset(&target, 2), 25); // 124.5 - 99.5
    EXPECT_EQ(b.getHorizontalOffset(&target, 3), -50);
    EXPECT_EQ(b.getHorizontalOffset(&target, 7), 0);
    clsBoundingBox c(0, 30, 10, 20), t2(0, 0, 10, 100);
    EXPECT_EQ(c.getVerticalOffset(&t2, 1), 30);
    EXPECT_EQ(c.getVerticalOffset(&t2, 3), -50);
}

TEST(BoundingBox, ConstrainKeepsBoxInsideLimits) {
    clsBoundingBox limits(0, 0, 1000, 1000);
    // Covers x 950 to 1049, past the limit's last unit 999. The box is moved, not cut, and keeps
    // its width of 100.
    clsBoundingBox a(950, 100, 100, 50);
    a.constrainToBoundingBox(&limits);
    expectBox(a, {899, 100, 100, 50}); // XMax 998: one unit inside the limit
    // Wider than the limits, so moving cannot be enough: the box takes the limit's x and its width
    // of 1000, while the height of 10 stays.
    clsBoundingBox b(-50, 0, 2000, 10);
    b.constrainToBoundingBox(&limits);
    expectBox(b, {0, 0, 1000, 10});
    b.constrainToBoundingBox(nullptr);
    expectBox(b, {0, 0, 1000, 10});
}

TEST(BoundingBox, SegmentsAgainstBox) {
    clsBoundingBox b(0, 0, 100, 100);
    // The two corner cases differ only in the line they lie on. With x + y = 5 the segment enters
    // the box; with x + y = -5 it stays out, although the rectangle around it overlaps the box.
    // Comparing extents alone would therefore not be enough.
    struct Case {
        int x1, y1, x2, y2;
        bool inside;
    } cases[] = {
        {-50, 50, 150, 50, true},    // crosses
        {10, 10, 20, 20, true},      // wholly inside
        {-50, -50, -10, 200, false}, // left of it
        {150, -10, 200, 60, false},  // right of it
        {-10, 15, 15, -10, true},    // cuts the corner
        {-10, 5, 5, -10, false},     // passes the corner outside
        {99, 99, 120, 120, true},    // touches the last unit
    };
    for (const auto &c : cases)
        EXPECT_EQ(b.isLineInsideBoundingBox(c.x1, c.y1, c.x2, c.y2), c.inside)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(BoundingBox, CornersMathematicalRectAndPreciseRect) {
    // Points are numbered from 1 and run top left, top right, bottom right, bottom left. The far
    // corner is (10 + 5 - 1, 20 + 3 - 1) = (14, 22).
    auto cp = clsBoundingBox(10, 20, 5, 3).getControlPoints();
    ASSERT_EQ(cp->getNumberOfPoints(), 4);
    const int want[4][2] = {{10, 20}, {14, 20}, {14, 22}, {10, 22}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cp->getPoint(i + 1)->getX(), want[i][0]);
        EXPECT_EQ(cp->getPoint(i + 1)->getY(), want[i][1]);
    }
    // The mathematical rectangle runs between the centres of the edge units, so a box of one unit
    // shrinks to the point (10.5, 20.5) with no extent.
    auto r = clsBoundingBox(10, 20, 1, 1).getMathematicalRect();
    EXPECT_EQ(r->getLeft(), 10.5);
    EXPECT_EQ(r->getTop(), 20.5);
    EXPECT_EQ(r->getWidth(), 0.0);
    EXPECT_EQ(r->getHeight(), 0.0);
    // Each member is rounded on its own, halves to even: 0.5 to 0, 1.5 to 2, 10.5 to 10 and 2.5 to
    // 2.
    expectBox(*clsPreciseRect(0.5, 1.5, 10.5, 2.5).getBoundingBox(), {0, 2, 10, 2});
    clsPreciseRect p(3, 4, 10, 20);
    // The precise rectangle has inclusive edges too: 3 + 10 - 1 = 12.
    EXPECT_EQ(p.getRight(), 12.0);
    EXPECT_EQ(p.getBottom(), 23.0);
}

TEST(BoundingBox, RegionsCoverTheInclusiveEdges) {
    auto own = clsBoundingBox(10, 20, 5, 3).getWin32Region();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->boundingRect(), QRect(10, 20, 5, 3));

    // 96 pixels per 1000 mils: (0, 0)-(999, 499) covers pixels 0 to 95 and 0 to 47.
    devices::PictureBox pic(200, 100, 96);
    // Sets 1000 units to 96 pixels, so the 200 by 100 pixel picture measures about 2083.33 by
    // 1041.67 units. Reading the bounds back below gives 2083 by 1042.
    pic.setUserScale(0, 0, 200 * 1000.0 / 96, 100 * 1000.0 / 96);
    auto px = clsBoundingBox(0, 0, 1000, 500).getWin32RegionInPixels(&pic);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->boundingRect(), QRect(0, 0, 96, 48));
    // The same box converted as a box is 97 by 49, one more each way than the region's 96 by 48.
    // The two results are not interchangeable.
    auto inPixels = clsBoundingBox(0, 0, 1000, 500).getBoxInPixels(&pic);
    expectBox(*inPixels, {0, 0, 97, 49});

    clsBoundingBox fromDevice;
    EXPECT_TRUE(fromDevice.readDeviceBounds(&pic));
    expectBox(fromDevice, {0, 0, 2083, 1042});
}

TEST(Point, ScalingDistanceAndAssignment) {
    clsPoint p(-7, 7);
    // Method 1 divides and truncates toward zero, so -7 / 2 is -3; rounding down would give -4.
    p.scalePoint(1, 2);
    EXPECT_EQ(p.getX(), -3);
    EXPECT_EQ(p.getY(), 3);
    // Method 3 is unknown and leaves the point as it was.
    p.scalePoint(3, 2);
    EXPECT_EQ(p.getX(), -3);
    clsPoint big(2000000000, 1);
    // Doubling x would give 4000000000, beyond 32 bits. The y value would fit as 2 but also stays,
    // so a point is not half scaled.
    big.scalePoint(2, 2); // does not fit: unchanged
    EXPECT_EQ(big.getX(), 2000000000);
    EXPECT_EQ(big.getY(), 1);
    EXPECT_EQ(clsPoint(0, 0).distanceFromPoint(clsPoint(3, 4)), 5);
    EXPECT_EQ(clsPoint(0, 0).distanceFromPoint(clsPoint(1, 1)), 1);
    clsPoint q(5, 5);
    // Assigning null resets x from 5 to 0 instead of keeping the old value.
    q.assignObject(nullptr);
    EXPECT_EQ(q.getX(), 0);
}

TEST(Angle, NearestQuarterTurn) {
    // A boundary belongs to the next turn: 45 gives 1 and 315 wraps to 0. Half a degree below
    // counts as the boundary, so 44.5 gives 1 while 44 gives 0. On the negative side -46 equals
    // 314 and gives 3, and -45 equals 315 and gives 0.
    struct Case {
        double angle;
        int index;
    } cases[] = {
        {44, 0},
        {45, 1},
        {44.5, 1},
        {43.5, 0},
        {134.5, 2},
        {315, 0},
        {90, 1},
        {180, 2},
        {270, 3},
        {360, 0},
        {405, 1},
        // Negative angles turn like their positive equivalents (mended: they gave 0 or a
        // negative index, and with it a blank picture).
        {-90, 3},
        {-46, 3},
        {-136, 2},
        {-270, 1},
        {-45, 0},
        {-720, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modAngle::getOrientationIndex(c.angle), c.index) << c.angle;
    // Indexes outside 0 to 3, here -1 and 4, give angle 0 instead of wrapping round.
    const int angles[][2] = {{0, 0}, {1, 90}, {2, 180}, {3, 270}, {-1, 0}, {4, 0}};
    for (const auto &a : angles) EXPECT_EQ(modAngle::getOrientationAngle(a[0]), a[1]);
}
