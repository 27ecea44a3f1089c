// The group dialog on a group nested three deep whose member names collide when joined ("A" +
// "B1" and "AB" + "1") and repeat ("L" twice): every member gets its own node and opens its own
// dialog; what member dialogs change becomes one undoable change of the group.
#include "lwdesigner/dialogs/objects/frmObjectGroup.h"
#include "DialogTestSupport.h"
#include "document/clsEditHistory.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsEllipse.h"
#include "objects/clsLine.h"

#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
using dialogtest::click;
using dialogtest::typeInto;

// The result is null when the object's data is not a group. The helpers below dereference it
// unchecked, so they may only be given groups.
std::shared_ptr<clsObjectGroup> groupOf(const clsObjectPtr &o) {
    return std::dynamic_pointer_cast<clsObjectGroup>(o->getObjectData());
}

// The pointer is copied but the object is shared, so the caller's object gets the name and the
// return value merely lets calls be nested.
clsObjectPtr named(clsObjectPtr o, const char *name) {
    o->setObjectName(name);
    return o;
}

// The type numbers used here are 0 for a line, 1 for a rectangle and 2 for an ellipse, as the
// dialogs opened for them show. Each shape is 300 wide, which the bounds check further down counts
// on.
clsObjectPtr shape(int32_t type, const char *name, int x) {
    auto o = modClasses::createObject(type);
    o->reshape(x, 100, 300, 200);
    return named(o, name);
}

// The members are built and named before the group that takes them, so a nested call reads like
// the tree it makes, innermost shapes first.
clsObjectPtr group(const char *name, std::initializer_list<clsObjectPtr> members) {
    auto g = modClasses::createObject(11);
    for (const auto &m : members) groupOf(g)->addObject(m.get());
    g->setProperty(11, QString());
    return named(g, name);
}

// G: A{B1}, AB{1, deep{E}}, L, L
clsObjectPtr nestedGroup() {
    return group("G", {group("A", {shape(0, "B1", 100)}),
                       group("AB", {shape(1, "1", 200), group("deep", {shape(2, "E", 300)})}),
                       shape(0, "L", 400), shape(0, "L", 500)});
}

QTreeWidget *treeOf(QDialog &d) {
    return d.findChild<QTreeWidget *>("tviewObjectGroup");
}

// The node reached from the root by child indexes.
QTreeWidgetItem *node(QDialog &d, std::initializer_list<int> path) {
    // An empty path gives the root. A wrong index gives null and not a crash, because child()
    // returns null when out of range and the loop then passes that null along.
    QTreeWidgetItem *item = treeOf(d)->topLevelItem(0);
    for (int i : path) item = item ? item->child(i) : nullptr;
    return item;
}

// The item is made current first because a key press acts on the tree's current item, whereas the
// double-click signal carries its item with it. Leaving out the key means a double-click.
void open(QDialog &d, QTreeWidgetItem *item, Qt::Key key = Qt::Key_unknown) {
    treeOf(d)->setCurrentItem(item);
    if (key == Qt::Key_unknown)
        emit treeOf(d)->itemDoubleClicked(item, 0);
    else
        QTest::keyClick(treeOf(d), key);
}

class frmObjectGroupTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        object = nestedGroup();
        place(object);
        // The text is taken after the group has been placed in the document, so it is the state
        // that a single undo has to bring back.
        before = object->writeObject();
    }
    // Positions here count from 1, while the child indexes given to node() count from 0. The
    // ellipse "E" is therefore member({2, 2, 1}) but node {1, 1, 0}.
    clsObjectPtr member(std::initializer_list<int> positions) const {
        clsObjectPtr m = object;
        for (int p : positions) m = groupOf(m)->getObjectItem(p);
        return m;
    }
    clsObjectPtr object;
    QString before;
};

TEST_F(frmObjectGroupTest, EveryMemberHasItsOwnNodeInMemberOrderToAnyDepth) {
    QStringList texts;
    QSet<QString> keys;
    bool collapsed = true;
    answer([&](QDialog &d) {
        // The iterator visits a parent before its children and siblings in order, which is what
        // makes the expected list below depend on member order.
        for (QTreeWidgetItemIterator it(treeOf(d)); *it; ++it) {
            QStringList path;
            // Walking up and prepending gives the path from the root, such as "object
            // group>AB>deep>E".
            for (auto *i = *it; i; i = i->parent()) path.prepend(i->text(0));
            texts << path.join('>');
            keys << frmObjectGroup::nodeKey(*it);
            collapsed = collapsed && !(*it)->isExpanded();
        }
        click(d, "cmdOK");
    });
    // Closing with OK without having opened a member counts as no change: the result is false and
    // no undo record is made.
    EXPECT_FALSE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    // The root is labelled "object group" and not with the group's own name "G".
    EXPECT_EQ(texts, QStringList({"object group", "object group>A", "object group>A>B1",
                                  "object group>AB", "object group>AB>1", "object group>AB>deep",
                                  "object group>AB>deep>E", "object group>L", "object group>L"}));
    // The two "L" nodes have the same path text, so equal counts prove that the keys rest on more
    // than the names.
    EXPECT_EQ(keys.size(), texts.size());
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(undoRecords(), 0);
}

TEST_F(frmObjectGroupTest, AMemberThreeDeepAcceptedIsOneUndoableChangeOfTheGroup) {
    // Answers are used in the order in which dialogs appear. The ellipse dialog opens while the
    // first answer is still running, so it takes the second one, and only then does the first go
    // on to press OK.
    answer([&](QDialog &d) {
        open(d, node(d, {1, 1, 0}), Qt::Key_Return);
        click(d, "cmdOK");
    });
    answer([](QDialog &ellipse) {
        typeInto(ellipse.findChild<QWidget *>("ucTextBoxX"), "4321");
        click(ellipse, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmObjectGroup", "frmEllipse"}));
    EXPECT_EQ(member({2, 2, 1})->getBoundingBox()->getX(), 4321);
    // OK had the group take the moved member into its bounds.
    EXPECT_EQ(object->getBoundingBox()->getX() + object->getBoundingBox()->getWidth(), 4321 + 300);
    EXPECT_EQ(undoRecords(), 1);
    document->getDocumentHistory()->undoLastOperation();
    // The comparison reads the front object from the document again, because the undo has to show
    // in what the document holds.
    EXPECT_EQ(frontObject(document)->writeObject(), before);
}

TEST_F(frmObjectGroupTest, EqualNamesOpenTheirOwnMemberAndGroupNodesOpenNothing) {
    answer([&](QDialog &d) {
        open(d, node(d, {3}), Qt::Key_Space); // the second "L"
        // Only one member answer is queued. If a group node opened a dialog, it would show up in
        // the list of dialogs checked below.
        open(d, node(d, {}));                 // the root
        open(d, node(d, {1}));                // "AB", a group
        open(d, node(d, {1, 1}));             // "deep", a group
        click(d, "cmdOK");
    });
    answer([](QDialog &line) {
        typeInto(line.findChild<QWidget *>("ucX1Box"), "999");
        click(line, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmObjectGroup", "frmLine"}));
    EXPECT_EQ(std::dynamic_pointer_cast<clsLine>(member({4})->getObjectData())->getX1(), 999);
    // The first "L" must be untouched, which shows that the node did not find its member by name.
    EXPECT_NE(std::dynamic_pointer_cast<clsLine>(member({3})->getObjectData())->getX1(), 999);
    // "A"+"B1" and "AB"+"1" are different members.
    answer([&](QDialog &d) {
        open(d, node(d, {0, 0}));
        open(d, node(d, {1, 0}));
        d.close();
    });
    // These two closings serve the dialogs in the order of the open() calls above, first the line
    // "B1" and then the rectangle "1".
    answer([](QDialog &line) { line.close(); });
    answer([](QDialog &rectangle) { rectangle.close(); });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    // The runner keeps the names from the first half of the test as well, so the first two entries
    // are skipped.
    EXPECT_EQ(runner->shownDialogs().mid(2),
              QStringList({"frmObjectGroup", "frmLine", "frmRectangle"}));
}

TEST_F(frmObjectGroupTest, AMemberAppliedThenCancelledIsStillOneUndoableChange) {
    answer([&](QDialog &d) {
        open(d, node(d, {2}));
        click(d, "cmdOK");
    });
    answer([](QDialog &line) {
        typeInto(line.findChild<QWidget *>("ucY1Box"), "777");
        click(line, "cmdApply");
        click(line, "cmdCancel");
    });
    // The result is false because the member's dialog ended in Cancel, yet the applied value stays
    // and is recorded. The return value alone therefore does not tell whether the document has
    // changed.
    EXPECT_FALSE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(std::dynamic_pointer_cast<clsLine>(member({3})->getObjectData())->getY1(), 777);
    EXPECT_EQ(undoRecords(), 1);
    EXPECT_TRUE(document->getDocumentHistory()->needToSave());
    document->getDocumentHistory()->undoLastOperation();
    EXPECT_EQ(frontObject(document)->writeObject(), before);
}
} // namespace
