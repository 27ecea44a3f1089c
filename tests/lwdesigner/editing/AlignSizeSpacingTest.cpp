// Align, Make Same Size and Object Spacing of the Arrange menu, worked case by case: where the
// selected objects end up and whether one undo record was made.
#include "EditingTestSupport.h"

#include "barcode/object/clsBarcode.h"
#include "lwdesigner/controls/ucSize.h"
#include "lwdesigner/editing/frmSpacing.h"

#include <QDialog>
#include <QPushButton>

using namespace edittest;

namespace {
// Left, top, width and height come first, so a plain rectangle is written with four numbers and
// the outline takes its default of 0. Edges are inclusive: x 1000 with width 500 ends at column
// 1499. For a fixed-size shape the outline width is not used.
struct Shape {
    int32_t x, y, width, height;
    double line = 0;        // outline width in mils: the drawn extent grows by half on each side
    bool fixedSize = false; // a barcode whose kind cannot be resized
};

struct Case {
    const char *name;
    std::vector<Shape> shapes;       // front first
    // Positions count from 1, front first, as getObjectItem does. The list must not be empty,
    // because place() takes its front as the active object.
    std::vector<int32_t> selected;   // positions; the first is the active object
    const char *entry;               // the menu entry, "_Click" left out
    // Must be a string, never null: the test looks at its first character to decide whether a
    // dialog answer is needed.
    const char *spacingAnswer;       // the Spacing dialog's button, "" when none is shown
    // Written as boxOf gives them, "left,top widthxheight". Unselected objects are listed too, so
    // a command that touches a bystander fails the case.
    std::vector<const char *> boxes; // every object afterwards, front first
    int32_t records;
};

// The label is 4000 x 3000 mils: its right edge is column 3999, its centre column 1999.5.
const Case kCases[] = {
    {"Left to the label moves one object",
     {{1000, 500, 400, 300}},
     {1},
     "ObjectsAlignDocLeft",
     "",
     {"0,500 400x300"},
     1},
    {"Centre to the label: a half mil goes to the even neighbour",
     {{1000, 500, 501, 300}},
     {1},
     "ObjectsAlignDocCentre",
     "",
     {"1750,500 501x300"}, // 1999.5 - 1250 = 749.5, to 750
     1},
    {"Right to the label moves the block, keeping the objects' places",
     {{1000, 500, 200, 200}, {1500, 900, 300, 100}},
     {1, 2},
     "ObjectsAlignDocRight",
     "",
     {"3200,500 200x200", "3700,900 300x100"},
     1},
    {"Bottom to the label may leave an object off the label",
     {{100, 100, 200, 200}, {300, 2800, 200, 400}},
     {1, 2},
     "ObjectsAlignDocBottom",
     "",
     {"100,-100 200x200", "300,2600 200x400"}, // the block's bottom 3199 onto 2999
     1},
    {"Lefts line up the drawn extents, not the boxes",
     {{1000, 500, 400, 300}, {2000, 1000, 300, 300, 40}},
     {1, 2},
     "ObjectsAlignObjLeft",
     "",
     {"1000,500 400x300", "1020,1000 300x300"},
     1},
    {"Middles to the active object",
     {{1000, 1000, 400, 400}, {2000, 100, 300, 100}},
     {1, 2},
     "ObjectsAlignObjMiddle",
     "",
     {"1000,1000 400x400", "2000,1150 300x100"},
     1},
    {"Bottoms with one selected object do nothing",
     {{1000, 500, 400, 300}, {2000, 100, 300, 100}},
     {2},
     "ObjectsAlignObjBottom",
     "",
     {"1000,500 400x300", "2000,100 300x100"},
     0},
    {"Same Width to the active object",
     {{100, 100, 500, 400}, {2000, 1500, 400, 100}},
     {1, 2},
     "mnuSizeWidth",
     "",
     {"100,100 500x400", "2000,1500 500x100"},
     1},
    {"Same Both to the active object",
     {{100, 100, 500, 400}, {2000, 1500, 400, 100}},
     {1, 2},
     "mnuSizeBoth",
     "",
     {"100,100 500x400", "2000,1500 500x400"},
     1},
    {"Same Height keeps an object that cannot be resized, and still records",
     {{100, 100, 500, 400}, {2000, 1500, 900, 300, 0, true}},
     {1, 2},
     "mnuSizeHeight",
     "",
     {"100,100 500x400", "2000,1500 900x300"},
     1},
    {"Same Size with one selected object does nothing",
     {{100, 100, 500, 400}, {2000, 1500, 400, 100}},
     {2},
     "mnuSizeBoth",
     "",
     {"100,100 500x400", "2000,1500 400x100"},
     0},
    {"Horizontal spacing of 100 mils after an inclusive right edge",
     {{1000, 500, 500, 300}, {2000, 500, 500, 300}},
     {1, 2},
     "mnuSpacingHorizontal",
     "cmdOk",
     {"1000,500 500x300", "1599,500 500x300"}, // 1499 + 100
     1},
    {"Spacing goes by position, not by selection or stacking order",
     {{3000, 100, 200, 100}, {1000, 400, 200, 100}, {2000, 700, 200, 100}},
     {1, 2, 3},
     "mnuSpacingHorizontal",
     "cmdOk",
     {"1598,100 200x100", "1000,400 200x100", "1299,700 200x100"},
     1},
    {"Vertical spacing",
     {{100, 100, 200, 300}, {100, 1000, 200, 100}},
     {1, 2},
     "mnuSpacingVertical",
     "cmdOk",
     {"100,100 200x300", "100,499 200x100"}, // 399 + 100
     1},
    {"Spacing of one selected object records a change of nothing",
     {{100, 100, 200, 300}, {100, 1000, 200, 100}},
     {2},
     "mnuSpacingVertical",
     "cmdOk",
     {"100,100 200x300", "100,1000 200x100"},
     1},
    {"Cancel in the Spacing dialog changes and records nothing",
     {{1000, 500, 500, 300}, {2000, 500, 500, 300}},
     {1, 2},
     "mnuSpacingHorizontal",
     "cmdCancel",
     {"1000,500 500x300", "2000,500 500x300"},
     0},
};

// Holds no state of its own; the layer and the history belong to the fixture and are rebuilt for
// each case by place().
class AlignSizeSpacing : public EditingFixture {
protected:
    // Rebuilds the layer from scratch, so that no case depends on the one before. The shapes keep
    // their order in the table: the first becomes position 1, the front. The record counts
    // expected later hold only as long as adding objects through the fixture makes no record of
    // its own.
    void place(const Case &c) {
        objects()->clearAllObjects();
        history()->assignObject(clsEditHistory());
        for (const Shape &s : c.shapes) {
            // The cast relies on type 7 giving an object whose data is a clsBarcode. The Same
            // Height case needs this kind: its box must stay 900x300 beside an active object 400
            // high, while the command still makes its record.
            if (s.fixedSize) {
                auto holder = modClasses::createObject(7);
                auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
                barcode->setCodeType(1);
                barcode->setLeft(s.x);
                barcode->setTop(s.y);
                barcode->setWidth(s.width);
                barcode->setHeight(s.height);
                addObject(holder);
            } else {
                addRectangle(s.x, s.y, s.width, s.height, s.line);
            }
        }
        // The selection is built anew, so that exactly the positions of the case are selected,
        // whatever adding the shapes left behind.
        objects()->unselectSelection();
        for (int32_t p : c.selected) objects()->getObjectItem(p)->setSelected(true);
        // The active object is the reference for aligning and sizing among objects. With the
        // active one at 1000, an object with a 40-mil outline ends at 1020, because 20 mils of the
        // outline lie outside its box. For Middles the active centre is 1000 + 200 = 1200, so an
        // object 100 high gets the top 1150.
        objects()->setActiveObjectIndex(c.selected.front());
    }
};
} // namespace

// One loop runs the whole table; the trace names the case in a failure message. A mismatch in
// boxes or records lets the remaining cases run, but an entry that is not handled ends the test.
TEST_F(AlignSizeSpacing, WorkedCasesPlaceTheSelectedObjectsAndRecordOneStep) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        place(c);
        // The answer has to be queued before the command starts, since the dialog opens while the
        // command is running.
        if (*c.spacingAnswer) {
            const QString button = QString::fromLatin1(c.spacingAnswer);
            // The button's name is captured by value, because the local string is gone by the time
            // the dialog opens.
            runner->addAnswer(
                [button](QDialog &shown) { shown.findChild<QPushButton *>(button)->click(); });
        }
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(c.entry) + "_Click"));
        QStringList boxes, expected;
        for (int32_t i = 1; i <= objects()->getNumberOfObjects(); ++i)
            boxes << boxOf(*objects()->getObjectItem(i));
        for (const char *box : c.boxes) expected << QString::fromLatin1(box);
        // Joining the lists compares number, order and boxes at once and shows the whole layer on
        // failure. In the case of three unordered objects, the one at 1000 ends at 1199, the next
        // starts at 1299 and ends at 1498, and the last starts at 1598, although it is the
        // front-most.
        EXPECT_EQ(boxes.join(" | ").toStdString(), expected.join(" | ").toStdString());
        EXPECT_EQ(history()->getBackwardHistoryCount(), c.records);
    }
}

// The spacing is kept in mils whatever unit is displayed: 100 mils are 2.54 mm, yet both getters
// are expected to give 100.
TEST_F(AlignSizeSpacing, TheSpacingDialogAsksEachTimeForATenthOfAnInchInTheDocumentsUnit) {
    window->document()->getDocumentSettings()->setDisplayUnit(3); // millimetres
    for (int32_t direction : {0, 1}) {
        // A new dialog is made for each direction. The second must start at 100 and unconfirmed
        // again, although the first was closed with OK.
        frmSpacing dialog;
        dialog.initializeUI(direction, window->document()->getDocumentSettings());
        EXPECT_EQ(dialog.windowTitle(), direction == 0 ? "Horizontal Spacing" : "Vertical Spacing");
        EXPECT_DOUBLE_EQ(dialog.getSpacing(), 100);
        // The size control is compared with a tolerance, which leaves room for a conversion
        // through millimetres.
        EXPECT_NEAR(dialog.ui.ucSize1->getSize(), 100, 0.01);
        EXPECT_FALSE(dialog.getExitStatus());
        // The exit status turns true through this click alone; the dialog is never shown.
        dialog.ui.cmdOk->click();
        EXPECT_TRUE(dialog.getExitStatus());
    }
}
