// UPC-A (ISO/IEC 15420): check digit and the 95-module bar stream, from the EAN-13 number sets.
#pragma once
#include <QString>

class IHRTextProperties;

namespace modBarcodeUpcA {
// Check digit of the first 11 digits; "" when the data has fewer or holds other characters.
QString getCheckDigit(const QString &refinedData);
// 12 digits -> 95 modules: six digits of set A, six of set C. In the extended style with the
// text shown, the guards and the first and last digits' bars reach into the text band.
QString getBarStream(const QString &finalData, const IHRTextProperties &text);
} // namespace modBarcodeUpcA
