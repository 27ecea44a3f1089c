/*
 * Formats dates with a fixed table of patterns and keeps a list box in step with that table. Each
 * row shows a sample date, while its item data holds the index of the pattern, which is how a
 * selection is matched to a pattern later. The remaining functions convert pattern text between
 * its quoting and letter-case forms.
 */
#include "modDate.h"

#include "foundation/ControlAdapters.h"
#include "objects/modDateFormat.h"
#include "platform/ado/FieldValues.h"

#include <QStringList>
#include <array>

namespace modDate {
namespace {
// The last, year first (ISO 8601), is the form of dates written by programs and databases.
constexpr std::array<const char *, 13> kPatterns{
    "M/d/yy",    "MM/dd/yy",      "M/d/yyyy",       "MM/dd/yyyy",
    "d/M/yy",    "dd/MM/yy",      "d/M/yyyy",       "dd/MM/yyyy",
    "dd-MMM-yy", "MMMM dd, yyyy", "ddd, MMM d, yy", "dddd, MMMM dd, yyyy",
    "yyyy-MM-dd"};
} // namespace

QString formatDate(const QString &date, const QString &pattern, bool upperCase) {
    const QDateTime value = ado::parseDateText(date);
    if (!value.isValid()) return {};
    const QString text = modDateFormat::format(value, pattern, modDateFormat::userLocale());
    // Upper-casing comes after formatting, since in the pattern it would change the meaning of the
    // letters: "dd-MMM-yy" for 2024-03-05 gives "05-MAR-24" in English.
    return upperCase ? text.toUpper() : text;
}

void fillBoxWithDateFormats(controls::IListControl *box, const QString &sampleDate,
                            int32_t indexToSelect) {
    if (!box) return;
    box->clear();
    for (int32_t index = 0; index < int32_t(kPatterns.size()); ++index) {
        box->addItem(formatDate(sampleDate, getDateFormat(index), false));
        // The row's text is only a sample, so selectDateFormat needs this index to find the
        // pattern again.
        box->setItemData(box->listCount() - 1, index);
        if (index == indexToSelect) box->setListIndex(box->listCount() - 1);
    }
    if (box->listIndex() < 0 && box->listCount() > 0) box->setListIndex(0);
}

// The comparison is exact, so "m/d/yy" is not found unless normalizeDateFormat has made it
// "M/d/yy". Without a match the first row is selected and the answer is still false.
bool selectDateFormat(controls::IListControl *box, const QString &pattern) {
    if (!box) return false;
    for (int i = 0; i < box->listCount(); ++i)
        if (getDateFormat(box->itemData(i)) == pattern) {
            box->setListIndex(i);
            return true;
        }
    if (box->listCount() > 0) box->setListIndex(0);
    return false;
}

QString getDateFormat(int32_t index) {
    if (index < 0 || index >= int32_t(kPatterns.size())) index = 0;
    return QString::fromLatin1(kPatterns[size_t(index)]);
}

QString normalizeDateFormat(const QString &pattern) {
    // Splitting at the quotes puts text outside them at even positions and literal text at odd
    // ones: D "Day" mm becomes d "Day" MM, with the D of "Day" untouched.
    const QStringList parts = pattern.split(QLatin1Char('"'));
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0) {
            QString part = parts[i];
            for (QChar &c : part) {
                if (c == QLatin1Char('D'))
                    c = QLatin1Char('d');
                else if (c == QLatin1Char('m'))
                    c = QLatin1Char('M');
                else if (c == QLatin1Char('Y'))
                    c = QLatin1Char('y');
            }
            result += part;
        } else {
            result += QLatin1Char('"') + parts[i];
            // A closing quote is added only if one was there, so a pattern with an unclosed quote
            // keeps it unclosed.
            if (i + 1 < parts.size()) result += QLatin1Char('"');
        }
    }
    return result;
}

QString replaceApostrophesWithQuotes(const QString &text) {
    return QString(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

QString replaceQuotesWithApostrophes(const QString &text) {
    return QString(text).replace(QLatin1Char('"'), QLatin1Char('\''));
}
} // namespace modDate
