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

QString readText(const QString &rtf) {
    return readRtf(rtf, kDefault).text();
}

TEST(RtfReader, FixturesReadIntoTheirRunsTextAndParagraphs) {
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
    EXPECT_EQ(doc.paragraph(0).leftIndent, 720);
    EXPECT_EQ(doc.paragraph(0).rightIndent, 360);
    EXPECT_EQ(doc.paragraph(0).firstIndent, -180);
}

TEST(RtfReader, TextThatIsNotRtfLoadsAsItself) {
    struct PlainCase {
        QString in;
        QString text;
    };
    const PlainCase cases[] = {
        {"", ""},
        {"hello", "hello"},
        {"two\r\nlines", "two\r\nlines"},
        {"lone\nfeed and lone\rreturn", "lone\r\nfeed and lone\r\nreturn"},
        {"{\\rt not rich", "{\\rt not rich"},
        {"\\b {braces} stay", "\\b {braces} stay"},
    };
    for (const auto &c : cases) {
        const RichTextDocument doc = readRtf(c.in, kDefault);
        EXPECT_EQ(doc.text(), c.text) << c.in.toStdString();
        for (int i = 0; i < doc.length(); ++i) EXPECT_EQ(doc.charFormat(i), kDefault);
        EXPECT_EQ(doc.paragraphCount(), int(c.text.count(u"\r\n")) + 1);
    }
}

TEST(RtfReader, TextWithoutFormatsTakesTheDefaults) {
    CharFormat byDefault;
    byDefault.fontName = "Courier New";
    byDefault.halfPoints = 17;
    byDefault.color = 0x0000FF;
    const RichTextDocument doc = readRtf(QStringLiteral("{\\rtf1 x}"), byDefault);
    ASSERT_EQ(doc.length(), 1);
    // RTF's own defaults are 12 points and black; plain text takes the whole default format.
    EXPECT_EQ(describe(doc.charFormat(0)), "Courier New 24");
    EXPECT_EQ(describe(readRtf("x", byDefault).charFormat(0)), "Courier New 17 #ff0000");
    EXPECT_EQ(
        readRtf(QStringLiteral("{\\rtf1{\\colortbl;}\\cf0 x}"), byDefault).charFormat(0).color, 0u);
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
        EXPECT_LE(doc.length(), rtf.size()) << rtf.toStdString();
    }
    EXPECT_EQ(readText("{\\rtf1 abc"), "abc");
    EXPECT_EQ(readText("{\\rtf1 {{{{abc"), "abc");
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
    const RichTextDocument doc = readRtf(QString::fromLatin1(file.readAll()), kDefault);
    const QStringList paragraphs = doc.text().split("\r\n");
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_EQ(paragraphs[0], "Plain words, bold words, italic words and both.");
    EXPECT_EQ(paragraphs[1],
              "Accents: café, naïve, Grüße; Cyrillic: Привет; Greek: αβγ; CJK: 中文; symbol €.");
    EXPECT_EQ(paragraphs[2], "Braces {and} back\\slash with struck text.");
    EXPECT_EQ(paragraphs[3], "A heading");
    EXPECT_EQ(paragraphs[4], "Last paragraph.");

    const std::vector<TextRun> runs = runsOf(doc);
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
