/*
 * Edits a copy of a document's page settings in the embedded label-template editor. setPageSetting
 * fills the copy in m_pageSettings, and displayPageSettings is the one path by which settings
 * reach the editor, after a revert to defaults too. The edited label stock goes back into the copy
 * in cmdOk_Click, once the layout validates. Call setDocumentData before setPageSetting, because
 * the display unit is read from m_document while displaying, and check getExitStatus before taking
 * the copy.
 */
#include "frmPageSettings.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "modLibraryNames.h"
#include "platform/ui/HelpService.h"
#include "print/clsPrinterSettings.h"
#include "text/modCaptions.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QKeyEvent>

frmPageSettings::frmPageSettings(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.ucTemplate, &ucLabelTemplate::editModeChanged, this,
            [this](bool editing) { ucTemplate_editModeChanged(editing); });
    m_exitStatus = false;
    modL10::localizeForm(this);
    modL10::localizeControls(ui.ucTemplate->getControls());
}

frmPageSettings::~frmPageSettings() = default;

void frmPageSettings::setPageSetting(const clsPageSettings *pageSettings) {
    // Declared at function level because pageSettings may point to it until the display is done.
    const clsPageSettings defaults;
    if (!pageSettings) pageSettings = &defaults;
    if (!m_pageSettings) m_pageSettings = std::make_shared<clsPageSettings>();
    m_pageSettings->assignObject(*pageSettings);
    displayPageSettings(pageSettings);
}

void frmPageSettings::setDocumentData(std::shared_ptr<clsDocument> document) {
    if (!document) document = std::make_shared<clsDocument>();
    m_document = std::move(document);
    if (const auto printer = m_document->getPrinterSettings())
        ui.ucTemplate->setPrinterName(printer->getPrinterName());
}

QString frmPageSettings::getPrinterName() const {
    return ui.ucTemplate->getPrinterName();
}

void frmPageSettings::displayPageSettings(const clsPageSettings *pageSettings) {
    if (!pageSettings) return;
    const auto info = pageSettings->getTemplateInfo();
    setWindowTitle(modCaptions::getPageSetupCaption(
        info ? modLibraryNames::shownProductName(info->getProductName()) : QString()));
    ui.ucTemplate->setDocumentGroup(pageSettings->getDocumentGroup());
    if (m_document && m_document->getDocumentSettings())
        ui.ucTemplate->setDisplayUnit(m_document->getDocumentSettings()->getDisplayUnit());
    ui.ucTemplate->setTemplateInfo(info.get());
    if (pageSettings->getDocumentGroup() == QLatin1String("Envelope"))
        ui.ucTemplate->setControlStatesForEnvelope();
    ui.ucTemplate->resetUI();
}

void frmPageSettings::cmdOk_Click() {
    // A layout that does not validate keeps the dialog open, with the copy and the exit status
    // unchanged.
    if (!ui.ucTemplate->validateLayout()) return;
    if (m_pageSettings) m_pageSettings->setTemplateInfo(ui.ucTemplate->getTemplateInfo().get());
    m_exitStatus = true;
    accept();
}

void frmPageSettings::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

void frmPageSettings::cmdDefault_Click() {
    if (!modMessages::showRevertToDefaultsMsg()) return;
    if (!m_pageSettings) return;
    // The copy is reset at once, before OK; if the dialog is then cancelled, the false exit status
    // tells the caller not to take it.
    m_pageSettings->resetDefaults();
    displayPageSettings(m_pageSettings.get());
}

// While a name is edited inside the editor, Enter and Esc belong to that edit.
void frmPageSettings::ucTemplate_editModeChanged(bool editing) {
    // Both flags go off together, since an auto-default button can become the default again by
    // itself and Enter would then press OK in the middle of a name edit.
    ui.cmdOk->setDefault(!editing);
    ui.cmdOk->setAutoDefault(!editing);
    m_cancelEnabled = !editing;
}

void frmPageSettings::keyPressEvent(QKeyEvent *event) {
    // QDialog answers Esc by rejecting, which would close the whole dialog when the user only
    // meant to leave the name edit.
    if (event->key() == Qt::Key_Escape && !m_cancelEnabled) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
