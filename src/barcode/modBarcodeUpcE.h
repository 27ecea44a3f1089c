// UPC-E (ISO/IEC 15420), the zero-suppressed form of a UPC-A number of number system 0:
// compression of UPC-A data into six digits, check digit and the 51-module bar stream.
//
// UPC-A data are "0", a 5-digit manufacturer code M and a 5-digit product code P; data not
// beginning with "0" are read as M and P alone. A number is compressed by the first form that
// fits; the product digits a form leaves out must be zeros, so a number is never changed to fit:
//   1  M ends in 000, 100 or 200, P begins with 00     ->  M1 M2 P3 P4 P5 M3
//   2  M ends in 00,              P begins with 000    ->  M1 M2 M3 P4 P5 3
//   3  M ends in 0,               P begins with 0000   ->  M1 M2 M3 M4 P5 4
//   4  M does not end in 0,       P is 00005 to 00009  ->  M1 M2 M3 M4 M5 P5
#pragma once
#include <QString>
#include <cstdint>

class IHRTextProperties;

namespace modBarcodeUpcE {
// Builds the number-system-0 parity table.
bool initializeUpcEEncodingTable();
// "0" and the six UPC-E digits; "" when no form fits.
QString compressUpcAData(const QString &upcAData);
// The 11-digit UPC-A number the symbol stands for; "" when no form fits.
QString normalizeUpcAData(const QString &upcAData);
// The UPC-A check digit of the normalised number; "" when no form fits.
QString getCheckDigit(const QString &upcAData);
// 51 modules; "" when no form fits (the data cannot be drawn as UPC-E).
QString getBarStream(const QString &upcAData, const IHRTextProperties &text);

// Steps of the compression, for the symbology class and tests.
int32_t getCompressionCase(const QString &upcAData);
QString getManufacturerCode(const QString &upcAData);
QString getProductCode(const QString &upcAData);
} // namespace modBarcodeUpcE
