/*
 * Shows one picture value and records whether the user replaced it. The caller's value and any
 * replacement from the image source panel both go through assignObject into the same held
 * clsFieldValue, which the getters then hand out. The panel's signal alone marks the value as
 * changed and the Ok button alone marks it as confirmed; getExitStatus needs both.
 */
#include "frmImagePreview.h"
#include "text/modL10.h"

#include "text/widgets/modL10Forms.h"

#include <QLabel>

frmImagePreview::frmImagePreview(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_sizePanel = new QLabel(ui.StatusBar1);
    m_sizePanel->setObjectName(QStringLiteral("IMAGE SIZE"));
    m_sizePanel->setToolTip(tr("Image Size"));
    ui.StatusBar1->addWidget(m_sizePanel, 1);
    connect(ui.ucImageSource1, &ucImageSource::imageChanged, this,
            &frmImagePreview::ucImageSource1_imageChanged);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        accept();
    });
    connect(ui.cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    modL10::localizeForm(this);
}

frmImagePreview::~frmImagePreview() = default;

QString frmImagePreview::panelText() const {
    return m_sizePanel->text();
}

void frmImagePreview::setImageBytes(const QVariant &bytes) {
    clsFieldValue value;
    value.setValue(bytes);
    setImageData(&value);
}

void frmImagePreview::setImageData(const clsFieldValue *value) {
    if (!value) return;
    m_imageData->assignObject(value);
    ui.ucImageSource1->setImageData(m_imageData.get());
    // A blank value has no picture to measure, so the size panel keeps the text it had.
    if (m_imageData->isBlank()) return;
    showImageSize(m_imageData->generatePicture());
}

void frmImagePreview::ucImageSource1_imageChanged(clsFieldValue *value) {
    if (!value) return;
    m_changed = true;
    // The held value is replaced at once, before Ok or Cancel. After a Cancel getImageData already
    // gives the new picture, so callers must ask getExitStatus first.
    m_imageData->assignObject(value);
    showImageSize(ui.ucImageSource1->getSelectedImage());
}

void frmImagePreview::showImageSize(const QImage &picture) {
    // Pictures are held at the screen's resolution: one picture pixel, one screen pixel. A
    // picture that cannot be read measures 0 x 0.
    m_sizePanel->setText(modL10::localizeText(QStringLiteral("Image size:  {%s} x {%s}"),
                                              picture.width(), picture.height()));
}
