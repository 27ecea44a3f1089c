// "Ellipse Properties": whether the ellipse is whole, an arc or a pie, its angles and inner
// radius ("&Shape"), its outline ("&Border"), fill ("&Fill") and position and size
// ("&Dimensions"). The shape is not stored: it follows from the angles and the inner radius,
// and the dialog selects the option they imply each time it opens.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmEllipse.h"

class clsEllipse;

class frmEllipse : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 52;
    static constexpr int32_t kObjectType = 2;

    explicit frmEllipse(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    // The fill panel's, then the draw panel's.
    void savePreferences() override;

private:
    void refreshUI();
    void optionChanged();

    Ui::frmEllipse ui;
};
