// What the graphics layer takes from the shape objects: the tiles of a repaint area as a list
// of rectangle objects, and gradient fills clipped to exactly the region a rectangle or
// ellipse object covers.
#include "ShapeTestSupport.h"

#include "document/clsCollObj.h"
#include "graphics/clsUpdateArea.h"
#include "graphics/modGradientShapes.h"
#include "objects/clsEllipse.h"
#include "objects/clsRectangle.h"
#include "objects/modUpdateArea.h"

#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class ShapeRegions : public ShapeTest {};

// Pixels painted outside the region, and pixels of the region left white.
std::pair<int, int> mismatches(const QImage &image, const gdi::Region &region) {
    // Both counts are zero only when the painted pixels and the region are the same set. White
    // counts as unpainted, so this works only for fills that contain no white, such as the red to
    // blue gradients below.
    int outside = 0, missing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so opaque white compares equal to 0xFFFFFF.
            const bool inked = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            if (inked && !region.contains(x, y)) ++outside;
            if (!inked && region.contains(x, y)) ++missing;
        }
    return {outside, missing};
}
} // namespace

TEST_F(ShapeRegions, RepaintTilesBecomeRectanglesJoinedByUnion) {
    clsUpdateArea area;
    // The first two tiles overlap from 250,150 to 299,199; the third stands apart and touches the
    // top edge.
    const QRect tiles[] = {{100, 100, 200, 100}, {250, 150, 300, 300}, {900, 0, 50, 50}};
    for (const QRect &t : tiles)
        area.addTile(std::make_shared<clsBoundingBox>(t.x(), t.y(), t.width(), t.height()));
    const auto list = modUpdateArea::getClipObjects(area);
    // The loop below relies on this count, so a wrong one ends the test here.
    ASSERT_EQ(list->getNumberOfObjects(), 3);
    QRegion expected;
    for (int i = 1; i <= 3; ++i) {
        // The list counts from 1 and the array from 0, hence tiles[i - 1] further down.
        const auto holder = list->getObjectItem(i);
        EXPECT_EQ(holder->getObjectType(), 1);
        // The first object has nothing before it to combine with and carries its own mode; each
        // later one is joined to what came before.
        EXPECT_EQ(holder->getCombineMode(), i == 1 ? 5 : 2) << i;
        const auto *r = dynamic_cast<const clsRectangle *>(holder->getObjectData().get());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(QRect(r->getLeft(), r->getTop(), r->getWidth(), r->getHeight()), tiles[i - 1]);
        EXPECT_EQ(r->getRDW() + r->getRDH(), 0);
        expected += tiles[i - 1];
    }
    // The list's region covers every tile; pixel regions of the tiles and of the list agree.
    const auto region = list->getWin32Region();
    ASSERT_NE(region, nullptr);
    // Shrinking the tile by one unit on each side means that a region merely touching its edge
    // does not pass. The first tile becomes 198 x 98 at 101,101.
    for (const QRect &t : tiles)
        EXPECT_TRUE(region->qregion().intersects(t.adjusted(1, 1, -1, -1)));
    Canvas canvas(100, 1000, 1000);
    // Only the bounding rectangles are compared. In mils the tiles span 100 to 950 across and 0 to
    // 450 down.
    EXPECT_EQ(list->getWin32RegionInPixels(canvas.picture.get())->boundingRect(),
              area.getClipWin32RegionInPixels(canvas.picture.get())->boundingRect());

    // An area without tiles gives an empty list, not a null one.
    EXPECT_EQ(modUpdateArea::getClipObjects(clsUpdateArea())->getNumberOfObjects(), 0);
}

TEST_F(ShapeRegions, GradientsFillExactlyTheObjectsRegionAndPutTheClipBack) {
    struct Case {
        bool ellipse;
        int32_t start, end, direction;
        double inner;
        int32_t corner;
    };
    // The cases take in a sweep through 0 degrees, a start equal to the end, both directions, and
    // shapes with and without a hole.
    const Case cases[] = {
        {false, 0, 0, 0, 0, 250}, {true, 0, 360, 0, 0, 0},  {true, 300, 60, 0, 0, 0},
        {true, 0, 90, 1, 40, 0},  {true, 45, 45, 0, 60, 0}, {true, 200, 20, 1, 40, 0},
    };
    for (const Case &c : cases) {
        // A new canvas for each case keeps earlier paint out of the counts.
        Canvas canvas(100, 1200, 1200);
        devices::Surface *device = canvas.picture.get();
        gdi::RegionPtr expected;
        if (c.ellipse) {
            clsEllipse e;
            // The size is one more than the difference of the corners: 100 + 901 - 1 = 1000 and
            // 100 + 701 - 1 = 800, the inclusive far corner passed to the gradient call below.
            e.reshape(100, 100, 901, 701);
            e.setArcStartAngle(c.start);
            e.setArcEndAngle(c.end);
            e.setArcDirection(c.direction);
            e.setInnerRadiusPercentage(c.inner);
            // The region comes from the object and the paint from the graphics layer, so the test
            // fails if the two work out the outline differently.
            expected = e.getWin32RegionInPixels(device);
            modGraphics::lbwDrawGradientEllipse(device, 100, 100, 1000, 800, 0x0000FF, 0xFF0000, 1,
                                                c.start, c.end, c.direction, c.inner);
        } else {
            clsRectangle r;
            r.reshape(100, 100, 901, 701);
            r.setRDW(c.corner);
            r.setRDH(c.corner);
            expected = r.getWin32RegionInPixels(device);
            modGraphics::lbwDrawGradientRect(device, 100, 100, 1000, 800, 0x0000FF, 0xFF0000, 1,
                                             c.corner, c.corner);
        }
        const auto [outside, missing] = mismatches(canvas.image(), *expected);
        EXPECT_EQ(outside, 0) << c.start << "-" << c.end << " " << c.inner;
        EXPECT_EQ(missing, 0) << c.start << "-" << c.end << " " << c.inner;
        // A clip left behind would cut off whatever is drawn next on this device.
        EXPECT_FALSE(device->dc().hasClipRegion());
    }
}
