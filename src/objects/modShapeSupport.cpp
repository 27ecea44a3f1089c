#include "modShapeSupport.h"

#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "modPropertyEditor.h"
#include "platform/vb/VbNumber.h"

#include <cmath>
#include <limits>

namespace modShapeSupport {
namespace {
// The range test has to come before the cast, because converting a double outside the 32-bit range
// to int32_t is undefined. Both limits are exact as doubles, so the comparison loses nothing.
bool fits(double value) {
    return std::isfinite(value) && value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}
} // namespace

bool addOffset(int32_t &field, int64_t offset) {
    // The sum is taken in 64 bits: 2147483647 + 1 becomes 2147483648, which is refused instead of
    // turning negative.
    const int64_t sum = int64_t(field) + offset;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
        return false;
    field = int32_t(sum);
    return true;
}

bool scaleBy(int32_t &field, double ratio) {
    // Rounding precedes the range test, so 2147483647.4 still fits. A field of 5 scaled by 0.5
    // gives 2.5 and stores 2; 7 gives 3.5 and stores 4.
    const double product = vb::roundHalfEven(double(field) * ratio);
    if (!fits(product)) return false;
    field = int32_t(product);
    return true;
}

int32_t regionEdge(int32_t edge) {
    // The low bit is 1 for odd numbers of either sign: 3 becomes 4, -3 becomes -2, and 4 stays.
    // The largest 32-bit value is odd and has no room to grow, so it is returned unchanged.
    const int64_t rounded = int64_t(edge) + (edge & 1);
    return rounded > std::numeric_limits<int32_t>::max() ? edge : int32_t(rounded);
}

int32_t wholeMils(double value) {
    bool overflow = false;
    const int32_t mils = vb::cLng(value, &overflow);
    return overflow ? 0 : mils;
}

bool toDouble(const QVariant &value, double &out) {
    double number = 0;
    if (!vb::toNumber(value, number)) return false;
    out = number;
    return true;
}

bool toLong(const QVariant &value, int32_t &out) {
    // The result goes through a local, so the caller's variable is untouched when the text is not
    // a number or the rounded number does not fit.
    double number = 0;
    if (!vb::toNumber(value, number)) return false;
    bool overflow = false;
    const int32_t whole = vb::cLng(number, &overflow);
    if (overflow) return false;
    out = whole;
    return true;
}

bool setShapeProperty(clsFillProperties &fill, clsDrawProperties &outline, int32_t propertyId,
                      const QVariant &value) {
    const bool gradient = fill.getFillStyle() != 0;
    // Dereferenced whatever the fill style, so the fill must hold a gradient object even when it
    // is not drawn as one.
    clsGradientProperties &colors = *fill.getGradientProperties();
    // Each whole-number property as a getter and a setter of its current target.
    const auto storeLong = [&](int32_t current, auto set) {
        int32_t number = 0;
        // The comparison is made after rounding: with 2 held, a value of 2.4 counts as no change
        // and answers false.
        if (!toLong(value, number) || number == current) return false;
        set(number);
        return true;
    };
    switch (propertyId) {
    case 0:
        if (gradient)
            return storeLong(colors.getStartColor(), [&](int32_t v) { colors.setStartColor(v); });
        return storeLong(outline.getDrawColor(), [&](int32_t v) { outline.setDrawColor(v); });
    case 1:
        if (gradient)
            return storeLong(colors.getEndColor(), [&](int32_t v) { colors.setEndColor(v); });
        return storeLong(fill.getFillColor(), [&](int32_t v) { fill.setFillColor(v); });
    case 2:
        return storeLong(outline.getDrawPattern(), [&](int32_t v) { outline.setDrawPattern(v); });
    case 3:
        return storeLong(fill.getFillPattern(), [&](int32_t v) { fill.setFillPattern(v); });
    case 9: {
        double width = 0;
        // The width keeps its fraction, so it is compared as a double and not through storeLong.
        if (!toDouble(value, width) || width == outline.getDrawWidth()) return false;
        outline.setDrawWidth(width);
        return true;
    }
    default:
        return false;
    }
}

QVariant getShapeProperty(const clsFillProperties &fill, const clsDrawProperties &outline,
                          int32_t propertyId) {
    const bool gradient = fill.getFillStyle() != 0;
    const clsGradientProperties &colors = *fill.getGradientProperties();
    switch (propertyId) {
    case 0:
        return gradient ? colors.getStartColor() : outline.getDrawColor();
    case 1:
        return gradient ? colors.getEndColor() : fill.getFillColor();
    case 2:
        return outline.getDrawPattern();
    case 3:
        return fill.getFillPattern();
    case 9:
        return outline.getDrawWidth();
    case 12:
        return fill.getFillStyle() == 1;
    default:
        return {};
    }
}

bool isShapePropertyEditable(const clsFillProperties &fill, int32_t propertyId) {
    return propertyId == 2 || propertyId == 9 || (propertyId == 3 && fill.getFillStyle() == 0);
}

} // namespace modShapeSupport
