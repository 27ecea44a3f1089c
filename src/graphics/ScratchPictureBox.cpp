/*
 * Keeps a bitmap whose size is set in mils but held in whole screen pixels. The size setters
 * convert through toPixels, note whether the result is zero, and resize through resizePixels,
 * which never goes below one pixel. Clearing draws the background picture again, so other drawings
 * are lost but the picture returns.
 */
#include "ScratchPictureBox.h"

#include <cmath>

namespace {
// Screen pixels per mil of the pool's form (the screen's 96 dots per inch).
constexpr double kPixelsPerMil = 96.0 / 1000.0;

int toPixels(double mils) {
    // 1000 mils give 96 pixels; 5 mils give 0.48, hence 0. The result stays within 0 to 32768.
    const double px = std::nearbyint(mils * kPixelsPerMil);
    return px < 0 ? 0 : px > 1 << 15 ? 1 << 15 : static_cast<int>(px);
}
} // namespace

ScratchPictureBox::ScratchPictureBox(int index, const QString &formName)
    : devices::PictureBox(1, 1, 96), m_index(index), m_formName(formName) {}

// A box of zero size keeps one pixel of bitmap; it still reads back as 0.
double ScratchPictureBox::Width() const {
    return m_zeroWidth ? 0 : widthPixels() / kPixelsPerMil;
}
double ScratchPictureBox::Height() const {
    return m_zeroHeight ? 0 : heightPixels() / kPixelsPerMil;
}

void ScratchPictureBox::setWidth(double mils) {
    const int px = toPixels(mils);
    m_zeroWidth = px == 0;
    // A height flagged as zero is passed as 0 again; resizePixels keeps its one pixel and Height
    // still reads 0.
    resizePixels(px, m_zeroHeight ? 0 : heightPixels());
}

void ScratchPictureBox::setHeight(double mils) {
    const int px = toPixels(mils);
    m_zeroHeight = px == 0;
    resizePixels(m_zeroWidth ? 0 : widthPixels(), px);
}

void ScratchPictureBox::setSize(double widthMils, double heightMils) {
    const int widthPx = toPixels(widthMils), heightPx = toPixels(heightMils);
    m_zeroWidth = widthPx == 0;
    m_zeroHeight = heightPx == 0;
    resizePixels(widthPx, heightPx);
}

void ScratchPictureBox::resizePixels(int widthPx, int heightPx) {
    resize(std::max(1, widthPx), std::max(1, heightPx));
}

void ScratchPictureBox::setPicture(const QImage &picture) {
    // Set before resizing or clearing, because both draw m_picture.
    m_picture = picture;
    if (m_autoSize && !picture.isNull()) {
        m_zeroWidth = m_zeroHeight = false;
        resizePixels(picture.width(), picture.height()); // clears and draws the picture
    } else {
        cls();
    }
}

void ScratchPictureBox::cls() {
    devices::PictureBox::cls();
    if (!m_picture.isNull())
        dc().drawImage(QRect(QPoint(0, 0), m_picture.size()), m_picture, m_picture.rect());
}

void ScratchPictureBox::PaintPicture(const QImage &picture, double x, double y, double width,
                                     double height, uint32_t rasterOp) {
    if (picture.isNull()) return;
    const int l = pixelX(x), t = pixelY(y);
    // The size is the difference of two converted edges, so pictures that share an edge in box
    // coordinates meet without a gap or overlap.
    const int w = pixelX(x + width) - l, h = pixelY(y + height) - t;
    if (rasterOp == 0xCC0020) {
        dc().drawImage(QRect(l, t, w, h), picture, picture.rect());
        return;
    }
    QImage source = picture.convertToFormat(QImage::Format_RGB32);
    gdi::Dc sourceDc(&source);
    dc().stretchBlt(l, t, w, h, sourceDc, 0, 0, source.width(), source.height(), rasterOp);
    sourceDc.end();
}
