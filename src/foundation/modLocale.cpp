/*
 * Answers questions about number, currency and date conventions for the language the session has
 * chosen. useLanguage stores the choice, sessionLocaleName turns it into a locale name, and
 * UserLocale opens that locale in the C library for the length of one query. getLocaleInfo hands
 * out each value as text, empty when unknown, and the small getters put a fixed fallback in place
 * of an empty one. Where the C library lacks a language's locale, Qt's data supplies part of the
 * values. Dates are described in two notations, Qt's letters and the C library's "%" fields, with
 * a converter for either direction.
 */
#include "modLocale.h"

#include "modNumericHandler.h"
#include "platform/vb/VbNumber.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>
#include <atomic>
#include <climits>
#include <langinfo.h>
#include <locale.h>

namespace modLocale {
namespace {
// AnyLanguage means that no choice was made and the environment alone decides. Both values are
// atomic because no lock guards them.
std::atomic<int> chosenLanguage{QLocale::AnyLanguage};
std::atomic<int> generation{0};

// The locale the environment names for dates now; "C" when it names none.
QByteArray environmentName() {
    // The order is the C library's own precedence: LC_ALL beats LC_TIME, which beats LANG. A
    // variable that is set but empty counts as unset.
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return value;
    }
    return QByteArrayLiteral("C");
}

// A language's own locale, where the environment's is of another language.
QByteArray ownLocaleName(int language) {
    switch (language) {
    case QLocale::French:
        return QByteArrayLiteral("fr_FR.UTF-8");
    case QLocale::Spanish:
        return QByteArrayLiteral("es_ES.UTF-8");
    case QLocale::Dutch:
        return QByteArrayLiteral("nl_NL.UTF-8");
    default:
        // A language without a case of its own gets the conventions of American English.
        return QByteArrayLiteral("en_US.UTF-8");
    }
}

// The session's locale in the C library, as the rule of the header names it now.
class UserLocale {
public:
    UserLocale() : m_name(sessionLocaleName()) {
        // An empty name makes newlocale follow the environment. The result is null when the system
        // does not have the locale, so valid() has to be asked before text() or number().
        m_locale = newlocale(LC_ALL_MASK, m_name.constData(), locale_t(nullptr));
    }
    ~UserLocale() {
        // freelocale must not be given a null locale.
        if (m_locale) freelocale(m_locale);
    }
    // A copy would free the same locale a second time.
    UserLocale(const UserLocale &) = delete;
    UserLocale &operator=(const UserLocale &) = delete;

    bool valid() const { return m_locale != nullptr; }
    QString text(nl_item item) const {
        const QByteArray bytes(nl_langinfo_l(item, m_locale));
        // The bytes are in the locale's own character set, which need not be UTF-8, so the decoder
        // is picked by name. Latin-1 takes over when Qt has no decoder for that set.
        const QByteArray codeset(nl_langinfo_l(CODESET, m_locale));
        QStringDecoder decoder(codeset.constData());
        return decoder.isValid() ? decoder(bytes) : QString::fromLatin1(bytes);
    }
    // A one-byte number of the monetary category; -1 when the locale leaves it unspecified
    // (CHAR_MAX, or the byte 255 of the C locale).
    int number(nl_item item) const {
        const char *value = nl_langinfo_l(item, m_locale);
        if (!value) return -1;
        // Going through unsigned char makes the byte 255 come out as 255 and not as -1 where char
        // is signed, so the comparison below works on every platform.
        const int byte = static_cast<unsigned char>(*value);
        return byte == CHAR_MAX || byte == 255 ? -1 : byte;
    }

    // A locale the C library lacks: its values come from Qt's data.
    bool missing() const { return !m_locale && !m_name.isEmpty(); }

private:
    QByteArray m_name;
    locale_t m_locale = nullptr;
};

// A pattern of Qt's date and time letters ("dd/MM/yyyy", "h:mm AP") as the C library's format
// ("%d/%m/%Y", "%I:%M %p"), for a locale the C library lacks.
QString formatOfQtPattern(const QString &pattern) {
    struct Field {
        const char *letters, *format;
    };
    // Longer letter groups must stand before shorter ones that they begin with, since the first
    // match wins: with "d" ahead of "dd", the pattern "dd" would give "%e%e" and not "%d". By this
    // table "h:mm AP" becomes "%l:%M %p", and "hh:mm AP" becomes "%I:%M %p".
    static constexpr Field kFields[] = {
        {"dddd", "%A"}, {"ddd", "%a"}, {"dd", "%d"},   {"d", "%e"},  {"MMMM", "%B"}, {"MMM", "%b"},
        {"MM", "%m"},   {"M", "%m"},   {"yyyy", "%Y"}, {"yy", "%y"}, {"HH", "%H"},   {"H", "%k"},
        {"hh", "%I"},   {"h", "%l"},   {"mm", "%M"},   {"m", "%M"},  {"ss", "%S"},   {"s", "%S"},
        {"AP", "%p"},   {"ap", "%p"},  {"A", "%p"},    {"a", "%p"},  {"t", ""}};
    QString format;
    for (qsizetype i = 0; i < pattern.size();) {
        if (pattern[i] == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            // Quoted text is copied without its quotes and not searched for fields. A quote that
            // is never closed runs to the end of the pattern, as a length of -1 takes the rest.
            format += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        bool matched = false;
        for (const Field &field : kFields) {
            const QLatin1StringView letters(field.letters);
            if (QStringView(pattern).mid(i).startsWith(letters)) {
                format += QLatin1StringView(field.format);
                i += letters.size();
                matched = true;
                break;
            }
        }
        if (!matched) format += pattern[i++];
    }
    // The time zone letter "t" is mapped to nothing, so "HH:mm:ss t" leaves a blank at its end,
    // which goes here.
    return format.trimmed();
}

QString numberText(int value) {
    // An unspecified number (-1) becomes an empty text, which is the sign for numberOrFallback to
    // use its own value.
    return value < 0 ? QString() : QString::number(value);
}

// Where the currency symbol stands: 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $".
int positiveCurrencyFormat(const UserLocale &l) {
    const int precedes = l.number(P_CS_PRECEDES), space = l.number(P_SEP_BY_SPACE);
    if (precedes < 0 || space < 0) return -1;
    // The symbol's side gives 0 or 1 and a blank adds 2: a symbol behind the amount with a blank
    // is 1 + 2 = 3, the form "1.1 $". A spacing value of 2 counts as a blank like 1 does.
    return (precedes ? 0 : 1) + (space ? 2 : 0);
}

// The negative forms 0-15, by symbol first or last, blank or none, and where the sign goes
// (0 parentheses, 1 before all, 2 after all, 3 before the symbol, 4 after the symbol).
int negativeCurrencyFormat(const UserLocale &l) {
    const int precedes = l.number(N_CS_PRECEDES), space = l.number(N_SEP_BY_SPACE),
              sign = l.number(N_SIGN_POSN);
    // The upper limit on sign protects the table below, whose last index has five places.
    if (precedes < 0 || space < 0 || sign < 0 || sign > 4) return -1;
    static constexpr int kFormats[2][2][5] = {
        // symbol last: "(1.1$)" "-1.1$" "1.1$-" "1.1-$" "1.1$-" / with a blank before the symbol
        {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},
        // symbol first: "($1.1)" "-$1.1" "$1.1-" "-$1.1" "$-1.1" / with a blank after it
        {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},
    };
    // Symbol first, no blank and sign 1 pick kFormats[1][0][1] = 1, the form "-$1.1". Symbol last
    // with a blank and the same sign pick kFormats[0][1][1] = 8.
    return kFormats[precedes ? 1 : 0][space ? 1 : 0][sign];
}

// The locale's date format ("%d.%m.%Y") as a pattern of letters ("dd.MM.yyyy"), literal
// letters in single quotes.
QString shortDatePattern(const QString &format) {
    QString pattern, literal;
    // Letters are gathered and written as one quoted run when something else follows, so "%d de
    // %m" gives "dd 'de' MM". Without the quotes the "d" of "de" would be taken for a day field.
    auto flush = [&] {
        if (!literal.isEmpty()) pattern += QLatin1Char('\'') + literal + QLatin1Char('\'');
        literal.clear();
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            flush();
            // The index moves on to the field letter here, so the loop does not see it again as a
            // literal.
            const QChar field = format[++i];
            switch (field.unicode()) {
            case 'd':
                pattern += QStringLiteral("dd");
                break;
            case 'e':
                pattern += QStringLiteral("d");
                break;
            case 'm':
                pattern += QStringLiteral("MM");
                break;
            case 'y':
                pattern += QStringLiteral("yy");
                break;
            case 'Y':
                pattern += QStringLiteral("yyyy");
                break;
            case 'b':
            case 'h':
                pattern += QStringLiteral("MMM");
                break;
            case 'B':
                pattern += QStringLiteral("MMMM");
                break;
            case 'a':
                pattern += QStringLiteral("ddd");
                break;
            case 'A':
                pattern += QStringLiteral("dddd");
                break;
            case 'D':
                pattern += QStringLiteral("MM/dd/yy");
                break;
            case 'F':
                pattern += QStringLiteral("yyyy-MM-dd");
                break;
            case '%':
                pattern += QLatin1Char('%');
                break;
            default:
                break; // a field of no date pattern
            }
        } else if (c.isLetter()) {
            literal += c;
        } else {
            flush();
            pattern += c;
        }
    }
    // A format that ends in letters still has them waiting, so one more flush is needed.
    flush();
    return pattern;
}

int32_t numberOrFallback(int32_t lcType, int32_t fallback) {
    const QString value = getLocaleInfo(lcType);
    return value.isEmpty() ? fallback : modNumericHandler::getLongFromString(value);
}

QString textOrFallback(int32_t lcType, const char *fallback) {
    const QString value = getLocaleInfo(lcType);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
} // namespace

void useLanguage(int qtLanguage) {
    // The language is stored before the counter moves, so a reader that sees the new generation
    // also sees the new language.
    chosenLanguage = qtLanguage;
    ++generation;
}

QByteArray sessionLocaleName() {
    const int language = chosenLanguage;
    if (language == QLocale::AnyLanguage) return {};
    const QLocale environment(QString::fromLatin1(environmentName()));
    // The environment wins when it already speaks the chosen language, which keeps regional
    // habits: with LANG=fr_CA.UTF-8, French gives "" and stays Canadian, while Dutch gives
    // "nl_NL.UTF-8". The "C" environment has a language of its own in Qt, so choosing English
    // there leads to "en_US.UTF-8".
    return environment.language() == language ? QByteArray() : ownLocaleName(language);
}

QLocale sessionLocale() {
    const QByteArray name = sessionLocaleName();
    // The empty name means the environment only to newlocale; QLocale needs the name spelled out.
    return QLocale(QString::fromLatin1(name.isEmpty() ? environmentName() : name));
}

int sessionGeneration() {
    // Code that keeps locale values can store this number and fetch them again when it has
    // changed.
    return generation;
}

QString getLocaleInfo(int32_t lcType) {
    // The locale is opened anew for each query, so a change of language or environment shows in
    // the next answer without a cache to clear.
    const UserLocale locale;
    if (locale.missing()) {
        const QLocale qt = sessionLocale();
        // Only the decimal separator and the short date are taken from Qt. Other values stay
        // empty, so currency then follows the fallbacks of the getters.
        if (lcType == LOCALE_SDECIMAL) return qt.decimalPoint();
        if (lcType == LOCALE_SSHORTDATE) return qt.dateFormat(QLocale::ShortFormat);
        return QString();
    }
    if (!locale.valid()) return QString();
    switch (lcType) {
    case LOCALE_SDECIMAL:
        return locale.text(RADIXCHAR);
    case LOCALE_SCURRENCY:
        return locale.text(CURRENCY_SYMBOL);
    case LOCALE_SMONDECIMALSEP:
        return locale.text(MON_DECIMAL_POINT);
    case LOCALE_SMONTHOUSANDSEP:
        return locale.text(MON_THOUSANDS_SEP);
    case LOCALE_ICURRDIGITS:
        return numberText(locale.number(FRAC_DIGITS));
    case LOCALE_ICURRENCY:
        return numberText(positiveCurrencyFormat(locale));
    case LOCALE_INEGCURR:
        return numberText(negativeCurrencyFormat(locale));
    case LOCALE_SSHORTDATE:
        return shortDatePattern(locale.text(D_FMT));
    default:
        return QString(); // the number digits and the leading zero are no POSIX values
    }
}

QString getDecimalSeparator() {
    return textOrFallback(LOCALE_SDECIMAL, ".");
}
int32_t getNumberOfDecimalDigits() {
    // getLocaleInfo has no case for this value, nor for the leading zero below, so the fallbacks 2
    // and 1 are what callers get.
    return numberOrFallback(LOCALE_IDIGITS, 2);
}
bool hasLeadingZero() {
    return numberOrFallback(LOCALE_ILZERO, 1) == 1;
}
QString getCurrencySymbol() {
    return textOrFallback(LOCALE_SCURRENCY, "$");
}
QString getMonetaryDecimalSeparator() {
    return textOrFallback(LOCALE_SMONDECIMALSEP, ".");
}
QString getMonetaryThousandSeparator() {
    return textOrFallback(LOCALE_SMONTHOUSANDSEP, ",");
}
int32_t getCurrencyDigits() {
    return numberOrFallback(LOCALE_ICURRDIGITS, 2);
}
int32_t getPositiveCurrencyFormat() {
    // The fallbacks here and in the next function belong together: 0 is "$1.1" and 1 is "-$1.1",
    // to match the "$" of getCurrencySymbol.
    return numberOrFallback(LOCALE_ICURRENCY, 0);
}
int32_t getNegativeCurrencyFormat() {
    return numberOrFallback(LOCALE_INEGCURR, 1);
}

QString getGeneralDatePattern() {
    QString pattern = textOrFallback(LOCALE_SSHORTDATE, "M/d/yy");
    // A two-digit year cannot tell 1925 from 2025: the general form writes four.
    qsizetype at = 0;
    // A "y" inside a quoted literal is not a year, so the scan keeps track of the quotes.
    bool quoted = false;
    for (; at < pattern.size(); ++at) {
        if (pattern[at] == u'\'') quoted = !quoted;
        if (quoted || pattern[at] != u'y') continue;
        qsizetype end = at;
        while (end < pattern.size() && pattern[end] == u'y') ++end;
        // In "dd.MM.yy" the run goes from 6 to 8, is shorter than four and is replaced, which
        // gives "dd.MM.yyyy". Only the first year field is treated; the loop ends after it.
        if (end - at < 4) pattern.replace(at, end - at, QStringLiteral("yyyy"));
        break;
    }
    return pattern;
}

QString formatGeneralDate(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return {};
    const QString time = QStringLiteral("HH:mm:ss");
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(getGeneralDatePattern());
    case QMetaType::QTime:
        return value.toTime().toString(time);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid()) return {};
        QString text = moment.date().toString(getGeneralDatePattern());
        // Midnight is taken as a date without a time, so 7 March 2025 at 00:00 under "dd.MM.yyyy"
        // is "07.03.2025", and at 08:30 it is "07.03.2025 08:30:00".
        if (moment.time() != QTime(0, 0)) text += u' ' + moment.time().toString(time);
        return text;
    }
    default:
        // A value that is not a date or time, a text that looks like a date included, gives an
        // empty text and is not parsed.
        return {};
    }
}

bool readsDayFirst() {
    QString letters = getGeneralDatePattern();
    // Quoted literals hold no field.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    // A literal such as 'de' holds a "d" that would otherwise be taken for the day. After this
    // "dd/MM/yyyy" finds the day at 0 and the month at 3 and is day first; "M/d/yyyy" finds them
    // at 2 and 0 and is not.
    letters.remove(quoted);
    const qsizetype day = letters.indexOf(u'd'), month = letters.indexOf(u'M');
    return day >= 0 && month >= 0 && day < month;
}

QString formatNumber(const QVariant &value) {
    QString text = vb::toText(value);
    const int type = value.typeId();
    // Only floating-point values get the locale's separator, 1.5 becoming "1,5" where that is a
    // comma. A text that holds a dot passes unchanged.
    if (type == QMetaType::Double || type == QMetaType::Float)
        text.replace(u'.', getDecimalSeparator());
    return text;
}

QString getShortDateFormat() {
    // Quoted literals of the pattern are written with double quotes in schema files.
    return textOrFallback(LOCALE_SSHORTDATE, "M/d/yy").replace(u'\'', u'"');
}

DateTimeNames getDateTimeNames() {
    DateTimeNames names;
    const UserLocale locale;
    if (locale.missing()) {
        const QLocale qt = sessionLocale();
        for (int day = 0; day < 7; ++day) { // Qt counts Monday 1 ... Sunday 7
            // The lists start with Sunday, as the C library's DAY_1 does, so index 0 asks Qt for
            // day 7 and indexes 1 to 6 match Qt's own count.
            names.dayNames += qt.dayName(day == 0 ? 7 : day, QLocale::LongFormat);
            names.shortDayNames += qt.dayName(day == 0 ? 7 : day, QLocale::ShortFormat);
        }
        for (int month = 1; month <= 12; ++month) {
            names.monthNames += qt.monthName(month, QLocale::LongFormat);
            names.shortMonthNames += qt.monthName(month, QLocale::ShortFormat);
        }
        const QString time = qt.timeFormat(QLocale::LongFormat);
        // An "a" or "A" in the time pattern marks a 12-hour clock. Without it the two designators
        // and the 12-hour format are left as DateTimeNames sets them up.
        if (time.contains(u'a') || time.contains(u'A')) {
            names.amDesignator = qt.amText();
            names.pmDesignator = qt.pmText();
            names.timeFormatAmPm = formatOfQtPattern(time);
        }
        // The C library branch below delivers "%" formats, so Qt's patterns are converted to give
        // callers one notation from both branches.
        names.dateFormat = formatOfQtPattern(qt.dateFormat(QLocale::ShortFormat));
        names.timeFormat = formatOfQtPattern(time);
        return names;
    }
    // With neither the C library nor a chosen language to go by, the names come back as
    // constructed, so callers must not count on seven days and twelve months.
    if (!locale.valid()) return names;
    static constexpr nl_item kDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static constexpr nl_item kShortDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4,
                                              ABDAY_5, ABDAY_6, ABDAY_7};
    static constexpr nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                            MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static constexpr nl_item kShortMonths[12] = {ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                                 ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                                 ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (nl_item item : kDays) names.dayNames += locale.text(item);
    for (nl_item item : kShortDays) names.shortDayNames += locale.text(item);
    for (nl_item item : kMonths) names.monthNames += locale.text(item);
    for (nl_item item : kShortMonths) names.shortMonthNames += locale.text(item);
    names.amDesignator = locale.text(AM_STR);
    names.pmDesignator = locale.text(PM_STR);
    names.dateFormat = locale.text(D_FMT);
    names.timeFormat = locale.text(T_FMT);
    names.timeFormatAmPm = locale.text(T_FMT_AMPM);
    return names;
}
} // namespace modLocale
