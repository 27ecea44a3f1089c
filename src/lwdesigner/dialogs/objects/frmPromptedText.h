// "Prompt For Text At Print-Time": the prompted text's dialog. "&Field" edits the prompt (its
// field identifier and how often it is asked), "&Properties" the text's look and place in the
// document's unit. Ok and Apply first warn of an empty identifier, which the user may pass.
// The prompt panel edits the working copy's prompt, so a Cancel leaves the object as it was.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmPromptedText.h"

class frmPromptedText : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 59;
    static constexpr int32_t kObjectType = 10;

    explicit frmPromptedText(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    Ui::frmPromptedText ui;
};
