/*
 * Maps the numeric codes and type names of a text data source to the words written for them, and
 * fills list boxes with the same choices. The currency functions rest on two tables indexed by the
 * format code: one helper builds a single sample, another lists a whole table through it. Column
 * types are translated in both directions, and several names or codes share one result, so a round
 * trip may return a different name from the one put in. Nothing here keeps state between calls.
 */
#include "modDataSourceText.h"

#include "foundation/ControlAdapters.h"

#include <array>

namespace modDataSourceText {
namespace {
// Where the symbol "$" and the amount "1" stand in each of the locale's currency formats.
constexpr std::array<const char *, 4> kPositive{"$1", "1$", "$ 1", "1 $"};
// The position in the table is the format code, so entries may not be reordered or removed: code 1
// with the symbol "€" gives "-€1", code 8 gives "-1 €".
constexpr std::array<const char *, 16> kNegative{"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                 "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                 "$ -1", "1- $", "($ 1)", "(1 $)"};

template <size_t N>
QString sample(const std::array<const char *, N> &table, int32_t code, const QString &symbol) {
    // Blanks around the symbol are dropped so that spacing comes from the table alone: " kr " with
    // code 3 of the positive table gives "1 kr". A blank symbol or a code outside the table gives
    // a null string.
    const QString trimmed = symbol.trimmed();
    if (trimmed.isEmpty() || code < 0 || code >= int32_t(N)) return {};
    return QString::fromLatin1(table[size_t(code)]).replace(QLatin1Char('$'), trimmed);
}

// Rows are added in code order, so a row's index in the box is also its format code.
template <size_t N>
void fillSamples(controls::IListControl *box, const std::array<const char *, N> &table,
                 const QString &symbol, int32_t codeToSelect) {
    box->clear();
    for (int32_t code = 0; code < int32_t(N); ++code) {
        box->addItem(sample(table, code, symbol));
        if (code == codeToSelect) box->setListIndex(code);
    }
    // A code outside the table, such as -1, matches no row in the loop; a box still without a
    // selection then gets its first row.
    if (box->listIndex() < 0 && box->listCount() > 0) box->setListIndex(0);
}
} // namespace

QString getCharacterSetValue(int32_t characterSet, const QString &codePage) {
    switch (characterSet) {
    case 0:
        return QStringLiteral("ANSI");
    case 2:
        return QStringLiteral("UNICODE");
    case 3:
        // Code 3 is the one case that hands back the caller's own text, unchanged; code 1 and
        // unlisted codes end as "OEM".
        return codePage;
    default:
        return QStringLiteral("OEM");
    }
}

QString getFormatValue(int32_t format, const QString &delimiter) {
    switch (format) {
    case 0:
        return QStringLiteral("CSVDelimited");
    case 1:
        return QStringLiteral("TabDelimited");
    case 2:
        // The delimiter goes between the brackets as given: ";" yields "Delimited(;)".
        return QStringLiteral("Delimited(") + delimiter + QStringLiteral(")");
    case 3:
        return QStringLiteral("FixedLength");
    default:
        return {};
    }
}

QString getFixedFormatValue(int32_t flag) {
    return flag == 1 ? QStringLiteral("TrueFixedLength") : QStringLiteral("RaggedEdge");
}

QString getCurrencyPositiveFormatSample(int32_t code, const QString &symbol) {
    return sample(kPositive, code, symbol);
}

QString getCurrencyNegativeFormatSample(int32_t code, const QString &symbol) {
    return sample(kNegative, code, symbol);
}

void fillBoxWithCurrencyPositiveFormats(controls::IListControl *box, const QString &symbol,
                                        int32_t codeToSelect) {
    // A blank symbol still refills this box, with four empty rows.
    if (box) fillSamples(box, kPositive, symbol, codeToSelect);
}

void fillBoxWithCurrencyNegativeFormats(controls::IListControl *box, const QString &symbol,
                                        int32_t codeToSelect) {
    if (box && !symbol.trimmed().isEmpty()) fillSamples(box, kNegative, symbol, codeToSelect);
}

// Matching ignores case. Synonyms fall together, so "short" gives 2, which getColumnTypeName
// writes back as "Integer", and "float" gives 5, written back as "Double".
int16_t getDataTypeFromColumnType(const QString &columnType) {
    const QString name = columnType.toLower();
    if (name == QLatin1String("bit")) return 11;
    if (name == QLatin1String("byte")) return 17;
    if (name == QLatin1String("integer") || name == QLatin1String("short")) return 2;
    if (name == QLatin1String("single")) return 4;
    if (name == QLatin1String("long")) return 3;
    if (name == QLatin1String("double") || name == QLatin1String("float")) return 5;
    if (name == QLatin1String("currency")) return 6;
    if (name == QLatin1String("datetime") || name == QLatin1String("date")) return 7;
    if (name == QLatin1String("memo") || name == QLatin1String("longchar")) return 203;
    return 202; // "Text", "char" and every other name
}

QString getColumnTypeName(int32_t dataType) {
    switch (dataType) {
    case 2:
        return QStringLiteral("Integer");
    case 3:
        return QStringLiteral("Long");
    case 4:
        return QStringLiteral("Single");
    case 5:
        return QStringLiteral("Double");
    case 6:
        return QStringLiteral("Currency");
    case 7:
        return QStringLiteral("DateTime");
    case 11:
        return QStringLiteral("Bit");
    case 17:
        return QStringLiteral("Byte");
    // Both codes share one name, and reading "Memo" back gives 203, so 201 does not survive a
    // round trip.
    case 201:
    case 203:
        return QStringLiteral("Memo");
    default:
        return QStringLiteral("Text");
    }
}

void fillBoxWithColumnTypes(controls::IListControl *box) {
    if (!box) return;
    box->clear();
    // This order is the order of the rows. Each name listed here is turned back into the same code
    // by getDataTypeFromColumnType, which a new type has to keep up in both functions.
    for (int32_t type : {202, 3, 5, 6, 7, 203, 11, 17, 2, 4}) box->addItem(getColumnTypeName(type));
    box->setText(QStringLiteral("Text"));
}

QString getDataSourceTypeName() {
    return QStringLiteral("Text File (*.txt,*.csv,*.tab)");
}

QString getFileFilter() {
    // The filter alternates descriptions and patterns, parted by "|"; the type name serves as the
    // first description.
    return getDataSourceTypeName() + QStringLiteral("|*.txt;*.csv;*.tab") + QStringLiteral("|") +
           QStringLiteral("All files (*.*)|*.*");
}

bool isSupportedDataType(int32_t t) {
    return t == 2 || t == 3 || t == 4 || t == 5 || t == 6 || t == 11 || t == 17 || t == 135 ||
           t == 200 || t == 201;
}
} // namespace modDataSourceText
