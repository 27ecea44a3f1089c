/*
 * Checks the text helpers: padding, trimming, tests of a text's form, conversion to and from code
 * page 1252, and the character code lists made from barcode data. Tables list input and expected
 * result, with most edge cases beside the ordinary ones. Code lists are built in two steps that
 * the cases keep apart: a tag in double square brackets becomes one code if its name is known, and
 * other characters become their code-page byte. The mnemonic lookup and the message service are
 * shared by the program, so tests that replace them set them back.
 */
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace modStringHandler;

namespace {
// Built by count, because a text made from a plain character pointer would end at its first NUL.
QString nuls(int n) {
    return QString(n, QChar(0));
}
} // namespace

TEST(StringHelpers, PadStringFillsAndCutsToTheWidth) {
    struct Case {
        const char *text;
        int alignment, width, padType;
        const char *result;
    };
    // Alignment 0 pads in front and, when the text is too long, keeps its end: "123456" at width 4
    // gives "3456". Alignment 1 does the opposite. Alignment 2 mixes the two: it pads in front but
    // cuts at the end, so "123" at width 2 gives "12". A negative width leaves the text alone,
    // while width 0 empties it.
    const Case cases[] = {
        {"42", 0, 5, PadZeros, "00042"},    {"42", 1, 5, PadBlanks, "42   "},
        {"42", 0, 5, PadBlanks, "   42"},   {"42", 1, 5, PadZeros, "42000"},
        {"123456", 0, 4, PadZeros, "3456"}, {"123456", 1, 4, PadZeros, "1234"},
        {"42", 1, 5, PadCutOnly, "42"},     {"42", 0, 5, 7, "42"},          // unknown pad type
        {"42", 0, -1, PadZeros, "42"},      {"42", 2, 4, PadZeros, "0042"}, // only 1 pads after
        {"123", 2, 2, PadZeros, "12"},      {"", 0, 3, PadZeros, "000"},
        {"abc", 0, 0, PadZeros, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(padString(QString::fromLatin1(c.text), c.alignment, c.width, c.padType),
                  QString::fromLatin1(c.result))
            << c.text << " " << c.alignment << " " << c.width << " " << c.padType;
}

TEST(StringHelpers, TrimmingAndRemoval) {
    EXPECT_EQ(removeTrailingString(QStringLiteral("abc") + nuls(3), QString(QChar(0))),
              QStringLiteral("abc"));
    // Blanks are trimmed first, so the NULs before the trailing blank go too.
    EXPECT_EQ(removeTrailingString(QStringLiteral(" abc") + nuls(2) + u' ', QString(QChar(0))),
              QStringLiteral("abc"));
    EXPECT_EQ(removeTrailingString(QStringLiteral("abXYXY"), QStringLiteral("XY")),
              QStringLiteral("ab"));
    // Every text ends with the empty string, so removing it over and over would never finish; only
    // the blanks are trimmed.
    EXPECT_EQ(removeTrailingString(QStringLiteral("ab  "), QString()), QStringLiteral("ab"));
    EXPECT_EQ(removeTrailingString(QStringLiteral("   "), QStringLiteral("x")), QString());

    // The last zero stays when nothing follows it, so "000" gives "0", but "0a" loses its zero.
    const std::pair<const char *, const char *> zeros[] = {
        {"007", "7"}, {"000", "0"}, {"0", "0"}, {"0a", "a"}, {"", ""}, {"100", "100"}};
    for (const auto &[in, out] : zeros)
        EXPECT_EQ(removeLeadingZeros(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    EXPECT_EQ(trimWhitespace(QStringLiteral("\r\n\t a b \t\r\n")), QStringLiteral("a b"));
    EXPECT_EQ(trimWhitespace(QStringLiteral(" \t\r\n")), QString());
    EXPECT_EQ(removeDigits(QStringLiteral("a1b22c3")), QStringLiteral("abc"));
    EXPECT_EQ(removeCharacter(QStringLiteral("a-b-c"), QStringLiteral("-")), QStringLiteral("abc"));
    // The second argument must be a single character; a longer one removes nothing, even where it
    // occurs.
    EXPECT_EQ(removeCharacter(QStringLiteral("a-b-c"), QStringLiteral("-b")),
              QStringLiteral("a-b-c"));
    EXPECT_EQ(truncateAtNull(QStringLiteral("ab") + nuls(1) + QStringLiteral("cd")),
              QStringLiteral("ab"));
    EXPECT_EQ(truncateAtNull(nuls(1) + QStringLiteral("cd")), QString());
    EXPECT_EQ(truncateAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(StringHelpers, TestsOfTexts) {
    EXPECT_FALSE(isStringEqual(QStringLiteral("abc"), QStringLiteral("ABC"), false));
    EXPECT_TRUE(isStringEqual(QStringLiteral("abc"), QStringLiteral("ABC"), true));
    // Ignoring case has to cover accented letters too, not just A to Z.
    EXPECT_TRUE(
        isStringEqual(QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00c9T\u00c9"), true));

    // The results fit this rule: once the surrounding blanks are gone, at most one tab, one CR,
    // one LF or one CR LF pair may remain. Two tabs, two line ends or LF before CR already count
    // as content.
    const std::pair<const char *, bool> blanks[] = {
        {" \t ", true}, {"\t\t", false},  {"", true},          {"  ", true}, {"\r", true},
        {"\n", true},   {" \r\n ", true}, {"\r\n\r\n", false}, {"x", false}, {"\n\r", false}};
    for (const auto &[text, blank] : blanks)
        EXPECT_EQ(isBlankText(QString::fromLatin1(text)), blank) << text;

    EXPECT_TRUE(isRtfText(QStringLiteral("xx{\\RTF1\\ANSI\\deff0")));
    EXPECT_FALSE(isRtfText(QStringLiteral("{\\rtf1\\mac\\")));
    // The marker may stand anywhere and in any case, but it must be whole: the brace directly
    // before the first backslash, and a backslash after "ansi".
    const std::pair<const char16_t *, bool> rich[] = {
        {u"", false},
        {u"Customer 1", false},
        {u"{x}{\\rtf1\\ansi\\deff0", true},
        {u"{\\rtf1\\ansi\\", true},
        {u"{\\rtf1\\ansi", false},
        {u"{ \\rtf1\\ansi\\", false},
        {u"\\rtf1\\ansi\\", false},
        {u"Zo\u00EB {\\Rtf1\\AnSi\\}", true},
    };
    for (const auto &[text, isRich] : rich)
        EXPECT_EQ(isRtfText(QString::fromUtf16(text)), isRich)
            << QString::fromUtf16(text).toStdString();
    EXPECT_TRUE(isLike(QStringLiteral("7"), QStringLiteral("[0-9]")));
    EXPECT_FALSE(isLike(QStringLiteral("A"), QStringLiteral("[!ABCD]")));
}

TEST(StringHelpers, BuildingAndCounting) {
    EXPECT_EQ(toNullTerminated(QStringLiteral("abc"), 5), QStringLiteral("abc") + nuls(2));
    // The width includes the terminator, so at width 3 the last letter gives way to the NUL.
    EXPECT_EQ(toNullTerminated(QStringLiteral("abc"), 3), QStringLiteral("ab") + nuls(1));
    EXPECT_EQ(toNullTerminated(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(repeatString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(repeatString(QStringLiteral("ab"), -1), QString());
    EXPECT_EQ(invertBitChar(QStringLiteral("1")), QStringLiteral("0"));
    EXPECT_EQ(invertBitChar(QStringLiteral("0")), QStringLiteral("1"));
    // Whatever is not "1" inverts to "1".
    EXPECT_EQ(invertBitChar(QStringLiteral("x")), QStringLiteral("1"));
    // Matches do not overlap: the search goes on behind each hit, so "aaa" holds "aa" once.
    EXPECT_EQ(countOccurrences(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(countOccurrences(QStringLiteral("aaa"), QStringLiteral("aa")), 1);
    EXPECT_EQ(countOccurrences(QString(), QStringLiteral("a")), 0);
    // An empty search text would match at every position; it counts as 0.
    EXPECT_EQ(countOccurrences(QStringLiteral("a"), QString()), 0);
    EXPECT_EQ(countBlanks(QStringLiteral(" a  b ")), 4);
}

TEST(StringHelpers, BytesRoundTripThroughCodePage1252) {
    QString all;
    // Bytes 0x80 to 0x9F stand for other characters in code page 1252 than in Unicode, so an "x"
    // holds their places. That keeps the first 256 positions filled and puts the euro sign at
    // index 256.
    for (int b = 0; b < 256; ++b) all += QChar(b < 0x80 || b >= 0xA0 ? char16_t(b) : u'x');
    all += QStringLiteral("\u20ac\u201a\u0192\u2030\u0160\u0178\u017e"); // from bytes 0x80-0x9F
    bool lossless = false;
    const QByteArray bytes = stringToBytes(all, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(bytes.size(), all.size());
    // The cast matters where char is signed: 0x80 would then compare as -128.
    EXPECT_EQ(uchar(bytes[256]), 0x80); // the euro sign
    EXPECT_EQ(bytesToString(bytes), all);

    EXPECT_TRUE(stringToBytes(QString()).isNull());
    EXPECT_EQ(bytesToString(QByteArray()), QString());
    // A character the code page lacks turns into "?", and the flag is the one sign that the text
    // was changed.
    EXPECT_EQ(stringToBytes(QStringLiteral("\u03a9"), &lossless), QByteArray("?"));
    EXPECT_FALSE(lossless);
}

TEST(StringHelpers, StringFromPointerReadsOnlyWithinItsBuffer) {
    const char buffer[] = {'a', 'b', '\x80', '\0', 'z'};
    const QByteArrayView view(buffer, sizeof buffer);
    // The NUL ends the text before "z", although both the maximum and the buffer reach further.
    EXPECT_EQ(stringFromPointer(view, 10), QStringLiteral("ab\u20ac"));
    EXPECT_EQ(stringFromPointer(view, 2), QStringLiteral("ab"));
    // No NUL inside the buffer: the buffer's end bounds the read, whatever the maximum says.
    const char unterminated[] = {'x', 'y'};
    EXPECT_EQ(stringFromPointer(QByteArrayView(unterminated, 2), 1000), QStringLiteral("xy"));
    EXPECT_EQ(stringFromPointer(QByteArrayView(), 10), QString());

    auto scripted = std::make_shared<ui::ScriptedMessageService>();
    // Installed before the call so that a message box, if one came up, would be recorded.
    ui::setMessageService(scripted);
    EXPECT_EQ(stringFromPointer(view, -1), QString());
    EXPECT_TRUE(scripted->shown().empty()); // error 5 is reported without a message box
    ui::setMessageService(nullptr);
}

TEST(StringHelpers, CharacterCodeListsOfBarcodeData) {
    struct Case {
        const char16_t *data;
        const char *list;
    };
    // The euro sign gives its code-page byte 128, not its Unicode number. A tag that gives no
    // character is written out bracket by bracket: 91 is "[" and 93 is "]".
    const Case cases[] = {
        {u"A[[CR]]B", "65 13 66"},
        {u"AB", "65 66"},
        {u"", ""},
        {u"[[NUL]][[US]][[DEL]]", "0 31 127"},
        {u"\u20ac\u00ff", "128 255"},
        {u"x[[cr]]y", "120 91 91 99 114 93 93 121"},  // names are case-sensitive
        {u"[[FNC1]]1", "91 91 70 78 67 49 93 93 49"}, // no character: the tag stays
        {u"[[CR]", "91 91 67 82 93"},                 // no close: plain text
        {u"[[GS]][[RS]]04", "29 30 48 52"},
        {u"\u03a9", "63"}, // no code-page character
    };
    for (const auto &c : cases)
        EXPECT_EQ(toCharCodeList(QString::fromUtf16(c.data)), QString::fromLatin1(c.list))
            << QString::fromUtf16(c.data).toStdString();

    EXPECT_EQ(fromCharCodeList(QStringLiteral("65 13 66")), QStringLiteral("A\rB"));
    // The doubled separator leaves an empty entry, which is skipped.
    EXPECT_EQ(fromCharCodeList(QStringLiteral("65  66")), QStringLiteral("AB"));
    // Entries that are no number or lie outside a byte are dropped without ending the list, so 128
    // and 66 are still read.
    EXPECT_EQ(fromCharCodeList(QStringLiteral("65 x 300 -1 128 66")), QStringLiteral("A\u20acB"));
    EXPECT_EQ(fromCharCodeList(QString()), QString());
}

TEST(StringHelpers, CharacterCodesKeepFunctionCharactersApart) {
    // As the lists, but a function character is its negative code and a character the code
    // page lacks is above every byte, so that an encoder can drop or translate them.
    const struct {
        const char16_t *data;
        std::vector<int32_t> codes;
    } cases[] = {
        {u"A[[CR]]B", {65, 13, 66}},
        {u"[[FNC1]]1[[FNC4]]", {-1, 49, -4}},
        {u"\u20ac\u03a9", {128, kNoByteCode}},
        {u"[[FNC5]]", {91, 91, 70, 78, 67, 53, 93, 93}},
        {u"", {}},
    };
    // FNC1 and FNC4 give -1 and -4, but FNC5 names no function character and is spelled out as its
    // eight characters.
    for (const auto &c : cases)
        EXPECT_EQ(toCharCodes(QString::fromUtf16(c.data)), c.codes)
            << QString::fromUtf16(c.data).toStdString();
    // The lists keep a function-character tag as its characters.
    EXPECT_EQ(toCharCodeList(QStringLiteral("[[FNC2]]")), "91 91 70 78 67 50 93 93");
}

TEST(StringHelpers, CharacterCodeListsUseTheInstalledMnemonicLookup) {
    // The installed lookup replaces the built-in names altogether: it answers -1 for "CR", so that
    // tag now stays as text.
    setSpecialCharCodeLookup([](const QString &name) { return name == u"FNC1" ? 200 : -1; });
    EXPECT_EQ(toCharCodeList(QStringLiteral("[[FNC1]]A[[CR]]")),
              QStringLiteral("200 65 91 91 67 82 93 93"));
    // Passing null brings the built-in names back, as the next check shows.
    setSpecialCharCodeLookup(nullptr);
    EXPECT_EQ(toCharCodeList(QStringLiteral("[[CR]]")), QStringLiteral("13"));
}

TEST(StringHelpers, FilterNumbersKeepsTheDigitsInOrder) {
    // The result is text, so the leading zero survives.
    EXPECT_EQ(filterNumbers(QStringLiteral("(01) 9501-2345")), QStringLiteral("0195012345"));
    EXPECT_EQ(filterNumbers(QStringLiteral("abc")), QString());
}
