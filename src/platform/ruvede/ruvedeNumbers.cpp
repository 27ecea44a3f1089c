/*
 * Filters, tests and converts decimal digits, and divides digit strings of any length. The
 * division first turns both operands into ASCII strings without leading zeros, a form that the
 * comparing and subtracting helpers rely on. It then works with 64-bit arithmetic if the divisor
 * is short enough, or digit by digit on strings.
 */
#include "ruvedeNumbers.h"

#include "platform/vb/VbNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ruvede {
namespace {
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Digits of a valid operand without leading zeros, as ASCII ("0" for zero). False when the
// text is empty or holds anything but digits.
bool toDigits(const QString &text, std::string &out) {
    out.clear();
    if (text.isEmpty()) return false;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isDigit(c)) return false;
        if (out.empty() && c == u'0') continue;
        out += char(c.unicode());
    }
    if (out.empty()) out.push_back('0');
    return true;
}

int compareDigits(const std::string &a, const std::string &b) {
    // Without leading zeros the longer number is the larger, so "99" is below "100"; at equal
    // length the order of the characters is the order of the numbers.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// a -= b, for a >= b, both without leading zeros; the result loses its leading zeros too.
void subtractDigits(std::string &a, const std::string &b) {
    // Works from the last digit: "100" less "1" gives 9, 9 and 0 with a borrow carried along, so
    // "099", which is then cut to "99".
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const size_t ia = a.size() - 1 - i;
        int d = (a[ia] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        if (d < 0) d += 10;
        a[ia] = char('0' + d);
    }
    const size_t first = a.find_first_not_of('0');
    // One zero stays when the operands were equal.
    a.erase(0, first == std::string::npos ? a.size() - 1 : first);
}

QString withoutLeadingZeros(const std::string &digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos
               ? QStringLiteral("0")
               : QString::fromLatin1(digits.data() + first, qsizetype(digits.size() - first));
}
} // namespace

QString filterNumbers(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (isDigit(c)) out += c;
    return out;
}

bool areAllCharacterDigits(const QString &text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

int32_t getNumberOfDigitsAtStart(const QString &text) {
    int32_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    return n;
}

int32_t getTotalSum(const QString &text) {
    // Summed in 64 bits and capped, so a huge text gives INT32_MAX and does not wrap.
    int64_t sum = 0;
    for (QChar c : text)
        if (isDigit(c)) sum += c.unicode() - u'0';
    return int32_t(std::min<int64_t>(sum, INT32_MAX));
}

bool getLongFromDouble(double value, int32_t &out) {
    bool overflow = false;
    out = vb::cLng(value, &overflow);
    return !overflow;
}

bool getLongFromString(const QString &text, int32_t &out) {
    out = 0;
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative) ++i;
    const qsizetype first = i;
    int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Lets 2147483648 through, since it is valid after a "-"; the range test below refuses it
        // without one. Stopping here also keeps a long run of digits from overflowing 64 bits.
        if (value > int64_t(INT32_MAX) + 1) return false;
    }
    if (i == first) return false;
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    out = int32_t(value);
    return true;
}

double min3(double a, double b, double c) {
    return std::min(a, std::min(b, c));
}
double max3(double a, double b, double c) {
    return std::max(a, std::max(b, c));
}

bool divideDecimalString(const QString &dividend, const QString &divisor, QString &quotient,
                         QString &remainder) {
    // Cleared before the operands are read, so the results must not be the same objects as the
    // operands.
    quotient.clear();
    remainder.clear();
    std::string a, b;
    if (!toDigits(dividend, a) || !toDigits(divisor, b) || b == "0") return false;
    std::string q(a.size(), '0');
    if (b.size() <= 18) {
        // The running remainder stays below the divisor (< 10^18), so remainder * 10 + 9 fits
        // 64 bits.
        const uint64_t d = std::stoull(b);
        // 100 / 7 goes through remainders 1, 3 and 2 with the digits 0, 1 and 4, so "014" becomes
        // "14", remainder 2.
        uint64_t r = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            r = r * 10 + uint64_t(a[i] - '0');
            q[i] = char('0' + r / d);
            r %= d;
        }
        quotient = withoutLeadingZeros(q);
        remainder = QString::number(r);
        return true;
    }
    // Long division with a long divisor: each quotient digit by repeated subtraction.
    std::string r(1, '0');
    for (size_t i = 0; i < a.size(); ++i) {
        // A zero remainder is replaced and not extended, which keeps it free of leading zeros for
        // compareDigits.
        if (r == "0")
            r.assign(1, a[i]);
        else
            r += a[i];
        int digit = 0;
        // Runs at most nine times, because the remainder was below the divisor before the new
        // digit was appended.
        while (compareDigits(r, b) >= 0) {
            subtractDigits(r, b);
            ++digit;
        }
        q[i] = char('0' + digit);
    }
    quotient = withoutLeadingZeros(q);
    remainder = QString::fromLatin1(r.data(), qsizetype(r.size()));
    return true;
}
} // namespace ruvede
