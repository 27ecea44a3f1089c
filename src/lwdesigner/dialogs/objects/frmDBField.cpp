#include "frmDBField.h"

#include "document/clsObject.h"
#include "foundation/clsEventLock.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/editors/RichTextEdit.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucTextTransformation.h"
#include "objects/clsDBField.h"
#include "objects/clsText.h"
#include "text/modL10.h"

#include <QPushButton>

frmDBField::frmDBField(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    ui.lblMailMergeNote->setBuddy(ui.ucRtf1->box()); // its access key goes to the text
    // Longer than the window is wide in the other languages: wrapped there, one line in English.
    ui.lblMailMergeNote->setWordWrap(modL10::isL10Active());
    ui.ucDimensions1->setShowLockWH(false);
    connect(ui.ucRtf1, &ucRTF::textChanged, this, &frmDBField::ucRtf1_textChanged);
    connect(ui.cmdInsertDBField, &QPushButton::clicked, this, [this] { cmdInsertDBField_Click(); });
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
    // Never smaller than 5070 by 4770 twips, nor than its pages need in the user's language
    // (measured once the captions are translated).
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));
}

void frmDBField::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto field = std::dynamic_pointer_cast<clsDBField>(object);
    if (!field) return;
    clsEventLock lock(m_events);
    const std::shared_ptr<clsText> text(field, &field->getTextProperties());
    ui.cmdOk->setEnabled(!modStringHandler::trimWhitespace(text->getTextStr()).isEmpty());
    ui.ucRtf1->initializeValues(text->getTextRTF(), text->IsEditable(), true);
    ui.ucTextTransformation1->writeValuesToUI(text);
    ui.chkDiscardBlankLines->setChecked(field->getDiscardBlankLines());
    if (const auto bounds = text->getBoundingBox())
        ui.ucDimensions1->setValues(displayUnit(), *bounds);
    // Set here only: choosing another style on "Options" leaves the boxes as they are.
    ui.ucDimensions1->enableSize(text->getTextStyle() != clsText::kStraight);
}

void frmDBField::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto field = std::dynamic_pointer_cast<clsDBField>(object);
    if (!field) return;
    const std::shared_ptr<clsText> text(field, &field->getTextProperties());
    text->setTextRTF(ui.ucRtf1->getTextRTF());
    ui.ucTextTransformation1->readValuesFromUI(text);
    field->setDiscardBlankLines(ui.chkDiscardBlankLines->isChecked());
    const clsBoundingBox *box = ui.ucDimensions1->getBounds();
    if (!box) return;
    if (text->getTextStyle() == clsText::kStraight)
        text->setCoordinates(box->getXMin(), box->getYMin(), text->getWidth(), text->getHeight());
    else
        text->setCoordinates(box->getXMin(), box->getYMin(), box->getWidth(), box->getHeight());
}

void frmDBField::savePreferences() {
    ui.ucRtf1->savePreferences();
    ui.ucTextTransformation1->savePreferences();
}

void frmDBField::cmdInsertDBField_Click() {
    const QString tag = modDialogs::showInsertDBFieldDialog(m_document, false, this);
    if (!tag.isEmpty()) ui.ucRtf1->insertText(tag);
    // The typing goes on in the text, the caret after the tag: Backspace, Return and letters
    // reach neither the button nor the canvas behind the dialog.
    activateWindow();
    ui.ucRtf1->box()->setFocus(Qt::OtherFocusReason);
}

void frmDBField::ucRtf1_textChanged(const QString &text) {
    ui.cmdOk->setEnabled(!modStringHandler::trimWhitespace(text).isEmpty());
}
