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
#include "modDialogsRecords.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>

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

QString showInsertDBFieldDialog(const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly,
                                QWidget *owner) {
    if (!document) return QString();
    QString tag;
    try {
        frmInsertDBField dialog(owner ? owner : QApplication::activeWindow());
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
void install() {
    modDataSourceOleODBC::setDataLinkEditor([](quintptr owner, QString &connectionString) {
        return modDialogs::showConnectionStringDialog(QWidget::find(WId(owner)), connectionString);
    });
}
} // namespace modDialogsData
