#include "graphics/modAngle.h"

#include "graphics/GeometryMath.h"

namespace modAngle {

int32_t getOrientationIndex(double angle) {
    if (!std::isfinite(angle)) return 0;
    // The angle plus 45, rounded (halves to even), then reduced into [0, 360): a negative angle
    // turns like its positive equivalent (-90 like 270) instead of giving a negative index.
    const double r = std::nearbyint(std::fmod(angle, 360.0) + 45.0);
    int64_t m = int64_t(r) % 360;
    if (m < 0) m += 360;
    return int32_t(m / 90);
}

int32_t getOrientationAngle(int32_t index) {
    switch (index) {
    case 1:
        return 90;
    case 2:
        return 180;
    case 3:
        return 270;
    default:
        return 0;
    }
}

} // namespace modAngle
