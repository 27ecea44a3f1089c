// Held keys on the X Window System: the server repeats a held key as release and press pairs,
// which the toolkit cannot always tell from real ones when they arrive. Asking the server for
// detectable repeat makes it send the repeated presses alone and one release when the key is
// let go, so a held key is one press, its repeats, and one release.
#pragma once

namespace ui {
// On an X11 display: true when the server agreed. Elsewhere false, with nothing changed.
bool useDetectableKeyRepeat();
} // namespace ui
