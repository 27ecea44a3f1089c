// Code 93 Full ASCII (AIM USS-93): ASCII codes 0-127 written as Code 93 text with the four shift
// characters; control codes are given in the data as special-character tags ("[[CR]]").
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeCode93FullAscii {
bool initializeCode93FullAsciiEncodingTable();
// The characters of the data that are names of the table (the printable ASCII characters).
QString getRefinedData(const QString &data);
// Code 93 text: a unit that is itself a Code 93 data character stays ("$", "/", "+" and "%"
// included), any other name becomes its shift pair.
QString translateToCode93Data(const QString &data);
QString getCheckDigit(const QString &data);
QString getBarStream(const QString &code93Text);
QString getNextDataUnit(const QString &data, int32_t &position);
int32_t getAsciiIndex(const QString &unit);
bool isFullAsciiChar(const QString &unit);
} // namespace modBarcodeCode93FullAscii
