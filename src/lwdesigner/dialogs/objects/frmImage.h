// "Image Properties": the picture label object's dialog. The "&Image" tab shows the picture and
// fetches another (the image source panel), the "&Properties" tab edits position, size, angle,
// aspect and mask colour (the image options panel, bound to the working copy's image). A fetched
// picture becomes the working copy's at once with its natural size; OK is offered only while the
// working copy holds a picture. It answers the property-dialog protocol (IPropertyEditor).
#pragma once
#include "document/IPropertyEditor.h"
#include "objects/clsImage.h"
#include "ui_frmImage.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>

class clsFieldValue;

class frmImage : public QDialog, public IPropertyEditor {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 73;
    static constexpr int32_t kObjectType = 4;

    // What OK and Apply hand the dialog to (the editing operations' write-backs). Until they are
    // installed the dialog writes back itself: the edited object takes the working copy and is
    // told to settle its size (property 11); Apply repaints nothing.
    using WriteBack = std::function<void(IPropertyEditor &dialog)>;
    static void setWriteBacks(WriteBack accept, WriteBack apply);

    explicit frmImage(QWidget *parent = nullptr);
    ~frmImage() override;

    // The protocol.
    void setOriginalObject(std::shared_ptr<clsObject> &object) override;
    std::shared_ptr<clsObject> getOriginalObject() const override { return m_original; }
    std::shared_ptr<clsObject> fetchCurrentObject() override;
    void setDocument(std::shared_ptr<clsDocument> document) override {
        m_document = std::move(document);
    }
    std::shared_ptr<clsDocument> getDocument() const override { return m_document; }
    void hideApply(bool hide) override { ui.cmdApply->setVisible(!hide); }
    bool isAccepted() const override { return m_accepted; }
    void setAccepted(bool accepted) override { m_accepted = accepted; }
    // Modal, through the designer's dialog runner.
    void show() override;
    void unload() override;

    // The dialog's own.
    void allowImageResizing(bool allow);
    void setAllowedFormats(int32_t formats) { m_allowedFormats = formats; }
    int32_t getAllowedFormats() const { return m_allowedFormats; }
    void disableApply() { ui.cmdApply->setEnabled(false); }
    // Binds the options panel to the working image; OK follows whether it holds a picture.
    void resetUI();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // F1 asks for the dialog's help, as its Help button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::shared_ptr<clsImage> workingImage() const;
    void writeValuesToUI(const std::shared_ptr<clsImage> &image);
    void readValuesFromUI(const std::shared_ptr<clsImage> &image);
    void ucImageSource1_imageChanged(clsFieldValue *value);
    void cmdOk_Click();
    void cmdApply_Click();
    void cmdCancel_Click();

    Ui::frmImage ui;
    std::shared_ptr<clsObject> m_original;
    std::shared_ptr<clsObject> m_working;
    std::shared_ptr<clsDocument> m_document;
    bool m_accepted = false;
    int32_t m_allowedFormats = 0;
};
