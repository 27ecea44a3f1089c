/*
 * Checks writeRtf in three ways: against exact strings, by reading its output back with readRtf
 * and comparing through sameContent, and by letting the external program unrtf read it. Random
 * documents from fixed seeds widen the second and third checks. Unrtf wraps the program and needs
 * its configuration file; without that its test is skipped. The last test parses the font table
 * out of written RTF and holds it against rtfFontTable for the same range.
 */
#include "RichTextTestSupport.h"
#include "RtfFixtures.h"
#include "TestSupport.h"

#include "platform/codepage/Cp1252.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace richtext;
using namespace richtexttest;

namespace {
const CharFormat kDefaultFormat;

// The remaining properties keep CharFormat's defaults, so a test sets just what it is about.
CharFormat format(const QString &font, int halfPoints, int charset = 0) {
    CharFormat f;
    f.fontName = font;
    f.halfPoints = halfPoints;
    f.charset = charset;
    return f;
}

// Breaks in the text still split it into paragraphs, which ARangeIsADocumentOfItsOwn relies on for
// "ab\r\ncd".
RichTextDocument oneRun(const QString &text, const CharFormat &f) {
    return RichTextDocument::fromPlainText(text, f, ParaFormat());
}

// A document of random paragraphs, characters and formats.
// Symbol fonts are left out on request (unrtf cannot read them).
RichTextDocument randomDocument(QRandomGenerator &rng, bool symbolFonts = true) {
    // A mix that takes the writer down its different paths: plain ASCII, characters that need a
    // backslash, a tab, characters that some code pages hold and others lack, and a surrogate
    // pair.
    static const QString kChars =
        QString::fromUtf16(u"abcXYZ 019.,;-\t\\{}éü€Œ\u00A0Пжαω中\U0001F600");
    // "Symbol" here and character set 2 below stand last, so drawing from one entry fewer leaves
    // them out. Font and character set are drawn apart from each other, so both lists need the
    // shorter bound.
    static const char *const kFonts[] = {"Arial", "Times New Roman", "Courier New", "Symbol"};
    static const int kCharsets[] = {0, 0, 161, 204, 128, 2};
    RichTextDocument doc;
    // Returns the format's index in doc, which is what append and appendBreak take. Sizes run from
    // 2 to 201 half points, and about two colours in three are black, so that black often repeats.
    auto randomFormat = [&] {
        CharFormat f = format(kFonts[rng.bounded(symbolFonts ? 4 : 3)], 2 + int(rng.bounded(200)),
                              kCharsets[rng.bounded(symbolFonts ? 6 : 5)]);
        f.bold = rng.bounded(2);
        f.italic = rng.bounded(2);
        f.underline = rng.bounded(2);
        f.strikeOut = rng.bounded(2);
        f.color = rng.bounded(3) ? 0 : rng.generate() & 0xFFFFFF;
        return doc.addFormat(f);
    };
    // The left indent is 0, 360 or 720 and the first-line indent 0 or -180, so zero values, which
    // the writer leaves out, come up often.
    auto randomParagraph = [&] {
        ParaFormat p;
        p.alignment = int(rng.bounded(4));
        p.leftIndent = int(rng.bounded(3)) * 360;
        p.firstIndent = -int(rng.bounded(2)) * 180;
        return p;
    };
    const int paragraphs = 1 + int(rng.bounded(4));
    for (int p = 0; p < paragraphs; ++p) {
        // May be 0, which makes an empty paragraph.
        const int runs = int(rng.bounded(4));
        for (int r = 0; r < runs; ++r) {
            const int f = randomFormat();
            const int n = 1 + int(rng.bounded(6));
            for (int i = 0; i < n; ++i) {
                qsizetype at = rng.bounded(kChars.size());
                // A draw that lands on the second half of the surrogate pair steps back to the
                // first, and the next line then takes both. Appending half a pair would put an
                // invalid character into the document.
                if (kChars[at].isLowSurrogate()) --at;
                doc.append(QStringView(kChars).mid(at, kChars[at].isHighSurrogate() ? 2 : 1), f);
            }
        }
        // A break carries the format of the paragraph it ends. The last paragraph has no break, so
        // its format is set separately.
        if (p + 1 < paragraphs)
            doc.appendBreak(randomFormat(), randomParagraph());
        else
            doc.setLastParagraph(randomParagraph());
    }
    // setEndFormat takes the format itself, not an index, hence the lookup.
    doc.setEndFormat(doc.format(randomFormat()));
    return doc;
}

TEST(RtfWriter, WritesTheFormOfTheRichTextBox) {
    const QString rtf = writeRtf(oneRun("x", kDefaultFormat));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"));
    EXPECT_TRUE(rtf.contains("\\viewkind4\\uc1\\pard"));
    // trimmed removes the line break that follows the closing brace.
    EXPECT_TRUE(rtf.trimmed().endsWith("\\par\r\n}"));
}

// The bytes a document file keeps of a text: tables in order of first use, a control word
// before each change of format or paragraph, a blank only where text follows a control word.
TEST(RtfWriter, WritesEachChangeOnceAndTextAsItIs) {
    RichTextDocument doc;
    CharFormat plain = format("Arial", 20), red = format("Times New Roman", 24, 204);
    red.color = 0x0000FF;
    red.bold = true;
    CharFormat marked = plain;
    marked.italic = marked.underline = marked.strikeOut = true;
    marked.color = 0x336699;
    // The numbers returned here are the document's own. The font table is shorter than this list,
    // because plain and marked share one font.
    const int p = doc.addFormat(plain), r = doc.addFormat(red), m = doc.addFormat(marked);
    doc.append(u"Zo\u00EB {1}\\", p);
    doc.append(u"\u041F 2", r);
    doc.append(u" 3\t4", p);
    // The fields are alignment, left, right and first-line indent. The last is 0, so no \fi is
    // written for this paragraph.
    doc.appendBreak(p, ParaFormat{AlignRight, 720, -360, 0});
    doc.append(u"x", m);
    doc.append(u"y", p);
    doc.setLastParagraph(ParaFormat{AlignJustify, 0, 0, 180});
    doc.setEndFormat(red);
    // Colour 0 is the empty entry, so black is 1, red 2 and 0x336699 is 3, written as red 153,
    // green 102, blue 51 because red is the low byte. After \b0 come two blanks: one ends the
    // control word, the other is text. After \'cf a single blank is enough, as a hexadecimal
    // escape needs no end. The end format shows up before the final \par.
    EXPECT_EQ(writeRtf(doc).toStdString(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "
              "Arial;}{\\f1\\fnil\\fcharset204 Times New Roman;}}\r\n{\\colortbl "
              ";\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red153\\green102\\blue51;}\r\n"
              "\\viewkind4\\uc1\\pard\\qr\\li720\\ri-360\\f0\\fs20\\cf1 Zo\\'eb \\{1\\}\\\\"
              "\\f1\\fs24\\cf2\\b\\'cf 2\\f0\\fs20\\cf1\\b0  3\\tab 4\\par\r\n"
              "\\pard\\qj\\fi180\\cf3\\i\\ul\\strike x\\cf1\\i0\\ulnone\\strike0 y"
              "\\f1\\fs24\\cf2\\b\\par\r\n}\r\n");
}

// A text of many formats: each format, font and colour has one number however many formats
// come before it, and a format met again takes its first number.
TEST(RtfWriter, ManyFormatsKeepTheNumbersOfTheirFirstUse) {
    // More than ten, so that two-digit numbers occur in the tables as well.
    constexpr int kFormats = 12;
    RichTextDocument doc;
    std::vector<int> first;
    // The second round adds the same formats again, and addFormat must return the indexes of the
    // first.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kFormats; ++i) {
            CharFormat f = format(QStringLiteral("Font %1").arg(i), 20 + 2 * i);
            f.color = uint32_t(0x010203 * (i + 1));
            const int index = doc.addFormat(f);
            if (round == 0)
                first.push_back(index);
            else
                EXPECT_EQ(index, first[size_t(i)]) << "format " << i;
            doc.append(QString(QChar(u'a' + i)), index);
        }
    }
    // Reuses a format already in the document, so the count below stays at kFormats.
    doc.setEndFormat(doc.format(first.front()));
    EXPECT_EQ(doc.formatCount(), kFormats);

    const QString rtf = writeRtf(doc);
    // The word occurs once for each entry of the font table, so a font listed again in the second
    // round would raise the count.
    EXPECT_EQ(rtf.count(QStringLiteral("\\fcharset")), kFormats) << rtf.toStdString();
    for (int i = 0; i < kFormats; ++i) {
        const uint32_t c = uint32_t(0x010203 * (i + 1));
        // For i = 0 this is "\f0\fs20\cf1 a". The colour number is one higher than the font
        // number, because colour 0 is the empty entry. The \fs right after the font number keeps
        // \f1 from matching inside \f10.
        const QString run = QStringLiteral("\\f%1\\fs%2\\cf%3 %4")
                                .arg(i)
                                .arg(20 + 2 * i)
                                .arg(i + 1)
                                .arg(QChar(u'a' + i));
        // Twice, once for each round: the second round must use the numbers of the first.
        EXPECT_EQ(rtf.count(run), 2) << run.toStdString() << "\n" << rtf.toStdString();
        EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f%1\\fnil\\fcharset0 Font %1;}").arg(i)));
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\red%1\\green%2\\blue%3;")
                                     .arg(c & 0xFF)
                                     .arg((c >> 8) & 0xFF)
                                     .arg(c >> 16)));
    }
    QString difference;
    EXPECT_TRUE(sameContent(doc, readRtf(rtf, kDefaultFormat), &difference))
        << difference.toStdString();
}

TEST(RtfWriter, EscapesCharactersByTheirFontsCodePage) {
    struct EscapeCase {
        const char16_t *text;
        int charset;
        const char *written;
    };
    const EscapeCase cases[] = {
        {u"é", 0, "\\'e9"},          {u"€", 0, "\\'80"},      {u"П", 0, "\\u1055?"},
        {u"П", 204, "\\'cf"},        {u"é", 204, "\\u233?"},  {u"中", 0, "\\u20013?"},
        {u"\uF0B7", 0, "\\u-3913?"}, {u"a\\b", 0, "a\\\\b"},  {u"{x}", 0, "\\{x\\}"},
        {u"a\tb", 0, "a\\tab b"},    {u"\u00E9", 2, "\\'e9"},
    };
    for (const auto &c : cases) {
        const QString rtf =
            writeRtf(oneRun(QString::fromUtf16(c.text), format("Arial", 20, c.charset)));
        EXPECT_TRUE(rtf.contains(QLatin1String(c.written)))
            << QString::fromUtf16(c.text).toStdString() << " in " << rtf.toStdString();
        // The written RTF is plain ASCII, so code page 1252 files hold it unchanged.
        for (QChar ch : rtf) EXPECT_LT(ch.unicode(), 0x80);
    }
}

TEST(RtfWriter, WrittenFixturesReadBackTheSame) {
    for (const auto &c : kRtfFixtures) {
        // The comparison is between documents, not RTF strings: the fixtures hold destinations
        // that reading skips and a layout that the writer does not repeat.
        const RichTextDocument doc = readRtf(QString::fromUtf16(c.rtf), kDefaultFormat);
        QString difference;
        EXPECT_TRUE(sameContent(doc, readRtf(writeRtf(doc), kDefaultFormat), &difference))
            << c.name << ": " << difference.toStdString();
    }
}

TEST(RtfWriter, RandomDocumentsReadBackTheSame) {
    // A fixed seed, so a failing document comes up again in the next run.
    QRandomGenerator rng(20261212);
    for (int n = 0; n < 300; ++n) {
        const RichTextDocument doc = randomDocument(rng);
        const QString rtf = writeRtf(doc);
        QString difference;
        // ASSERT stops at the first failure, so the log shows one document with its RTF instead of
        // hundreds.
        ASSERT_TRUE(sameContent(doc, readRtf(rtf, CharFormat()), &difference))
            << difference.toStdString() << "\n"
            << rtf.toStdString();
        // Through the bytes of a document file, too.
        ASSERT_TRUE(
            sameContent(doc, readRtf(cp1252::toUnicode(cp1252::fromUnicode(rtf)), kDefaultFormat),
                        &difference));
    }
}

TEST(RtfWriter, ControlCharactersSurviveEveryCodePage) {
    // Found by the fuzz target: an escape that spells a break, and DEL under a double-byte font;
    // the other control characters are dropped on reading.
    struct ControlCase {
        const char16_t *rtf;
        const char16_t *text;
    };
    // 10, 13, \'0d and \'0a spell line breaks, yet they must not start a paragraph, since \par
    // does that. DEL (127) is kept, while 11 goes the way of the other control characters.
    const ControlCase cases[] = {
        {uR"({\rtf1 a\u10?b\'0dc\'0a\u13?d})", u"abcd"},
        {uR"({\rtf1{\fonttbl{\f0\fcharset128 MS Gothic;}}\f0 x\u127?\u11?y})", u"x\u007Fy"},
    };
    for (const auto &c : cases) {
        const RichTextDocument doc = readRtf(QString::fromUtf16(c.rtf), kDefaultFormat);
        EXPECT_EQ(doc.text(), QString::fromUtf16(c.text));
        // Compares with the text just read, not with the table, so it still tests the writer by
        // itself if the reading above went wrong.
        EXPECT_EQ(readRtf(writeRtf(doc), kDefaultFormat).text(), doc.text());
    }
}

TEST(RtfWriter, ARangeIsADocumentOfItsOwn) {
    RichTextDocument doc = oneRun("ab\r\ncd", format("Arial", 20));
    // The positions are a 0, b 1, '\r' 2, '\n' 3, c 4, d 5, so three characters from 3 reach from
    // the end of the break to d. This gives the document a second font.
    doc.changeFormats(3, 3, [](CharFormat &f) { f.fontName = "Courier New"; });
    doc.setParagraph(1, ParaFormat{AlignCenter});
    const QString rtf = writeRtf(doc, 4, 2); // "cd"
    // "cd" uses one font, so the other one of the document must not appear in the table.
    EXPECT_EQ(rtf.count("\\fcharset"), 1) << rtf.toStdString();
    const RichTextDocument part = readRtf(rtf, kDefaultFormat);
    EXPECT_EQ(part.text(), "cd");
    EXPECT_EQ(part.charFormat(0).fontName, "Courier New");
    EXPECT_EQ(part.paragraph(0).alignment, AlignCenter);
    // A range that ends with a break keeps it.
    EXPECT_EQ(readRtf(writeRtf(doc, 0, 4), kDefaultFormat).text(), "ab\r\n");
    // A length of 0 still yields RTF that reads back, as an empty text.
    EXPECT_EQ(readRtf(writeRtf(doc, 1, 0), kDefaultFormat).text(), "");
}

// unrtf's text output with Unicode characters as numeric entities: Debian's text configuration
// plus the two entries that turn them on.
class Unrtf {
public:
    // Copies the system's configuration into a temporary directory and adds to the copy, so the
    // installed file stays as it is. A failure at any step returns early and leaves ok_ false.
    Unrtf() {
        QFile base("/usr/share/unrtf/text.conf");
        if (!base.open(QIODevice::ReadOnly) || !dir_.isValid()) return;
        QFile conf(dir_.filePath("lwtext.conf"));
        if (!conf.open(QIODevice::WriteOnly)) return;
        conf.write(base.readAll());
        // The chars entries spell dashes, bullet, quotes and the no-break space as numeric
        // entities too, so plainText decodes them like all others: 8211 is U+2013, which \endash
        // reads into.
        conf.write("\nunisymbol_print\n\t&#%;\nutf8_encoding\n\t\n"
                   "chars.endash\n\t&#8211;\nchars.emdash\n\t&#8212;\nchars.bullet\n\t&#8226;\n"
                   "chars.left_quote\n\t&#8216;\nchars.right_quote\n\t&#8217;\n"
                   "chars.left_dbl_quote\n\t&#8220;\nchars.right_dbl_quote\n\t&#8221;\n"
                   "chars.nonbreaking_space\n\t&#160;\n");
        ok_ = true;
    }
    // Tells whether the configuration could be prepared; the program itself is first started by
    // plainText.
    bool available() const { return ok_; }

    // Writes the RTF to a file, runs unrtf on it, cuts away what the program adds of its own and
    // decodes the entities. Failures come back as a text in parentheses, which then shows up in
    // the failed comparison.
    QString plainText(const QString &rtf) {
        QFile file(dir_.filePath("in.rtf"));
        if (!file.open(QIODevice::WriteOnly)) return "(cannot write)";
        // unrtf takes the text after a \uN escape's fallback character for part of the escape;
        // an empty group after the fallback, which changes nothing in RTF, keeps it apart.
        static const QRegularExpression unicode("(\\\\u-?\\d+ ?\\?)");
        file.write(cp1252::fromUnicode(QString(rtf).replace(unicode, "\\1{}")));
        // Closing flushes the buffer, so the other process finds the whole file.
        file.close();
        QProcess p;
        p.setWorkingDirectory(dir_.path());
        // -P names the directory to search for configurations and -t the one to use, which is the
        // lwtext.conf that the constructor wrote.
        p.start("unrtf", {"--nopict", "-P", dir_.path(), "-t", "lwtext", file.fileName()});
        if (!p.waitForFinished(lwtest::kProgramWaitMs)) return "(unrtf did not finish)";
        QString out = QString::fromLatin1(p.readAllStandardOutput());
        // The text follows a dashed line, and 18 is the length of that line with its newline. If
        // it is not found, the whole output is kept.
        const qsizetype body = out.indexOf("-----------------\n");
        out = body < 0 ? out : out.mid(body + 18);
        // Lines that start with ### are remarks of unrtf. The multiline option lets ^ match at
        // every line start, not just at the start of the output.
        static const QRegularExpression comments("^###[^\n]*\n?",
                                                 QRegularExpression::MultilineOption);
        out.remove(comments);
        static const QRegularExpression entity("&#(\\d+);");
        QString decoded;
        // The end of the last entity copied. From "a&#233;b" the loop adds "a" and U+00E9, and the
        // return adds the remaining "b".
        qsizetype last = 0;
        for (auto it = entity.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            decoded += out.mid(last, m.capturedStart() - last);
            // Built from UCS-4, since a number above 65535, such as 128512 for U+1F600, does not
            // fit into one QChar.
            decoded +=
                QString::fromUcs4(std::u32string(1, char32_t(m.captured(1).toUInt())).data(), 1);
            last = m.capturedEnd();
        }
        return decoded + out.mid(last);
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// unrtf lays text out with blanks of its own: compare the words.
QString words(QString text) {
    // The no-break space is named because \s does not match it without the Unicode option. Line
    // breaks count as blanks too, so "one\r\ntwo" and "one two" are equal and paragraph breaks are
    // not compared here.
    static const QRegularExpression blanks("[\\s\\x{00A0}]+");
    return text.replace(blanks, " ").trimmed();
}

TEST(RtfWriter, UnrtfAgreesOnThePlainText) {
    Unrtf unrtf;
    // Skipped, not failed, so the other tests still pass on a machine without the program.
    if (!unrtf.available()) GTEST_SKIP() << "unrtf is not installed";
    std::vector<std::pair<std::string, QString>> inputs;
    for (const auto &c : kRtfFixtures)
        if (!c.unrtfQuirk) inputs.emplace_back(c.name, QString::fromUtf16(c.rtf));
    QFile pandoc(lwtest::fixturePath("platform/richtext/fixtures/pandoc-sample.rtf"));
    ASSERT_TRUE(pandoc.open(QIODevice::ReadOnly));
    inputs.emplace_back("pandoc-sample.rtf", QString::fromLatin1(pandoc.readAll()));
    QRandomGenerator rng(7);
    for (int n = 0; n < 20; ++n)
        inputs.emplace_back("random document", writeRtf(randomDocument(rng, false)));

    for (const auto &[name, rtf] : inputs) {
        const RichTextDocument doc = readRtf(rtf, kDefaultFormat);
        // Here unrtf and readRtf read the same input, so an error in our reader shows up even
        // where the writer makes the matching one. A round trip alone would hide such a pair.
        EXPECT_EQ(words(unrtf.plainText(rtf)), words(doc.text())) << name;
        // What we write of it, unrtf reads as the same text.
        EXPECT_EQ(words(unrtf.plainText(writeRtf(doc))), words(doc.text()))
            << name << " as written by us";
    }
}
} // namespace

namespace {
// The font table's entries (character set, name as written) of written RTF.
std::vector<std::pair<int, QString>> writtenFontTable(const QString &rtf) {
    // The font table is cut out first, so that \f words in the body cannot match. This relies on
    // the writer putting the colour table after the font table.
    const qsizetype from = rtf.indexOf(u"{\\fonttbl"), to = rtf.indexOf(u"{\\colortbl");
    std::vector<std::pair<int, QString>> out;
    // The lazy name stops at the first ";}", which keeps one entry from swallowing the next.
    static const QRegularExpression entry(
        QStringLiteral(R"(\{\\f\d+\\fnil\\fcharset(-?\d+) (.*?);\})"));
    for (const QRegularExpressionMatch &m : entry.globalMatch(rtf.mid(from, to - from)))
        out.emplace_back(m.captured(1).toInt(), m.captured(2));
    return out;
}
} // namespace

TEST(RtfWriter, TheFontTableOfARangeIsTheOneWritten) {
    QRandomGenerator rng(20261213);
    for (int n = 0; n < 300; ++n) {
        const RichTextDocument doc = randomDocument(rng);
        // Runs from -1 to the document's length, and the length below from -1 to one past it.
        // Ranges that start too early, reach too far or are negative are thus included, and both
        // functions must treat them alike.
        const int start = int(rng.bounded(doc.length() + 2)) - 1;
        const int length = int(rng.bounded(doc.length() + 2)) - (n % 7 == 0 ? 1 : 0);
        const auto written = writtenFontTable(writeRtf(doc, start, length));
        const std::vector<RtfFont> table = rtfFontTable(doc, start, length);
        // ASSERT, because the loop indexes both lists by the same counter.
        ASSERT_EQ(table.size(), written.size()) << n;
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].charset, written[i].first) << n << " entry " << i;
            // The written name is still in its escaped form, while the table holds the plain one.
            // With a backslash in it the two cannot be compared directly, so just the character
            // set is checked.
            if (!written[i].second.contains(u'\\')) {
                EXPECT_EQ(table[i].name, written[i].second) << n << " entry " << i;
            }
        }
    }
}
