#include "TestSupport.h"
#include "TextFixtures.h"

#include "objects/clsTextBoxProperties.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {
QRect layoutBounds(const std::shared_ptr<clsBoundingBox> &b) {
    return QRect(b->getX(), b->getY(), b->getWidth(), b->getHeight());
}
QPoint layoutPoint(const std::shared_ptr<clsPoint> &p) {
    return QPoint(p->getX(), p->getY());
}
} // namespace

TEST(clsTextBoxProperties, NewLayoutsWrapWordsInAOneMilBox) {
    clsTextBoxProperties layout;
    EXPECT_EQ(layout.getAngle(), 0);
    EXPECT_TRUE(layout.getWordWrap());
    EXPECT_EQ(layoutBounds(layout.getBoundingBox()), QRect(0, 0, 1, 1));
    EXPECT_EQ(layoutPoint(layout.getStartPoint()), QPoint(0, 0));
}

TEST(clsTextBoxProperties, TheBoxLiesAcrossAndStartsAtTheTurnedCorner) {
    // The outline is 2000 x 500 on the label in every case.
    struct Case {
        double angle;
        double boxWidth, boxHeight;
        QPoint start;
    };
    const Case cases[] =
        {
            {0, 2000, 500, {0, 0}},         {90, 500, 2000, {0, 500}},
            {180, 2000, 500, {2000, 500}},  {270, 500, 2000, {2000, 0}},
            {45, 500, 2000, {0, 0}},       // exchanged like 90; no quarter turn to start from
            {90.4, 500, 2000, {0, 500}},   // rounds to 90 for the start as for the size
            {89.6, 500, 2000, {0, 500}},   // rounds up to 90, not down to 89
            {269.5, 500, 2000, {2000, 0}}, // a half rounds to 270 (even), not 269
            {-90, 500, 2000, {2000, 0}},   // as 270
            {450, 500, 2000, {0, 500}},    // as 90
            {-180, 2000, 500, {2000, 500}},
        };
    for (const Case &c : cases) {
        clsTextBoxProperties layout;
        layout.setAngle(c.angle);
        clsBoundingBox outline(300, 400, 2000, 500);
        ASSERT_TRUE(layout.computeCoordinates(QString(), &outline));
        EXPECT_EQ(layout.getBoxWidth(), c.boxWidth) << c.angle;
        EXPECT_EQ(layout.getBoxHeight(), c.boxHeight) << c.angle;
        EXPECT_EQ(layoutBounds(layout.getBoundingBox()), QRect(0, 0, 2000, 500)) << c.angle;
        EXPECT_EQ(layoutPoint(layout.getStartPoint()), c.start) << c.angle;
    }
}

TEST(clsTextBoxProperties, AnchorsOfTheUnturnedBox) {
    struct Case {
        double angle;
        int32_t hAlign, vAlign;
        QPoint anchor;
    };
    // BoxWidth 2000, BoxHeight 500: the corners turn about (999.5, 249.5) and stay relative
    // to the unturned box's top-left corner.
    const Case cases[] = {
        {0, 0, 0, {0, 0}},       {0, 1, 0, {1000, 0}},    {0, 2, 2, {2000, 500}},
        {90, 0, 0, {750, 1250}}, {90, 2, 0, {750, -750}}, {0, 7, 7, {0, 0}},
    };
    for (const Case &c : cases) {
        clsTextBoxProperties layout;
        layout.setBoxWidth(2000);
        layout.setBoxHeight(500);
        layout.setAngle(c.angle);
        layout.setHAlign(c.hAlign);
        layout.setVAlign(c.vAlign);
        EXPECT_EQ(layoutPoint(layout.getRefPoint()), c.anchor) << c.angle << " " << c.hAlign;
    }
}

TEST(clsTextBoxProperties, ResizingWidensTheBoxAndLeavesTheText) {
    clsTextBoxProperties layout;
    clsBoundingBox outline(0, 0, 1000, 400);
    ASSERT_TRUE(layout.computeCoordinates(QString(), &outline));
    QString text = rtf("Wrapped");
    const QString before = text;
    ASSERT_TRUE(layout.modify(0, 0, 100, 0, text));
    EXPECT_EQ(text, before);
    EXPECT_EQ(layout.getBoxWidth(), 1100);
    EXPECT_EQ(layout.getBoxHeight(), 400);
}

TEST(clsTextBoxProperties, DrawsFromItsStartPointWithoutSpacingOrScaling) {
    FakeTextMetrics metrics;
    MilsDevice device;
    clsTextBoxProperties layout;
    layout.setAngle(90);
    clsBoundingBox outline(0, 0, 500, 2000); // upright on the label: 2000 along the text
    ASSERT_TRUE(layout.computeCoordinates(QString(), &outline));
    ASSERT_TRUE(layout.draw(&device.picture, rtf("AB CD"), 100, 100));
    ASSERT_EQ(metrics.texts(), (QStringList{"AB CD"}));
    // The first line starts at the bottom left and runs upwards; its baseline 160 in.
    EXPECT_EQ(metrics.drawn[0].x, 100 + 160);
    EXPECT_EQ(metrics.drawn[0].y, 100 + 2000);
    EXPECT_EQ(metrics.drawn[0].angle, 90);
}

TEST(clsTextBoxProperties, RecordsRoundTrip) {
    clsTextBoxProperties layout;
    layout.setAngle(270);
    layout.setHAlign(1);
    layout.setVAlign(2);
    layout.setWordWrap(false);
    layout.setBoxWidth(1234.5);
    layout.setBoxHeight(99);
    const QString record = layout.writeObject();
    EXPECT_EQ(record,
              QStringLiteral("<TextBoxProperties><Angle>270</Angle>\r\n<HAlign>1</HAlign>\r\n"
                             "<VAlign>2</VAlign>\r\n<WordWrap>False</WordWrap>\r\n"
                             "<BoxWidth>1234.5</BoxWidth>\r\n<BoxHeight>99</BoxHeight>\r\n"
                             "</TextBoxProperties>\r\n"));
    clsTextBoxProperties read;
    ASSERT_TRUE(read.readObject(record));
    EXPECT_EQ(read.writeObject(), record);
    clsTextBoxProperties copy;
    copy.assignObject(layout);
    EXPECT_EQ(copy.writeObject(), record);

    // The text object hands over an empty element for files older than it: all zero, and no
    // word wrap, until the next layout pass sets the size.
    clsTextBoxProperties older;
    ASSERT_TRUE(older.readObject(QString()));
    EXPECT_FALSE(older.getWordWrap());
    EXPECT_EQ(older.getBoxWidth(), 0);
    EXPECT_EQ(older.getBoxHeight(), 0);
}
