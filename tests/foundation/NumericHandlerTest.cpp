/*
 * Fixes the edge behaviour of the numeric helpers: key filtering, centring, rounding, byte order,
 * emptiness and arithmetic on digit strings. Most tests walk a table of inputs and expected
 * results and name the failing input in the message. The helpers differ in how they treat values
 * out of range: some clamp, others give 0, and the tables keep these apart.
 */
#include "foundation/modNumericHandler.h"

#include "TestSupport.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

using namespace modNumericHandler;

TEST(NumericHandler, KeyFilterAcceptsOnlyNumericCharacters) {
    // Looping over a QByteArray leaves out the terminating NUL, which a plain array would include;
    // code 0 must be refused, as the second loop shows.
    for (char c : QByteArray("0123456789.,-\b")) EXPECT_TRUE(isNumericKeyCode(c)) << int(c);
    // 110, 188 and 190 are the key codes of "." and ","; as characters they are "n", "¼", "¾".
    for (int code :
         {int('a'), int('Z'), int(' '), int('n'), 110, 188, 190, int('+'), int('e'), 0, 13})
        EXPECT_FALSE(isNumericKeyCode(code)) << code;
}

TEST(NumericHandler, CenteringOffsets) {
    struct Case {
        int a, b, c, d;
        bool shrinkOnly, ok;
        int x, y;
    };
    // The area is a by b, the object c by d. Without shrinkOnly a 40 by 40 object in 100 by 50
    // grows by 50 / 40 = 1.25 to 50 by 50, so x is (100 - 50) / 2 = 25 and y is 0.
    const Case cases[] = {
        {100, 50, 40, 40, true, true, 30, 5},  // fits: centred unscaled
        {100, 50, 40, 40, false, true, 25, 0}, // scaled to 50 by 50
        {100, 50, 200, 100, true, true, 0, 0}, // the area's own ratio
        {100, 50, 200, 100, false, true, 0, 0},
        {100, 50, 50, 100, true, true, 38, 0},  // too tall: scaled to 25 by 50, 37.5 -> 38
        {100, 50, 0, 10, false, false, -7, -7}, // zero size: outputs left alone
        {-5, 50, 10, 10, false, false, -7, -7},
        {1, 1, 1, 1, true, true, 0, 0},
        {3, 3, 2, 2, true, true, 0, 0}, // (3 - 2) / 2 truncates to 0
    };
    for (const auto &c : cases) {
        // No successful case expects -7, so finding it afterwards shows that a refused call wrote
        // nothing.
        int32_t x = -7, y = -7;
        EXPECT_EQ(getCenteringOffsets(c.a, c.b, c.c, c.d, x, y, c.shrinkOnly), c.ok)
            << c.a << "x" << c.b << " " << c.c << "x" << c.d;
        EXPECT_EQ(x, c.x) << c.a << "x" << c.b << " " << c.c << "x" << c.d;
        EXPECT_EQ(y, c.y) << c.a << "x" << c.b << " " << c.c << "x" << c.d;
    }
}

TEST(NumericHandler, AnglesRoundingAndRemainders) {
    // 360 stays 360 while 720 and -360 become 0, so a full turn can come out as either value.
    // Negative angles are brought up: -721 gives 359.
    const std::pair<int, int> angles[] = {{0, 0},     {360, 360}, {720, 0},   {-360, 0},
                                          {-90, 270}, {370, 10},  {359, 359}, {-721, 359}};
    for (const auto &[in, out] : angles) EXPECT_EQ(normalizeAngle(in), out) << in;

    // This is no plain floor: 3.0 gives 2. The values in range fit rounding x - 0.5 with halves
    // going to the even number: 3.0 becomes 2.5 and then 2, and 2.0 becomes 1.5 and then 2. 1e12
    // gives 0 instead of a limit.
    const std::pair<double, int> down[] = {{3.0, 2}, {2.0, 2}, {2.7, 2}, {-0.2, -1}, {1e12, 0}};
    for (const auto &[in, out] : down) EXPECT_EQ(roundDown(in), out) << in;

    // The result is clamped to 16 bits, and halves go to the even neighbour, so 2.5 gives 2 but
    // 3.5 gives 4.
    const std::pair<double, int> integers[] = {{40000, 32767}, {-1e9, -32768}, {2.5, 2},
                                               {3.5, 4},       {-2.5, -2},     {32767.4, 32767}};
    for (const auto &[in, out] : integers) EXPECT_EQ(toInteger(in), out) << in;

    // The same rounding with 32-bit limits; NaN has no nearest limit and gives 0.
    const std::pair<double, int32_t> saturated[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::nan(""), 0}};
    for (const auto &[in, out] : saturated) EXPECT_EQ(roundSaturated(in), out) << in;
    // The sum is formed in 64 bits, since adding 1 to INT32_MAX as an int would overflow before
    // the call.
    EXPECT_EQ(saturate32(int64_t(INT32_MAX) + 1), INT32_MAX);
    EXPECT_EQ(saturate32(int64_t(INT32_MIN) - 1), INT32_MIN);
    EXPECT_EQ(saturate32(-7), -7);

    EXPECT_EQ(getWholePart(12.7), 12);
    // The fraction is cut off towards zero, so -3.9 gives -3 and not -4.
    EXPECT_EQ(getWholePart(-3.9), -3);
    EXPECT_EQ(getWholePart(0.00001), 0);

    // The remainder takes the sign of the dividend, and a zero divisor gives 0, where std::fmod
    // would give NaN.
    const std::tuple<double, double, double> mods[] = {
        {1000, 900, 100}, {1800, 900, 0}, {-1000, 900, -100}, {5, 0, 0}, {928, 929, 928}};
    for (const auto &[a, b, r] : mods) EXPECT_EQ(modDouble(a, b), r) << a << " mod " << b;
}

TEST(NumericHandler, EvenValues) {
    EXPECT_TRUE(isEven(0));
    EXPECT_TRUE(isEven(12));
    EXPECT_FALSE(isEven(7));
    EXPECT_TRUE(isEven(2.5)); // 2.5 rounds to 2
    EXPECT_TRUE(isEven(3.5)); // 3.5 rounds to 4
    EXPECT_TRUE(isEven(QStringLiteral("12")));
    // No value is not the same as zero: 0 is even, but an invalid or null variant is not.
    EXPECT_FALSE(isEven(QVariant()));
    EXPECT_FALSE(isEven(QVariant(QMetaType(QMetaType::Int)))); // null
    EXPECT_FALSE(isEven(QStringLiteral("abc")));
}

TEST(NumericHandler, ByteArrays) {
    // The lowest byte comes first, so 0x06162004 is stored as 04 20 16 06.
    const QByteArray four = longToBytes(0x06162004);
    EXPECT_EQ(four, QByteArray::fromHex("04201606"));
    EXPECT_EQ(bytesToLong(four), 0x06162004);
    EXPECT_EQ(bytesToLong(longToBytes(-2)), -2);
    EXPECT_EQ(bytesToLong(QByteArray()), 0);
    // Only the first four bytes count; the fifth is ignored.
    EXPECT_EQ(bytesToLong(QByteArray::fromHex("0102030405")), 0x04030201);

    const QByteArray ten = QByteArray::fromHex("00010203040506070809");
    // 8 + 5 reaches past the ten bytes; such a request gives nothing, not the two bytes that are
    // left.
    EXPECT_TRUE(getSubBytes(ten, 8, 5).isEmpty());
    EXPECT_EQ(getSubBytes(ten, 6, 4), QByteArray::fromHex("06070809"));
    EXPECT_EQ(getSubBytes(ten, 0, 10), ten);
    EXPECT_TRUE(getSubBytes(ten, -1, 2).isEmpty());
    EXPECT_TRUE(getSubBytes(ten, 2, 0).isEmpty());
    EXPECT_TRUE(getSubBytes(ten, 10, 1).isEmpty());
    // Start plus length would overflow here, so the bounds check has to hold without relying on
    // that sum.
    EXPECT_TRUE(getSubBytes(ten, 1, std::numeric_limits<qsizetype>::max()).isEmpty());
    EXPECT_TRUE(getSubBytes(QByteArray(), 0, 1).isEmpty());

    EXPECT_TRUE(concatenateBytes(QByteArray(), QByteArray()).isEmpty());
    const QByteArray three = QByteArray::fromHex("aabbcc");
    EXPECT_EQ(concatenateBytes(QByteArray(), three), three);
    EXPECT_EQ(concatenateBytes(three, four), three + four);
    EXPECT_EQ(getByteCount(ten), 10);
    EXPECT_EQ(getByteCount(QByteArray()), 0);
}

TEST(NumericHandler, EmptinessOfValues) {
    struct Case {
        QVariant value;
        bool empty;
    };
    // Zero, false and the text "0" are values and so not empty; only missing values and containers
    // or texts without content are.
    const Case cases[] = {
        {QVariant(), true},
        {QVariant(QMetaType(QMetaType::QString)), true}, // a null field value
        {QVariant(QString()), true},
        {QVariant(QByteArray()), true}, // unallocated array
        {QVariant(QVariantList()), true},
        {QVariant::fromValue<QObject *>(nullptr), true}, // missing object
        {QVariant(0), false},
        {QVariant(QStringLiteral("0")), false},
        {QVariant(QByteArray("x")), false},
        {QVariant(QVariantList{1}), false},
        {QVariant(false), false},
        {QVariant(QDate(2026, 1, 1)), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(isVariantArrayEmpty(cases[i].value), cases[i].empty) << "case " << i;
    EXPECT_TRUE(isArrayEmpty(QVariant(QByteArray())));
    EXPECT_FALSE(isArrayEmpty(QVariant(QStringList{QStringLiteral("a")})));
    // Here a plain number counts as empty, whereas isVariantArrayEmpty calls the number 0 not
    // empty; the two are not interchangeable.
    EXPECT_TRUE(isArrayEmpty(QVariant(5))); // no array at all
}

TEST(NumericHandler, HelperLibraryWrappers) {
    QString remainder = QStringLiteral("x");
    // The dividend, 10^24 + 1, does not fit in 64 bits, which is why the division works on text.
    EXPECT_EQ(divideDecimalString(QStringLiteral("1000000000000000000000001"),
                                  QStringLiteral("900"), remainder),
              QStringLiteral("1111111111111111111111"));
    EXPECT_EQ(remainder, QStringLiteral("101"));
    // A character that is no digit fails the division, and the remainder of the previous call is
    // cleared too.
    EXPECT_EQ(divideDecimalString(QStringLiteral("12a"), QStringLiteral("900"), remainder),
              QString());
    EXPECT_EQ(remainder, QString());
    EXPECT_EQ(divideDecimalString(QStringLiteral("12"), QStringLiteral("0"), remainder), QString());

    EXPECT_TRUE(isAllDigits(QStringLiteral("0815")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("08 15")));
    EXPECT_FALSE(isAllDigits(QString()));
    EXPECT_EQ(getLongFromDouble(1234.5), 1234);
    // Out of range gives 0 here, unlike roundSaturated, which stops at the limit.
    EXPECT_EQ(getLongFromDouble(1e300), 0);
    EXPECT_EQ(getLongFromString(QStringLiteral("00123")), 123);
    EXPECT_EQ(getLongFromString(QStringLiteral("x")), 0);
    EXPECT_EQ(getDigitSum(QStringLiteral("9a9")), 18);
    EXPECT_EQ(min3(1, 2, -3), -3);
    EXPECT_EQ(max3(1, 2, -3), 2);
    EXPECT_EQ(getNumberOfDigitsAtStart(QStringLiteral("12AB")), 2);
}
