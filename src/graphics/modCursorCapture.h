// The desktop-wide mouse state the cursor control changes: which surface holds the mouse
// capture and the rectangle the pointer is confined to. The pointer cannot be held by the
// window system here, so dragging code passes its positions through confinePoint.
#pragma once
#include <QPoint>
#include <QRect>
#include <optional>

class IPointerTarget;

namespace modCursorCapture {
// Releases any capture, then gives it to the target.
void setCapture(IPointerTarget *target);
void releaseCapture();
IPointerTarget *getCapture();
// Confines the pointer to (left, top)-(right, bottom), right and bottom exclusive; no
// rectangle frees it.
void clipCursor(std::optional<QRect> rectangle);
std::optional<QRect> getClipRect();
// A screen position moved into the confinement rectangle (unchanged when there is none).
QPoint confinePoint(QPoint screenPosition);
// Forgets a target that goes away, so that no capture points at it.
void forgetTarget(IPointerTarget *target);
} // namespace modCursorCapture
