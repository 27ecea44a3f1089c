/*
 * Lists the linked table's fields that suit the caller and leaves the picked name and an exit
 * status to be read after the dialog closes. setControlData must come before the dialog is shown,
 * since it supplies the document from which settings() finds the data source. Each refill of the
 * list goes through fillFieldList and is then followed by updateInsertButton, because selection
 * events are ignored while the list is being rebuilt.
 */
#include "frmInsertDBField.h"
#include "text/modL10.h"

#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsField.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsEventLock.h"
#include "modDialogsDBSettings.h"
#include "platform/ui/HelpService.h"
#include "text/widgets/modL10Forms.h"

#include <QKeyEvent>

frmInsertDBField::frmInsertDBField(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui.cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdDatabaseSettings, &QPushButton::clicked, this,
            [this] { cmdDatabaseSettings_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.lstFields, &QListWidget::itemDoubleClicked, this, [this] { cmdInsert_Click(); });
    // Clearing the list and choosing its first row both change the selection; while fillFieldList
    // holds its lock these passing states are ignored.
    connect(ui.lstFields, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_events->areEventsLocked()) updateInsertButton();
    });
    modL10::localizeForm(this);
}

// Looked up on each call rather than kept, so a data source linked through Database Settings is
// found on the next fill.
clsDBSettings *frmInsertDBField::settings() const {
    return clsDocumentDBSettings::settingsOf(m_document.get());
}

void frmInsertDBField::setControlData(const std::shared_ptr<clsDocument> &document,
                                      bool imageFieldsOnly) {
    // A null document keeps the one from an earlier call, and the list is still refilled.
    if (document) m_document = document;
    m_imageFieldsOnly = imageFieldsOnly;
    fillFieldList(settings());
    updateInsertButton();
}

QString frmInsertDBField::getSelectedField() const {
    const auto selected = ui.lstFields->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The lock lasts until the method returns, so the caller has to refresh the Insert button itself.
// Null settings, no connection or no recordset all end in an empty list and the "no fields"
// message.
void frmInsertDBField::fillFieldList(clsDBSettings *dbSettings) {
    clsEventLock lock(m_events);
    ui.lstFields->clear();
    std::shared_ptr<clsDBRecordset> records;
    if (dbSettings && dbSettings->getDBConnection())
        records = dbSettings->getDBRecordsetForPrinting();
    const auto fields = !records            ? nullptr
                        : m_imageFieldsOnly ? records->getPictureFieldList()
                                            : records->getTextFieldList();
    for (const auto &item : fields ? fields->getList() : clsArrayList::List()) {
        const auto field = std::dynamic_pointer_cast<clsField>(item);
        if (!field) continue;
        auto *entry = new QListWidgetItem(field->getFieldName(), ui.lstFields);
        entry->setData(Qt::UserRole, int(field->getFieldType()));
    }
    // The first field is chosen at once, so Insert can be used without a click in the list.
    if (ui.lstFields->count() > 0) {
        ui.lstFields->setCurrentRow(0);
        ui.lstFields->setEnabled(true);
        ui.lblSelectField->setText(modL10::localizeString(QStringLiteral("Select a field:")));
    } else {
        ui.lblSelectField->setText(modDatabase::getNoFieldsMessage(m_imageFieldsOnly));
    }
}

void frmInsertDBField::updateInsertButton() {
    ui.cmdInsert->setEnabled(ui.lstFields->count() > 0 && !ui.lstFields->selectedItems().isEmpty());
}

void frmInsertDBField::cmdInsert_Click() {
    // The default button answers Enter even while it is disabled: nothing is chosen then.
    if (!ui.cmdInsert->isEnabled()) return;
    m_exitStatus = true;
    accept();
}

void frmInsertDBField::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

void frmInsertDBField::cmdDatabaseSettings_Click() {
    // When the settings dialog returns false the list and its selection stay as they are.
    if (!modDialogs::showDBSettingsDialog(m_document)) return;
    fillFieldList(settings());
    updateInsertButton();
}

void frmInsertDBField::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        ui::showContextHelp(kHelpContext);
        return;
    }
    // Other keys go on to QDialog, which gives Enter and Escape their usual effect.
    QDialog::keyPressEvent(event);
}
