// UCC/EAN-128 data: elements "(" AI ")" data become Code 128 data with FNC1 characters where the
// standard wants them, and the element editors' data check digit and proposed digit.
#pragma once
#include "UccAITable.h"

#include <QString>
#include <memory>

namespace modBarcodeUcc128 {
// The process-wide application-identifier table; none until one is installed.
void setUccAIDB(std::shared_ptr<const UccAITable> table);
std::shared_ptr<const UccAITable> getUccAIDB();

// Code 128 symbol values of the data after FNC1 insertion, in the code set (0 automatic); ""
// in set C when a run between FNC1 characters is not whole digit pairs.
QString getSymbolValues(const QString &data, int32_t codeSet);
// A leading FNC1 before the first element, an FNC1 after every variable-length element but the
// last; every "(" and ")" removed.
void insertFNC1CharsAndRemoveBrackets(QString &data);
// True when the element's AI ("10)ABC" gives 10) is in the table with no predefined length.
bool isVariableLengthElement(const QString &element);
// Modulo-10 data check digit (weights 3 and 1 from the rightmost digit) as text; "" when the
// text holds other characters than digits.
QString getDataCheckDigit(const QString &digits);
// The lot-number or decimal-position digit proposed for data of that length.
QString getDefaultLotOrDecimalDigit(const QString &data);
} // namespace modBarcodeUcc128
