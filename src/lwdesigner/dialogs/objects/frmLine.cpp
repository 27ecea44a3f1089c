/*
 * Edits a straight line's drawing style and its two end points. The coordinates pass between line
 * and boxes without conversion; a change of measuring unit is sent only to the boxes, as a display
 * unit, and does not touch the line.
 */
#include "frmLine.h"

#include "objects/clsLine.h"

frmLine::frmLine(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    for (auto *box : endPointBoxes()) {
        // The limits are in mils, thousandths of an inch: 50000 is 50 inches, or 1270 mm.
        box->setMinValue(-kLimit);
        box->setMaxValue(kLimit);
    }
    ui.lblX1->setBuddy(ui.ucX1Box);
    ui.lblY1->setBuddy(ui.ucY1Box);
    ui.lblX2->setBuddy(ui.ucX2Box);
    ui.lblY2->setBuddy(ui.ucY2Box);
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            &frmLine::ucMeasuringUnit1_MeasuringUnitChanged);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

// The limits and both unit updates loop over this list, so an added coordinate box belongs here
// too.
QList<ucTextbox *> frmLine::endPointBoxes() const {
    return {ui.ucX1Box, ui.ucY1Box, ui.ucX2Box, ui.ucY2Box};
}

void frmLine::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto line = std::dynamic_pointer_cast<clsLine>(object);
    if (!line) return;
    ui.ucDrawProperties1->writeValuesToUI(line->getDrawProperties());
    ui.ucX1Box->setValue(line->getX1());
    ui.ucY1Box->setValue(line->getY1());
    ui.ucX2Box->setValue(line->getX2());
    ui.ucY2Box->setValue(line->getY2());
    const int32_t unit = displayUnit();
    ui.ucMeasuringUnit1->setMeasuringUnit(unit);
    // The unit selector and the boxes are set separately and must start with the same unit.
    for (auto *box : endPointBoxes()) box->setDisplayUnit(unit);
}

void frmLine::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto line = std::dynamic_pointer_cast<clsLine>(object);
    if (!line) return;
    ui.ucDrawProperties1->readValuesFromUI(line->getDrawProperties());
    // The box value is rounded before it is stored as a coordinate.
    line->setX1(roundMils(ui.ucX1Box->getValue()));
    line->setY1(roundMils(ui.ucY1Box->getValue()));
    line->setX2(roundMils(ui.ucX2Box->getValue()));
    line->setY2(roundMils(ui.ucY2Box->getValue()));
}

void frmLine::ucMeasuringUnit1_MeasuringUnitChanged(int32_t unit) {
    for (auto *box : endPointBoxes()) box->setDisplayUnit(unit);
}
