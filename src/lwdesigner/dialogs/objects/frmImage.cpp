/*
 * Shows a label picture and lets the user replace it or change its options, working on the image
 * inside the working copy. resetUI is the common point: loading, resizing and a newly fetched
 * picture all go through it to bind the options panel again and to decide whether OK is enabled.
 */
#include "frmImage.h"

#include "document/ILabelObject.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsObject.h"
#include "graphics/modPictureBox.h"
#include "platform/ui/ScreenPointer.h"

frmImage::frmImage(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    connect(ui.ucImageSource1, &ucImageSource::imageChanged, this,
            &frmImage::ucImageSource1_imageChanged);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

frmImage::~frmImage() = default;

// Null without a working copy or when its data is not a clsImage, so callers test the result.
std::shared_ptr<clsImage> frmImage::workingImage() const {
    return m_working ? std::dynamic_pointer_cast<clsImage>(m_working->getObjectData()) : nullptr;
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

// Qt may deliver a resize before a picture is loaded; resetUI copes with a missing image and then
// disables OK.
void frmImage::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    ui::setScreenMousePointer(ui::POINTER_DEFAULT);
    resetUI();
}

void frmImage::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto image = std::dynamic_pointer_cast<clsImage>(object);
    if (!image) return;
    m_allowedFormats = image->getAllowedFormats();
    resetUI();
    if (const auto working = workingImage())
        ui.ucImageSource1->setSelectedImage(working->getOriginalImage());
    ui.ucImageSource1->setEnabledState(image->isSourceEditable());
}

void frmImage::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    if (!std::dynamic_pointer_cast<clsImage>(object)) return;
    // The panel edits the working image itself: reading it back writes its values there.
    ui.ucImageProperties1->getImageObject();
}

void frmImage::ucImageSource1_imageChanged(clsFieldValue *value) {
    if (value) {
        if (const auto image = workingImage()) {
            image->setOriginalImage(ui.ucImageSource1->getSelectedImage());
            // The old path belongs to the replaced picture and must not stay with the new one.
            image->setOriginalPath(QString());
            // Comes after setOriginalImage, since it restores from the original just set; resetUI
            // then shows the result.
            image->restoreToOriginal();
            resetUI();
        }
    }
    // Tested after resetUI, which may just have enabled OK. A null value changes no picture but
    // still moves the focus.
    if (ui.cmdOk->isVisible() && ui.cmdOk->isEnabled()) ui.cmdOk->setFocus();
}
