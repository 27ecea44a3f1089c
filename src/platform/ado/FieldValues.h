// Values as the rowsets hand them out, by the field's data type: whole numbers as int (qlonglong
// for the 8-byte types), fractions and currency as double, flags as bool, dates as QDateTime
// in UTC used as a time without a zone (QDate, QTime for the date-only and time-only types), texts
// as QString, binary data as QByteArray, Null as ado::null(). Dates travel to the database as ISO
// text: "yyyy-MM-dd" at midnight, "yyyy-MM-dd hh:mm:ss" otherwise.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ado {
// The value converted to what a field of that type holds; a value that does not convert stays
// as it is (the database keeps what it was given).
QVariant toFieldValue(int type, const QVariant &value);
// A date (and time) as the database stores it.
QString toIsoDateText(const QDateTime &value);
// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss]" (or with "T"), and the program's literal form
// "m/d/yy", "m/d/yyyy" with an optional "h:mm[:ss]" and "AM"/"PM" (two-digit years 00 to 29
// are 2000 to 2029, 30 to 99 are 1930 to 1999). An invalid QDateTime when it is none of these.
QDateTime parseDateText(const QString &text);
// parseDateText's reading as a date and a time (midnight for a date alone); false when the text
// is no date.
bool parseDateParts(QStringView text, QDate &date, QTime &time);
// The date and time as toIsoDateText writes them, in ASCII into out (room for 19 characters):
// the number of characters, 0 for a date it does not write digit by digit (years before 1 or
// after 9999, an invalid date).
qsizetype writeIsoDate(QDate date, QTime time, char *out);
// Only the forms the database stores ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss"), read from the bytes
// as they are; recognised is false for any other text.
QDateTime parseStoredDate(QLatin1StringView text, bool &recognised);
} // namespace ado
