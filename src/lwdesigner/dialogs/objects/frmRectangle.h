// "Rectangle Properties": corner rounding ("&Roundness"), outline ("&Border", the draw
// properties panel), fill ("&Fill", the fill properties panel) and position and size
// ("&Dimensions") of a rectangle.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmRectangle.h"

class frmRectangle : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 51;
    static constexpr int32_t kObjectType = 1;

    explicit frmRectangle(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    // The fill panel's, then the draw panel's.
    void savePreferences() override;

private:
    Ui::frmRectangle ui;
};
