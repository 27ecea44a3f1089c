/*
 * Turns values and date texts into the types that rowset fields hold, and writes dates back as ISO
 * text. toFieldValue is the main entry: it picks a branch by the field's type, returns a value
 * that already has the right type at once, and returns the original when a conversion fails. Date
 * reading goes from cheap to costly: a fixed-position reader for the stored ISO form, a
 * hand-written reader for plain m/d/y, then regular expressions. The first two report through
 * recognised whether the form was theirs, so a text of the right form with an impossible date is
 * refused without further attempts.
 */
#include "FieldValues.h"

#include "AdoTypes.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cstdint>

namespace ado {
namespace {
bool isBigType(int t) {
    return t == adBigInt || t == 21;
}
bool isBinaryType(int t) {
    return t == adBinary || t == adVarBinary || t == adLongVarBinary;
}
bool isDateTimeType(int t) {
    return t == adDate || t == adDBTimeStamp || t == 64;
}

// A whole number of a field: 32 bits unless the field is a big one or the number is too
// large for 32 bits (a file's value is never wrapped into another number).
QVariant wholeNumber(qlonglong n, bool big) {
    // 3000000000 in a 32-bit field comes out as a qlonglong rather than wrapping, while 5 comes
    // out as an int, or as a qlonglong when big is set. Callers must therefore be ready for either
    // type from a 32-bit field.
    return big || n < INT32_MIN || n > INT32_MAX ? QVariant(n) : QVariant(int(n));
}

// Converts text, flags and numbers to a double when fraction is set, else to a whole number
// through wholeNumber. What does not convert comes back untouched: the text "12.5" asked for as a
// whole number stays the text "12.5", because toLongLong refuses it.
QVariant asNumber(const QVariant &value, bool fraction, bool big) {
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (fraction) {
            const double d = text.toDouble(&ok);
            return ok ? QVariant(d) : value;
        }
        const qlonglong n = text.toLongLong(&ok);
        if (!ok) return value;
        return wholeNumber(n, big);
    }
    // True counts as -1, the value Basic gives it, where QVariant's own conversion would give 1.
    if (value.typeId() == QMetaType::Bool) {
        const int n = value.toBool() ? -1 : 0;
        return fraction ? QVariant(double(n)) : big ? QVariant(qlonglong(n)) : QVariant(n);
    }
    if (fraction) {
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    const qlonglong n = value.toLongLong(&ok);
    if (!ok) return value;
    return wholeNumber(n, big);
}
} // namespace

namespace {
// "yyyy-MM-dd" at midnight, else "yyyy-MM-dd hh:mm:ss", digit by digit into out (room for 19);
// 0 when the year has not four digits. Every date of every row loaded from a file passes here.
template <typename Char> qsizetype putIsoDate(Char *out, QDate date, QTime time) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day); // the calendar's reckoning once, not for each part
    // Refused before anything is written to out, so the caller can fall back to another way of
    // formatting.
    if (!date.isValid() || year < 1 || year > 9999) return 0;
    const auto put = [out](int at, int number, int digits) {
        // Fills the places from right to left and pads with zeros: put(5, 7, 2) sets out[6] to '7'
        // and then out[5] to '0'.
        for (int i = at + digits - 1; i >= at; --i, number /= 10) out[i] = Char('0' + number % 10);
    };
    put(0, year, 4);
    out[4] = Char('-');
    put(5, month, 2);
    out[7] = Char('-');
    put(8, day, 2);
    // Only an exact midnight gives the short form. Half a second past midnight is written as 19
    // characters ending in "00:00:00", since milliseconds are dropped.
    if (time == QTime(0, 0)) return 10;
    out[10] = Char(' ');
    put(11, time.hour(), 2);
    out[13] = Char(':');
    put(14, time.minute(), 2);
    out[16] = Char(':');
    put(17, time.second(), 2);
    return 19;
}
} // namespace

QString toIsoDateText(const QDateTime &value) {
    const QDate date = value.date();
    const QTime time = value.time();
    char16_t text[19];
    // QChar has the layout of char16_t, so the buffer is read as QChar and copied once into the
    // string. A result of 0, for a year such as 10000, leads to Qt's slower formatting below.
    if (const qsizetype n = putIsoDate(text, date, time); n > 0)
        return QString(reinterpret_cast<const QChar *>(text), n);
    if (time == QTime(0, 0)) return date.toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

qsizetype writeIsoDate(QDate date, QTime time, char *out) {
    return putIsoDate(out, date, time);
}

namespace {
// "yyyy-MM-dd" with an optional " hh:mm:ss" (or "T"): the form the database stores, read without
// a pattern match since every date value of every record passes here.
template <typename Text> char16_t at(const Text &text, qsizetype i) {
    // QChar and QLatin1Char both have unicode(), so the readers below serve UTF-16 text and
    // Latin-1 bytes with one body.
    return char16_t(text[i].unicode());
}

// Reads exactly count decimal digits and accepts no sign or blank. It does not check the length
// itself: from + count must lie within the text, which readStoredParts makes sure of first.
template <typename Text>
bool readIsoDigits(const Text &text, qsizetype from, qsizetype count, int &value) {
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = at(text, i);
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// Two answers come back. recognised tells whether the text has the stored form, the result whether
// it is also a real date and time: "2024-02-30" gives recognised true and result false, "2/3/24"
// gives false for both.
template <typename Text>
bool readStoredParts(const Text &text, bool &recognised, QDate &date, QTime &time) {
    recognised = false;
    const qsizetype n = text.size();
    // This length test must come first, since the fixed positions up to 18 are read without any
    // other bounds check.
    if (n != 10 && n != 19) return false;
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (at(text, 4) != u'-' || at(text, 7) != u'-' || !readIsoDigits(text, 0, 4, year) ||
        !readIsoDigits(text, 5, 2, month) || !readIsoDigits(text, 8, 2, day))
        return false;
    if (n == 19 && ((at(text, 10) != u' ' && at(text, 10) != u'T') || at(text, 13) != u':' ||
                    at(text, 16) != u':' || !readIsoDigits(text, 11, 2, hour) ||
                    !readIsoDigits(text, 14, 2, minute) || !readIsoDigits(text, 17, 2, second)))
        return false;
    recognised = true;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second);
    return date.isValid() && time.isValid();
}

// UTC has no daylight saving, so any clock time read here exists and is kept as written.
template <typename Text> QDateTime readStoredDate(const Text &text, bool &recognised) {
    QDate date;
    QTime time;
    if (!readStoredParts(text, recognised, date, time)) return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime parseStoredDate(const QString &text, bool &recognised) {
    return readStoredDate(QStringView(text), recognised);
}

// "m/d/yy" and "m/d/yyyy" without a time, the literal form most dates of a file take, read
// without a pattern match; recognised is false for anything else.
bool readPlainUsParts(QStringView text, bool &recognised, QDate &date) {
    recognised = false;
    int parts[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, part = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'/') {
            // Refusing a third slash here keeps part at 2 or less, the last index of both arrays.
            if (++part > 2) return false;
        } else if (c >= u'0' && c <= u'9') {
            parts[part] = parts[part] * 10 + (c - u'0');
            // Stopping at the fifth digit also keeps the number far from overflowing an int.
            if (++digits[part] > 4) return false;
        } else {
            return false;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 ||
        (digits[2] != 2 && digits[2] != 4))
        return false;
    recognised = true;
    int year = parts[2];
    // Two-digit years turn at 30: "3/7/29" is 2029 and "3/7/30" is 1930. The regular expression
    // path in parseDateText uses the same rule, and the two must agree.
    if (digits[2] == 2) year += year < 30 ? 2000 : 1900;
    date = QDate(year, parts[0], parts[1]);
    return date.isValid();
}

QDateTime parsePlainUsDate(const QString &text, bool &recognised) {
    QDate date;
    if (!readPlainUsParts(text, recognised, date)) return {};
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}
} // namespace

// The stored form is tried on the text as given, the other forms on the trimmed text. Once a
// reader recognises its form its answer is final, even when the date is invalid.
QDateTime parseDateText(const QString &input) {
    bool recognised = false;
    const QDateTime stored = parseStoredDate(input, recognised);
    if (recognised) return stored;
    const QString text = input.trimmed();
    if (const QDateTime plain = parsePlainUsDate(text, recognised); recognised) return plain;
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));
    static const QRegularExpression us(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    QString half;
    // A group that took no part in the match is captured as an empty string, which toInt turns
    // into 0, so a missing time becomes midnight and missing seconds become 0.
    if (auto m = iso.match(text); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
        hour = m.captured(4).toInt();
        minute = m.captured(5).toInt();
        second = m.captured(6).toInt();
    } else if (auto u = us.match(text); u.hasMatch()) {
        month = u.captured(1).toInt();
        day = u.captured(2).toInt();
        year = u.captured(3).toInt();
        if (u.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
        hour = u.captured(4).toInt();
        minute = u.captured(5).toInt();
        second = u.captured(6).toInt();
        half = u.captured(7).toUpper();
        // With AM or PM the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13. Without either, the hour is taken on the 24-hour clock.
        if (!half.isEmpty()) {
            if (hour < 1 || hour > 12) return {};
            if (half == QLatin1String("AM") && hour == 12) hour = 0;
            if (half == QLatin1String("PM") && hour != 12) hour += 12;
        }
    } else {
        return {};
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, Qt::UTC);
}

// Follows the same order as parseDateText but works on the view, so a string is allocated only for
// the forms that need a regular expression. Both outputs are overwritten even when the result is
// false.
bool parseDateParts(QStringView text, QDate &date, QTime &time) {
    bool recognised = false;
    if (const bool valid = readStoredParts(text, recognised, date, time); recognised) return valid;
    const QStringView trimmed = text.trimmed();
    if (const bool valid = readPlainUsParts(trimmed, recognised, date); recognised) {
        time = QTime(0, 0);
        return valid;
    }
    const QDateTime value = parseDateText(trimmed.toString());
    date = value.date();
    time = value.time();
    return value.isValid();
}

QDateTime parseStoredDate(QLatin1StringView text, bool &recognised) {
    return readStoredDate(text, recognised);
}

QVariant toFieldValue(int type, const QVariant &value) {
    // Null and invalid values pass through for every type, so the branches below deal with real
    // values only.
    if (!value.isValid() || isNull(value)) return value;
    const int id = value.typeId();
    if (isWholeType(type)) return id == QMetaType::Int ? value : asNumber(value, false, false);
    if (isBigType(type)) return id == QMetaType::LongLong ? value : asNumber(value, false, true);
    if ((type == adNumeric || type == adDecimal || type == 139) &&
        (id == QMetaType::LongLong || id == QMetaType::QString)) {
        // A whole number past what a double holds exactly (an SSCC of 18 digits) keeps its
        // digits.
        bool ok = false;
        const qlonglong n = id == QMetaType::LongLong ? value.toLongLong()
                                                      : value.toString().trimmed().toLongLong(&ok);
        // 2 to the power 53 is 9007199254740992. Up to there, on either side of zero, each whole
        // number has an exact double and goes on to the fraction branch; 123456789012345678 does
        // not and is returned as a qlonglong.
        constexpr qlonglong exact = qlonglong(1) << 53;
        if ((id == QMetaType::LongLong || ok) && (n < -exact || n > exact)) return n;
    }
    if (isFractionType(type)) return id == QMetaType::Double ? value : asNumber(value, true, false);
    if (type == adBoolean) {
        if (id == QMetaType::Bool) return value;
        // Words are tried before numbers: "Yes" gives true, "-1" gives true, "0" gives false, and
        // "maybe" stays text.
        if (id == QMetaType::QString) {
            const QString t = value.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("yes")) return true;
            if (t == QLatin1String("false") || t == QLatin1String("no")) return false;
            bool ok = false;
            const double d = t.toDouble(&ok);
            return ok ? QVariant(d != 0) : value;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d != 0) : value;
    }
    if (isTextType(type)) {
        if (id == QMetaType::QString) return value;
        if (id == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
        if (id == QMetaType::QDateTime) return toIsoDateText(value.toDateTime());
        if (id == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    }
    if (isBinaryType(type)) {
        if (id == QMetaType::QByteArray) return value;
        if (id == QMetaType::QString) return value.toString().toUtf8();
        return value;
    }
    // The three kinds of date field share one route through a QDateTime and are narrowed to QDate
    // or QTime at the end. A time without a date is placed on 1899-12-30, day zero of OLE
    // automation dates.
    if (isDateTimeType(type) || type == adDBDate || type == adDBTime) {
        QDateTime dt;
        if (id == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (id == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        else if (id == QMetaType::QTime)
            dt = QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC);
        else if (id == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            bool stored = false;
            dt = parseStoredDate(t, stored);
            static const QRegularExpression timeOnly(
                QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
            if (stored) {
                // the form the database stores, read above
            } else if (auto m = timeOnly.match(t); m.hasMatch()) {
                // An hour or a minute beyond the day's is no time: it stays text.
                const QTime time(m.captured(1).toInt(), m.captured(2).toInt(),
                                 m.captured(3).toInt());
                // "25:00" matches the pattern but leaves dt invalid, so the original text is
                // returned below without trying parseDateText.
                if (time.isValid()) dt = QDateTime(QDate(1899, 12, 30), time);
            } else
                dt = parseDateText(t);
        }
        if (!dt.isValid()) return value;
        if (type == adDBDate) return dt.date();
        if (type == adDBTime) return dt.time();
        return dt;
    }
    return value;
}
} // namespace ado
