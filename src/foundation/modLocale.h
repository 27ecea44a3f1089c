// Number, currency and date conventions of the user's locale (the LC_* and LANG variables of
// the environment, read afresh on every call), each with a fixed fallback for a value the
// locale does not give. The text-file schema of the data sources takes its defaults from here.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace modLocale {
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

// The user's short date with the year in four digits ("M/d/yyyy"), as a pattern of Qt's date
// formatting (literal text in single quotes): the date of the general date form.
QString getGeneralDatePattern();
// A date, a time or both in the general date form: the date as getGeneralDatePattern writes it,
// followed by the time ("HH:mm:ss") unless it is midnight; a time alone as the time. The clock
// time as stored, without a conversion between zones. "" for anything that is no date or time.
QString formatGeneralDate(const QVariant &value);

// The names and formats the user's locale writes dates and times with: weekdays Sunday first,
// months January first, the before- and after-noon designators, and the C library's date, time
// and 12-hour time formats (strftime fields such as "%d.%m.%Y"). Empty where the locale gives
// nothing (the designators of a 24-hour locale).
struct DateTimeNames {
    QStringList dayNames, shortDayNames, monthNames, shortMonthNames;
    QString amDesignator, pmDesignator;
    QString dateFormat, timeFormat, timeFormatAmPm;
};
DateTimeNames getDateTimeNames();
} // namespace modLocale
