// Control points: insertion rules, hit tests, regions and drawing.
#include "TestSupport.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

namespace {
// Builds point lists from coordinate pairs and checks the operations on them. Positions count from
// 1, and the insertion rules differ for empty lists and for positions past the end. Hit tests go
// by the segments between neighbouring points, with a flag that adds the segment from the last
// point back to the first. The remaining tests cover drawing, regions, unit conversion in place,
// and which operations copy points and which share them.
clsControlPoints path(std::initializer_list<std::pair<int, int>> pts) {
    clsControlPoints cp;
    for (auto [x, y] : pts) cp.addPoint(x, y);
    return cp;
}
} // namespace

TEST(ControlPoints, InsertionAtPositions) {
    // Returns a new list on each call, so insertions into one list do not affect the next check.
    auto three = [] { return path({{1, 1}, {2, 2}, {3, 3}}); };
    clsControlPoints a = three();
    EXPECT_FALSE(a.addAfter(5, std::make_shared<clsPoint>(9, 9)));
    EXPECT_EQ(a.getNumberOfPoints(), 3);
    clsControlPoints empty;
    // An empty list accepts a position that the list of three refused just before.
    EXPECT_TRUE(empty.addAfter(5, std::make_shared<clsPoint>(9, 9)));
    EXPECT_EQ(empty.getNumberOfPoints(), 1);

    clsControlPoints b = three();
    // Before a position past the end means appending, so the new point becomes number 4. Position
    // 0 is refused.
    EXPECT_TRUE(b.addBefore(5, std::make_shared<clsPoint>(9, 9)));
    EXPECT_EQ(b.getPoint(4)->getX(), 9);
    EXPECT_FALSE(b.addBefore(0, std::make_shared<clsPoint>(8, 8)));
    EXPECT_TRUE(b.addPointBefore(1, 7, 7));
    EXPECT_EQ(b.getPoint(1)->getX(), 7);
    // The x values now run 7, 6, 1, 2, 3, 9, so removing point 1 below brings 6 to the front.
    EXPECT_TRUE(b.addPointAfter(1, 6, 6));
    EXPECT_EQ(b.getPoint(2)->getX(), 6);

    EXPECT_FALSE(b.getPoint(0));
    EXPECT_FALSE(b.getPoint(b.getNumberOfPoints() + 1));
    EXPECT_FALSE(b.remove(0));
    EXPECT_FALSE(b.remove(b.getNumberOfPoints() + 1));
    EXPECT_TRUE(b.remove(1));
    EXPECT_EQ(b.getPoint(1)->getX(), 6);
}

TEST(ControlPoints, PointsOnSegmentsWithinTheTolerance) {
    clsControlPoints line = path({{0, 0}, {100, 0}});
    // The limits fit a sum of rounded distances to both ends. For (50, 34) it is 60 + 60 = 120 and
    // for (110, 0) it is 110 + 10 = 120, both hits on a segment of length 100. For (50, 35) and
    // (111, 0) it is 122, both misses. The reach is therefore wider beside the middle than beyond
    // an end.
    struct Case {
        int x, y;
        bool on;
    } cases[] = {{50, 34, true}, {50, 35, false}, {110, 0, true}, {111, 0, false}, {0, 0, true}};
    for (const auto &c : cases)
        EXPECT_EQ(line.isPointOnControlLines(c.x, c.y, false), c.on) << c.x << "," << c.y;

    clsControlPoints triangle = path({{0, 0}, {100, 0}, {0, 100}});
    // The point (0, 50) lies on the side from (0, 100) back to (0, 0), which counts only when the
    // flag asks for closing.
    EXPECT_FALSE(triangle.isPointOnControlLines(0, 50, false));
    EXPECT_TRUE(triangle.isPointOnControlLines(0, 50, true));
    // Two points never test a closing segment.
    EXPECT_FALSE(path({{0, 0}, {100, 100}}).isPointOnControlLines(100, 0, true));
    // A single point has no segment, so even its own position is no hit.
    EXPECT_FALSE(path({{0, 0}}).isPointOnControlLines(0, 0, true));
}

TEST(ControlPoints, RectanglesOnSegments) {
    clsControlPoints triangle = path({{0, 0}, {100, 0}, {0, 100}});
    // The first box straddles the closing side at x 0. The second lies wholly inside the triangle
    // and touches no side, so it must not count: this tests the outline, not the area.
    const clsBoundingBox nearLeft(-5, 40, 10, 10), middle(30, 30, 5, 5);
    EXPECT_FALSE(triangle.isRectOnControlLines(nearLeft, false));
    EXPECT_TRUE(triangle.isRectOnControlLines(nearLeft, true));
    EXPECT_FALSE(triangle.isRectOnControlLines(middle, true));
    EXPECT_TRUE(triangle.isRectOnControlLines(clsBoundingBox(45, 45, 10, 10), false));
}

TEST(ControlPoints, DrawingRegionsAndConversions) {
    devices::PictureBox pic(20, 20);
    clsControlPoints two = path({{2, 5}, {12, 5}});
    ASSERT_TRUE(two.drawPath(&pic.dc(), true)); // one line, not two
    QImage img = pic.picture();
    int inked = 0;
    // Masks out alpha and counts the black pixels in row 5.
    for (int x = 0; x < 20; ++x) inked += (img.pixel(x, 5) & 0xFFFFFF) == 0 ? 1 : 0;
    // From x 2 to 12 there are 11 columns, but the line leaves one end pixel blank. A line back
    // could ink that pixel too.
    EXPECT_EQ(inked, 10);
    // In the path's own units two points give no region, while the pixel version below does give
    // one and refuses a single point.
    EXPECT_FALSE(two.getWin32Region());
    pic.setUserScale(0, 0, 20, 20);
    auto px = two.getWin32RegionInPixels(&pic);
    ASSERT_TRUE(px); // two points: whatever the polygon of two points is, a region
    EXPECT_FALSE(path({{2, 5}}).getWin32RegionInPixels(&pic));

    clsControlPoints tri = path({{0, 0}, {10, 0}, {0, 10}});
    auto own = tri.getWin32Region();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->contains(2, 2));
    // The slanted side is x + y = 10, so (8, 8) lies outside although it is within the bounding
    // rectangle.
    EXPECT_FALSE(own->contains(8, 8));

    pic.setUserScale(0, 0, 200, 200); // 10 units a pixel
    clsControlPoints c = path({{0, 0}, {99, 199}});
    c.convertToPixels(&pic);
    // The conversion rounds: 99 units are 9.9 pixels and become 10, where truncating would give 9.
    // The points are changed in place.
    EXPECT_EQ(c.getPoint(2)->getX(), 10);
    EXPECT_EQ(c.getPoint(2)->getY(), 20);
    pic.setScreenOrigin(QPoint(100, 50));
    clsControlPoints s = path({{0, 0}});
    s.convertToScreenCoordinates(&pic);
    EXPECT_EQ(s.getPoint(1)->getX(), 100);
    EXPECT_EQ(s.getPoint(1)->getY(), 50);
}

TEST(ControlPoints, CopiesAreIndependentGetPointIsShared) {
    clsControlPoints src = path({{1, 2}, {3, 4}});
    clsControlPoints copy;
    copy.assignObject(src);
    // Changes the copy's point only, because assignObject made new points. getPoint hands out the
    // stored point itself, so setX on the source below does change the list.
    copy.getPoint(1)->setX(100);
    EXPECT_EQ(src.getPoint(1)->getX(), 1);
    src.getPoint(1)->setX(50);
    EXPECT_EQ(src.getPoint(1)->getX(), 50);
    // Method 2 multiplies: (3, 4) becomes (9, 12).
    src.scalePoints(2, 3);
    EXPECT_EQ(src.getPoint(2)->getX(), 9);
    EXPECT_EQ(src.getPoint(2)->getY(), 12);
}
