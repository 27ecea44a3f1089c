// The designer's parts installed together, in the order the program needs them: the property
// and barcode dialogs, the launchers the libraries call through their hooks, and every command
// handler and shell routine, before the main window is made. The message service, the screen
// pointer and the dialog runner are the caller's.
#pragma once

namespace modDesignerSetup {
void install();
// Everything install put in place taken back: the handlers, routines and every hook it
// filled are empty again (tests).
void uninstall();
} // namespace modDesignerSetup
