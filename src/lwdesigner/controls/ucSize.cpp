/*
 * Connects a length box and a unit picker so that a change in either leaves through
 * raiseValueChanged as one signal with the unit and the length, unless a lock on the shared event
 * queue is held.
 */
#include "ucSize.h"

#include "foundation/clsEventLock.h"
#include "text/widgets/modL10Forms.h"

ucSize::ucSize(QWidget *parent) : QWidget(parent), m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    setFocusProxy(ui.txtSize);
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this](int32_t unit) { onUnitChanged(unit); });
    connect(ui.txtSize, &ucTextbox::Change, this, [this] { raiseValueChanged(); });
}

ucSize::~ucSize() = default;

void ucSize::setValues(int32_t displayUnit, double sizeMils) {
    clsEventLock lock(m_events);
    ui.txtSize->setDisplayUnit(displayUnit);
    ui.txtSize->setValue(sizeMils);
    // Read back from the box, so that the picker shows the unit the box really holds.
    ui.ucMeasuringUnit1->setMeasuringUnit(ui.txtSize->getDisplayUnit());
}

QList<QWidget *> ucSize::getControls() {
    return modL10::getControls(this);
}

void ucSize::onUnitChanged(int32_t unit) {
    {
        clsEventLock lock(m_events);
        ui.txtSize->setDisplayUnit(unit);
    }
    // Raised outside the block: under the lock it would emit nothing.
    raiseValueChanged();
}

void ucSize::raiseValueChanged() {
    if (!m_events->areEventsLocked())
        emit valueChanged(ui.txtSize->getDisplayUnit(), ui.txtSize->getValue());
}
