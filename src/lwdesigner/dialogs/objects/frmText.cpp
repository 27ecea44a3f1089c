/*
 * Edits a text object through three panels: rich text, transformation and dimensions. The text
 * style links the last two: a straight text takes only its position from the dimensions panel, the
 * other styles their size as well. Blank text disables OK during typing, and both OK and Apply
 * validate the text before the base dialog acts.
 */
#include "frmText.h"

#include "document/clsObject.h"
#include "foundation/clsEventLock.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "objects/clsText.h"
#include "text/modMessages.h"

#include <QLayout>

frmText::frmText(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    setSizeGripEnabled(true);
    ui.ucTextTransformation1->setLbwShowFitToBox(false);
    ui.ucDimensions1->setShowLockWH(false);
    connect(ui.ucRTF1, &ucRTF::textChanged, this, &frmText::ucRTF1_textChanged);
    connect(ui.ucTextTransformation1, &ucTextTransformation::textStyleChanged, this,
            &frmText::ucTextTransformation1_textStyleChanged);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
    // Never smaller than 5070 by 4770 twips, nor than its pages need in the user's language
    // (measured once the captions are translated).
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));
}

void frmText::setOriginalObject(std::shared_ptr<clsObject> &object) {
    PropertyDialog::setOriginalObject(object);
    const auto text =
        m_original ? std::dynamic_pointer_cast<clsText>(m_original->getObjectData()) : nullptr;
    // Any other object leaves the tabs as they are.
    if (text) allowTransformation(text->IsTransformable());
}

void frmText::allowTransformation(bool allow) {
    ui.SSTab1->setTabEnabled(1, allow);
    ui.SSTab1->setTabEnabled(2, allow);
}

void frmText::disableApply() {
    ui.cmdApply->setEnabled(false);
}

void frmText::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto text = std::dynamic_pointer_cast<clsText>(object);
    if (!text) return;
    clsEventLock lock(m_events);
    ui.ucRTF1->initializeValues(text->getTextRTF(), text->IsEditable(), false);
    ui.ucTextTransformation1->writeValuesToUI(text);
    if (const auto bounds = text->getBoundingBox())
        ui.ucDimensions1->setValues(displayUnit(), *bounds);
    // Sets the starting state; later style changes arrive through
    // ucTextTransformation1_textStyleChanged.
    ui.ucDimensions1->enableSize(text->getTextStyle() != clsText::kStraight);
    ui.cmdOk->setEnabled(!modStringHandler::trimWhitespace(text->getTextStr()).isEmpty());
}

void frmText::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto text = std::dynamic_pointer_cast<clsText>(object);
    if (!text) return;
    text->setTextRTF(ui.ucRTF1->getTextRTF());
    // Has to precede the coordinates: the style tested below must be the one just read from the
    // panel, and a straight text is asked for its width and height only after its new content is
    // set.
    ui.ucTextTransformation1->readValuesFromUI(text);
    const clsBoundingBox *box = ui.ucDimensions1->getBounds();
    if (!box) return;
    if (text->getTextStyle() == clsText::kStraight)
        text->setCoordinates(box->getXMin(), box->getYMin(), text->getWidth(), text->getHeight());
    else
        text->setCoordinates(box->getXMin(), box->getYMin(), box->getWidth(), box->getHeight());
}

void frmText::savePreferences() {
    ui.ucRTF1->savePreferences();
    ui.ucTextTransformation1->savePreferences();
}

// Apply needs this check most, as blank text greys out only OK. The length counted is that of the
// RTF with its formatting codes, so a heavily formatted text reaches the limit with fewer visible
// characters. A text of exactly the maximum length passes.
bool frmText::validateText() {
    if (ui.ucRTF1->isBlank()) {
        modMessages::showEnterTextMsg();
    } else if (ui.ucRTF1->getTextRTF().size() > clsText::kMaxTextCharacters) {
        // Refused whole, never cut: a document holding it could not be read again.
        modMessages::showTextTooLongMsg(int(clsText::kMaxTextCharacters));
    } else {
        return true;
    }
    // Either refusal leads back to the first page, since the editor can take the focus only while
    // its page is shown.
    ui.SSTab1->setCurrentIndex(0);
    ui.ucRTF1->setFocus();
    return false;
}

void frmText::cmdOk_Click() {
    if (validateText()) PropertyDialog::cmdOk_Click();
}

void frmText::cmdApply_Click() {
    if (validateText()) PropertyDialog::cmdApply_Click();
}

void frmText::ucRTF1_textChanged(const QString &text) {
    ui.cmdOk->setEnabled(!modStringHandler::trimWhitespace(text).isEmpty());
}

void frmText::ucTextTransformation1_textStyleChanged(int32_t style) {
    ui.ucDimensions1->enableSize(style != clsText::kStraight);
}
