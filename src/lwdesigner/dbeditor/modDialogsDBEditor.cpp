#include "modDialogsDBEditor.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "frmDBEditor.h"
#include "lwdesigner/dialogs/data/frmDBSettings.h"
#include "lwdesigner/shell/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modMSGDB.h"

#include <QMdiSubWindow>

namespace modDialogs {
void showDBEditorDialog(const std::shared_ptr<clsDocument> &document) {
    if (!document) return;
    const auto holder = std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings());
    if (!holder || !holder->getSettings()) return;
    if (!holder->getSettings()->getDBConnection()) {
        modMSGDB::showVerifyDatabaseSettingsMsg();
        return;
    }
    try {
        frmDBEditor editor(modMain::getMainWindow());
        editor.initializeEditor(document);
        common::runDialog(editor);
        // A dialog runner may end the loop without closing the window: closing writes back.
        editor.close();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showDBEditorDialog"), 5);
    }
    holder->getSettings()->synchronizeForEditing();
}
} // namespace modDialogs

namespace modDialogsDBEditor {
void install() {
    modCommands::installHandler(QStringLiteral("mnuDBEditor_Click"), [](int) {
        auto *main = modMain::getMainForm();
        QMdiSubWindow *sub = main ? main->activeDocumentWindow() : nullptr;
        const auto &find = modShellRoutines::routines().documentWindow;
        const auto window = sub && find ? find(sub) : nullptr;
        modDialogs::showDBEditorDialog(window ? window->getDocumentData() : nullptr);
        if (const auto &refresh = modShellRoutines::routines().refreshAllControls)
            if (sub) refresh(sub);
    });
    frmDBSettings::setDBEditorLauncher([](const std::shared_ptr<clsDocument> &document) {
        modDialogs::showDBEditorDialog(document);
    });
}
} // namespace modDialogsDBEditor
