// Interleaved 2 of 5 (ISO/IEC 16390): check digit, digit patterns and the bar stream, in which
// the first digit of each pair is drawn in the bars and the second in the spaces.
#pragma once
#include <QString>

namespace modBarcodeInterleaved2Of5 {
bool initializeInt2Of5EncodingTable();
// Weights 3, 1, 3, ... from the rightmost digit; (10 - sum mod 10) mod 10; "0" for no digits.
QString getCheckDigit(const QString &digits);
// Five elements a digit; characters that are no digits are skipped.
QString getCharacterPatterns(const QString &digits);
// Start "NNNN", the digit pairs interleaved, stop "WNN"; expects an even number of digits.
QString getBarStream(const QString &patterns, double ratio);
} // namespace modBarcodeInterleaved2Of5
