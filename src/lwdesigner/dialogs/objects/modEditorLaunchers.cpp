/*
 * Connects the hooks of the editing panels to the modDialogs functions that open the dialogs, and
 * clears them again. The lambdas capture nothing, so they hold no document or widget alive.
 */
#include "modEditorLaunchers.h"

#include "frmSymbols.h"
#include "lwdesigner/dialogs/data/modDialogsDBSettings.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucSelectDBField.h"

namespace modEditorLaunchers {
void install() {
    ucRTF::setSymbolLauncher([](ucRTF &editor) { modDialogs::showInsertSymbolDialog(&editor); });
    // The owner comes first in the hook but last in the dialog function.
    ucSelectDBField::setInsertDBFieldLauncher(
        [](QWidget *owner, const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly) {
            return modDialogs::showInsertDBFieldDialog(document, imageFieldsOnly, owner);
        });
    ucSelectDBField::setDBSettingsLauncher([](const std::shared_ptr<clsDocument> &document) {
        return modDialogs::showDBSettingsDialog(document);
    });
}

// Must clear each hook that install sets.
void uninstall() {
    ucRTF::setSymbolLauncher(nullptr);
    ucSelectDBField::setInsertDBFieldLauncher(nullptr);
    ucSelectDBField::setDBSettingsLauncher(nullptr);
}
} // namespace modEditorLaunchers
