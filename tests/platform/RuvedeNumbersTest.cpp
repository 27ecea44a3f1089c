/*
 * Checks decimal arithmetic on digit strings, along with digit filters and conversions to 32-bit
 * whole numbers. Random divisions are compared with the same division done in 128-bit integers,
 * which the two helpers convert from and to text. Numbers too long for that are checked by an
 * identity worked out by hand. Output variables start with a value that no row expects, so that a
 * call which leaves them alone is noticed.
 */
#include "platform/ruvede/ruvedeNumbers.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {
// The compiler's 128-bit integers check the digit arithmetic independently; __extension__ marks
// the one use of a type the standard lacks.
__extension__ typedef unsigned __int128 Wide;

// Digits come out lowest first and are put in at the front. Zero needs its own answer, since the
// loop would leave an empty string.
std::string toString(Wide v) {
    if (v == 0) return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

// Expects only digits and does not check for overflow: 38 digits fit into 128 bits, but some
// numbers of 39 digits do not.
Wide fromString(const std::string &s) {
    Wide v = 0;
    for (char c : s) v = v * 10 + unsigned(c - '0');
    return v;
}

// A digit string of 1 to maxDigits digits, leading zeros allowed.
std::string randomDigits(std::mt19937_64 &rng, int maxDigits) {
    // Both bounds are included, so the string has at least one digit.
    const int n = std::uniform_int_distribution<int>(1, maxDigits)(rng);
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + rng() % 10);
    return s;
}
} // namespace

TEST(RuvedeNumbers, DivisionAgreesWith128BitIntegers) {
    // The fixed seed repeats the same numbers on each run, so a failing pair can be found again.
    std::mt19937_64 rng(20261212);
    for (int i = 0; i < 600; ++i) {
        const std::string a = randomDigits(rng, 38);
        // Short divisors (the 64-bit path, 900 among them) and long ones (the long path).
        std::string b = i % 3 == 0 ? "900" : randomDigits(rng, i % 2 ? 12 : 38);
        // A random divisor may be 0 or 000, which the function refuses and which the 128-bit
        // division could not take either.
        if (fromString(b) == 0) b = "7";
        QString q, r;
        ASSERT_TRUE(ruvede::divideDecimalString(QString::fromStdString(a),
                                                QString::fromStdString(b), q, r));
        // The comparison is by text, so the quotient and remainder must also come without leading
        // zeros, whatever the operands had.
        EXPECT_EQ(q.toStdString(), toString(fromString(a) / fromString(b))) << a << " / " << b;
        EXPECT_EQ(r.toStdString(), toString(fromString(a) % fromString(b))) << a << " % " << b;
    }
}

TEST(RuvedeNumbers, DivisionOfLongDigitStringsByLongDivisors) {
    // (10^60 + 7) = (10^30 + 1) * (10^30 - 1) + 8
    const QString dividend = QStringLiteral("1") + QString(59, u'0') + QStringLiteral("7");
    // This is 10^30 + 1, a number of 31 digits. The dividend has 61 digits, too many for the
    // 128-bit check, so the quotient of thirty nines and the remainder 8 follow from the identity.
    const QString divisor = QStringLiteral("1") + QString(29, u'0') + QStringLiteral("1");
    QString q, r;
    ASSERT_TRUE(ruvede::divideDecimalString(dividend, divisor, q, r));
    EXPECT_EQ(q, QString(30, u'9'));
    EXPECT_EQ(r, QStringLiteral("8"));
}

TEST(RuvedeNumbers, DivisionRejectsWhatIsNoDigitString) {
    const std::pair<const char *, const char *> cases[] = {{"12", "0"}, {"12", "000"}, {"", "3"},
                                                           {"12", ""},  {"1a2", "3"},  {"12", "-3"},
                                                           {"1 2", "3"}};
    for (const auto &[a, b] : cases) {
        // The x shows that a refused division empties both results rather than leaving them as
        // they were.
        QString q = QStringLiteral("x"), r = QStringLiteral("x");
        EXPECT_FALSE(
            ruvede::divideDecimalString(QString::fromLatin1(a), QString::fromLatin1(b), q, r))
            << a << " / " << b;
        EXPECT_TRUE(q.isEmpty());
        EXPECT_TRUE(r.isEmpty());
    }
    QString q, r;
    // Leading zeros are accepted but not carried over: 5 / 900 is 0 with remainder 5.
    ASSERT_TRUE(ruvede::divideDecimalString(QStringLiteral("0005"), QStringLiteral("0900"), q, r));
    EXPECT_EQ(q, QStringLiteral("0"));
    EXPECT_EQ(r, QStringLiteral("5"));
}

TEST(RuvedeNumbers, DigitFiltersAndTests) {
    EXPECT_EQ(ruvede::filterNumbers(QStringLiteral("(01)95-012\u0663x4")),
              QStringLiteral("0195012"
                             "4")); // only the ASCII digits
    EXPECT_EQ(ruvede::filterNumbers(QString()), QString());
    EXPECT_TRUE(ruvede::areAllCharacterDigits(QStringLiteral("0123456789")));
    EXPECT_FALSE(ruvede::areAllCharacterDigits(QStringLiteral("12 3")));
    EXPECT_FALSE(ruvede::areAllCharacterDigits(QStringLiteral("-12")));
    // An empty text does not count as all digits.
    EXPECT_FALSE(ruvede::areAllCharacterDigits(QString()));
    EXPECT_EQ(ruvede::getNumberOfDigitsAtStart(QStringLiteral("1234AB56")), 4);
    EXPECT_EQ(ruvede::getNumberOfDigitsAtStart(QStringLiteral("A1")), 0);
    // Adds the digits and passes over the x: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(ruvede::getTotalSum(QStringLiteral("1234x5")), 15);
    EXPECT_EQ(ruvede::getTotalSum(QString()), 0);
}

TEST(RuvedeNumbers, WholeNumbersFromValuesAndDigitTexts) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A value out of range or not
    // a number sets the result to 0.
    const std::tuple<double, bool, int32_t> fromDouble[] = {
        {2.5, true, 2},  {3.5, true, 4}, {-1.4, true, -1}, {2147483647.0, true, 2147483647},
        {3e9, false, 0}, {NAN, false, 0}};
    for (const auto &[in, ok, out] : fromDouble) {
        int32_t v = 99;
        EXPECT_EQ(ruvede::getLongFromDouble(in, v), ok) << in;
        EXPECT_EQ(v, out) << in;
    }
    // Reading stops at the first character that is no digit, but at least one digit must come
    // first. The two limits differ by one: 2147483648 is too large, while -2147483648 still fits.
    const std::tuple<const char *, bool, int32_t> fromString[] = {
        {"0042", true, 42},
        {"-17", true, -17},
        {"12ab", true, 12},
        {"", false, 0},
        {"ab", false, 0},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483648", true, INT32_MIN},
        {"99999999999999999999", false, 0}};
    for (const auto &[in, ok, out] : fromString) {
        int32_t v = 99;
        EXPECT_EQ(ruvede::getLongFromString(QString::fromLatin1(in), v), ok) << in;
        EXPECT_EQ(v, out) << in;
    }
    EXPECT_EQ(ruvede::min3(3, -1, 2), -1);
    EXPECT_EQ(ruvede::max3(3, -1, 7), 7);
}
