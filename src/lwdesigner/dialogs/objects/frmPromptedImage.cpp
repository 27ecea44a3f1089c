#include "frmPromptedImage.h"

#include "document/clsObject.h"
#include "lwdesigner/editors/ucImageProperties.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "objects/clsImage.h"
#include "objects/clsPromptedImage.h"

namespace {
// The picture settings inside a prompted picture, kept alive by it.
std::shared_ptr<clsImage> imageOf(const std::shared_ptr<clsPromptedImage> &prompted) {
    auto *image = prompted ? dynamic_cast<clsImage *>(prompted->getImageProperties()) : nullptr;
    return image ? std::shared_ptr<clsImage>(prompted, image) : nullptr;
}
} // namespace

frmPromptedImage::frmPromptedImage(QWidget *parent)
    : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    connectButtons(ui.cmdOK, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

void frmPromptedImage::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    if (!std::dynamic_pointer_cast<clsPromptedImage>(object)) return;
    // Both panels keep what they are given and write into it (the angle at once): they get
    // the working copy's settings, so that Cancel leaves the edited object unchanged.
    const auto working =
        m_working ? std::dynamic_pointer_cast<clsPromptedImage>(m_working->getObjectData())
                  : nullptr;
    if (!working) return;
    ui.ucImageProperties1->setDisplayUnit(displayUnit());
    if (auto image = imageOf(working)) ui.ucImageProperties1->setImageObject(image);
    ui.ucPromptedData1->setPromptedData(&working->getPromptedData());
}

void frmPromptedImage::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto prompted = std::dynamic_pointer_cast<clsPromptedImage>(object);
    if (!prompted) return;
    if (const clsPromptedData *settings = ui.ucPromptedData1->getPromptedData())
        prompted->setPromptedDataProperties(settings);
    if (const auto image = ui.ucImageProperties1->getImageObject())
        prompted->setImageProperties(image.get());
}

void frmPromptedImage::cmdOk_Click() {
    if (ui.ucPromptedData1->proceedWithData()) PropertyDialog::cmdOk_Click();
}

void frmPromptedImage::cmdApply_Click() {
    if (ui.ucPromptedData1->proceedWithData()) PropertyDialog::cmdApply_Click();
}
