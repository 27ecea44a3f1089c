// The 2-digit add-on of EAN and UPC symbols (ISO/IEC 15420): parity selector and bar stream.
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeSupplement2 {
enum Table : int32_t { SetA = 0, SetB = 1, Parity = 2 };

bool initializeSupplement2EncodingTable();
// Table 0 set A, 1 set B, 2 parity (indexes 0-3); "" for anything else.
QString getCharacterPattern(const QString &digit, int32_t table);
// The parity selector 0-3 (the value modulo 4), never printed; "" unless two digits.
QString getCheckDigit(const QString &digits);
// 2 digits -> 20 modules: "1011", first digit, "01", second digit.
QString getBarStream(const QString &digits);
} // namespace modBarcodeSupplement2
