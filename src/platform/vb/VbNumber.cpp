/*
 * Converts between text, doubles, integers and variants by BASIC's rules. There are two ways from
 * text to number: val reads as much of the start as makes a number and gives 0 for the rest, while
 * toNumber refuses text that is not a number as a whole. cLng and cInt share roundHalfEven, and
 * toText hands floating-point values to numberToText. Range errors are not thrown: the result is 0
 * and the optional overflow flag is set, so a caller that passes no flag can't tell them from a
 * real 0.
 */
#include "VbNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vb {
namespace {
// These characters are ignored even between digits, so "1 2 3" reads as 123. A carriage return is
// not among them and ends the number.
bool isSkipped(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Walks the text, stepping over the characters the number rule ignores.
struct Reader {
    // Held by reference, so the text must outlive the reader.
    const QString &text;
    qsizetype pos = 0;

    // The next character that is not skipped, or 0 at the end.
    char16_t peek() {
        while (pos < text.size() && isSkipped(text[pos].unicode())) ++pos;
        return pos < text.size() ? text[pos].unicode() : 0;
    }
    // Steps over one character whatever it is, so peek must come first to move pos past skipped
    // ones. Stepping beyond the end does no harm, as peek then returns 0.
    void next() { ++pos; }
};

int digitValue(char16_t c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    // A digit too large for the base ends the number like any other character: '8' in base 8 gives
    // -1.
    return v < base ? v : -1;
}

double readRadix(Reader &r, int base, bool *overflow) {
    uint64_t value = 0;
    while (true) {
        const int d = digitValue(r.peek(), base);
        if (d < 0) break;
        value = value * base + d;
        // Tested after every digit, so the 64-bit value can't wrap however long the text is.
        if (value > 0xFFFFFFFFull) {
            if (overflow) *overflow = true;
            return 0;
        }
        r.next();
    }
    // Up to four hex digits' worth is taken as a signed 16-bit number, and larger values as signed
    // 32-bit: &HFFFF gives -1, &H10000 gives 65536 and &HFFFFFFFF gives -1 again.
    if (value <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}
} // namespace

double val(const QString &text, bool *overflow) {
    if (overflow) *overflow = false;
    Reader r{text};
    if (r.peek() == u'&') {
        r.next();
        const char16_t kind = r.peek();
        r.next();
        if (kind == u'H' || kind == u'h') return readRadix(r, 16, overflow);
        if (kind == u'O' || kind == u'o') return readRadix(r, 8, overflow);
        return 0;
    }
    std::string s;
    s.reserve(32);
    // A plus sign is dropped rather than copied, because std::from_chars accepts no leading plus.
    if (r.peek() == u'-' || r.peek() == u'+') {
        if (r.peek() == u'-') s += '-';
        r.next();
    }
    bool anyDigit = false;
    while (r.peek() >= u'0' && r.peek() <= u'9') {
        s += char(r.peek());
        anyDigit = true;
        r.next();
    }
    if (r.peek() == u'.') {
        s += '.';
        r.next();
        while (r.peek() >= u'0' && r.peek() <= u'9') {
            s += char(r.peek());
            anyDigit = true;
            r.next();
        }
    }
    // A lone sign or point, or text that starts with a letter, reads as 0 without an overflow.
    if (!anyDigit) return 0;
    if (r.peek() == u'E' || r.peek() == u'e') {
        // The exponent counts only when digits follow it; "1E" and "1E+" read as 1.
        std::string exponent = "e";
        r.next();
        if (r.peek() == u'-' || r.peek() == u'+') {
            exponent += char(r.peek());
            r.next();
        }
        bool expDigit = false;
        while (r.peek() >= u'0' && r.peek() <= u'9') {
            exponent += char(r.peek());
            expDigit = true;
            r.next();
        }
        if (expDigit) s += exponent;
    }
    double value = 0;
    // std::from_chars ignores the locale, so the point is the decimal separator everywhere.
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0 as the runtime does; overflow is an error.
        const bool tooLarge = s.find('e') != std::string::npos && s.find("e-") == std::string::npos;
        if (tooLarge && overflow) *overflow = true;
        return 0;
    }
    if (result.ec != std::errc()) return 0;
    if (!std::isfinite(value)) {
        if (overflow) *overflow = true;
        return 0;
    }
    return value;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff < 0.5) return floorValue;
    if (diff > 0.5) return floorValue + 1;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(floorValue, 2.0) == 0 ? floorValue : floorValue + 1;
}

int32_t cLng(double value, bool *overflow) {
    const double r = roundHalfEven(value);
    // Written as a negated range test so that NaN, which fails every comparison, counts as bad
    // too. The test must come before the cast, which is undefined for values out of range.
    const bool bad = !(r >= -2147483648.0 && r <= 2147483647.0);
    if (overflow) *overflow = bad;
    return bad ? 0 : static_cast<int32_t>(r);
}

int16_t cInt(double value, bool *overflow) {
    const double r = roundHalfEven(value);
    // The range is checked after rounding: 32767.4 fits, while 32767.5 rounds to 32768 and
    // overflows.
    const bool bad = !(r >= -32768.0 && r <= 32767.0);
    if (overflow) *overflow = bad;
    return bad ? 0 : static_cast<int16_t>(r);
}

QString numberToText(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // The limit also keeps the cast to qint64 in range.
    if (magnitude < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    // Up to 15 significant digits; plain form for magnitudes the runtime writes plainly.
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        // One digit before the point and 14 after it make 15 significant digits.
        QString s = QString::number(value, 'E', 14);
        // Drop the mantissa's trailing zeros: "1.25000000000000E+20" -> "1.25E+20".
        const qsizetype e = s.indexOf(u'E');
        qsizetype end = e;
        while (end > 0 && s[end - 1] == u'0') --end;
        // When only zeros followed the point, the point goes too: 1E+15 rather than 1.E+15.
        if (end > 0 && s[end - 1] == u'.') --end;
        return s.left(end) + s.mid(e);
    }
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
    return QString::number(value, 'g', 15);
}

bool toNumber(const QVariant &value, double &out) {
    out = 0;
    // A missing or null value counts as 0 and succeeds, unlike empty text, which fails below.
    if (!value.isValid() || value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True is -1 in BASIC, not the 1 that QVariant would give.
        out = value.toBool() ? -1 : 0;
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return false;
        bool ok = false;
        out = text.toDouble(&ok); // QString::toDouble is locale-independent ("." only)
        if (!ok || !std::isfinite(out)) {
            out = 0;
            return false;
        }
        return ok;
    }
    default: {
        bool ok = false;
        out = value.toDouble(&ok);
        if (!ok) out = 0;
        return ok;
    }
    }
}

QString toText(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Handled here because QVariant's own text for a bool is lower-case "true" or "false".
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberToText(value.toDouble());
    default:
        return value.toString();
    }
}
} // namespace vb
