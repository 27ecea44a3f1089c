// The thirteen date patterns offered for the dates of a text data source, and the patterns'
// stored form: literal text between apostrophes in "schema.ini", between double quotes here.
#pragma once
#include <QString>
#include <cstdint>

namespace controls {
class IListControl;
}

namespace modDate {
// The date (its text: "yyyy-MM-dd" or "m/d/yyyy", a time allowed) written with the pattern in
// the user's language; empty when the text is no date.
QString formatDate(const QString &date, const QString &pattern, bool upperCase);
void fillBoxWithDateFormats(controls::IListControl *box, const QString &sampleDate,
                            int32_t indexToSelect);
bool selectDateFormat(controls::IListControl *box, const QString &pattern);
QString getDateFormat(int32_t index); // "M/d/yy" for an index outside 0 to 11
// Day, month and year letters outside double quotes written d, M and y.
QString normalizeDateFormat(const QString &pattern);
QString replaceApostrophesWithQuotes(const QString &text);
QString replaceQuotesWithApostrophes(const QString &text);
} // namespace modDate
