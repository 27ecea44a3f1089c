#include "clsBarcodeUcc128.h"

#include "clsBarcode.h"
#include "clsUccAIDB.h"

#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeUcc128.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"

#include <algorithm>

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
} // namespace

clsBarcodeUcc128::clsBarcodeUcc128() : clsBarcodeCode128(kUcc128Answers) {}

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
