// The language runtime's number rules that C++ does not give: the "Val" reading of numbers in
// text, rounding half to even, the whole-number conversions and numbers as text with ".".
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

namespace vb {
// Reads the number at the start of a text. Blanks, tabs and line feeds are ignored wherever they
// stand; an optional sign, digits with at most one "." and an optional exponent ("E" or "e",
// with its own sign) are read; "&H" (hexadecimal) and "&O" (octal) prefixes are accepted.
// Reading stops at the first other character; a comma is never a decimal point. An empty or
// non-numeric text gives 0. Hexadecimal and octal values up to 16 bits read as signed 16-bit
// numbers and up to 32 bits as signed 32-bit numbers ("&HFFFF" is -1); *overflow (when given)
// is set when the number does not fit a double or a hexadecimal/octal value exceeds 32 bits,
// and the result is then 0.
double val(const QString &text, bool *overflow = nullptr);

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Whole-number conversions with rounding half to even. When the rounded value does not fit,
// *overflow is set (the runtime's error 6) and the result is 0.
int32_t cLng(double value, bool *overflow = nullptr);
int16_t cInt(double value, bool *overflow = nullptr);

// A number as the runtime writes it: "." as decimal point whatever the locale, up to 15
// significant digits, no thousands separators, exponent form ("1E+20") for large and small
// magnitudes. Whole numbers have no decimal point.
QString numberToText(double value);

// The value of a Variant as a number, strictly: numbers as they are, True -1 and False 0, a text
// only when it is (after trimming blanks) wholly a number with "." as decimal point. Empty and
// invalid values are 0. Returns false (type mismatch) for anything else.
bool toNumber(const QVariant &value, double &out);

// The value of a Variant as text: numbers by numberToText, flags "True"/"False", an empty or
// null value the empty text.
QString toText(const QVariant &value);
} // namespace vb
