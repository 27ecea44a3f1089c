/*
 * Supplies the time-specific parts of the shared date and time dialog. The constructor hands the
 * base a description of the kind and the form's widgets; the overrides then carry settings between
 * a clsTime object and the base's Values. Both writing to an object and generating text go through
 * fill, so the two cannot differ in which settings they use.
 */
#include "frmTime.h"

#include "graphics/clsSystemData.h"
#include "objects/clsTime.h"
#include "objects/modDateFormat.h"

namespace {
// Evaluated before the base is constructed, so it may use only static constants of frmTime, no
// member.
DateTimeDialog::Kind timeKind() {
    return {frmTime::kObjectType,
            frmTime::kHelpContext,
            {"s", "n", "h"},
            {"HH:MM:SS AMPM", "HH:MM AMPM", "HH:MM:SS", "HH:MM"},
            true}; // the presets show sample times, the pattern box a pattern: never words
}
void fill(clsTimeData &settings, const DateTimeDialog::Values &values) {
    settings.setFormatString(values.formatString);
    settings.setTimeFormat(values.custom);
    settings.setTimeFormula(values.formula);
    settings.setAdjustment(values.adjustment);
    settings.setAdjustmentUnit(values.unit);
}
} // namespace

frmTime::frmTime(QWidget *parent) : DateTimeDialog(timeKind(), parent) {
    ui.setupUi(this);
    // setupUi must have run first, since it creates the widgets passed here. The list is
    // positional; nullptr holds the place of a widget this form does not supply.
    initialize({{ui.SSTab1, ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp},
                ui.cboTimeFormat,
                ui.chkCustomTimeFormat,
                ui.txtTimeFormat,
                nullptr,
                ui.cboTimeFormula,
                ui.ucSpinText_Adjustment,
                ui.cboAdjustmentUnit,
                ui.lblTimePreview,
                ui.ucTextProperties1});
}

// Gives false and leaves values untouched when the object is null or not a clsTime.
bool frmTime::readData(const std::shared_ptr<ILabelObject> &object, Values &values) const {
    const auto time = std::dynamic_pointer_cast<clsTime>(object);
    if (!time) return false;
    const clsTimeData &settings = time->getTimeDataProperties();
    // Positional too: the third value is not read from the object, and fill does not write it
    // back.
    values = {settings.getFormatString(), settings.getTimeFormat(), false,
              settings.getTimeFormula(),  settings.getAdjustment(), settings.getAdjustmentUnit()};
    return true;
}

void frmTime::writeData(const std::shared_ptr<ILabelObject> &object, const Values &values) const {
    if (const auto time = std::dynamic_pointer_cast<clsTime>(object))
        fill(time->getTimeDataProperties(), values);
}

// The pointer does not keep the object alive, so use it only while the object is held.
clsText *frmTime::textOf(const std::shared_ptr<ILabelObject> &object) const {
    const auto time = std::dynamic_pointer_cast<clsTime>(object);
    return time ? &time->getTextProperties() : nullptr;
}

QString frmTime::generate(const Values &values, const clsSystemData &now) const {
    // A temporary takes the values, so generating text changes no label object.
    clsTimeData settings;
    fill(settings, values);
    // As a printed time object does: the time of day of the run alone.
    return settings.generateTime(
        modDateFormat::makeValue(modDateFormat::zeroDate(), now.getTime()));
}
