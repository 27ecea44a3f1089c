/*
 * Does arithmetic on numbers held as text, in number systems chosen by a type number, so a value
 * may be longer than a machine integer. A digit is worth its place in the alphabet passed in;
 * types 1, 2 and 9 are bijective, with digits from 1 to the base and no zero digit. Addition and
 * subtraction work from the last character to the first and hand over to each other when the step
 * is negative. Conversions go through 64-bit integers. For ranges, getRangeOffset reduces a step
 * count by the size of the range, and wrapIntoRange carries a value past one bound on from the
 * other.
 */
#include "modSerializedData.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace modSerializedData {
namespace {
// Reported for an empty alphabet, whose base of 0 would otherwise divide the digit sums.
constexpr int32_t kDivisionByZero = 11;
// Bijective systems have no digit for zero, so zero gets a text of its own. It starts with a
// minus, so it has to be compared for before a sign is looked for.
constexpr QStringView kBijectiveZero = u"-0-";
// A value longer than this is not written: only an alphabet of one symbol needs that many.
constexpr qsizetype kLongestValue = 4096;

// Indexed by type, 0 to 8, so the order of the entries matters, as does the order of the symbols:
// the place of a symbol is its digit value. Type 9 has no entry; its alphabet comes from the
// caller.
const std::array<QString, 9> &builtInAlphabets() {
    static const std::array<QString, 9> alphabets = {
        QStringLiteral("0123456789"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("01"),
        QStringLiteral("01234567"),
        QStringLiteral("0123456789ABCDEF"),
        QStringLiteral("0123456789abcdef"),
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz"),
    };
    return alphabets;
}

bool isBijective(int32_t type) {
    return !isZeroBasedSystem(type);
}

// The place of the character counted from 0; bijective callers add 1 themselves. A character
// outside the alphabet counts as the first symbol.
int32_t digitAt(const QString &alphabet, const QString &text, qsizetype index) {
    const qsizetype at = alphabet.indexOf(text[index]);
    return at < 0 ? 0 : int32_t(at);
}

// The whole number at the start of a decimal text: blanks, a sign, digits, exactly up to 64
// bits. A number with a fraction or an exponent is read as the runtime reads numbers and
// rounded half to even. False (n = 0) when it does not fit 64 bits.
bool readDecimalInteger(const QString &text, qint64 &n) {
    n = 0;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    quint64 magnitude = 0;
    bool overflow = false;
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const unsigned digit = text[i].unicode() - u'0';
        // Tests before multiplying, since an unsigned product would wrap unnoticed. The loop still
        // runs to the end of the digits, so that the character after them can be examined.
        if (magnitude > (std::numeric_limits<quint64>::max() - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
    }
    // Other trailing characters end the number, so "12ab" reads as 12. A fraction, an exponent or
    // a leading & is left to vb::val.
    const bool plain =
        i == text.size() || !(text[i] == u'.' || text[i] == u'e' || text[i] == u'E' ||
                              (i == firstDigit && text[i] == u'&'));
    if (plain && !overflow) {
        // The negative side reaches one further, to 2^63. Negating in unsigned arithmetic keeps
        // that lowest value from overflowing.
        const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
        if (magnitude > limit) return false;
        n = negative ? qint64(0 - magnitude) : qint64(magnitude);
        return true;
    }
    const double value = vb::roundHalfEven(vb::val(text));
    // The bound lies a little under 2^63, so the conversion to qint64 below stays defined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return false;
    n = qint64(value);
    return true;
}

// The value as a 64-bit number; false when it does not fit (or the alphabet is empty).
bool toInt64(int32_t type, const QString &alphabet, const QString &value, qint64 &n) {
    n = 0;
    if (type == 0) {
        qint64 parsed = 0;
        if (!readDecimalInteger(value, parsed)) return false;
        n = parsed;
        return true;
    }
    // Must come before the sign test, which would take this zero for a negative number.
    if (value == kBijectiveZero) return true;
    const qsizetype first = isNegativeValue(value) ? 1 : 0;
    const qint64 base = alphabet.size();
    if (base < 1) return false;
    // Turns the place in the alphabet into the digit's worth: with type 1, "AB" is 1 * 26 + 2 =
    // 28.
    const int32_t extra = isBijective(type) ? 1 : 0;
    qint64 sum = 0;
    for (qsizetype i = first; i < value.size(); ++i) {
        const qint64 digit = digitAt(alphabet, value, i) + extra;
        if (sum > (std::numeric_limits<qint64>::max() - digit) / base) return false;
        sum = sum * base + digit;
    }
    n = first ? -sum : sum;
    return true;
}

// A 64-bit number written in the system (any type but 0).
QString fromInt64(int32_t type, const QString &alphabet, qint64 n) {
    const bool negative = n < 0;
    // Negated as unsigned, because the lowest 64-bit number has no positive counterpart in qint64.
    quint64 rest = negative ? quint64(0) - quint64(n) : quint64(n);
    const quint64 base = quint64(alphabet.size());
    const bool bijective = isBijective(type);
    if (bijective && rest == 0) return kBijectiveZero.toString();
    // With a base of 1 a positional system would divide by 1 for ever; a bijective one still ends,
    // since each round takes 1 off the rest.
    if (base < 1 || (!bijective && base < 2)) return QString();
    QString result;
    do {
        quint64 r = rest % base;
        rest /= base;
        // A remainder of 0 has no digit here, so it is written as a full base and one is taken
        // back from the next position. 52 in type 1: remainder 0 and rest 2 become Z and rest 1,
        // giving "AZ".
        if (bijective && r == 0) {
            r = base;
            rest -= 1;
        }
        result.prepend(alphabet[qsizetype(bijective ? r - 1 : r)]);
        if (result.size() > kLongestValue) return QString();
    } while (rest > 0);
    return negative ? QLatin1Char('-') + result : result;
}

QString trimBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

// value - step in a positional system, value not below step; without leading zeros.
QString positionalDifference(const QString &alphabet, int32_t base, const QString &v,
                             const QString &s) {
    const qsizetype n = v.size(), m = s.size();
    QString result;
    int32_t borrow = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype at = n - i;
        int32_t digit = digitAt(alphabet, v, at) - borrow;
        if (i <= m) digit -= digitAt(alphabet, s, m - i);
        borrow = 0;
        if (digit < 0) {
            digit += base;
            borrow = 1;
        }
        result.prepend(getDigitSymbol(alphabet, digit));
        // The step is used up and nothing is borrowed: the rest of the value stays as it is.
        if (borrow == 0 && i >= m && at > 0) return v.left(at) + result;
    }
    return modStringHandler::removeLeadingZeros(result);
}

// value - step in a bijective system, value not below step. Each position holds a digit from 1
// to the base; a position that comes out 0 or below borrows, and leading positions that borrow
// all they hold vanish ("AA" - "A" = "Z", "ALV" - "ALL" = "J"), however many there are.
QString bijectiveDifference(const QString &alphabet, int32_t base, const QString &v,
                            const QString &s) {
    if (base < 1) return QString();
    const qsizetype n = v.size(), m = s.size();
    std::vector<int32_t> digits; // from the least significant, 1 to base
    digits.reserve(size_t(n));
    QString kept;
    int32_t borrow = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype at = n - i;
        int32_t digit = digitAt(alphabet, v, at) + 1 - borrow;
        if (i <= m) digit -= digitAt(alphabet, s, m - i) + 1;
        borrow = 0;
        // One base may not be enough, so the borrow can exceed 1. In "AAA" - "ZZ" the middle
        // position comes to 1 - 1 - 26 = -26 and needs 26 twice, borrowing 2. The first position
        // has nothing to borrow from and keeps its 0 or negative digit for the folding below.
        while (digit <= 0 && at > 0) {
            digit += base;
            ++borrow;
        }
        digits.push_back(digit);
        if (borrow == 0 && i >= m && at > 0) {
            kept = v.left(at);
            break;
        }
    }
    // The top position may have come out 0 or below: it folds into the positions under it.
    while (kept.isEmpty() && !digits.empty() && digits.back() <= 0) {
        const int32_t top = digits.back();
        digits.pop_back();
        // One unit of the removed position is worth a whole base in the next. "AAA" - "ZZ" leaves
        // -1, 26, 1 from the top: -1 cancels the 26, the resulting 0 vanishes too, and 1 remains,
        // "A".
        if (!digits.empty()) digits.back() += top * base;
    }
    // Every position vanished, so both texts have the same worth.
    if (kept.isEmpty() && digits.empty()) return kBijectiveZero.toString();
    QString result = kept;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d)
        result += getDigitSymbol(alphabet, *d - 1);
    return result;
}

bool equalIgnoringCase(const QString &x, const QString &y) {
    return modStringHandler::isStringEqual(x, y, true);
}
} // namespace

// Empty for a type outside the table, including 9.
QString getNumberSystemSymbols(int32_t type) {
    if (type < 0 || type > 8) return QString();
    return builtInAlphabets()[size_t(type)];
}

int32_t getNumberSystemBase(const QString &alphabet) {
    return int32_t(alphabet.size());
}

// Any type number other than 1, 2 and 9 counts as positional, even one without a built-in
// alphabet. After the last single digit, type 5 goes from "F" to "10", while type 1 goes from "Z"
// (26) to "AA" (27).
bool isZeroBasedSystem(int32_t type) {
    return type != 1 && type != 2 && type != 9;
}

// Takes no alphabet, so the symbol comes from the built-in table, or is "0" for a positional type
// outside it.
QString getZeroValue(int32_t type) {
    if (isBijective(type)) return kBijectiveZero.toString();
    const QString symbols = getNumberSystemSymbols(type);
    return symbols.isEmpty() ? QStringLiteral("0") : symbols.left(1);
}

// The first symbol is already worth one in a bijective system; elsewhere it is the second. Empty
// when the alphabet is too short to have it.
QString getOneValue(int32_t type, const QString &alphabet) {
    return getDigitSymbol(alphabet, isBijective(type) ? 0 : 1);
}

// 2147483647, the upper limit of convertToNumber, written in each system. Types 0 to 6 ignore the
// alphabet passed in; types 7 to 9 are worked out with it, and a type 9 alphabet of one symbol
// gives an empty text, the value being too long to write.
QString getMaximumValue(int32_t type, const QString &alphabet) {
    switch (type) {
    case 0:
        return QStringLiteral("2147483647");
    case 1:
        return QStringLiteral("FXSHRXW");
    case 2:
        return QStringLiteral("fxshrxw");
    case 3:
        return QString(31, u'1');
    case 4:
        return QStringLiteral("17777777777");
    case 5:
        return QStringLiteral("7FFFFFFF");
    case 6:
        return QStringLiteral("7fffffff");
    case 7:
    case 8:
    case 9:
        return convertFromDecimal(type, alphabet, QStringLiteral("2147483647"));
    default:
        return QString();
    }
}

int32_t getDigitValue(const QString &alphabet, QStringView character) {
    if (character.isEmpty()) return 0;
    const qsizetype at = alphabet.indexOf(character.first());
    return at < 0 ? 0 : int32_t(at);
}

// Empty when the value is no digit of the alphabet, so a caller that joins symbols gets a shorter
// text rather than an error.
QString getDigitSymbol(const QString &alphabet, int32_t digitValue) {
    if (digitValue < 0 || digitValue >= alphabet.size()) return QString();
    return alphabet.mid(digitValue, 1);
}

// Positions count from 1; one outside the text gives an empty string.
QString getCharacterAt(const QString &text, int32_t position) {
    if (position < 1 || position > text.size()) return QString();
    return text.mid(position - 1, 1);
}

// Looks at the first character alone, so the bijective zero "-0-" answers true as well.
bool isNegativeValue(const QString &value) {
    return value.startsWith(u'-');
}

bool isPositiveValue(const QString &value) {
    return !isNegativeValue(value);
}

// Expects texts without sign or leading zeros, since the longer one is taken as the greater before
// a digit is read. That holds in bijective systems too: "AA" (27) is above "Z" (26). Answers 1, 0
// or -1.
int32_t compareMagnitudes(const QString &alphabet, const QString &x, const QString &y) {
    if (x.size() != y.size()) return x.size() > y.size() ? 1 : -1;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const int32_t dx = digitAt(alphabet, x, i), dy = digitAt(alphabet, y, i);
        if (dx != dy) return dx > dy ? 1 : -1;
    }
    return 0;
}

QString getGreaterValue(const QString &alphabet, const QString &x, const QString &y) {
    if (equalIgnoringCase(x, y)) return x;
    const bool xNegative = isNegativeValue(x), yNegative = isNegativeValue(y);
    if (xNegative && !yNegative) return y;
    if (yNegative && !xNegative) return x;
    // Of two negative values the one with the smaller magnitude is greater, hence the reversed
    // order: of "-5" and "-3" the answer is "-3".
    int32_t order = xNegative ? -compareMagnitudes(alphabet, x.mid(1), y.mid(1))
                              : compareMagnitudes(alphabet, x, y);
    // Different texts of equal worth answer y.
    return order == 1 ? x : y;
}

void swapValues(QString &x, QString &y) {
    x.swap(y);
}

QString incrementText(int32_t type, const QString &alphabet, const QString &value,
                      const QString &step) {
    const bool bijective = isBijective(type);
    // Has to precede the sign test: the minus at the start of "-0-" would send the step on to
    // decrementText as "0-".
    if (bijective && step == kBijectiveZero) return value;
    if (isNegativeValue(step)) return decrementText(type, alphabet, value, step.mid(1));
    QString v = value, s = step;
    if (!bijective) {
        v = modStringHandler::removeLeadingZeros(v);
        s = modStringHandler::removeLeadingZeros(s);
    }
    // The loop runs over the longer text; the order of the operands does not affect a sum.
    if (v.size() < s.size()) swapValues(v, s);
    const int32_t base = getNumberSystemBase(alphabet);
    if (base < 1) {
        modMisc::reportError(QStringLiteral("incrementText"), kDivisionByZero);
        return QStringLiteral("0");
    }
    const qsizetype n = v.size(), m = s.size();
    QString result;
    int32_t carry = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype at = n - i;
        int32_t sum = digitAt(alphabet, v, at) + carry;
        // Two places counted from 0 stand for digits one higher each, and the sum is again written
        // as a place, so one of the two extra units stays. "Z" + "A" is 25 + 0 + 1 = 26: place 0,
        // "A", and carry 1.
        if (i <= m) sum += digitAt(alphabet, s, m - i) + (bijective ? 1 : 0);
        carry = sum / base;
        result.prepend(getDigitSymbol(alphabet, sum % base));
        // The step is used up and nothing carries: the rest of the value stays as it is.
        if (carry == 0 && i >= m && at > 0) return v.left(at) + result;
    }
    // A carry is a digit's worth, so bijective systems look it up one place lower. It can be 2
    // there: "ZZ" + "ZZ" ends with 25 + 1 + 25 + 1 = 52, writes "A" and carries 2, giving "BAZ".
    if (carry != 0) result.prepend(getDigitSymbol(alphabet, bijective ? carry - 1 : carry));
    return result;
}

QString decrementText(int32_t type, const QString &alphabet, const QString &value,
                      const QString &step) {
    const bool bijective = isBijective(type);
    if (bijective && step == kBijectiveZero) return value;
    if (step.startsWith(u'-')) return incrementText(type, alphabet, value, step.mid(1));
    // Equal texts need no digit work and give an unsigned zero.
    if (equalIgnoringCase(value, step))
        return bijective ? kBijectiveZero.toString() : QStringLiteral("0");
    QString v = value, s = step;
    if (!bijective) {
        v = modStringHandler::removeLeadingZeros(v);
        s = modStringHandler::removeLeadingZeros(s);
    }
    QString sign;
    // The difference routines need the larger value first, so the operands change places and the
    // result gets a minus: "3" - "5" is worked out as "5" - "3" and gives "-2".
    if (getGreaterValue(alphabet, v, s) != v) {
        swapValues(v, s);
        sign = QStringLiteral("-");
    }
    const int32_t base = getNumberSystemBase(alphabet);
    const QString difference = bijective ? bijectiveDifference(alphabet, base, v, s)
                                         : positionalDifference(alphabet, base, v, s);
    // Texts of one value (a character outside the alphabet counts as the first symbol) differ
    // by zero, which has no sign.
    if (difference == getZeroValue(type)) return difference;
    return sign + difference;
}

// Decimal text is returned as it stands, neither parsed nor tidied. Other types go through 64
// bits: "255" in type 5 gives "FF".
QString convertFromDecimal(int32_t type, const QString &alphabet, const QString &decimal) {
    if (type == 0) return decimal;
    qint64 n = 0;
    readDecimalInteger(decimal, n); // a number beyond 64 bits converts like 0
    return trimBlanks(fromInt64(type, alphabet, n));
}

// Answers 0 for a value that cannot be converted or lies outside 32 bits, so a caller cannot tell
// these from a real zero.
int32_t convertToNumber(int32_t type, const QString &alphabet, const QString &value) {
    qint64 n = 0;
    if (!toInt64(type, alphabet, value, n)) return 0;
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(n);
}

// Reduces an offset to 0 up to one less than the number of values from min to max. In the decimal
// range 0 to 9, an offset of 12 becomes 2 and one of -3 becomes 7.
QString getRangeOffset(int32_t type, const QString &alphabet, const QString &min,
                       const QString &max, const QString &offset) {
    const QString size = incrementText(type, alphabet, decrementText(type, alphabet, max, min),
                                       getOneValue(type, alphabet));
    qint64 steps = 0;
    // An offset beyond 64 bits leaves steps at 0 and so counts as no offset.
    readDecimalInteger(offset, steps);
    const auto written = [&](qint64 n) {
        return type == 0 ? QString::number(n)
                         : convertFromDecimal(type, alphabet, QString::number(n));
    };
    qint64 count = 0;
    if (!toInt64(type, alphabet, size, count)) {
        // A range of more values than 64 bits hold: every offset is already inside it.
        if (steps >= 0) return steps == 0 ? getZeroValue(type) : written(steps);
        // The text of a negative step starts with a minus, so this takes the steps off the size,
        // entirely in text because the size has no 64-bit form.
        return incrementText(type, alphabet, size, written(steps));
    }
    // Also keeps the remainder below from dividing by 0.
    if (count <= 0) return getZeroValue(type);
    qint64 reduced = steps % count;
    // The remainder takes the sign of steps in C++; adding the size once makes a negative one its
    // equivalent inside the range.
    if (reduced < 0) reduced += count;
    return reduced == 0 ? getZeroValue(type) : written(reduced);
}

// Wraps once only, so the result lies in the range as long as the value passes the bound by no
// more than the size of the range; an offset reduced by getRangeOffset keeps to that. Direction 0
// checks only max, direction 1 only min, and any other direction returns the value unchanged.
QString wrapIntoRange(int32_t type, const QString &alphabet, const QString &min, const QString &max,
                      const QString &value, int32_t direction) {
    const QString one = getOneValue(type, alphabet);
    if (direction == 0) {
        if (equalIgnoringCase(value, max) || getGreaterValue(alphabet, max, value) == max)
            return value;
        // The first value past max lands on min itself, hence the one taken off. For 1 to 5, the
        // value 7 is 2 beyond, less one is 1, and min + 1 gives 2.
        const QString beyond = decrementText(type, alphabet, value, max);
        return incrementText(type, alphabet, min, decrementText(type, alphabet, beyond, one));
    }
    if (direction == 1) {
        if (equalIgnoringCase(value, min) || getGreaterValue(alphabet, value, min) == value)
            return value;
        // The mirror image: for 3 to 7, the value 1 is 2 below, less one is 1, and max - 1 gives
        // 6.
        const QString below = decrementText(type, alphabet, min, value);
        return decrementText(type, alphabet, max, decrementText(type, alphabet, below, one));
    }
    return value;
}
} // namespace modSerializedData
