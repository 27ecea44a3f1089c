// The picture of an image, previewed in a frame with the fetch buttons beside it: the selected
// picture is kept as a field value (the whole bytes of a picture file); imageChanged tells the
// host when the user fetched another. The panel keeps its size (3375 x 1560 twips) and lays its
// preview out in twips, 15 to a screen pixel.
#pragma once
#include "objects/clsFieldValue.h"
#include "ui_ucImageSource.h"

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <memory>

class ucImageSource : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
public:
    static constexpr double kTwipsPerPixel = 15;
    static constexpr double kInset = 60;      // twips between the frame and the preview area
    static constexpr double kButtonGap = 100; // twips between the picture and the buttons

    explicit ucImageSource(QWidget *parent = nullptr);
    ~ucImageSource() override;

    // Enabled: the panel's own and the fetch buttons'.
    void setEnabledState(bool enabled);
    QString lbwAccessKeys() const { return m_accessKeys; }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys = keys; }

    // The picture's bitmap-file bytes become the value (blank for none); raises nothing.
    void setSelectedImage(const QImage &picture);
    // A new picture made of the value; null when blank or no picture.
    QImage getSelectedImage() const;
    // A copy of the value, handed to the fetch buttons too; the preview follows unless the
    // value is blank. Raises nothing.
    void setImageData(const clsFieldValue *value);
    // The panel's own value, not a copy.
    std::shared_ptr<clsFieldValue> getImageData() const { return m_data; }
    QList<QWidget *> getControls();

    // Where the preview shows a picture of the natural size (twips) in the frame (twips): as
    // the picture control is placed; the whole area when a size is 0 or less.
    static QRectF previewPlace(const QRectF &frame, double naturalWidth, double naturalHeight);
    // The preview's and the fetch buttons' places (twips), for hosts and tests.
    QRectF previewTwips() const { return m_preview; }
    QPointF buttonsTwips() const { return m_buttons; }

signals:
    void imageChanged(clsFieldValue *value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ucFetchImage1_imageFetched(clsFieldValue *value);
    void refreshPreview();

    Ui::ucImageSource ui;
    std::shared_ptr<clsFieldValue> m_data = std::make_shared<clsFieldValue>();
    QString m_accessKeys;
    QRectF m_preview;
    QPointF m_buttons;
};
