#include "frmCounter.h"

#include "document/clsObject.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "objects/clsCounter.h"

frmCounter::frmCounter(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    setObjectName(QStringLiteral("frmCounter"));
    setWindowTitle(QStringLiteral("Counter"));
    ucSerializedData1 = new ucSerializedData;
    ucSerializedData1->setObjectName(QStringLiteral("ucSerializedData1"));
    ucTextProperties1 = new ucTextProperties;
    ucTextProperties1->setObjectName(QStringLiteral("ucTextProperties1"));
    m_frame = buildDialogFrame(*this, {{QStringLiteral("&Field"), ucSerializedData1},
                                       {QStringLiteral("&Properties"), ucTextProperties1}});
    connectButtons(m_frame.cmdOk, m_frame.cmdCancel, m_frame.cmdApply, m_frame.cmdHelp,
                   m_frame.SSTab1);
}

void frmCounter::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto counter = std::dynamic_pointer_cast<clsCounter>(object);
    if (!counter) return;
    ucTextProperties1->writeValuesToUI(
        std::shared_ptr<clsText>(counter, &counter->getTextProperties()), 1);
    // The working copy's settings, never the edited counter's: Cancel must leave it unchanged.
    const auto working =
        m_working ? std::dynamic_pointer_cast<clsCounter>(m_working->getObjectData()) : nullptr;
    ucSerializedData1->setSerializedData(working ? &working->getSerialDataProperties() : nullptr);
}

void frmCounter::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto counter = std::dynamic_pointer_cast<clsCounter>(object);
    if (!counter) return;
    if (const clsSerializedData *settings = ucSerializedData1->getSerializedData())
        counter->setSerialDataProperties(settings);
    ucTextProperties1->readValuesFromUI(
        std::shared_ptr<clsText>(counter, &counter->getTextProperties()));
}

void frmCounter::savePreferences() {
    ucTextProperties1->savePreferences();
}

void frmCounter::cmdOk_Click() {
    if (ucSerializedData1->proceedWithData()) PropertyDialog::cmdOk_Click();
}

void frmCounter::cmdApply_Click() {
    if (ucSerializedData1->proceedWithData()) PropertyDialog::cmdApply_Click();
}
