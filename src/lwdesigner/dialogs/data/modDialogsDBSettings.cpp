/*
 * Runs the settings dialog modally and, on OK, copies its result into the settings object the
 * document already has, so the document keeps the same object.
 */
#include "modDialogsDBSettings.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "frmDBSettings.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>
#include <exception>

namespace modDialogs {
bool showDBSettingsDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner) {
    // The only guard before document is dereferenced below, so it relies on settingsOf giving null
    // for a null document.
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
    if (!settings) return false;
    clsMousePointer pointer;
    pointer.showNormalState();
    bool changed = false;
    try {
        frmDBSettings dialog(owner ? owner : QApplication::activeWindow());
        dialog.setDBSettings(settings, document->isLinkedWithDB());
        common::runDialog(dialog);
        if (dialog.getExitStatus()) {
            settings->assignObject(*dialog.getDBSettings());
            settings->synchronizeForEditing();
            // Assigning the settings goes through no undo step, so the document has to be marked
            // here.
            document->getDocumentHistory()->markNeedToSave();
            changed = true;
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showDBSettingsDialog"), 5);
    }
    // Reached after OK, Cancel and a caught exception alike, so the pointer state set before the
    // dialog is undone on each of these paths.
    pointer.restorePreviousState();
    return changed;
}
} // namespace modDialogs
