#include "frmImage.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "graphics/modPictureBox.h"
#include "modPropertyDialogs.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/widgets/modL10Forms.h"

#include <QKeyEvent>

namespace {
struct WriteBacks {
    frmImage::WriteBack accept;
    frmImage::WriteBack apply;
};
WriteBacks &writeBacks() {
    static WriteBacks w;
    return w;
}

void writeBack(IPropertyEditor &dialog) {
    const auto edited = dialog.getOriginalObject();
    const auto current = dialog.fetchCurrentObject();
    if (!edited || !current) return;
    edited->assignObject(*current);
    edited->setProperty(11, QString());
}
} // namespace

void frmImage::setWriteBacks(WriteBack accept, WriteBack apply) {
    writeBacks() = {std::move(accept), std::move(apply)};
}

frmImage::frmImage(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui.ucImageSource1, &ucImageSource::imageChanged, this,
            &frmImage::ucImageSource1_imageChanged);
    connect(ui.cmdOk, &QPushButton::clicked, this, &frmImage::cmdOk_Click);
    connect(ui.cmdApply, &QPushButton::clicked, this, &frmImage::cmdApply_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmImage::cmdCancel_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    modL10::localizeForm(this);
}

frmImage::~frmImage() = default;

std::shared_ptr<clsImage> frmImage::workingImage() const {
    return m_working ? std::dynamic_pointer_cast<clsImage>(m_working->getObjectData()) : nullptr;
}

void frmImage::setOriginalObject(std::shared_ptr<clsObject> &object) {
    if (!object) object = modClasses::createObject(kObjectType);
    m_original = object;
    m_working = modClasses::createObject(kObjectType);
    if (m_working && m_original) m_working->assignObject(*m_original);
    const auto edited =
        m_original ? std::dynamic_pointer_cast<clsImage>(m_original->getObjectData()) : nullptr;
    if (edited) m_allowedFormats = edited->getAllowedFormats();
    ui.SSTab1->setCurrentIndex(0);
    writeValuesToUI(edited);
}

std::shared_ptr<clsObject> frmImage::fetchCurrentObject() {
    readValuesFromUI(workingImage());
    return m_working;
}

void frmImage::show() {
    common::runDialog(*this);
}

void frmImage::unload() {
    m_original.reset();
    m_working.reset();
    m_document.reset();
    modPropertyDialogs::forgetDialog(this);
}

void frmImage::allowImageResizing(bool allow) {
    ui.ucImageProperties1->setEnabledState(allow);
}

void frmImage::resetUI() {
    auto image = workingImage();
    const int32_t unit = m_document && m_document->getDocumentSettings()
                             ? m_document->getDocumentSettings()->getDisplayUnit()
                             : 0;
    ui.ucImageProperties1->setDisplayUnit(unit);
    if (image) ui.ucImageProperties1->setImageObject(image);
    ui.cmdOk->setEnabled(image && modPictureBox::isValidPicture(image->getOriginalImage()));
}

void frmImage::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    ui::setScreenMousePointer(ui::POINTER_DEFAULT);
    resetUI();
}

void frmImage::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        ui::showContextHelp(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmImage::writeValuesToUI(const std::shared_ptr<clsImage> &image) {
    if (!image) return;
    resetUI();
    if (const auto working = workingImage())
        ui.ucImageSource1->setSelectedImage(working->getOriginalImage());
    ui.ucImageSource1->setEnabledState(image->isSourceEditable());
}

void frmImage::readValuesFromUI(const std::shared_ptr<clsImage> &image) {
    if (!image) return;
    // The panel edits the working image itself: reading it back writes its values there.
    ui.ucImageProperties1->getImageObject();
}

void frmImage::ucImageSource1_imageChanged(clsFieldValue *value) {
    if (value) {
        if (const auto image = workingImage()) {
            image->setOriginalImage(ui.ucImageSource1->getSelectedImage());
            image->setOriginalPath(QString());
            image->restoreToOriginal();
            resetUI();
        }
    }
    if (ui.cmdOk->isVisible() && ui.cmdOk->isEnabled()) ui.cmdOk->setFocus();
}

void frmImage::cmdOk_Click() {
    if (writeBacks().accept) {
        writeBacks().accept(*this);
    } else {
        writeBack(*this);
        setAccepted(true);
    }
    accept();
}

void frmImage::cmdApply_Click() {
    if (writeBacks().apply)
        writeBacks().apply(*this);
    else
        writeBack(*this);
}

void frmImage::cmdCancel_Click() {
    setAccepted(false);
    reject();
}
