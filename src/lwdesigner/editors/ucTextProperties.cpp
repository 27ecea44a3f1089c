/*
 * Joins the font, layout and dimension panels into one editor that works on its own text object.
 * setTextObject copies the caller's text into m_text and fills the panels from it; getTextObject
 * reads the panels back into m_text and returns it. A style the user picks in the layout panel
 * decides whether the size boxes can be edited.
 */
#include "ucTextProperties.h"

#include "graphics/clsBoundingBox.h"
#include "objects/clsText.h"
#include "text/widgets/modL10Forms.h"

ucTextProperties::ucTextProperties(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.ucDimensions1->setShowLockWH(false);
    ui.List1->setAccessibleName(tr("Page"));
    connect(ui.List1, &QListWidget::currentRowChanged, this, &ucTextProperties::List1_Click);
    connect(ui.ucTextTransformation1, &ucTextTransformation::textStyleChanged, this,
            &ucTextProperties::ucTextTransformation1_textStyleChanged);
    ui.List1->setCurrentRow(0);
    // setCurrentRow emits nothing when row 0 is already current, so the page is also shown by a
    // direct call.
    List1_Click();
    m_text = std::make_shared<clsText>();
}

ucTextProperties::~ucTextProperties() = default;

QWidget *ucTextProperties::fraProperties(int index) const {
    switch (index) {
    case 0:
        return ui.fraProperties_0;
    case 1:
        return ui.fraProperties_1;
    case 2:
        return ui.fraProperties_2;
    default:
        return nullptr;
    }
}

void ucTextProperties::setTextObject(std::shared_ptr<clsText> &text, int32_t displayUnit) {
    if (!text) text = std::make_shared<clsText>();
    m_text->assignObject(*text);
    writeValuesToUI(m_text, displayUnit);
}

// Hands out the held object itself, so a later setTextObject changes the text an earlier caller
// still holds.
std::shared_ptr<clsText> ucTextProperties::getTextObject() {
    readValuesFromUI(m_text);
    return m_text;
}

void ucTextProperties::writeValuesToUI(const std::shared_ptr<clsText> &text, int32_t displayUnit) {
    if (!text) return;
    ui.ucFontProperties1->writeValuesToUI(text);
    ui.ucTextTransformation1->writeValuesToUI(text);
    if (const auto bounds = text->getBoundingBox())
        ui.ucDimensions1->setValues(displayUnit, *bounds);
    // The layout panel sends no style signal while it is being filled, so the size boxes are set
    // here.
    ui.ucDimensions1->enableSize(text->getTextStyle() != clsText::kStraight);
}

void ucTextProperties::readValuesFromUI(const std::shared_ptr<clsText> &text) {
    if (!text) return;
    ui.ucFontProperties1->readValuesFromUI(text);
    // Must come before the coordinates: it stores the chosen style, which getTextStyle below
    // tests.
    ui.ucTextTransformation1->readValuesFromUI(text);
    const clsBoundingBox *box = ui.ucDimensions1->getBounds();
    // Without bounds the text keeps its coordinates, though its font and layout have already been
    // taken.
    if (!box) return;
    if (text->getTextStyle() == clsText::kStraight)
        text->setCoordinates(box->getXMin(), box->getYMin(), text->getWidth(), text->getHeight());
    else
        text->setCoordinates(box->getXMin(), box->getYMin(), box->getWidth(), box->getHeight());
}

void ucTextProperties::savePreferences() {
    ui.ucFontProperties1->savePreferences();
    ui.ucTextTransformation1->savePreferences();
}

QList<QWidget *> ucTextProperties::getControls() {
    return modL10::getControls(this);
}

// With no selection the row is -1, for which fraProperties gives null, so no page is shown again.
void ucTextProperties::List1_Click() {
    for (int index = 0; index < ui.List1->count(); ++index)
        if (auto *frame = fraProperties(index)) frame->setVisible(false);
    if (auto *frame = fraProperties(ui.List1->currentRow())) frame->setVisible(true);
}

void ucTextProperties::ucTextTransformation1_textStyleChanged(int32_t style) {
    ui.ucDimensions1->enableSize(style != clsText::kStraight);
}
