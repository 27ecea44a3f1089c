/*
 * Both buttons take the same path: a dialog starts from the picture rebuilt out of m_data, an
 * empty path or invalid picture leaves the value as it was, and otherwise m_data is loaded before
 * imageFetched is emitted. The setters change m_data without emitting, so a host can push a value
 * in without being called back.
 */
#include "ucFetchImage.h"

#include "foundation/widgets/modCommonDialog.h"
#include "graphics/modPictureBox.h"
#include "modDialogsImages.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/widgets/modL10Forms.h"

ucFetchImage::ucFetchImage(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.cmdBrowseImage->setIcon(modIcons::getIcon(QStringLiteral("OPEN")));
    ui.cmdAcquireImage->setIcon(modIcons::getIcon(QStringLiteral("ACQUIRE")));
    connect(ui.cmdBrowseImage, &QToolButton::clicked, this, &ucFetchImage::cmdBrowseImage_Click);
    connect(ui.cmdAcquireImage, &QToolButton::clicked, this, &ucFetchImage::cmdAcquireImage_Click);
}

ucFetchImage::~ucFetchImage() = default;

void ucFetchImage::setEnabledState(bool enabled) {
    setEnabled(enabled);
    // Qt keeps a child that was disabled by itself disabled when its parent is enabled again, so
    // the buttons are set explicitly.
    ui.cmdBrowseImage->setEnabled(enabled);
    ui.cmdAcquireImage->setEnabled(enabled);
}

void ucFetchImage::setFetchedImage(const QImage &picture) {
    m_data->loadFromPicture(picture);
}

QImage ucFetchImage::getFetchedImage() const {
    return m_data->generatePicture();
}

void ucFetchImage::setImageData(const clsFieldValue *value) {
    m_data->assignObject(value);
}

QList<QWidget *> ucFetchImage::getControls() {
    return modL10::getControls(this);
}

void ucFetchImage::cmdBrowseImage_Click() {
    const QImage current = getFetchedImage();
    const QString path =
        modCommonDialog::showSelectImageDialog(QString(), current, QString(), this);
    if (path.isEmpty()) return;
    m_data->loadFromFile(path);
    emit imageFetched(m_data.get());
}

void ucFetchImage::cmdAcquireImage_Click() {
    const QImage acquired = modDialogs::showAcquireImageDialog(getFetchedImage(), this);
    if (!modPictureBox::isValidPicture(acquired)) return;
    m_data->loadFromPicture(acquired);
    // The receiver only borrows the pointer; m_data keeps ownership.
    emit imageFetched(m_data.get());
}
