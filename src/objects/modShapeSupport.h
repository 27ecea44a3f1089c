// What the shape label objects (line, rectangle, ellipse, image) share: coordinate arithmetic
// that leaves a field alone rather than wrap it, the property values they compare and take
// as numbers.
#pragma once
#include <QVariant>
#include <cstdint>
#include <memory>

class clsDrawProperties;
class clsFillProperties;

namespace modShapeSupport {
// field + offset; a result outside 32 bits leaves the field as it was (false).
bool addOffset(int32_t &field, int64_t offset);
// field x ratio rounded to the nearest whole number, halves to even; a result outside 32 bits
// (or a ratio that is not a number) leaves the field as it was (false).
bool scaleBy(int32_t &field, double ratio);
// An edge of a region in mils as the documents have always made them: edge + 0.5 rounded
// half to even, so an even edge stays and an odd one grows by one.
int32_t regionEdge(int32_t edge);
// A mil length of a floating-point width: rounded, halves to even; 0 when it does not fit.
int32_t wholeMils(double value);

// The property value as a number the way a property comparison reads it: numbers, flags and
// numeric texts; false (a type mismatch) for anything else.
bool toLong(const QVariant &value, int32_t &out);
bool toDouble(const QVariant &value, double &out);

// The properties the filled shapes (rectangle, ellipse) share: 0 the outline colour, or the
// gradient's start colour while the fill is a gradient (fill style not 0); 1 the fill colour,
// or the gradient's end colour; 2 the line pattern; 3 the fill pattern; 9 the line width in
// mils; 12 whether the fill is a gradient (read only). Setting answers true only when a value
// was stored that differs from the one held; any other id is refused and reads empty. Only
// 2, 9 and (without a gradient) 3 are editable through the main window's controls.
bool setShapeProperty(clsFillProperties &fill, clsDrawProperties &outline, int32_t propertyId,
                      const QVariant &value);
QVariant getShapeProperty(const clsFillProperties &fill, const clsDrawProperties &outline,
                          int32_t propertyId);
bool isShapePropertyEditable(const clsFillProperties &fill, int32_t propertyId);

// A property dialog the designer keeps for the whole program, handed out without ownership;
} // namespace modShapeSupport
