// The main window's own routines installed at start-up, before the window is made: the refresh
// of its controls after every change, the transitions to an open document and to no document,
// and the docked pickers filled. Its property band calls modPropertyBar itself.
#pragma once

namespace modMainWindowSetup {
void install();
// The routines taken out again (tests).
void uninstall();
} // namespace modMainWindowSetup
