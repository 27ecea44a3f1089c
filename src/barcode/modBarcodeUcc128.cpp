/*
 * Prepares UCC/EAN-128 element strings for the Code 128 encoder: brackets are removed, FNC1 tags
 * mark the start and the ends of variable-length elements, and the result is turned into symbol
 * values. Which elements vary in length is read from one shared identifier table, so it must be
 * installed before data are encoded. The remaining functions compute digits for the element
 * editors.
 */
#include "modBarcodeUcc128.h"

#include "BarcodeText.h"
#include "modBarcodeCode128.h"

#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "platform/ruvede/ruvedeCheckDigits.h"

#include <QStringList>

namespace modBarcodeUcc128 {
namespace {
// The static is created on first use, so the table can be installed at any point of program
// start-up.
std::shared_ptr<const UccAITable> &installedTable() {
    static std::shared_ptr<const UccAITable> table;
    return table;
}
} // namespace

void setUccAIDB(std::shared_ptr<const UccAITable> table) {
    installedTable() = std::move(table);
}

// Returns a shared owner, so a caller's table stays alive even if another is installed meanwhile.
std::shared_ptr<const UccAITable> getUccAIDB() {
    return installedTable();
}

QString getSymbolValues(const QString &data, int32_t codeSet) {
    QString prepared = data;
    insertFNC1CharsAndRemoveBrackets(prepared);
    // Set C carries digit pairs between the FNC1 characters: an element string whose runs are
    // not whole pairs (or hold other characters) would read as another number, so it has no
    // symbol at all.
    if (codeSet == modBarcodeCode128::SetC &&
        modBarcodeCode128::getRefinedData(prepared, codeSet) != prepared)
        return {};
    return modBarcodeCode128::getSymbolValues(prepared, codeSet);
}

// With 10 listed as variable in length, "(10)ABC(21)7" splits into "", "10)ABC" and "21)7" and
// becomes FNC1, "10ABC", FNC1, "217". Index 0 is the text before the first bracket, so the leading
// FNC1 belongs to index 1.
void insertFNC1CharsAndRemoveBrackets(QString &data) {
    const QString fnc1 = modBarcodeCode128::getFNC1Tag();
    const QStringList parts = data.split(u'(');
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty()) continue;
        if (i == 1) result += fnc1;
        result += modStringHandler::removeCharacter(part, QStringLiteral(")"));
        if (i < parts.size() - 1 && isVariableLengthElement(part)) result += fnc1;
    }
    data = result;
}

bool isVariableLengthElement(const QString &element) {
    const std::shared_ptr<const UccAITable> table = getUccAIDB();
    // Without a table, or for an identifier it does not list, the element counts as fixed and gets
    // no FNC1 after it.
    if (element.isEmpty() || !table) return false;
    const QString ai = element.section(u')', 0, 0);
    return table->isAIPresent(ai) && !table->getHasPredefinedLength(ai);
}

QString getDataCheckDigit(const QString &digits) {
    // The zero makes the length odd. Weights run from the rightmost digit, so a zero in front
    // leaves the sum unchanged.
    const QString odd = digits.size() % 2 == 0 ? u'0' + digits : digits;
    const int32_t check = ruvede::lbwGetUcc128DataCheckChar(barcodeText::toAnsi(odd));
    return check < 0 ? QString() : QString::number(check);
}

QString getDefaultLotOrDecimalDigit(const QString &data) {
    const qsizetype length = data.size();
    if (length == 0) return QStringLiteral("1");
    // Rounds the length up to an odd number of at least 3: lengths 1 to 3 give 1, 4 and 5 give 2,
    // 6 and 7 give 3.
    const qsizetype m = length <= 3                              ? 3
                        : modNumericHandler::isEven(int(length)) ? length + 1
                                                                 : length;
    return QString::number((m - 1) / 2);
}
} // namespace modBarcodeUcc128
