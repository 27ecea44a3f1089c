// The object group: a label object made of copies of other objects.
#include "DocumentTestSupport.h"
#include "document/clsCollObj.h"
#include "document/clsObjectGroup.h"
#include "foundation/clsArrayList.h"
#include "graphics/clsDrawContext.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Checks a group object that keeps its own copies of the objects given to it and treats them as
// one. The helpers build a group from a list of members, reach a member's fake to read its state
// and recorded calls, and wrap a group in a holder object. Tests change the group as a whole and
// then read each member's box, so a wrong share of a resize shows up at the member. Positions
// count from 1. Pointers to a held group or a fake are borrowed, so the group or holder must
// outlive them.
clsObjectGroup groupOf(std::initializer_list<clsObjectPtr> members) {
    clsObjectGroup group;
    for (const auto &m : members) group.addObject(m.get());
    return group;
}

FakeObject *member(const clsObjectGroup &group, int32_t position) {
    return fake(group.getObjectItem(position));
}

QString lineText(const FakeObject *line) {
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(line->x1)
        .arg(line->y1)
        .arg(line->x2)
        .arg(line->y2);
}

// A holder of type 11 around a group of the given members.
clsObjectPtr groupHolder(const QString &name, std::initializer_list<clsObjectPtr> members) {
    auto holder = std::make_shared<clsObject>();
    // Setting type 11 with no data makes the holder create its own empty group, which the cast
    // below relies on. The holder owns that group; the raw pointer is only used to fill it.
    holder->setObjectData(11, nullptr);
    holder->setObjectName(name);
    auto *group = dynamic_cast<clsObjectGroup *>(holder->getObjectData().get());
    for (const auto &m : members) group->addObject(m.get());
    return holder;
}
} // namespace

TEST(ObjectGroup, AnEmptyGroupAnswersNeutrally) {
    clsObjectGroup group;
    // An empty group still answers with a box of one mil at the origin, where an empty object list
    // answers with no box, so callers can measure a group without a null check.
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "0,0,1,1");
    EXPECT_FALSE(group.isResizable());
    EXPECT_FALSE(group.isPointOnObject(0, 0));
    EXPECT_FALSE(group.isSerialized());
    EXPECT_FALSE(group.requiresPrompting());
    EXPECT_FALSE(group.isPropertyEditable(1));
    EXPECT_EQ(group.getNumberOfPrompts(), 0);
    EXPECT_EQ(group.getPrompts()->getNumberOfItems(), 0);
    EXPECT_FALSE(group.getProperty(1).isValid());
    EXPECT_EQ(group.getWin32Region(), nullptr);
    EXPECT_EQ(group.getObjectIdentifier(), "objectgroup");
    // The context has no device attached, so drawing an empty group has to return without needing
    // one.
    clsDrawContext context;
    group.draw(&context);
}

TEST(ObjectGroup, TheBoxIsTheUnionOfTheMembersAndMembersAreCopies) {
    auto a = makeObject("a", 0, 0, 100, 100);
    auto b = makeObject("b", 300, 200, 100, 100);
    clsObjectGroup group = groupOf({a, b});
    // The union runs from 0 to 300 + 100 across and from 0 to 200 + 100 down, hence 400 by 300.
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "0,0,400,300");
    EXPECT_NE(group.getObjectItem(1), a);
    // Moving the source after it was added must leave the group's member where it was, which
    // proves a copy and not a shared pointer.
    a->move(1000, 0);
    EXPECT_EQ(boxText(*group.getObjectItem(1)), "0,0,100,100");
    // Removing the first member moves the second up to position 1, and the box shrinks to that
    // remaining member.
    group.removeObject(1);
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "300,200,100,100");
    // Positions 0 and 2 lie just outside the single remaining member. Both removals, and adding
    // from a null list, leave the count at 1.
    group.removeObject(0);
    group.removeObject(2);
    EXPECT_EQ(group.getNumberOfObjects(), 1);
    group.addObjects(nullptr);
    EXPECT_EQ(group.getNumberOfObjects(), 1);

    clsCollObj selection;
    selection.addObjectToBottom(makeObject("x", 10, 10, 10, 10));
    selection.addObjectToBottom(makeObject("y", 50, 50, 10, 10));
    // Adding a whole list replaces the current members: the count becomes 2, not 3, and the old
    // member at 300,200 no longer stretches the box.
    group.addObjects(&selection);
    EXPECT_EQ(group.getNumberOfObjects(), 2);
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "10,10,50,50");
    group.clear();
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "0,0,1,1");
}

TEST(ObjectGroup, ResizingKeepsEachMembersProportionalPlace) {
    clsObjectGroup group =
        groupOf({makeObject("left", 0, 0, 100, 100), makeObject("right", 100, 0, 100, 100)});
    // The width doubles from 200 to 400, so each member doubles its width and its distance from
    // the group's left edge.
    group.resize(400, 100);
    EXPECT_EQ(boxText(*group.getObjectItem(1)), "0,0,200,100");
    EXPECT_EQ(boxText(*group.getObjectItem(2)), "200,0,200,100");
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "0,0,400,100");
    // Members are handed their offsets from the back to the front.
    EXPECT_EQ(member(group, 2)->calls.last(), "modify 100 0 200 0");

    // Reshaping sets corner and size together. The 400 by 100 box becomes 200 by 50, a factor of
    // one half, so the right member starts at 50 + 200 / 2 = 150.
    group.reshape(50, 50, 200, 50);
    EXPECT_EQ(boxText(*group.getObjectItem(1)), "50,50,100,50");
    EXPECT_EQ(boxText(*group.getObjectItem(2)), "150,50,100,50");
    // Here the arguments are offsets of the edges. The left edge goes from 50 to 0 and the bottom
    // edge from 99 to 149, which makes the box 250 wide and 100 high.
    group.modify(-50, 0, 0, 50);
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "0,50,250,100");
    group.move(10, 20);
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "10,70,250,100");
}

TEST(ObjectGroup, LinesKeepTheirDirectionAndVerticalLinesStayVertical) {
    struct Case {
        const char *name;
        void (*change)(clsObjectGroup &);
        const char *line;
    };
    // The same doubling in width is reached by three routes, and each must give the same line. The
    // line at x 50 goes to 100. Its one-mil width must not be doubled to two, or the end points
    // would differ and the line would lean.
    const Case cases[] = {
        {"resize", [](clsObjectGroup &g) { g.resize(200, 100); }, "(100,0)-(100,99)"},
        {"reshape", [](clsObjectGroup &g) { g.reshape(0, 0, 200, 100); }, "(100,0)-(100,99)"},
        {"modify", [](clsObjectGroup &g) { g.modify(0, 0, 100, 0); }, "(100,0)-(100,99)"},
    };
    for (const Case &c : cases) {
        clsObjectGroup group =
            groupOf({makeObject("box", 0, 0, 100, 100), makeLine("vertical", 50, 0, 50, 99)});
        c.change(group);
        EXPECT_EQ(lineText(member(group, 2)), c.line) << c.name;
    }
    // Drawn from right to left: the first end point follows the right edge.
    clsObjectGroup group = groupOf({makeLine("backwards", 90, 10, 10, 10)});
    // The line covers x 10 to 90, which is 81 mils counting both ends. Doubled to 162 it ends at
    // 10 + 162 - 1 = 171, and the first end point stays the right-hand one.
    group.resize(162, 1);
    EXPECT_EQ(lineText(member(group, 1)), "(171,10)-(10,10)");
}

TEST(ObjectGroup, GroupsNest) {
    auto inner =
        groupHolder("inner", {makeObject("a", 0, 0, 100, 100), makeObject("b", 100, 0, 100, 100)});
    clsObjectGroup outer = groupOf({inner, makeObject("c", 200, 0, 200, 100)});
    outer.resize(800, 100);
    // The outer group copied the holder, so the results have to be read from this copy. The object
    // built above keeps its old size.
    const auto copiedInner = outer.getObjectItem(1);
    EXPECT_EQ(boxText(*copiedInner), "0,0,400,100");
    auto *innerGroup = dynamic_cast<clsObjectGroup *>(copiedInner->getObjectData().get());
    ASSERT_TRUE(innerGroup);
    // The doubling passes through the holder into the inner group: its second member goes from
    // 100,0 with width 100 to 200,0 with width 200.
    EXPECT_EQ(boxText(*innerGroup->getObjectItem(2)), "200,0,200,100");
    outer.move(5, 5);
    EXPECT_EQ(boxText(*innerGroup->getObjectItem(1)), "5,5,200,100");
}

TEST(ObjectGroup, RescalingByOneDoesNothing) {
    clsObjectGroup group = groupOf({makeObject("a", 10, 10, 100, 100)});
    group.rescale(1.0, 1.0);
    // The call log shows that a factor of one in both directions never reaches the member, a
    // stronger check than an unchanged box.
    EXPECT_TRUE(member(group, 1)->calls.filter("rescale").isEmpty());
    group.rescale(2.0, 1.0);
    // Rescaling multiplies position as well as size: x 10 becomes 20 and the width 100 becomes
    // 200, while y keeps its values under the factor 1.
    EXPECT_EQ(boxText(group.getBoundingBox().get()), "20,10,200,100");
}

TEST(ObjectGroup, PropertiesAndQuestions) {
    clsObjectGroup group = groupOf({makeObject("a", 0, 0, 10, 10), makeObject("b", 0, 0, 10, 10)});
    EXPECT_TRUE(group.setProperty(11, 5)); // no member takes it, yet the answer is true
    // For property 4 the group passes on the refusal, unlike property 11 above, so a true answer
    // does not by itself prove that a member changed.
    EXPECT_FALSE(group.setProperty(4, 5));
    EXPECT_TRUE(group.setProperty(1, 0x00FF00));
    EXPECT_EQ(group.getProperty(1).toInt(), 0x00FF00);
    EXPECT_TRUE(group.isResizable());
    // One fixed member makes the whole group fixed, whereas one member with a locked aspect is
    // enough to lock the group's. The two questions combine their answers in opposite ways.
    member(group, 2)->resizable = false;
    EXPECT_FALSE(group.isResizable());
    EXPECT_FALSE(group.isAspectLocked());
    member(group, 2)->aspectLocked = true;
    EXPECT_TRUE(group.isAspectLocked());
    member(group, 1)->prompting = true;
    EXPECT_EQ(group.getNumberOfPrompts(), 1);

    // Through its holder the group's prompts and serial questions are the group's own.
    auto holder = groupHolder("g", {makeObject("p", 0, 0, 1, 1), makeObject("q", 0, 0, 1, 1)});
    auto *held = dynamic_cast<clsObjectGroup *>(holder->getObjectData().get());
    member(*held, 1)->prompting = true;
    member(*held, 2)->prompting = true;
    EXPECT_EQ(holder->getNumberOfPrompts(), 2);
    EXPECT_EQ(holder->getPrompts()->getNumberOfItems(), 2);
    // Both flags are set on the member: it has to be serialized as well as due for an update
    // before the holder reports that one is needed.
    member(*held, 2)->serialized = true;
    member(*held, 2)->serialUpdate = true;
    EXPECT_TRUE(holder->needsSerialUpdate(1));
}

TEST(ObjectGroup, RegionsCombineFromTheFirstMember) {
    auto copyOver = makeObject("ellipse", 100, 100, 300, 300, 2);
    // Mode 5 replaces the region gathered so far and mode 2 adds to it. The result is the ellipse
    // plus the last square, without the large first member.
    copyOver->setCombineMode(5);
    auto added = makeObject("added", 600, 600, 100, 100);
    added->setCombineMode(2);
    clsObjectGroup group = groupOf({makeObject("first", 0, 0, 1000, 1000), copyOver, added});
    const gdi::RegionPtr region = group.getWin32Region();
    ASSERT_TRUE(region);
    EXPECT_FALSE(region->contains(10, 10)); // the first member's area was replaced
    EXPECT_TRUE(region->contains(250, 250));
    EXPECT_TRUE(region->contains(650, 650));

    clsObjectGroup lineFirst =
        groupOf({makeLine("line", 0, 0, 10, 10), makeObject("box", 0, 0, 10, 10)});
    // A line gives no region to start from, so the group has none at all, even though the box
    // behind it could supply one.
    EXPECT_EQ(lineFirst.getWin32Region(), nullptr);
}

TEST(ObjectGroup, ARecordRoundTripsThroughItsHolder) {
    auto holder = groupHolder(
        "group1", {makeObject("a", 0, 0, 100, 100), makeObject("b", 300, 200, 100, 100, 2)});
    const QString text = holder->writeObject();
    // The group's record follows the holder's own fields directly, and its end tag must come
    // before the holder's. These two checks pin the text around the member list, including its
    // line breaks.
    EXPECT_TRUE(text.contains("<CombineMode>5</CombineMode>\r\n<ObjectGroup><ArrayList>"));
    EXPECT_TRUE(text.endsWith("</ArrayList>\r\n\r\n</ObjectGroup>\r\n</Object>\r\n"));
    clsObject read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(read.getObjectType(), 11);
    // The reading object starts without a type, so the type and the group data both have to come
    // from the text.
    EXPECT_EQ(read.getObjectIdentifier(), "objectgroup");
    EXPECT_EQ(boxText(read), "0,0,400,300");
    auto *group = dynamic_cast<clsObjectGroup *>(read.getObjectData().get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getObjectItem(1)->getObjectName(), "a");
    EXPECT_EQ(group->getObjectItem(2)->getObjectType(), 2);
    // Writing the object that was read must give the same text to the letter, which also covers
    // fields not compared one by one above.
    EXPECT_EQ(read.writeObject(), text);
}

TEST(ObjectGroup, TheThumbnailIsALabelNotTheMembers) {
    clsObjectGroup group = groupOf({makeObject("a", 0, 0, 10, 10)});
    auto picture = std::make_shared<devices::PictureBox>(100, 20);
    picture->setBackColor(0xFFFFFF);
    clsDrawContext context;
    context.getDeviceInfo()->setPicDevice(picture);
    // The picture is kept before drawing because the test only asks that something changed, not
    // how the label looks.
    const QImage before = picture->picture();
    group.drawThumbnailPicture(&context);
    EXPECT_NE(picture->picture(), before);
    // The member's log has no draw call, so what appeared on the picture did not come from the
    // member.
    EXPECT_TRUE(member(group, 1)->calls.filter("draw").isEmpty());
}
