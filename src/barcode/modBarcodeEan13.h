// EAN-13 and the number sets of the whole EAN/UPC family (ISO/IEC 15420): check digit and the
// 95-module bar stream.
#pragma once
#include <QString>
#include <cstdint>

class IHRTextProperties;

namespace modBarcodeEan13 {
enum Table : int32_t { SetA = 0, SetB = 1, SetC = 2, LeadingDigitParity = 3 };

// The 7-module pattern of a digit 0-9 in set A, B or C, from the standard's table; the add-ons
// build their own tables from it.
QString numberSetPattern(int32_t digit, int32_t set);

// Builds set A from the standard's table, sets B and C from it, and the parity table.
bool initializeEan13EncodingTable();
// The entry of the digit in the table; "" for another table or a character that is no digit.
QString getCharacterPattern(const QString &digit, int32_t table);
// Fast form of the same lookup for one character; an empty string when it has no entry.
const QString &pattern(QChar digit, int32_t table);
// Check digit of the first 12 digits; "" when the data has fewer or holds other characters.
QString getCheckDigit(const QString &refinedData);
// 13 digits -> 95 modules; guards lengthened ("2") in the extended text style when the text
// is shown.
QString getBarStream(const QString &finalData, const IHRTextProperties &text);

// Guard module strings, plain or lengthened into the text band.
QString guard(const QString &plain, const IHRTextProperties &text);
bool isExtended(const IHRTextProperties &text);
} // namespace modBarcodeEan13
