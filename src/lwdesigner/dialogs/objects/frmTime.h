// "Time": the time object's dialog (which time and its pattern; "&Properties").
#pragma once
#include "DateTimeDialog.h"
#include "ui_frmTime.h"

// The overrides are the time-specific steps the base class calls for; each casts the object it is
// given to clsTime and does nothing with another kind.
class frmTime : public DateTimeDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 56;
    static constexpr int32_t kObjectType = 13;
    explicit frmTime(QWidget *parent = nullptr);

protected:
    bool readData(const std::shared_ptr<ILabelObject> &object, Values &values) const override;
    void writeData(const std::shared_ptr<ILabelObject> &object,
                   const Values &values) const override;
    clsText *textOf(const std::shared_ptr<ILabelObject> &object) const override;
    QString generate(const Values &values, const clsSystemData &now) const override;

private:
    // The base is handed pointers to these widgets in the constructor.
    Ui::frmTime ui;
};
