/*
 * Gives a width box and a height box one common unit. A change in either box or in the picker
 * leads to raiseValuesChanged, which sends the unit and both lengths together. While a lock on the
 * event queue is held nothing is sent, so the controls can be set one by one.
 */
#include "ucSizes.h"

#include "foundation/clsEventLock.h"
#include "text/widgets/modL10Forms.h"

ucSizes::ucSizes(QWidget *parent) : QWidget(parent), m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    setFocusProxy(ui.txtWidth);
    {
        clsEventLock lock(m_events);
        for (ucTextbox *box : {ui.txtWidth, ui.txtHeight}) {
            box->setDisplayUnit(1); // the picker starts on inches too
            box->setValue(1);
        }
    }
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this](int32_t unit) { onUnitChanged(unit); });
    connect(ui.txtWidth, &ucTextbox::Change, this, [this] { raiseValuesChanged(); });
    connect(ui.txtHeight, &ucTextbox::Change, this, [this] { raiseValuesChanged(); });
}

ucSizes::~ucSizes() = default;

void ucSizes::setTextBoxEditable(bool editable) {
    ui.txtWidth->setEnabled(editable);
    ui.txtHeight->setEnabled(editable);
}

void ucSizes::setValues(int32_t displayUnit, double widthMils, double heightMils) {
    clsEventLock lock(m_events);
    ui.txtWidth->setDisplayUnit(displayUnit);
    ui.txtHeight->setDisplayUnit(displayUnit);
    ui.txtWidth->setValue(widthMils);
    ui.txtHeight->setValue(heightMils);
    // Both boxes were given the same unit, so the width box answers for the two.
    ui.ucMeasuringUnit1->setMeasuringUnit(ui.txtWidth->getDisplayUnit());
}

QList<QWidget *> ucSizes::getControls() {
    return modL10::getControls(this);
}

void ucSizes::onUnitChanged(int32_t unit) {
    {
        // Both boxes take the new unit before the one signal goes out, so a listener gets a single
        // report for a change of unit.
        clsEventLock lock(m_events);
        ui.txtWidth->setDisplayUnit(unit);
        ui.txtHeight->setDisplayUnit(unit);
    }
    raiseValuesChanged();
}

void ucSizes::raiseValuesChanged() {
    if (!m_events->areEventsLocked())
        emit valuesChanged(ui.txtWidth->getDisplayUnit(), ui.txtWidth->getValue(),
                           ui.txtHeight->getValue());
}
