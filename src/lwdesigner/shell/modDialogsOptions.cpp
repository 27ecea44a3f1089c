#include "modDialogsOptions.h"

#include "DesignerSteps.h"
#include "DocumentWindowBase.h"
#include "MainWindowServices.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmOptions.h"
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
        if (preferences) DesignerSteps::writePreferencesFile();
        // What the preferences change in drawing (WYSIWYG text) shows at once: the canvas
        // keeps its picture between changes of the document, so a repaint would not show it.
        if (DocumentWindowBase *documentWindow = DocumentWindowBase::fromSubWindow(window))
            documentWindow->redraw();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showOptionsDialog"), 5);
    }
}
} // namespace modDialogs
