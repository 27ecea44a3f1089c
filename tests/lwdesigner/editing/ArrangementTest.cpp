// Group and Ungroup (nested three deep, with undo and redo), Make Symmetric and Stretch To of
// the Arrange menu.
#include "EditingTestSupport.h"

#include "document/clsObjectGroup.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"

using namespace edittest;

namespace {
// The helpers describe the layer as short strings, so that nesting, order and selection can each
// be compared in one line.
class Arrangement : public EditingFixture {
protected:
    // A failed assertion here leaves only the helper; the calling test is marked as failed but
    // goes on.
    void menu(const char *entry) {
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(entry) + "_Click")) << entry;
    }
    // Selects by name because grouping and ungrouping shift positions. The order of the names does
    // not matter, and a name that no object carries is passed over silently. The active object is
    // reset last, once the new selection is complete.
    void selectNamed(const QStringList &names) {
        objects()->unselectSelection();
        for (int32_t i = 1; i <= objects()->getNumberOfObjects(); ++i)
            if (names.contains(objects()->getObjectItem(i)->getObjectName()))
                objects()->getObjectItem(i)->setSelected(true);
        objects()->resetActiveObject();
    }
    // The layer, front first: each object by the left edge it was given ("r400"), a group as
    // "group(member, ...)". Ungrouping names the members anew, so names would not tell.
    static QString layout(const clsCollObj &list) {
        QStringList items;
        for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i)
            items << describe(*list.getObjectItem(i));
        return items.join(", ");
    }
    // Calls itself for the members of a group and stops at an object whose data is not a group. A
    // group of the rectangles at 400 and 700, grouped again with the one at 1000, gives
    // "group(group(r400, r700), r1000)". The left edges used in a test must differ, or two objects
    // could not be told apart.
    static QString describe(const clsObject &object) {
        const auto group = std::dynamic_pointer_cast<clsObjectGroup>(object.getObjectData());
        if (!group) return QStringLiteral("r%1").arg(object.getBoundingBox()->getX());
        QStringList members;
        for (int32_t i = 1; i <= group->getNumberOfObjects(); ++i)
            members << describe(*group->getObjectItem(i));
        return QStringLiteral("group(%1)").arg(members.join(", "));
    }
    // Names are separated by a space, which lets a caller count the selected objects by splitting
    // the result.
    QString selectedNames() const {
        QStringList names;
        const auto selection = objects()->getSelection();
        for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i)
            names << selection->getObjectItem(i)->getObjectName();
        return names.join(" ");
    }
};
} // namespace

// Builds three levels of groups, takes them apart again and then walks the six records back and
// forth. The saved document is kept at three points, ungrouped, fully grouped and taken apart, as
// the reference for undo and redo.
TEST_F(Arrangement, GroupsNestThreeDeepAndUngroupStepByStepWithUndoAndRedo) {
    addRectangle(100, 100, 200, 200);  // rectangle1
    addRectangle(400, 100, 200, 200);  // rectangle2
    addRectangle(700, 100, 200, 200);  // rectangle3
    addRectangle(1000, 100, 200, 200); // rectangle4
    addRectangle(1300, 100, 200, 200); // rectangle5, never selected
    const QString original = saved();

    selectNamed({"rectangle2", "rectangle3"});
    menu("mnuGroup");
    // The group stands at the front, wherever its members stood, and is the selection.
    EXPECT_EQ(layout(*objects()), "group(r400, r700), r100, r1000, r1300");
    const QString inner = objects()->getObjectItem(1)->getObjectName();
    EXPECT_TRUE(inner.startsWith("objectgroup")) << inner.toStdString();
    EXPECT_EQ(selectedNames(), inner);
    // The inner group is chosen by the name read after grouping, as its name is generated by the
    // program.
    selectNamed({inner, "rectangle4"});
    menu("mnuGroup");
    const QString middle = objects()->getObjectItem(1)->getObjectName();
    selectNamed({middle, "rectangle1"});
    menu("mnuGroup");
    const QString outer = objects()->getObjectItem(1)->getObjectName();
    // Each new group goes to the front, so it comes first among the members of the next one. That
    // is why r100, once the front-most object, ends up last inside the outer group.
    EXPECT_EQ(layout(*objects()), "group(group(group(r400, r700), r1000), r100), r1300");
    EXPECT_EQ(objects()->getActiveObject()->getObjectName(), outer);
    const QString grouped = saved();
    EXPECT_EQ(history()->getBackwardHistoryCount(), 3);

    // Ungroup gives back the group's members where the group stood, selected, the first active;
    // an inner group comes back as one object.
    menu("mnuUngroup");
    // Only the outermost level is opened: its two members take its place, ahead of r1300, which
    // was never part of a group.
    EXPECT_EQ(layout(*objects()), "group(group(r400, r700), r1000), r100, r1300");
    EXPECT_EQ(selectedNames().split(' ').size(), 2);
    EXPECT_EQ(objects()->getActiveObjectIndex(), 1);
    // Ungroup has left both members selected, so the remaining group must be selected alone before
    // the next step. It is fetched by position, because its name may be a new one.
    selectNamed({objects()->getObjectItem(1)->getObjectName()});
    menu("mnuUngroup");
    selectNamed({objects()->getObjectItem(1)->getObjectName()});
    menu("mnuUngroup");
    // Taking the groups apart is not an undo: the members stay in the order the nesting gave them,
    // and r100 does not return to the front.
    EXPECT_EQ(layout(*objects()), "r400, r700, r1000, r100, r1300");
    // The members keep their own boxes.
    EXPECT_EQ(boxOf(*objects()->getObjectItem(3)), "1000,100 200x200");
    EXPECT_EQ(history()->getBackwardHistoryCount(), 6);
    const QString ungrouped = saved();

    // The first three undos take back the three Ungroup steps, the next three the Group steps. The
    // documents are compared as saved, so names, order and selection state count as far as they
    // are written out.
    for (int i = 0; i < 3; ++i) menu("EditUndo");
    EXPECT_EQ(saved(), grouped);
    for (int i = 0; i < 3; ++i) menu("EditUndo");
    EXPECT_EQ(saved(), original);
    for (int i = 0; i < 6; ++i) menu("EditRedo");
    EXPECT_EQ(saved(), ungrouped);
}

// Both entries are handled, so the menu helper does not fail; the refusal shows in the unchanged
// layer and the empty history.
TEST_F(Arrangement, GroupNeedsTwoObjectsAndUngroupAGroup) {
    addRectangle(100, 100, 200, 200);
    addRectangle(400, 100, 200, 200);
    selectNamed({"rectangle1"});
    menu("mnuGroup");
    menu("mnuUngroup");
    EXPECT_EQ(layout(*objects()), "r100, r400");
    EXPECT_EQ(history()->getBackwardHistoryCount(), 0);
}

TEST_F(Arrangement, SymmetryAndStretchReshapeTheOneSelectedObject) {
    struct Case {
        const char *name;
        int32_t type; // 1 rectangle, 2 ellipse, 4 picture
        int32_t x, y, width, height;
        double line;
        const char *entry;
        const char *box;
    };
    // Adjust Height sets the height to the width and Adjust Width the reverse; the top left corner
    // stays. Stretching fits the drawn extent to the label of 4000 x 3000 mils: a 20-mil outline
    // takes 10 on each side, which gives left 10 and width 4000 - 20 = 3980. The ellipse with 10
    // mils gets top 5 and height 2990. A picture has no outline here and fills the label.
    const Case kCases[] = {
        {"Adjust Height", 1, 100, 200, 3000, 1000, 0, "mnuSymmetricHeight", "100,200 3000x3000"},
        {"Adjust Width", 1, 100, 200, 3000, 1000, 0, "mnuSymmetricWidth", "100,200 1000x1000"},
        {"Stretch a 20-mil outline across", 1, 500, 600, 700, 800, 20, "EditStretchWidth",
         "10,600 3980x800"},
        {"Stretch an ellipse down", 2, 500, 600, 700, 800, 10, "EditStretchHeight",
         "500,5 700x2990"},
        {"Stretch a picture both ways", 4, 500, 600, 700, 800, 0, "EditStretchBoth",
         "0,0 4000x3000"},
        {"Stretch a picture across", 4, 500, 600, 700, 800, 0, "EditStretchWidth",
         "0,600 4000x800"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        objects()->clearAllObjects();
        // Emptied in each round, so that the count of 1 below belongs to the command of this case
        // alone.
        history()->assignObject(clsEditHistory());
        auto holder = modClasses::createObject(c.type);
        // The holder is the same for all kinds, so the class of its data decides which setters
        // apply. The outline width is set for rectangles and ellipses only.
        if (auto *box = dynamic_cast<clsRectangle *>(holder->getObjectData().get())) {
            box->setLeft(c.x), box->setTop(c.y), box->setWidth(c.width), box->setHeight(c.height);
            box->getDrawProperties()->setDrawWidth(c.line);
        } else if (auto *oval = dynamic_cast<clsEllipse *>(holder->getObjectData().get())) {
            oval->setLeft(c.x), oval->setTop(c.y), oval->setWidth(c.width);
            oval->setHeight(c.height);
            oval->getDrawProperties()->setDrawWidth(c.line);
        } else if (auto *picture = dynamic_cast<clsImage *>(holder->getObjectData().get())) {
            picture->setLeft(c.x), picture->setTop(c.y), picture->setWidth(c.width);
            picture->setHeight(c.height);
        }
        addObject(holder)->setSelected(true);
        objects()->setActiveObjectIndex(1);
        menu(c.entry);
        // Read through the holder made above, so the command has to reshape this very object and
        // not put another in its place.
        EXPECT_EQ(boxOf(*holder), c.box);
        EXPECT_EQ(history()->getBackwardHistoryCount(), 1);
        EXPECT_EQ(history()->getPreviousOperationType(), 7);
    }
}

// A stretch moves the end points to 0 and to the full 4000 or 3000, and the end with the larger
// coordinate stays the larger one. A line from (1000, 900) to (3000, 100) stretched both ways runs
// from (0, 3000) to (4000, 0).
TEST_F(Arrangement, StretchingALineKeepsItsDirection) {
    struct Case {
        const char *name;
        int32_t x1, y1, x2, y2;
        const char *entry;
        int32_t ex1, ey1, ex2, ey2;
    };
    const Case kCases[] = {
        {"drawn from right to left, across", 3000, 100, 1000, 500, "EditStretchWidth", 4000, 100, 0,
         500},
        {"drawn left to right, down", 1000, 100, 3000, 500, "EditStretchHeight", 1000, 0, 3000,
         3000},
        {"vertical, across: X1 equal to X2 counts as right to left", 500, 100, 500, 900,
         "EditStretchWidth", 4000, 100, 0, 900},
        {"drawn bottom to top, both ways", 1000, 900, 3000, 100, "EditStretchBoth", 0, 3000, 4000,
         0},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        objects()->clearAllObjects();
        auto holder = modClasses::createObject(0);
        // A borrowed pointer: the holder owns the line and stays in scope until the ends have been
        // compared.
        auto *line = dynamic_cast<clsLine *>(holder->getObjectData().get());
        line->setX1(c.x1), line->setY1(c.y1), line->setX2(c.x2), line->setY2(c.y2);
        addObject(holder)->setSelected(true);
        objects()->setActiveObjectIndex(1);
        menu(c.entry);
        // The four coordinates are checked one by one, because the bounding box is the same for
        // both directions of a line.
        EXPECT_EQ(line->getX1(), c.ex1);
        EXPECT_EQ(line->getY1(), c.ey1);
        EXPECT_EQ(line->getX2(), c.ex2);
        EXPECT_EQ(line->getY2(), c.ey2);
    }
}
