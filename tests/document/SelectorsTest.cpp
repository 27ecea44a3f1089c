// Selection grips: how many, where, what they look like and which pointer they show.
#include "DocumentTestSupport.h"
#include "document/clsSelectors.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Exercises the selection grips through an array of image controls. Loading adds hidden controls
// to the array and gives them picture and pointer, showing places them around a box or on the ends
// of a line, and unloading takes them out again. Several grip sets can share one array, each
// taking the next free indices, so the order of loading decides which index belongs to whom. The
// last test and part of the pointer test go through an object that holds its own grips.
constexpr int32_t kBlue = 0xFF0000; // red in the low byte: this is blue
constexpr int32_t kGreen = 0x00FF00;

// Both coordinates in one text, so that a single comparison covers the position and a failure
// shows both.
QString place(IImageControl *grip) {
    return QStringLiteral("%1,%2").arg(grip->left()).arg(grip->top());
}

// An array that refuses to load more than a number of elements.
class SmallArray : public ImageControlArray {
public:
    explicit SmallArray(int room) : m_room(room) {}
    IImageControl *load(int index) override {
        // The room is used up by each call: with 3, the first three loads succeed and the fourth
        // gets null, as do those after it.
        return m_room-- > 0 ? ImageControlArray::load(index) : nullptr;
    }

private:
    int m_room;
};
} // namespace

TEST(Selectors, EightGripsForABoxAndTwoForALineTakeTheFirstIndices) {
    // Types 1, 5, 7 and 11 get the eight grips of a box; type 0 is the line, with two.
    for (int32_t type : {1, 5, 7, 11}) {
        auto controls = std::make_shared<ImageControlArray>();
        clsSelectors grips;
        ASSERT_TRUE(grips.loadSelectors(controls, kBlue, kGreen, true, type));
        EXPECT_EQ(controls->loadedCount(), 8) << type;
        // Eight loaded controls with a highest index of 8 mean that the grips took 1 to 8; index 0
        // is not among them.
        EXPECT_EQ(controls->ubound(), 8);
        EXPECT_EQ(grips.getSelectors()->size(), 8u);
        EXPECT_FALSE(controls->item(1)->isVisible()); // loaded hidden
    }
    auto controls = std::make_shared<ImageControlArray>();
    clsSelectors line;
    ASSERT_TRUE(line.loadSelectors(controls, kBlue, kGreen, true, 0));
    EXPECT_EQ(controls->loadedCount(), 2);
    // The list counts from 0 and the controls from 1, so entry 1 names control 2.
    EXPECT_EQ((*line.getSelectors())[1].index, 2);
}

TEST(Selectors, AGripIsASevenPixelSquareOutlinedInTheOuterColour) {
    auto controls = std::make_shared<ImageControlArray>();
    clsSelectors grips;
    ASSERT_TRUE(grips.loadSelectors(controls, kBlue, kGreen, false, 1));
    const QImage picture = controls->item(1)->picture();
    ASSERT_EQ(picture.size(), QSize(7, 7));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool edge = x == 0 || y == 0 || x == 6 || y == 6;
            // The colours passed in have red in the low byte while rgbAt has it in the high one,
            // so the outer 0xFF0000 is read back as 0x0000FF. Green is the same both ways.
            EXPECT_EQ(rgbAt(picture, x, y), edge ? 0x0000FFu : 0x00FF00u) << x << "," << y;
        }
    }
}

TEST(Selectors, PointersFollowTheGripNumbersWhenResizingCursorsAreOn) {
    auto controls = std::make_shared<ImageControlArray>();
    clsSelectors box;
    box.loadSelectors(controls, kBlue, kGreen, true, 1);
    // Grips run clockwise from the top left corner, so opposite grips are four apart and share a
    // pointer: 1 and 5 have 8, 2 and 6 have 7.
    const int expected[] = {8, 7, 6, 9, 8, 7, 6, 9};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(controls->item(i + 1)->mousePointer(), expected[i]) << i;
    clsSelectors line;
    line.loadSelectors(controls, kBlue, kGreen, true, 0);
    // The eight box grips are still loaded, so the line gets 9 and 10 and the next box starts at
    // 11.
    EXPECT_EQ(controls->item(9)->mousePointer(), 15);
    EXPECT_EQ(controls->item(10)->mousePointer(), 15);
    clsSelectors plain;
    plain.loadSelectors(controls, kBlue, kGreen, false, 1);
    EXPECT_EQ(controls->item(11)->mousePointer(), 0);
    EXPECT_EQ(clsSelectors::getResizeCursor(9), 0);

    // A holder asks for resizing pointers only for objects that can be resized.
    auto fixed = makeObject("fixed", 0, 0, 100, 100);
    // Set before loading, because the pointer is given to the control when the grips are loaded.
    fake(fixed)->resizable = false;
    auto holderControls = std::make_shared<ImageControlArray>();
    ASSERT_TRUE(fixed->loadSelectors(holderControls, false, true));
    EXPECT_EQ(holderControls->item(1)->mousePointer(), 0);
    EXPECT_EQ(rgbAt(holderControls->item(1)->picture(), 3, 3), 0xFFFFFFu); // not active
}

TEST(Selectors, BoxGripsAreCentredWithTheHalfUnitCorrectionAndLineGripsWithTheIntegerHalf) {
    // One picture pixel covers 1.5 units: a grip is 10.5 units wide.
    auto controls = std::make_shared<ImageControlArray>(1.5);
    clsSelectors box;
    box.loadSelectors(controls, kBlue, kGreen, true, 1);
    // The numbers are two corners, not a corner and a size: the middle anchor is (100 + 301) / 2 =
    // 200.5, and less 4.75 that is the 195.75 expected.
    ASSERT_TRUE(box.showSelectors(true, 100, 200, 301, 400, 1));
    // Half width 10.5 / 2 - 0.5 = 4.75 about each anchor.
    const char *expected[] = {"95.25,195.25",  "195.75,195.25", "296.25,195.25", "296.25,295.25",
                              "296.25,395.25", "195.75,395.25", "95.25,395.25",  "95.25,295.25"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(place(controls->item(i + 1)), expected[i]) << i + 1;
        EXPECT_TRUE(controls->item(i + 1)->isVisible());
    }
    clsSelectors line;
    line.loadSelectors(controls, kBlue, kGreen, true, 0);
    ASSERT_TRUE(line.showSelectors(true, 100, 200, 301, 400, 0));
    // CLng(10.5) is 10 (half to even), halved: 5.
    EXPECT_EQ(place(controls->item(9)), "95,195");
    EXPECT_EQ(place(controls->item(10)), "296,395");

    // Hiding does not move.
    ASSERT_TRUE(box.showSelectors(false, 0, 0, 0, 0, 1));
    EXPECT_EQ(place(controls->item(1)), "95.25,195.25");
    EXPECT_FALSE(controls->item(1)->isVisible());
}

TEST(Selectors, TooFewGripsOrNoneAnswerFalse) {
    auto controls = std::make_shared<ImageControlArray>();
    clsSelectors line;
    line.loadSelectors(controls, kBlue, kGreen, true, 0);
    // Two grips are loaded but type 1 is asked for, so nothing is shown at all.
    EXPECT_FALSE(line.showSelectors(true, 0, 0, 100, 100, 1)); // a box needs eight
    EXPECT_FALSE(controls->item(1)->isVisible());

    EXPECT_TRUE(line.unloadSelectors());
    // Unloading twice succeeds; the second call finds no list.
    EXPECT_TRUE(line.unloadSelectors());
    EXPECT_EQ(line.getSelectors(), nullptr);
    EXPECT_FALSE(line.showSelectors(false, 0, 0, 0, 0, 0));
    EXPECT_EQ(controls->loadedCount(), 0);

    auto small = std::make_shared<SmallArray>(3);
    clsSelectors box;
    EXPECT_FALSE(box.loadSelectors(small, kBlue, kGreen, true, 1));
    // The fourth load failed, yet the three controls must stay listed, as the unload below relies
    // on the list to remove them from the array.
    EXPECT_EQ(box.getSelectors()->size(), 3u); // those loaded stay listed
    EXPECT_TRUE(box.unloadSelectors());
    EXPECT_EQ(small->loadedCount(), 0);
}

TEST(Selectors, CopiesShareTheGripList) {
    auto controls = std::make_shared<ImageControlArray>();
    clsSelectors a, b;
    a.loadSelectors(controls, kBlue, kGreen, true, 0);
    b.assignObject(a);
    EXPECT_EQ(a.getSelectors(), b.getSelectors());
    std::shared_ptr<clsSelectors::GripList> none;
    // The argument is taken by reference: a null pointer comes back pointing to a new, empty list.
    b.setSelectors(none);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(Selectors, AHolderPlacesLineGripsOnTheEndPoints) {
    auto line = makeLine("line", 100, 500, 900, 200);
    auto controls = std::make_shared<ImageControlArray>(1.0);
    ASSERT_TRUE(line->loadSelectors(controls, true, true));
    ASSERT_TRUE(line->showSelectors(true));
    // At one unit a pixel the grip is 7 wide and its integer half is 3, so 100,500 becomes 97,497.
    // The second end lies higher than the first and the ends keep their order.
    EXPECT_EQ(place(controls->item(1)), "97,497");
    EXPECT_EQ(place(controls->item(2)), "897,197");
    line->setSelected(false); // deselecting unloads the grips
    EXPECT_EQ(controls->loadedCount(), 0);
}
