/*
 * Adapts a shared date/time dialog to the date object. The constructor gives the base its kind and
 * its controls; after that, readData turns a clsDate into a Values record and writeData puts such
 * a record back. generate runs the same record through a throwaway clsDateData, so a text can be
 * made from unsaved choices without touching the label object.
 */
#include "frmDate.h"

#include "graphics/clsSystemData.h"
#include "objects/clsDate.h"
#include "objects/modDateFormat.h"

namespace {
DateTimeDialog::Kind dateKind() {
    return {frmDate::kObjectType,
            frmDate::kHelpContext,
            {"d", "m", "yyyy"},
            {"M/D/YY", "MM/DD/YY", "M/D/YYYY", "MM/DD/YYYY", "D/M/YY", "DD/MM/YY", "D/M/YYYY",
             "DD/MM/YYYY", "DD-MMM-YY", "MMMM DD, YYYY", "DDD, MMM D, YY", "DDDD, MMMM DD, YYYY"},
            true};
}
// Shared by writeData and generate, so the generated text and the stored object get their settings
// from one mapping.
void fill(clsDateData &settings, const DateTimeDialog::Values &values) {
    settings.setFormatString(values.formatString);
    settings.setDateFormat(values.custom);
    settings.setCapitalizeWords(values.capitals);
    settings.setDateFormula(values.formula);
    settings.setAdjustment(values.adjustment);
    settings.setAdjustmentUnit(values.unit);
}
} // namespace

frmDate::frmDate(QWidget *parent) : DateTimeDialog(dateKind(), parent) {
    ui.setupUi(this);
    // Has to follow setupUi, which creates the widgets whose pointers are handed over here.
    initialize({{ui.SSTab1, ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp},
                ui.cboDateFormat,
                ui.chkCustomDateFormat,
                ui.txtDateFormat,
                ui.chkCapitalizeDate,
                ui.cboDateFormula,
                ui.ucSpinText_Adjustment,
                ui.cboAdjustmentUnit,
                ui.lblDatePreview,
                ui.ucTextProperties1});
}

bool frmDate::readData(const std::shared_ptr<ILabelObject> &object, Values &values) const {
    const auto date = std::dynamic_pointer_cast<clsDate>(object);
    if (!date) return false;
    const clsDateData &settings = date->getDateDataProperties();
    // Filled by position: the getters must stay in the order of the members of Values, while fill
    // uses their names.
    values = {settings.getFormatString(), settings.getDateFormat(), settings.getCapitalizeWords(),
              settings.getDateFormula(),  settings.getAdjustment(), settings.getAdjustmentUnit()};
    return true;
}

void frmDate::writeData(const std::shared_ptr<ILabelObject> &object, const Values &values) const {
    if (const auto date = std::dynamic_pointer_cast<clsDate>(object))
        fill(date->getDateDataProperties(), values);
}

clsText *frmDate::textOf(const std::shared_ptr<ILabelObject> &object) const {
    const auto date = std::dynamic_pointer_cast<clsDate>(object);
    return date ? &date->getTextProperties() : nullptr;
}

QString frmDate::generate(const Values &values, const clsSystemData &now) const {
    clsDateData settings;
    fill(settings, values);
    // As a printed date object does: the day of the run at midnight.
    return settings.generateDate(modDateFormat::makeValue(now.getDate(), QTime(0, 0)));
}
