/*
 * Runs the database editor as a modal dialog on a document's data source and plugs that launcher
 * into the data-source dialog. A failed connection is reported before any editor is built, and an
 * exception while the editor is open is reported and goes no further.
 */
#include "modDialogsDBEditor.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "frmDBEditor.h"
#include "lwdesigner/dialogs/data/frmDBSettings.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modMSGDB.h"

#include <QApplication>

namespace modDialogs {
void showDBEditorDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner) {
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
    if (!settings) return;
    if (!settings->getDBConnection()) {
        modMSGDB::showVerifyDatabaseSettingsMsg();
        return;
    }
    try {
        frmDBEditor editor(owner ? owner : QApplication::activeWindow());
        editor.initializeEditor(document);
        common::runDialog(editor);
        // A dialog runner may end the loop without closing the window: closing writes back.
        editor.close();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showDBEditorDialog"), 5);
    }
    // Also reached after a reported exception, so the settings are synchronized whichever way the
    // editor ended.
    settings->synchronizeForEditing();
}
} // namespace modDialogs

namespace modDialogsDBEditor {
void install() {
    frmDBSettings::setDBEditorLauncher([](const std::shared_ptr<clsDocument> &document) {
        modDialogs::showDBEditorDialog(document);
    });
}

void uninstall() {
    frmDBSettings::setDBEditorLauncher(nullptr);
}
} // namespace modDialogsDBEditor
