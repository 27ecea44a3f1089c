#include "TestSupport.h"
#include "TextFixtures.h"

#include "objects/modMTF.h"
#include "objects/modRTB.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace texttest;

namespace {
struct Line {
    QString text;
    int32_t x;
    int32_t y;
};

// The strings drawn, joined into lines by their baseline (straight text at angle 0).
std::vector<Line> lines(const std::vector<Drawn> &drawn) {
    std::vector<Line> result;
    for (const Drawn &d : drawn) {
        if (!result.empty() && result.back().y == d.y)
            result.back().text += d.text;
        else
            result.push_back({d.text, d.x, d.y});
    }
    return result;
}

QStringList texts(const std::vector<Line> &lines) {
    QStringList list;
    for (const Line &l : lines) list << l.text;
    return list;
}

double distance(const Drawn &d) {
    return std::hypot(double(d.x), double(d.y));
}
} // namespace

TEST(modMTF, RunsOfTwoSizesShareTheBaselineOfTheTallerOne) {
    FakeTextMetrics metrics;
    metrics.externalLeading = 20;
    MilsDevice device;
    richtext::RichTextBox b = box(rtf("ab\\fs40 CD\\fs20 e"));
    int32_t w = 0, h = 0, ascent = 0;
    ASSERT_TRUE(modMTF::measureRuns(&device.picture, &b, 0, 4, 0, 1.0, w, h, ascent));
    EXPECT_EQ(w, 200 + 400 + 100);
    EXPECT_EQ(h, 440); // the 20-point run's height plus its external leading
    EXPECT_EQ(ascent, 320);

    ASSERT_TRUE(modMTF::drawText(&device.picture, 0, 0, &b, 0, 0, 1.0));
    ASSERT_EQ(metrics.texts(), (QStringList{"ab", "CD", "e"}));
    for (const Drawn &d : metrics.drawn) EXPECT_EQ(d.y, 320) << d.text.toStdString();
    EXPECT_EQ(metrics.drawn[1].x, 200);
    EXPECT_EQ(metrics.drawn[1].points, 20);
    EXPECT_EQ(metrics.drawn[2].x, 600);
}

// Right-to-left words show from right to left whatever their formats, as they do in text of one
// format: a line's runs are cut where the direction changes and drawn in the order they show.
TEST(modMTF, RightToLeftWordsOfSeveralFormatsShowInReadingOrder) {
    const QString shalom = QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD");
    const QString olam = QString::fromUtf16(u"\u05E2\u05D5\u05DC\u05DD");
    struct Case {
        const char *body;
        QStringList drawn; // from left to right
        std::vector<int32_t> x;
    };
    const Case cases[] = {
        {"\\u1513?\\u1500?\\u1493?\\u1501? \\b\\u1506?\\u1493?\\u1500?\\u1501?\\b0",
         {olam, shalom}, // the blank between them is not output
         {0, 500}},
        {"ab \\b\\u1513?\\u1500?\\u1493?\\u1501?\\b0  \\u1506?\\u1493?\\u1500?\\u1501? cd",
         {"ab ", olam, shalom, " cd"},
         {0, 300, 800, 1200}},
        {"ab \\b cd\\b0  ef", {"ab ", "cd", " ef"}, {0, 300, 500}}, // no right-to-left text
    };
    for (const Case &c : cases) {
        FakeTextMetrics metrics;
        MilsDevice device;
        richtext::RichTextBox b = box(rtf(QString::fromLatin1(c.body)));
        ASSERT_TRUE(modMTF::drawText(&device.picture, 0, 0, &b, 0, 0, 1.0)) << c.body;
        EXPECT_EQ(metrics.texts(), c.drawn) << c.body;
        std::vector<int32_t> x;
        for (const Drawn &d : metrics.drawn) x.push_back(d.x);
        EXPECT_EQ(x, c.x) << c.body;
        int32_t w = 0, h = 0, ascent = 0;
        ASSERT_TRUE(modMTF::measureRuns(&device.picture, &b, 0, int32_t(b.Text().size()) - 1, 0,
                                        1.0, w, h, ascent));
        EXPECT_EQ(w, 100 * b.Text().size()) << c.body;
    }
}

TEST(modMTF, ParagraphsOfOneFormatKeepTheirOwnAdvanceAndTabStops) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // A mixed first line (advance 400 from its 20-point run), then a plain 10-point paragraph
    // whose tab counts from the block's edge, then a mixed one whose tab counts from its own
    // start: both after a centring offset.
    richtext::RichTextBox b = box(rtf("\\qc a\\fs40 WW\\fs20\\par\\qc A\\tab B\\par\\qc "
                                      "\\cf1 A\\cf0\\tab B"));
    ASSERT_TRUE(modMTF::drawText(&device.picture, 0, 0, &b, 0, 0, 1.0));
    const std::vector<Drawn> &d = metrics.drawn;
    ASSERT_EQ(metrics.texts(), (QStringList{"a", "WW", "A", "B", "A", "B"}));
    // Block width 1300 (a + WW at 20 points); "A\tB" is 600 wide: offset 350.
    EXPECT_EQ(d[0].x, 0);
    EXPECT_EQ(d[2].y, 400 + 160);
    EXPECT_EQ(d[2].x, 350);
    EXPECT_EQ(d[3].x, 500); // the next stop of the block, counted from its left edge
    EXPECT_EQ(d[4].y, 400 + 200 + 160);
    EXPECT_EQ(d[4].x, 350);
    EXPECT_EQ(d[5].x, 350 + 500); // a stop counted from the start of its own line
}

TEST(modMTF, AnEmptyBoxMeasuresOneByOne) {
    FakeTextMetrics metrics;
    MilsDevice device;
    richtext::RichTextBox b = box(rtf(""));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(modMTF::measureText(&device.picture, &b, 0, 1.0, w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

// A word that does not fit goes onto the next line; so does a character of two code units (an
// emoji, here two units of 100 mils) or a letter with its combining accent, whole.
TEST(modMTF, WrappedParagraphsBreakBeforeWordsThatDoNotFit) {
    MilsDevice device;
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    const QString accented = QString::fromUtf16(u"e\u0301");
    struct Case {
        const char *body;
        bool wordWrap;
        QStringList lines;
    };
    // Box 1000 wide, 20 mils of slack; red "AAAA" starts each text so that it is mixed. A run
    // that is only a blank is not output, so a line's trailing blank may not show.
    const Case cases[] = {
        {"\\cf1 AAAA\\cf0  BBBBBl", true, {"AAAA", "BBBBBl"}}, // the word would end at 1030
        {"\\cf1 AAAA\\cf0  BBBBB.", true, {"AAAA BBBBB."}},    // it ends at 1015: stays
        {"\\cf1 AAAA\\cf0  BBBBBBBBBBBBB", true, {"AAAA", "BBBBBBBBBB", "BBB"}},
        {"\\cf1 AAAA\\cf0  BBBBBl", false, {"AAAA BBBBB", "l"}},  // any character breaks
        {"\\cf1 B\\cf0 BBBBBBBBBBB", true, {"BBBBBBBBBB", "BB"}}, // a word wider than the box
        // Nine letters and one unit fit, not two.
        {"\\cf1 AAAAAAAAA\\cf0 \\u-10179?\\u-8704?B", false, {"AAAAAAAAA", emoji + "B"}},
        {"\\cf1 B\\cf0 BBBBBBBB\\u-10179?\\u-8704?B", true, {"BBBBBBBBB", emoji + "B"}},
        {"\\cf1 B\\cf0 BBBBBBBBe\\u769?x", false, {"BBBBBBBBB", accented + "x"}},
    };
    for (const Case &c : cases) {
        FakeTextMetrics metrics;
        richtext::RichTextBox b = box(rtf(QString::fromLatin1(c.body)));
        int32_t used = 0;
        ASSERT_TRUE(modMTF::drawTextInBox(&device.picture, 0, 0, 1000, 5000, &b, 0, 0, 1.0,
                                          c.wordWrap, used));
        EXPECT_EQ(texts(lines(metrics.drawn)), c.lines) << c.body;
        EXPECT_EQ(used, 200 * c.lines.size()) << c.body;
    }
}

TEST(modMTF, EveryWrappedLineHoldsAtLeastOneCharacter) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // "W" is 300 wide, more than the box and its slack: each still gets a line of its own and
    // the text after them is not lost.
    richtext::RichTextBox b = box(rtf("\\cf1 WW\\cf0 a"));
    int32_t used = 0;
    ASSERT_TRUE(modMTF::drawTextInBox(&device.picture, 0, 0, 250, 5000, &b, 0, 0, 1.0, true, used));
    EXPECT_EQ(texts(lines(metrics.drawn)), (QStringList{"W", "W", "a"}));
    EXPECT_EQ(used, 600);
}

TEST(modMTF, WrappedLinesKeepTheParagraphsAlignment) {
    MilsDevice device;
    struct Case {
        const char *alignment;
        std::vector<int32_t> xs;
    };
    // Lines of 500 ("AAAA ") and 300 ("BBB") in a box 1000 wide.
    const Case cases[] = {
        {"\\qc", {250, 350}},
        {"\\qr", {500, 700}},
        {"", {0, 0}},
    };
    for (const Case &c : cases) {
        FakeTextMetrics metrics;
        richtext::RichTextBox b =
            box(rtf(QString::fromLatin1(c.alignment) + "\\cf1 AAAA\\cf0  BBBBBBBBB BBB"));
        int32_t used = 0;
        ASSERT_TRUE(
            modMTF::drawTextInBox(&device.picture, 0, 0, 1000, 5000, &b, 0, 0, 1.0, true, used));
        const std::vector<Line> got = lines(metrics.drawn);
        ASSERT_EQ(texts(got), (QStringList{"AAAA", "BBBBBBBBB ", "BBB"})) << c.alignment;
        EXPECT_EQ(got[0].x, c.xs[0]) << c.alignment;
        EXPECT_EQ(got[2].x, c.xs[1]) << c.alignment;
    }
}

TEST(modMTF, TextBoxesStopAtTheirHeightAndHandTheRestOn) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // Three wrapped lines of 200 in a box 450 high: the third would end 150 below; the plain
    // paragraph after it has no height left.
    richtext::RichTextBox b = box(rtf("\\cf1 AAAA\\cf0  BBBB CCCC\\par DD"));
    int32_t used = 0;
    ASSERT_TRUE(modMTF::drawTextInBox(&device.picture, 0, 0, 500, 450, &b, 0, 0, 1.0, true, used));
    EXPECT_EQ(texts(lines(metrics.drawn)), (QStringList{"AAAA", "BBBB "}));
    EXPECT_EQ(used, 400);
}

TEST(modMTF, ACharacterThatIsMixedOnItsOwnIsStillDrawn) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // A font whose name spells a character-set keyword makes the RTF of each of its characters
    // read as two character sets: every such character is mixed by itself.
    const QString text = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset0 X\\\\fcharset204;}}"
        "\\f0\\fs20 a\\f1 bc\\f0 d}");
    richtext::RichTextBox b = box(text);
    modRTB::selectCharacter(&b, 1);
    ASSERT_TRUE(modRTB::isSelectionMixed(&b));
    int32_t w = 0, h = 0, ascent = 0;
    ASSERT_TRUE(modMTF::measureRuns(&device.picture, &b, 0, 3, 0, 1.0, w, h, ascent));
    EXPECT_EQ(w, 400); // b and c count too
    ASSERT_TRUE(modMTF::drawRuns(&device.picture, 0, 0, &b, 0, 3, 0, 0, 1.0, 0));
    EXPECT_EQ(metrics.texts(), (QStringList{"a", "b", "c", "d"}));
}

TEST(modMTF, CircularLinesNestByDirection) {
    MilsDevice device;
    // Two mixed lines ("AB" red, then "CD") on a circle of 2000; each line 200 high.
    for (int32_t direction : {0, 1}) {
        FakeTextMetrics metrics;
        richtext::RichTextBox b = box(rtf("\\cf1 A\\cf0 B\\par \\cf1 C\\cf0 D"));
        ASSERT_TRUE(
            modMTF::drawCircularText(&device.picture, &b, 0, 0, 2000, 2000, 90, direction, 0));
        ASSERT_EQ(metrics.texts(), (QStringList{"A", "B", "C", "D"}));
        const double first = distance(metrics.drawn[0]), second = distance(metrics.drawn[2]);
        if (direction == 0) {
            // The block hangs inside: the first line's baseline at 2000 - 400 + 160 + ...
            EXPECT_NEAR(first, 2000 - 400 + 160, 2);
            EXPECT_NEAR(second, 2000 - 200 + 160, 2);
        } else {
            // The first line's tops touch the circle; later lines lie further in.
            EXPECT_NEAR(first, 2000 - 160, 2);
            EXPECT_NEAR(second, 2000 - 200 - 160, 2);
        }
    }
}

TEST(modMTF, ALineAsTallAsTheRadiusIsSkippedButAdvances) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // The 20-point line's ascent (320) reaches the radius 300; the 10-point line after it is
    // still placed one 400-mil line further in.
    richtext::RichTextBox b = box(rtf("\\cf1 a\\fs40 W\\par\\fs20 cd"));
    ASSERT_TRUE(modMTF::drawCircularText(&device.picture, &b, 0, 0, 300, 5000, 90, 1, 0));
    EXPECT_EQ(metrics.texts(), (QStringList{"c", "d"}));
    int32_t rx = 0, ry = 0;
    double offset = 0;
    EXPECT_FALSE(modMTF::placeCircularLine(600, 320, 0, 0, 300, 5000, 1, 0, 0, rx, ry, offset));
    ASSERT_TRUE(modMTF::placeCircularLine(600, 160, 0, 0, 3000, 5000, 1, 400, 0, rx, ry, offset));
    EXPECT_EQ(rx, 3000 - 400 - 160);
    EXPECT_EQ(ry, 5000 - 400 - 160);
}

TEST(modMTF, AlignedCircularLinesStartLaterAlongTheirDirection) {
    int32_t rx = 0, ry = 0;
    double offset = 0;
    // A line 300 short of the block, centred: 150 along the circle of the line.
    ASSERT_TRUE(modMTF::placeCircularLine(200, 160, 0, 0, 2000, 2000, 0, 0, 150, rx, ry, offset));
    EXPECT_EQ(rx, 2000 - 200 + 160);
    EXPECT_NEAR(offset, 150.0 / rx * 180 / std::numbers::pi, 1e-3);
    ASSERT_TRUE(modMTF::placeCircularLine(200, 160, 0, 0, 2000, 2000, 1, 0, 150, rx, ry, offset));
    EXPECT_NEAR(offset, -150.0 / rx * 180 / std::numbers::pi, 1e-3);
}
