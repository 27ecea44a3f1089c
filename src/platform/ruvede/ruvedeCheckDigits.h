// The check-digit and Code 128 refinement calls of the maker's helper library. Every call takes
// ANSI text (code page 1252 bytes) and answers a check digit, or -1 for data it rejects.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace ruvede {
// EAN-13 check digit (ISO/IEC 15420, modulo 10) of the first 12 digits.
int32_t lbwGetEan13CheckDigit(QByteArrayView digits);
// EAN-8 check digit of the first 7 digits.
int32_t lbwGetEan8CheckDigit(QByteArrayView digits);
// UPC-A check digit of the first 11 digits.
int32_t lbwGetUpcACheckDigit(QByteArrayView digits);
// POSTNET correction digit: brings the sum of all digits to a multiple of 10.
int32_t lbwGetPostnetCheckDigit(QByteArrayView digits);
// Standard 2 of 5 check digit of 1 to 255 digits: modulo 10, weights 3 and 1 from the right.
int32_t lbwGetStd2Of5CheckDigit(QByteArrayView digits);
// Parity selector 0-3 of a 2-digit add-on: its value modulo 4.
int32_t lbwGetSupp2CheckDigit(QByteArrayView digits);
// Check value 0-9 of a 5-digit add-on: 3 x (d1 + d3 + d5) + 9 x (d2 + d4), modulo 10.
int32_t lbwGetSupp5CheckDigit(QByteArrayView digits);
// UCC/EAN data check digit: modulo 10, weights 3 and 1 from the rightmost digit.
int32_t lbwGetUcc128DataCheckChar(QByteArrayView digits);
// Data for automatic Code 128: keeps the printable characters (blank to "~"), so every
// special-character tag survives as its characters; drops control bytes, DEL, bytes above 127
// and the tags of code changes and SHIFT, which the automatic set places itself.
QByteArray lbwGetCode128RefinedData(QByteArrayView data);
} // namespace ruvede
