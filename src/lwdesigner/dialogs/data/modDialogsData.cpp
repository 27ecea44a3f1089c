#include "modDialogsData.h"

#include "database/modDataSourceOleODBC.h"
#include "document/clsDocument.h"
#include "foundation/modTaggedField.h"
#include "frmConnectionString.h"
#include "frmInsertDBField.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>
#include <exception>

namespace modDialogs {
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

void uninstall() {
    modDataSourceOleODBC::setDataLinkEditor(nullptr);
}
} // namespace modDialogsData
