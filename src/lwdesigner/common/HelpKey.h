// F1 in a dialog opens the dialog's help page, as its Help button does: a key F1 that no control
// of the dialog took reaches the dialog, which then clicks its own enabled Help button
// ("cmdHelp"). Dialogs whose F1 opens a page of their own (a QShortcut, or their key handling)
// keep it. Installed once on the application by the designer's set-up.
#pragma once

class QCoreApplication;

namespace common {
void installHelpKey(QCoreApplication *application);
void removeHelpKey(QCoreApplication *application);
} // namespace common
