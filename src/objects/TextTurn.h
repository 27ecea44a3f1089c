// objects/TextTurn.h: where a point of an unturned text block lands on the page once the block
// is turned about its origin: u runs along the lines, v down across them; a positive angle
// turns counter-clockwise on the page, whose Y axis points down.
#pragma once
#include "graphics/GeometryMath.h"

#include <cmath>
#include <cstdint>

struct TextTurn {
    explicit TextTurn(double angleDegrees)
        : c(std::cos(-angleDegrees * geometry::kPi / 180)),
          s(std::sin(-angleDegrees * geometry::kPi / 180)) {}

    // (x + u c - v s, y + v c + u s), each rounded; false when a coordinate leaves 32 bits.
    bool place(int32_t x, int32_t y, double u, double v, int32_t &px, int32_t &py) const {
        const auto dx = geometry::roundToInt(u * c - v * s);
        const auto dy = geometry::roundToInt(v * c + u * s);
        if (!dx || !dy) return false;
        const int64_t sx = int64_t(x) + *dx, sy = int64_t(y) + *dy;
        if (!geometry::fits(sx) || !geometry::fits(sy)) return false;
        px = int32_t(sx);
        py = int32_t(sy);
        return true;
    }

    double c;
    double s;
};
