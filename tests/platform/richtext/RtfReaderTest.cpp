/*
 * Feeds RTF and plain text to readRtf and checks the text, runs, formats and paragraphs of the
 * document that comes back. Most tests walk a table of inputs and print the failing one, while the
 * shared fixtures cover the common ground. The others take one question each: defaults, code
 * pages, control characters, damaged input, and a file written by another program.
 */
#include "RichTextTestSupport.h"
#include "RtfFixtures.h"
#include "TestSupport.h"

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace richtext;
using namespace richtexttest;

namespace {
const CharFormat kDefault; // Arial, 10 points, black

// Keeps the text and drops the formats, for tests that ask just which characters come out.
QString readText(const QString &rtf) {
    return readRtf(rtf, kDefault).text();
}

TEST(RtfReader, FixturesReadIntoTheirRunsTextAndParagraphs) {
    // EXPECT lets the loop go on after a mismatch, so one run reports all the fixtures that fail,
    // each by its name.
    for (const auto &c : kRtfFixtures) {
        const RichTextDocument doc = readRtf(QString::fromUtf16(c.rtf), kDefault);
        EXPECT_EQ(describeRuns(runsOf(doc)), QString::fromUtf16(c.runs)) << c.name;
        EXPECT_EQ(doc.text(), QString::fromUtf16(c.text)) << c.name;
        EXPECT_EQ(alignmentsOf(doc), c.aligns) << c.name;
    }
}

TEST(RtfReader, IndentsAreKeptInTwips) {
    const RichTextDocument doc =
        readRtf(QString::fromUtf16(uR"({\rtf1\pard\li720\ri360\fi-180 a\par})"), kDefault);
    // Twips are twentieths of a point, so 720 is half an inch. The first-line indent counts from
    // the left indent and may be negative: here the first line starts at 540.
    EXPECT_EQ(doc.paragraph(0).leftIndent, 720);
    EXPECT_EQ(doc.paragraph(0).rightIndent, 360);
    EXPECT_EQ(doc.paragraph(0).firstIndent, -180);
}

TEST(RtfReader, TextThatIsNotRtfLoadsAsItself) {
    struct PlainCase {
        QString in;
        QString text;
    };
    // Without a full RTF signature the braces and backslashes are ordinary text. Lone '\n' and
    // '\r' both become "\r\n", and NUL and ESC disappear. NUL is added as a QChar because it would
    // end a C string literal early.
    const PlainCase cases[] = {
        {"", ""},
        {"hello", "hello"},
        {"two\r\nlines", "two\r\nlines"},
        {"lone\nfeed and lone\rreturn", "lone\r\nfeed and lone\r\nreturn"},
        {"{\\rt not rich", "{\\rt not rich"},
        {"\\b {braces} stay", "\\b {braces} stay"},
        {QStringLiteral("tab\there, no") + QChar(0) + " nul" + QChar(0x1b) + " or esc",
         "tab\there, no nul or esc"},
    };
    for (const auto &c : cases) {
        const RichTextDocument doc = readRtf(c.in, kDefault);
        EXPECT_EQ(doc.text(), c.text) << c.in.toStdString();
        for (int i = 0; i < doc.length(); ++i) EXPECT_EQ(doc.charFormat(i), kDefault);
        // Breaks separate paragraphs rather than end them, so even the empty text has one
        // paragraph and "two\r\nlines" has two.
        EXPECT_EQ(doc.paragraphCount(), int(c.text.count(u"\r\n")) + 1);
    }
}

TEST(RtfReader, TextWithoutFormatsTakesTheDefaults) {
    // Each value differs from what RTF itself starts with, so the checks can tell which source a
    // property came from: the name comes from here, the size and colour do not.
    CharFormat byDefault;
    byDefault.fontName = "Courier New";
    byDefault.halfPoints = 17;
    byDefault.color = 0x0000FF;
    const RichTextDocument doc = readRtf(QStringLiteral("{\\rtf1 x}"), byDefault);
    ASSERT_EQ(doc.length(), 1);
    // RTF's own defaults are 12 points and black; plain text takes the whole default format.
    EXPECT_EQ(describe(doc.charFormat(0)), "Courier New 24");
    EXPECT_EQ(describe(readRtf("x", byDefault).charFormat(0)), "Courier New 17 #ff0000");
    // \cf0 picks the colour table's first, empty entry, which means the automatic colour. It reads
    // as 0 and must not fall back to the red of the default format.
    EXPECT_EQ(
        readRtf(QStringLiteral("{\\rtf1{\\colortbl;}\\cf0 x}"), byDefault).charFormat(0).color, 0u);
}

TEST(RtfReader, EscapedBytesReadInTheCodePageThatApplies) {
    struct CodePageCase {
        const char16_t *rtf;
        const char16_t *text;
    };
    // The same byte shows which code page won: \'e9 is U+00E9 in code page 1252 but U+0439 in
    // 1251, the page of character set 204.
    const CodePageCase cases[] = {
        // The document's code page, for text outside any font and fonts without \fcharset.
        {uR"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\par})", u"\u041f\u0440\u0438"},
        {uR"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\f0 \'cf\'f0\'e8})",
         u"\u041f\u0440\u0438"},
        {uR"({\rtf1\ansi\ansicpg1253 \'e1})", u"\u03b1"},
        {uR"({\rtf1\mac \'8e})", u"\u00e9"},
        {uR"({\rtf1\pc \'82})", u"\u00e9"},
        {uR"({\rtf1\ansi \'e9})", u"\u00e9"}, // without \ansicpg: code page 1252
        // A font's own character set wins over the document's code page.
        {uR"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}}\f0 \'e9})", u"\u00e9"},
        {uR"({\rtf1\ansi{\fonttbl{\f0\fcharset204 Arial;}}\f0 \'e9})", u"\u0439"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readText(QString::fromUtf16(c.rtf)), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.rtf).toStdString();
    // Font names are bytes of the document's code page too.
    const RichTextDocument doc = readRtf(
        QString::fromUtf16(uR"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 \'c0\'f0;}}\f0 x})"), kDefault);
    EXPECT_EQ(doc.charFormat(0).fontName, QString::fromUtf16(u"\u0410\u0440"));
}

TEST(RtfReader, ABadPairOfATwoByteCodePageLosesOnlyItself) {
    // The prefix leaves its group open, and the loop adds the closing brace after the bytes. In
    // the last case that brace is what follows the lone lead byte.
    const QString gothic = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 ");
    struct PairCase {
        const char *bytes;
        const char16_t *text;
    };
    // In this code page 82 is a lead byte that needs the next escape to form a character, while b1
    // is a character by itself. The pair 81 ff has no meaning and becomes a single U+FFFD, after
    // which the next pair must still line up.
    const PairCase cases[] = {
        {"\\'82\\'a0\\'82\\'a2", u"\u3042\u3044"},                 // two good pairs
        {"\\'82\\'a0\\'81\\'ff\\'82\\'a2", u"\u3042\ufffd\u3044"}, // a bad pair between
        {"\\'b1\\'82\\'a0", u"\uff71\u3042"},                      // a one-byte katakana first
        {"\\'82\\'a0\\'82", u"\u3042\ufffd"},                      // a lead byte at the end
    };
    for (const auto &c : cases)
        EXPECT_EQ(readText(gothic + QLatin1String(c.bytes) + u'}'), QString::fromUtf16(c.text))
            << c.bytes;
}

TEST(RtfReader, ControlCharactersSpelledByEscapesAreDropped) {
    // Label text reaches printers' raw command streams: only the tab stays.
    EXPECT_EQ(readText(QString::fromUtf16(uR"({\rtf1 a\u0?b\u27?c\u9?d\'1be\'00f\u31?g})")),
              "abc\tdefg");
    // -65535 plus 65536 is 1, so a check of the number before it is wrapped would miss this
    // control character.
    EXPECT_EQ(readText(QString::fromUtf16(uR"({\rtf1 x\u-65535?y})")), "xy"); // 1 as a negative
}

TEST(RtfReader, TruncatedAndMalformedInputReadsWhatItCan) {
    const QString cases[] = {
        "{\\rtf1 abc",
        "{\\rtf1 abc\\'",
        "{\\rtf1 abc\\'4",
        "{\\rtf1 abc\\",
        "{\\rtf1 {{{{abc",
        "{\\rtf1 abc}}}}",
        "{\\rtf1 \\u99999999 x}",
        "{\\rtf1 \\bin999999999 x}",
        "{\\rtf1 \\fs-5 \\f-3 x}",
        "{\\rtf1 \\uc99999 \\u65 abc}",
    };
    for (const QString &rtf : cases) {
        const RichTextDocument doc = readRtf(rtf, kDefault);
        // A bound that holds for all the cases, whatever the reader makes of them: none may yield
        // more characters than its input has.
        EXPECT_LE(doc.length(), rtf.size()) << rtf.toStdString();
    }
    EXPECT_EQ(readText("{\\rtf1 abc"), "abc");
    EXPECT_EQ(readText("{\\rtf1 {{{{abc"), "abc");
    // The brace that matches the first one ends the document, so the rest, " tail" included, is
    // ignored.
    EXPECT_EQ(readText("{\\rtf1 abc}}}} tail"), "abc");
    EXPECT_EQ(readText("{\\rtf1 \\fs-5 \\f-3 x}"), "x");
    // Groups deeper than the reader keeps still balance.
    QString deep = "{\\rtf1 " + QString(5000, u'{') + "\\b x" + QString(5000, u'}') + " y}";
    EXPECT_EQ(readText(deep), "x y");
}

TEST(RtfReader, ProgramsOfTheSystemReadPandocOutput) {
    // Written by pandoc 2.17 from pandoc-sample.md (pandoc -s -t rtf).
    QFile file(lwtest::fixturePath("platform/richtext/fixtures/pandoc-sample.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into the character of the same number, so the reader gets the file's
    // bytes undecoded.
    const RichTextDocument doc = readRtf(QString::fromLatin1(file.readAll()), kDefault);
    const QStringList paragraphs = doc.text().split("\r\n");
    // ASSERT, because the lines below index all five paragraphs.
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_EQ(paragraphs[0], "Plain words, bold words, italic words and both.");
    EXPECT_EQ(paragraphs[1],
              "Accents: café, naïve, Grüße; Cyrillic: Привет; Greek: αβγ; CJK: 中文; symbol €.");
    EXPECT_EQ(paragraphs[2], "Braces {and} back\\slash with struck text.");
    EXPECT_EQ(paragraphs[3], "A heading");
    EXPECT_EQ(paragraphs[4], "Last paragraph.");

    const std::vector<TextRun> runs = runsOf(doc);
    // Looks for a run whose whole text matches. A run that is split or joined wrongly therefore
    // gives "(no run)" and fails, so these checks cover the run borders as well as the formats.
    auto formatOf = [&](const QString &text) {
        for (const TextRun &r : runs)
            if (r.text == text) return r.format;
        return QStringLiteral("(no run)");
    };
    EXPECT_EQ(formatOf("Plain words, "), "Helvetica 24");
    EXPECT_EQ(formatOf("bold words"), "Helvetica 24 B");
    EXPECT_EQ(formatOf("italic words"), "Helvetica 24 I");
    EXPECT_EQ(formatOf("both"), "Helvetica 24 B I");
    EXPECT_EQ(formatOf("struck"), "Helvetica 24 S");
    EXPECT_EQ(formatOf("A heading"), "Helvetica 36 B");
}
} // namespace
