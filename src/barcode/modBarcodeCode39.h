// Code 39 (ISO/IEC 16388): refined data, the modulo-43 check character, narrow/wide patterns and
// the bar stream with one narrow space between characters.
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeCode39 {
bool initializeCode39EncodingTable();
// Index in "0-9A-Z-. $/+%*" (values 0-42 as the standard gives them, 43 the start/stop "*");
// -1 when absent (exact case).
int32_t getCharacterValue(QChar character);
// Upper-cased data characters of the table, in order. "*" is dropped: it is the start/stop
// character and would end the symbol inside the data.
QString getRefinedData(const QString &data);
// The table character at the sum of the data characters' values modulo 43 ("*" adds nothing).
QString getCheckDigit(const QString &text);
// Nine elements a table character (the start/stop "*" included); others are skipped.
QString getCharacterPatterns(const QString &text);
QString getBarStream(const QString &patterns, double ratio);
} // namespace modBarcodeCode39
