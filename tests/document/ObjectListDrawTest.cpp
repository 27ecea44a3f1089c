// The object list over all its members: drawing, rescaling, bounds, regions, the questions passed
// down the document tree, properties, prompts, and its record with the older form.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsCollObj.h"
#include "foundation/clsArrayList.h"
#include "graphics/clsDrawContext.h"
#include "platform/devices/PictureBox.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace doctest;

namespace {
// A 100 x 100 pixel picture showing 1000 x 1000 mils, and a context drawing on it.
struct DrawCanvas {
    // Shared with the context, so a test can look at the pixels after the list has drawn through
    // the context.
    std::shared_ptr<devices::PictureBox> picture = std::make_shared<devices::PictureBox>(100, 100);
    clsDrawContext context;
    DrawCanvas() {
        picture->setBackColor(0xFFFFFF);
        // Ten mils fall on one pixel, so a pixel checked at 45 stands for 450 mils in the tests
        // below.
        picture->setUserScale(0, 0, 1000, 1000);
        context.getDeviceInfo()->setDrawDevice(0, picture);
    }
};

QString readDrawFixture(const QString &name) {
    QFile file(lwtest::fixturePath(QStringLiteral("document/fixtures/") + name));
    // A missing file fails the test but does not stop it here, because a fatal check cannot be
    // used in a function that returns a value. The caller then goes on with an empty text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // Latin-1 turns each byte into exactly one character, so no byte of the older record can be
    // lost or rejected.
    return QString::fromLatin1(file.readAll());
}
} // namespace

TEST(ObjectListDrawing, PositionOneIsDrawnLastAndLiesOnTop) {
    clsCollObj list;
    // Object colours keep red in the lowest byte, while the pixel values read back have red in the
    // highest. The first entry, given to the front object, is therefore read as 0xFF0000.
    const int32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        auto object = makeObject(QStringLiteral("r%1").arg(i), 100 * i, 100 * i, 500, 500);
        fake(object)->fillColor = colours[i];
        list.addObjectToBottom(object);
    }
    DrawCanvas canvas;
    list.draw(&canvas.context);
    const QImage drawn = canvas.picture->picture();
    // The squares cover 0 to 499, 100 to 599 and 200 to 699 mils. Pixel 45 is at 450 mils and lies
    // in all three, 55 in the last two and 65 in the last only.
    EXPECT_EQ(rgbAt(drawn, 45, 45), 0xFF0000u); // all three overlap: the front one (red)
    EXPECT_EQ(rgbAt(drawn, 55, 55), 0x00FF00u); // only the back two: green
    EXPECT_EQ(rgbAt(drawn, 65, 65), 0x0000FFu); // only the last

    clsCollObj empty;
    empty.draw(&canvas.context); // draws nothing, fails nothing
    // The same canvas is used again, so a list that cleared or touched it would change the
    // picture.
    EXPECT_EQ(canvas.picture->picture(), drawn);
}

TEST(ObjectListDrawing, ObjectsOutsideTheVisibleAreaAreNotAskedToDraw) {
    clsCollObj list;
    // The picture shows mils 0 to 999. This object starts on the last visible mil and must be
    // drawn, while the next one starts at 1000 and must not be.
    list.addObjectToBottom(makeObject("inside", 999, 999, 10, 10)); // overlaps by one mil
    list.addObjectToBottom(makeObject("outside", 1000, 0, 10, 10));
    DrawCanvas canvas;
    list.draw(&canvas.context);
    EXPECT_EQ(fake(list.getObjectItem(1))->calls.filter("draw").size(), 1);
    EXPECT_EQ(fake(list.getObjectItem(2))->calls.filter("draw").size(), 0);
}

TEST(ObjectListDrawing, RescalingAndColourCorrectionReachEveryMember) {
    clsCollObj list;
    list.addObjectToBottom(makeObject("a", 10, 10, 100, 100));
    list.addObjectToBottom(makeObject("b", 0, 0, 100, 50));
    list.rescale(1.0, 1.0);
    // The call log is checked because an unchanged box could also come from a member that was
    // asked to rescale by one.
    EXPECT_TRUE(fake(list.getObjectItem(1))->calls.filter("rescale").isEmpty());
    list.rescale(1.0, 2.0);
    EXPECT_EQ(boxText(*list.getObjectItem(1)), "10,20,100,200");
    EXPECT_EQ(boxText(*list.getObjectItem(2)), "0,0,100,100");
    list.correctColors(1, 2);
    EXPECT_EQ(fake(list.getObjectItem(2))->calls.last(), "correctColors 1 2");
}

TEST(ObjectListDrawing, BoundsAndHitTests) {
    clsCollObj list;
    // An empty list has no box at all, unlike an empty object group, so callers must test the
    // pointer.
    EXPECT_EQ(list.getBoundingBox(), nullptr);
    list.addObjectToBottom(makeObject("a", 0, 0, 100, 100));
    list.addObjectToBottom(makeObject("b", 200, 50, 100, 100));
    EXPECT_EQ(boxText(list.getBoundingBox().get()), "0,0,300,150");
    EXPECT_TRUE(list.isPointOnAnyObject(250, 100));
    // The point lies inside the common box of 300 by 150 but in the gap between the objects. The
    // hit test therefore has to ask the members and cannot use the list's box.
    EXPECT_FALSE(list.isPointOnAnyObject(150, 20));
}

TEST(ObjectListRegions, MembersCombineInOrderFromTheFirstMembersRegion) {
    struct Case {
        int32_t cutoutMode;
        bool corner, centre;
    };
    // The outline rectangle over the whole picture, an ellipse in its middle.
    for (const Case &c : {Case{4, true, false}, Case{5, false, true}, Case{2, true, true},
                          Case{1, false, true}, Case{3, true, false}}) {
        clsCollObj list;
        list.addObjectToBottom(makeObject("outline", 0, 0, 1000, 1000));
        auto cutout = makeObject("cutout", 250, 250, 500, 500, 2);
        // The mode belongs to the member being combined and says how it joins the region gathered
        // from the members before it.
        cutout->setCombineMode(c.cutoutMode);
        list.addObjectToBottom(cutout);
        DrawCanvas canvas;
        const gdi::RegionPtr region = list.getWin32RegionInPixels(canvas.picture.get());
        ASSERT_TRUE(region);
        // Pixel 5 is at 50 mils, inside the rectangle only. Pixel 50 is at 500 mils, the middle of
        // the ellipse. Together the two points tell whether each shape counted.
        EXPECT_EQ(region->contains(5, 5), c.corner) << c.cutoutMode;
        EXPECT_EQ(region->contains(50, 50), c.centre) << c.cutoutMode;
        const gdi::RegionPtr logical = list.getWin32Region();
        ASSERT_TRUE(logical);
        // The region without a device is measured in mils, so the same centre is asked for at 500
        // instead of 50.
        EXPECT_EQ(logical->contains(500, 500), c.centre) << c.cutoutMode;
    }
    clsCollObj regionless;
    regionless.addObjectToBottom(makeLine("line", 0, 0, 100, 100));
    regionless.addObjectToBottom(makeObject("box", 0, 0, 100, 100));
    DrawCanvas canvas;
    // The line comes first and has no region, so the whole combination ends without one. Filling
    // reports false for the same reason.
    EXPECT_EQ(regionless.getWin32RegionInPixels(canvas.picture.get()), nullptr);
    EXPECT_EQ(regionless.getWin32Region(), nullptr);
    EXPECT_FALSE(regionless.fillWin32Region(canvas.picture.get(), 0, 0));
    // The box was never asked for its region, which shows that the work stops at the first member
    // and does not go on to a usable one.
    EXPECT_EQ(fake(regionless.getObjectItem(2))->calls.filter("region").size(), 0);
    EXPECT_EQ(clsCollObj().getWin32Region(), nullptr);
}

TEST(ObjectListRegions, FillingAndOutliningTheLabelShape) {
    clsCollObj shape;
    shape.addObjectToBottom(makeObject("outline", 100, 100, 800, 800));
    auto cutout = makeObject("cutout", 400, 400, 200, 200);
    // Mode 4 takes this square out of the outline, which leaves a hole from 400 to 599 mils.
    cutout->setCombineMode(4);
    shape.addObjectToBottom(cutout);

    DrawCanvas filled;
    ASSERT_TRUE(shape.fillWin32Region(filled.picture.get(), 0, 0x000000));
    // Pixel 20 is at 200 mils, inside the outline and beside the hole. Pixel 5 is at 50 mils,
    // before the outline starts at 100, so it keeps the background.
    EXPECT_EQ(rgbAt(filled.picture->picture(), 20, 20), 0u);
    EXPECT_EQ(rgbAt(filled.picture->picture(), 50, 50), 0xFFFFFFu); // the cut-out
    EXPECT_EQ(rgbAt(filled.picture->picture(), 5, 5), 0xFFFFFFu);

    DrawCanvas outlined;
    ASSERT_TRUE(shape.drawWin32RegionOutline(outlined.picture.get(), 0, 0x000000));
    const QImage picture = outlined.picture->picture();
    EXPECT_EQ(rgbAt(picture, 10, 50), 0u);        // the outline's left edge
    // The hole starts at 400 mils, which is pixel 40, and its border is drawn on the last pixel
    // that still belongs to the shape, 39.
    EXPECT_EQ(rgbAt(picture, 39, 50), 0u);        // beside the cut-out
    EXPECT_EQ(rgbAt(picture, 20, 20), 0xFFFFFFu); // inside: not filled
}

TEST(ObjectListRegions, OutlinesAreDrawnFromCopiesWithoutFill) {
    clsCollObj list;
    list.addObjectToBottom(makeObject("a", 100, 100, 300, 300));
    DrawCanvas canvas;
    ASSERT_TRUE(list.drawObjectsOutline(&canvas.context, 0, 0x00FF00));
    const QImage picture = canvas.picture->picture();
    // The left edge at 100 mils falls on pixel 10 and takes the given colour. Pixel 20 is inside
    // the square and stays white, so the copy was drawn without its fill.
    EXPECT_EQ(rgbAt(picture, 10, 20), 0x00FF00u);
    EXPECT_EQ(rgbAt(picture, 20, 20), 0xFFFFFFu);
    // The member itself is untouched.
    EXPECT_EQ(fake(list.getObjectItem(1))->fillPattern, 0);
    // The empty log shows that the colour and the missing fill were set on the copy. Setting them
    // on the member and putting them back would leave calls here.
    EXPECT_TRUE(fake(list.getObjectItem(1))->calls.filter("setProperty").isEmpty());
}

TEST(ObjectListQuestions, AnyMemberAnswersForTheList) {
    using Knob = bool FakeObject::*;
    struct Case {
        const char *name;
        Knob knob;
        bool (clsCollObj::*question)() const;
    };
    // Each row pairs a switch on the fake with the question it should answer, so one loop covers
    // questions that combine their members in the same way.
    const Case cases[] = {
        {"autoGenerated", &FakeObject::autoGenerated, &clsCollObj::isAutoGenerated},
        {"serialized", &FakeObject::serialized, &clsCollObj::isSerialized},
        {"prompting", &FakeObject::prompting, &clsCollObj::requiresPrompting},
    };
    for (const Case &c : cases) {
        clsCollObj list;
        EXPECT_FALSE((list.*c.question)()) << c.name;
        list.addObjectToBottom(makeObject("a", 0, 0, 1, 1));
        list.addObjectToBottom(makeObject("b", 0, 0, 1, 1));
        EXPECT_FALSE((list.*c.question)()) << c.name;
        // The second member is switched on, not the first, so a list that asked only its front
        // object would fail here.
        fake(list.getObjectItem(2))->*c.knob = true;
        EXPECT_TRUE((list.*c.question)()) << c.name;
    }
    clsCollObj list;
    list.addObjectToBottom(makeObject("a", 0, 0, 1, 1));
    fake(list.getObjectItem(1))->dbField = "Price";
    EXPECT_TRUE(list.containsDBField("Price"));
    // The field name has to match; having some field is enough only for the question below.
    EXPECT_FALSE(list.containsDBField("Name"));
    EXPECT_TRUE(list.containsAnyDBField());
    EXPECT_TRUE(list.isLinkedWithDB(nullptr));
    // A serial update is asked of serialized objects only.
    fake(list.getObjectItem(1))->serialUpdate = true;
    // The member wants an update but is not serialized yet, so the list answers false. Setting the
    // serialized flag alone turns the answer to true.
    EXPECT_FALSE(list.needsSerialUpdate(3));
    fake(list.getObjectItem(1))->serialized = true;
    EXPECT_TRUE(list.needsSerialUpdate(3));
}

TEST(ObjectListQuestions, PropertiesGoToEveryMemberAndComeFromTheActiveOne) {
    clsCollObj empty;
    // An empty list reports no change, nothing editable and an invalid value, so callers need no
    // special case for it.
    EXPECT_FALSE(empty.setProperty(1, 0x123456));
    EXPECT_FALSE(empty.isPropertyEditable(1));
    EXPECT_FALSE(empty.getProperty(1).isValid());

    clsCollObj list;
    list.addObjectToBottom(makeObject("a", 0, 0, 1, 1));
    list.addObjectToBottom(makeObject("b", 0, 0, 1, 1));
    // The second object gets the colour beforehand, so that only the first can report a change
    // when the list sets it.
    fake(list.getObjectItem(2))->fillColor = 0x123456;
    EXPECT_FALSE(list.getProperty(1).isValid()); // no active object
    EXPECT_TRUE(list.setProperty(1, 0x123456));  // a took it; b had it already
    // The second object was still asked after the first had accepted. Stopping at the first
    // success would leave later members with their old value.
    EXPECT_EQ(fake(list.getObjectItem(2))->calls.filter("setProperty").size(), 1);
    // Both objects now hold the colour, so the answer is false: it means that something changed,
    // not that the value is in place.
    EXPECT_FALSE(list.setProperty(1, 0x123456));
    list.setActiveObjectIndex(2);
    EXPECT_EQ(list.getProperty(1).toInt(), 0x123456);
    EXPECT_TRUE(list.isPropertyEditable(2));
    fake(list.getObjectItem(1))->editable = false;
    // The active object can still be edited, but one member that cannot is enough to make the
    // property fixed for the whole list.
    EXPECT_FALSE(list.isPropertyEditable(2));
    EXPECT_FALSE(list.isPropertyTrue(12));
    fake(list.getObjectItem(2))->fillPattern = 8;
    EXPECT_TRUE(list.isPropertyTrue(12));
}

TEST(ObjectListQuestions, PromptsAreCountedAndListedInStackingOrder) {
    clsCollObj list;
    auto first = makeObject("first", 0, 0, 1, 1, 5);
    auto fixed = makeObject("fixed", 0, 0, 1, 1);
    auto second = makeObject("second", 0, 0, 1, 1, 2);
    fake(first)->prompting = true;
    fake(second)->prompting = true;
    // The loop runs over addresses, so the shared pointers are not copied on the way. The object
    // that does not prompt is put between the two that do.
    for (auto *object : {&first, &fixed, &second}) list.addObjectToBottom(*object);
    EXPECT_EQ(list.getNumberOfPrompts(), 2);
    const auto prompts = list.getPrompts();
    ASSERT_EQ(prompts->getNumberOfItems(), 2);
    EXPECT_EQ(prompts->getItem(1)->writeObject(), "prompt of text");
    // The second prompt comes from the third member, so the member without a prompt leaves no gap
    // in the result.
    EXPECT_EQ(prompts->getItem(2)->writeObject(), "prompt of ellipse");
}

TEST(ObjectListRecord, IsWrittenInTheDocumentFormAndReadBackAlike) {
    clsCollObj list;
    auto box = makeObject("box<1>", 10, 20, 30, 40);
    list.addObjectToBottom(box);
    // The shape's part is taken from the fake itself and set into the expected text. The test thus
    // fixes only what the list and the object around the shape write.
    const QString shape = fake(box)->writeObject();
    // The exact text matters, line breaks included, because it is the stored form. Angle brackets
    // in the object name are written as entities so that they cannot be taken for tags.
    EXPECT_EQ(list.writeObject(),
              "<CollObj><NamedList><CurrentItemIndex>1</CurrentItemIndex>\r\n"
              "<BaseName>item</BaseName>\r\n"
              "<ArrayList><NumberOfItems>1</NumberOfItems>\r\n"
              "<Item>\r\n<TypeName>clsObject</TypeName>\r\n"
              "<Object><ObjectType>1</ObjectType>\r\n<ObjectName>box&LT;1&GT;</ObjectName>\r\n"
              "<CombineMode>5</CombineMode>\r\n" +
                  shape +
                  "</Object>\r\n\r\n</Item>\r\n</ArrayList>\r\n\r\n</NamedList>\r\n\r\n"
                  "</CollObj>\r\n");

    clsCollObj many;
    many.addObjectToBottom(makeObject("a", 1, 2, 3, 4));
    many.addObjectToBottom(makeObject("b", 5, 6, 7, 8, 2));
    many.addObjectToBottom(makeLine("c", 9, 10, 11, 12));
    many.getObjectItem(2)->setCombineMode(4);
    // An active object is set before writing to show that it is not part of the record: the list
    // read back has none.
    many.setActiveObjectIndex(2);
    const QString text = many.writeObject();
    clsCollObj read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(names(read), "a,b,c");
    EXPECT_EQ(read.getActiveObject(), nullptr);
    EXPECT_EQ(read.getObjectItem(2)->getObjectType(), 2);
    EXPECT_EQ(read.getObjectItem(2)->getCombineMode(), 4);
    // The line runs from 9,10 to 11,12. With both ends counted, its box is 3 by 3.
    EXPECT_EQ(boxText(*read.getObjectItem(3)), "9,10,3,3");
    // The texts agree although one list has an active object and the other has none, so the active
    // position leaves no trace in what is written.
    EXPECT_EQ(read.writeObject(), text);
}

TEST(ObjectListRecord, TheOlderObjectFormIsRead) {
    const QString older = readDrawFixture("older-objects.txt");
    clsCollObj list;
    ASSERT_TRUE(list.readObject(older));
    // The older form has its own markers, and the reader has to recognise them by itself, since
    // the call is the same as for the current form.
    EXPECT_EQ(names(list), "A,B,ellipse1");
    EXPECT_EQ(list.getObjectItem(1)->getObjectType(), 1);
    EXPECT_EQ(boxText(*list.getObjectItem(1)), "10,20,30,40");
    EXPECT_EQ(list.getObjectItem(2)->getObjectType(), 2);
    EXPECT_EQ(list.getObjectItem(3)->getObjectType(), 2); // "shape" of style 2: an ellipse

    const QString cases[] = {
        QString(older).remove("<##OBJECTS##>"), // no closing marker
        QStringLiteral("<CollObj></CollObj>"),  // an empty element and no older markers
        QStringLiteral("<#OBJECTS:<##OBJECTS##>"),
    };
    for (const QString &text : cases) {
        clsCollObj other;
        // The list starts with a member, so an empty result proves that reading clears the old
        // contents even when the text yields no objects. The return value is left unchecked; only
        // the empty list counts here.
        other.addObject(makeObject("stale", 0, 0, 1, 1));
        other.readObject(text);
        EXPECT_EQ(other.getNumberOfObjects(), 0) << text.toStdString();
    }
}
