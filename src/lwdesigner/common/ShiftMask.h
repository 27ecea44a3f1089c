// The mask of the held modifier keys that mouse and key handlers take: Shift 1, Ctrl 2, Alt 4.
#pragma once
#include <Qt>

namespace common {
inline int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= 1;
    if (modifiers & Qt::ControlModifier) mask |= 2;
    if (modifiers & Qt::AltModifier) mask |= 4;
    return mask;
}
} // namespace common
