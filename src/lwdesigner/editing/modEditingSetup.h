// The main window's commands of the editing operations, installed at start-up: Undo, Redo,
// Cut, Copy, Paste and Delete of the Edit menu, and the Align, Object Spacing, Make Same Size,
// stacking, Group, Ungroup, Make Symmetric and Stretch To entries of the Arrange menu. Each acts
// on the active document window and does nothing without one; the canvas's letter keys and
// Delete run the same handlers by name. The main window's state refresh is the main window's own
// (modRefreshUIControls).
#pragma once

class frmOUDoc;

namespace modEditingSetup {
void install();
// The handlers taken out again (tests).
void uninstall();
// Undo (redo false) or Redo of the window's last change, the grips unloaded first and loaded
// again after the whole canvas was repainted.
void undoOrRedo(frmOUDoc *window, bool redo);
} // namespace modEditingSetup
