/*
 * Converts, rounds and clamps numbers, packs integers into bytes and tests values for emptiness,
 * in free functions that keep no state, so calls may come in any order. Rounding goes mostly
 * through the vb helpers, while the digit and division functions near the end pass their work to
 * ruvede. Unusable input mostly yields a neutral result such as 0 or an empty array; the
 * whole-number reader and the centring calculation report failure apart from their result.
 */
#include "modNumericHandler.h"

#include "platform/ruvede/ruvedeNumbers.h"
#include "platform/vb/VbNumber.h"

#include <QObject>
#include <cmath>

namespace modNumericHandler {
bool isNumericKeyCode(int code) {
    // Only character codes: the key codes of the numeric keypad's "." (110) and of the ","
    // and "." keys (188, 190) would let "n", "¼" and "¾" into numeric boxes.
    return (code >= '0' && code <= '9') || code == 8 || code == '.' || code == ',' || code == '-';
}

std::optional<int64_t> readWholeNumber(const QString &text) {
    const QString typed = text.trimmed();
    qsizetype at = 0;
    const bool negative = typed.startsWith(u'-');
    if (negative || typed.startsWith(u'+')) ++at;
    if (at == typed.size()) return std::nullopt;
    int64_t value = 0;
    for (; at < typed.size(); ++at) {
        const char16_t c = typed[at].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        // Tests against the limit before multiplying, since signed overflow is undefined. Once
        // held at INT64_MAX the value stays there for all further digits, and negating it below
        // cannot overflow.
        value = value > (INT64_MAX - digit) / 10 ? INT64_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

bool getCenteringOffsets(int32_t areaWidth, int32_t areaHeight, int32_t itemWidth,
                         int32_t itemHeight, int32_t &xOffset, int32_t &yOffset, bool shrinkOnly) {
    // Widened to 64 bits so that the doubling in the final checks cannot overflow.
    const int64_t a = areaWidth, b = areaHeight, c = itemWidth, d = itemHeight;
    if (a <= 0 || b <= 0 || c <= 0 || d <= 0) return false;
    int64_t x = 0, y = 0;
    if (!shrinkOnly || c > a || d > b) {
        // Scaled to fit with its aspect ratio kept; the offsets are those of the scaled item.
        const double l = double(a) / double(c);
        const double t = double(b) / double(d);
        bool overflow = false;
        // The smaller ratio limits the scale, so only the other direction gets an offset. A 50 x
        // 50 item in a 200 x 100 area has ratios 4 and 2, is scaled to 100 x 100 and gets x = 50,
        // y = 0.
        if (l >= t)
            x = vb::cLng((double(a) - double(c) * t) / 2, &overflow);
        else
            y = vb::cLng((double(b) - double(d) * l) / 2, &overflow);
        if (overflow) return false;
    } else {
        x = (a - c) / 2;
        y = (b - d) / 2;
    }
    // Keeps twice the offset below the area's size, so some width remains for a very thin item.
    // With a 1 x 1000 item in a 2 x 1 area, 0.9995 rounds to 1 and is brought back to 0.
    if (2 * x >= a) --x;
    if (2 * y >= b) --y;
    xOffset = int32_t(x);
    yOffset = int32_t(y);
    return true;
}

bool isEven(const QVariant &value) {
    double number = 0;
    if (!value.isValid() || value.isNull() || !vb::toNumber(value, number)) return false;
    // fmod keeps the sign of its first argument: -3 gives -1, which still differs from 0, so
    // negative numbers need no special case.
    return std::fmod(vb::roundHalfEven(number), 2.0) == 0;
}

int32_t normalizeAngle(int32_t degrees) {
    if (degrees == 0 || degrees == 360) return degrees;
    // The inner remainder may be negative, hence the added 360 and the second remainder: -90
    // becomes 270, and 450 becomes 90. Reducing first also keeps the addition from overflowing.
    return ((degrees % 360) + 360) % 360;
}

int32_t roundDown(double value) {
    return vb::cLng(value - 0.5);
}

int16_t toInteger(double value) {
    // NaN fails both comparisons below, so it must be caught before them.
    if (std::isnan(value)) return 0;
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return vb::cInt(value);
}

double getWholePart(double value) {
    return std::trunc(value);
}

double modDouble(double a, double b) {
    if (b == 0) return 0;
    // Truncation gives the remainder the sign of a: for -7 and 3 the quotient is -2 and the result
    // -1.
    const double r = a - b * getWholePart(a / b);
    // A quotient too large for a double makes r infinite or NaN; this turns it into 0.
    if (!std::isfinite(r) || r == b) return 0;
    return r;
}

QByteArray longToBytes(int32_t value) {
    // Shifting the unsigned form fixes the byte order whatever the machine's own: 0x01020304 gives
    // 04 03 02 01. bytesToLong reverses it.
    const uint32_t u = static_cast<uint32_t>(value);
    const char bytes[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                           char((u >> 24) & 0xFF)};
    return QByteArray(bytes, 4);
}

int32_t bytesToLong(const QByteArray &bytes) {
    uint32_t u = 0;
    // Each byte is widened as unsigned; a negative char would otherwise set all the higher bits.
    for (qsizetype i = 0; i < 4 && i < bytes.size(); ++i)
        u |= uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<int32_t>(u);
}

QByteArray concatenateBytes(const QByteArray &a, const QByteArray &b) {
    if (a.isEmpty() && b.isEmpty()) return QByteArray();
    return a + b;
}

QByteArray getSubBytes(const QByteArray &bytes, qsizetype start, qsizetype length) {
    // Comparing length with what is left after start avoids the overflow that start + length could
    // cause. Three bytes from index 3 of a 5-byte array give an empty result, not the two that mid
    // would return.
    if (bytes.isEmpty() || start < 0 || length <= 0 || start >= bytes.size() ||
        length > bytes.size() - start)
        return QByteArray();
    return bytes.mid(start, length);
}

qsizetype getByteCount(const QByteArray &bytes) {
    return bytes.size();
}

bool isArrayEmpty(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return value.toByteArray().isEmpty();
    case QMetaType::QVariantList:
        return value.toList().isEmpty();
    case QMetaType::QStringList:
        return value.toStringList().isEmpty();
    default:
        return true; // no array: its bounds cannot be read
    }
}

bool isVariantArrayEmpty(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::QByteArray:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        // Only array types may be passed on, because isArrayEmpty answers true for any other type
        // and would make a number count as empty.
        return isArrayEmpty(value);
    case QMetaType::QObjectStar:
        return value.value<QObject *>() == nullptr;
    case QMetaType::Nullptr:
        return true;
    default:
        return false;
    }
}

QString divideDecimalString(const QString &dividend, const QString &divisor, QString &remainder) {
    QString quotient;
    ruvede::divideDecimalString(dividend, divisor, quotient, remainder);
    return quotient;
}

bool isAllDigits(const QString &text) {
    return ruvede::areAllCharacterDigits(text);
}

int32_t roundSaturated(double value) {
    // Infinities give 0 here, not the nearest bound.
    if (!std::isfinite(value)) return 0;
    const double rounded = std::nearbyint(value);
    // The bounds are compared as doubles before the cast, since converting an out-of-range double
    // to int32_t is undefined.
    return rounded >= 2147483647.0    ? INT32_MAX
           : rounded <= -2147483648.0 ? INT32_MIN
                                      : int32_t(rounded);
}

int32_t saturate32(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

int32_t getLongFromDouble(double value) {
    int32_t out = 0;
    // A failed conversion and a genuine 0 look the same to the caller.
    return ruvede::getLongFromDouble(value, out) ? out : 0;
}

int32_t getLongFromString(const QString &text) {
    int32_t out = 0;
    return ruvede::getLongFromString(text, out) ? out : 0;
}

int32_t getDigitSum(const QString &text) {
    return ruvede::getTotalSum(text);
}
double min3(double a, double b, double c) {
    return ruvede::min3(a, b, c);
}
double max3(double a, double b, double c) {
    return ruvede::max3(a, b, c);
}
int32_t getNumberOfDigitsAtStart(const QString &text) {
    return ruvede::getNumberOfDigitsAtStart(text);
}
} // namespace modNumericHandler
