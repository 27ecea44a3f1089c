/*
 * Connects the counter's text panel and serial panel to the object. The text panel is filled from
 * the edited counter and read into the working copy, whereas the serial panel is bound to the
 * working copy's settings from the start. An object that is no clsCounter is ignored in both
 * directions.
 */
#include "frmCounter.h"

#include "document/clsObject.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "objects/clsCounter.h"

frmCounter::frmCounter(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

void frmCounter::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto counter = std::dynamic_pointer_cast<clsCounter>(object);
    if (!counter) return;
    // This pointer addresses the text but shares ownership of the counter, so the counter lives as
    // long as the panel holds it.
    ui.ucTextProperties1->writeValuesToUI(
        std::shared_ptr<clsText>(counter, &counter->getTextProperties()), 1);
    // The working copy's settings, never the edited counter's: Cancel must leave it unchanged.
    const auto working =
        m_working ? std::dynamic_pointer_cast<clsCounter>(m_working->getObjectData()) : nullptr;
    ui.ucSerializedData1->setSerializedData(working ? &working->getSerialDataProperties()
                                                    : nullptr);
}

void frmCounter::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto counter = std::dynamic_pointer_cast<clsCounter>(object);
    if (!counter) return;
    // Null settings leave the counter's own as they are.
    if (const clsSerializedData *settings = ui.ucSerializedData1->getSerializedData())
        counter->setSerialDataProperties(settings);
    ui.ucTextProperties1->readValuesFromUI(
        std::shared_ptr<clsText>(counter, &counter->getTextProperties()));
}

void frmCounter::savePreferences() {
    ui.ucTextProperties1->savePreferences();
}

void frmCounter::cmdOk_Click() {
    // If the panel declines, nothing is saved or written and the dialog stays open.
    if (ui.ucSerializedData1->proceedWithData()) PropertyDialog::cmdOk_Click();
}

void frmCounter::cmdApply_Click() {
    if (ui.ucSerializedData1->proceedWithData()) PropertyDialog::cmdApply_Click();
}
