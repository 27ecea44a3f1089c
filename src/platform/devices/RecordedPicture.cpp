/*
 * Records drawing into a QPicture through the device context and replays it scaled into an image;
 * the painter is ended before the recording is read, replaced or destroyed.
 */
#include "platform/devices/RecordedPicture.h"

#include <QPainter>

namespace devices {

RecordedPicture::RecordedPicture(int widthPx, int heightPx, int dpi)
    : Surface(std::make_unique<gdi::Dc>(nullptr, dpi, dpi), std::max(1, widthPx),
              std::max(1, heightPx)) {
    // Attached here because the member is not yet constructed while the base class is.
    dc().setDevice(&m_drawing);
}

RecordedPicture::~RecordedPicture() {
    // The recording is destroyed before the base class's context, so its painter must finish
    // first.
    dc().end();
}

void RecordedPicture::resize(int widthPx, int heightPx) {
    setPixelSize(std::max(1, widthPx), std::max(1, heightPx));
    cls();
}

void RecordedPicture::cls() {
    dc().end();
    m_drawing = QPicture();
    dc().setDevice(&m_drawing);
}

QPicture RecordedPicture::drawing() {
    dc().end(); // the recording is complete only once its painter has ended
    return m_drawing;
}

void RecordedPicture::setDrawing(const QPicture &drawing) {
    dc().end();
    m_drawing = drawing;
    dc().setDevice(&m_drawing);
}

QImage RecordedPicture::picture(QSize size) {
    if (!size.isValid() || size.isEmpty()) size = QSize(widthPixels(), heightPixels());
    QImage image(size, QImage::Format_RGB32);
    const gdi::ColorRef back = backColor();
    // Red is the lowest byte: 0x0000FF fills with pure red.
    image.fill(QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)));
    dc().end();
    if (m_drawing.isNull()) return image;
    QPainter painter(&image);
    // A 200 x 100 surface played into 400 x 100 stretches by 2 across and 1 down.
    painter.scale(double(size.width()) / widthPixels(), double(size.height()) / heightPixels());
    painter.drawPicture(0, 0, m_drawing);
    return image;
}

} // namespace devices
