// Cut, Copy, Paste and Delete with the designer's own object clipboard: what the copies are
// called, where they land, what becomes the selection, and what stays untouched (the clipboard's
// content, the desktop's clipboard).
#include "EditingTestSupport.h"

#include "document/clsClipboard.h"
#include "lwdesigner/editing/modEditOperations.h"
#include "objects/clsLine.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace edittest;

namespace {
// Each test starts with the same three rectangles, which do not overlap, so a point or a box
// identifies one of them.
class Clipboard : public EditingFixture {
protected:
    // The rectangles are added front first, so position n is rectangle n until a command changes
    // the layer. Pasted copies go in front and shift these positions.
    void SetUp() override {
        EditingFixture::SetUp();
        addRectangle(100, 100, 500, 400);   // rectangle1
        addRectangle(1000, 800, 600, 300);  // rectangle2
        addRectangle(2000, 1500, 400, 400); // rectangle3
    }
    void menu(const char *entry) {
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(entry) + "_Click")) << entry;
    }
    // A star after the name marks a selected object, as in "rectangle1* 100,100 500x400". It
    // serves for a layer and for the clipboard's content alike.
    static QString listed(const clsCollObj &list) {
        QStringList items;
        for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i) {
            const auto object = list.getObjectItem(i);
            items << object->getObjectName() + (object->isSelected() ? "*" : "") + " " +
                         boxOf(*object);
        }
        return items.join(", ");
    }
    std::shared_ptr<clsClipboard> board() const { return main->clipboard(); }
};
} // namespace

TEST_F(Clipboard, PastedCopiesLieOnTheOriginalsAtTheFrontWithNewNamesAsTheSelection) {
    // The desktop's clipboard is given a known text first, so that the check at the end can show
    // that neither copying nor pasting replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("from another program"));
    select({2, 3});
    menu("EditCopy");
    EXPECT_EQ(board()->getNumOfItems(), 2);
    menu("EditPaste");
    // Naming runs from the last copy to the first: the copy of rectangle3 becomes rectangle4, then
    // that of rectangle2 becomes rectangle5. The stars show that the originals were not selected
    // afterwards.
    EXPECT_EQ(listed(*objects()).toStdString(),
              "rectangle5* 1000,800 600x300, rectangle4* 2000,1500 400x400, "
              "rectangle1 100,100 500x400, rectangle2 1000,800 600x300, "
              "rectangle3 2000,1500 400x400");
    // The copies are named from the last to the first; the first copy is the active object.
    EXPECT_EQ(objects()->getActiveObjectIndex(), 1);
    EXPECT_EQ(window->editor().getToolSelected(), 1);
    // Pasting again makes another set; the clipboard keeps what was copied.
    menu("EditPaste");
    // Three originals and two sets of two copies.
    EXPECT_EQ(objects()->getNumberOfObjects(), 7);
    EXPECT_TRUE(objects()->getObjectItem(1)->getObjectName().startsWith("rectangle"));
    EXPECT_NE(objects()->getObjectItem(1)->getObjectName(), "rectangle5");
    // The clipboard's objects keep their original names, so renaming a pasted copy must not reach
    // back into the clipboard.
    EXPECT_EQ(listed(*board()->getCopiedObjects()).toStdString(),
              "rectangle2* 1000,800 600x300, rectangle3* 2000,1500 400x400");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "from another program");
}

TEST_F(Clipboard, AnotherDocumentTakesTheCopiesUnderTheirOwnNames) {
    select({1});
    menu("EditCut");
    EXPECT_EQ(objects()->getNumberOfObjects(), 2);
    frmOUDoc *other = openWindow(makeLabel());
    ASSERT_NE(other, nullptr);
    // The view is set before pasting, because a copy that lies outside it would be moved and the
    // expected position 100,100 would not hold.
    other->centerViewArea(100);
    other->redisplayCanvas(100, true);
    menu("EditPaste");
    const auto pasted = other->editor().getDocLayers()->getCurrentLayer()->getObjects();
    // The name rectangle1 is still free in the new document, so the copy needs no new one.
    EXPECT_EQ(listed(*pasted).toStdString(), "rectangle1* 100,100 500x400");
}

// The expected place is worked out here from the view area rather than written as numbers, so the
// test does not depend on the exact size of the window.
TEST_F(Clipboard, ACopyFromOutsideTheViewLandsTouchingTheViewShrunkByATenth) {
    select({1});
    menu("EditCopy");
    window->setViewArea(400, 2600, 2200); // the copied rectangle lies up and to the left
    window->redisplayCanvas(400, true);
    clsBoundingBox pasteArea;
    pasteArea.assignObject(window->editor().getViewArea().get());
    pasteArea.shrinkCenteredBy(10);
    // Rectangle1 covers columns 100 to 599 and rows 100 to 499. Unless the shrunk area begins
    // beyond both, the copy would not have to move in both directions and the checks below would
    // not apply.
    ASSERT_GT(pasteArea.getXMin(), 599);
    ASSERT_GT(pasteArea.getYMin(), 499);
    menu("EditPaste");
    const auto copy = objects()->getObjectItem(1)->getBoundingBox();
    // Touching means sharing one column and one row: the copy's last column is the area's first,
    // and the same holds for the rows.
    EXPECT_EQ(copy->getXMax(), pasteArea.getXMin());
    EXPECT_EQ(copy->getYMax(), pasteArea.getYMin());
    // The copy is moved, not cut down to fit.
    EXPECT_EQ(copy->getWidth(), 500);
    // One still meeting the area keeps its place.
    select({4});
    menu("EditCopy");
    menu("EditPaste");
    EXPECT_EQ(boxOf(*objects()->getObjectItem(1)), "2000,1500 400x400");
}

// The layer is hidden after copying, so the hidden state can only affect the paste. The count goes
// from three to four and a record is made as usual.
TEST_F(Clipboard, PasteDoesNotLookAtTheCurrentLayersVisibility) {
    select({1});
    menu("EditCopy");
    window->editor().getDocLayers()->getCurrentLayer()->setVisible(false);
    menu("EditPaste");
    EXPECT_EQ(objects()->getNumberOfObjects(), 4);
    EXPECT_EQ(history()->getPreviousOperationType(), 3);
}

// Cut and Delete with an empty selection must not clear the clipboard either: it still holds
// rectangle1 from the earlier copy.
TEST_F(Clipboard, NothingSelectedOrADragUnderWayKeepsTheLayerAndACutDuringADragOnlyCopies) {
    select({1});
    menu("EditCopy");
    select({});
    menu("EditCut");
    menu("EditDelete");
    EXPECT_EQ(listed(*board()->getCopiedObjects()).toStdString(), "rectangle1* 100,100 500x400");
    select({3});
    // The left button pressed on the selected object and moved, not let go.
    modShellState::currentTool() = 1;
    // The point lies inside rectangle3, which covers 2000 to 2399 and 1500 to 1899, so the press
    // takes hold of the selected object.
    window->picDoc_MouseDown(1, 0, 2200, 1700);
    window->picDoc_MouseMove(1, 0, 2250, 1750);
    // Without a move drag really under way, the cut below would remove the object and the test
    // would prove nothing about drags.
    ASSERT_EQ(window->editor().getDragState(), DragState::Move);
    menu("EditCut");
    EXPECT_EQ(objects()->getNumberOfObjects(), 3);
    // The copy has the box from before the drag, although the pointer has already moved by 50 mils
    // each way.
    EXPECT_EQ(listed(*board()->getCopiedObjects()).toStdString(), "rectangle3* 2000,1500 400x400");
    EXPECT_EQ(history()->getBackwardHistoryCount(), 0);
    // Ends the drag, so that the test does not leave it open.
    window->editor().cancelInteraction();
}

// The first and the last rectangle are deleted, leaving the middle one, so undo has to put the
// objects back at two separate places in the order, not just at one end.
TEST_F(Clipboard, UndoOfADeleteGivesBackTheObjectsWithTheirSelection) {
    select({1, 3});
    menu("EditDelete");
    EXPECT_EQ(listed(*objects()).toStdString(), "rectangle2 1000,800 600x300");
    menu("EditUndo");
    EXPECT_EQ(listed(*objects()).toStdString(),
              "rectangle1* 100,100 500x400, rectangle2 1000,800 600x300, "
              "rectangle3* 2000,1500 400x400");
}

TEST_F(Clipboard, ThePositionBoxesMoveAndResizeWithTheObjectsLocks) {
    // A line takes its new extent through resize, not through its edges.
    auto holder = modClasses::createObject(0);
    auto *line = dynamic_cast<clsLine *>(holder->getObjectData().get());
    line->setX1(3000), line->setY1(2000), line->setX2(3500), line->setY2(2600);
    addObject(holder);
    modEditOperations::resizeObject(frmOUDoc::editorOf(window), holder, 1000, 300);
    EXPECT_EQ(boxOf(*holder), "3000,2000 1000x300");
    // The last two arguments are offsets, not a position: 1000 - 50 = 950 and 800 + 25 = 825.
    // Position 2 is still rectangle2, as the line was added behind the rectangles.
    modEditOperations::moveObject(frmOUDoc::editorOf(window), objects()->getObjectItem(2), -50, 25);
    EXPECT_EQ(boxOf(*objects()->getObjectItem(2)), "950,825 600x300");
    // One record for the resize and one for the move.
    EXPECT_EQ(history()->getBackwardHistoryCount(), 2);
    EXPECT_EQ(history()->getPreviousOperationType(), 7);
}
