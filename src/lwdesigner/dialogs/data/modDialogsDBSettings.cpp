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
    if (!document) return false;
    const auto holder = std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings());
    if (!holder || !holder->getSettings()) return false;
    clsMousePointer pointer;
    pointer.showNormalState();
    bool changed = false;
    try {
        frmDBSettings dialog(owner ? owner : QApplication::activeWindow());
        dialog.setDBSettings(holder->getSettings(), document->isLinkedWithDB());
        common::runDialog(dialog);
        if (dialog.getExitStatus()) {
            holder->getSettings()->assignObject(*dialog.getDBSettings());
            holder->getSettings()->synchronizeForEditing();
            document->getDocumentHistory()->markNeedToSave();
            changed = true;
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showDBSettingsDialog"), 5);
    }
    pointer.restorePreviousState();
    return changed;
}
} // namespace modDialogs
