// platform/gdi/RegionWithin.h: the shapes of Region kept to the pixels of a rectangle (the
// device's area): only its rows are worked out, so a shape far larger than the device costs no
// more than the device does. The polygon's points are given in floating point, so that points
// reaching far past the device cannot overflow.
#pragma once
#include "platform/gdi/Region.h"

#include <QPointF>
#include <QRect>
#include <vector>

namespace gdi {
Region rectWithin(int left, int top, int right, int bottom, const QRect &within);
Region roundRectWithin(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       const QRect &within);
Region ellipseWithin(int left, int top, int right, int bottom, const QRect &within);
Region polygonWithin(const std::vector<QPointF> &points, int fillMode, const QRect &within);
} // namespace gdi
