#include "platform/devices/PictureBox.h"

#include <cmath>

namespace devices {

namespace {
std::unique_ptr<QImage> makeImage(int w, int h, int dpi) {
    // Held in 8-bit greys until a colour or the painter needs 32 bits a pixel (the device
    // context converts it then).
    auto img = std::make_unique<QImage>(std::max(1, w), std::max(1, h), QImage::Format_Grayscale8);
    const int dpm = int(std::lround(dpi / 0.0254));
    img->setDotsPerMeterX(dpm);
    img->setDotsPerMeterY(dpm);
    img->fill(Qt::white);
    return img;
}
} // namespace

PictureBox::PictureBox(int widthPx, int heightPx, int dpi)
    : PictureBox(makeImage(widthPx, heightPx, dpi)) {}

PictureBox::PictureBox(std::unique_ptr<QImage> image)
    : Surface(std::make_unique<gdi::Dc>(image.get()), image->width(), image->height()),
      m_image(std::move(image)) {}

PictureBox::~PictureBox() {
    dc().end();
}

void PictureBox::resize(int widthPx, int heightPx) {
    dc().end();
    widthPx = std::max(1, widthPx);
    heightPx = std::max(1, heightPx);
    if (widthPx == m_image->width() && heightPx == m_image->height() &&
        (m_image->format() == QImage::Format_RGB32 ||
         m_image->format() == QImage::Format_Grayscale8)) {
        // The bitmap is kept and cleared as a new one would be: a scratch box lent and given
        // back for every label is sized to the same one pixel each time. A box already turned
        // to 32 bits stays so (its clearing is the same picture).
        cls();
        return;
    }
    const int dpmX = m_image->dotsPerMeterX(), dpmY = m_image->dotsPerMeterY();
    *m_image = QImage(widthPx, heightPx, QImage::Format_Grayscale8);
    m_image->setDotsPerMeterX(dpmX);
    m_image->setDotsPerMeterY(dpmY);
    setPixelSize(m_image->width(), m_image->height());
    cls();
}

QImage PictureBox::picture() {
    dc().end();
    // In 32 bits a pixel, whatever the picture is held in.
    return m_image->format() == QImage::Format_RGB32
               ? m_image->copy()
               : m_image->convertToFormat(QImage::Format_RGB32);
}

void PictureBox::setPicture(const QImage &image) {
    cls();
    dc().drawImage(QRect(QPoint(0, 0), image.size()), image, image.rect());
}

void PictureBox::paintPicture(const QImage &image, double x, double y, double width,
                              double height) {
    const int l = pixelX(x), t = pixelY(y);
    const QRect target(l, t, pixelX(x + width) - l, pixelY(y + height) - t);
    dc().drawImage(target, image, image.rect());
}

bool PictureBox::saveAs(const QString &path) {
    return picture().save(path);
}

} // namespace devices
