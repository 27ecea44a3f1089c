/*
 * Lists the unit names in the order of their codes, so that a list index serves as the unit code
 * without translation.
 */
#include "ucMeasuringUnit.h"

#include "foundation/modMeasurements.h"
#include "text/widgets/modL10Forms.h"

ucMeasuringUnit::ucMeasuringUnit(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    setFocusProxy(ui.cboUnits);
    ui.cboUnits->clear();
    for (int32_t unit = 0; unit < modMeasurements::kOfferedUnitCount; ++unit)
        ui.cboUnits->addItem(modMeasurements::getUnitName(unit));
    // Connected after the filling, so the index changes made by clear and addItem are not raised.
    connect(ui.cboUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) emit MeasuringUnitChanged(index);
    });
    ui.cboUnits->setCurrentIndex(1);
}

void ucMeasuringUnit::setMeasuringUnit(int32_t unit) {
    if (unit < -1 || unit >= modMeasurements::kOfferedUnitCount) return;
    ui.cboUnits->setCurrentIndex(unit);
}

QList<QWidget *> ucMeasuringUnit::getControls() {
    return modL10::getControls(this);
}
