// graphics/GeometryMath.h: the arithmetic rules of the geometry in mils: floating-point values
// round to the nearest whole number with halves to the even neighbour; sums and products that
// leave the 32-bit range are refused.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>

namespace geometry {

// Pi as every angle conversion of the label geometry uses it (arc points, gradient shapes,
// turned and circular text).
inline constexpr double kPi = std::numbers::pi;

inline bool fits(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
inline bool fits(double v) {
    return std::isfinite(v) && v >= std::numeric_limits<int32_t>::min() &&
           v <= std::numeric_limits<int32_t>::max();
}
// The nearest whole number, halves to the even one (2.5 gives 2, -5.5 gives -6); none when it
// does not fit in 32 bits.
inline std::optional<int32_t> roundToInt(double v) {
    const double r = std::nearbyint(v);
    if (!fits(r)) return std::nullopt;
    return int32_t(r);
}
inline int32_t roundOrZero(double v) {
    return roundToInt(v).value_or(0);
}
inline int32_t sumOrZero(int64_t v) {
    return fits(v) ? int32_t(v) : 0;
}

} // namespace geometry
