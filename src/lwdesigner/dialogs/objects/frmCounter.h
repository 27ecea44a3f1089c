// "Counter": the counter object's dialog. "&Field" edits its serial settings, "&Properties" its
// text's look and place (in inches). Ok and Apply first ask the serial panel whether to go on
// with values that fail its checks. The serial panel edits the working copy's settings, so a
// Cancel leaves the counter as it was.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmCounter.h"

class frmCounter : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 57;
    static constexpr int32_t kObjectType = 6;

    explicit frmCounter(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    Ui::frmCounter ui;
};
