#include "AcquireSnapshot.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

AcquireSnapshot::AcquireSnapshot(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AcquireSnapshot::setSnapshot(const clsBoundingBox &place, const QImage &picture) {
    m_scaleWidth = place.getWidth();
    m_scaleHeight = place.getHeight();
    const QRect pixels(int(std::lround(place.getX() / kMilsPerPixel)),
                       int(std::lround(place.getY() / kMilsPerPixel)),
                       std::max(1, int(std::lround(m_scaleWidth / kMilsPerPixel))),
                       std::max(1, int(std::lround(m_scaleHeight / kMilsPerPixel))));
    setGeometry(pixels);
    m_scaled = picture.isNull()
                   ? QImage()
                   : picture.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void AcquireSnapshot::setCropFrame(const clsBoundingBox &frame) {
    m_frame = frame;
    update();
}

void AcquireSnapshot::setCropFrameVisible(bool visible) {
    m_frameVisible = visible;
    update();
}

QRect AcquireSnapshot::gripRect(int index) const {
    const double left = m_frame.getX(), top = m_frame.getY();
    const double right = left + m_frame.getWidth(), bottom = top + m_frame.getHeight();
    const double midX = (left + right) / 2, midY = (top + bottom) / 2;
    const QPointF anchors[8] = {{left, top},     {midX, top},    {right, top},   {right, midY},
                                {right, bottom}, {midX, bottom}, {left, bottom}, {left, midY}};
    const QPointF centre = toPixels(anchors[std::clamp(index, 0, 7)]);
    return QRect(int(std::lround(centre.x())) - kGripSize / 2,
                 int(std::lround(centre.y())) - kGripSize / 2, kGripSize, kGripSize);
}

void AcquireSnapshot::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_scaled.isNull()) painter.drawImage(0, 0, m_scaled);
    if (!m_frameVisible) return;
    const QPointF topLeft = toPixels(QPointF(m_frame.getX(), m_frame.getY()));
    const QPointF size = toPixels(QPointF(m_frame.getWidth(), m_frame.getHeight()));
    // Black dashes on white: seen on dark and light pictures alike.
    const QRectF frame(topLeft, QSizeF(size.x(), size.y()));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(frame);
    // Blue outside, green inside, as the designer's selection grips.
    for (int i = 0; i < 8; ++i) {
        const QRect grip = gripRect(i);
        painter.fillRect(grip, QColor(0, 0, 255));
        painter.fillRect(grip.adjusted(1, 1, -1, -1), QColor(0, 255, 0));
    }
}

void AcquireSnapshot::mousePressEvent(QMouseEvent *event) {
    if (m_frameVisible)
        for (int i = 0; i < 8; ++i)
            if (gripRect(i).contains(event->position().toPoint())) {
                emit gripPressed(i);
                return;
            }
    emit snapshotPressed(toMils(event->position()));
}

void AcquireSnapshot::mouseMoveEvent(QMouseEvent *event) {
    emit snapshotMoved(toMils(event->position()));
}

void AcquireSnapshot::mouseReleaseEvent(QMouseEvent *) {
    emit snapshotReleased();
}
