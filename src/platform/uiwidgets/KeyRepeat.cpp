/*
 * Asks the X server, over the connection Qt itself reads keys from, for detectable auto-repeat and
 * reports whether it is supported.
 */
#include "KeyRepeat.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace ui {
bool useDetectableKeyRepeat() {
    // Null on a platform other than X11, which leads to the false below.
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    XFlush(display);
    return supported == True;
}
} // namespace ui
