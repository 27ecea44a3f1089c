// EAN-8 (ISO/IEC 15420): check digit and the 67-module bar stream, from the EAN-13 number sets.
#pragma once
#include <QString>

class IHRTextProperties;

namespace modBarcodeEan8 {
// Check digit of the first 7 digits; "" when the data has fewer or holds other characters.
QString getCheckDigit(const QString &refinedData);
// 8 digits -> 67 modules: four digits of set A and four of set C; only the guards lengthen.
QString getBarStream(const QString &finalData, const IHRTextProperties &text);
} // namespace modBarcodeEan8
