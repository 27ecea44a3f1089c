#include "modDialogsData.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDataSourceOleODBC.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "foundation/modTaggedField.h"
#include "frmConnectionString.h"
#include "frmDBSettings.h"
#include "frmInsertDBField.h"
#include "lwdesigner/shell/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modDialogsRecords.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>

namespace modDialogs {
bool showDBSettingsDialog(const std::shared_ptr<clsDocument> &document) {
    if (!document) return false;
    const auto holder = std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings());
    if (!holder || !holder->getSettings()) return false;
    clsMousePointer pointer;
    pointer.showNormalState();
    bool changed = false;
    try {
        frmDBSettings dialog(modMain::getMainWindow());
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

QString showInsertDBFieldDialog(const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly,
                                QWidget *owner) {
    if (!document) return QString();
    QString tag;
    try {
        frmInsertDBField dialog(owner ? owner : modMain::getMainWindow());
        dialog.setControlData(document, imageFieldsOnly);
        common::runDialog(dialog);
        const QString field = dialog.getExitStatus() ? dialog.getSelectedField() : QString();
        if (!field.isEmpty()) tag = modTaggedField::getDBFieldTag(field);
    } catch (const std::exception &) {
        tag.clear();
    }
    return tag;
}
} // namespace modDialogs

namespace modDialogsData {
namespace {
std::shared_ptr<clsDocument> activeDocument() {
    auto *main = modMain::getMainForm();
    QMdiSubWindow *sub = main ? main->activeDocumentWindow() : nullptr;
    const auto &find = modShellRoutines::routines().documentWindow;
    const auto window = sub && find ? find(sub) : nullptr;
    return window ? window->getDocumentData() : nullptr;
}
} // namespace

void install() {
    modCommands::installHandler(QStringLiteral("mnuDBSettings_Click"), [](int) {
        auto *main = modMain::getMainForm();
        QMdiSubWindow *sub = main ? main->activeDocumentWindow() : nullptr;
        if (!modDialogs::showDBSettingsDialog(activeDocument())) return;
        if (const auto &refresh = modShellRoutines::routines().refreshAllControls)
            if (sub) refresh(sub);
    });
    // Database > Select Records For Printing: with the Print button; the window shows the
    // document again afterwards.
    modCommands::installHandler(QStringLiteral("mnuDBRecordSelection_Click"), [](int) {
        auto *main = modMain::getMainForm();
        QMdiSubWindow *sub = main ? main->activeDocumentWindow() : nullptr;
        const auto document = activeDocument();
        if (!document) return;
        modDialogs::showDBRecordSelectionDialog(document, true);
        if (const auto &refresh = modShellRoutines::routines().refreshAllControls)
            if (sub) refresh(sub);
    });
    // Database > Add Record: the record entry dialog with its print option.
    modCommands::installHandler(QStringLiteral("mnuDBAddNewRecord_Click"), [](int) {
        auto *main = modMain::getMainForm();
        QMdiSubWindow *sub = main ? main->activeDocumentWindow() : nullptr;
        modDialogs::showDBAddNewRecord(activeDocument());
        if (const auto &refresh = modShellRoutines::routines().refreshAllControls)
            if (sub) refresh(sub);
    });
    modDataSourceOleODBC::setDataLinkEditor([](quintptr owner, QString &connectionString) {
        return modDialogs::showConnectionStringDialog(QWidget::find(WId(owner)), connectionString);
    });
}
} // namespace modDialogsData
