// Dates and times as the date and time objects print them: our own formatter of the pattern
// language the user types ("M/D/YY", "DDDD, MMMM DD, YYYY", "HH:MM:SS AMPM"), with the names,
// separators and designators of a locale handed in, and the date arithmetic of the formulas.
//
// Tokens, matched without regard to letter case, the longest first:
//   D DD         day of the month, without / with a leading zero
//   DDD DDDD     weekday name, short / full
//   M MM         month number; minutes when it follows an hour token (at most one separator
//                or other character between)
//   MMM MMMM     month name, short / full
//   YY YYYY      year, two / four digits;  Y day of the year
//   H HH         hour, 0-23, or 1-12 when the pattern holds a designator token
//   N NN, S SS   minutes, seconds
//   W WW, Q      weekday number (Sunday 1), week of the year (weeks start on Sunday, the first
//                holds 1 January), quarter
//   AMPM         the locale's designator; AM/PM and A/P write those letters in the pattern's case
//   / :          the locale's date and time separators
//   "text", \c   literal text, a literal character
// Any other character is copied unchanged.
//
// Date-time values are QDateTime in UTC used as a local time without a zone (no daylight-saving
// jumps); a value of a time of day alone lies on the zero date, 30 December 1899.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

// The values of the user's settings that dates and times are written with, and the decimal
// separator of numbers merged into texts.
struct DateTimeLocale {
    QStringList dayNames, shortDayNames;     // Sunday first
    QStringList monthNames, shortMonthNames; // January first
    QString dateSeparator = QStringLiteral("/");
    QString timeSeparator = QStringLiteral(":");
    QString amDesignator = QStringLiteral("AM");
    QString pmDesignator = QStringLiteral("PM");
    // The general date-time form: a value's date and time in these patterns (of the language
    // above), the date left out on the zero date and the time at midnight.
    QString shortDatePattern = QStringLiteral("M/D/YYYY");
    QString longTimePattern = QStringLiteral("H:NN:SS AMPM");
    QString decimalSeparator = QStringLiteral(".");

    // English names, "/" and ":", "AM" and "PM".
    static DateTimeLocale english();
    // The session's locale (modLocale: the environment's where it speaks the chosen language,
    // else that language's own); English where it gives nothing.
    static DateTimeLocale fromEnvironment();
};

namespace modDateFormat {
// 30 December 1899: the date of a time of day alone.
QDate zeroDate();
QDateTime makeValue(const QDate &date, const QTime &time);

// The value written with the pattern.
QString format(const QDateTime &value, const QString &pattern, const DateTimeLocale &locale);
// The value in the general date-time form.
QString generalText(const QDateTime &value, const DateTimeLocale &locale);

// Adds amount units of the interval ("yyyy" years, "q" quarters, "m" months, "y", "d" and "w"
// days, "ww" weeks, "h" hours, "n" minutes, "s" seconds; any letter case). Months and years
// keep the day of the month or take the last day of a shorter month. False, with the value
// unchanged, for an unknown interval or a result outside the years 100 to 9999.
bool addInterval(QDateTime &value, const QString &interval, int64_t amount);

// The text of a date or time object: the value moved by the formula (0 unchanged, 1 plus the
// adjustment, 2 minus it; an adjustment that cannot be applied leaves the value), written with
// the pattern (an empty pattern gives the general form); any other formula gives empty text.
QString generateText(const QDateTime &value, int32_t formula, int32_t adjustment,
                     const QString &unit, const QString &pattern, const DateTimeLocale &locale);

// The locale dates and times are printed with: the session's (modLocale), read when first
// needed and again when the session's language changes, unless one was set (tests and the programs
// may set their own; none goes back to the environment's).
const DateTimeLocale &userLocale();
void setUserLocale(const DateTimeLocale *locale);
} // namespace modDateFormat
