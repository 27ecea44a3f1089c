// graphics/DeviceRegionArea.h: the pixels within which the region constructors of modGraphics
// work out a shape made for a device: the device's own and as much again on each side, so
// that a frame drawn along a shape's outline never shows where the shape was cut. A shape far
// larger than the device costs no more than the device does.
#pragma once
#include <QRect>

namespace devices {
class Surface;
}

namespace modGraphics {
QRect regionArea(const devices::Surface &device);
} // namespace modGraphics
