// Code 93 (AIM USS-93): refined data, the check characters C and K, and the bar stream with start,
// stop and termination bar. A shift character is written as the three characters "($)", "(%)",
// "(/)" or "(+)".
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeCode93 {
bool initializeCode93EncodingTable();
// Upper-cased characters that are Code 93 data characters, in order ("(" and ")" dropped).
QString getRefinedData(const QString &data);
// C (weights 1 to 20) followed by K (weights 1 to 15 over the text and C).
QString getCheckDigit(const QString &code93Text);
// One check character: weights from the right, 1 up to largestWeight, then again from 1.
QString getCheckCharacter(const QString &code93Text, int32_t largestWeight);
// Start, the nine-module pattern of each character, stop, termination bar.
QString getBarStream(const QString &code93Text);
// 0-46 for a character or shift text, -1 when absent (exact case).
int32_t getCharacterValue(QStringView character);
bool isCode93Char(QStringView text);
} // namespace modBarcodeCode93
