// "Text From Database": the database text's dialog. "&Text" types and formats the text with its
// "<<field>>" tags (each tag moves, selects and deletes as one unit), inserts a field of the
// linked table at the caret and chooses whether lines left empty by an empty field are printed;
// "&Options" chooses the layout style and "Di&mensions" the place (and, for circular and boxed
// text, the size) shown when the dialog was filled. Ok is disabled while the text is blank
// (blanks, tabs and line breaks only); Apply is never disabled.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmDBField.h"

class frmDBField : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 58;
    static constexpr int32_t kObjectType = 8;
    // The smallest window: 5070 by 5340 twips.
    static constexpr int kMinimumWidth = 5070 / 15;
    static constexpr int kMinimumHeight = 5340 / 15;

    explicit frmDBField(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override;

private:
    void cmdInsertDBField_Click();
    void ucRtf1_textChanged(const QString &text);

    Ui::frmDBField ui;
};
