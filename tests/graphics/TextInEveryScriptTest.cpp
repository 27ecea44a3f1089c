// Text in every script on a picture: shaped, in display order, stepped by code point, and drawn
// from an installed font that has the characters the selected font lacks.
#include "GoldenImage.h"
#include "TestSupport.h"
#include "platform/devices/PictureBox.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/gdi/ShapedText.h"

#include <gtest/gtest.h>
#include <vector>

using namespace gdi;

namespace {
LogFont font(const char *face, int height) {
    LogFont f;
    f.height = height;
    f.weight = 400;
    f.faceName = QString::fromLatin1(face);
    return f;
}

// The text drawn in black on white, the pen starting at (10, 10).
QImage drawn(const QString &text, const char *face = "Arial", int width = 400) {
    devices::PictureBox pic(width, 60);
    pic.setBackColor(0xFFFFFF);
    pic.cls();
    Dc &dc = pic.dc();
    dc.selectFont(font(face, -32));
    dc.setBkMode(TRANSPARENT);
    dc.setTextColor(0);
    dc.textOut(10, 10, text);
    return pic.picture().convertToFormat(QImage::Format_RGB32);
}

// The texts drawn one after the other, each where the previous one's extent ends.
QImage composed(const QStringList &texts) {
    devices::PictureBox pic(400, 60);
    pic.setBackColor(0xFFFFFF);
    pic.cls();
    Dc &dc = pic.dc();
    dc.selectFont(font("Arial", -32));
    dc.setBkMode(TRANSPARENT);
    dc.setTextColor(0);
    int x = 10;
    for (const QString &t : texts) {
        dc.textOut(x, 10, t);
        x += dc.textExtent(t).width();
    }
    return pic.picture().convertToFormat(QImage::Format_RGB32);
}

int inkPixels(const QImage &image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// The smallest rectangle that holds every pixel that is not white.
QRect inkBounds(const QImage &image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int differingPixels(const QImage &a, const QImage &b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
} // namespace

TEST(TextInEveryScript, LatinHebrewArabicAndChineseMatchTheirGolden) {
    devices::PictureBox pic(520, 300);
    pic.setBackColor(0xFFFFFF);
    pic.cls();
    Dc &dc = pic.dc();
    dc.selectFont(font("Arial", -28));
    dc.setBkMode(TRANSPARENT);
    dc.setTextColor(0x800000);
    const QString lines[] = {
        QStringLiteral("Latin: Hello, world"),
        QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"), // Hebrew
        QString::fromUtf16(
            u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
        QString::fromUtf16(u"\u4F60\u597D\uFF0C\u4E16\u754C"),       // Chinese
        QString::fromUtf16(u"abc \u05E9\u05DC\u05D5\u05DD 123 def"), // both directions
        QString::fromUtf16(u"\u10E5\u10D0\u10E0\u10D7\u10E3\u10DA\u10D8 \U0001D400\U0001D401"),
    };
    int y = 8;
    for (const QString &line : lines) {
        dc.textOut(10, y, line);
        y += 48;
    }
    EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("text-scripts"), pic.picture(), 8, 0));
}

TEST(TextInEveryScript, RightToLeftTextRunsFromTheRightAndArabicJoins) {
    const QString shin = QString::fromUtf16(u"\u05E9"), lamed = QString::fromUtf16(u"\u05DC");
    // "shin lamed" shows the lamed on the left and the shin on the right.
    const QImage word = drawn(shin + lamed);
    ASSERT_GT(inkPixels(word), 100);
    EXPECT_LT(differingPixels(word, composed({lamed, shin})), inkPixels(word) / 10);
    EXPECT_GT(differingPixels(word, composed({shin, lamed})), inkPixels(word) / 2);

    // Two behs joined differ from two standing alone.
    const QString beh = QString::fromUtf16(u"\u0628");
    const QImage joined = drawn(beh + beh);
    ASSERT_GT(inkPixels(joined), 100);
    EXPECT_GT(differingPixels(joined, composed({beh, beh})), inkPixels(joined) / 4);
}

TEST(TextInEveryScript, CharactersBeyond16BitsAndOutsideTheFontAreDrawnOnce) {
    // One advance per character: the second unit of a pair takes none.
    const auto arial = RealizedFont::realize(font("Arial", -32));
    const std::vector<int> advances = arial->advances(QString::fromUtf16(u"a\U0001D400b"));
    ASSERT_EQ(advances.size(), 4u);
    EXPECT_GT(advances[1], 0);
    EXPECT_EQ(advances[2], 0);
    // Georgian in Arial (which lacks it) is drawn from a font that has it: every glyph found
    // there, none of them the empty box.
    const QString georgian = QString::fromUtf16(u"\u10E5\u10D0\u10E0\u10D7");
    ASSERT_EQ(arial->glyphIndex(georgian.at(0)), 0u);
    const ShapedLine line = shapeText(georgian, *arial);
    ASSERT_FALSE(line.runs.isEmpty());
    int glyphs = 0;
    for (const QGlyphRun &run : line.runs) {
        EXPECT_NE(run.rawFont().familyName(), arial->family());
        for (const quint32 glyph : run.glyphIndexes()) {
            EXPECT_NE(glyph, 0u);
            ++glyphs;
        }
    }
    EXPECT_EQ(glyphs, 4);
    EXPECT_GT(inkPixels(drawn(georgian)), 100);
}

// Latin-1 text goes to the shaper only for a visible character the selected font lacks, and
// each font answers for its own characters, whichever font was asked first.
TEST(TextInEveryScript, OnlyTheCharactersAFontLacksSendLatinTextToTheShaper) {
    const auto arial = RealizedFont::realize(font("Arial", -32));
    const auto symbols = RealizedFont::realize(font("Standard Symbols PS", -32));
    const QChar yDiaeresis(u'\u00FF');
    ASSERT_NE(arial->glyphIndex(yDiaeresis), 0u);
    ASSERT_EQ(symbols->glyphIndex(yDiaeresis), 0u);
    struct Case {
        const RealizedFont *font;
        QString text;
        bool shaped;
    };
    const QString withY = QString::fromUtf16(u"Zo\u00EB \u00FFvon");
    const Case cases[] = {
        {arial.get(), withY, false},
        {symbols.get(), withY, true},
        {arial.get(), withY, false},
        {symbols.get(), QString::fromUtf16(u"Zo\u00EB von"), false},
        {symbols.get(), QString::fromUtf16(u"\u00FF"), true},
        {symbols.get(), QString::fromUtf16(u"a\tb\u00A0\r\n"), false},
        {arial.get(), QString(), false},
        {arial.get(), QString::fromUtf16(u"Customer 1 \u00D7 \u00B5"), false},
        {arial.get(), QString::fromUtf16(u"abc \u05D0"), true},       // Hebrew runs right to left
        {arial.get(), QString::fromUtf16(u"\u00FF\U0001D400"), true}, // beyond 16 bits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.font->family() + u' ' + c.text).toStdString());
        EXPECT_EQ(needsShaping(c.text, *c.font), c.shaped);
    }
}

// Character spacing and justification widen a line that needs shaping as they widen any other
// line, its Latin letters as much as the rest: the ink spans the measured width (less the last
// character's extra, which follows it).
TEST(TextInEveryScript, SpacingAndJustificationWidenShapedLinesToTheirMeasuredWidth) {
    const QString lines[] = {
        QStringLiteral("Hello world"), // the line that needs no shaping, for comparison
        QString::fromUtf16(u"Hello \u05E9\u05DC\u05D5\u05DD"),
        QString::fromUtf16(u"Hello \u4F60\u597D"),
        QString::fromUtf16(u"Hello \U0001D400\U0001D401"),
    };
    for (const QString &line : lines) {
        devices::PictureBox pic(600, 60);
        pic.setBackColor(0xFFFFFF);
        pic.cls();
        Dc &dc = pic.dc();
        dc.selectFont(font("Arial", -32));
        dc.setBkMode(TRANSPARENT);
        dc.setTextColor(0);
        const int plain = dc.textExtent(line).width();
        dc.setTextCharacterExtra(6);
        dc.setTextJustification(40, 1);
        const int measured = dc.textExtent(line).width();
        EXPECT_GE(measured, plain + 40 + 6 * 6) << line.toStdString();
        dc.textOut(10, 10, line);
        const QImage image = pic.picture().convertToFormat(QImage::Format_RGB32);
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << line.toStdString();
        EXPECT_NEAR(right + 1 - 10, measured - 6, 5) << line.toStdString();
        // The first letter stays at the pen, the justification lands on the blank.
        EXPECT_NEAR(left, 10, 3) << line.toStdString();
    }
}

// A letter followed by a combining accent shows as the accented letter: the accent over the
// letter, not beside it and not higher, and the text as wide as with the letter that has the
// accent built in.
TEST(TextInEveryScript, CombiningAccentsSitOnTheirLetters) {
    const struct {
        const char16_t *combined, *precomposed;
    } cases[] = {
        {u"Cafe\u0301", u"Caf\u00E9"},
        {u"Zoe\u0308 na\u0303o", u"Zo\u00EB n\u00E3o"},
        {u"A\u0301ngel", u"\u00C1ngel"},
    };
    for (const auto &c : cases) {
        const QString combined = QString::fromUtf16(c.combined);
        const QString precomposed = QString::fromUtf16(c.precomposed);
        const QImage expected = drawn(precomposed);
        const QImage actual = drawn(combined);
        ASSERT_GT(inkPixels(expected), 100);
        // A line drawn through the shaper is not hinted as the plain one is: a pixel apart.
        const QRect a = inkBounds(actual), e = inkBounds(expected);
        EXPECT_NEAR(a.top(), e.top(), 1) << combined.toStdString();
        EXPECT_NEAR(a.left(), e.left(), 1) << combined.toStdString();
        EXPECT_NEAR(a.right(), e.right(), 1) << combined.toStdString();
        EXPECT_NEAR(a.bottom(), e.bottom(), 1) << combined.toStdString();
        devices::PictureBox pic(10, 10);
        pic.dc().selectFont(font("Arial", -32));
        EXPECT_NEAR(pic.dc().textExtent(combined).width(), pic.dc().textExtent(precomposed).width(),
                    2)
            << combined.toStdString();
    }
}
