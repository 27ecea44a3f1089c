// Standard 2 of 5: the digits in the bars only, each bar followed by a narrow space, between
// fixed start and stop module strings.
#pragma once
#include <QString>

namespace modBarcodeStandard2Of5 {
bool initializeStd2Of5EncodingTable();
// Modulo 10 with weights 3 and 1 from the rightmost digit; "" for no digits or other characters.
QString getCheckDigit(const QString &digits);
// Five elements a digit; a character that is no digit ends the patterns.
QString getCharacterPatterns(const QString &digits);
// "11011010", every element as a bar followed by a narrow space, "11010110".
QString getBarStream(const QString &patterns, double ratio);
} // namespace modBarcodeStandard2Of5
