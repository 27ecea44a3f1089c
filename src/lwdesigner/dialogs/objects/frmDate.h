// "Date": the date object's dialog (which date, its pattern, capitals; "&Properties").
#pragma once
#include "DateTimeDialog.h"
#include "ui_frmDate.h"

// Holds only what is particular to dates; the controls reach the base through the constructor.
class frmDate : public DateTimeDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 55;
    static constexpr int32_t kObjectType = 12;
    explicit frmDate(QWidget *parent = nullptr);

protected:
    // False, with values left as they were, when the object is not a clsDate.
    bool readData(const std::shared_ptr<ILabelObject> &object, Values &values) const override;
    void writeData(const std::shared_ptr<ILabelObject> &object,
                   const Values &values) const override;
    // Null when the object is not a clsDate.
    clsText *textOf(const std::shared_ptr<ILabelObject> &object) const override;
    QString generate(const Values &values, const clsSystemData &now) const override;

private:
    Ui::frmDate ui;
};
