// graphics/DeviceRegionArea.h: the pixels within which the region constructors of modGraphics
// work out a shape made for a device: the device's own and a margin on each side of the
// device's size, and at least 32768 pixels (a frame drawn along a shape's outline never shows
// where the shape was cut, and a region may be used on a larger device than it was made on).
// A shape far larger than that costs no more than the area does.
#pragma once
#include <QRect>

namespace devices {
class Surface;
}

namespace modGraphics {
QRect regionArea(const devices::Surface &device);
} // namespace modGraphics
