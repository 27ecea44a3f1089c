// The designs of a document and each design's two sides.
#include "DocumentTestSupport.h"
#include "document/clsCollDesigns.h"
#include "foundation/clsArrayList.h"
#include "foundation/modStringHandler.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// The name is set before the design joins a list, because a design added without one is given a
// numbered name.
clsDesignPtr named(const QString &name) {
    auto design = std::make_shared<clsDesign>();
    design->setObjectName(name);
    return design;
}

// A collection of designs of these names, the first current.
std::shared_ptr<clsCollDesigns> collectionOf(std::initializer_list<const char *> names) {
    auto designs = std::make_shared<clsCollDesigns>();
    // A new collection already holds one design, which has to go before the named ones are added.
    designs->getDesignList().clear();
    for (const char *name : names) designs->addDesign(named(name));
    // Adding a design makes it the current one, so without this line the last name would be
    // current.
    designs->setCurrentDesignIndex(1);
    return designs;
}

QString designNames(const clsCollDesigns &designs) {
    QStringList out;
    for (int32_t i = 1; i <= designs.getNumberOfDesigns(); ++i)
        out << designs.getDesign(i)->getObjectName();
    return out.join(u',');
}

QString currentName(const clsCollDesigns &designs) {
    const auto current = designs.getCurrentDesign();
    // The current design can be null after setCurrentDesign(nullptr); "none" lets a test compare
    // that case as text too.
    return current ? current->getObjectName() : QStringLiteral("none");
}
} // namespace

TEST(Designs, ANewCollectionHoldsOneEmptyCurrentDesign) {
    clsCollDesigns designs;
    ASSERT_EQ(designs.getNumberOfDesigns(), 1);
    EXPECT_EQ(currentName(designs), "Design 1");
    EXPECT_EQ(designs.getCurrentDesignIndex(), 1);
    EXPECT_TRUE(designs.isCurrentDesignAtFront());
    EXPECT_TRUE(designs.isCurrentDesignAtBack());
    // With a single design, next and previous both wrap round to it, so the index stays 1.
    designs.setCurrentDesignToNext();
    designs.setCurrentDesignToPrevious();
    EXPECT_EQ(designs.getCurrentDesignIndex(), 1);
    // The last design cannot be removed, which keeps at least one in the collection.
    EXPECT_FALSE(designs.removeDesign(1));
    EXPECT_EQ(designs.getNumberOfDesigns(), 1);

    clsDesign design;
    EXPECT_EQ(design.getObjectName(), "");
    EXPECT_EQ(design.getDesignSide(), 0);
    // This compares the pointers: the current side is the front collection itself and not a copy,
    // so a change made through one shows in the other.
    EXPECT_EQ(design.getCurrentLayers(), design.getFrontLayers());
    EXPECT_EQ(design.getFrontLayers()->getNumberOfLayers(), 1);
    EXPECT_EQ(design.getBackLayers()->getNumberOfLayers(), 1);
    EXPECT_NE(design.getFrontLayers(), design.getBackLayers());
}

TEST(Designs, TheListNamesAddsRemovesAndMovesTheCurrentDesign) {
    auto designs = collectionOf({"Design 1", "Design 4"});
    auto unnamed = std::make_shared<clsDesign>();
    ASSERT_TRUE(designs->addDesign(unnamed));
    // The new number follows the 4 already in use. Counting the designs would have given "Design
    // 3".
    EXPECT_EQ(unnamed->getObjectName(), "Design 5");
    EXPECT_EQ(designs->getCurrentDesign(), unnamed);
    EXPECT_FALSE(designs->addDesign(nullptr));
    // The list has three designs, so position 8 lies past its end and the design is put last, at
    // position 4. It also becomes current.
    ASSERT_TRUE(designs->addDesignAtPosition(designs->getNumberOfDesigns() + 5, named("far")));
    EXPECT_EQ(designNames(*designs), "Design 1,Design 4,Design 5,far");
    EXPECT_EQ(currentName(*designs), "far");
    EXPECT_EQ(designs->getDesignPosition(unnamed.get()), 3);

    // With four designs the valid positions are 1 to 4. Others are ignored and do not clear the
    // current design.
    for (const int32_t outside : {0, 5, -1}) {
        designs->setCurrentDesignIndex(outside);
        EXPECT_EQ(currentName(*designs), "far") << outside;
    }
    EXPECT_EQ(designs->getDesign(0), nullptr);
    EXPECT_EQ(designs->getDesign(5), nullptr);
    designs->setCurrentDesignToNext();
    EXPECT_EQ(currentName(*designs), "Design 1"); // wraps
    designs->setCurrentDesignToPrevious();
    EXPECT_EQ(currentName(*designs), "far");

    struct Case {
        int32_t current, removed;
        const char *left, *nowCurrent;
    };
    // Removing the current design 2 makes "c" current, as it moves up into that place. Removing
    // the current design 3 leaves nothing there, so the first becomes current. Removing design 3
    // while 1 is current changes nothing for "a".
    for (const Case &c : {Case{2, 2, "a,c", "c"}, Case{3, 3, "a,b", "a"}, Case{1, 3, "a,b", "a"}}) {
        auto three = collectionOf({"a", "b", "c"});
        three->setCurrentDesignIndex(c.current);
        EXPECT_TRUE(three->removeDesign(c.removed));
        EXPECT_EQ(designNames(*three), c.left);
        EXPECT_EQ(currentName(*three), c.nowCurrent);
    }
    EXPECT_FALSE(collectionOf({"a", "b"})->removeDesign(3));
}

TEST(Designs, QuestionsStopAtTheFirstDesignAndSideThatAnswersYes) {
    auto designs = collectionOf({"a", "b", "c"});
    auto first = place(designs->getDesign(1)->getFrontLayers(), makeObject("1", 0, 0, 9, 9));
    auto second = place(designs->getDesign(2)->getFrontLayers(), makeObject("2", 0, 0, 9, 9));
    auto secondBack = place(designs->getDesign(2)->getBackLayers(), makeObject("2b", 0, 0, 9, 9));
    auto third = place(designs->getDesign(3)->getFrontLayers(), makeObject("3", 0, 0, 9, 9));
    // Only the front object of design 2 says yes. The recorded calls then show how far the
    // question went: design 1 answered no and was passed, and the search ended before design 2's
    // back and design 3.
    fake(second)->serialized = true;
    EXPECT_TRUE(designs->isSerialized());
    EXPECT_EQ(fake(first)->calls.filter("isSerialized").size(), 1);
    EXPECT_EQ(fake(second)->calls.filter("isSerialized").size(), 1);
    EXPECT_TRUE(fake(secondBack)->calls.filter("isSerialized").isEmpty()); // the front said yes
    EXPECT_TRUE(fake(third)->calls.filter("isSerialized").isEmpty());

    EXPECT_FALSE(designs->containsAnyDBField());
    fake(third)->dbField = "Town";
    EXPECT_TRUE(designs->containsDBField("Town"));
    EXPECT_FALSE(designs->containsDBField("Street"));
    EXPECT_TRUE(designs->isLinkedWithDB(nullptr));
    EXPECT_FALSE(designs->requiresPrompting());
    fake(secondBack)->prompting = true;
    EXPECT_TRUE(designs->requiresPrompting());
    // Unlike a question, a change must not stop at the first design or side. The 9 x 9 box becomes
    // 18 x 18, and after the move the box on design 2's back reads 1,1,18,18, so both changes got
    // there.
    EXPECT_TRUE(designs->rescale(2.0, 2.0));
    EXPECT_EQ(boxText(*first), "0,0,18,18");
    designs->move(1, 1);
    EXPECT_EQ(boxText(*secondBack), "1,1,18,18");
    designs->correctColors(3, 4);
    EXPECT_EQ(fake(third)->calls.last(), "correctColors 3 4");
}

TEST(Designs, PromptsComeInDesignOrderFrontBeforeBackWithDuplicates) {
    auto designs = collectionOf({"a", "b"});
    const auto a = designs->getDesign(1);
    for (const char *id : {"front one", "front two"})
        fake(place(a->getFrontLayers(), makeObject(id, 0, 0, 9, 9)))->identifier = id;
    fake(place(a->getBackLayers(), makeObject("back", 0, 0, 9, 9)))->identifier = "back";
    fake(place(designs->getDesign(2)->getFrontLayers(), makeObject("b", 0, 0, 9, 9)))->identifier =
        "front one";
    // Prompting is switched on only after the objects are placed, by walking both sides of both
    // designs. Positions count from 1 at each level.
    for (int32_t i = 1; i <= 2; ++i)
        for (const auto &side :
             {designs->getDesign(i)->getFrontLayers(), designs->getDesign(i)->getBackLayers()})
            for (int32_t k = 1; k <= side->getCurrentLayer()->getObjects()->getNumberOfObjects();
                 ++k)
                fake(side->getCurrentLayer()->getObjects()->getObjectItem(k))->prompting = true;
    // Design "a" has two prompting objects on the front and one on the back. Design "b" adds one
    // more, and as its identifier "front one" is already in use, the total of 4 shows that equal
    // prompts are not merged.
    EXPECT_EQ(a->getNumberOfPrompts(), 3);
    EXPECT_EQ(designs->getNumberOfPrompts(), 4);
    const auto prompts = designs->getPrompts();
    QStringList listed;
    for (int32_t i = 1; i <= prompts->getNumberOfItems(); ++i)
        listed << prompts->getItem(i)->writeObject();
    // Within a layer the front-most object comes first.
    EXPECT_EQ(listed.join(u'|'),
              "prompt of front two|prompt of front one|prompt of back|prompt of front one");
}

TEST(Designs, DrawingAndPropertiesReachTheCurrentSideOnly) {
    clsCollDesigns designs;
    const auto design = designs.getCurrentDesign();
    auto front = place(design->getFrontLayers(), makeObject("f", 0, 0, 900, 900));
    auto back = place(design->getBackLayers(), makeObject("b", 0, 0, 900, 900));
    // Side 1 is the back, so the property calls and the drawing below must reach "b" and leave "f"
    // with its first colour.
    design->setDesignSide(1);
    EXPECT_TRUE(designs.setProperty(1, 0x00FF00));
    EXPECT_EQ(fake(back)->fillColor, 0x00FF00);
    EXPECT_EQ(fake(front)->fillColor, 0x0000FF);
    // The value of the active object of the current side's current layer.
    design->getBackLayers()->getCurrentLayer()->getObjects()->setActiveObject(back);
    EXPECT_EQ(designs.getProperty(1).toInt(), 0x00FF00);
    TestCanvas canvas;
    designs.draw(&canvas.context);
    EXPECT_EQ(fake(back)->calls.filter("draw").size(), 1);
    EXPECT_TRUE(fake(front)->calls.filter("draw").isEmpty());
    EXPECT_EQ(rgbAt(canvas.picture->picture(), 50, 50), 0x00FF00u);

    // Side 2 is the front as the current side, the back by number.
    design->setDesignSide(2);
    EXPECT_EQ(design->getCurrentLayers(), design->getFrontLayers());
    // The number given to getLayers is not the one given to setDesignSide: there 1 chose the back,
    // here 2 does.
    EXPECT_EQ(design->getLayers(2), design->getBackLayers());
    EXPECT_EQ(design->getLayers(0), design->getFrontLayers());

    // Without a current design: neutral answers, nothing drawn.
    designs.setCurrentDesign(nullptr);
    // These calls have to check for a missing current design themselves, as a caller may ask while
    // none is set.
    EXPECT_FALSE(designs.setProperty(1, 0xFF));
    EXPECT_FALSE(designs.getProperty(1).isValid());
    EXPECT_FALSE(designs.isPropertyEditable(1));
    EXPECT_FALSE(designs.isTranslucent());
    std::shared_ptr<clsUpdateArea> area;
    EXPECT_FALSE(designs.translucentDraw(&canvas.context, area));
}

TEST(Designs, LayersMoveWithinTheCurrentSideWithoutBeingLostOrDoubled) {
    struct Case {
        int32_t from, to;
        const char *order;
    };
    // A layer is taken out at "from" and put in at "to", both counted from 1. Moving 1 to 3 puts
    // Layer 1 last, and a target past the end, such as 9, also means last. A source that does not
    // exist, such as 5, or a target of 0 leaves the order alone.
    const Case cases[] = {
        {1, 3, "Layer 2,Layer 3,Layer 1"}, {3, 1, "Layer 3,Layer 1,Layer 2"},
        {5, 1, "Layer 1,Layer 2,Layer 3"}, {1, 0, "Layer 1,Layer 2,Layer 3"},
        {2, 9, "Layer 1,Layer 3,Layer 2"},
    };
    for (const Case &c : cases) {
        clsDesign design;
        const auto side = design.getFrontLayers();
        // A new side starts with a layer of its own, which would be a fourth one beside the three
        // added here.
        side->getLayerList().clear();
        for (int i = 1; i <= 3; ++i) {
            auto layer = std::make_shared<clsLayer>();
            layer->setLayerName(QStringLiteral("Layer %1").arg(i));
            side->getLayerList().addToBottom(layer);
        }
        design.repositionLayer(c.from, c.to);
        EXPECT_EQ(names(*side), c.order) << c.from << " to " << c.to;
    }
    clsDesign single;
    single.repositionLayer(1, 2);
    EXPECT_EQ(names(*single.getFrontLayers()), "Layer 1");
    single.addLayerToDesign(1, std::make_shared<clsLayer>());
    // The unnamed layer goes in at position 1 and is called "Layer 2", as "Layer 1" is taken.
    EXPECT_EQ(names(*single.getFrontLayers()), "Layer 2,Layer 1");
    // Position 2 now holds "Layer 1". Once it is gone "Layer 2" is the only layer left, and the
    // next call must not remove it.
    single.deleteLayerFromDesign(2);
    single.deleteLayerFromDesign(1); // the last layer stays
    EXPECT_EQ(names(*single.getFrontLayers()), "Layer 2");
    EXPECT_EQ(names(*single.getBackLayers()), "Layer 1");
}

TEST(Designs, SidesAreCopiedInAndNoneGivenLeavesOneEmptyLayer) {
    clsDesign design;
    place(design.getFrontLayers(), makeObject("x", 0, 0, 1, 1));
    clsCollLayersPtr none;
    // The argument is taken by reference: a null pointer is replaced by a new collection, so the
    // caller's variable is no longer null afterwards. The object placed before is gone with the
    // old side.
    design.setFrontLayers(none);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(design.getFrontLayers()->getNumberOfLayers(), 1);
    EXPECT_EQ(design.getFrontLayers()->getCurrentLayer()->getObjects()->getNumberOfObjects(), 0);

    auto given = std::make_shared<clsCollLayers>();
    auto object = place(given, makeObject("given", 0, 0, 1, 1));
    design.setBackLayers(given);
    // The original moves after it was handed over. The design must still show the old box, so it
    // holds a copy.
    object->move(10, 10);
    EXPECT_EQ(boxText(*design.getBackLayers()->getCurrentLayer()->getObjects()->getObjectItem(1)),
              "0,0,1,1");
}

TEST(Designs, RecordsRoundTripWithNamesSidesLayersAndTheCurrentPosition) {
    auto designs = collectionOf({"front <1>", "card"});
    designs->getDesign(2)->setDesignSide(1);
    designs->getDesign(2)->getBackLayers()->addLayer(std::make_shared<clsLayer>());
    place(designs->getDesign(2)->getBackLayers(), makeObject("logo", 5, 6, 7, 8, 2));
    designs->setCurrentDesignIndex(2);
    const QString text = designs->writeObject();
    EXPECT_TRUE(text.startsWith("<Designs><NamedList><CurrentItemIndex>2</CurrentItemIndex>"));
    EXPECT_TRUE(text.contains("<Design><ObjectName>front &LT;1&GT;</ObjectName>\r\n"
                              "<DesignSide>0</DesignSide>\r\n<FrontLayers><Layers>"));

    // The reader takes the whole record as well as the text inside its "Designs" tag, and both
    // must give the same collection.
    for (const QString &given : {text, modStringHandler::readTaggedString(text, u"Designs")}) {
        clsCollDesigns read;
        read.readObject(given);
        EXPECT_EQ(designNames(read), "front <1>,card");
        EXPECT_EQ(read.getCurrentDesignIndex(), 2);
        EXPECT_EQ(read.getDesign(2)->getDesignSide(), 1);
        EXPECT_EQ(read.getDesign(2)->getBackLayers()->getNumberOfLayers(), 2);
        // Writing the collection again compares more than the single checks above, as a value lost
        // on the way would change the text.
        EXPECT_EQ(read.writeObject(), text);
    }

    // A design without its side reads the front; a damaged list leaves one design current.
    clsDesign design;
    // The side is set to 1 first, so that 0 afterwards comes from reading the record and not from
    // the default of a new design.
    design.setDesignSide(1);
    design.readObject("<Design><ObjectName>x</ObjectName></Design>");
    EXPECT_EQ(design.getDesignSide(), 0);
    clsCollDesigns damaged;
    // The count says 3 while the text holds two designs. The list is then not taken in part: the
    // collection ends with one design, which is current.
    damaged.readObject(QString(text).replace("<NumberOfItems>2<", "<NumberOfItems>3<"));
    EXPECT_EQ(damaged.getNumberOfDesigns(), 1);
    EXPECT_EQ(damaged.getCurrentDesign(), damaged.getDesign(1));
    // A stored position outside the list makes the first design current.
    clsCollDesigns outside;
    outside.readObject(QString(text).replace("<CurrentItemIndex>2<", "<CurrentItemIndex>7<"));
    EXPECT_EQ(outside.getCurrentDesign(), outside.getDesign(1));
}

TEST(Designs, CopiesAreDeepAndTakeTheCurrentPosition) {
    auto source = collectionOf({"a", "b"});
    source->setCurrentDesignIndex(2);
    auto object = place(source->getDesign(2)->getFrontLayers(), makeObject("o", 1, 2, 3, 4));
    clsCollDesigns copy;
    // The base name belongs to the receiving list. assignObject brings over the designs and the
    // current position but must leave this name alone.
    copy.getDesignList().setBaseName("Other ");
    copy.assignObject(*source);
    EXPECT_EQ(designNames(copy), "a,b");
    EXPECT_EQ(copy.getCurrentDesignIndex(), 2);
    EXPECT_EQ(copy.getDesignList().getBaseName(), "Other ");
    object->move(100, 0);
    EXPECT_EQ(
        boxText(
            *copy.getDesign(2)->getFrontLayers()->getCurrentLayer()->getObjects()->getObjectItem(
                1)),
        "1,2,3,4");
}
