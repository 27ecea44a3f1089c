// The 5-digit add-on of EAN and UPC symbols (ISO/IEC 15420): check value and bar stream.
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeSupplement5 {
enum Table : int32_t { SetA = 0, SetB = 1, Parity = 2 };

bool initializeSupplement5EncodingTable();
// Table 0 set A, 1 set B, 2 parity (indexes 0-9); "" for anything else.
QString getCharacterPattern(int32_t digit, int32_t table);
// The check value 0-9 that chooses the parity, never printed; "" unless five digits.
QString getCheckDigit(const QString &digits);
// 5 digits -> 47 modules: "1011", then the digits with "01" between neighbours; "" when the
// data have no check value.
QString getBarStream(const QString &digits);
} // namespace modBarcodeSupplement5
