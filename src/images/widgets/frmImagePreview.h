// The "Image Preview" dialog: the picture of a picture value (a data source's picture field, a
// prompted picture), replaceable through the image source panel, with its size in pixels. It
// gives back new bytes only when the user chose another picture and pressed Ok.
#pragma once
#include "objects/clsFieldValue.h"
#include "ui_frmImagePreview.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QLabel;

class frmImagePreview : public QDialog {
    Q_OBJECT
public:
    explicit frmImagePreview(QWidget *parent = nullptr);
    ~frmImagePreview() override;

    void setImageBytes(const QVariant &bytes);
    QVariant getImageBytes() const { return m_imageData->getValue(); }
    void setImageData(const clsFieldValue *value);
    std::shared_ptr<clsFieldValue> getImageData() const { return m_imageData; }
    // True only after Ok with a changed picture.
    bool getExitStatus() const { return m_confirmed && m_changed; }
    QString panelText() const; // the "IMAGE SIZE" panel

private:
    void ucImageSource1_imageChanged(clsFieldValue *value);
    void showImageSize(const QImage &picture);

    Ui::frmImagePreview ui;
    QLabel *m_sizePanel = nullptr;
    bool m_confirmed = false;
    bool m_changed = false;
    std::shared_ptr<clsFieldValue> m_imageData = std::make_shared<clsFieldValue>();
};
