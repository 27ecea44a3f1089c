// Number, currency and date conventions of the session's locale, each with a fixed fallback for
// a value the locale does not give. One locale serves every date and number the programs show,
// print and read: the environment's (LC_ALL, then LC_TIME, then LANG, read afresh on every call)
// where its language is the one the session speaks, else that language's own (en_US, fr_FR,
// es_ES, nl_NL), under the C and POSIX locales too. Until a language is chosen the environment's
// serves. The text-file schema of the data sources takes its defaults from here.
#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace modLocale {
// The language the session speaks (a QLocale::Language; AnyLanguage: none chosen, the
// environment's locale serves). The language choice calls it once at start.
void useLanguage(int qtLanguage);
// The C library's name of the session's locale ("fr_FR.UTF-8"), or "" for the environment's.
QByteArray sessionLocaleName();
// The session's locale in Qt (names of days and months, its Qt's windows).
QLocale sessionLocale();
// Grows each time the session's language changes: a cache of the locale's values is stale.
int sessionGeneration();

// The locale values asked for, numbered as the schema code knows them.
enum LocaleValue : int32_t {
    LOCALE_SDECIMAL = 14,
    LOCALE_IDIGITS = 17,
    LOCALE_ILZERO = 18,
    LOCALE_SCURRENCY = 20,
    LOCALE_SMONDECIMALSEP = 22,
    LOCALE_SMONTHOUSANDSEP = 23,
    LOCALE_ICURRDIGITS = 25,
    LOCALE_ICURRENCY = 27,
    LOCALE_INEGCURR = 28,
    LOCALE_SSHORTDATE = 31,
};

// The value as text, or "" when the locale does not give it. Currency formats are the codes
// 0-3 (positive) and 0-15 (negative) of the schema files; the short date is a pattern of
// d, M, y letters with literal text in single quotes.
QString getLocaleInfo(int32_t lcType);

QString getDecimalSeparator();          // "."
int32_t getNumberOfDecimalDigits();     // 2
bool hasLeadingZero();                  // true
QString getCurrencySymbol();            // "$"
QString getMonetaryDecimalSeparator();  // "."
QString getMonetaryThousandSeparator(); // ","
int32_t getCurrencyDigits();            // 2
int32_t getPositiveCurrencyFormat();    // 0
int32_t getNegativeCurrencyFormat();    // 1
QString getShortDateFormat();           // "M/d/yy"; quotes as double quotes
// Whether the short date writes the day before the month ("dd/MM/yy"): dates of three numbers
// are read in that order alone.
bool readsDayFirst();

// The user's short date with the year in four digits ("M/d/yyyy"), as a pattern of Qt's date
// formatting (literal text in single quotes): the date of the general date form.
QString getGeneralDatePattern();
// A date, a time or both in the general date form: the date as getGeneralDatePattern writes it,
// followed by the time ("HH:mm:ss") unless it is midnight; a time alone as the time. The clock
// time as stored, without a conversion between zones. "" for anything that is no date or time.
QString formatGeneralDate(const QVariant &value);

// A value as the session writes it: a number with fractions as the runtime writes it ("2.37")
// with the locale's decimal separator ("2,37" in French); any other value as the runtime does.
QString formatNumber(const QVariant &value);

// The names and formats the session's locale writes dates and times with: weekdays Sunday first,
// months January first, the before- and after-noon designators, and the C library's date, time
// and 12-hour time formats (strftime fields such as "%d.%m.%Y"). Empty where the locale gives
// nothing (the designators of a 24-hour locale). A locale the C library lacks gives Qt's names.
struct DateTimeNames {
    QStringList dayNames, shortDayNames, monthNames, shortMonthNames;
    QString amDesignator, pmDesignator;
    QString dateFormat, timeFormat, timeFormatAmPm;
};
DateTimeNames getDateTimeNames();
} // namespace modLocale
