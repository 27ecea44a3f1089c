// The main window's own routines installed at start-up, before the window is made: the refresh
// of its controls after every change, the transitions to an open document and to no document,
// the docked pickers filled, and its property band's apply steps on the active document window.
#pragma once

namespace modMainWindowSetup {
void install();
// The routines taken out again (tests).
void uninstall();
} // namespace modMainWindowSetup
