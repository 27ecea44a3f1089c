#include "TestSupport.h"
#include "TextFixtures.h"

#include "objects/clsCircularTextProperties.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace texttest;

namespace {
QRect box(const std::shared_ptr<clsBoundingBox> &b) {
    return QRect(b->getX(), b->getY(), b->getWidth(), b->getHeight());
}
QPoint point(const std::shared_ptr<clsPoint> &p) {
    return QPoint(p->getX(), p->getY());
}
} // namespace

TEST(clsCircularTextProperties, NewLayoutsRunClockwiseOnAPerfectCircle) {
    clsCircularTextProperties layout;
    EXPECT_EQ(layout.getDirection(), 1);
    EXPECT_TRUE(layout.getSymmetric());
    EXPECT_EQ(layout.getRx(), 0);
    EXPECT_EQ(layout.getRy(), 0);
    EXPECT_EQ(point(layout.getRefPoint()), QPoint(0, 0));
    EXPECT_EQ(box(layout.getBoundingBox()), QRect(0, 0, 1, 1));
}

TEST(clsCircularTextProperties, RadiiComeFromTheBoxAndGiveItBack) {
    struct Case {
        QSize size;
        bool symmetric;
        double rx, ry;
        QPoint centre;
        QSize boxBack;
    };
    const Case cases[] = {
        {{1002, 502}, false, 500.5, 250.5, {500, 250}, {1002, 502}}, // halves round to even
        {{1001, 501}, false, 500, 250, {500, 250}, {1001, 501}},
        {{1002, 502}, true, 500, 500, {500, 500}, {1001, 1001}}, // the larger, whole
        {{300, 801}, true, 400, 400, {400, 400}, {801, 801}},
        {{1, 1}, false, 0, 0, {0, 0}, {1, 1}},
    };
    for (const Case &c : cases) {
        clsCircularTextProperties layout;
        layout.setSymmetric(c.symmetric);
        clsBoundingBox bounds(70, 80, c.size.width(), c.size.height());
        ASSERT_TRUE(layout.computeCoordinates(QString(), &bounds));
        EXPECT_EQ(layout.getRx(), c.rx) << c.size.width();
        EXPECT_EQ(layout.getRy(), c.ry) << c.size.width();
        EXPECT_EQ(point(layout.getRefPoint()), c.centre) << c.size.width();
        EXPECT_EQ(box(layout.getBoundingBox()), QRect(QPoint(0, 0), c.boxBack)) << c.size.width();
    }
}

TEST(clsCircularTextProperties, LayoutPassesLeaveTheBoxAsItIs) {
    // The text object sets its outline to the layout's box after every pass: the box must not
    // creep.
    for (bool symmetric : {false, true}) {
        for (QSize size : {QSize(1000, 500), QSize(1001, 500), QSize(2, 3), QSize(777, 777)}) {
            clsCircularTextProperties layout;
            layout.setSymmetric(symmetric);
            clsBoundingBox outline(0, 0, size.width(), size.height());
            ASSERT_TRUE(layout.computeCoordinates(QString(), &outline));
            const QRect settled = box(layout.getBoundingBox());
            for (int pass = 0; pass < 5; ++pass) {
                const auto again = layout.getBoundingBox();
                ASSERT_TRUE(layout.computeCoordinates(QString(), again.get()));
                EXPECT_EQ(box(layout.getBoundingBox()), settled)
                    << size.width() << " x " << size.height() << " pass " << pass;
            }
            if (!symmetric) {
                EXPECT_EQ(settled.size(), size); // not even the first pass changes it
            }
        }
    }
}

TEST(clsCircularTextProperties, ResizingMovesTheEdgesAndLeavesTheText) {
    clsCircularTextProperties layout;
    layout.setSymmetric(false);
    clsBoundingBox outline(0, 0, 1001, 501);
    ASSERT_TRUE(layout.computeCoordinates(QString(), &outline));
    QString text = rtf("Round");
    const QString before = text;
    ASSERT_TRUE(layout.modify(0, 0, 200, 100, text));
    EXPECT_EQ(text, before);
    EXPECT_EQ(box(layout.getBoundingBox()), QRect(0, 0, 1201, 601));
    EXPECT_FALSE(layout.computeCoordinates(QString(), nullptr)); // reported, not a crash
}

TEST(clsCircularTextProperties, DrawsAboutTheCentreOfItsBox) {
    FakeTextMetrics metrics;
    MilsDevice device;
    clsCircularTextProperties layout;
    clsBoundingBox outline(0, 0, 2001, 2001);
    ASSERT_TRUE(layout.computeCoordinates(QString(), &outline));
    layout.setAngle(90.4); // the start angle is handed over whole
    ASSERT_TRUE(layout.draw(&device.picture, rtf("AB"), 500, 300));
    ASSERT_EQ(metrics.texts(), (QStringList{"A", "B"}));
    // Clockwise from the top: the first glyph tops touch the circle of 1000 about (1500, 1300).
    const Drawn &a = metrics.drawn[0];
    EXPECT_NEAR(std::hypot(a.x - 1500.0, a.y - 1300.0), 1000 - 160, 2);
    EXPECT_LT(a.y, 1300);
    EXPECT_NEAR(a.angle, -180.0 * 100 / (840 * std::numbers::pi) / 2, 1e-3);
}

namespace {
// The texts drawn one by one, in the order set, for the rich text of the body on a circle.
QStringList drawnOnACircle(const char *body) {
    FakeTextMetrics metrics;
    MilsDevice device;
    clsCircularTextProperties layout;
    clsBoundingBox outline(0, 0, 2001, 2001);
    if (!layout.computeCoordinates(QString(), &outline) ||
        !layout.draw(&device.picture, rtf(QString::fromLatin1(body)), 500, 300))
        return {QStringLiteral("(not drawn)")};
    return metrics.texts();
}
} // namespace

// A character beyond 16 bits (an emoji) and a letter with a combining accent go round the circle
// whole, in text of one format and of mixed formats: never half a character on its own.
TEST(clsCircularTextProperties, CharactersOfSeveralCodeUnitsStayWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const QString accented = QStringLiteral("e\u0301");
    struct Case {
        const char *body;
        QStringList drawn;
    };
    const Case cases[] = {
        {"A\\u-10179?\\u-8704? e\\u769?z", {"A", emoji, accented, "z"}},
        {"A\\b\\u-10179?\\u-8704?\\b0  \\cf1 e\\u769?\\cf0 z", {"A", emoji, accented, "z"}},
        {"\\u-10179?\\u-8704?\\par e\\u769?", {emoji, accented}},
    };
    for (const Case &c : cases) EXPECT_EQ(drawnOnACircle(c.body), c.drawn) << c.body;
}

// Right-to-left words go round the circle in the order they show in a line, so that they read
// from right to left as the circle turns: the first letter of a Hebrew word is set last.
TEST(clsCircularTextProperties, RightToLeftWordsGoRoundInTheOrderTheyShow) {
    struct Case {
        const char *body;
        QStringList drawn;
    };
    const Case cases[] = {
        {"\\u1513?\\u1500?\\u1493?\\u1501?",
         {QString::fromUtf16(u"\u05DD"), QString::fromUtf16(u"\u05D5"),
          QString::fromUtf16(u"\u05DC"), QString::fromUtf16(u"\u05E9")}},
        {"ab \\b\\u1513?\\u1500?\\b0 ",
         {"a", "b", QString::fromUtf16(u"\u05DC"), QString::fromUtf16(u"\u05E9")}},
        {"ab\\b cd", {"a", "b", "c", "d"}},
    };
    for (const Case &c : cases) EXPECT_EQ(drawnOnACircle(c.body), c.drawn) << c.body;
}

// Arabic letters set one by one on the circle keep the form they have in the word: each is drawn
// with a zero-width joiner on the side where it joins its neighbour. The alef joins only the
// letter before it.
TEST(clsCircularTextProperties, ArabicLettersKeepTheirJoinedForms) {
    const QString zwj = QString::fromUtf16(u"\u200D");
    const QString alef = QString::fromUtf16(u"\u0627"), beh = QString::fromUtf16(u"\u0628");
    struct Case {
        const char *body;
        QStringList drawn; // in the order set, which is the order they show
    };
    const Case cases[] = {
        {"\\u1576?\\u1576?\\u1576?", {zwj + beh, zwj + beh + zwj, beh + zwj}},
        {"\\u1575?\\u1576?\\u1576?", {zwj + beh, beh + zwj, alef}},
        {"\\u1576?\\u1575?\\u1576?", {beh, zwj + alef, beh + zwj}},
        {"\\u1576?\\b\\u1576?\\b0", {zwj + beh, beh + zwj}}, // formats do not part them
    };
    for (const Case &c : cases) EXPECT_EQ(drawnOnACircle(c.body), c.drawn) << c.body;
}

TEST(clsCircularTextProperties, RecordsRoundTripWithTheirOlderDefaults) {
    clsCircularTextProperties layout;
    layout.setAngle(45.5);
    layout.setHAlign(2);
    layout.setVAlign(1);
    layout.setSpacing(3.5);
    layout.setDirection(0);
    layout.setRx(500.5);
    layout.setRy(250.25);
    layout.setRd(7);
    layout.setSymmetric(false);
    const QString record = layout.writeObject();
    clsCircularTextProperties read;
    ASSERT_TRUE(read.readObject(record));
    EXPECT_EQ(read.writeObject(), record);
    EXPECT_EQ(read.getRd(), 7);
    EXPECT_EQ(read.getHAlign(), 2);

    clsCircularTextProperties copy;
    copy.assignObject(layout);
    EXPECT_EQ(copy.writeObject(), record);

    clsCircularTextProperties sparse;
    sparse.setSymmetric(false);
    ASSERT_TRUE(sparse.readObject(QStringLiteral("<Angle>10</Angle>\r\n")));
    EXPECT_TRUE(sparse.getSymmetric());
    EXPECT_EQ(sparse.getDirection(), 0);
}
