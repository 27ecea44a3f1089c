/*
 * Edits an ellipse object as one of three shapes chosen by option buttons. Opening fills the
 * controls under an event lock and then calls refreshUI once; later changes of option or inner
 * radius reach refreshUI through optionChanged. Reading back turns the chosen option into two
 * angles and an inner radius, the only trace of the shape that is written to the object.
 */
#include "frmEllipse.h"

#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "objects/clsEllipse.h"

#include <cmath>

frmEllipse::frmEllipse(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    {
        clsEventLock lock(m_events);
        ui.ucSpinTextInnerRadius->initializeValues(0, 100, 5, false);
    }
    ui.ucArcSpan1->setLbwStartAngleAccessKeys(QStringLiteral("t"));
    ui.ucArcSpan1->setLbwEndAngleAccessKeys(QStringLiteral("n"));
    ui.ucSpinTextInnerRadius->setLbwAccessKeys(QStringLiteral("d"));
    ui.ucSpinTextInnerRadius->setLbwToolTipText(ui.lblInsideRadius->toolTip());
    // The label's access key (Alt+R) takes the keyboard to the box's text field: the box itself
    // takes no focus.
    ui.lblInsideRadius->setBuddy(ui.ucSpinTextInnerRadius->focusProxy());
    ui.ucDimensions1->setShowLockWH(false);
    for (auto *option : {ui.optEllipse, ui.optArc, ui.optPie})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Switching options emits toggled twice, once for the button going off and once for
            // the one going on; only the second refreshes.
            if (on) optionChanged();
        });
    connect(ui.ucSpinTextInnerRadius, &ucSpinText::valueChanged, this, &frmEllipse::optionChanged);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

void frmEllipse::optionChanged() {
    // writeValuesToUI holds the lock while it sets the controls, so half-filled states are not
    // drawn.
    if (m_events && m_events->areEventsLocked()) return;
    refreshUI();
}

// A whole ellipse shows neither angles nor radius, an arc shows the angles, a pie shows both. The
// arc control follows the radius box only for a pie: with 40 in the box it gets 40 for a pie, but
// 100 for an arc.
void frmEllipse::refreshUI() {
    const bool pie = ui.optPie->isChecked();
    const bool angles = !ui.optEllipse->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(ui.lblInsideRadius),
                       static_cast<QWidget *>(ui.ucSpinTextInnerRadius),
                       static_cast<QWidget *>(ui.lblInsideRadiusPercent)})
        w->setVisible(pie);
    for (QWidget *w :
         {static_cast<QWidget *>(ui.lblStartAngle), static_cast<QWidget *>(ui.lblEndAngle),
          static_cast<QWidget *>(ui.ucArcSpan1)})
        w->setVisible(angles);
    ui.ucArcSpan1->setInnerRadius(pie ? ui.ucSpinTextInnerRadius->getCurrentValue() : 100);
}

void frmEllipse::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto ellipse = std::dynamic_pointer_cast<clsEllipse>(object);
    if (!ellipse) return;
    clsEventLock lock(m_events);
    ui.ucArcSpan1->setArcSpan(ellipse->getArcStartAngle(), ellipse->getArcEndAngle());
    // The box takes whole numbers; under the default rounding mode a half goes to the even
    // neighbour, so 62.5 shows as 62.
    ui.ucSpinTextInnerRadius->setCurrentValue(
        static_cast<int32_t>(std::nearbyint(ellipse->getInnerRadiusPercentage())));
    if (ellipse->isEllipse())
        ui.optEllipse->setChecked(true);
    else if (ellipse->isArc())
        ui.optArc->setChecked(true);
    else if (ellipse->isPie())
        ui.optPie->setChecked(true);
    // Called directly because the lock held here makes optionChanged return early.
    refreshUI();
    ui.ucDrawProperties1->writeValuesToUI(ellipse->getDrawProperties());
    ui.ucFillProperties1->writeValuesToUI(ellipse->getFillProperties());
    if (const auto box = ellipse->getBoundingBox())
        ui.ucDimensions1->setValues(displayUnit(), *box);
}

void frmEllipse::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto ellipse = std::dynamic_pointer_cast<clsEllipse>(object);
    if (!ellipse) return;
    ui.ucDrawProperties1->readValuesFromUI(ellipse->getDrawProperties());
    int32_t start = 0, end = 360;
    ui.ucArcSpan1->getArcSpan(start, end);
    // A whole ellipse is written as 0 to 360 with radius 100, whatever the hidden controls still
    // hold. An arc also gets radius 100, so a radius left over from a pie does not come back with
    // it.
    if (ui.optEllipse->isChecked()) {
        ellipse->setArcStartAngle(0);
        ellipse->setArcEndAngle(360);
        ellipse->setInnerRadiusPercentage(100);
    } else if (ui.optArc->isChecked()) {
        ellipse->setArcStartAngle(start);
        ellipse->setArcEndAngle(end);
        ellipse->setInnerRadiusPercentage(100);
    } else {
        ellipse->setArcStartAngle(start);
        ellipse->setArcEndAngle(end);
        ellipse->setInnerRadiusPercentage(ui.ucSpinTextInnerRadius->getCurrentValue());
    }
    // Without bounds from the panel, the object keeps its position and size.
    if (const auto *bounds = ui.ucDimensions1->getBounds()) {
        ellipse->setLeft(bounds->getXMin());
        ellipse->setTop(bounds->getYMin());
        ellipse->setWidth(bounds->getWidth());
        ellipse->setHeight(bounds->getHeight());
    }
    ui.ucFillProperties1->readValuesFromUI(ellipse->getFillProperties());
}

void frmEllipse::savePreferences() {
    ui.ucFillProperties1->savePreferences();
    ui.ucDrawProperties1->savePreferences();
}
