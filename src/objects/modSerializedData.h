// Arithmetic on serial values written as texts in a digit alphabet, so that counters count in
// decimal, binary, octal, hexadecimal, base 36, letters (A ... Z, AA, AB, ...) or a stored
// alphabet, and past the 32-bit range.
//
// Number-system types: 0 decimal, 1 letters "A".."Z", 2 letters "a".."z", 3 binary, 4 octal,
// 5 hexadecimal, 6 hexadecimal in small letters, 7 base 36 ("0".."9" then "A".."Z"), 8 base 36 in
// small letters, 9 the alphabet stored with the counter. Types 1, 2 and 9 are bijective: the k-th
// symbol stands for k, there is no zero symbol ("AA" is 27 in type 1) and zero is written "-0-";
// the others are positional with the zero "0".
//
// A value is an optional "-" and symbols, most significant first. The digit value of a character
// is its first position in the alphabet (0-based); a character not in it counts as 0. Every
// operation takes the alphabet to compute in from its caller; the type chooses only the kind.
#pragma once
#include <QString>
#include <cstdint>

namespace modSerializedData {
// The built-in alphabet of types 0 to 8; the empty text for 9 and every other code.
QString getNumberSystemSymbols(int32_t type);
int32_t getNumberSystemBase(const QString &alphabet);
// False for the bijective types 1, 2 and 9.
bool isZeroBasedSystem(int32_t type);
QString getZeroValue(int32_t type);
QString getOneValue(int32_t type, const QString &alphabet);
// 2147483647 written in the system; the empty text for an unknown type.
QString getMaximumValue(int32_t type, const QString &alphabet);

int32_t getDigitValue(const QString &alphabet, QStringView character);
// The one-character symbol of a digit value; the empty text outside 0 to base - 1.
QString getDigitSymbol(const QString &alphabet, int32_t digitValue);
// The character at a 1-based position; the empty text outside the text.
QString getCharacterAt(const QString &text, int32_t position);

// The sign tests look only at the first character, so the bijective zero "-0-" is negative.
bool isNegativeValue(const QString &value);
bool isPositiveValue(const QString &value);
// 1, -1 or 0: a longer text ranks above a shorter one whatever its symbols; texts of one length
// compare symbol by symbol. Signs are not looked at, so callers pass values without leading
// zeros.
int32_t compareMagnitudes(const QString &alphabet, const QString &x, const QString &y);
// The greater of two signed values, as passed; x when they are equal ignoring letter case.
QString getGreaterValue(const QString &alphabet, const QString &x, const QString &y);
void swapValues(QString &x, QString &y);

// value + step and value - step (a leading "-" on a negative difference).
QString incrementText(int32_t type, const QString &alphabet, const QString &value,
                      const QString &step);
QString decrementText(int32_t type, const QString &alphabet, const QString &value,
                      const QString &step);

// A whole decimal number written in the system; type 0 gives the text back unchanged. The
// number is read from the start of the text (0 when there is none); a negative number is
// written with its "-".
QString convertFromDecimal(int32_t type, const QString &alphabet, const QString &decimal);
// The value as a 32-bit number; 0 when it does not fit.
int32_t convertToNumber(int32_t type, const QString &alphabet, const QString &value);

// The offset (a decimal text) reduced modulo the number of values from min to max, written in
// the system: from its zero up to size - 1. The reduction is exact for any offset that fits
// 64 bits; a negative offset counts back from the size.
QString getRangeOffset(int32_t type, const QString &alphabet, const QString &min,
                       const QString &max, const QString &offset);
// The value brought back into min..max by one wrap: direction 0 counts up (a value above max
// continues from min), 1 counts down (a value below min continues from max); a value more than
// one range beyond stays outside, and one on the far side of the range is left as it is.
QString wrapIntoRange(int32_t type, const QString &alphabet, const QString &min, const QString &max,
                      const QString &value, int32_t direction);
} // namespace modSerializedData
