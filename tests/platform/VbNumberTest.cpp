/*
 * Checks how numbers are read from text, rounded, narrowed to 32 and 16 bits and written back as
 * text, by the Visual Basic rules. Reading is lenient in vb::val, which takes the leading number
 * and ignores the rest, but strict in vb::toNumber, which refuses a text that is not a number as a
 * whole. Overflow is reported through a flag while the result is 0. Most tests are tables run by
 * one loop, with flags and outputs set beforehand to a value the call must change.
 */
#include "platform/vb/VbNumber.h"

#include "TestSupport.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {
struct ValCase {
    const char16_t *text;
    double value;
};
// Hex values take their sign from the narrowest width that holds them: &HFFFF fills 16 bits and
// reads as 65535 - 65536 = -1, while &H10000 needs more than 16 and stays 65536.
const ValCase kValCases[] = {
    {u"12.5", 12.5},
    {u"12,5", 12},       // a comma is never a decimal point
    {u"  1 2 3", 123},   // blanks are ignored wherever they stand
    {u"\t-\n4.5", -4.5}, // tabs and line feeds too, also after the sign
    {u"+7", 7},
    {u"--5", 0},     // one sign only
    {u"1.2.3", 1.2}, // one decimal point
    {u".5", 0.5},
    {u".", 0},
    {u"", 0},
    {u"abc", 0},
    {u"12abc", 12}, // stops at the first other character
    {u"1E3", 1000},
    {u"1e-2", 0.01},
    {u"2.5E+2x", 250},
    {u"1E", 1}, // an exponent without digits is not read
    {u"1E+", 1},
    {u"&H10", 16},
    {u"&hff", 255},
    {u"&HFFFF", -1}, // 16-bit values are signed
    {u"&H10000", 65536},
    {u"&HFFFFFFFF", -1}, // 32-bit values are signed
    {u"&O17", 15},
    {u"&O8", 0}, // 8 is no octal digit
    {u"&X1", 0},
    {u"1\r2", 1},   // a carriage return is not skipped
    {u"1E-400", 0}, // underflow reads as 0
    {u"0.1", 0.1},
    {u"-0.000001234", -0.000001234},
};
} // namespace

TEST(VbNumber, ValReadsTheLeadingNumberByTheRuntimeRule) {
    for (const auto &c : kValCases) {
        // Starts as true, so the test also shows that a successful read clears the flag.
        bool overflow = true;
        EXPECT_DOUBLE_EQ(vb::val(QString::fromUtf16(c.text), &overflow), c.value)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_FALSE(overflow) << QString::fromUtf16(c.text).toStdString();
    }
}

// &H100000000 is 2^32, one more than 32 bits can hold. Unlike these, the underflow of 1E-400 in
// the table above is no overflow.
TEST(VbNumber, ValReportsOverflowForHugeNumbers) {
    for (const char *text : {"1E400", "&H100000000", "9e999999"}) {
        bool overflow = false;
        EXPECT_EQ(vb::val(QString::fromLatin1(text), &overflow), 0) << text;
        EXPECT_TRUE(overflow) << text;
    }
}

TEST(VbNumber, ValIgnoresTheUserLocale) {
    // German writes 12,5 for twelve and a half, so a conversion that followed the locale would
    // read or write the numbers below differently.
    const lwtest::ScopedLocale german("de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(vb::val(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(vb::val(QStringLiteral("12,5")), 12);
    EXPECT_EQ(vb::numberToText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(vb::numberToText(1234567.25), QStringLiteral("1234567.25"));
}

TEST(VbNumber, RoundingSendsHalvesToTheEvenNeighbour) {
    // 1e16 + 2 lies beyond 2^53, where a double has no fraction left, and must come back
    // unchanged.
    const std::pair<double, double> cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, -0},           {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.7, -3}, {1e16 + 2, 1e16 + 2}, {0, 0}};
    for (const auto &[in, out] : cases) EXPECT_EQ(vb::roundHalfEven(in), out) << in;
}

TEST(VbNumber, WholeNumberConversionsRoundAndReportOverflow) {
    struct Case {
        double in;
        int32_t lng;
        bool lngOverflow;
        int16_t integer;
        bool intOverflow;
    };
    // Rounding comes before the range check. 32767.5 goes to the even 32768 and no longer fits 16
    // bits, while -32768.5 goes to the even -32768 and does.
    const Case cases[] = {
        {2.5, 2, false, 2, false},
        {-3.5, -4, false, -4, false},
        {32767.4, 32767, false, 32767, false},
        {32767.5, 32768, false, 0, true},
        {-32768.5, -32768, false, -32768, false},
        {2147483647.4, 2147483647, false, 0, true},
        {2147483647.5, 0, true, 0, true},
        {-2147483648.5, -2147483648, false, 0, true},
        {NAN, 0, true, 0, true},
    };
    for (const auto &c : cases) {
        // Both conversions write to this one flag, so it is checked after each call before the
        // next one changes it.
        bool overflow = false;
        EXPECT_EQ(vb::cLng(c.in, &overflow), c.lng) << c.in;
        EXPECT_EQ(overflow, c.lngOverflow) << c.in;
        EXPECT_EQ(vb::cInt(c.in, &overflow), c.integer) << c.in;
        EXPECT_EQ(overflow, c.intOverflow) << c.in;
    }
}

TEST(VbNumber, NumbersAsTextReadBackExactly) {
    // Negative zero loses its sign, and an exponent has a sign and at least two digits, as in
    // 1.25E-07.
    const std::pair<double, const char *> cases[] = {{12.5, "12.5"},
                                                     {-3, "-3"},
                                                     {0, "0"},
                                                     {-0.0, "0"},
                                                     {1e20, "1E+20"},
                                                     {0.1, "0.1"},
                                                     {1.25e-7, "1.25E-07"},
                                                     {123456789012345.0, "123456789012345"}};
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(vb::numberToText(value), QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(vb::val(vb::numberToText(value)), value) << text;
    }
    // Beyond 15 significant digits the text is rounded.
    EXPECT_EQ(vb::numberToText(1.0 / 3), QStringLiteral("0.333333333333333"));
}

TEST(VbNumber, VariantsConvertStrictlyToNumbers) {
    struct Case {
        QVariant value;
        bool ok;
        double number;
    };
    // True counts as -1. An empty variant is 0, but an empty text is refused; spaces around a
    // number are allowed.
    const Case cases[] = {
        {QVariant(), true, 0},
        {QVariant(7), true, 7},
        {QVariant(2.5), true, 2.5},
        {QVariant(true), true, -1},
        {QVariant(false), true, 0},
        {QVariant(QStringLiteral(" 12.5 ")), true, 12.5},
        {QVariant(QStringLiteral("12,5")), false, 0},
        {QVariant(QStringLiteral("")), false, 0},
        {QVariant(QStringLiteral("12abc")), false, 0},
        {QVariant(QStringLiteral("inf")), false, 0},
    };
    for (const auto &c : cases) {
        // The 99 shows that a refused value sets the output to 0.
        double out = 99;
        EXPECT_EQ(vb::toNumber(c.value, out), c.ok) << c.value.toString().toStdString();
        EXPECT_EQ(out, c.number) << c.value.toString().toStdString();
    }
}

TEST(VbNumber, VariantsAsText) {
    EXPECT_EQ(vb::toText(QVariant()), QString());
    EXPECT_EQ(vb::toText(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(vb::toText(QVariant(false)), QStringLiteral("False"));
    EXPECT_EQ(vb::toText(QVariant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(vb::toText(QVariant(qint64(-40))), QStringLiteral("-40"));
    EXPECT_EQ(vb::toText(QVariant(QStringLiteral("x<y"))), QStringLiteral("x<y"));
}
