#include "TestSupport.h"
#include "TextFixtures.h"

#include "foundation/modClassFactory.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsStraightTextProperties.h"
#include "objects/modRTF.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {
// Ten letters of Arial 10: a block of 1000 x 200 with the fake metrics.
const QString kTen = rtf("AAAAAAAAAA");

QList<QPoint> corners(const clsStraightTextProperties &layout) {
    const clsRTFCtrlPts &c = layout.getRTFCtrlPts();
    QList<QPoint> list;
    for (const auto &p : {c.getP1(), c.getP2(), c.getP3(), c.getP4()})
        list << QPoint(p->getX(), p->getY());
    return list;
}

QRect boundsRect(const std::shared_ptr<clsBoundingBox> &b) {
    return QRect(b->getX(), b->getY(), b->getWidth(), b->getHeight());
}
} // namespace

TEST(clsStraightTextProperties, NewLayoutsStartAtTheirDefaults) {
    clsStraightTextProperties layout;
    EXPECT_EQ(layout.getAngle(), 0);
    EXPECT_EQ(layout.getHAlign(), 0);
    EXPECT_EQ(layout.getVAlign(), 0);
    EXPECT_EQ(layout.getSpacing(), 0);
    EXPECT_FALSE(layout.isWidthScalingAllowed());
    EXPECT_EQ(layout.getWidthScaling(), 1.0);
    EXPECT_FALSE(layout.getFitToBox()); // no preferences in the tests
    EXPECT_EQ(boundsRect(layout.getBoundingBox()), QRect(0, 0, 1, 1));
    EXPECT_EQ(layout.getRefPoint()->getX(), 0);
    EXPECT_EQ(layout.getRefPoint()->getY(), 0);
}

TEST(clsStraightTextProperties, CornersOfTheTurnedBlock) {
    FakeTextMetrics metrics;
    struct Case {
        double angle;
        QList<QPoint> corners;
        QRect bounds;
    };
    const QList<QPoint> at90{{0, 1000}, {0, 0}, {200, 0}, {200, 1000}};
    const QList<QPoint> at270{{200, 0}, {200, 1000}, {0, 1000}, {0, 0}};
    const Case cases[] = {
        {0, {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}, {0, 0, 1001, 201}},
        {90, at90, {0, 0, 201, 1001}},
        {180, {{1000, 200}, {0, 200}, {0, 0}, {1000, 0}}, {0, 0, 1001, 201}},
        {89.5, at90, {0, 0, 201, 1001}}, // both halves round to 90
        {90.5, at90, {0, 0, 201, 1001}},
        {450, at90, {0, 0, 201, 1001}},
        {-90, at270, {0, 0, 201, 1001}},
    };
    for (const Case &c : cases) {
        clsStraightTextProperties layout;
        layout.setAngle(c.angle);
        ASSERT_TRUE(layout.computeCoordinates(kTen));
        EXPECT_EQ(corners(layout), c.corners) << c.angle;
        EXPECT_EQ(boundsRect(layout.getBoundingBox()), c.bounds) << c.angle;
    }
    // 91.5 lays out as 92: no longer a quarter turn.
    clsStraightTextProperties turned;
    turned.setAngle(91.5);
    ASSERT_TRUE(turned.computeCoordinates(kTen));
    clsStraightTextProperties at92;
    at92.setAngle(92);
    ASSERT_TRUE(at92.computeCoordinates(kTen));
    EXPECT_EQ(corners(turned), corners(at92));
    EXPECT_NE(corners(turned), at90);
}

TEST(clsStraightTextProperties, AnchorsOneToNine) {
    FakeTextMetrics metrics;
    struct Case {
        int32_t hAlign, vAlign;
        QPoint at0, at90;
    };
    // At 90 degrees P1 is the lower left corner of the bounding box.
    const Case cases[] = {
        {0, 0, {0, 0}, {0, 1000}},      {1, 0, {500, 0}, {0, 500}},
        {2, 0, {1000, 0}, {0, 0}},      {0, 1, {0, 100}, {100, 1000}},
        {1, 1, {500, 100}, {100, 500}}, {2, 1, {1000, 100}, {100, 0}},
        {0, 2, {0, 200}, {200, 1000}},  {1, 2, {500, 200}, {200, 500}},
        {2, 2, {1000, 200}, {200, 0}},  {5, 0, {1000, 100}, {100, 0}}, // index 6
        {-1, 0, {0, 0}, {0, 0}},                                       // index 0: no anchor
    };
    for (double angle : {0.0, 90.0}) {
        clsStraightTextProperties layout;
        layout.setAngle(angle);
        ASSERT_TRUE(layout.computeCoordinates(kTen));
        for (const Case &c : cases) {
            layout.setHAlign(c.hAlign);
            layout.setVAlign(c.vAlign);
            const auto p = layout.getRefPoint();
            EXPECT_EQ(QPoint(p->getX(), p->getY()), angle == 0 ? c.at0 : c.at90)
                << c.hAlign << ", " << c.vAlign << " at " << angle;
        }
    }
}

TEST(clsStraightTextProperties, HorizontalAnchorFollowsTheParagraphAlignment) {
    struct Case {
        const char *body;
        int32_t hAlign;
    };
    const Case cases[] = {
        {"\\qr A\\par B", 2},
        {"\\qc A", 1},
        {"A\\par\\qc B", 0}, // paragraphs that differ
        {"\\qj A", 0},
    };
    for (const Case &c : cases) {
        clsStraightTextProperties layout;
        layout.setHAlign(7);
        layout.deriveHAlign(rtf(QString::fromLatin1(c.body)));
        EXPECT_EQ(layout.getHAlign(), c.hAlign) << c.body;
    }
}

TEST(clsStraightTextProperties, ResizingScalesTheFontsOrStretchesTheGlyphs) {
    FakeTextMetrics metrics;
    // Twice the height at angle 0: twice the font.
    clsStraightTextProperties layout;
    QString text = kTen;
    ASSERT_TRUE(layout.modify(0, 0, 0, 201, text));
    EXPECT_EQ(fontSizes(text), std::vector<int>(10, 20));
    EXPECT_EQ(layout.getWidthScaling(), 1.0);

    // Wider only: the fonts stay; with the permission the glyphs take the new width, without
    // it the stored scaling stays.
    for (bool allowed : {false, true}) {
        clsStraightTextProperties wide;
        wide.allowWidthScaling(allowed);
        wide.setWidthScaling(allowed ? 1.0 : 1.25);
        QString t = kTen;
        ASSERT_TRUE(wide.modify(0, 0, allowed ? 1000 : 1250, 0, t));
        EXPECT_EQ(fontSizes(t), std::vector<int>(10, 10));
        EXPECT_DOUBLE_EQ(wide.getWidthScaling(), allowed ? 2001.0 / 1001.0 : 1.25);
        // Without the permission the corners are those measured at the natural width; with it
        // the stretched text fills the target (the scaling divides inclusive widths).
        EXPECT_NEAR(boundsRect(wide.getBoundingBox()).width(), allowed ? 2001 : 1001, 2);
    }

    // At 90 degrees the width of the bounding box is the text's height.
    clsStraightTextProperties upright;
    upright.setAngle(90);
    QString t = kTen;
    ASSERT_TRUE(upright.modify(0, 0, 201, 0, t));
    EXPECT_EQ(fontSizes(t), std::vector<int>(10, 20));
}

TEST(clsStraightTextProperties, SubstitutesShrinkIntoTheDesignBlockKeepingTheirShape) {
    FakeTextMetrics metrics;
    struct Case {
        const char *name;
        double angle;
        QString substitute;
        bool changed;
        int points;
    };
    const Case cases[] = {
        // Twice as wide: half the size (the height ratio 101 / 201 decides the fonts).
        {"wider", 0, rtf("AAAAAAAAAAAAAAAAAAAA"), true, 5},
        // Narrower but three times as high: shrunk by the height, never enlarged by the width.
        {"higher", 0, rtf("AAAAA\\par AAAAA\\par AAAAA"), true, 3},
        {"higher at 90", 90, rtf("AAAAA\\par AAAAA\\par AAAAA"), true, 3},
        {"fits", 0, rtf("AAAAA"), false, 10},
    };
    for (const Case &c : cases) {
        clsStraightTextProperties layout;
        layout.setAngle(c.angle);
        ASSERT_TRUE(layout.computeCoordinates(kTen));
        const QList<QPoint> design = corners(layout);
        const QRect designBox = boundsRect(layout.getBoundingBox());
        QString text = c.substitute;
        EXPECT_EQ(layout.fitToBox(text), c.changed) << c.name;
        for (int size : fontSizes(text)) EXPECT_EQ(size, c.points) << c.name;
        EXPECT_EQ(corners(layout), design) << c.name; // the design text's corners come back
        // The fitted substitute lies within the design block.
        ASSERT_TRUE(layout.computeCoordinates(text));
        EXPECT_LE(boundsRect(layout.getBoundingBox()).width(), designBox.width()) << c.name;
        EXPECT_LE(boundsRect(layout.getBoundingBox()).height(), designBox.height()) << c.name;
    }
}

TEST(clsStraightTextProperties, AStoredWidthScalingOfZeroDrawsAtNaturalWidth) {
    FakeTextMetrics metrics;
    clsStraightTextProperties layout;
    ASSERT_TRUE(layout.readObject(QStringLiteral("<Angle>0</Angle>\r\n")));
    EXPECT_EQ(layout.getWidthScaling(), 0); // kept as read
    ASSERT_TRUE(layout.computeCoordinates(kTen));
    EXPECT_EQ(boundsRect(layout.getBoundingBox()), QRect(0, 0, 1001, 201));
    MilsDevice device;
    EXPECT_TRUE(layout.draw(&device.picture, kTen, 100, 200));
    ASSERT_EQ(metrics.drawn.size(), 1u);
    EXPECT_EQ(metrics.drawn[0].x, 100);
    EXPECT_EQ(metrics.drawn[0].y, 360);
}

TEST(clsStraightTextProperties, RecordsRoundTrip) {
    // The corners' list record rebuilds its points by class name.
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    FakeTextMetrics metrics;
    clsStraightTextProperties layout;
    layout.setAngle(30.5);
    layout.setHAlign(2);
    layout.setVAlign(1);
    layout.setSpacing(12.25);
    layout.allowWidthScaling(true);
    layout.setWidthScaling(1.5);
    layout.setFitToBox(true);
    ASSERT_TRUE(layout.computeCoordinates(kTen));
    const QString record = layout.writeObject();
    EXPECT_TRUE(
        record.startsWith(QStringLiteral("<StraightTextProperties><Angle>30.5</Angle>\r\n")));
    EXPECT_TRUE(
        record.endsWith(QStringLiteral("</RTFCtrlPts>\r\n\r\n</StraightTextProperties>\r\n")));

    clsStraightTextProperties read;
    ASSERT_TRUE(read.readObject(record));
    EXPECT_EQ(read.writeObject(), record);
    EXPECT_EQ(corners(read), corners(layout));

    clsStraightTextProperties copy;
    copy.assignObject(layout);
    EXPECT_EQ(copy.writeObject(), record);
    copy.getRTFCtrlPts().setP1(-5, -5);
    EXPECT_NE(corners(copy), corners(layout)); // the copy's corners are its own

    // Missing flags read False, whatever the preference.
    clsStraightTextProperties sparse;
    sparse.setFitToBox(true);
    ASSERT_TRUE(sparse.readObject(QStringLiteral("<Angle>90</Angle>\r\n")));
    EXPECT_FALSE(sparse.getFitToBox());
    EXPECT_FALSE(sparse.isWidthScalingAllowed());
    EXPECT_EQ(corners(sparse), (QList<QPoint>(4, QPoint(0, 0))));
}
