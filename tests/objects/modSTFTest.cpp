#include "TestSupport.h"
#include "TextFixtures.h"

#include "objects/modRTB.h"
#include "objects/modSTF.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace texttest;

namespace {
// The font of the first character of an Arial 10 text on the device.
gdi::LogFont arial10(devices::Surface *device) {
    richtext::RichTextBox b = texttest::box(texttest::rtf("x"));
    modRTB::selectCharacter(&b, 0);
    return modRTB::getSelectionLogFont(&b, device);
}
} // namespace

TEST(modSTF, TabsMoveToTheNextStopStrictlyToTheRight) {
    FakeTextMetrics metrics;
    MilsDevice device;
    const gdi::LogFont font = arial10(&device.picture);
    struct Case {
        int32_t origin;
        const char *text;
        double spacing;
        double widthScaling;
        int32_t width;
    };
    const Case cases[] = {
        {0, "A", 0, 1, 100},
        {0, "A\tB", 0, 1, 600},      // the second letter starts at the first stop
        {0, "A\t\tB", 0, 1, 1100},   // two tabs in a row: a further 500
        {0, "AAAAA\tB", 0, 1, 1100}, // a segment ending on a stop moves a whole 500
        {450, "A\tB", 0, 1, 650},    // stops counted from the origin's frame
        {0, "A\t", 0, 1, 500},
        {0, "\r\n", 0, 1, 0},     // a segment that is only a break adds nothing
        {0, "A\r\nB", 0, 1, 400}, // within a segment CR and LF are characters
        {0, "", 0, 1, 0},
        {0, "AB", 5, 1, 210},  // spacing once per character
        {0, "AB", 0, 2, 400},  // width scaling
        {0, "AB", 0, 0, 200},  // a stored scaling of 0 measures at the natural width
        {0, "AB", 0, -3, 200}, // and so does a negative one
    };
    for (const Case &c : cases)
        EXPECT_EQ(modSTF::getTabbedTextWidth(&device.picture, font, c.origin, c.spacing,
                                             c.widthScaling, QString::fromLatin1(c.text)),
                  c.width)
            << c.text << " from " << c.origin;
    EXPECT_EQ(modSTF::splitAtTabs(""), QStringList());
    EXPECT_EQ(modSTF::splitAtTabs("a\t\tb"), (QStringList{"a", "", "b"}));
}

TEST(modSTF, AlignmentOffsetsOfTheRichTextCodes) {
    struct Case {
        int32_t available, line, alignment, offset;
    };
    const Case cases[] = {
        {1000, 600, 1, 400}, // right
        {1000, 600, 2, 200}, // centre
        {1007, 1000, 2, 3},  // odd free width: the half truncated
        {100, 107, 2, -3},   // truncated towards zero
        {1000, 600, 0, 0},   // left
        {1000, 600, 3, 0},   // justified is placed as left
    };
    for (const Case &c : cases)
        EXPECT_EQ(modSTF::getAlignmentOffset(c.available, c.line, c.alignment), c.offset)
            << c.available << " " << c.line << " " << c.alignment;
}

TEST(modSTF, MeasuresTheWidestParagraphPlusOverhangAndOneSpacing) {
    FakeTextMetrics metrics;
    metrics.overhang = 7;
    metrics.externalLeading = 20;
    MilsDevice device;
    richtext::RichTextBox twoLines = texttest::box(texttest::rtf("AB\\par ABCD"));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(modSTF::measureText(&device.picture, &twoLines, 5, 1.0, w, h));
    EXPECT_EQ(w, 4 * 105 + 7 + 5);
    EXPECT_EQ(h, 2 * 220); // the line advance counts the external leading
    richtext::RichTextBox empty = texttest::box(texttest::rtf(""));
    ASSERT_TRUE(modSTF::measureText(&device.picture, &empty, 5, 1.0, w, h));
    EXPECT_EQ(w, 7 + 5);
    EXPECT_EQ(h, 0);
    // Without a device nothing is measured.
    ASSERT_TRUE(modSTF::measureText(nullptr, &twoLines, 0, 1.0, w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(modSTF, LinesAreAlignedAndTurnedAboutTheBlocksCorner) {
    MilsDevice device;
    // A centred block of "AB" over "ABCD": W = 400, the first line 100 in, baselines 160 and
    // 380 below the top (line advance 220).
    struct Case {
        int32_t angle;
        Drawn first, second;
    };
    const Case cases[] = {
        {0, {"AB", 1100, 2160}, {"ABCD", 1000, 2380}},
        {90, {"AB", 1160, 1900}, {"ABCD", 1380, 2000}}, // the lines run upwards
        {180, {"AB", 900, 1840}, {"ABCD", 1000, 1620}}, // upside down, to the left
        {-90, {"AB", 840, 2100}, {"ABCD", 620, 2000}},  // the lines run downwards
    };
    for (const Case &c : cases) {
        FakeTextMetrics metrics;
        metrics.externalLeading = 20;
        richtext::RichTextBox b = texttest::box(texttest::rtf("\\qc AB\\par ABCD"));
        ASSERT_TRUE(modSTF::drawText(&device.picture, 1000, 2000, &b, c.angle, 0, 1.0));
        ASSERT_EQ(metrics.drawn.size(), 2u) << c.angle;
        for (int i = 0; i < 2; ++i) {
            const Drawn &want = i == 0 ? c.first : c.second;
            const Drawn &got = metrics.drawn[size_t(i)];
            EXPECT_EQ(got.text, want.text);
            EXPECT_EQ(got.x, want.x) << "angle " << c.angle << " line " << i;
            EXPECT_EQ(got.y, want.y) << "angle " << c.angle << " line " << i;
            EXPECT_EQ(got.angle, c.angle);
            EXPECT_EQ(got.alignment, gdi::TA_LEFT + gdi::TA_BASELINE);
        }
    }
}

TEST(modSTF, TabbedSegmentsStartOnTheirStops) {
    FakeTextMetrics metrics;
    MilsDevice device;
    richtext::RichTextBox b = texttest::box(texttest::rtf("A\\tab B\\tab\\tab C"));
    ASSERT_TRUE(modSTF::drawText(&device.picture, 0, 0, &b, 0, 0, 1.0));
    ASSERT_EQ(metrics.texts(), (QStringList{"A", "B", "C"})); // the empty segment draws nothing
    EXPECT_EQ(metrics.drawn[1].x, 500);
    EXPECT_EQ(metrics.drawn[2].x, 1500);
    // The drawn colour is the text's own.
    richtext::RichTextBox red = texttest::box(texttest::rtf("\\cf1 R"));
    ASSERT_TRUE(modSTF::drawText(&device.picture, 0, 0, &red, 0, 0, 1.0));
    EXPECT_EQ(metrics.drawn.back().color, gdi::rgb(255, 0, 0));
}

TEST(modSTF, TextBoxesDrawTheWrappedLinesThatFitTheirHeight) {
    MilsDevice device;
    struct Case {
        const char *body;
        int32_t height;
        QStringList lines;
        std::vector<int32_t> xs;
        int32_t used;
    };
    // Width 250: two letters fit (200 <= 270), three do not; the line advance is 220.
    const Case cases[] = {
        {"AB CD EF", 1000, {"AB", "CD", "EF"}, {0, 0, 0}, 660},
        {"AB CD EF", 500, {"AB", "CD"}, {0, 0}, 440},     // the third would end 140 below
        {"AB CD EF", 420, {"AB", "CD"}, {0, 0}, 440},     // ...the second ends 20 below: kept
        {"AB CD EF", 100, {}, {}, 0},                     // the first line is already too tall
        {"\\qr AB C", 1000, {"AB", "C"}, {50, 150}, 440}, // each line aligned on its own
        {"\\par", 1000, {}, {}, 220}, // an empty box draws nothing but uses one line
    };
    for (const Case &c : cases) {
        FakeTextMetrics metrics;
        metrics.externalLeading = 20;
        richtext::RichTextBox b = texttest::box(texttest::rtf(QString::fromLatin1(c.body)));
        int32_t used = -1;
        ASSERT_TRUE(
            modSTF::drawTextInBox(&device.picture, 0, 0, 250, c.height, &b, 0, 0, 1.0, true, used));
        EXPECT_EQ(metrics.texts(), c.lines) << c.body << " in " << c.height;
        EXPECT_EQ(used, c.used) << c.body << " in " << c.height;
        for (size_t i = 0; i < c.xs.size() && i < metrics.drawn.size(); ++i)
            EXPECT_EQ(metrics.drawn[i].x, c.xs[i]) << c.body << " line " << i;
    }
}

TEST(modSTF, CharactersOnAnEllipseKeepFractionsOfADegree) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // "i" is 50 mils: on a radius of 10000 each sweeps 0.2865 degrees, less than half a degree;
    // whole degrees would stack all four on one place.
    richtext::RichTextBox b = texttest::box(texttest::rtf("iiii"));
    modRTB::selectAllText(&b);
    ASSERT_TRUE(
        modSTF::drawCircularLine(&device.picture, &b, "iiii", 0, 0, 10000, 10000, 90, 1, 0));
    ASSERT_EQ(metrics.drawn.size(), 4u);
    const double sweep = 180.0 * 50 / (10000 * std::numbers::pi);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_GT(metrics.drawn[i].x, metrics.drawn[i - 1].x) << i; // clockwise over the top
        EXPECT_NEAR(metrics.drawn[i - 1].angle - metrics.drawn[i].angle, sweep, 2e-4) << i;
    }
    for (const Drawn &d : metrics.drawn) {
        EXPECT_EQ(d.alignment, gdi::TA_CENTER + gdi::TA_BASELINE);
        EXPECT_NEAR(d.y, -10000, 3); // on the top of the circle
    }
}

TEST(modSTF, CharactersOnAnEllipseAreSpacedByTheirWidths) {
    MilsDevice device;
    // Around the flat top and the sharp end of a 2000 x 500 ellipse, "A" (100 wide) after "A":
    // each glyph stands its own width from the one before, along the curve.
    for (double start : {80.0, 0.0}) {
        FakeTextMetrics metrics;
        richtext::RichTextBox b = texttest::box(texttest::rtf("AAAA"));
        modRTB::selectAllText(&b);
        ASSERT_TRUE(
            modSTF::drawCircularLine(&device.picture, &b, "AAAA", 0, 0, 2000, 500, start, 0, 0));
        ASSERT_EQ(metrics.drawn.size(), 4u);
        for (size_t i = 1; i < 4; ++i) {
            const Drawn &a = metrics.drawn[i - 1], &c = metrics.drawn[i];
            EXPECT_NEAR(std::hypot(double(c.x - a.x), double(c.y - a.y)), 100, 6)
                << "from " << start << " character " << i;
        }
    }
}

TEST(modSTF, DirectionsRunBothWaysWithTheTopsInOrOut) {
    MilsDevice device;
    struct Case {
        int32_t direction;
        double start;
        int32_t yOfLine;   // where the characters sit: the bottom or the top of the circle
        double glyphAngle; // of the first character, up to its half sweep
        bool leftToRight;
    };
    const Case cases[] = {
        {0, 270, 1000, 360, true},  // counter-clockwise along the bottom: upright, tops in
        {1, 90, -1000, 0, true},    // clockwise along the top: upright, tops out
        {0, 90, -1000, 180, false}, // counter-clockwise along the top: upside down
    };
    for (const Case &c : cases) {
        FakeTextMetrics metrics;
        richtext::RichTextBox b = texttest::box(texttest::rtf("AB"));
        modRTB::selectAllText(&b);
        ASSERT_TRUE(modSTF::drawCircularLine(&device.picture, &b, "AB", 0, 0, 1000, 1000, c.start,
                                             c.direction, 0));
        ASSERT_EQ(metrics.drawn.size(), 2u);
        const double half = 180.0 * 100 / (1000 * std::numbers::pi) / 2;
        EXPECT_NEAR(metrics.drawn[0].angle, c.glyphAngle + (c.direction ? -half : half), 1e-3);
        EXPECT_NEAR(metrics.drawn[0].y, c.yOfLine, 10);
        EXPECT_EQ(metrics.drawn[1].x > metrics.drawn[0].x, c.leftToRight) << c.direction;
    }
    // A line of blanks draws nothing.
    FakeTextMetrics metrics;
    richtext::RichTextBox blanks = texttest::box(texttest::rtf("  "));
    EXPECT_TRUE(
        modSTF::drawCircularLine(&device.picture, &blanks, "  ", 0, 0, 1000, 1000, 0, 0, 0));
    EXPECT_TRUE(metrics.drawn.empty());
}
