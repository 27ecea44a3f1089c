/*
 * Runs tables of cases through the free functions that count serial values as text, so that size
 * is not limited by an integer type. A value is a string that has meaning only together with its
 * type number and alphabet, which is why both are passed along in nearly every call. Types 1, 2
 * and 9 are bijective: their digits run from 1 to the base, and zero, having no symbol, is written
 * "-0-". The other types shown are ordinary positional systems with a zero digit. The later tests
 * cover the two steps that keep a sequence in its range, reducing an offset and wrapping a value.
 */
#include "TestSupport.h"

#include "objects/modSerializedData.h"

#include <gtest/gtest.h>

using namespace modSerializedData;

namespace {
// These constants are filled before main runs, so getNumberSystemSymbols must not depend on global
// objects of another source file, whose initialisation order is not fixed.
const QString kDecimal = getNumberSystemSymbols(0);
const QString kLetters = getNumberSystemSymbols(1);

struct SumCase {
    int32_t type;
    const char *value;
    char op; // '+' or '-'
    // The step is written in the same system as the value, not in decimal: for letters "A" is 1
    // and "Z" is 26.
    const char *step;
    const char *result;
};
} // namespace

TEST(SerialArithmetic, SumsAndDifferencesInEachKindOfSystem) {
    // In letters AZ is 1 x 26 + 26 = 52, so adding A gives 53 = 2 x 26 + 1, written BA. Z + Z is
    // also 52 and gives AZ. A - C is 1 - 3 = -2, written as a minus sign and the letter for 2.
    const SumCase cases[] = {
        {0, "999", '+', "1", "1000"},
        {0, "100", '-', "1", "99"},
        {0, "3", '-', "5", "-2"},
        {0, "5", '-', "5", "0"},
        {0, "007", '+', "5", "12"}, // leading zeros dropped first
        {0, "10", '-', "-5", "15"},
        {0, "10", '+', "-3", "7"},
        {0, "123456789012345678901234567890", '+', "1", "123456789012345678901234567891"},
        {5, "FF", '+', "1", "100"},
        {5, "100", '-', "1", "FF"},
        {3, "111", '+', "1", "1000"},
        {7, "9", '+', "1", "A"},
        {7, "Z", '+', "1", "10"},
        {1, "Z", '+', "A", "AA"},
        {1, "AZ", '+', "A", "BA"},
        {1, "ZZ", '+', "A", "AAA"},
        {1, "Z", '+', "Z", "AZ"},
        {1, "AA", '-', "A", "Z"},
        {1, "AA", '-', "Z", "A"},
        {1, "BA", '-', "A", "AZ"},
        {1, "A", '-', "A", "-0-"},
        {1, "A", '-', "C", "-B"},
        {1, "C", '+', "-0-", "C"},
        // Several leading positions vanish at once (the older rule dropped only one).
        {1, "ALV", '-', "ALL", "J"},
        {1, "AAZ", '-', "AAA", "Y"},
        {1, "BAA", '-', "AZZ", "A"},
        {1, "AAA", '-', "A", "ZZ"},
        {9, "XYX", '-', "XXZ", "X"}, // bijective base 3: 16 - 15
        {0, "1X", '-', "10", "0"},   // a character outside the alphabet counts as "0"
    };
    for (const SumCase &c : cases) {
        // Type 9 has no alphabet of its own, so the test supplies one of three symbols: X is 1, Y
        // is 2 and Z is 3.
        const QString alphabet =
            c.type == 9 ? QStringLiteral("XYZ") : getNumberSystemSymbols(c.type);
        const QString value = QString::fromLatin1(c.value), step = QString::fromLatin1(c.step);
        const QString result = c.op == '+' ? incrementText(c.type, alphabet, value, step)
                                           : decrementText(c.type, alphabet, value, step);
        EXPECT_EQ(result, QString::fromLatin1(c.result))
            << "type " << c.type << ": " << c.value << ' ' << c.op << ' ' << c.step;
    }
}

TEST(SerialArithmetic, ConversionFromDecimalAndBack) {
    struct Case {
        int32_t type;
        const char *decimal;
        const char *written;
    };
    // Bijective systems gain a position later than ordinary ones: 702 = 26 x 26 + 26 is still ZZ,
    // and 703 = 676 + 26 + 1 is the first value with three letters.
    const Case cases[] = {
        {1, "0", "-0-"}, {1, "26", "Z"},   {1, "27", "AA"},  {1, "702", "ZZ"}, {1, "703", "AAA"},
        {2, "28", "ab"}, {5, "255", "FF"}, {6, "255", "ff"}, {3, "0", "0"},    {3, "5", "101"},
        {4, "8", "10"},  {7, "35", "Z"},   {8, "36", "10"},
    };
    for (const Case &c : cases) {
        const QString alphabet = getNumberSystemSymbols(c.type);
        EXPECT_EQ(convertFromDecimal(c.type, alphabet, QString::fromLatin1(c.decimal)),
                  QString::fromLatin1(c.written))
            << "type " << c.type << ": " << c.decimal;
        // Each pair is also read back, including "-0-", which must give 0 rather than fail on
        // characters that are not in the alphabet.
        EXPECT_EQ(convertToNumber(c.type, alphabet, QString::fromLatin1(c.written)),
                  QString::fromLatin1(c.decimal).toInt())
            << "type " << c.type << ": " << c.written;
    }
    // Decimal texts pass through untouched.
    EXPECT_EQ(convertFromDecimal(0, kDecimal, QStringLiteral("12")), QStringLiteral("12"));
    // For type 0 the text is returned as it stands, so a leading blank and zeros survive. The
    // other types have to parse the number first and lose them.
    EXPECT_EQ(convertFromDecimal(0, kDecimal, QStringLiteral(" 007")), QStringLiteral(" 007"));
    // The leading number of the text is read; no number reads as 0.
    EXPECT_EQ(convertFromDecimal(5, getNumberSystemSymbols(5), QStringLiteral(" 255 pcs")),
              QStringLiteral("FF"));
    EXPECT_EQ(convertFromDecimal(1, kLetters, QStringLiteral("none")), QStringLiteral("-0-"));
}

TEST(SerialArithmetic, TheLargestValueIsTheLargest32BitNumberInEverySystem) {
    // The null entry belongs to type 3, whose 31 ones are easier to build than to spell out. The
    // loop skips only its text comparison and still converts the value back.
    const char *expected[] = {"2147483647", "FXSHRXW",  "fxshrxw", nullptr, "17777777777",
                              "7FFFFFFF",   "7fffffff", "ZIK0ZJ",  "zik0zj"};
    for (int32_t type = 0; type <= 8; ++type) {
        const QString alphabet = getNumberSystemSymbols(type);
        const QString largest = getMaximumValue(type, alphabet);
        if (expected[type]) {
            EXPECT_EQ(largest, QString::fromLatin1(expected[type])) << type;
        }
        EXPECT_EQ(convertToNumber(type, alphabet, largest), 2147483647) << type;
    }
    // The sum of 1 + 2 + 4 up to 2^30 is 2^31 - 1. In binary that is 31 ones, and in bijective
    // base 2, where X is worth 1, it is 31 times X.
    EXPECT_EQ(getMaximumValue(3, getNumberSystemSymbols(3)), QString(31, u'1'));
    // A stored alphabet of two symbols counts in bijective base 2.
    EXPECT_EQ(getMaximumValue(9, QStringLiteral("XY")), QString(31, u'X'));
    // The empty result depends on the type number alone: type 10 is unknown, and passing a usable
    // alphabet does not change that.
    EXPECT_EQ(getMaximumValue(10, kDecimal), QString());
}

TEST(SerialArithmetic, ComparisonRanksLengthBeforeSymbols) {
    // No leading zeros are dropped here, so the three characters of "007" outrank the two of "10"
    // although the number is smaller. Callers that want numeric order need texts without leading
    // zeros.
    EXPECT_EQ(getGreaterValue(kDecimal, QStringLiteral("007"), QStringLiteral("10")),
              QStringLiteral("007"));
    EXPECT_EQ(getGreaterValue(kDecimal, QStringLiteral("-3"), QStringLiteral("-5")),
              QStringLiteral("-3"));
    // The sign is looked at before the length, otherwise the longer "-30" would win over "2".
    EXPECT_EQ(getGreaterValue(kDecimal, QStringLiteral("-30"), QStringLiteral("2")),
              QStringLiteral("2"));
    EXPECT_EQ(getGreaterValue(kLetters, QStringLiteral("-0-"), QStringLiteral("A")),
              QStringLiteral("A")); // the bijective zero counts as negative
    EXPECT_EQ(compareMagnitudes(kLetters, QStringLiteral("B"), QStringLiteral("AZ")), -1);
    EXPECT_EQ(compareMagnitudes(kLetters, QStringLiteral("AZ"), QStringLiteral("BA")), -1);
    // A character outside the alphabet counts as the symbol of digit value 0.
    EXPECT_EQ(compareMagnitudes(kDecimal, QStringLiteral("X7"), QStringLiteral("07")), 0);
    EXPECT_EQ(getDigitValue(kDecimal, u"X"), 0);
    // Digit values in decimal end at 9, and the two-character text has no position 3. Both lookups
    // answer out-of-range input with an empty text.
    EXPECT_EQ(getDigitSymbol(kDecimal, 10), QString());
    EXPECT_EQ(getCharacterAt(QStringLiteral("AB"), 3), QString());
}

TEST(SerialArithmetic, ZeroOneAndTheAlphabetsOfTheTypes) {
    EXPECT_EQ(getNumberSystemSymbols(9), QString());
    EXPECT_EQ(getNumberSystemSymbols(7), QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(getNumberSystemBase(getNumberSystemSymbols(5)), 16);
    for (int32_t type : {1, 2, 9}) {
        EXPECT_FALSE(isZeroBasedSystem(type));
        EXPECT_EQ(getZeroValue(type), QStringLiteral("-0-"));
    }
    EXPECT_TRUE(isZeroBasedSystem(0));
    EXPECT_EQ(getZeroValue(5), QStringLiteral("0"));
    EXPECT_EQ(getOneValue(5, getNumberSystemSymbols(5)), QStringLiteral("1"));
    EXPECT_EQ(getOneValue(1, kLetters), QStringLiteral("A"));
    // The sign test works on the text, so "-0-" counts as negative because of its leading minus,
    // while an empty text counts as positive.
    EXPECT_TRUE(isNegativeValue(QStringLiteral("-0-")));
    EXPECT_TRUE(isPositiveValue(QString()));
}

TEST(SerialArithmetic, OffsetsAreReducedExactlyIntoTheRange) {
    // The offset is decimal for each type, whereas the result is written in the type's own system:
    // 27 over A..Z is 27 mod 26 = 1, hence "A".
    struct Case {
        int32_t type;
        const char *min;
        const char *max;
        const char *offset;
        const char *reduced;
    };
    // The range size is max - min + 1 and the result lies between 0 and size - 1. For 1..5 the
    // size is 5, so 7 becomes 2 and -1 becomes 4.
    const Case cases[] = {
        {0, "1", "5", "0", "0"},
        {0, "1", "5", "4", "4"},
        {0, "1", "5", "5", "0"},
        {0, "1", "5", "7", "2"},
        {0, "1", "5", "-1", "4"}, // counts back from the size
        // Beyond 32 bits: 2^31 = 21475 x 99999 + 5123; 2^63 - 1 = ... x 99999 + 90781.
        {0, "1", "99999", "2147483648", "5123"},
        {0, "1", "99999", "9223372036854775807", "90781"},
        // A range wider than 64 bits holds every offset as it is.
        {0, "1", "99999999999999999999999", "9223372036854775807", "9223372036854775807"},
        {1, "A", "Z", "25", "Y"},
        {1, "A", "Z", "26", "-0-"},
        {1, "A", "Z", "27", "A"},
        {5, "0", "FF", "256", "0"},
        {5, "0", "FF", "4294967296", "0"},
        {5, "0", "FF", "4294967297", "1"},
    };
    for (const Case &c : cases) {
        const QString alphabet = getNumberSystemSymbols(c.type);
        EXPECT_EQ(getRangeOffset(c.type, alphabet, QString::fromLatin1(c.min),
                                 QString::fromLatin1(c.max), QString::fromLatin1(c.offset)),
                  QString::fromLatin1(c.reduced))
            << "type " << c.type << ' ' << c.min << ".." << c.max << " offset " << c.offset;
    }
}

TEST(SerialArithmetic, OneWrapBringsAValueBackIntoTheRange) {
    // A wrap moves the value by the range size, 11 for 10..20 and 26 for A..Z. Direction 0
    // subtracts it above the maximum (45 - 11 = 34), direction 1 adds it below the minimum (-5 +
    // 11 = 6).
    struct Case {
        int32_t type;
        const char *value;
        int32_t direction;
        const char *result;
    };
    // Range 10..20 in decimal, A..Z in letters.
    const Case cases[] = {
        {0, "21", 0, "10"}, {0, "45", 0, "34"}, // one wrap only
        {0, "5", 0, "5"},                       // below the range: counting up leaves it
        {0, "20", 0, "20"}, {0, "9", 1, "20"},
        {0, "-5", 1, "6"},  {0, "25", 1, "25"}, // above the range: counting down leaves it
        {0, "21", 7, "21"},                     // no such direction
        {1, "AA", 0, "A"},  {1, "-0-", 1, "Z"},
    };
    for (const Case &c : cases) {
        const QString alphabet = getNumberSystemSymbols(c.type);
        const QString min = c.type == 0 ? QStringLiteral("10") : QStringLiteral("A");
        const QString max = c.type == 0 ? QStringLiteral("20") : QStringLiteral("Z");
        EXPECT_EQ(
            wrapIntoRange(c.type, alphabet, min, max, QString::fromLatin1(c.value), c.direction),
            QString::fromLatin1(c.result))
            << "type " << c.type << ' ' << c.value << " direction " << c.direction;
    }
}

TEST(SerialArithmetic, AnEmptyAlphabetIsReportedAndGivesZero) {
    // With no symbols there is no base to count in. The answer is a plain "0", not the "-0-" that
    // type 9 otherwise uses for zero.
    EXPECT_EQ(incrementText(9, QString(), QStringLiteral("A"), QStringLiteral("A")),
              QStringLiteral("0"));
}
