// "Image Properties": the picture label object's dialog. The "&Image" tab shows the picture and
// fetches another (the image source panel), the "&Properties" tab edits position, size, angle,
// aspect and mask colour (the image options panel, bound to the working copy's image). A fetched
// picture becomes the working copy's at once with its natural size; OK is offered only while the
// working copy holds a picture. OK and Apply write back as every property dialog does.
#pragma once
#include "PropertyDialog.h"
#include "objects/clsImage.h"
#include "ui_frmImage.h"

#include <cstdint>
#include <memory>

class clsFieldValue;

class frmImage : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 73;
    static constexpr int32_t kObjectType = 4;

    explicit frmImage(QWidget *parent = nullptr);
    ~frmImage() override;

    void allowImageResizing(bool allow);
    void setAllowedFormats(int32_t formats) { m_allowedFormats = formats; }
    int32_t getAllowedFormats() const { return m_allowedFormats; }
    void disableApply() { ui.cmdApply->setEnabled(false); }
    // Binds the options panel to the working image; OK follows whether it holds a picture.
    void resetUI();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The edited picture's source and the working copy's options; the formats it allows.
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;

private:
    std::shared_ptr<clsImage> workingImage() const;
    void ucImageSource1_imageChanged(clsFieldValue *value);

    Ui::frmImage ui;
    int32_t m_allowedFormats = 0;
};
