// POSTNET: a ZIP (5 digits), ZIP+4 (9) or delivery point (11) with its correction digit as full
// and half bars.
#pragma once
#include <QString>

namespace modBarcodePostnet {
bool initializePostNetEncodingTable();
// The digits cut to, or filled with "0" on the right to, 5 (up to 5 digits), 9 (6 to 9) or 11.
QString getRefinedData(const QString &data);
// The digit that brings the digit sum to a multiple of 10; "" for no digits.
QString getCheckDigit(const QString &digits);
// Five bars a digit, "1" full and "0" half; a character that is no digit ends the patterns.
QString getCharacterPatterns(const QString &digits);
// Frame bar "4", the patterns as "4" (full) and "3" (half), frame bar "4".
QString getBarStream(const QString &patterns);
} // namespace modBarcodePostnet
