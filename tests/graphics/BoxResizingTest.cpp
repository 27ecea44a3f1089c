// Resizing, scaling and re-anchoring boxes.
#include "TestSupport.h"
#include "graphics/clsBoundingBox.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs a table of resizing operations on boxes and compares position and size afterwards. Each row
// holds a start box, a callable that changes a box in place, and the expected box; one loop builds
// a new box from the row, applies the callable and checks the four members. The expected numbers
// rest on inclusive edges, so the right edge is x + w - 1. A separate test compares aligned edges
// directly.
struct ResizedBox {
    int32_t x, y, w, h;
};
// Holding the operation as a std::function lets rows with different lambdas share one array. The
// lambda takes the box by reference; by value, the change would be lost before the checks.
struct ResizeCase {
    const char *what;
    ResizedBox start;
    std::function<void(clsBoundingBox &)> op;
    ResizedBox result;
};
} // namespace

// Proportional rows follow the side with the larger relative change: 50 of 200 is 25 percent
// against 10 of 100, so the size becomes 250 by 125; with 10 and 50 the height's 50 percent wins
// and gives 300 by 150. Dragging the left grip keeps the bottom edge: y -10 with height 110 still
// ends at 99. Centred rows round the new position with halves to even, so -12.5 becomes -12 and
// -1.5 becomes -2.
TEST(BoxResizing, EdgeCases) {
    // The first four numbers passed to modifyBox are edge movements: left, top, right, bottom.
    // Moving the right edge 99 by -150 gives -51, and sorting -51 and 0 makes a width of 52. The
    // shift mask is matched as a whole value, not bit by bit: 1 is proportional, 2 mirrors the
    // movement on the opposite edge, 3 does both, and 5 acts as no modifier although it contains
    // 1. A size of 100 - 120 is taken as 20, and the position follows from that size: (100 - 20) /
    // 2 = 40.
    const ResizeCase cases[] = {
        {"right edge out",
         {0, 0, 100, 50},
         [](auto &b) { b.modifyBox(0, 0, 10, 0); },
         {0, 0, 110, 50}},
        {"right edge past left edge mirrors",
         {0, 0, 100, 50},
         [](auto &b) { b.modifyBox(0, 0, -150, 0); },
         {-51, 0, 52, 50}},
        {"Alt counts as no modifier",
         {0, 0, 100, 50},
         [](auto &b) { b.modifyConsideringShiftMask(4, 0, 0, 10, 0, true, true); },
         {0, 0, 110, 50}},
        {"Shift 5 counts as no modifier",
         {0, 0, 100, 50},
         [](auto &b) { b.modifyConsideringShiftMask(5, 0, 0, 10, 0, true, true); },
         {0, 0, 110, 50}},
        {"width drives (dy 0)",
         {0, 0, 200, 100},
         [](auto &b) { b.modifyProportionally(0, 0, 50, 0, true, true); },
         {0, 0, 250, 125}},
        {"width drives",
         {0, 0, 200, 100},
         [](auto &b) { b.modifyProportionally(0, 0, 50, 10, true, true); },
         {0, 0, 250, 125}},
        {"height drives",
         {0, 0, 200, 100},
         [](auto &b) { b.modifyProportionally(0, 0, 10, 50, true, true); },
         {0, 0, 300, 150}},
        {"left grip dragged left",
         {0, 0, 200, 100},
         [](auto &b) { b.modifyProportionally(-20, 0, 0, 0, false, false); },
         {-20, -10, 220, 110}},
        {"Shift dispatches to proportional",
         {0, 0, 200, 100},
         [](auto &b) { b.modifyConsideringShiftMask(1, 0, 0, 50, 0, true, true); },
         {0, 0, 250, 125}},
        {"Ctrl moves both edges",
         {0, 0, 100, 50},
         [](auto &b) { b.modifyConsideringShiftMask(2, 0, 0, 10, 0, true, true); },
         {-10, 0, 120, 50}},
        {"Shift and Ctrl: proportional about the centre",
         {0, 0, 200, 100},
         [](auto &b) { b.modifyConsideringShiftMask(3, 0, 0, 50, 0, true, true); },
         {-25, -12, 250, 125}},
        {"expand centred",
         {0, 0, 100, 50},
         [](auto &b) { b.expandCentered(10, 10); },
         {-5, -5, 110, 60}},
        {"-0.5 rounds to 0",
         {0, 0, 100, 50},
         [](auto &b) { b.expandCentered(1, 0); },
         {0, 0, 101, 50}},
        {"-1.5 rounds to -2",
         {0, 0, 100, 50},
         [](auto &b) { b.expandCentered(3, 0); },
         {-2, 0, 103, 50}},
        {"size is absolute",
         {0, 0, 100, 50},
         [](auto &b) { b.expandCentered(-120, 0); },
         {40, 0, 20, 50}},
        {"shrink 10 percent",
         {0, 0, 100, 50},
         [](auto &b) { b.shrinkCenteredBy(10); },
         {5, 2, 90, 45}},
        {"shrink held at 100",
         {0, 0, 100, 50},
         [](auto &b) { b.shrinkCenteredBy(150); },
         {50, 25, 0, 0}},
        {"shrink held at 0",
         {0, 0, 100, 50},
         [](auto &b) { b.shrinkCenteredBy(-5); },
         {0, 0, 100, 50}},
        {"half about the centre",
         {0, 0, 4000, 2000},
         [](auto &b) { b.scaleCentered(1, 2); },
         {1000, 500, 2000, 1000}},
        {"triple about the centre",
         {10, 10, 5, 5},
         [](auto &b) { b.scaleCentered(2, 3); },
         {5, 5, 15, 15}},
        {"unknown method", {10, 10, 5, 5}, [](auto &b) { b.scaleCentered(0, 2); }, {10, 10, 5, 5}},
        {"divide truncates toward zero",
         {10, -10, 20, 7},
         [](auto &b) { b.scaleBox(1, 3); },
         {3, -3, 6, 2}},
        {"multiply", {10, -10, 20, 7}, [](auto &b) { b.scaleBox(2, 3); }, {30, -30, 60, 21}},
        {"product beyond 32 bits leaves the box",
         {1, 1, 2000000000, 1},
         [](auto &b) { b.scaleBox(2, 2); },
         {1, 1, 2000000000, 1}},
        {"ratio 0 changes nothing",
         {10, 10, 5, 5},
         [](auto &b) { b.scaleBox(1, 0); },
         {10, 10, 5, 5}},
        {"expand proportionally from the top left",
         {0, 0, 200, 100},
         [](auto &b) { b.expandProportionally(20, 5); },
         {0, 0, 220, 110}},
        {"expand proportionally, height ties",
         {0, 0, 200, 100},
         [](auto &b) { b.expandProportionally(10, 10); },
         {0, 0, 220, 110}},
        {"expand proportionally about the centre",
         {0, 0, 200, 100},
         [](auto &b) { b.expandCenteredProprtionally(20, 0); },
         {-10, -5, 220, 110}},
        {"align right and bottom edges exactly",
         {0, 0, 20, 10},
         [](auto &b) {
             // The reference ends at unit 149 both ways. Aligning the far edges gives x = 149 - 20
             // + 1 = 130 and y = 149 - 10 + 1 = 140; the size stays 20 by 10.
             clsBoundingBox ref(100, 100, 50, 50);
             b.alignWith(&ref, false, false);
         },
         {130, 140, 20, 10}},
        {"align left and top",
         {0, 0, 20, 10},
         [](auto &b) {
             // True flags choose the left and top edges, so the box takes the reference's own x
             // and y.
             clsBoundingBox ref(100, 100, 50, 50);
             b.alignWith(&ref, true, true);
         },
         {100, 100, 20, 10}},
    };
    for (const auto &c : cases) {
        // A new box for each row keeps one operation's result from becoming the next one's start.
        clsBoundingBox b(c.start.x, c.start.y, c.start.w, c.start.h);
        c.op(b);
        // The row's text is added to the message, since the line number of a failure is the same
        // for the whole table.
        EXPECT_EQ(b.getX(), c.result.x) << c.what;
        EXPECT_EQ(b.getY(), c.result.y) << c.what;
        EXPECT_EQ(b.getWidth(), c.result.w) << c.what;
        EXPECT_EQ(b.getHeight(), c.result.h) << c.what;
    }
}

TEST(BoxResizing, AlignedRightEdgeLandsOnTheReference) {
    // Mended: a false flag left the right (bottom) edge two units inside the reference.
    clsBoundingBox ref(100, 100, 50, 50), b(0, 0, 20, 10);
    b.alignWith(&ref, false, false);
    // Compares the inclusive edges themselves: 130 + 20 - 1 = 149 equals 100 + 50 - 1. This holds
    // whatever sizes the two boxes have.
    EXPECT_EQ(b.getXMax(), ref.getXMax());
    EXPECT_EQ(b.getYMax(), ref.getYMax());
}
