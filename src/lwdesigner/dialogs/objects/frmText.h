// "Text Properties": the text object's dialog. "&Text" types and formats the rich text,
// "&Options" chooses its layout style and the style's settings (the fit-to-box choice hidden
// but kept), "&Dimensions" places it and, for circular and boxed text, sizes it. A text that may
// not be transformed can only be typed and formatted. An empty text (blanks, tabs and line
// breaks only) disables Ok, and Ok or Apply on it asks for a text and keeps the dialog open.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmText.h"

class clsText;

class frmText : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 54;
    static constexpr int32_t kObjectType = 5;
    // The smallest window: 5070 by 4770 twips.
    static constexpr int kMinimumWidth = 5070 / 15;
    static constexpr int kMinimumHeight = 4770 / 15;

    explicit frmText(QWidget *parent = nullptr);

    void setOriginalObject(std::shared_ptr<clsObject> &object) override;
    // Makes the "&Options" and "&Dimensions" tabs available exactly when allowed.
    void allowTransformation(bool allow);
    void disableApply();

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    // False, after asking for a text, when the text is empty.
    bool validateText();
    void ucRTF1_textChanged(const QString &text);
    void ucTextTransformation1_textStyleChanged(int32_t style);

    Ui::frmText ui;
};
