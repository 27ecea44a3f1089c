// "Line Properties": the straight line's dialog. "&General" edits the line properties (the draw
// properties panel), "&Dimensions" the two end points within plus and minus 50000 mils, shown
// in a unit of the user's choice that starts at the document's display unit.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmLine.h"

class clsLine;

class frmLine : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 50;
    static constexpr int32_t kObjectType = 0;
    static constexpr double kLimit = 50000;

    explicit frmLine(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override { ui.ucDrawProperties1->savePreferences(); }

private:
    void ucMeasuringUnit1_MeasuringUnitChanged(int32_t unit);
    QList<ucTextbox *> endPointBoxes() const;

    Ui::frmLine ui;
};
