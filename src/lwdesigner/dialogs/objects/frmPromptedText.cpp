#include "frmPromptedText.h"

#include "document/clsObject.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "objects/clsPromptedText.h"

frmPromptedText::frmPromptedText(QWidget *parent)
    : PropertyDialog(kObjectType, kHelpContext, parent) {
    setObjectName(QStringLiteral("frmPromptedText"));
    setWindowTitle(QStringLiteral("Prompt For Text At Print-Time"));
    ucPromptedData1 = new ucPromptedData;
    ucPromptedData1->setObjectName(QStringLiteral("ucPromptedData1"));
    ucTextProperties1 = new ucTextProperties;
    ucTextProperties1->setObjectName(QStringLiteral("ucTextProperties1"));
    m_frame = buildDialogFrame(*this, {{QStringLiteral("&Field"), ucPromptedData1},
                                       {QStringLiteral("&Properties"), ucTextProperties1}});
    connectButtons(m_frame.cmdOk, m_frame.cmdCancel, m_frame.cmdApply, m_frame.cmdHelp,
                   m_frame.SSTab1);
}

void frmPromptedText::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto prompted = std::dynamic_pointer_cast<clsPromptedText>(object);
    if (!prompted) return;
    ucTextProperties1->writeValuesToUI(
        std::shared_ptr<clsText>(prompted, &prompted->getTextProperties()), displayUnit());
    // The working copy's prompt, never the edited object's: Cancel must leave it unchanged.
    const auto working =
        m_working ? std::dynamic_pointer_cast<clsPromptedText>(m_working->getObjectData())
                  : nullptr;
    ucPromptedData1->setPromptedData(working ? &working->getPromptedData() : nullptr);
}

void frmPromptedText::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto prompted = std::dynamic_pointer_cast<clsPromptedText>(object);
    if (!prompted) return;
    if (const clsPromptedData *settings = ucPromptedData1->getPromptedData())
        prompted->setPromptedDataProperties(settings);
    ucTextProperties1->readValuesFromUI(
        std::shared_ptr<clsText>(prompted, &prompted->getTextProperties()));
}

void frmPromptedText::savePreferences() {
    ucTextProperties1->savePreferences();
}

void frmPromptedText::cmdOk_Click() {
    if (ucPromptedData1->proceedWithData()) PropertyDialog::cmdOk_Click();
}

void frmPromptedText::cmdApply_Click() {
    if (ucPromptedData1->proceedWithData()) PropertyDialog::cmdApply_Click();
}
