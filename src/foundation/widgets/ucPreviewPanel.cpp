/*
 * Shows the previews of the open dialog as child widgets. An area gets its picture through
 * setPicture, which schedules a repaint; paintEvent then asks previewDestination where to draw it.
 * Size changes and setShowOriginal both end in arrange, which applies the layout computed for the
 * current size.
 */
#include "ucPreviewPanel.h"

#include "modImagePreview.h"

#include "text/modL10.h"

#include <QLabel>
#include <QPainter>

ucPreviewArea::ucPreviewArea(QWidget *parent) : QWidget(parent) {
    // With this attribute Qt no longer erases the background, so paintEvent must fill the whole
    // rectangle before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ucPreviewArea::setPicture(const QImage &picture, const QString &invalidText) {
    m_picture = picture.isNull() ? QImage() : picture;
    m_invalidText = invalidText;
    update();
}

void ucPreviewArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (m_picture.isNull()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_invalidText);
        return;
    }
    const QRect target = modImagePreview::previewDestination(size(), m_picture.size());
    if (target.isEmpty()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_picture);
}

ucPreviewPanel::ucPreviewPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucPreviewPanel"));
    picSelected = new ucPreviewArea(this);
    picSelected->setObjectName(QStringLiteral("picSelected"));
    picSelected->setAccessibleName(modL10::localizeString(QStringLiteral("Preview")));
    fraOriginal = new QFrame(this);
    fraOriginal->setObjectName(QStringLiteral("fraOriginal"));
    fraOriginal->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Created after fraOriginal, so it lies above the frame, whose 104 x 104 rectangle covers this
    // area.
    picOriginal = new ucPreviewArea(this);
    picOriginal->setObjectName(QStringLiteral("picOriginal"));
    picOriginal->setAccessibleName(modL10::localizeString(QStringLiteral("Original")));
    lblOriginal = new QLabel(modL10::localizeString(QStringLiteral("Original")), this);
    lblOriginal->setObjectName(QStringLiteral("lblOriginal"));
    lblOriginal->adjustSize();
    // Comes last because it uses the controls made above and needs the label's size in arrange.
    setShowOriginal(false);
}

void ucPreviewPanel::setShowOriginal(bool show) {
    m_showOriginal = show;
    picOriginal->setVisible(show);
    lblOriginal->setVisible(show);
    fraOriginal->setVisible(show);
    arrange();
}

void ucPreviewPanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ucPreviewPanel::arrange() {
    // Takes the top margin off the height; a panel 4 pixels high or less still gives a height of
    // 1.
    const int areaHeight = std::max(1, height() - kMargin);
    const auto layout = modImagePreview::computePreviewLayout(
        kMargin, kMargin, width(), areaHeight, lblOriginal->sizeHint(), m_showOriginal);
    picSelected->setGeometry(layout.selected);
    if (m_showOriginal) {
        fraOriginal->setGeometry(layout.frame);
        picOriginal->setGeometry(layout.original);
        lblOriginal->setGeometry(layout.caption);
    }
}
