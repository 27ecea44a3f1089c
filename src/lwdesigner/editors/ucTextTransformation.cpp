/*
 * Moves a text's style and its three layouts between a text object and the controls, and keeps the
 * controls consistent while the user edits. writeValuesToUI fills the controls under an event
 * lock, during which the handlers return at once, and then calls showStyleGroup itself to settle
 * visibility and width scaling. readValuesFromUI takes the controls back into the text. Picking a
 * style shows its group and emits textStyleChanged, while turning straight text away from a
 * quarter turn switches width scaling off.
 */
#include "ucTextTransformation.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "objects/clsText.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "text/widgets/modL10Forms.h"

#include <cmath>

namespace {
constexpr int32_t kPoints = 4; // the spacing boxes' unit
constexpr double kMinWidthScaling = 0.1;
constexpr double kMaxWidthScaling = 10;

// True for 0, 90, 180, 270 and 360, and also for negative multiples such as -90, whose remainder
// is 0 too.
bool isQuarterTurn(int32_t angle) {
    return angle % 90 == 0;
}
} // namespace

ucTextTransformation::ucTextTransformation(QWidget *parent) : QWidget(parent) {
    clsEventLock lock(m_events);
    ui.setupUi(this);
    ui.lblAngle1->setBuddy(ui.ucAngle1);
    ui.lblSpacing1->setBuddy(ui.ucTextbox_Spacing1);
    ui.lblScaleFont->setBuddy(ui.chkScaleWidth);
    // The label's text carries an & that marks its shortcut key; it is removed so that it does not
    // become part of the accessible name.
    ui.chkScaleWidth->setAccessibleName(ui.lblScaleFont->text().remove(u'&'));
    ui.lblDirection->setBuddy(ui.cboDirection);
    ui.lblAngle2->setBuddy(ui.ucAngle2);
    ui.lblSpacing2->setBuddy(ui.ucTextbox_Spacing2);
    ui.lblShape->setBuddy(ui.chkSymmetric);
    ui.lblAngleBox->setBuddy(ui.ucAngleBox1);
    ui.ucAngle1->setLbwShowText(true);
    ui.ucAngle2->setLbwShowText(true);
    ui.ucAngle1->setLbwToolTipText(tr("Specify rotation angle for the text"));
    ui.ucAngle2->setLbwToolTipText(tr("Specify rotation angle for the text"));
    ui.ucTextbox_Spacing1->setLbwToolTipText(tr("Inter-Character Spacing"));
    ui.ucTextbox_Spacing2->setLbwToolTipText(tr("Inter-Character Spacing"));
    ui.ucTextbox_WidthScaling->setLbwToolTipText(tr("Font Width Scaling"));
    modAccessibility::nameAfter(ui.ucTextbox_WidthScaling, ui.lblScaleFont);
    ui.ucTextbox_Spacing1->setDisplayUnit(kPoints);
    ui.ucTextbox_Spacing2->setDisplayUnit(kPoints);
    // A factor of the font's width, from a tenth to ten times it.
    ui.ucTextbox_WidthScaling->setTakesLength(false);
    ui.ucTextbox_WidthScaling->setMinValue(kMinWidthScaling);
    ui.ucTextbox_WidthScaling->setMaxValue(kMaxWidthScaling);
    ui.ucTextbox_WidthScaling->setStepValue(0.01);
    ui.ucTextbox_WidthScaling->setValue(1.0);
    ui.optTextStyle_0->setChecked(true);
    ui.cboDirection->setCurrentIndex(0);
    // Picked by a click, a key or an accessibility tool's toggle alike; the option set while
    // values are written is under the event lock.
    for (int style = 0; style < 3; ++style)
        connect(optTextStyle(style), &QRadioButton::toggled, this, [this, style](bool on) {
            // toggled also fires for the button that loses the selection; without this test one
            // pick would be handled twice.
            if (on) optTextStyle_Click(style);
        });
    connect(ui.ucAngle1, &ucAngle::valueChanged, this,
            &ucTextTransformation::ucAngle1_valueChanged);
    connect(ui.chkScaleWidth, &QCheckBox::toggled, this,
            &ucTextTransformation::chkScaleWidth_Click);
    // activated reports a choice by the user and not setCurrentIndex, so writeValuesToUI has to
    // turn the angle control's direction itself.
    connect(ui.cboDirection, &QComboBox::activated, this,
            &ucTextTransformation::cboDirection_Click);
    m_text = std::make_shared<clsText>();
}

ucTextTransformation::~ucTextTransformation() = default;

QRadioButton *ucTextTransformation::optTextStyle(int style) const {
    switch (style) {
    case clsText::kStraight:
        return ui.optTextStyle_0;
    case clsText::kCircular:
        return ui.optTextStyle_1;
    case clsText::kTextBox:
        return ui.optTextStyle_2;
    default:
        return nullptr;
    }
}

// Falls back to 0, straight text, when no button is checked.
int32_t ucTextTransformation::selectedStyle() const {
    for (int style = 0; style < 3; ++style)
        if (optTextStyle(style)->isChecked()) return style;
    return 0;
}

// Rounds first, then wraps what lies outside 0 to 360. So 360 stays 360, 725 becomes 5, and -30
// gives a remainder of -30, which 360 is added to for 330.
int32_t ucTextTransformation::shownAngle(double degrees) {
    // Infinity and NaN have no remainder and cannot be converted to an integer, so they show as 0.
    if (!std::isfinite(degrees)) return 0;
    const double rounded = std::nearbyint(degrees);
    if (rounded >= 0 && rounded <= 360) return int32_t(rounded);
    double turned = std::fmod(rounded, 360.0);
    if (turned < 0) turned += 360.0;
    return int32_t(turned);
}

// Hiding the box leaves its tick alone, and the tick is still filled, read back and saved.
void ucTextTransformation::setLbwShowFitToBox(bool show) {
    m_showFitToBox = show;
    ui.chkFitToBox->setVisible(show);
}

// A null text leaves the controls as they are, and getTextObject then returns null.
void ucTextTransformation::setTextObject(const std::shared_ptr<clsText> &text) {
    m_text = text;
    if (m_text) writeValuesToUI(m_text);
}

// Writes the controls into the very object given to setTextObject, so its owner sees the changes
// too.
std::shared_ptr<clsText> ucTextTransformation::getTextObject() {
    if (m_text) readValuesFromUI(m_text);
    return m_text;
}

void ucTextTransformation::writeValuesToUI(const std::shared_ptr<clsText> &text) {
    if (!text) return;
    // Held to the end of the method: setting the buttons and boxes below would otherwise run the
    // handlers, which could reset the width factor halfway or emit textStyleChanged for a change
    // the user did not make.
    clsEventLock lock(m_events);
    const int32_t style = text->getTextStyle();
    if (auto *button = optTextStyle(style)) button->setChecked(true);

    auto &straight = text->getStraighTextProperties();
    ui.ucAngle1->setCurrentValue(shownAngle(straight.getAngle()));
    ui.ucAngle1->setAngleDirection(0);
    ui.ucTextbox_Spacing1->setValue(straight.getSpacing());
    ui.ucTextbox_WidthScaling->setValue(straight.getWidthScaling());
    // Read back from the box rather than taken from the text, so a value the box had to alter does
    // not count as an edit later. It is taken before showStyleGroup: a factor of 2 at 30 degrees
    // is remembered as 2, then reset to 1, and the difference makes readValuesFromUI store 1.
    m_shownWidthScaling = ui.ucTextbox_WidthScaling->getValue();
    ui.chkScaleWidth->setChecked(straight.isWidthScalingAllowed());
    ui.chkFitToBox->setChecked(straight.getFitToBox());

    auto &circular = text->getCircularTextProperties();
    const int32_t direction = circular.getDirection();
    // A direction the list does not have leaves the current choice standing.
    if (direction >= 0 && direction < ui.cboDirection->count())
        ui.cboDirection->setCurrentIndex(direction);
    ui.ucAngle2->setAngleDirection(direction);
    ui.ucAngle2->setCurrentValue(shownAngle(circular.getAngle()));
    ui.ucTextbox_Spacing2->setValue(circular.getSpacing());
    ui.chkSymmetric->setChecked(circular.getSymmetric());

    auto &box = text->getTextBoxProperties();
    ui.ucAngleBox1->setAngle(box.getAngle());
    ui.chkWordWrap->setChecked(box.getWordWrap());

    // Comes last because updateWidthScaling reads the angle and the tick set above.
    showStyleGroup(style);
}

void ucTextTransformation::readValuesFromUI(const std::shared_ptr<clsText> &text) {
    if (!text) return;
    // ucTextProperties relies on the style being stored here before it chooses the coordinates.
    text->setTextStyle(selectedStyle());

    auto &straight = text->getStraighTextProperties();
    // The control's whole degrees replace the stored angle, so a text at -30, shown as 330, comes
    // back as 330.
    straight.setAngle(ui.ucAngle1->getCurrentValue());
    straight.setSpacing(ui.ucTextbox_Spacing1->getValue());
    // A factor the box cannot show (an older file's 0) stays until another is typed.
    if (ui.ucTextbox_WidthScaling->getValue() != m_shownWidthScaling)
        straight.setWidthScaling(ui.ucTextbox_WidthScaling->getValue());
    straight.allowWidthScaling(ui.chkScaleWidth->isChecked());
    straight.setFitToBox(ui.chkFitToBox->isChecked());

    auto &circular = text->getCircularTextProperties();
    // currentIndex is -1 when nothing is selected; that is stored as direction 0.
    circular.setDirection(std::max(0, ui.cboDirection->currentIndex()));
    circular.setAngle(ui.ucAngle2->getCurrentValue());
    circular.setSpacing(ui.ucTextbox_Spacing2->getValue());
    circular.setSymmetric(ui.chkSymmetric->isChecked());

    auto &box = text->getTextBoxProperties();
    box.setAngle(ui.ucAngleBox1->getAngle());
    box.setWordWrap(ui.chkWordWrap->isChecked());
}

void ucTextTransformation::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    // Taken from the controls and not from m_text, so the saved style is the one on screen even if
    // the text has not been read back.
    preferences->setTextStyle(selectedStyle());
    preferences->setFitToBox(ui.chkFitToBox->isChecked());
}

QList<QWidget *> ucTextTransformation::getControls() {
    return modL10::getControls(this);
}

void ucTextTransformation::showStyleGroup(int32_t style) {
    ui.fraStraight->setVisible(style == clsText::kStraight);
    ui.fraCircular->setVisible(style == clsText::kCircular);
    ui.fraTextBox->setVisible(style == clsText::kTextBox);
    updateWidthScaling(style == clsText::kStraight);
}

// Allows scaling when the caller permits it and the angle is a quarter turn. At 90 the tick box is
// enabled and the factor box follows the tick. At 45 the tick is cleared and the factor set to 1,
// and going back to 90 enables the tick box but does not restore either.
void ucTextTransformation::updateWidthScaling(bool allowed) {
    if (allowed && isQuarterTurn(ui.ucAngle1->getCurrentValue())) {
        ui.chkScaleWidth->setEnabled(true);
        ui.ucTextbox_WidthScaling->setEnabled(ui.chkScaleWidth->isChecked());
        return;
    }
    ui.chkScaleWidth->setEnabled(false);
    // Outside the event lock, clearing a set tick also runs chkScaleWidth_Click, which disables
    // and resets the factor box as well. An already clear tick sends no signal, so the two lines
    // below are still needed.
    ui.chkScaleWidth->setChecked(false);
    ui.ucTextbox_WidthScaling->setEnabled(false);
    ui.ucTextbox_WidthScaling->setValue(1.0);
}

void ucTextTransformation::optTextStyle_Click(int style) {
    if (m_events->areEventsLocked()) return;
    showStyleGroup(style);
    // Sent after the group has changed; ucTextProperties answers it by enabling or disabling the
    // size boxes.
    emit textStyleChanged(style);
}

void ucTextTransformation::ucAngle1_valueChanged() {
    if (m_events->areEventsLocked()) return;
    updateWidthScaling(isQuarterTurn(ui.ucAngle1->getCurrentValue()));
}

void ucTextTransformation::chkScaleWidth_Click() {
    if (m_events->areEventsLocked()) return;
    if (ui.chkScaleWidth->isChecked()) {
        ui.ucTextbox_WidthScaling->setEnabled(true);
        return;
    }
    // Clearing the tick drops the typed factor, so ticking it again starts from 1.
    ui.ucTextbox_WidthScaling->setValue(1.0);
    ui.ucTextbox_WidthScaling->setEnabled(false);
}

void ucTextTransformation::cboDirection_Click() {
    if (m_events->areEventsLocked()) return;
    // The list index serves directly as the direction code, as it does when the text is filled and
    // read.
    if (ui.cboDirection->currentIndex() >= 0)
        ui.ucAngle2->setAngleDirection(ui.cboDirection->currentIndex());
}
