#include "modCursorCapture.h"

#include "PointerTarget.h"

#include <algorithm>

namespace modCursorCapture {
namespace {
// Desktop state: one capture and one confinement for the whole process (user-interface
// thread only).
IPointerTarget *g_capture = nullptr;
std::optional<QRect> g_clip;
} // namespace

void setCapture(IPointerTarget *target) {
    releaseCapture();
    g_capture = target;
    if (target) target->setMouseCapture(true);
}

void releaseCapture() {
    IPointerTarget *target = g_capture;
    g_capture = nullptr;
    if (target) target->setMouseCapture(false);
}

IPointerTarget *getCapture() {
    return g_capture;
}

void clipCursor(std::optional<QRect> rectangle) {
    g_clip = rectangle;
}

std::optional<QRect> getClipRect() {
    return g_clip;
}

QPoint confinePoint(QPoint p) {
    if (!g_clip) return p;
    const QRect &r = *g_clip;
    // QRect's right() and bottom() are the last pixels inside, as for the platform's
    // confinement whose right and bottom edges lie outside.
    return {std::clamp(p.x(), r.left(), std::max(r.left(), r.right())),
            std::clamp(p.y(), r.top(), std::max(r.top(), r.bottom()))};
}

void forgetTarget(IPointerTarget *target) {
    if (target && g_capture == target) g_capture = nullptr;
}
} // namespace modCursorCapture
