// "Image From Database": the database picture's dialog. "&Image" says which field or fields give
// the picture at print time (picture data held in one binary field, or the complete path of a
// picture file built from fields and text); "&Properties" edits the picture's place, size,
// angle, aspect and mask colour on the working copy. Ok and Apply first check the field choice:
// a text without any field is refused, and a binary field only stands alone.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmDBPicture.h"

class frmDBPicture : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 71;
    static constexpr int32_t kObjectType = 9;

    explicit frmDBPicture(QWidget *parent = nullptr);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    // False, after saying why, when the field choice cannot give a picture.
    bool isValidData();

    Ui::frmDBPicture ui;
};
