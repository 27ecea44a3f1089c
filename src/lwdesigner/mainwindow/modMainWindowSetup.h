// What the main window's library installs at start-up, before the window is made: the routines
// by which the parts below it reach its refresh (after every change, a save), the transition to
// an open document and to no document (the document window). Its property band, docked pickers
// and view buttons it calls itself.
#pragma once

namespace modMainWindowSetup {
void install();
// The routines taken out again (tests).
void uninstall();
} // namespace modMainWindowSetup
