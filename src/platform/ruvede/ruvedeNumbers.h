// The maker's numeric helper library, as the callers use it: digit filters and tests, whole
// numbers from floating-point values and digit texts, digit sums, minimum and maximum of three,
// and the division of arbitrarily long decimal digit strings.
#pragma once
#include <QString>
#include <cstdint>

namespace ruvede {
// The decimal digits "0"-"9" of the text, in their order; every other character is dropped.
QString filterNumbers(const QString &text);
// True when the text is not empty and every character is a decimal digit "0"-"9".
bool areAllCharacterDigits(const QString &text);
// The count of decimal digits at the start of the text.
int32_t getNumberOfDigitsAtStart(const QString &text);
// The sum of the values of the text's decimal digits; other characters count nothing.
int32_t getTotalSum(const QString &text);

// The nearest 32-bit whole number, a half going to the even neighbour. Returns false (and 0)
// when the value is not a number or does not fit.
bool getLongFromDouble(double value, int32_t &out);
// The number the decimal digits at the start of the text spell (an optional "-" first).
// Returns false (and 0) when there are no digits or the number does not fit 32 bits.
bool getLongFromString(const QString &text, int32_t &out);

double min3(double a, double b, double c);
double max3(double a, double b, double c);

// Divides a decimal digit string by another, both of any length. quotient and remainder are
// digit strings without leading zeros ("0" when zero). Returns false, with both empty, when
// either text is empty or holds a character other than a digit, or the divisor is zero.
bool divideDecimalString(const QString &dividend, const QString &divisor, QString &quotient,
                         QString &remainder);
} // namespace ruvede
