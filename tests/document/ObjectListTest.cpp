// The object list: membership and naming, the active object, stacking order, pasting and copies.
#include "DocumentTestSupport.h"
#include "document/clsCollObj.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// A list holding rectangles named as given, front first.
std::shared_ptr<clsCollObj> listOf(std::initializer_list<const char *> objectNames) {
    auto list = std::make_shared<clsCollObj>();
    int32_t x = 0;
    for (const char *name : objectNames) {
        list->addObjectToBottom(makeObject(QString::fromUtf8(name), x, 0, 100, 100));
        x += 200;
    }
    return list;
}
} // namespace

TEST(ObjectList, UnnamedObjectsAreNamedAfterTheirIdentifier) {
    auto list = listOf({"rectangle1", "Rectangle4", "ellipse9"});
    auto unnamed = makeObject("", 0, 0, 10, 10);
    ASSERT_TRUE(list->addObject(unnamed));
    EXPECT_EQ(unnamed->getObjectName(), "rectangle5");
    EXPECT_EQ(list->getObjectPosition(unnamed.get()), 1);

    auto named = makeObject("ellipse9", 0, 0, 10, 10, 2);
    ASSERT_TRUE(list->addObjectToBottom(named)); // a taken name is kept
    EXPECT_EQ(names(*list), "rectangle5,rectangle1,Rectangle4,ellipse9,ellipse9");

    clsObjectPtr none;
    ASSERT_TRUE(list->addObject(none));
    ASSERT_TRUE(none);                              // a new empty holder, handed back
    EXPECT_EQ(none->getObjectIdentifier(), "line"); // a new holder holds a line
    EXPECT_EQ(none->getObjectName(), "line1");

    auto empty = std::make_shared<clsObject>();
    empty->setObjectData(14, nullptr); // type 14 creates nothing; the line stays
    EXPECT_EQ(empty->getObjectType(), 14);
    EXPECT_EQ(empty->getObjectIdentifier(), "line");
}

// The name an unnamed object is given follows everything the list went through before. Each
// script's steps run in turn on one list of rectangles; the names given (or answered) are
// collected, "" where a name was refused.
//   ("_" stands for a blank in a name) "+" an unnamed rectangle at the front, "+b" at the back,
//   "=N" one named N, "-N" the member named N removed, "A>B" the member named A renamed B, "?P" the
//   name asked for prefix P,
//   "!1" position 1 removed from the item list itself, "clear", "reread" the list read back
//   from its own record, "paste" a copy of a clipboard's "rectangle1" pasted.
TEST(ObjectList, GivenNamesFollowAdditionsRemovalsAndRenames) {
    const auto run = [](const QString &script) {
        clsCollObj list;
        auto clipboard = std::make_shared<clsCollObj>();
        clipboard->addObject(makeObject("rectangle1", 0, 0, 10, 10));
        const auto member = [&](const QString &name) {
            for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i)
                if (list.getObjectItem(i)->getObjectName() == name) return i;
            ADD_FAILURE() << "no member " << name.toStdString();
            return 0;
        };
        const clsBoundingBox confinement(0, 0, 1000, 1000);
        QStringList given;
        for (QString step : script.split(u' ', Qt::SkipEmptyParts)) {
            step.replace(u'_', u' ');
            if (step == "+" || step == "+b") {
                auto added = makeObject("", 0, 0, 10, 10);
                const bool done =
                    step == "+" ? list.addObject(added) : list.addObjectToBottom(added);
                given << (done ? added->getObjectName() : QString());
            } else if (step.startsWith(u'=')) {
                list.addObjectToBottom(makeObject(step.mid(1), 0, 0, 10, 10));
            } else if (step.startsWith(u'-')) {
                list.removeObject(member(step.mid(1)));
            } else if (step.contains(u'>')) {
                if (const auto renamed = list.getObjectItem(member(step.section(u'>', 0, 0))))
                    renamed->setObjectName(step.section(u'>', 1));
            } else if (step.startsWith(u'?')) {
                given << list.getObjects().getUniqueNameForPrefix(step.mid(1));
            } else if (step == "!1") {
                list.getObjects().getItems().remove(1);
            } else if (step == "clear") {
                list.clearAllObjects();
            } else if (step == "reread") {
                EXPECT_TRUE(list.readObject(list.writeObject()));
            } else if (step == "paste") {
                EXPECT_TRUE(list.pasteObjects(clipboard.get(), &confinement));
                given << list.getObjectItem(1)->getObjectName();
            } else {
                ADD_FAILURE() << "unknown step " << step.toStdString();
            }
        }
        return given.join(u',');
    };
    struct Case {
        const char *script, *given;
    };
    const Case cases[] = {
        // Removing the member of the highest number frees that number; a gap stays a gap.
        {"+ + + -rectangle3 +", "rectangle1,rectangle2,rectangle3,rectangle3"},
        {"+ + + -rectangle2 +b", "rectangle1,rectangle2,rectangle3,rectangle4"},
        {"+ + !1 +", "rectangle1,rectangle2,rectangle2"},
        {"+ + clear +", "rectangle1,rectangle2,rectangle1"},
        {"=rectangle5 =RECTANGLE5 -rectangle5 + -RECTANGLE5 -rectangle6 +",
         "rectangle6,rectangle1"},
        // A member renamed by the user counts under its new name only, in any letter case.
        {"+ + rectangle2>Box +", "rectangle1,rectangle2,rectangle2"},
        {"+ =Box Box>RECTANGLE41 +b", "rectangle1,rectangle42"},
        {"+ =Box Box>RECTANGLE41 rectangle1>rectangle99x +", "rectangle1,rectangle100"},
        {"?rectangle =rectangle4 ?rectangle -rectangle4 ?rectangle",
         "rectangle1,rectangle5,rectangle1"},
        // What counts as the number after the prefix.
        {"=rectangle_7 =rectangle2.5 +", "rectangle8"},
        {"=rectangles9 =rectangle-4 =rectangle +", "rectangle1"},
        {"=rectangle3000000000 =rectangle12 ?rect ?RECTANGLE1", "rect1,RECTANGLE13"},
        {"=12abc =x ?", "13"},
        // The last number there is: refused until the member holding it goes.
        {"=rectangle2147483647 + -rectangle2147483647 +", ",rectangle1"},
        // Members read back or pasted count as any other.
        {"+ + reread +", "rectangle1,rectangle2,rectangle3"},
        {"+ + reread rectangle2>x +", "rectangle1,rectangle2,rectangle2"},
        {"=rectangle1 paste paste", "rectangle2,rectangle3"},
        // Prefixes beyond ASCII: letter case as the Unicode tables have it.
        {"=Größe4 ?GRÖSSE ?größe ?GRÖßE", "GRÖSSE1,größe5,GRÖßE5"},
        {"=ÉTIQUETTE3 ?étiquette ?Étiquette ÉTIQUETTE3>x ?étiquette",
         "étiquette4,Étiquette4,étiquette1"},
        {"=İx3 ?İx ?i̇x", "İx4,i̇x1"},
        {"=\U0001D49C7 ?\U0001D49C", "\U0001D49C8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        clearReports();
        EXPECT_EQ(run(QString::fromUtf8(c.script)), QString::fromUtf8(c.given)) << c.script;
    }
}

TEST(ObjectList, PositionsAreFoundByExactNameAndExistenceIgnoresCase) {
    auto list = listOf({"text1", "text2"});
    auto other = makeObject("TEXT2", 0, 0, 1, 1);
    EXPECT_EQ(list->getObjectPosition(other.get()), 0);
    EXPECT_TRUE(list->doesObjectNameExists("TEXT2"));
    EXPECT_FALSE(list->doesObjectNameExists("text3"));
    EXPECT_EQ(list->getObjectPosition(makeObject("text2", 0, 0, 1, 1).get()), 2);
    EXPECT_EQ(list->getObjectPosition(nullptr), 0);

    clsCollObj empty;
    EXPECT_TRUE(empty.isObjectAtBack(other.get()));
    EXPECT_TRUE(empty.isObjectAtBack(nullptr));
    EXPECT_FALSE(empty.isObjectAtFront(other.get()));
}

TEST(ObjectList, TheActiveObjectWalksRound) {
    auto list = listOf({"a", "b", "c"});
    list->setActiveObjectIndex(3);
    list->setActiveObjectToNext();
    EXPECT_EQ(list->getActiveObjectIndex(), 1);
    list->setActiveObjectToPrevious();
    EXPECT_EQ(list->getActiveObjectIndex(), 3);
    list->setActiveObject(nullptr);
    list->setActiveObjectToNext();
    EXPECT_EQ(list->getActiveObjectIndex(), 1);
    list->setActiveObject(nullptr);
    list->setActiveObjectToPrevious();
    EXPECT_EQ(list->getActiveObject(), nullptr);
    list->setActiveObjectIndex(7);
    EXPECT_EQ(list->getActiveObject(), nullptr);

    auto one = listOf({"a"});
    one->setActiveObjectIndex(1);
    one->setActiveObjectToNext();
    one->setActiveObjectToPrevious();
    EXPECT_EQ(one->getActiveObjectIndex(), 1);
}

TEST(ObjectList, RemovingTheActiveMemberActivatesTheFrontMostSelectedOne) {
    auto list = listOf({"a", "b", "c", "d"});
    list->getObjectItem(3)->setSelected(true);
    list->getObjectItem(4)->setSelected(true);
    list->setActiveObjectIndex(2);
    ASSERT_TRUE(list->removeObject(2));
    EXPECT_EQ(list->getActiveObject()->getObjectName(), "c");
    ASSERT_TRUE(list->removeObject(1)); // not the active one: it stays
    EXPECT_EQ(list->getActiveObject()->getObjectName(), "c");
    list->unselectSelection();
    list->setActiveObjectIndex(1);
    ASSERT_TRUE(list->removeObject(1));
    EXPECT_EQ(list->getActiveObject(), nullptr); // nothing selected
    EXPECT_FALSE(list->removeObject(5));
    EXPECT_EQ(names(*list), "d");
}

TEST(ObjectList, ResetActiveObjectKeepsASelectedOneElseTakesTheFrontMostSelected) {
    auto list = listOf({"a", "b", "c"});
    list->getObjectItem(2)->setSelected(true);
    list->getObjectItem(3)->setSelected(true);
    list->setActiveObjectIndex(3);
    list->resetActiveObject();
    EXPECT_EQ(list->getActiveObjectIndex(), 3);
    list->setActiveObjectIndex(1); // not selected
    list->resetActiveObject();
    EXPECT_EQ(list->getActiveObjectIndex(), 2);
}

TEST(ObjectList, StackingMoves) {
    auto list = listOf({"a", "b", "c"});
    list->setActiveObjectIndex(3);
    EXPECT_TRUE(list->isActiveObjectAtBack());
    EXPECT_TRUE(list->bringObjectToTop(list->getActiveObjectIndex()));
    EXPECT_EQ(names(*list), "c,a,b");
    EXPECT_TRUE(list->isActiveObjectAtFront());
    EXPECT_TRUE(list->lowerObject(QVariant(1)));
    EXPECT_EQ(names(*list), "a,c,b");
    EXPECT_TRUE(list->raiseObject(QVariant(QStringLiteral("3"))));
    EXPECT_EQ(names(*list), "a,b,c");
    EXPECT_FALSE(list->raiseObject(QVariant(QStringLiteral("x"))));
    EXPECT_FALSE(list->sendObjectToBottom(3));
    EXPECT_TRUE(list->sendObjectToBottom(1));
    EXPECT_EQ(names(*list), "b,c,a");
}

TEST(ObjectList, PastedCopiesComeToTheFrontInOrderWithUniqueNames) {
    auto clipboard = std::make_shared<clsCollObj>();
    for (const char *name : {"text1", "text2", "text3"})
        clipboard->addObjectToBottom(makeObject(name, 5000, 0, 100, 100, 5));
    clipboard->getObjectItem(2)->setSelected(true);
    auto layer = listOf({"TEXT2", "rectangle1"});

    const clsBoundingBox confinement(0, 0, 1000, 1000);
    ASSERT_TRUE(layer->pasteObjects(clipboard.get(), &confinement));
    EXPECT_EQ(names(*layer), "text1,text4,text3,TEXT2,rectangle1");
    EXPECT_EQ(layer->getActiveObjectIndex(), 1);
    EXPECT_TRUE(layer->getObjectItem(2)->isSelected()); // flags travel with the copy
    // Each copy was pulled back to touch the confinement box.
    EXPECT_EQ(boxText(*layer->getObjectItem(1)), "999,0,100,100");
    // The copies are copies.
    EXPECT_NE(layer->getObjectItem(1)->getObjectData(),
              clipboard->getObjectItem(1)->getObjectData());
    EXPECT_EQ(boxText(*clipboard->getObjectItem(1)), "5000,0,100,100");

    EXPECT_FALSE(layer->pasteObjects(clipboard.get(), nullptr));
    EXPECT_FALSE(layer->pasteObjects(nullptr, &confinement));
    EXPECT_EQ(layer->getNumberOfObjects(), 5);
}

TEST(ObjectList, CopiesShareNoHolderAndKeepTheActivePosition) {
    auto source = listOf({"a", "b", "c"});
    source->setActiveObjectIndex(2);
    clsCollObj copy;
    copy.assignObject(*source);
    EXPECT_EQ(names(copy), "a,b,c");
    EXPECT_EQ(copy.getActiveObjectIndex(), 2);
    EXPECT_NE(copy.getActiveObject(), source->getActiveObject());
    fake(source->getObjectItem(1))->box.setX(777);
    EXPECT_EQ(boxText(*copy.getObjectItem(1)), "0,0,100,100");
}

TEST(ObjectList, ClearingUnloadsTheGripsAndForgetsTheActiveObject) {
    auto list = listOf({"a", "b"});
    auto controls = std::make_shared<ImageControlArray>();
    list->selectAll();
    ASSERT_TRUE(list->loadSelectors(controls, true));
    EXPECT_EQ(controls->loadedCount(), 16);
    list->clearAllObjects();
    EXPECT_EQ(controls->loadedCount(), 0);
    EXPECT_EQ(list->getNumberOfObjects(), 0);
    EXPECT_EQ(list->getActiveObject(), nullptr);
}
