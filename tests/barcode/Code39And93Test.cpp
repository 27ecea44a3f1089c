/*
 * Checks Code 39 and Code 93 together with their full-ASCII forms. The full-ASCII modules are a
 * layer on top: they translate each character outside the base set into a shift character and a
 * letter, and the check characters are then those of the translated text. Base data is refined,
 * given its check characters and turned into patterns or a module stream. As in the other suites,
 * the encoding tables have to be built before the first test.
 */
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeCode39.h"
#include "barcode/modBarcodeCode39FullAscii.h"
#include "barcode/modBarcodeCode93.h"
#include "barcode/modBarcodeCode93FullAscii.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(Code39, RefiningKeepsTableCharactersButNotTheStartStop) {
    EXPECT_EQ(modBarcodeCode39::getRefinedData("abc-12"), "ABC-12");
    EXPECT_EQ(modBarcodeCode39::getRefinedData("a#b_c"), "ABC");
    // "*" inside the data would be read as the end of the symbol.
    EXPECT_EQ(modBarcodeCode39::getRefinedData("*AB*C*"), "ABC");
    EXPECT_EQ(modBarcodeCode39::getCharacterValue(u'%'), 42);
    EXPECT_EQ(modBarcodeCode39::getCharacterValue(u'*'), 43);
    // Lookup does not change case, so data has to be refined to capitals before its values are
    // taken.
    EXPECT_EQ(modBarcodeCode39::getCharacterValue(u'a'), -1);
}

TEST(Code39, CheckCharacterIsTheSumModulo43) {
    // 12 + 24 + 13 + 14 + 3 + 9 = 75, and 75 mod 43 = 32, the value of "W".
    EXPECT_EQ(modBarcodeCode39::getCheckDigit("CODE39"), "W");
    EXPECT_EQ(modBarcodeCode39::getCheckDigit("#_"), "0");
    EXPECT_EQ(modBarcodeCode39::getCheckDigit(""), "0");
    EXPECT_EQ(modBarcodeCode39::getCheckDigit("*CODE39*"), "W");
    EXPECT_EQ(modBarcodeCode39::getCheckDigit("%%"), "+"); // 84 mod 43 = 41
}

TEST(Code39, OneNarrowSpaceBetweenCharacters) {
    const QString patterns = modBarcodeCode39::getCharacterPatterns("*A1*");
    // Nine elements for each of the four characters. The caller supplies the "*" at both ends
    // here; this function does not add them.
    ASSERT_EQ(patterns.size(), 36);
    // Ratio 3: every character is 6 narrow and 3 wide elements, 15 modules.
    const QString stream = modBarcodeCode39::getBarStream(patterns, 3.0);
    EXPECT_EQ(stream.size(), 4 * 15 + 3);
    // A character and its gap take 16 modules, so the gaps lie at 15, 31 and 47. Each "01" is the
    // gap and the first bar of the next character.
    for (int gap : {15, 31, 47}) EXPECT_EQ(stream.mid(gap, 2), "01") << gap;
    EXPECT_TRUE(stream.endsWith(u'1'));
}

// A tag counts only if it is closed and names an ASCII character. Otherwise its brackets are
// translated one by one, "[" to "%K" and "]" to "%M", as in "[[FNC1]]". In "[[[CR]]" only the
// first bracket is literal.
TEST(Code39FullAscii, TranslatesEveryAsciiCodeByTheStandardsPairs) {
    using modBarcodeCode39FullAscii::translateToCode39Data;
    const std::pair<const char *, const char *> cases[] = {
        {"a", "+A"},
        {"$", "/D"},
        {"%", "/E"},
        {"*", "/J"},
        {"A-1 .", "A-1 ."},
        {"[[CR]]", "$M"},
        {"[[NUL]]", "%U"},
        {"[[DEL]]", "%T"},
        {"@`{", "%V%W%P"},
        {"[[A]]", "A"},
        {"[[FNC1]]", "%K%KFNC1%M%M"},
        {"x[[CR", "+X%K%KCR"},
        {"[[[CR]]", "%K$M"},
    };
    for (const auto &[data, text] : cases) EXPECT_EQ(translateToCode39Data(data), text) << data;
    // Taken over the translated "+A": 41 + 10 = 51, and 51 mod 43 = 8.
    EXPECT_EQ(modBarcodeCode39FullAscii::getCheckDigit("a"), "8");
}

TEST(Code39FullAscii, DataUnitsAndRefining) {
    // Positions count from 1 and are passed in and out. The call leaves the position on the last
    // character of the unit, here the closing bracket at 7, so a loop must still step on by one.
    int32_t position = 2;
    EXPECT_EQ(modBarcodeCode39FullAscii::getNextDataUnit("x[[LF]]y", position), "LF");
    EXPECT_EQ(position, 7);
    position = 1;
    EXPECT_EQ(modBarcodeCode39FullAscii::getNextDataUnit("[[FNC1]]", position), "[");
    EXPECT_EQ(position, 1);
    EXPECT_EQ(modBarcodeCode39FullAscii::getRefinedData("a\rb\x7f\u00e9[[CR]]"), "ab[[CR]]");
    EXPECT_EQ(modBarcodeCode39FullAscii::getAsciiIndex("US"), 31);
    EXPECT_EQ(modBarcodeCode39FullAscii::getAsciiIndex("FNC1"), -1);
    const QString patterns = modBarcodeCode39FullAscii::getCharacterPatterns("+A");
    // Unlike the Code 39 function, this one adds the start and stop patterns itself, and it
    // expects text that is already translated.
    EXPECT_EQ(patterns, "NWNNWNWNN" + modBarcodeCode39::getCharacterPatterns("+A") + "NWNNWNWNN");
}

TEST(Code93, RefiningAndCharacterValues) {
    EXPECT_EQ(modBarcodeCode93::getRefinedData("code-93/x"), "CODE-93/X");
    EXPECT_EQ(modBarcodeCode93::getRefinedData("a(b)c*"), "ABC");
    // A shift character is written with three characters but is one symbol character with one
    // value.
    EXPECT_EQ(modBarcodeCode93::getCharacterValue(u"(+)"), 46);
    EXPECT_EQ(modBarcodeCode93::getCharacterValue(u"(x)"), -1);
    EXPECT_TRUE(modBarcodeCode93::isCode93Char(u"%"));
}

TEST(Code93, CheckCharactersCAndK) {
    // Weights grow from the right. C is 464 mod 47 = 41, "+". K then includes C: 617 mod 47 = 6.
    EXPECT_EQ(modBarcodeCode93::getCheckDigit("TEST93"), "+6");
    EXPECT_EQ(modBarcodeCode93::getCheckDigit(""), "00");
    // The 21st character from the right weighs 1 again for C, the 16th for K.
    EXPECT_EQ(modBarcodeCode93::getCheckCharacter("1" + QString(19, u'0'), 20), "K");
    EXPECT_EQ(modBarcodeCode93::getCheckCharacter("1" + QString(20, u'0'), 20), "1");
    EXPECT_EQ(modBarcodeCode93::getCheckCharacter("1" + QString(15, u'0'), 15), "1");
    // C may be a shift character (2 x 20 + 3 = 43); K counts it as one character of value 43.
    EXPECT_EQ(modBarcodeCode93::getCheckDigit("K3"), "($)F");
    // Characters without a value pull the sum below zero: no check character.
    EXPECT_EQ(modBarcodeCode93::getCheckCharacter("#", 20), "");
}

TEST(Code93, StreamOfStartCharactersStopAndTerminationBar) {
    // Start and stop of nine modules each and the termination bar of one: 19. No check characters
    // are added to the stream.
    EXPECT_EQ(modBarcodeCode93::getBarStream("").size(), 19);
    const QString stream = modBarcodeCode93::getBarStream("A($)B");
    EXPECT_EQ(stream.size(), 9 * 5 + 1);
    EXPECT_EQ(stream.mid(9, 9), "110101000");
    EXPECT_EQ(stream.mid(18, 9), "100100110");
    EXPECT_TRUE(stream.endsWith("1010111101"));
}

// Code 93 has shift characters of its own, so "%$/+" stay as they are, whereas Code 39 must
// translate "$" to "/D".
TEST(Code93FullAscii, KeepsCode93CharactersAndShiftsTheRest) {
    using modBarcodeCode93FullAscii::translateToCode93Data;
    const std::pair<const char *, const char *> cases[] = {
        {"a", "(+)A"},       {"%$/+", "%$/+"},         {"[[CR]]", "($)M"}, {"!", "(/)A"},
        {"[[DEL]]", "(%)T"}, {"[[NUL]]x", "(%)U(+)X"}, {"*", "(/)J"},
    };
    for (const auto &[data, text] : cases) EXPECT_EQ(translateToCode93Data(data), text) << data;
    EXPECT_EQ(modBarcodeCode93FullAscii::getRefinedData("a\tb\u00e9"), "ab");
    EXPECT_EQ(modBarcodeCode93FullAscii::getCheckDigit("a"),
              modBarcodeCode93::getCheckDigit("(+)A"));
}
