// graphics/modAngle.h: the nearest quarter turn of an angle, for everything that can only be
// drawn upright or turned by 90, 180 or 270 degrees.
#pragma once
#include <cstdint>

namespace modAngle {
// 0 for the quarter turn nearest 0 degrees, 1 for 90, 2 for 180, 3 for 270. Angles are reduced
// into [0, 360) first, so -90 gives 3 like 270.
int32_t getOrientationIndex(double angle);
// 1 gives 90, 2 gives 180, 3 gives 270, every other index 0.
int32_t getOrientationAngle(int32_t index);
} // namespace modAngle
