// Codabar (AIM USS-Codabar): data with start and stop characters, narrow/wide patterns and the
// bar stream. Codabar carries no check digit here.
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeCodabar {
bool initializeCodabarEncodingTable();
// Index 0-19 in "0123456789-$:/.+ABCD"; -1 when absent (exact case).
int32_t getCharacterIndex(QChar character);
// Upper-cased table characters, framed by start and stop characters A-D (A and D supplied when
// missing), at least two data characters.
QString getRefinedData(const QString &data);
// Always "".
QString getCheckDigit(const QString &data);
// The seven-element patterns of the table characters; others are skipped.
QString getCharacterPatterns(const QString &data);
// Seven elements a character, starting with a bar, one narrow space between characters.
QString getBarStream(const QString &patterns, double ratio);
} // namespace modBarcodeCodabar
