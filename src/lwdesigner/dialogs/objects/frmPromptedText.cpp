/*
 * Moves a prompted text's values between the object and two panels. The text panel works through
 * the clsText inside the object, while the prompt panel is handed a pointer into the working copy.
 * Ok and Apply go on to the base dialog only once the prompt panel agrees.
 */
#include "frmPromptedText.h"

#include "document/clsObject.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "objects/clsPromptedText.h"

frmPromptedText::frmPromptedText(QWidget *parent)
    : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

void frmPromptedText::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto prompted = std::dynamic_pointer_cast<clsPromptedText>(object);
    if (!prompted) return;
    // This pointer shares ownership of the whole prompted text but points at its inner clsText, so
    // the object lives as long as the pointer is held.
    ui.ucTextProperties1->writeValuesToUI(
        std::shared_ptr<clsText>(prompted, &prompted->getTextProperties()), displayUnit());
    // The working copy's prompt, never the edited object's: Cancel must leave it unchanged.
    const auto working =
        m_working ? std::dynamic_pointer_cast<clsPromptedText>(m_working->getObjectData())
                  : nullptr;
    // A bare pointer that owns nothing: the working copy must outlive the panel's use of it.
    ui.ucPromptedData1->setPromptedData(working ? &working->getPromptedData() : nullptr);
}

void frmPromptedText::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto prompted = std::dynamic_pointer_cast<clsPromptedText>(object);
    if (!prompted) return;
    if (const clsPromptedData *settings = ui.ucPromptedData1->getPromptedData())
        prompted->setPromptedDataProperties(settings);
    ui.ucTextProperties1->readValuesFromUI(
        std::shared_ptr<clsText>(prompted, &prompted->getTextProperties()));
}

void frmPromptedText::savePreferences() {
    ui.ucTextProperties1->savePreferences();
}

void frmPromptedText::cmdOk_Click() {
    if (ui.ucPromptedData1->proceedWithData()) PropertyDialog::cmdOk_Click();
}

void frmPromptedText::cmdApply_Click() {
    if (ui.ucPromptedData1->proceedWithData()) PropertyDialog::cmdApply_Click();
}
