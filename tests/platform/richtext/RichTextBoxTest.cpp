#include "RichTextTestSupport.h"
#include "TestSupport.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextBoxPool.h"
#include "platform/richtext/RtfReader.h"

#include <cmath>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace richtext;
using namespace richtexttest;

namespace {
// "ab" bold Arial 10, "cd" Times 12 red, a break, "ef" centred in Arial 10.
const char16_t *const kTwoParagraphs =
    uR"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Times;}}{\colortbl;\red255\green0\blue0;}
\pard\f0\fs20\b ab\b0\f1\fs24\cf1 cd\cf0\f0\fs20\par\pard\qc ef\par})";

RichTextBox boxWith(const char16_t *rtf) {
    RichTextBox box;
    box.setTextRTF(QString::fromUtf16(rtf));
    return box;
}

void select(RichTextBox &box, int start, int length) {
    box.setSelStart(start);
    box.setSelLength(length);
}

TEST(RichTextBox, ParagraphBreaksCountAsTwoPositions) {
    RichTextBox box = boxWith(kTwoParagraphs);
    EXPECT_EQ(box.Text(), "abcd\r\nef");
    select(box, 4, 2);
    EXPECT_EQ(box.SelText(), "\r\n");
    select(box, 6, 99); // kept within the text
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_FALSE(box.setSelStart(-1));
    EXPECT_EQ(box.SelStart(), 6);
    box.setSelStart(100);
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, MixedSelectionsAnswerNoValue) {
    RichTextBox box = boxWith(kTwoParagraphs);
    struct Case {
        int start, length;
        std::optional<bool> bold;
        std::optional<QString> font;
        std::optional<double> size;
        std::optional<uint32_t> color;
        std::optional<int> charset;
        std::optional<int> alignment;
    };
    const Case cases[] = {
        {0, 2, true, "Arial", 10.0, 0u, 0, 0},
        {2, 2, false, "Times", 12.0, 0x0000FFu, 204, 0},
        {1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        {6, 2, false, "Arial", 10.0, 0u, 0, 2},
        // The break's own format does not count beside other characters.
        {4, 4, false, "Arial", 10.0, 0u, 0, std::nullopt},
        // A caret answers the format of the character before it.
        {1, 0, true, "Arial", 10.0, 0u, 0, 0},
        {6, 0, false, "Arial", 10.0, 0u, 0, 2},
    };
    for (const auto &c : cases) {
        select(box, c.start, c.length);
        EXPECT_EQ(box.SelBold(), c.bold) << c.start << "+" << c.length;
        EXPECT_EQ(box.SelFontName(), c.font) << c.start << "+" << c.length;
        EXPECT_EQ(box.SelFontSize(), c.size) << c.start << "+" << c.length;
        EXPECT_EQ(box.SelColor(), c.color) << c.start << "+" << c.length;
        EXPECT_EQ(box.SelCharset(), c.charset) << c.start << "+" << c.length;
        EXPECT_EQ(box.SelAlignment(), c.alignment) << c.start << "+" << c.length;
    }
}

// The one-pass question answers as the six single answers together: each attribute differing
// alone makes the look mixed; alignment and paragraph breaks do not.
TEST(RichTextBox, ALookIsUniformOnlyWhenEveryAttributeOfItIs) {
    const QString head = QStringLiteral(
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;})");
    struct Case {
        const char *body;
        bool uniform;
    };
    const Case cases[] = {
        {R"(\f0\fs20 ab\par\qc cd})", true}, {R"(\f0\fs20 ab\f1 cd})", false},
        {R"(\f0\fs20 ab\fs24 cd})", false},  {R"(\f0\fs20 ab\b cd})", false},
        {R"(\f0\fs20 ab\i cd})", false},     {R"(\f0\fs20 ab\ul cd})", false},
        {R"(\f0\fs20 ab\cf1 cd})", false},
    };
    for (const Case &c : cases) {
        RichTextBox box;
        box.setTextRTF(head + QString::fromLatin1(c.body));
        select(box, 0, int(box.Text().size()));
        const bool each = box.SelFontName() && box.SelFontSize() && box.SelBold() &&
                          box.SelItalic() && box.SelUnderline() && box.SelColor();
        EXPECT_EQ(each, c.uniform) << c.body;
        EXPECT_EQ(box.isSelectionLookUniform(), c.uniform) << c.body;
    }
}

TEST(RichTextBox, FormatSettersChangeOnlyTheSelection) {
    RichTextBox box = boxWith(kTwoParagraphs);
    select(box, 1, 6); // "bcd", the break and "e"
    EXPECT_TRUE(box.setSelItalic(true));
    EXPECT_TRUE(box.setSelFontSize(15.5));
    EXPECT_TRUE(box.setSelAlignment(AlignRight));
    EXPECT_EQ(
        describeRuns(runsOf(box.document())),
        "[a|Arial 20 B][b|Arial 31 B I][cd|Times 31 I #ff0000 cs204][e|Arial 31 I][f|Arial 20]");
    EXPECT_EQ(alignmentsOf(box.document()), (std::vector<int>{1, 1}));
    // Values the box does not take change nothing.
    EXPECT_FALSE(box.setSelFontSize(0));
    EXPECT_FALSE(box.setSelFontName(""));
    EXPECT_FALSE(box.setSelAlignment(7));
    EXPECT_EQ(box.SelFontSize(), 15.5);
    // A setting survives writing and reading.
    const QString rtf = box.TextRTF();
    RichTextBox copy;
    copy.setTextRTF(rtf);
    QString difference;
    EXPECT_TRUE(sameContent(box.document(), copy.document(), &difference))
        << difference.toStdString();
}

TEST(RichTextBox, SettingAFormatOnAnEmptyBoxIsKeptInItsRtf) {
    RichTextBox box;
    box.setTextRTF("");
    box.setSelFontName("Courier New");
    box.setSelFontSize(18);
    box.setSelColor(0x00FF00);
    RichTextBox copy;
    copy.setTextRTF(box.TextRTF());
    EXPECT_EQ(copy.Text(), "");
    EXPECT_EQ(describe(copy.document().endFormat()), "Courier New 36 #00ff00");
    EXPECT_EQ(copy.SelFontName(), "Courier New");
    // Text given to it later takes that format.
    copy.setText("x");
    EXPECT_EQ(describe(copy.document().charFormat(0)), "Courier New 36 #00ff00");
}

TEST(RichTextBox, ReplacingTheSelectionKeepsTheReplacedFormat) {
    RichTextBox box = boxWith(kTwoParagraphs);
    select(box, 2, 2); // "cd"
    box.setSelText("XY\r\nZ");
    EXPECT_EQ(box.Text(), "abXY\r\nZ\r\nef");
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(describeRuns(runsOf(box.document())),
              "[ab|Arial 20 B][XY|Times 24 #ff0000 cs204][Z|Times 24 #ff0000 cs204][ef|Arial 20]");
    // The paragraph that was split keeps its format in both halves.
    EXPECT_EQ(alignmentsOf(box.document()), (std::vector<int>{0, 0, 2}));
    // Deleting a break joins two paragraphs; the joined one keeps the later paragraph's format.
    select(box, 7, 2);
    box.setSelText("");
    EXPECT_EQ(box.Text(), "abXY\r\nZef");
    EXPECT_EQ(alignmentsOf(box.document()), (std::vector<int>{0, 2}));
}

// Text of one line typed over a selection: in the format of the selection's first character,
// paragraphs the selection ran across joined (the joined one keeps the later one's format), and
// the format table grown only by a format something is typed in.
TEST(RichTextBox, OneLineTypedOverASelectionJoinsTheParagraphsItRanAcross) {
    struct Case {
        int start, length;
        QString typed;
        QString text;
        QString runs;
        std::vector<int> alignments;
        int caret;
        int formats;
    };
    const QString red = "|Times 24 #ff0000 cs204]", ab = "[ab|Arial 20 B]";
    const Case cases[] = {
        {2, 2, "Zoë", "abZoë\r\nef", ab + "[Zoë" + red + "[ef|Arial 20]", {0, 2}, 5, 3},
        {3, 4, "XY", "abcXYf", ab + "[cXY" + red + "[f|Arial 20]", {2}, 5, 3},
        {4, 2, "", "abcdef", ab + "[cd" + red + "[ef|Arial 20]", {2}, 4, 3},
        {5, 1, "x", "abcd\r\nxef", ab + "[cd" + red + "[xef|Arial 20]", {0, 2}, 7, 3},
        {0, 8, "", "", "", {2}, 0, 3},
        {0, 0, "-", "-abcd\r\nef", "[-ab|Arial 20 B][cd" + red + "[ef|Arial 20]", {0, 2}, 1, 3},
        {8, 0, "\t!", "abcd\r\nef\t!", ab + "[cd" + red + "[ef\t!|Arial 20]", {0, 2}, 10, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.runs.toStdString());
        RichTextBox box = boxWith(kTwoParagraphs);
        select(box, c.start, c.length);
        box.setSelText(c.typed);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(describeRuns(runsOf(box.document())), c.runs);
        EXPECT_EQ(alignmentsOf(box.document()), c.alignments);
        EXPECT_EQ(box.SelStart(), c.caret);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_EQ(box.document().formatCount(), c.formats);
    }
    // A format typed in for the first time is added once.
    RichTextBox box = boxWith(kTwoParagraphs);
    select(box, 8, 0);
    box.setSelBold(true);
    box.setSelText("g");
    box.setSelText("h");
    EXPECT_EQ(describeRuns(runsOf(box.document())),
              "[ab|Arial 20 B][cd|Times 24 #ff0000 cs204][ef|Arial 20][gh|Arial 20 B]");
    EXPECT_EQ(box.document().formatCount(), 3);
    select(box, 6, 0);
    box.setSelUnderline(true);
    box.setSelText("u");
    EXPECT_EQ(
        describeRuns(runsOf(box.document())),
        "[ab|Arial 20 B][cd|Times 24 #ff0000 cs204][u|Arial 20 U][ef|Arial 20][gh|Arial 20 B]");
    EXPECT_EQ(box.document().formatCount(), 4);
    // Nothing typed in a new format leaves the table as it was.
    select(box, 0, 0);
    box.setSelItalic(true);
    box.setSelText("");
    EXPECT_EQ(box.Text(), "abcd\r\nuefgh");
    EXPECT_EQ(box.document().formatCount(), 4);
}

TEST(RichTextBox, HalfABreakIsNeverLeft) {
    RichTextBox box;
    box.setText("a\r\nb");
    select(box, 1, 1); // the CR alone
    box.setSelText("");
    EXPECT_EQ(box.Text(), "ab");
    box.setText("a\r\nb");
    select(box, 2, 1); // the LF alone: nothing of the break goes
    box.setSelText("x");
    EXPECT_EQ(box.Text(), "a\r\nxb");
}

// After every kind of change the box makes, each position belongs to the paragraph the breaks
// before it say, and its alignment is that paragraph's: the paragraphs are found from where the
// breaks stand now, not where they stood before the change.
TEST(RichTextBox, EveryPositionFindsItsParagraphAfterEveryChange) {
    RichTextBox box = boxWith(kTwoParagraphs);
    const auto paste = [&](int start, int length, const char16_t *rtf) {
        select(box, start, length);
        box.setSelRTF(QString::fromUtf16(rtf));
    };
    const auto type = [&](int start, int length, const QString &text) {
        select(box, start, length);
        box.setSelText(text);
    };
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"read", [] {}},
        {"paragraphs pasted",
         [&] { paste(1, 0, uR"({\rtf1\pard\qr one\par\pard\qj two\par\pard\qc three})"); }},
        {"a line typed over two breaks", [&] { type(3, 9, QString::fromUtf8("Zoë")); }},
        {"lines typed", [&] { type(2, 0, "x\ny\r\rz\r\n"); }},
        {"a break typed at the end", [&] { type(box.document().length(), 0, "\n"); }},
        {"the first break typed over", [&] { type(box.Text().indexOf(u'\r'), 2, "-"); }},
        {"everything typed over", [&] { type(0, box.document().length(), "a\r\n\r\nb"); }},
        {"text set", [&] { box.setText("\r\n\r\nthird\r\n"); }},
        {"emptied", [&] { type(0, box.document().length(), ""); }},
        {"read again", [&] { box.setTextRTF(QString::fromUtf16(kTwoParagraphs)); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        const RichTextDocument &doc = box.document();
        const QString &t = doc.text();
        EXPECT_EQ(doc.paragraphCount(), t.count(u'\n') + 1);
        for (int p = -1; p <= doc.length() + 1; ++p) {
            const int want = int(t.left(std::max(p, 0)).count(u'\n'));
            ASSERT_EQ(doc.paragraphAt(p), want) << "at " << p << " of " << t.toStdString();
            if (p < 0 || p > doc.length()) continue;
            select(box, p, 0);
            EXPECT_EQ(box.SelAlignment(), doc.paragraph(want).alignment) << "at " << p;
        }
    }
}

// A long text is measured character by character: reading one character's rich text and
// alignment costs as much at the end of a text of 2,000 paragraphs as at its start (its
// paragraph is found without reading the text before it). Processor time of the two in turns,
// the quickest turn of each compared.
TEST(RichTextBox, ACharacterAtTheEndOfALongTextIsReadAsQuicklyAsOneAtItsStart) {
    const QString paragraph =
        QString::fromUtf8("Grüße aus Köln, Ελληνικά, Кириллица. ").repeated(3);
    QStringList paragraphs;
    for (int i = 0; i < 2000; ++i) paragraphs << paragraph;
    RichTextBox box;
    box.setText(paragraphs.join(u'\n'));
    const int n = box.document().length();
    ASSERT_GT(n, 200000);
    const auto readAt = [&](int from) {
        const std::clock_t start = std::clock();
        for (int i = from; i < from + 1000; ++i) {
            select(box, i, 1);
            EXPECT_FALSE(box.SelRTF().isEmpty());
            EXPECT_EQ(box.SelAlignment(), AlignLeft);
        }
        return double(std::clock() - start);
    };
    double atStart = HUGE_VAL, atEnd = HUGE_VAL;
    for (int turn = 0; turn < 5; ++turn) {
        atStart = std::min(atStart, readAt(0));
        atEnd = std::min(atEnd, readAt(n - 1000));
    }
    EXPECT_LT(atEnd, 3 * atStart) << "at the start " << atStart / CLOCKS_PER_SEC
                                  << " s, at the end " << atEnd / CLOCKS_PER_SEC << " s";
}

TEST(RichTextBox, InsertedRichTextKeepsItsOwnFormats) {
    RichTextBox box = boxWith(kTwoParagraphs);
    select(box, 1, 0);
    box.setSelRTF(QString::fromUtf16(uR"({\rtf1{\fonttbl{\f0 Courier;}}\f0\fs40\ul U\par})"));
    EXPECT_EQ(box.Text(), "aUbcd\r\nef");
    EXPECT_EQ(describe(box.document().charFormat(1)), "Courier 40 U");
    EXPECT_EQ(box.SelStart(), 2);
    // Several paragraphs: the first takes the inserted format, the last merges with the rest.
    select(box, 6, 0);
    box.setSelRTF(QString::fromUtf16(uR"({\rtf1\pard\qr one\par\pard\qc two\par})"));
    EXPECT_EQ(box.Text(), "aUbcd\r\none\r\ntwoef");
    EXPECT_EQ(alignmentsOf(box.document()), (std::vector<int>{0, 1, 2}));
    // Plain text goes in as with SelText.
    select(box, 0, 1);
    box.setSelRTF("plain");
    EXPECT_EQ(box.Text().left(6), "plainU");
    EXPECT_EQ(describe(box.document().charFormat(0)), "Arial 20 B");
}

TEST(RichTextBox, SettingTheTextKeepsTheFirstFormatAndResetsParagraphs) {
    RichTextBox box = boxWith(kTwoParagraphs);
    select(box, 0, 8);
    box.setSelAlignment(AlignCenter);
    box.setText("new\r\ntext");
    EXPECT_EQ(describeRuns(runsOf(box.document())), "[new|Arial 20 B][text|Arial 20 B]");
    EXPECT_EQ(alignmentsOf(box.document()), (std::vector<int>{0, 0}));
    // Emptying the rich text falls back to the box's own font.
    CharFormat font;
    font.fontName = "Verdana";
    font.halfPoints = 16;
    box.setFont(font);
    box.setTextRTF("");
    box.setText("t");
    EXPECT_EQ(describe(box.document().charFormat(0)), "Verdana 16");
}

TEST(RichTextBox, TypedTextTakesEveryLineEndAsOneBreak) {
    struct Case {
        QString typed, text;
        int paragraphs;
    };
    const Case cases[] = {
        {"", "", 1},
        {QString::fromUtf8("Zoë Ærø 12"), QString::fromUtf8("Zoë Ærø 12"), 1},
        {"a\rb", "a\r\nb", 2},
        {"a\nb", "a\r\nb", 2},
        {"a\r\nb", "a\r\nb", 2},
        {"a\n\rb", "a\r\n\r\nb", 3},
        {"\r\r\n", "\r\n\r\n", 3},
        {"x\n", "x\r\n", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        RichTextBox box = boxWith(kTwoParagraphs);
        box.setText(c.typed);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.document().paragraphCount(), c.paragraphs);
        for (int i = 0; i < box.document().length(); ++i)
            EXPECT_EQ(describe(box.document().charFormat(i)), "Arial 20 B") << i;
        // Typed over a selection, in the selection's format.
        box = boxWith(kTwoParagraphs);
        select(box, 2, 2);
        box.setSelText(c.typed);
        EXPECT_EQ(box.Text(), "ab" + c.text + "\r\nef");
        EXPECT_EQ(box.document().paragraphCount(), c.paragraphs + 1);
    }
}

TEST(RichTextBox, SelectionRtfHoldsOnlyTheSelectedFonts) {
    RichTextBox box = boxWith(kTwoParagraphs);
    select(box, 0, 2);
    EXPECT_EQ(box.SelRTF().count("\\fcharset"), 1);
    select(box, 1, 2);
    const QString rtf = box.SelRTF();
    EXPECT_EQ(rtf.count("\\fcharset"), 2);
    EXPECT_TRUE(rtf.contains("\\fcharset204 Times;")) << rtf.toStdString();
}

// Rich text read again is not parsed again, and its RTF is written once: what a box writes must
// still follow every change made to it since it read the text, in whichever box read it first.
TEST(RichTextBox, RichTextWrittenBackFollowsEveryChangeSinceItWasRead) {
    const QString rtf = QString::fromUtf16(kTwoParagraphs);
    RichTextBox first;
    first.setTextRTF(rtf);
    const QString unchanged = first.TextRTF();
    ASSERT_EQ(unchanged, writeRtf(first.document()));
    struct Case {
        const char *name;
        std::function<void(RichTextBox &)> change;
    };
    const Case cases[] = {
        {"nothing", [](RichTextBox &) {}},
        {"a selection only", [](RichTextBox &b) { select(b, 1, 3); }},
        {"bold", [](RichTextBox &b) { select(b, 0, 3), b.setSelBold(true); }},
        {"colour", [](RichTextBox &b) { select(b, 2, 5), b.setSelColor(0x00FF00); }},
        {"font at the caret at the end",
         [](RichTextBox &b) { select(b, b.document().length(), 0), b.setSelFontName("Verdana"); }},
        {"the same alignment", [](RichTextBox &b) { select(b, 0, 1), b.setSelAlignment(0); }},
        {"another alignment", [](RichTextBox &b) { select(b, 0, 1), b.setSelAlignment(2); }},
        {"typed text", [](RichTextBox &b) { select(b, 1, 2), b.setSelText("xyz"); }},
        {"inserted rich text",
         [](RichTextBox &b) { select(b, 0, 0), b.setSelRTF(R"({\rtf1 {\i it}})"); }},
        {"plain text", [](RichTextBox &b) { b.setText("plain"); }},
        // Three whose text reads back into another document than the one it was written from.
        {"everything deleted",
         [](RichTextBox &b) { select(b, 0, b.document().length()), b.setSelText(""); }},
        {"a size between half points",
         [](RichTextBox &b) { select(b, 0, 2), b.setSelFontSize(10.3); }},
        {"a font at the caret, nothing typed",
         [](RichTextBox &b) {
             select(b, b.document().length(), 0), b.setSelFontName("Verdana"), b.setSelText("");
         }},
        {"typed text beyond one code page",
         [](RichTextBox &b) { select(b, 1, 0), b.setSelText(QString::fromUtf8("€שЖ\t{}\\")); }},
        {"another document", [](RichTextBox &b) { b.setDocument(boxWith(u"x").document()); }},
    };
    for (const Case &c : cases) {
        RichTextBox box;
        box.setTextRTF(rtf);
        c.change(box);
        const QString written = box.TextRTF();
        EXPECT_EQ(written, writeRtf(box.document())) << c.name;
        // Read back (a merged text is read at once for its drawing), it writes what the writer
        // makes of the document read, whether or not that is the document it was written from.
        RichTextBox back;
        back.setTextRTF(written);
        EXPECT_EQ(back.TextRTF(), writeRtf(back.document())) << c.name;
        // The first box is not touched by what the second did.
        EXPECT_EQ(first.TextRTF(), unchanged) << c.name;
        RichTextBox again;
        again.setTextRTF(rtf);
        EXPECT_EQ(again.TextRTF(), unchanged) << c.name;
    }
    // The same plain text read in two default fonts.
    RichTextBox arial, verdana;
    CharFormat font;
    font.fontName = "Verdana";
    verdana.setFont(font);
    arial.setTextRTF("plain");
    verdana.setTextRTF("plain");
    EXPECT_TRUE(describe(arial.document().charFormat(0)).startsWith("Arial"));
    EXPECT_TRUE(describe(verdana.document().charFormat(0)).startsWith("Verdana"));
    EXPECT_NE(arial.TextRTF(), verdana.TextRTF());
}

TEST(RichTextBox, RichTextWrittenAndReadBackIsTheDocumentItsTextReadsAs) {
    // A changed text written and read at once into another box (a merged label's text, read
    // for its drawing) is what reading that text makes of it in that box's font, whether or
    // not that is the document it was written from.
    struct Case {
        const char *name;
        std::function<void(RichTextBox &)> change;
    };
    const Case cases[] = {
        {"a merged value", [](RichTextBox &b) { select(b, 1, 2), b.setSelText("LW100001"); }},
        {"a value beyond one code page",
         [](RichTextBox &b) {
             select(b, 3, 1), b.setSelText(QString::fromUtf8("€шЖé\t{}\\ 漢字😀"));
         }},
        {"a control character",
         [](RichTextBox &b) { select(b, 1, 1), b.setSelText(QStringLiteral("a\x01z")); }},
        {"lone CR and LF", [](RichTextBox &b) { select(b, 0, 1), b.setSelText("x\ry\nz"); }},
        {"a format left unused", [](RichTextBox &b) { select(b, 0, 2), b.setSelText(""); }},
        {"a new format used first",
         [](RichTextBox &b) { select(b, 0, 1), b.setSelColor(0x00FF00); }},
        {"a font name with a semicolon",
         [](RichTextBox &b) { select(b, 6, 2), b.setSelFontName("Odd;Name"); }},
        {"a font name ending in a blank",
         [](RichTextBox &b) { select(b, 6, 2), b.setSelFontName("Name "); }},
        {"a colour of four bytes",
         [](RichTextBox &b) { select(b, 6, 2), b.setSelColor(0xFF00FF00); }},
        {"the largest size", [](RichTextBox &b) { select(b, 2, 2), b.setSelFontSize(1638); }},
        {"symbol characters",
         [](RichTextBox &b) {
             select(b, 0, 2), b.setSelCharset(2), b.setSelText(QString::fromUtf8("é\u00b7"));
         }},
        {"justified", [](RichTextBox &b) { select(b, 6, 1), b.setSelAlignment(3); }},
        {"text typed in another font at the end",
         [](RichTextBox &b) {
             select(b, b.document().length(), 0), b.setSelFontName("Verdana"), b.setSelText("v");
         }},
        {"everything deleted",
         [](RichTextBox &b) { select(b, 0, b.document().length()), b.setSelText(""); }},
    };
    CharFormat cyrillic;
    cyrillic.fontName = "Verdana";
    cyrillic.halfPoints = 24;
    cyrillic.bold = true;
    cyrillic.charset = 204;
    for (const Case &c : cases) {
        for (const CharFormat &font : {CharFormat(), cyrillic}) {
            RichTextBox box = boxWith(kTwoParagraphs);
            c.change(box);
            const QString written = box.TextRTF();
            RichTextBox back;
            back.setFont(font);
            back.setTextRTF(written);
            const RichTextDocument read = readRtf(written, font);
            EXPECT_TRUE(back.document() == read) << c.name << " in " << font.fontName.toStdString();
            EXPECT_EQ(back.Text(), read.text()) << c.name;
            EXPECT_EQ(back.TextRTF(), writeRtf(read)) << c.name;
        }
    }
}

TEST(RichTextBoxPool, LendsBoxesAsLeasesAndGrowsWhenAllAreLent) {
    RichTextBoxPool &pool = RichTextBoxPool::instance();
    CharFormat defaults;
    defaults.fontName = "Times New Roman";
    defaults.halfPoints = 24;
    defaults.color = 0x112233;
    pool.setDefaultFormat(defaults);
    pool.resetRichTextBoxes();
    const int boxes = pool.boxCount();
    ASSERT_GE(boxes, RichTextBoxPool::kBoxCount);

    std::vector<RtfTmpLease> leases;
    for (int i = 0; i < boxes; ++i) {
        leases.push_back(pool.allocateRtfTmp(0x000100));
        ASSERT_TRUE(leases.back());
        EXPECT_EQ(leases.back()->BackColor(), 0x000100u);
        EXPECT_EQ(leases.back()->Text(), "");
    }
    EXPECT_EQ(pool.freeCount(), 0);
    // One more than the pool holds: a new box, set up as the others.
    RtfTmpLease extra = pool.allocateRtfTmp(0);
    ASSERT_TRUE(extra);
    EXPECT_EQ(pool.boxCount(), boxes + 1);
    EXPECT_EQ(extra->TextRTF(), pool.getDefaultRTF());
    extra->setText("abc");
    EXPECT_EQ(describe(extra->document().charFormat(0)), "Times New Roman 24 #332211");

    // A box given back is reset to the default rich text and lent again first.
    RichTextBox *third = leases[2].get();
    third->setTextRTF("changed");
    EXPECT_TRUE(pool.freeRtfTmp(leases[2]));
    EXPECT_FALSE(leases[2]);
    EXPECT_EQ(third->Text(), "");
    EXPECT_EQ(third->TextRTF(), pool.getDefaultRTF());
    RtfTmpLease again = pool.allocateRtfTmp(0);
    EXPECT_EQ(again.get(), third);
    leases.push_back(std::move(again));
    pool.resetRichTextBoxes();
    EXPECT_EQ(pool.freeCount(), pool.boxCount());
}

TEST(RichTextBoxPool, ABoxLentAgainKeepsNothingOfWhatItsLastHolderSet) {
    // What a holder leaves in an emptied box (the format typed at the caret, a selection, the
    // text read) is not there for the next one.
    RichTextBoxPool &pool = RichTextBoxPool::instance();
    pool.resetRichTextBoxes();
    const QString defaults = pool.getDefaultRTF();
    struct Case {
        const char *name;
        std::function<void(RichTextBox &)> leave;
    };
    const Case cases[] = {
        {"a bold caret", [](RichTextBox &b) { b.setSelBold(true); }},
        {"a selection", [](RichTextBox &b) { b.setText("abc"), select(b, 1, 2); }},
        {"the default text read", [&](RichTextBox &b) { b.setTextRTF(defaults); }},
        {"nothing", [](RichTextBox &) {}},
    };
    for (const Case &c : cases) {
        RichTextBox *box = nullptr;
        {
            RtfTmpLease lease = pool.allocateRtfTmp(0);
            box = lease.get();
            c.leave(*box);
        }
        RtfTmpLease again = pool.allocateRtfTmp(0);
        ASSERT_EQ(again.get(), box) << c.name;
        EXPECT_EQ(again->SelStart(), 0) << c.name;
        EXPECT_EQ(again->SelLength(), 0) << c.name;
        EXPECT_EQ(again->TextRTF(), defaults) << c.name;
        again->setSelText("x");
        select(*again.get(), 0, 1);
        EXPECT_EQ(again->SelBold(), std::optional<bool>(false)) << c.name;
    }
}

TEST(RichTextBoxPool, AStaleLeaseFreesNothing) {
    RichTextBoxPool &pool = RichTextBoxPool::instance();
    pool.resetRichTextBoxes();
    RtfTmpLease first = pool.allocateRtfTmp(0);
    RichTextBox *box = first.get();
    RtfTmpLease moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_FALSE(pool.freeRtfTmp(first)) << "moved from";
    EXPECT_FALSE(pool.reallocateRtfTmp(first));
    EXPECT_TRUE(pool.reallocateRtfTmp(moved));
    EXPECT_TRUE(pool.freeRtfTmp(moved));
    EXPECT_FALSE(pool.freeRtfTmp(moved)) << "given back already";

    // A reset makes every lease stale: the box lent afterwards belongs to its new holder alone.
    RtfTmpLease before = pool.allocateRtfTmp(0);
    ASSERT_EQ(before.get(), box);
    pool.resetRichTextBoxes();
    RtfTmpLease after = pool.allocateRtfTmp(0);
    ASSERT_EQ(after.get(), box);
    after->setText("in use");
    EXPECT_FALSE(pool.reallocateRtfTmp(before));
    {
        RtfTmpLease ends = std::move(before); // a stale lease's end frees nothing
    }
    EXPECT_TRUE(pool.isAllocated(0));
    EXPECT_EQ(after->Text(), "in use");
    EXPECT_FALSE(pool.freeRtfTmp(before)) << "moved from";
    after = RtfTmpLease(); // assigning gives the box back
    EXPECT_FALSE(pool.isAllocated(0));
}

TEST(RichTextBoxPool, DefaultRichTextIsAnEmptyTextInTheDefaultFormat) {
    RichTextBoxPool &pool = RichTextBoxPool::instance();
    CharFormat defaults;
    defaults.fontName = "Courier New";
    defaults.halfPoints = 22;
    defaults.color = 0x0000FF;
    pool.setDefaultFormat(defaults);
    RichTextBox box;
    box.setTextRTF(pool.getDefaultRTF());
    EXPECT_EQ(box.Text(), "");
    // Text put into a fresh box shows in the default format.
    box.setText("abc");
    EXPECT_EQ(describe(box.document().charFormat(0)), "Courier New 22 #ff0000");
    pool.setDefaultFormat(CharFormat());
}
} // namespace
