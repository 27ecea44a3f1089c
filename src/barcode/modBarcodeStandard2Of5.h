// Standard 2 of 5: the digits in the bars only, each bar followed by a narrow space, between a
// start and a stop of three bars each.
#pragma once
#include <QString>

namespace modBarcodeStandard2Of5 {
bool initializeStd2Of5EncodingTable();
// Modulo 10 with weights 3 and 1 from the rightmost digit; "" for no digits or other characters.
QString getCheckDigit(const QString &digits);
// Five elements a digit; a character that is no digit ends the patterns.
QString getCharacterPatterns(const QString &digits);
// The start (bars wide, wide, narrow, each followed by a narrow space), every element as a bar
// followed by a narrow space, the stop (bars wide, narrow, wide with narrow spaces between);
// narrow and wide at the ratio.
QString getBarStream(const QString &patterns, double ratio);
} // namespace modBarcodeStandard2Of5
