// The launcher of the Options dialog (frmOptions).
#pragma once

class QMdiSubWindow;

namespace modDialogs {
// Shows the Options dialog on the process-wide preferences. OK writes the dialog's values into
// them and at once into "lbw.ini", then draws the given window's canvas again whole (the new
// preferences show on it); Cancel or the close box changes nothing.
void showOptionsDialog(QMdiSubWindow *window);
} // namespace modDialogs
