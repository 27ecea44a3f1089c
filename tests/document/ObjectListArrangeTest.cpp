// The object list's selection: handing it out, deleting it, moving, dragging ghosts, grips,
// alignment, equal sizes and spacing.
#include "DocumentTestSupport.h"
#include "document/clsCollObj.h"
#include "graphics/clsPoint.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Tests what an object list does with its selected members: sharing, deleting, moving, ghosts,
// grips and arranging. Each test builds a list from plain boxes, marks members by position, runs
// one list operation and compares the boxes of all members as text, so an object that should have
// stayed put is checked too. Boxes are given as corner and size, and their edges are inclusive: x
// 0 with width 100 ends at 99. The selected flag lives on each object, while the active object is
// kept by the list, so tests set the two separately.
struct Box {
    const char *name;
    int32_t x, y, w, h;
};

std::shared_ptr<clsCollObj> listOf(std::initializer_list<Box> boxes) {
    auto list = std::make_shared<clsCollObj>();
    for (const Box &b : boxes)
        list->addObjectToBottom(makeObject(QString::fromUtf8(b.name), b.x, b.y, b.w, b.h));
    return list;
}

// Only sets the flags and leaves the active object alone. Earlier selections stay, since nothing
// is cleared first.
void select(clsCollObj &list, std::initializer_list<int32_t> positions) {
    for (int32_t p : positions) list.getObjectItem(p)->setSelected(true);
}

QString boxes(const clsCollObj &list) {
    QStringList out;
    for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i) out << boxText(*list.getObjectItem(i));
    return out.join(u' ');
}
} // namespace

TEST(ObjectSelection, TheSelectionSharesTheMembersInStackingOrder) {
    auto list = listOf({{"a", 0, 0, 10, 10}, {"b", 0, 0, 10, 10}, {"c", 0, 0, 10, 10}});
    // Callers can count or walk the result without a null check.
    EXPECT_EQ(list->getSelection()->getNumberOfObjects(), 0); // empty, never none
    select(*list, {1, 3});
    list->setActiveObjectIndex(2); // active although not selected
    const auto selection = list->getSelection();
    EXPECT_EQ(names(*selection), "a,c");
    // The active object is carried over although it is not a member of the selection, so it cannot
    // be assumed to be found there.
    EXPECT_EQ(selection->getActiveObject(), list->getObjectItem(2));
    // The returned list holds the same objects, so moving it moves the members of the original
    // list. A caller that wants to leave the document alone has to copy them first.
    selection->move(5, 0);
    EXPECT_EQ(boxText(*list->getObjectItem(3)), "5,0,10,10");
}

TEST(ObjectSelection, DeletingTheSelectionKeepsTheRestInOrder) {
    auto list = listOf({{"a", 0, 0, 1, 1},
                        {"b", 0, 0, 1, 1},
                        {"c", 0, 0, 1, 1},
                        {"d", 0, 0, 1, 1},
                        {"e", 0, 0, 1, 1}});
    // Two members with others between and around them are removed, so positions shift during the
    // deletion. A loop that skipped a member after a removal would leave the wrong names.
    select(*list, {2, 4});
    list->setActiveObjectIndex(4);
    list->deleteSelection();
    EXPECT_EQ(names(*list), "a,c,e");
    // The active object was among the deleted ones, and no neighbour takes its place.
    EXPECT_EQ(list->getActiveObject(), nullptr);

    auto keep = listOf({{"a", 0, 0, 1, 1}, {"b", 0, 0, 1, 1}});
    select(*keep, {2});
    keep->setActiveObjectIndex(1); // an unselected active object stays
    keep->deleteSelection();
    EXPECT_EQ(names(*keep), "a");
    EXPECT_EQ(keep->getActiveObjectIndex(), 1);
}

TEST(ObjectSelection, DeletingFindsTheSelectedMembersThemselvesNotTheirNamesakes) {
    // Names are unique only with their case: "Logo" and "LOGO" are two objects.
    auto list = listOf({{"LOGO", 0, 0, 1, 1}, {"Logo", 0, 0, 1, 1}, {"Logo", 0, 0, 1, 1}});
    select(*list, {3});
    list->deleteSelection();
    // The count is asserted first because the lines below reach into positions 1 and 2.
    ASSERT_EQ(list->getNumberOfObjects(), 2);
    EXPECT_EQ(names(*list), "LOGO,Logo");
    // Both remaining objects are unselected, so the one removed was the selected third. Searching
    // by name would have hit the second and left the third selected.
    EXPECT_FALSE(list->getObjectItem(1)->isSelected());
    EXPECT_FALSE(list->getObjectItem(2)->isSelected());
}

TEST(ObjectSelection, SelectingAndUnselectingEverything) {
    clsCollObj empty;
    // With no members there is nothing to make active, while a filled list makes its first member
    // active.
    empty.selectAll();
    EXPECT_EQ(empty.getActiveObject(), nullptr);

    auto list = listOf({{"a", 0, 0, 10, 10}, {"b", 20, 0, 10, 10}});
    auto controls = std::make_shared<ImageControlArray>();
    list->selectAll();
    EXPECT_EQ(list->getActiveObjectIndex(), 1);
    // The grips are loaded while the objects are selected, so that unselecting has something to
    // take away. It must unload the grips and drop the active object too.
    ASSERT_TRUE(list->loadSelectors(controls, true));
    list->unselectSelection();
    EXPECT_EQ(controls->loadedCount(), 0);
    EXPECT_EQ(list->getActiveObject(), nullptr);
    EXPECT_EQ(list->getSelection()->getNumberOfObjects(), 0);
}

TEST(ObjectSelection, MovingResizingAndReshapingTouchOnlyTheSelection) {
    auto list = listOf({{"a", 100, 100, 50, 50}, {"b", 300, 200, 50, 50}, {"c", 0, 0, 10, 10}});
    select(*list, {1, 2});
    list->moveSelection(10, -10);
    EXPECT_EQ(boxes(*list), "110,90,50,50 310,190,50,50 0,0,10,10");
    list->move(1, 1); // every member
    EXPECT_EQ(boxes(*list), "111,91,50,50 311,191,50,50 1,1,10,10");
    // Resizing keeps each top-left corner and sets the same size on each selected object.
    list->resizeSelection(20, 30);
    EXPECT_EQ(boxes(*list), "111,91,20,30 311,191,20,30 1,1,10,10");
    // Reshaping gives both selected objects the same corner as well, so they end up on top of each
    // other.
    list->reshapeSelection(5, 6, 7, 8);
    EXPECT_EQ(boxes(*list), "5,6,7,8 5,6,7,8 1,1,10,10");

    // Moving to a point puts the box of all members there (all selected).
    auto all = listOf({{"a", 100, 100, 50, 50}, {"b", 300, 200, 50, 50}});
    all->selectAll();
    // The common box starts at 100,100, so both objects move by -100 in each direction. Their
    // distance stays 200 across and 100 down.
    all->moveSelectionTo(0, 0);
    EXPECT_EQ(boxes(*all), "0,0,50,50 200,100,50,50");
}

TEST(ObjectSelection, GhostsDrawnAndRemovedLeaveTheCanvasAsItWas) {
    auto list = listOf({{"a", 100, 100, 300, 200}, {"b", 600, 600, 200, 200}});
    select(*list, {1, 2});
    devices::PictureBox canvas(120, 120);
    canvas.setBackColor(0xFFFFFF);
    // At this scale the object at 100 mils has its left edge on pixel column 10, which is where
    // the ghost is looked for below.
    canvas.setUserScale(0, 0, 1200, 1200); // 10 mils a pixel
    const QImage before = canvas.picture();

    list->moveGhostImage(&canvas, 0, 0, 0, 0, 0, 0, 0, 0, 0); // start: drawn at the new place
    EXPECT_NE(canvas.picture(), before);
    EXPECT_NE(rgbAt(canvas.picture(), 10, 15), 0xFFFFFFu); // the ghost's top-left corner
    // Each step passes the previous offset and the new one. The old ghost is drawn over again to
    // remove it and a new one is drawn, so the old offset must match the last drawn one exactly or
    // a trace would stay.
    for (int step = 1; step <= 3; ++step)
        list->moveGhostImage(&canvas, 10 * (step - 1), 0, 10 * (step - 1), 0, 10 * step, 0,
                             10 * step, 0, 1);
    // The old offset repeats the last step's 30. The final argument tells the phases apart: 0
    // starts, 1 moves on, 2 ends.
    list->moveGhostImage(&canvas, 30, 0, 30, 0, 0, 0, 0, 0, 2); // end: removed
    EXPECT_EQ(canvas.picture(), before);
    // One draw at the start, two for each of the three steps and one at the end make 1 + 6 + 1 =
    // 8. An even count is needed to leave the canvas unchanged.
    EXPECT_EQ(fake(list->getObjectItem(1))->calls.filter("ghost").size(), 8);
    EXPECT_EQ(boxText(*list->getObjectItem(1)), "100,100,300,200"); // nothing moved
}

TEST(ObjectSelection, GhostsOnAVectorDeviceDrawNothing) {
    // A ghost is removed by drawing it again; on a page description it would stay for good.
    auto list = listOf({{"a", 100, 100, 300, 200}});
    select(*list, {1});
    QTemporaryDir dir;
    devices::PrinterDevice printer;
    // The document has to be open before drawing, so that the missing ghost calls come from the
    // kind of device and not from a printer that is not ready.
    ASSERT_TRUE(printer.startDoc(dir.filePath(QStringLiteral("page.pdf")), QString()));
    list->moveGhostImage(&printer, 0, 0, 0, 0, 10, 10, 10, 10, 1);
    printer.endDoc();
    EXPECT_TRUE(fake(list->getObjectItem(1))->calls.filter("ghost").isEmpty());
}

TEST(ObjectSelection, TheMotionConstrainBoxKeepsEveryMemberTouchingTheDocument) {
    auto list = listOf({{"a", 100, 100, 50, 50}});
    const clsPoint cursor(120, 110);
    const clsBoundingBox document(0, 0, 1000, 1000);
    const auto box = list->getMotionConstrainBox(&cursor, &document);
    ASSERT_TRUE(box);
    // The limits apply to the cursor, not the object. The right edge 149 lies 29 beyond the cursor
    // at 120, so at -29 that edge still touches 0.
    EXPECT_EQ(box->getXMin(), -29);
    // The left edge lies 20 before the cursor, so at 999 + 20 = 1019 it touches the document's
    // last mil. Down the page the distances are 39 and 10, giving -39 and 1009.
    EXPECT_EQ(box->getXMax(), 1019);
    EXPECT_EQ(box->getYMin(), -39);
    EXPECT_EQ(box->getYMax(), 1009);
    // Without members there is nothing to hold in place, so callers must expect a null box here.
    EXPECT_EQ(clsCollObj().getMotionConstrainBox(&cursor, &document), nullptr);
}

TEST(ObjectSelection, GripsOfTheActiveObjectAreGreenAndTheOthersWhite) {
    auto list = listOf({{"a", 0, 0, 100, 100}, {"b", 200, 0, 100, 100}});
    list->selectAll();
    // Selecting everything made the first object active, so the second is chosen afterwards to
    // tell stacking order from active order.
    list->setActiveObjectIndex(2);
    auto controls = std::make_shared<ImageControlArray>();
    // Loading comes before showing: it takes the controls that are then placed and coloured. Eight
    // grips for each of the two objects use controls 1 to 16.
    ASSERT_TRUE(list->loadSelectors(controls, true));
    ASSERT_TRUE(list->showSelectors(true));
    // Loaded from the back: b's grips are 1 to 8, a's 9 to 16.
    EXPECT_EQ(rgbAt(controls->item(1)->picture(), 3, 3), 0x00FF00u);
    EXPECT_EQ(rgbAt(controls->item(9)->picture(), 3, 3), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(controls->item(9)->picture(), 0, 0), 0x0000FFu); // blue outline
    EXPECT_TRUE(controls->item(16)->isVisible());
    ASSERT_TRUE(list->unloadSelectors());
    EXPECT_EQ(controls->loadedCount(), 0);
}

TEST(ObjectSelection, HighlightsAreClearedForAllMembers) {
    auto list = listOf({{"a", 0, 0, 1, 1}, {"b", 0, 0, 1, 1}});
    list->getObjectItem(2)->setHightlighted(true);
    list->highlightObject(); // does nothing
    EXPECT_TRUE(list->getObjectItem(2)->isHightlighted());
    // Member 2 is not selected, so clearing highlights does not depend on the selection.
    list->unHighlightObject();
    EXPECT_FALSE(list->getObjectItem(2)->isHightlighted());
}

TEST(ObjectArrangement, AligningToTheDocumentMovesTheSelectionAsOneBlock) {
    auto list = listOf({{"a", 0, 0, 100, 100}, {"b", 300, 50, 100, 100}, {"c", 0, 900, 10, 10}});
    select(*list, {1, 2});
    const clsBoundingBox document(0, 0, 1000, 1000);
    // The two numbers after the box choose the horizontal and the vertical alignment, and 0 leaves
    // that direction alone. The next number is 0 to align to the document and 1 to align to the
    // active object.
    ASSERT_TRUE(list->alignObject(&document, 2, 0, 0, nullptr));
    // The block 0..399 is centred on 0..999: moved by 300.
    EXPECT_EQ(boxes(*list), "300,0,100,100 600,50,100,100 0,900,10,10");
    // The lower edge of the block is b's, at 149. Moving it to 999 takes 850 mils, so a goes to
    // 850 and b to 900 and their offset of 50 stays.
    ASSERT_TRUE(list->alignObject(&document, 0, 3, 0, nullptr)); // bottom edges
    EXPECT_EQ(boxes(*list), "300,850,100,100 600,900,100,100 0,900,10,10");
    // Nothing is selected in this list, so there is nothing to align and the answer is false.
    EXPECT_FALSE(listOf({{"a", 0, 0, 1, 1}})->alignObject(&document, 1, 1, 0, nullptr));
}

TEST(ObjectArrangement, AligningToTheActiveObjectAlignsEachObjectAndConfinesIt) {
    auto list = listOf({{"a", 500, 0, 100, 100}, {"b", 2000, 300, 50, 50}, {"c", 40, 600, 10, 10}});
    select(*list, {1, 2, 3});
    list->setActiveObjectIndex(3);
    const clsBoundingBox confinement(0, 0, 1000, 1000);
    // Each object moves by its own distance here: a from 500 and b from 2000, both to c's left
    // edge at 40. The active object itself stays.
    ASSERT_TRUE(list->alignObject(nullptr, 1, 0, 1, &confinement));
    EXPECT_EQ(boxes(*list), "40,0,100,100 40,300,50,50 40,600,10,10");

    // Right edges on the active object's, then pulled back into the confinement box.
    auto far = listOf({{"a", 0, 0, 100, 100}, {"b", 0, 200, 2000, 50}});
    select(*far, {1, 2});
    far->setActiveObjectIndex(2);
    ASSERT_TRUE(far->alignObject(nullptr, 3, 0, 1, &confinement));
    // The right edge of b is 1999, which would put a at 1900, outside the box. It is pulled back
    // to 999, so one mil stays within 0 to 999. The active object is not pulled in, although it is
    // too wide.
    EXPECT_EQ(boxes(*far), "999,0,100,100 0,200,2000,50");

    auto single = listOf({{"a", 0, 0, 1, 1}, {"b", 50, 50, 1, 1}});
    select(*single, {2});
    single->setActiveObjectIndex(2);
    // The active object is the only selected one, so no other object is left to align to it.
    EXPECT_FALSE(single->alignObject(nullptr, 1, 1, 1, &confinement));
    EXPECT_EQ(boxes(*single), "0,0,1,1 50,50,1,1");
}

TEST(ObjectArrangement, SameSizesSkipTheActiveAndTheFixedObjects) {
    struct Case {
        int32_t reference;
        const char *boxes;
    };
    // Reference 0 takes over the active object's width, 1 its height and 2 both. With b at 300 by
    // 400, a changes accordingly, while c keeps 30 by 30 because it cannot be resized.
    const Case cases[] = {
        {0, "0,0,300,10 500,0,300,400 900,0,30,30"},
        {1, "0,0,20,400 500,0,300,400 900,0,30,30"},
        {2, "0,0,300,400 500,0,300,400 900,0,30,30"},
    };
    for (const Case &c : cases) {
        auto list = listOf({{"a", 0, 0, 20, 10}, {"b", 500, 0, 300, 400}, {"c", 900, 0, 30, 30}});
        fake(list->getObjectItem(3))->resizable = false;
        list->selectAll();
        list->setActiveObjectIndex(2);
        const clsBoundingBox confinement(0, 0, 10000, 10000);
        ASSERT_TRUE(list->sizeSelection(&confinement, c.reference));
        EXPECT_EQ(boxes(*list), c.boxes) << c.reference;
    }
    auto list = listOf({{"a", 0, 0, 20, 10}, {"b", 500, 0, 300, 400}});
    list->selectAll();
    // With reference 3 and no confinement box the call refuses, although both objects are
    // selected.
    EXPECT_FALSE(list->sizeSelection(nullptr, 3));
}

TEST(ObjectArrangement, SpacingPlacesEachObjectBeyondThePreviousOne) {
    // Left edges 500, 0 and 200 in stacking order.
    auto list = listOf({{"a", 500, 0, 100, 100}, {"b", 0, 0, 50, 100}, {"c", 200, 0, 80, 100}});
    const clsBoundingBox confinement(0, 0, 10000, 10000);
    // None of these objects is selected, so spacing works on the members of the list it is called
    // on. They are taken by their left edges, b, c, a, and not in stacking order.
    ASSERT_TRUE(list->setInterspacing(0, 100, &confinement));
    // b stays; c's left edge is b's right edge (49) + 100; a follows c's right edge (228).
    EXPECT_EQ(boxes(*list), "328,0,100,100 0,0,50,100 149,0,80,100");

    struct Case {
        int32_t spacing;
        const char *second;
    };
    // Edges are inclusive: 0 shares a row of mils, 1 abuts, a negative spacing overlaps.
    for (const Case &c :
         {Case{0, "0,99,100,100"}, Case{1, "0,100,100,100"}, Case{-10, "0,89,100,100"}}) {
        auto column = listOf({{"low", 0, 700, 100, 100}, {"top", 0, 0, 100, 100}});
        // The first argument 1 spaces downwards. The upper box ends at 99, so the lower one starts
        // at 99 plus the spacing: 99, 100 or 89. It is first in the list but second on the page.
        ASSERT_TRUE(column->setInterspacing(1, c.spacing, &confinement));
        EXPECT_EQ(boxText(*column->getObjectItem(1)), c.second) << c.spacing;
    }
    // A single object has no neighbour to keep a distance from, so the call reports false.
    EXPECT_FALSE(listOf({{"a", 0, 0, 1, 1}})->setInterspacing(0, 10, &confinement));
}
