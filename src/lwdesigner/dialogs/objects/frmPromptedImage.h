// "Prompt For Image At Print-Time": the prompted picture's dialog. "&Field" edits the prompt,
// "&Properties" the picture's position, size, angle, aspect and mask colour in the document's
// unit. Ok and Apply first warn of an empty identifier, which the user may pass. Both panels
// edit the working copy's settings, so a Cancel (even after an angle was chosen) leaves the
// object as it was. No preferences are kept.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmPromptedImage.h"

class frmPromptedImage : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 72;
    static constexpr int32_t kObjectType = 15;

    explicit frmPromptedImage(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    Ui::frmPromptedImage ui;
};
