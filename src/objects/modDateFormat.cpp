/*
 * Writes date-time values as text from a pattern, moves them by calendar intervals and decides
 * which locale supplies names, separators and designators. tokenize cuts a pattern into tokens,
 * and format then appends the text of each one. The locale's formats arrive in the C library's
 * percent notation; expanded, separatorOf and patternOfFormat turn them, in that order, into the
 * same pattern language, so that generalText can print through format as well. The state kept
 * between calls is the locale: one set explicitly, which wins, and a session copy renewed when the
 * session generation changes.
 */
#include "modDateFormat.h"

#include "foundation/modLocale.h"

#include <QTimeZone>
#include <optional>
#include <vector>

namespace {
// What a token prints. The token's count then picks the form, such as 2 for a leading zero or 3
// for a short name. For the letters Y and W the run length also picks the kind.
enum class Kind {
    Literal,
    Day,       // count 1-4
    Month,     // count 1-4
    Year,      // count 4 or 2
    DayOfYear, // a single Y
    Hour,      // count 1-2
    Minute,    // count 1-2 (N, or M after an hour)
    Second,    // count 1-2
    Weekday,
    WeekOfYear,
    Quarter,
    Designator,      // the locale's AM or PM
    FixedDesignator, // "AM/PM" or "A/P" as written: text holds the two halves
    DateSeparator,
    TimeSeparator,
};

struct Token {
    Token(Kind k, int n = 1, QString t = {}) : kind(k), count(n), text(std::move(t)) {}
    Kind kind;
    int count;
    QString text; // literal text, or the designator halves "AM/PM"
};

// Length of the run of one letter from i on, ignoring case, so "Mm" counts as 2. The index must
// lie inside the pattern; the result is then at least 1.
int runOf(const QString &pattern, qsizetype i) {
    const QChar c = pattern[i].toUpper();
    int n = 0;
    while (i + n < pattern.size() && pattern[i + n].toUpper() == c) ++n;
    return n;
}

bool startsWithAt(const QString &pattern, qsizetype i, QLatin1StringView token) {
    return QStringView(pattern).mid(i).startsWith(token, Qt::CaseInsensitive);
}

// Works in two passes. The first goes left to right and tries quoted text, escapes, designators
// and letter runs in that order; the second turns some months into minutes, which needs the
// neighbouring tokens. "HH:MM" first yields hour, time separator, month and ends as hour, time
// separator, minute.
std::vector<Token> tokenize(const QString &pattern) {
    std::vector<Token> tokens;
    // Neighbouring literal pieces are joined into one token, and the minute rule below relies on
    // it: in "H, M" the comma and the blank form one literal of two characters, so M stays a
    // month.
    auto literal = [&](const QString &text) {
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Kind::Literal, 1, text});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const char16_t u = c.toUpper().unicode();
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            // A quote left open takes the rest of the pattern as literal text; end + 1 then lies
            // past the end and stops the loop.
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == u'\\') {
            // A backslash at the very end has no character to protect and prints nothing.
            if (i + 1 < pattern.size()) literal(pattern.mid(i + 1, 1));
            i += 2;
            continue;
        }
        // Designators are tested before the letter switch, which would copy the A as text and take
        // the M for a month.
        if (startsWithAt(pattern, i, QLatin1StringView("AMPM"))) {
            tokens.push_back({Kind::Designator});
            i += 4;
            continue;
        }
        if (startsWithAt(pattern, i, QLatin1StringView("AM/PM")) ||
            startsWithAt(pattern, i, QLatin1StringView("A/P"))) {
            // The second character tells the forms apart: M means the five characters of "AM/PM",
            // a slash the three of "A/P". The slice keeps the pattern's letter case, so "am/pm"
            // prints small letters.
            const qsizetype length = pattern[i + 1].toUpper() == u'M' ? 5 : 3;
            tokens.push_back({Kind::FixedDesignator, 1, pattern.mid(i, length)});
            i += length;
            continue;
        }
        // A run longer than the longest form is split, because the loop comes back for what is
        // left: "DDDDD" gives a full weekday name and then a day number.
        const int run = runOf(pattern, i);
        int used = 0;
        switch (u) {
        case u'D':
            used = std::min(run, 4);
            tokens.push_back({Kind::Day, used});
            break;
        case u'M':
            used = std::min(run, 4);
            tokens.push_back({Kind::Month, used});
            break;
        case u'Y':
            // Three letters have no form of their own: "YYY" gives a two-digit year, and the
            // remaining Y the day of the year.
            used = run >= 4 ? 4 : run >= 2 ? 2 : 1;
            tokens.push_back({used == 1 ? Kind::DayOfYear : Kind::Year, used});
            break;
        case u'H':
            used = std::min(run, 2);
            tokens.push_back({Kind::Hour, used});
            break;
        case u'N':
            used = std::min(run, 2);
            tokens.push_back({Kind::Minute, used});
            break;
        case u'S':
            used = std::min(run, 2);
            tokens.push_back({Kind::Second, used});
            break;
        case u'W':
            used = std::min(run, 2);
            tokens.push_back({used == 2 ? Kind::WeekOfYear : Kind::Weekday, used});
            break;
        case u'Q':
            used = 1;
            tokens.push_back({Kind::Quarter});
            break;
        case u'/':
            used = 1;
            tokens.push_back({Kind::DateSeparator});
            break;
        case u':':
            used = 1;
            tokens.push_back({Kind::TimeSeparator});
            break;
        default:
            used = 1;
            literal(QString(c));
            break;
        }
        i += used;
    }
    // M and MM after an hour token, with at most one separator or character between, are
    // minutes.
    for (size_t k = 1; k < tokens.size(); ++k) {
        Token &t = tokens[k];
        // Month names, counts 3 and 4, stay months even after an hour.
        if (t.kind != Kind::Month || t.count > 2) continue;
        const Token &before = tokens[k - 1];
        const bool oneBetween = before.kind == Kind::TimeSeparator ||
                                before.kind == Kind::DateSeparator ||
                                (before.kind == Kind::Literal && before.text.size() == 1);
        // The test k >= 2 guards the access to tokens[k - 2]. In "H:M:M" only the first M becomes
        // minutes: two tokens before the second M there is by then a minute, not an hour.
        if (before.kind == Kind::Hour || (oneBetween && k >= 2 && tokens[k - 2].kind == Kind::Hour))
            t.kind = Kind::Minute;
    }
    return tokens;
}

// The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 still gives "12".
QString number(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// An index outside the list gives empty text. That covers an invalid date, whose month 0 becomes
// index -1, and a name list with too few entries.
QString nameAt(const QStringList &names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// The C library's date or time format written in the pattern language: its separator as the
// separator token, other letters quoted.
QString patternOfFormat(const QString &format, QChar separator, QChar separatorToken) {
    // With "." as separator and "/" as its token, "%d.%m.%Y" becomes "DD/MM/YYYY"; when printed,
    // the dot comes back from the locale's dateSeparator.
    QString pattern;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            QChar field = format[++i];
            // E and O are the C library's modifiers for alternative forms. They are skipped and
            // the next character decides, so "%Ey" counts as "%y".
            if ((field == u'E' || field == u'O') && i + 1 < format.size()) field = format[++i];
            switch (field.unicode()) {
            case 'd':
                pattern += QStringLiteral("DD");
                break;
            case 'e':
                pattern += QStringLiteral("D");
                break;
            case 'm':
                pattern += QStringLiteral("MM");
                break;
            case 'y':
                pattern += QStringLiteral("YY");
                break;
            case 'Y':
                pattern += QStringLiteral("YYYY");
                break;
            case 'b':
            case 'h':
                pattern += QStringLiteral("MMM");
                break;
            case 'B':
                pattern += QStringLiteral("MMMM");
                break;
            case 'a':
                pattern += QStringLiteral("DDD");
                break;
            case 'A':
                pattern += QStringLiteral("DDDD");
                break;
            // Both clocks give the same token: in the pattern language a designator, not the hour
            // token, decides between 12 and 24 hours.
            case 'H':
            case 'I':
                pattern += QStringLiteral("HH");
                break;
            case 'k':
            case 'l':
                pattern += QStringLiteral("H");
                break;
            // NN and not MM, which would be read as a month unless an hour stood close before it.
            case 'M':
                pattern += QStringLiteral("NN");
                break;
            case 'S':
                pattern += QStringLiteral("SS");
                break;
            case 'p':
            case 'P':
                pattern += QStringLiteral("AMPM");
                break;
            case 'n':
            case 't':
                pattern += u' ';
                break;
            case '%':
                pattern += QStringLiteral("\\%");
                break;
            default:
                break; // a field no pattern token stands for
            }
        } else if (c == separator) {
            pattern += separatorToken;
        } else if (c.isLetterOrNumber() || c == u'"' || c == u'\\' || c == u'/' || c == u':') {
            // Unescaped, these could be read as tokens or quoting: the "h" of "%Hh%M" becomes "\h"
            // and prints as a letter. A slash or colon comes here only when it is not the
            // separator, so it has to print as itself.
            pattern += u'\\';
            pattern += c;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

// The composite fields spelt out.
QString expanded(QString format, const QString &amPmFormat) {
    // Has to run before separatorOf and patternOfFormat, which know single fields only: a bare
    // "%D" would show no separator and then be dropped as an unknown field.
    format.replace(QStringLiteral("%D"), QStringLiteral("%m/%d/%y"));
    format.replace(QStringLiteral("%F"), QStringLiteral("%Y-%m-%d"));
    format.replace(QStringLiteral("%T"), QStringLiteral("%H:%M:%S"));
    format.replace(QStringLiteral("%R"), QStringLiteral("%H:%M"));
    format.replace(QStringLiteral("%r"),
                   amPmFormat.isEmpty() ? QStringLiteral("%I:%M:%S %p") : amPmFormat);
    return format;
}

// The first character between the fields that is no letter, digit or blank.
QChar separatorOf(const QString &format, QChar fallback) {
    // The character after a percent sign is skipped with it. "%d. %m. %Y" gives the dot, while
    // "%Hh%M" has only a letter between its fields and gives the fallback.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%') {
            ++i;
            continue;
        }
        const QChar c = format[i];
        if (!c.isLetterOrNumber() && !c.isSpace()) return c;
    }
    return fallback;
}

// Holds the locale given to setUserLocale; while it is empty, userLocale answers with the
// session's.
std::optional<DateTimeLocale> &explicitLocale() {
    static std::optional<DateTimeLocale> locale;
    return locale;
}
} // namespace

DateTimeLocale DateTimeLocale::english() {
    // Only the names are filled in; separators, designators and patterns keep the defaults of the
    // struct's members.
    DateTimeLocale l;
    l.dayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                  QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                  QStringLiteral("Thursday"), QStringLiteral("Friday"),
                  QStringLiteral("Saturday")};
    l.shortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                       QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                       QStringLiteral("Sat")};
    l.monthNames = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    for (const QString &month : l.monthNames) l.shortMonthNames += month.left(3);
    return l;
}

DateTimeLocale DateTimeLocale::fromEnvironment() {
    // Starts from English and replaces it group by group, so a group the session leaves empty
    // keeps a usable value.
    DateTimeLocale l = english();
    l.decimalSeparator = modLocale::getDecimalSeparator();
    const modLocale::DateTimeNames names = modLocale::getDateTimeNames();
    // The names are taken only as a full set of seven without gaps, and the short names come along
    // with them, so long and short names are not mixed from two sources.
    if (names.dayNames.size() == 7 && !names.dayNames.contains(QString())) {
        l.dayNames = names.dayNames;
        l.shortDayNames = names.shortDayNames;
    }
    if (names.monthNames.size() == 12 && !names.monthNames.contains(QString())) {
        l.monthNames = names.monthNames;
        l.shortMonthNames = names.shortMonthNames;
    }
    // A 24-hour locale has no designators; its patterns then hold none either.
    l.amDesignator = names.amDesignator;
    l.pmDesignator = names.pmDesignator;
    if (!names.dateFormat.isEmpty()) {
        // Separator and pattern must come from the same format, since the pattern holds only a
        // token where the separator stood: "%Y-%m-%d" gives "-" and "YYYY/MM/DD", which prints 5
        // March 2024 as 2024-03-05.
        const QString format = expanded(names.dateFormat, names.timeFormatAmPm);
        const QChar separator = separatorOf(format, u'/');
        l.dateSeparator = QString(separator);
        l.shortDatePattern = patternOfFormat(format, separator, u'/');
    }
    if (!names.timeFormat.isEmpty()) {
        const QString format = expanded(names.timeFormat, names.timeFormatAmPm);
        const QChar separator = separatorOf(format, u':');
        l.timeSeparator = QString(separator);
        l.longTimePattern = patternOfFormat(format, separator, u':');
    }
    return l;
}

namespace modDateFormat {
QDate zeroDate() {
    return QDate(1899, 12, 30);
}

QDateTime makeValue(const QDate &date, const QTime &time) {
    return QDateTime(date, time, QTimeZone::utc());
}

QString format(const QDateTime &value, const QString &pattern, const DateTimeLocale &locale) {
    const std::vector<Token> tokens = tokenize(pattern);
    // Hours count to 12 when the pattern marks the half of the day: a fixed pair always, the
    // user's designators only when the locale has them (a 24-hour locale's are empty, and a
    // 12-hour time without its marker would be read wrongly).
    bool twelveHours = false;
    const bool localeMarks = !locale.amDesignator.isEmpty() || !locale.pmDesignator.isEmpty();
    // The whole pattern is searched before anything is printed, because the designator can follow
    // the hour it changes, as in "H:NN AMPM".
    for (const Token &t : tokens)
        if (t.kind == Kind::FixedDesignator || (t.kind == Kind::Designator && localeMarks))
            twelveHours = true;
    const QDate date = value.date();
    const QTime time = value.time();
    // Qt counts Monday as 1 and Sunday as 7; the remainder makes Sunday 0, matching name lists
    // that begin with Sunday.
    const int sundayFirst = date.dayOfWeek() % 7; // 0 Sunday ... 6 Saturday
    const bool beforeNoon = time.hour() < 12;
    QString text;
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Kind::Literal:
            text += t.text;
            break;
        case Kind::Day:
            // For counts 1 and 2 the count doubles as the minimum width of the number; 3 and 4
            // choose a name.
            if (t.count <= 2)
                text += number(date.day(), t.count);
            else
                text += nameAt(t.count == 3 ? locale.shortDayNames : locale.dayNames, sundayFirst);
            break;
        case Kind::Month:
            if (t.count <= 2)
                text += number(date.month(), t.count);
            else
                text += nameAt(t.count == 3 ? locale.shortMonthNames : locale.monthNames,
                               date.month() - 1);
            break;
        case Kind::Year:
            text += t.count == 4 ? number(date.year(), 4) : number(date.year() % 100, 2);
            break;
        case Kind::DayOfYear:
            text += QString::number(date.dayOfYear());
            break;
        case Kind::Hour: {
            int hour = time.hour();
            // 13 becomes 1, while 0 and 12 both leave remainder 0 and print as 12.
            if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
            text += number(hour, t.count);
            break;
        }
        case Kind::Minute:
            text += number(time.minute(), t.count);
            break;
        case Kind::Second:
            text += number(time.second(), t.count);
            break;
        case Kind::Weekday:
            text += QString::number(sundayFirst + 1);
            break;
        case Kind::WeekOfYear: {
            // The weekday of 1 January is the number of days by which the first week began
            // earlier. In 2024 it is a Monday, so 1: Saturday 6 January gives (5 + 1) / 7 + 1 = 1
            // and Sunday 7 January (6 + 1) / 7 + 1 = 2.
            const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;
            text += QString::number((date.dayOfYear() - 1 + firstWeekday) / 7 + 1);
            break;
        }
        case Kind::Quarter:
            // Integer division groups the months by three: March gives 2 / 3 + 1 = 1, April 3 / 3
            // + 1 = 2.
            text += QString::number((date.month() - 1) / 3 + 1);
            break;
        case Kind::Designator:
            text += beforeNoon ? locale.amDesignator : locale.pmDesignator;
            break;
        case Kind::FixedDesignator: {
            const qsizetype slash = t.text.indexOf(u'/');
            text += beforeNoon ? t.text.left(slash) : t.text.mid(slash + 1);
            break;
        }
        case Kind::DateSeparator:
            text += locale.dateSeparator;
            break;
        case Kind::TimeSeparator:
            text += locale.timeSeparator;
            break;
        }
    }
    return text;
}

QString generalText(const QDateTime &value, const DateTimeLocale &locale) {
    const bool zeroDay = value.date() == zeroDate();
    const bool midnight = value.time() == QTime(0, 0);
    // Tested before midnight, so a value that is both still prints its time: "12:00:00 AM" in the
    // English locale.
    if (zeroDay) return format(value, locale.longTimePattern, locale);
    if (midnight) return format(value, locale.shortDatePattern, locale);
    return format(value, locale.shortDatePattern, locale) + u' ' +
           format(value, locale.longTimePattern, locale);
}

// The result is built in moved and assigned to value only after the last check, which is how a
// refused call leaves the value as it was.
bool addInterval(QDateTime &value, const QString &interval, int64_t amount) {
    const QString unit = interval.toLower();
    const QDate date = value.date();
    const QTime time = value.time();
    // Far beyond the years 100 to 9999 either way: refused before any arithmetic.
    constexpr int64_t kMaxYears = 20000;
    QDateTime moved;
    if (unit == u"yyyy" || unit == u"q" || unit == u"m") {
        // Years and quarters are counted in months so that one addMonths call settles short months
        // for all three: 31 January 2023 plus one month is 28 February.
        const int64_t months = unit == u"yyyy" ? amount * 12 : unit == u"q" ? amount * 3 : amount;
        // The limit of 240000 months also keeps the cast to int below within range.
        if (months > kMaxYears * 12 || months < -kMaxYears * 12) return false;
        moved = makeValue(date.addMonths(int(months)), time);
    } else if (unit == u"y" || unit == u"d" || unit == u"w" || unit == u"ww") {
        const int64_t days = unit == u"ww" ? amount * 7 : amount;
        if (days > kMaxYears * 366 || days < -kMaxYears * 366) return false;
        moved = makeValue(date.addDays(days), time);
    } else if (unit == u"h" || unit == u"n" || unit == u"s") {
        const int64_t scale = unit == u"h" ? 3600 : unit == u"n" ? 60 : 1;
        moved = value.addSecs(amount * scale);
    } else {
        return false;
    }
    if (!moved.isValid() || moved.date().year() < 100 || moved.date().year() > 9999) return false;
    value = moved;
    return true;
}

QString generateText(const QDateTime &value, int32_t formula, int32_t adjustment,
                     const QString &unit, const QString &pattern, const DateTimeLocale &locale) {
    QDateTime moved = value;
    switch (formula) {
    case 0:
        break;
    case 1:
        addInterval(moved, unit, adjustment);
        break;
    case 2:
        // Widened before the sign changes, because the lowest 32-bit number has no positive
        // counterpart in 32 bits.
        addInterval(moved, unit, -int64_t(adjustment));
        break;
    default:
        return QString();
    }
    return pattern.isEmpty() ? generalText(moved, locale) : format(moved, pattern, locale);
}

// The reference points at shared storage that setUserLocale or a change of session language can
// alter, so a caller that needs a stable locale should copy it.
const DateTimeLocale &userLocale() {
    if (explicitLocale()) return *explicitLocale();
    // Read again once the session's language is chosen (or changed).
    static DateTimeLocale session = DateTimeLocale::fromEnvironment();
    static int generation = modLocale::sessionGeneration();
    if (generation != modLocale::sessionGeneration()) {
        generation = modLocale::sessionGeneration();
        session = DateTimeLocale::fromEnvironment();
    }
    return session;
}

void setUserLocale(const DateTimeLocale *locale) {
    // The locale is copied, so the caller's object need not outlive the call.
    if (locale)
        explicitLocale() = *locale;
    else
        explicitLocale().reset();
}
} // namespace modDateFormat
