#include "modDialogsOptions.h"

#include "MainWindowServices.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmOptions.h"
#include "modMain.h"
#include "modShellRoutines.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <exception>

namespace modDialogs {
void showOptionsDialog(QMdiSubWindow *window) {
    try {
        auto preferences = modMisc::getPreferences();
        MainWindowServices *main = modMain::getMainForm();
        frmOptions dialog(main ? main->mainWidget() : nullptr);
        dialog.setObject(preferences);
        common::runDialog(dialog);
        if (!dialog.getExitStatus()) return;
        dialog.getObject(preferences);
        // Kept at once, so that no later failure loses them; shut-down writes them again.
        if (preferences) modMain::writePreferences();
        // What the preferences change in drawing (WYSIWYG text) shows at once; a window
        // without a document window behind it (the shell's own views) is repainted.
        if (window) {
            if (const auto &redraw = modShellRoutines::routines().redrawCanvas)
                redraw(window);
            else
                window->update();
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showOptionsDialog"), 5);
    }
}
} // namespace modDialogs
