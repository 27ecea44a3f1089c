#include "clsBarcodeUcc128.h"

#include "clsBarcode.h"
#include "clsUccAIDB.h"

#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeUcc128.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {
constexpr SymbologyAnswers kUcc128Answers = {
    .identifier = "UCC/EAN 128",
    .defaultData = "(00)000000",
    .checkDigitAvailable = true,
    .checkDigitPresentByDefault = true,
};

QString padWithZeros(const QString &text, bool numeric, int32_t width) {
    // Numbers get their zeros in front, other data behind.
    return modStringHandler::padString(text, numeric ? 0 : 1, width, modStringHandler::PadZeros);
}

// The identifiers whose data is a date (and time), as the GS1 syntax dictionary's linters give
// them (data/gs1/gs1-syntax-dictionary.txt): one letter a component, a capital when the
// component may be left off. d: YYMMDD; 0: YYMMDD whose day may be 00 (the month's last day);
// t: HHMM; h: HH; m: MM minutes; s: SS seconds.
struct DatedIdentifier {
    const char *ai;
    const char *form;
};
constexpr DatedIdentifier kDatedIdentifiers[] = {
    {"11", "0"},   {"12", "0"},    {"13", "0"},    {"15", "0"},      {"16", "0"},
    {"17", "0"},   {"4324", "0t"}, {"4325", "0t"}, {"4326", "d"},    {"7003", "dt"},
    {"7006", "d"}, {"7007", "dD"}, {"7011", "dT"}, {"8008", "dhMS"},
};

bool isInRange(QStringView digits, int low, int high) {
    const int n = digits.toInt();
    return n >= low && n <= high;
}

bool isDate(QStringView yymmdd, bool dayZero) {
    const int year = yymmdd.mid(0, 2).toInt(), month = yymmdd.mid(2, 2).toInt();
    if (month < 1 || month > 12) return false;
    // Either century GS1 dates fall in (1951 to 2050) has its leap years every fourth year.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = month == 2 && year % 4 != 0 ? 28 : kDays[month - 1];
    return isInRange(yymmdd.mid(4, 2), dayZero ? 0 : 1, days);
}

// Data of a dated identifier holds real dates and times in its form; any other data is left to
// the identifier's length and digits.
bool isDatedDataValid(const QString &ai, const QString &data) {
    const auto it =
        std::find_if(std::begin(kDatedIdentifiers), std::end(kDatedIdentifiers),
                     [&](const DatedIdentifier &d) { return ai == QLatin1String(d.ai); });
    if (it == std::end(kDatedIdentifiers)) return true;
    QStringView rest(data);
    for (const char *c = it->form; *c; ++c) {
        const char kind = char(std::tolower(*c));
        const qsizetype length = kind == '0' || kind == 'd' ? 6 : kind == 't' ? 4 : 2;
        if (rest.isEmpty() && std::isupper(static_cast<unsigned char>(*c))) return true;
        if (rest.size() < length) return false;
        const QStringView part = rest.left(length);
        rest = rest.mid(length);
        const bool ok = kind == '0' || kind == 'd' ? isDate(part, kind == '0')
                        : kind == 't'
                            ? isInRange(part.left(2), 0, 23) && isInRange(part.mid(2), 0, 59)
                        : kind == 'h' ? isInRange(part, 0, 23)
                                      : isInRange(part, 0, 59);
        if (!ok) return false;
    }
    return rest.isEmpty();
}
} // namespace

clsBarcodeUcc128::clsBarcodeUcc128() : clsBarcodeCode128(kUcc128Answers) {}

std::vector<modEnumeratedFields::Field> clsBarcodeUcc128::getEnumeratedFields() const {
    return {{u"UCC 128", u"Code128CodeSet", 0, 3}};
}

template <typename Make>
QString clsBarcodeUcc128::kept(Kept &k, const QString &from, Make make) const {
    const std::shared_ptr<clsUccAIDB> table = modMisc::getUccAIDB();
    const uint64_t answers = table ? table->getAnswersStamp() : 0;
    if (k.made && k.answers == answers && k.codeSet == getCode128CodeSet() && k.from == from)
        return k.result;
    QString result = make();
    // Nothing is kept without a table, nor for data it refused (its reasons are shown again).
    k = {table && !result.isEmpty(), from, getCode128CodeSet(), answers, result};
    return result;
}

QString clsBarcodeUcc128::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    return kept(m_refined, data, [&] { return refineData(data); });
}

QString clsBarcodeUcc128::refineData(const QString &data) const {
    if (data.isEmpty()) return {};
    const std::shared_ptr<clsUccAIDB> table = modMisc::getUccAIDB();
    if (!table) return {};
    QString refined;
    const QStringList pieces = data.split(u'(');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        // Only the data's own first "(" has nothing before it; a "(" of an element's data
        // ("(10)AB(") would start an empty element that prints nothing.
        if (piece.isEmpty() && i == 0) continue;
        const QString element = refineElement(*table, piece);
        // An element that cannot be read makes the whole data invalid: the symbol would carry
        // another element string than the one typed.
        if (element.isEmpty()) return {};
        refined += element;
    }
    return refined;
}

QString clsBarcodeUcc128::refineElement(const clsUccAIDB &table, const QString &piece) const {
    const QStringList parts = piece.split(u')');
    const QString typed = parts.at(0);
    // An identifier the table does not know is never relabelled as another one; data holding
    // a ")" (a record's "AB)C") is never cut at it.
    if (!table.isAIPresent(typed) || parts.size() != 2) return {};
    QString stored = typed;
    clsUccAIDB::stripLotOrDecimalNumber(stored);
    std::shared_ptr<clsUccAIRow> row = table.getAISpec(stored);
    if (!row) row = table.getAISpec(typed);
    if (!row) return {};
    const int32_t length = int32_t(row->getAI().size());
    QString ai = modStringHandler::filterNumbers(typed.left(length));
    if (ai.size() < length) ai.resize(length, u'0');
    const QString data = refineElementData(*row, ai, parts.at(1));
    if (ai.isEmpty()) return {};
    return u'(' + ai + u')' + data;
}

QString clsBarcodeUcc128::refineElementData(const clsUccAIRow &row, QString &ai,
                                            const QString &data) const {
    if (ai.isEmpty()) return {};
    // Invalid data: the element, and so the whole data, refines to nothing.
    const auto invalid = [&ai] {
        ai.clear();
        return QString();
    };
    const bool numeric = row.getIsDataNumeric();
    // A number keeps its digits until its length is fixed (set C's "0" in front of an odd count
    // would shift a number of fixed length into another one). Data that would lose a character
    // is invalid, since the symbol would carry another value: a numeric element holding anything
    // but digits ("(3103)12.5" would weigh 0.125), other data the code set cannot carry as typed
    // (small letters in set A, letters in set C). So is an empty element: padding would invent a
    // value ("(01)" as GTIN 00000000000000).
    QString d = numeric ? modStringHandler::filterNumbers(data)
                        : modBarcodeCode128::getRefinedData(data, getCode128CodeSet());
    if (d.isEmpty() || d != data) return invalid();
    if (row.containsDecimalInfo()) {
        // The digit says where the decimal point stands. It is never moved: one outside the
        // family's own range (3107 of 310y) names an identifier there is none of, invalid data
        // as any other unknown identifier.
        const int32_t digit = modNumericHandler::getLongFromString(ai.right(1));
        if (digit < row.getDigitMin() || digit > row.getDigitMax()) return invalid();
    }
    const int32_t maxLength = row.getMaxLen();
    // Data longer than the identifier takes is never cut to another value.
    if (d.size() > maxLength) return invalid();
    if (!row.isVariableLen()) {
        if (row.getUsesDataCheckDigit()) {
            const QString typedCheck = d.size() == maxLength ? d.right(1) : QString();
            d = padWithZeros(d.left(maxLength - 1), numeric, maxLength - 1);
            d += modBarcodeUcc128::getDataCheckDigit(d);
            // A check digit typed with the data is never replaced by another one.
            if (!typedCheck.isEmpty() && d.right(1) != typedCheck) return invalid();
        } else {
            d = padWithZeros(d, numeric, maxLength);
        }
    } else if (row.containsLotNumber()) {
        if (d.size() % 2 == 0) d.prepend(u'0');
        const QString lotDigit = modBarcodeUcc128::getDefaultLotOrDecimalDigit(d);
        if (ai.right(1).compare(lotDigit, Qt::CaseInsensitive) != 0)
            ai = ai.left(ai.size() - 1) + lotDigit;
    } else if (d.size() < row.getMinLen()) {
        d = padWithZeros(d, numeric, row.getMinLen());
    }
    // A date never goes out as a day there is none of ("(17)991332").
    if (!isDatedDataValid(ai, d)) return invalid();
    return d;
}

QString clsBarcodeUcc128::getSymbolValues(const QString &refined) const {
    return kept(m_values, refined,
                [&] { return modBarcodeUcc128::getSymbolValues(refined, getCode128CodeSet()); });
}

QString clsBarcodeUcc128::makeBarStream(const QString &refined, bool includeCheckDigit) const {
    return modBarcodeCode128::getSymbolBarStream(getSymbolValues(refined), includeCheckDigit);
}

QString clsBarcodeUcc128::getReadableText(const QString &refined, const clsBarcode &barcode) const {
    const bool shown = barcode.getProperties().getHRTextProperties().getShowCheckdigit();
    return barcode.isCheckDigitIncluded() && shown ? refined + getCheckDigit(refined) : refined;
}
