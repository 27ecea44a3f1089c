// The holder as a label outline or cut-out, its placement in a view, the area to repaint for two
// objects, and its property dialog.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/IPropertyEditor.h"
#include "document/clsDocument.h"
#include "document/modClasses.h"
#include "graphics/clsUpdateArea.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// A holder made while no line can be created holds no object at all.
clsObjectPtr emptyHolder() {
    // The registration is static and so shared by later holders. The null factory must be in place
    // before the holder is built, since the constructor creates its line at once.
    clsObject::registerConcreteClass(0, nullptr);
    auto holder = std::make_shared<clsObject>();
    // Puts a working line factory back before returning. Without it, each holder built later in
    // the same process would start with no object as well.
    clsObject::registerConcreteClass(
        0, [] { return std::make_shared<FakeObject>(FakeObject::Line, "line"); });
    return holder;
}

class FakeEditor : public IPropertyEditor {
public:
    bool accept = false;
    QStringList calls;
    std::shared_ptr<clsObject> original;
    void setOriginalObject(std::shared_ptr<clsObject> &object) override {
        calls << "setOriginalObject";
        original = object;
    }
    std::shared_ptr<clsObject> getOriginalObject() const override { return original; }
    std::shared_ptr<clsObject> fetchCurrentObject() override { return original; }
    // Only whether a document came is logged; the document itself is not kept, and getDocument
    // answers null.
    void setDocument(std::shared_ptr<clsDocument> document) override {
        calls << (document ? "setDocument" : "setDocument none");
    }
    std::shared_ptr<clsDocument> getDocument() const override { return nullptr; }
    // The flag is written as a number, so true is logged as "hideApply 1".
    void hideApply(bool hide) override { calls << QStringLiteral("hideApply %1").arg(hide); }
    bool isAccepted() const override { return accept; }
    void setAccepted(bool accepted) override { accept = accepted; }
    void show() override { calls << "show"; }
};

// Joins the boxes of all tiles with blanks. Tile positions count from 1, and an area without tiles
// gives an empty text.
QString tiles(const clsUpdateArea &area) {
    QStringList out;
    for (int32_t i = 1; i <= area.getNumberOfTiles(); ++i) out << boxText(area.getTile(i).get());
    return out.join(u' ');
}
} // namespace

// One object goes through the whole table, so each expected box also carries the values set by the
// rows before it. A half goes to the even neighbour: 1234.5 becomes 1234, but 1235.5 becomes 1236.
TEST(HolderOutline, ValuesOfTheBoxAreSetRoundedHalvesToEven) {
    auto outline = makeObject("outline", 10, 20, 30, 40);
    struct Case {
        void (clsObject::*set)(double);
        double value;
        const char *box;
    };
    const Case cases[] = {
        {&clsObject::setLabelWidth, 1234.5, "10,20,1234,40"},
        {&clsObject::setLabelWidth, 1235.5, "10,20,1236,40"},
        {&clsObject::setLabelHeight, 99.5, "10,20,1236,100"},
        {&clsObject::setLabelXPos, -2.5, "-2,20,1236,100"},
        {&clsObject::setLabelYpos, 7.4, "-2,7,1236,100"},
        {&clsObject::setLabelWidth, 1e12, "-2,7,1236,100"}, // beyond 32 bits: unchanged
    };
    for (const Case &c : cases) {
        (outline.get()->*c.set)(c.value);
        EXPECT_EQ(boxText(*outline), c.box) << c.value;
    }
    EXPECT_EQ(outline->getLabelXPos(), -2);
    EXPECT_EQ(outline->getLabelYpos(), 7);
    EXPECT_EQ(outline->getLabelWidth(), 1236);
    EXPECT_EQ(outline->getLabelHeight(), 100);

    const auto none = emptyHolder();
    ASSERT_EQ(none->getObjectData(), nullptr);
    // Without an object the getters fall back to 3500 by 2000 at position 0, the same box
    // initializeForOutline starts from.
    EXPECT_EQ(none->getLabelWidth(), 3500);
    EXPECT_EQ(none->getLabelHeight(), 2000);
    EXPECT_EQ(none->getLabelXPos(), 0);
    none->setLabelWidth(10); // nothing to change
    // The fallback size is only an answer to the getters: a holder without an object contains no
    // point, not even its origin.
    EXPECT_FALSE(none->isPointInsideBoundingBox(0, 0));
}

TEST(HolderOutline, ShapesAreRectanglesOrEllipsesAndASameShapeKeepsTheObject) {
    struct Kind {
        int32_t type, shape;
    };
    // Types 1 and 11 both answer as rectangles with shape 0, type 2 is the ellipse with shape 2,
    // and types that are neither answer -1.
    for (const Kind &k : {Kind{1, 0}, Kind{2, 2}, Kind{11, 0}, Kind{3, -1}, Kind{0, -1}})
        EXPECT_EQ(modClasses::createObject(k.type)->getLabelShapeType(), k.shape) << k.type;

    struct Case {
        int32_t type, shape;
        int32_t newType;
        bool sameObject;
    };
    // In these rows shape 2 leads to type 2 and each other shape to type 1, whatever the holder
    // held before. The object is replaced only when the type has to change, so shape 5 on an
    // ellipse makes a new rectangle.
    const Case cases[] = {
        {1, 2, 2, false}, {1, 0, 1, true},  {1, 1, 1, true}, // 0 and 1 name the same rectangle
        {2, 2, 2, true},  {2, 0, 1, false}, {2, 5, 1, false}, {3, 0, 1, false},
    };
    for (const Case &c : cases) {
        auto holder = makeObject("shape", 10, 20, 300, 400, c.type);
        holder->setCombineMode(4);
        holder->setLabelRDW(40);
        // Holding on to the old object keeps its memory in use, so a replacement cannot get the
        // same address and the pointer comparison below stays meaningful.
        const auto before = holder->getObjectData();
        holder->setLabelShapeType(c.shape);
        EXPECT_EQ(holder->getObjectType(), c.newType) << c.type << "->" << c.shape;
        EXPECT_EQ(holder->getObjectData() == before, c.sameObject) << c.type << "->" << c.shape;
        // Box, name and combine mode must survive even when the object behind the holder is
        // exchanged.
        EXPECT_EQ(boxText(*holder), "10,20,300,400");
        EXPECT_EQ(holder->getObjectName(), "shape");
        EXPECT_EQ(holder->getCombineMode(), 4);
        // The corner value is compared only where a rectangle kept its object; an ellipse does not
        // store one at all.
        if (c.type == 1 && c.sameObject) {
            EXPECT_EQ(holder->getLabelRDW(), 40) << c.shape;
        }
    }
}

TEST(HolderOutline, OnlyRectanglesHaveRoundedCorners) {
    auto rectangle = makeObject("r", 0, 0, 10, 10);
    rectangle->setLabelRDW(50);
    // A negative corner value is stored as 0.
    rectangle->setLabelRDH(-3);
    EXPECT_EQ(rectangle->getLabelRDW(), 50);
    EXPECT_EQ(rectangle->getLabelRDH(), 0);
    auto ellipse = makeObject("e", 0, 0, 10, 10, 2);
    ellipse->setLabelRDW(50);
    // For an ellipse the setter changes nothing, as the object's own field shows, and the getter
    // answers a fixed 100. Type 3 gives the same answer.
    EXPECT_EQ(ellipse->getLabelRDW(), 100);
    EXPECT_EQ(fake(ellipse)->rdw, 0);
    EXPECT_EQ(makeObject("t", 0, 0, 1, 1, 3)->getLabelRDH(), 100);
}

TEST(HolderOutline, OutlinesAndCutOutsStartFromTheirDefaults) {
    clsObject outline; // holds a line
    // The argument picks the shape: 0 turns the line into a rectangle, and 2 below makes an
    // ellipse. An outline gets a default size and combine mode 5, while a cut-out starts with an
    // empty box and mode 4.
    outline.initializeForOutline(0);
    EXPECT_EQ(outline.getObjectType(), 1);
    EXPECT_EQ(boxText(outline), "0,0,3500,2000");
    EXPECT_EQ(outline.getLabelRDW(), 0);
    EXPECT_EQ(outline.getCombineMode(), 5);
    clsObject cutout;
    cutout.initializeForCutout(2);
    EXPECT_EQ(cutout.getObjectType(), 2);
    EXPECT_EQ(boxText(cutout), "0,0,0,0");
    EXPECT_EQ(cutout.getCombineMode(), 4);
}

TEST(HolderOutline, AnObjectOutsideTheViewIsBroughtBackToItsEdges) {
    // The box is given as position and size, so the view covers 1000 to 2999 on both axes.
    const clsBoundingBox view(1000, 1000, 2000, 2000);
    struct Case {
        int32_t x, y;
        const char *box;
    };
    // Each axis is handled by itself, and an object outside on either side goes to the left or top
    // edge, not the nearest one. At 900 a width of 100 ends at 999, just outside; at 901 it ends
    // at 1000 and shares one column with the view.
    const Case cases[] = {
        {1500, 0, "1500,1000,100,100"},    // wholly above: down to the top edge, x kept
        {0, 1500, "1000,1500,100,100"},    // wholly left
        {5000, 5000, "1000,1000,100,100"}, // beyond both
        {901, 901, "901,901,100,100"},     // overlapping by a mil: stays
        {900, 1500, "1000,1500,100,100"},  // its last column just before the view's first
        {3000, 1500, "1000,1500,100,100"}, // just right of the last column
    };
    for (const Case &c : cases) {
        auto holder = makeObject("o", c.x, c.y, 100, 100);
        holder->repositionToViewArea(&view);
        EXPECT_EQ(boxText(*holder), c.box) << c.x << "," << c.y;
    }
    auto inside = makeObject("o", 0, 0, 10, 10);
    // A box of width 10 at 0 covers 0 to 9, so its far edge at 10 is already outside.
    EXPECT_TRUE(inside->isPointInsideBoundingBox(9, 9));
    EXPECT_FALSE(inside->isPointInsideBoundingBox(10, 9));
    // Earlier reports are dropped first, so the list compared below holds just the one caused by
    // the missing view.
    clearReports();
    inside->repositionToViewArea(nullptr);
    EXPECT_EQ(reportedNames(), QStringList{"Object.repositionToViewArea"});
}

TEST(HolderOutline, TheCombinedAreaIsOneTileForObjectsThatMeet) {
    auto a = makeObject("a", 0, 0, 100, 100);
    // Starts on the last column and row of the first object, so the two share a single point;
    // together they span 0 to 198, which is 199 wide.
    auto b = makeObject("b", 99, 99, 100, 100);
    auto far = makeObject("far", 1000, 0, 100, 100);
    struct Case {
        const clsObject *first, *second;
        bool grow;
        const char *tiles;
    };
    // Growing adds 125 on every side: 199 becomes 449 and 100 becomes 350. The far object then
    // starts at 875, well past the first one's end at 224, so two tiles remain. If one object is
    // missing there is no tile, not even for the other.
    const Case cases[] = {
        {a.get(), b.get(), false, "0,0,199,199"},
        {a.get(), b.get(), true, "-125,-125,449,449"},
        {a.get(), far.get(), false, "0,0,100,100 1000,0,100,100"},
        {a.get(), far.get(), true, "-125,-125,350,350 875,-125,350,350"},
        {a.get(), nullptr, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tiles(*clsObject::getCombinedUpdateArea(c.first, c.second, c.grow)), c.tiles);
}

TEST(HolderOutline, ThePropertyDialogIsShownOnTheHolderAndTheDocument) {
    auto holder = makeObject("logo", 0, 0, 10, 10);
    auto document = std::make_shared<clsDocument>();
    EXPECT_FALSE(holder->showPropertyEditor(document, false)); // no dialog

    auto editor = std::make_shared<FakeEditor>();
    fake(holder)->editor = editor;
    editor->accept = true;
    EXPECT_TRUE(holder->showPropertyEditor(document, true));
    // The dialog must know document and object before it is shown, since show is where the user
    // would work with them.
    EXPECT_EQ(editor->calls,
              QStringList({"setDocument", "setOriginalObject", "hideApply 1", "show"}));
    // The dialog receives the very holder that was asked, not a copy.
    EXPECT_EQ(editor->original, holder);
    editor->accept = false;
    EXPECT_FALSE(holder->showPropertyEditor(nullptr, false));
    // The dialog refers to the holder while the holder's object refers to the dialog; letting go
    // here breaks that circle.
    editor->original.reset(); // the dialog lets go of the object it edited

    // A holder no one shares cannot be handed to a dialog.
    clearReports();
    // A holder on the stack has no shared owner, so no shared pointer to it can be handed out. The
    // call must answer false and report instead of failing.
    clsObject alone;
    alone.setObjectData(1, fake(holder));
    EXPECT_FALSE(alone.showPropertyEditor(document, false));
    EXPECT_EQ(reportedNames(), QStringList{"showPropertyEditor"});
}
