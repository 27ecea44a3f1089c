/*
 * Converts a floating-point box to whole numbers, rounding position and size separately; the right
 * and bottom edges are not rounded themselves.
 */
#include "graphics/clsPreciseRect.h"

#include "graphics/GeometryMath.h"
#include "graphics/clsBoundingBox.h"

std::shared_ptr<clsBoundingBox> clsPreciseRect::getBoundingBox() const {
    return std::make_shared<clsBoundingBox>(
        geometry::roundOrZero(m_left), geometry::roundOrZero(m_top), geometry::roundOrZero(m_width),
        geometry::roundOrZero(m_height));
}
