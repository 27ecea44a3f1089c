// Code 39 Full ASCII (ISO/IEC 16388): every ASCII code written as one or two Code 39 characters,
// control codes given in the data as special-character tags ("[[CR]]").
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeCode39FullAscii {
bool initializeCode39FullAsciiEncodingTable();
// The characters of the data that are names of the table: the printable ASCII characters, so
// tags pass character by character; raw control codes and characters beyond 127 are dropped.
QString getRefinedData(const QString &data);
// The Code 39 text of the data: each unit replaced by its Full ASCII pair.
QString translateToCode39Data(const QString &data);
// The Code 39 check character of the translated data.
QString getCheckDigit(const QString &data);
// Start pattern, the patterns of the Code 39 text, stop pattern.
QString getCharacterPatterns(const QString &code39Text);
QString getBarStream(const QString &patterns, double ratio);
// The unit at the 1-based position (see asciiNames::nextDataUnit).
QString getNextDataUnit(const QString &data, int32_t &position);
// 0-127 for a name of the table, -1 otherwise.
int32_t getAsciiIndex(const QString &unit);
bool isFullAsciiChar(const QString &unit);
} // namespace modBarcodeCode39FullAscii
