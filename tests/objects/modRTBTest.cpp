#include "TestSupport.h"

#include "TextFixtures.h"
#include "objects/modRTB.h"
#include "objects/modSTF.h"

#include <gtest/gtest.h>

using richtext::RichTextBox;

namespace {
// One paragraph per entry, every character in Arial 10 unless the RTF says otherwise.
RichTextBox box(const QString &rtfOrText) {
    RichTextBox b;
    b.setTextRTF(rtfOrText);
    return b;
}

QString rtf(const char16_t *body) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 "
                          "Arial;}{\\f2\\fcharset0 Caf\\'e9;}}\\f0\\fs20 ") +
           QString::fromUtf16(body) + u'}';
}

// A 96-dpi picture laid out in mils to measure on.
using Device = texttest::MilsDevice;

TEST(modRTB, ParagraphsSplitAtBreaks) {
    struct Case {
        QString text;
        QStringList paragraphs;
    };
    const Case cases[] = {
        {"", {}},
        {"abc\r\n", {"abc"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"one", {"one"}},
    };
    for (const auto &c : cases) {
        RichTextBox b = box(c.text);
        EXPECT_EQ(modRTB::getParagraphs(&b), c.paragraphs) << c.text.toStdString();
    }
    // Mixed formats and escaped characters read character by character, to the same text.
    RichTextBox b = box(rtf(uR"(\b caf\'e9\b0  \f1\'cf\par x)"));
    EXPECT_EQ(modRTB::getParagraphs(&b), (QStringList{QString::fromUtf16(u"café П"), "x"}));
    EXPECT_TRUE(modRTB::getParagraphs(nullptr).isEmpty());
}

TEST(modRTB, WrappedLinesBreakAfterWordsOrCharacters) {
    Device device;
    RichTextBox b = box("aaa bbb");
    modRTB::selectCharacter(&b, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
    auto width = [&](const QString &s) {
        return modSTF::getTabbedTextWidth(&device.picture, font, 0, 0.0, 1.0, s);
    };
    ASSERT_GT(width("aaa b"), width("aaa "));
    // The first word and the blank fit (20 mils of slack), the next letter does not.
    const int32_t w = width("aaa ") - 20;
    EXPECT_EQ(modRTB::getWrappedLines(&b, &device.picture, w, true), (QStringList{"aaa", "bbb"}));
    EXPECT_EQ(modRTB::getWrappedLines(&b, &device.picture, w, false), (QStringList{"aaa ", "bbb"}));

    // A word wider than the box breaks between characters.
    RichTextBox word = box("abcabc");
    modRTB::selectCharacter(&word, 0);
    EXPECT_EQ(modRTB::getWrappedLines(&word, &device.picture, width("abc") - 20, true),
              (QStringList{"abc", "abc"}));
    // A character wider than the box stands alone on its line, the first line too; never an
    // empty line.
    RichTextBox wide = box("WW");
    modRTB::selectCharacter(&wide, 0);
    for (const bool wrap : {true, false})
        EXPECT_EQ(modRTB::getWrappedLines(&wide, &device.picture, 0, wrap),
                  (QStringList{"W", "W"}));
    RichTextBox first = box("Wa");
    modRTB::selectCharacter(&first, 0);
    EXPECT_EQ(modRTB::getWrappedLines(&first, &device.picture, width("a"), true),
              (QStringList{"W", "a"}));
    // Breaks end lines; an empty text is one empty line.
    RichTextBox breaks = box("ab\r\n\r\ncd");
    modRTB::selectCharacter(&breaks, 0);
    EXPECT_EQ(modRTB::getWrappedLines(&breaks, &device.picture, 100000, true),
              (QStringList{"ab", "", "cd"}));
    RichTextBox empty = box("");
    EXPECT_EQ(modRTB::getWrappedLines(&empty, &device.picture, 1000, true), QStringList{""});
}

// A line full before a character beyond 16 bits (an emoji, a rare ideograph) or before a
// combining accent breaks before the whole character: never between its halves, nor between a
// letter and its accent.
TEST(modRTB, WrappedLinesNeverSplitACharacter) {
    Device device;
    const QString emoji = QString::fromUtf16(u"\U0001F600"),
                  ideograph = QString::fromUtf16(u"\U00020000");
    const QString accented = QString::fromUtf16(u"e\u0301");
    for (const QString &character : {emoji, ideograph, accented}) {
        for (const bool wrap : {true, false}) {
            RichTextBox b =
                box(QStringLiteral("ab") + character + character + QStringLiteral("cd"));
            modRTB::selectCharacter(&b, 0);
            const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
            auto width = [&](const QString &s) {
                return modSTF::getTabbedTextWidth(&device.picture, font, 0, 0.0, 1.0, s);
            };
            // Every width from one that holds "a" alone to one that holds the whole text.
            const int32_t widest = width(b.Text()) + 40;
            for (int32_t w = width(QStringLiteral("a")); w <= widest; w += 5) {
                const QStringList lines = modRTB::getWrappedLines(&b, &device.picture, w, wrap);
                EXPECT_EQ(lines.join(QString()), b.Text()) << w;
                for (const QString &line : lines) {
                    ASSERT_FALSE(line.isEmpty()) << w;
                    EXPECT_FALSE(line.front().isLowSurrogate() || line.back().isHighSurrogate())
                        << w << " " << line.toStdString();
                    EXPECT_NE(line.front(), u'\u0301') << w;
                }
            }
        }
    }
}

// Wrapped lines are measured as the single-format renderer measures a line.
TEST(modRTB, LineWidthsStepToTabStops) {
    Device device;
    RichTextBox b = box("A");
    modRTB::selectCharacter(&b, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
    auto lineWidth = [&](const QString &s) {
        return modSTF::getTabbedTextWidth(&device.picture, font, 0, 0.0, 1.0, s);
    };
    const int32_t a = lineWidth("A");
    ASSERT_GT(a, 0);
    ASSERT_LT(a, 500);
    EXPECT_EQ(lineWidth("A\t"), 500);
    EXPECT_EQ(lineWidth("A\tA"), 500 + a);
    EXPECT_EQ(lineWidth("A\t\tA"), 1000 + a);
    EXPECT_EQ(lineWidth("\r\n"), 0);
}

TEST(modRTB, RunsEndAfterTabsAndBeforeFormatChanges) {
    RichTextBox b = box("ab\tc");
    ASSERT_TRUE(modRTB::selectRun(&b, 0, 3));
    EXPECT_EQ(b.SelText(), "ab\t");
    ASSERT_TRUE(modRTB::selectRun(&b, 3, 3));
    EXPECT_EQ(b.SelText(), "c");

    RichTextBox mixed = box(rtf(uR"(\b ab\b0 cd\par ef)"));
    ASSERT_TRUE(modRTB::selectRun(&mixed, 0, 7));
    EXPECT_EQ(mixed.SelText(), "ab");
    ASSERT_TRUE(modRTB::selectRun(&mixed, 2, 7));
    EXPECT_EQ(mixed.SelText(), "cd\r");
    EXPECT_FALSE(modRTB::selectRun(&mixed, 3, 2));
    EXPECT_FALSE(modRTB::selectRun(&mixed, -1, 2));
}

TEST(modRTB, SelectedCharactersReadThroughTheirEscapes) {
    RichTextBox b = box(rtf(uR"(\'e9\f1\'cf\f2 x\f0\u1055?)"));
    const QString expected[] = {QString::fromUtf16(u"é"), QString::fromUtf16(u"П"), "x",
                                QString::fromUtf16(u"П")};
    for (int i = 0; i < 4; ++i) {
        modRTB::selectCharacter(&b, i);
        EXPECT_EQ(modRTB::getSelectedCharacter(&b), expected[i]) << i;
    }
    modRTB::selectCharacter(&b, 0);
    EXPECT_TRUE(modRTB::hasEscapedCharacters(&b));
    modRTB::selectCharacter(&b, 2); // "x" in a font whose name is escaped
    EXPECT_FALSE(modRTB::hasEscapedCharacters(&b));
    modRTB::selectAllText(&b);
    EXPECT_EQ(modRTB::getSelectedText(&b), QString::fromUtf16(u"éПxП"));
    EXPECT_EQ(b.SelLength(), 4); // the selection is given back
}

TEST(modRTB, MixedSelectionsAndMultiFormatText) {
    struct Case {
        const char16_t *body;
        bool mixed;
    };
    const Case cases[] = {
        {u"plain", false},
        {uR"(\b bo\b0 ld)", true},
        {uR"(ab\ul c)", true},
        {uR"(ab\cf1 c)", true},
        {uR"(ab\fs22 c)", true},
        {uR"(ab\f1 c)", true}, // the same font name in two character sets
        {uR"(\pard\qc one\par\pard\qr two)", false},
    };
    for (const auto &c : cases) {
        QString text = rtf(c.body);
        text.replace("\\fs20 ", "{\\colortbl;\\red255\\green0\\blue0;}\\fs20 ");
        RichTextBox b = box(text);
        modRTB::selectRange(&b, 1, 0);
        EXPECT_EQ(modRTB::isMultiFormatText(&b), c.mixed)
            << QString::fromUtf16(c.body).toStdString();
        EXPECT_EQ(b.SelStart(), 1);
    }
    RichTextBox charsets = box(rtf(uR"(ab\f1 c)"));
    modRTB::selectAllText(&charsets);
    EXPECT_TRUE(modRTB::hasMixedCharsets(&charsets));
    EXPECT_EQ(modRTB::getSelCharset(&charsets), 204);
    EXPECT_FALSE(modRTB::isSelectionMixed(nullptr));
}

TEST(modRTB, LeftAlignmentOfTheWholeText) {
    RichTextBox left = box(rtf(uR"(one\par two)"));
    EXPECT_TRUE(modRTB::isLeftAligned(&left));
    RichTextBox centred = box(rtf(uR"(one\par\pard\qc two)"));
    EXPECT_FALSE(modRTB::isLeftAligned(&centred));
    EXPECT_EQ(modRTB::getSelAlignment(&centred), 0); // mixed reads as 0
}

TEST(modRTB, SelectionFontAsALogicalFont) {
    Device device;
    RichTextBox b = box(rtf(uR"(\b\i\f1 x)"));
    modRTB::selectCharacter(&b, 0);
    const gdi::LogFont f = modRTB::getSelectionLogFont(&b, &device.picture);
    EXPECT_EQ(f.height, -13); // 10 points at 96 dpi: 13.33 pixels
    EXPECT_EQ(f.weight, 700);
    EXPECT_TRUE(f.italic);
    EXPECT_FALSE(f.underline);
    EXPECT_EQ(f.charSet, 204);
    EXPECT_EQ(f.faceName, "Arial");
    EXPECT_EQ(f.outPrecision, 4);
    EXPECT_EQ(f.clipPrecision, 16);
    // Never less than one pixel high.
    devices::PictureBox coarse(1, 1, 1); // 1 dpi
    EXPECT_EQ(modRTB::getSelectionLogFont(&b, &coarse).height, -1);
    // No device or no box: all zero.
    EXPECT_EQ(modRTB::getSelectionLogFont(&b, nullptr).weight, 0);
    EXPECT_EQ(modRTB::getSelectionLogFont(nullptr, &device.picture).height, 0);
}

TEST(modRTB, SelectionFontRecords) {
    RichTextBox b = box(rtf(uR"(\b ab\b0\fs30 cd)"));
    modRTB::selectRange(&b, 0, 4);
    const FontRecord mixed = modRTB::getSelectionFont(&b);
    EXPECT_EQ(mixed.Size, 0.0); // mixed sizes leave the field empty
    EXPECT_FALSE(mixed.Bold);
    EXPECT_EQ(mixed.Name, "Arial");
    // Applying it skips the size the box refuses and sets the rest.
    modRTB::setSelectionFont(&b, mixed);
    EXPECT_EQ(b.SelBold(), false);
    EXPECT_EQ(b.SelFontSize(), std::nullopt);
    FontRecord record;
    record.Name = "Courier New";
    record.Size = 12;
    record.Color = 0x0000FF;
    record.Underline = true;
    modRTB::setSelectionFont(&b, record);
    EXPECT_EQ(modRTB::getSelFontSize(&b), 12);
    EXPECT_EQ(modRTB::getSelColor(&b), 0x0000FF);
    EXPECT_TRUE(modRTB::getSelUnderline(&b));
    EXPECT_EQ(modRTB::parseNumberAt("ab123x", 3), 123);
    EXPECT_EQ(modRTB::parseNumberAt("ab", 5), 0);
}

TEST(modRTB, EnclosingTagsAreSelectedWhole) {
    struct Case {
        int start, length;
        bool found;
        int s, e;
    };
    // "ab<<name>>cd<<x>>": the first tag is [2, 10), the second [12, 17).
    const Case cases[] = {
        {5, 0, true, 2, 10},    // caret inside the field name
        {4, 2, true, 2, 10},    // the first two letters of the name
        {10, 0, false, 10, 10}, // caret right after ">>"
        {2, 0, false, 2, 2},    // caret right before "<<"
        {3, 0, true, 2, 10},    // between the two "<"
        {0, 6, true, 0, 10},    // ending inside a tag
        {6, 8, true, 2, 17},    // from one tag into the next
    };
    for (const auto &c : cases) {
        RichTextBox b = box("ab<<name>>cd<<x>>");
        modRTB::selectRange(&b, c.start, c.length);
        int32_t s = -1, e = -1;
        EXPECT_EQ(modRTB::findEnclosingTag(&b, "<<", ">>", s, e), c.found) << c.start;
        EXPECT_EQ(s, c.s) << c.start;
        EXPECT_EQ(e, c.e) << c.start;
        EXPECT_EQ(modRTB::selectEnclosingTag(&b, "<<", ">>"), c.found);
        EXPECT_EQ(b.SelStart(), c.found ? c.s : c.start);
        EXPECT_EQ(b.SelLength(), c.found ? c.e - c.s : c.length);
    }
    RichTextBox special = box("x[[FNC1]]y");
    modRTB::selectRange(&special, 4, 0);
    EXPECT_TRUE(modRTB::selectEnclosingTag(&special, "[[", "]]"));
    EXPECT_EQ(special.SelText(), "[[FNC1]]");
}

TEST(modRTB, MixedFormatsMadeUniform) {
    RichTextBox b = box(rtf(uR"(x<<\b na\b0 me>>y)"));
    modRTB::selectRange(&b, 1, 8);
    modRTB::unifySelectionFormatting(&b);
    EXPECT_EQ(b.SelStart(), 1);
    EXPECT_EQ(b.SelLength(), 8);
    EXPECT_EQ(b.SelBold(), false);
    EXPECT_FALSE(modRTB::isMultiFormatText(&b));

    RichTextBox mixed = box(rtf(uR"(ab\b cd)"));
    richtext::CharFormat font;
    font.fontName = "Courier New";
    mixed.setFont(font);
    modRTB::selectRange(&mixed, 1, 2);
    modRTB::removeMixedFormatting(&mixed);
    EXPECT_EQ(mixed.Text(), "abcd");
    EXPECT_EQ(mixed.SelStart(), 1);
    EXPECT_EQ(mixed.SelLength(), 2);
    modRTB::selectAllText(&mixed);
    EXPECT_EQ(mixed.SelFontName(), "Courier New");
    EXPECT_EQ(mixed.SelBold(), false);
    // A uniform text is left as it was.
    RichTextBox uniform = box(rtf(uR"(\b abcd)"));
    const QString before = uniform.TextRTF();
    modRTB::removeMixedFormatting(&uniform);
    EXPECT_EQ(uniform.TextRTF(), before);
}
} // namespace
