// Small numeric operations shared by the system: the key filter of numeric boxes, placing an
// item in an area, angles, rounding and clamping, remainders, byte arrays, emptiness tests for
// values of any kind, and the numeric helper library's digit and division functions.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace modNumericHandler {
// True for the characters a numeric box accepts: the digits, backspace (8), ".", "," and "-".
bool isNumericKeyCode(int characterCode);
// A whole number as a user types it into a count box: blanks around it, an optional "+" or "-",
// then digits only (no decimal point, no group separator, no exponent). Beyond 64 bits it is held
// at the nearest bound, so it still reads as out of any count's range. Nothing for any other text.
std::optional<int64_t> readWholeNumber(const QString &text);

// Offsets of an item placed in an area (see the .cpp); false, outputs untouched, when a size is
// 0 or negative or the arithmetic overflows.
bool getCenteringOffsets(int32_t areaWidth, int32_t areaHeight, int32_t itemWidth,
                         int32_t itemHeight, int32_t &xOffset, int32_t &yOffset, bool shrinkOnly);
// True when the value, as a whole number (halves to even), is even; false for a null value or
// a value that is no number.
bool isEven(const QVariant &value);
// 0 and 360 unchanged, any other angle brought into 0..359.
int32_t normalizeAngle(int32_t degrees);
// The value minus one half, rounded half to even (3.0 -> 2, 2.7 -> 2); 0 when it does not fit.
int32_t roundDown(double value);
// Nearest whole number, halves to the even neighbour, held within 32 bits (beyond them the
// nearest bound); 0 for what is not a number.
int32_t roundSaturated(double value);
// The value held within 32 bits: beyond them the nearest bound.
int32_t saturate32(int64_t value);
// Clamped to -32768..32767, then rounded half to even.
int16_t toInteger(double value);
// Truncated toward zero.
double getWholePart(double value);
// a - b * getWholePart(a / b); 0 when that equals b, and when b is 0.
double modDouble(double a, double b);

// ---- Byte arrays (index 0 to count - 1) ----
QByteArray longToBytes(int32_t value); // least significant byte first
// The integer of the first four bytes, least significant first; missing bytes count as 0.
int32_t bytesToLong(const QByteArray &bytes);
QByteArray concatenateBytes(const QByteArray &a, const QByteArray &b);
// length bytes from index start on; empty when the range does not lie wholly in the array.
QByteArray getSubBytes(const QByteArray &bytes, qsizetype start, qsizetype length);
qsizetype getByteCount(const QByteArray &bytes);
// True when the value holds an array (bytes or a list) without elements, or no array at all.
bool isArrayEmpty(const QVariant &value);
// True for the empty and the null value, the empty text, a missing object and an empty array;
// false for every other value (numbers, dates, flags, non-empty texts and arrays, objects).
bool isVariantArrayEmpty(const QVariant &value);

// ---- The numeric helper library ----
// The quotient of two decimal digit strings, the remainder in the output; both empty when the
// division cannot be made (a character that is no digit, an empty text, a zero divisor).
QString divideDecimalString(const QString &dividend, const QString &divisor, QString &remainder);
bool isAllDigits(const QString &text);          // false for the empty text
int32_t getLongFromDouble(double value);        // nearest, halves to even; 0 when it does not fit
int32_t getLongFromString(const QString &text); // the leading digits' number; 0 when none
int32_t getDigitSum(const QString &text);
double min3(double a, double b, double c);
double max3(double a, double b, double c);
int32_t getNumberOfDigitsAtStart(const QString &text);
} // namespace modNumericHandler
