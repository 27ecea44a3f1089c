// The label-object holder as far as the object lists need it: its state, its record with the
// older forms, and the forwarding of the protocol.
#include "DocumentTestSupport.h"
#include "document/clsObject.h"
#include "foundation/clsArrayList.h"

#include <gtest/gtest.h>

using namespace doctest;

TEST(Holder, ANewHolderHoldsALineWithCombineModeFive) {
    clsObject holder;
    EXPECT_EQ(holder.getObjectType(), 0);
    EXPECT_EQ(holder.getObjectIdentifier(), "line");
    EXPECT_EQ(holder.getObjectName(), "");
    EXPECT_FALSE(holder.isSelected());
    EXPECT_FALSE(holder.isHightlighted());
    EXPECT_EQ(holder.getCombineMode(), 5);
    struct Case {
        int32_t given, stored;
    };
    // Positive modes are stored as given, while 0 and below read back as 5.
    for (const Case &c : {Case{0, 5}, Case{-3, 5}, Case{7, 7}, Case{4, 4}}) {
        holder.setCombineMode(c.given);
        EXPECT_EQ(holder.getCombineMode(), c.stored) << c.given;
    }
    // With no source object the type alone decides: the holder changes from its line to a new
    // object of type 3.
    holder.setObjectData(3, nullptr);
    EXPECT_EQ(holder.getObjectType(), 3);
    EXPECT_EQ(holder.getObjectIdentifier(), "rectangle");
}

TEST(Holder, CopiesAreDeepAndCarryNameFlagsAndMode) {
    auto source = makeObject("logo", 10, 20, 30, 40, 2);
    source->setSelected(true);
    source->setHightlighted(true);
    source->setCombineMode(4);
    clsObject copy;
    copy.assignObject(*source);
    EXPECT_EQ(copy.getObjectType(), 2);
    EXPECT_EQ(copy.getObjectName(), "logo");
    EXPECT_TRUE(copy.isSelected());
    EXPECT_TRUE(copy.isHightlighted());
    EXPECT_EQ(copy.getCombineMode(), 4);
    EXPECT_NE(copy.getObjectData(), source->getObjectData());
    // Moving the source after the copy was taken shows that the two share no object: the copied
    // box must stay where it was.
    source->move(5, 5);
    EXPECT_EQ(boxText(copy), "10,20,30,40");

    auto data = std::make_shared<FakeObject>();
    data->box.setBounds(1, 2, 3, 4);
    clsObject holder;
    // A raw pointer hands over no ownership, so the holder has to take the values into an object
    // of its own.
    holder.setObjectData(1, data.get());
    EXPECT_EQ(boxText(holder), "1,2,3,4");
    EXPECT_NE(holder.getObjectData(), data); // the holder's own object, filled from the given one
}

TEST(Holder, RecordsRoundTripAndOlderRecordsNameTheirKind) {
    // The angle brackets in the name would look like tags in the record, so they are written as
    // entities and must come back as brackets when read.
    auto holder = makeObject("name<1>", 1, 2, 3, 4, 2);
    holder->setCombineMode(3);
    const QString text = holder->writeObject();
    EXPECT_TRUE(text.startsWith("<Object><ObjectType>2</ObjectType>\r\n"
                                "<ObjectName>name&LT;1&GT;</ObjectName>\r\n"
                                "<CombineMode>3</CombineMode>\r\n<FakeShape>"));
    clsObject read;
    ASSERT_TRUE(read.readObject(text));
    // Writing the holder again must give the same text, which covers the fields not compared one
    // by one.
    EXPECT_EQ(read.writeObject(), text);

    struct Case {
        const char *record;
        int32_t type;
        int32_t mode;
    };
    // Older records name a kind and refine it by further keys. A shape is an ellipse for style 2,
    // a line for 4 and a rectangle for 0. An image becomes type 7 with the barcode flag. For text
    // the DBF key outranks FLAT: both true give 8, FLAT alone 6, neither 5. Kind names ignore
    // case, and a blank kind falls back to the line.
    const Case cases[] = {
        {"<Object><ObjectName>x</ObjectName></Object>", 0, 5}, // no type: a line; no mode: 5
        {"<#OBTYP#>7<##OBTYP##>", 7, 5},
        {"<#OBJTYPE#>shape<##OBJTYPE##><#Sstyle#>2<##Sstyle##>", 2, 5},
        {"<#OBJTYPE#>shape<##OBJTYPE##><#Sstyle#>4<##Sstyle##>", 0, 5},
        {"<#OBJTYPE#>Shape<##OBJTYPE##><#Sstyle#>0<##Sstyle##>", 1, 5},
        {"<#OBJTYPE#>image<##OBJTYPE##><#FLAGBARCODE#>TRUE<##FLAGBARCODE##>", 7, 5},
        {"<#OBJTYPE#>image<##OBJTYPE##>", 4, 5},
        {"<#OBJTYPE#>text<##OBJTYPE##><#DBF#>false<##DBF##><#FLAT#>true<##FLAT##>", 6, 5},
        {"<#OBJTYPE#>text<##OBJTYPE##><#DBF#>true<##DBF##><#FLAT#>true<##FLAT##>", 8, 5},
        {"<#OBJTYPE#>text<##OBJTYPE##>", 5, 5},
        {"<#OBJTYPE#>grad<##OBJTYPE##><CombineMode>2</CombineMode>", 1, 2},
        {"<#OBJTYPE#>\r\n<##OBJTYPE##>", 0, 5},
    };
    for (const Case &c : cases) {
        // Each record is read into a new holder, so no type or mode is left over from the row
        // before.
        clsObject older;
        older.readObject(QString::fromLatin1(c.record));
        EXPECT_EQ(older.getObjectType(), c.type) << c.record;
        EXPECT_EQ(older.getCombineMode(), c.mode) << c.record;
    }
}

TEST(Holder, ForwardsTheProtocolAndAnswersForAnObjectThatIsPrompted) {
    auto holder = makeObject("p", 0, 0, 100, 100);
    // Scaling by one on both axes leaves no entry: the calls compared below begin with modify.
    holder->rescale(1.0, 1.0);
    holder->modify(1, 2, 3, 4);
    holder->resize(50, 60);
    holder->correctColors(7, 8);
    EXPECT_EQ(fake(holder)->calls,
              (QStringList{"modify 1 2 3 4", "resize 50 60", "correctColors 7 8"}));
    EXPECT_EQ(holder->getNumberOfPrompts(), 0);
    EXPECT_EQ(holder->getPrompts()->getNumberOfItems(), 0); // a list, never none
    // From here the object itself answers as a prompt, so the holder counts one and lists one.
    fake(holder)->prompting = true;
    EXPECT_EQ(holder->getNumberOfPrompts(), 1);
    ASSERT_EQ(holder->getPrompts()->getNumberOfItems(), 1);

    holder->setSelected(true);
    const clsBoundingBox label(0, 0, 1000, 1000);
    auto far = makeObject("far", 2000, 300, 500, 100);
    // The label spans 0 to 999. The object is pulled to the nearest edge with one column still on
    // the label, and its top at 300 already lies inside and is kept. repositionToViewArea differs:
    // it would send the object to the left edge.
    far->confineTo(&label);
    EXPECT_EQ(boxText(*far), "999,300,500,100"); // its left edge on the label's right edge
    // A single shared point at 999,999 is enough to count as on the label, so the object receives
    // no call at all.
    auto overlapping = makeObject("in", 999, 999, 10, 10);
    overlapping->confineTo(&label);
    EXPECT_TRUE(fake(overlapping)->calls.isEmpty());
}
