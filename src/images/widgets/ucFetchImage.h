// The two picture buttons of the image source panel: Browse For Image opens a picture file,
// Acquire Image takes one from a scanner or camera (the Acquire Image dialog, started from the
// panel's picture). The fetched picture is kept as a field value holding the whole bytes of a
// picture file, never decoded here; imageFetched tells the host.
#pragma once
#include "objects/clsFieldValue.h"
#include "ui_ucFetchImage.h"

#include <QImage>
#include <QWidget>
#include <memory>

class ucFetchImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
public:
    explicit ucFetchImage(QWidget *parent = nullptr);
    ~ucFetchImage() override;

    // Enabled: the control's own and both buttons'.
    void setEnabledState(bool enabled);
    QString lbwAccessKeys() const { return m_accessKeys; }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys = keys; }

    // The picture saved as a bitmap file's bytes (blank for none); raises nothing.
    void setFetchedImage(const QImage &picture);
    // A new picture made of the bytes; null when blank or no picture.
    QImage getFetchedImage() const;
    // A copy of the value (none: empty text); raises nothing.
    void setImageData(const clsFieldValue *value);
    // The control's own value, not a copy.
    std::shared_ptr<clsFieldValue> getImageData() const { return m_data; }
    QList<QWidget *> getControls();

signals:
    // After a fetch by either button, with the control's own value.
    void imageFetched(clsFieldValue *value);

private:
    void cmdBrowseImage_Click();
    void cmdAcquireImage_Click();

    Ui::ucFetchImage ui;
    std::shared_ptr<clsFieldValue> m_data = std::make_shared<clsFieldValue>();
    QString m_accessKeys;
};
