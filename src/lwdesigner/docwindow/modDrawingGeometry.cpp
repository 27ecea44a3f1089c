/*
 * Turns the start and end of a mouse drag, with the modifier mask, into a line end or a box.
 * Drawing drags use the first two functions; a resize goes through calculateNewMarqueeBounds,
 * which asks getEdgeOffsetsForGrip which edges move and lets the box apply the mask. Differences
 * are taken in 64 bits and narrowed by checked(), so far-apart points cannot wrap round unnoticed.
 */
#include "modDrawingGeometry.h"

#include "document/clsObject.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {
// Narrows to 32 bits or throws. The box function catches that itself, while the line function lets
// it reach its caller.
int32_t checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("mils");
    return int32_t(value);
}
} // namespace

namespace modDrawingGeometry {
// ---- Drawing ----

void getLineEndConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t &x,
                                    int32_t &y, int shift) {
    // Any mask other than exactly 1 leaves the end where the pointer is.
    x = x2;
    y = y2;
    if (shift != 1) return;
    if (x2 == x1) {
        x = x1;
        return;
    }
    // The slope picks the nearest of horizontal, diagonal and vertical. From (0,0), a drag to
    // (100,30) has slope 0.3 and ends at (100,0); one to (100,80) has slope 0.8 and ends at
    // (80,80), since the shorter distance sets the length of a diagonal.
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const double s = double(dy) / double(dx);
    if (std::abs(s) < 0.5) {
        y = y1;
    } else if (s >= 0.5 && s <= 1.5) {
        if (std::llabs(dx) < std::llabs(dy))
            y = checked(y1 + dx);
        else
            x = checked(x1 + dy);
    } else if (s <= -0.5 && s >= -1.5) {
        if (std::llabs(dx) < std::llabs(dy))
            y = checked(y1 - dx);
        else
            x = checked(x1 - dy);
    } else {
        x = x1;
    }
}

std::shared_ptr<clsBoundingBox> createBoxConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2,
                                                              int32_t y2, int mask) {
    auto box = std::make_shared<clsBoundingBox>();
    try {
        const int64_t adx = std::llabs(int64_t(x2) - x1), ady = std::llabs(int64_t(y2) - y1);
        switch (mask) {
        case 1: {
            // The shorter side makes the square, which grows from the start towards the pointer:
            // from (100,100) to (40,130) the side is 30 and the box starts at (70,100).
            const int64_t u = std::min(adx, ady);
            box->setX(x2 > x1 ? x1 : checked(x1 - u));
            box->setY(y2 > y1 ? y1 : checked(y1 - u));
            box->setWidth(checked(u));
            box->setHeight(checked(u));
            break;
        }
        case 2:
            box->setX(checked(x1 - adx));
            box->setY(checked(y1 - ady));
            box->setWidth(checked(2 * adx));
            box->setHeight(checked(2 * ady));
            break;
        case 3: {
            // Twice the shorter distance, therefore even, so m / 2 is exact and the start stays in
            // the very centre.
            const int64_t m = std::min(2 * adx, 2 * ady);
            box->setX(checked(x1 - m / 2));
            box->setY(checked(y1 - m / 2));
            box->setWidth(checked(m));
            box->setHeight(checked(m));
            break;
        }
        default: // no keys, and Alt with any others: corner to corner
            box->setX(std::min(x1, x2));
            box->setY(std::min(y1, y2));
            box->setWidth(checked(adx));
            box->setHeight(checked(ady));
            break;
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("createBoxConsideringShiftMask"), 6);
    }
    return box;
}

// ---- Resize ----

void getEdgeOffsetsForGrip(int16_t grip, int32_t dx, int32_t dy, int32_t &xMin, int32_t &yMin,
                           int32_t &xMax, int32_t &yMax, bool &leftAnchor, bool &topAnchor) {
    // Grips run clockwise from the top left corner: odd numbers are corners and move two edges,
    // even ones are sides and move one. An anchor is set only for an edge that stays put, though
    // grip 8 sets neither. An unknown grip moves nothing.
    xMin = yMin = xMax = yMax = 0;
    leftAnchor = topAnchor = false;
    switch (grip) {
    case 1:
        xMin = dx;
        yMin = dy;
        break;
    case 2:
        yMin = dy;
        leftAnchor = true;
        break;
    case 3:
        yMin = dy;
        xMax = dx;
        leftAnchor = true;
        break;
    case 4:
        xMax = dx;
        leftAnchor = topAnchor = true;
        break;
    case 5:
        xMax = dx;
        yMax = dy;
        leftAnchor = topAnchor = true;
        break;
    case 6:
        yMax = dy;
        leftAnchor = topAnchor = true;
        break;
    case 7:
        xMin = dx;
        yMax = dy;
        topAnchor = true;
        break;
    case 8:
        xMin = dx;
        break;
    default:
        break;
    }
}

std::shared_ptr<clsBoundingBox> calculateNewMarqueeBounds(const clsBoundingBox &box, int16_t grip,
                                                          int32_t dx, int32_t dy, int mask) {
    auto result = std::make_shared<clsBoundingBox>();
    try {
        // The change is made on a copy, so the caller's box keeps its bounds for the next step of
        // the drag.
        result->assignObject(&box);
        int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        bool leftAnchor = false, topAnchor = false;
        getEdgeOffsetsForGrip(grip, dx, dy, xMin, yMin, xMax, yMax, leftAnchor, topAnchor);
        result->modifyConsideringShiftMask(mask, xMin, yMin, xMax, yMax, leftAnchor, topAnchor);
    } catch (...) {
        modMisc::reportError(QStringLiteral("calculateNewMarqueeBounds"), 6);
    }
    return result;
}

// Locks only add bits to the keys held: with mask 0 and both locks the result is 3, and no key can
// switch a lock off.
int addObjectLocksToShiftMask(const clsObject *object, int mask) {
    if (!object) return mask;
    if (object->isAspectLocked()) mask |= 1;
    if (object->isCenterLocked()) mask |= 2;
    return mask;
}
} // namespace modDrawingGeometry
