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
#include "modDialogsData.h"
#include "platform/ui/HelpService.h"
#include "text/widgets/modL10Forms.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
QPushButton *button(QWidget *parent, const char *name, const char *caption) {
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

frmInsertDBField::frmInsertDBField(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInsertDBField"));
    setWindowTitle(QStringLiteral("Insert DB Field"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lblSelectField = new QLabel(QStringLiteral("&Select a field:"), this);
    lblSelectField->setObjectName(QStringLiteral("lblSelectField"));
    lstFields = new QListWidget(this);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setSelectionMode(QAbstractItemView::SingleSelection);
    lblSelectField->setBuddy(lstFields);
    cmdInsert = button(this, "cmdInsert", "Insert");
    cmdInsert->setDefault(true);
    cmdDatabaseSettings = button(this, "cmdDatabaseSettings", "&Database Settings...");
    cmdCancel = button(this, "cmdCancel", "Cancel");
    cmdHelp = button(this, "cmdHelp", "Help");
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblSelectField, 0, 0);
    layout->addWidget(lstFields, 1, 0, 5, 1);
    layout->addWidget(cmdInsert, 1, 1);
    layout->addWidget(cmdCancel, 2, 1);
    layout->addWidget(cmdDatabaseSettings, 3, 1);
    layout->addWidget(cmdHelp, 4, 1);
    layout->setRowStretch(5, 1);
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDatabaseSettings, &QPushButton::clicked, this,
            [this] { cmdDatabaseSettings_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(lstFields, &QListWidget::itemDoubleClicked, this, [this] { cmdInsert_Click(); });
    connect(lstFields, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_events->areEventsLocked()) updateInsertButton();
    });
    modL10::localizeForm(this);
}

clsDBSettings *frmInsertDBField::settings() const {
    const auto holder =
        m_document ? std::dynamic_pointer_cast<clsDocumentDBSettings>(m_document->getDBSettings())
                   : nullptr;
    return holder ? holder->getSettings() : nullptr;
}

void frmInsertDBField::setControlData(const std::shared_ptr<clsDocument> &document,
                                      bool imageFieldsOnly) {
    if (document) m_document = document;
    m_imageFieldsOnly = imageFieldsOnly;
    fillFieldList(settings());
    updateInsertButton();
}

QString frmInsertDBField::getSelectedField() const {
    const auto selected = lstFields->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmInsertDBField::fillFieldList(clsDBSettings *dbSettings) {
    clsEventLock lock(m_events);
    lstFields->clear();
    std::shared_ptr<clsDBRecordset> records;
    if (dbSettings && dbSettings->getDBConnection())
        records = dbSettings->getDBRecordsetForPrinting();
    const auto fields = !records            ? nullptr
                        : m_imageFieldsOnly ? records->getPictureFieldList()
                                            : records->getTextFieldList();
    for (const auto &item : fields ? fields->getList() : clsArrayList::List()) {
        const auto field = std::dynamic_pointer_cast<clsField>(item);
        if (!field) continue;
        auto *entry = new QListWidgetItem(field->getFieldName(), lstFields);
        entry->setData(Qt::UserRole, int(field->getFieldType()));
    }
    if (lstFields->count() > 0) {
        lstFields->setCurrentRow(0);
        lstFields->setEnabled(true);
        lblSelectField->setText(modL10::localizeString(QStringLiteral("Select a field:")));
    } else {
        lblSelectField->setText(modDatabase::getNoFieldsMessage(m_imageFieldsOnly));
    }
}

void frmInsertDBField::updateInsertButton() {
    cmdInsert->setEnabled(lstFields->count() > 0 && !lstFields->selectedItems().isEmpty());
}

void frmInsertDBField::cmdInsert_Click() {
    // The default button answers Enter even while it is disabled: nothing is chosen then.
    if (!cmdInsert->isEnabled()) return;
    m_exitStatus = true;
    accept();
}

void frmInsertDBField::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

void frmInsertDBField::cmdDatabaseSettings_Click() {
    if (!modDialogs::showDBSettingsDialog(m_document)) return;
    fillFieldList(settings());
    updateInsertButton();
}

void frmInsertDBField::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        ui::showContextHelp(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
