/*
 * Keeps an off-screen picture of the widget's size and copies it to the screen on paint. Both a
 * resize and a call of picture() match the size, but resized is emitted only when the resize event
 * itself had to change it.
 */
#include "PreviewPicture.h"

#include "graphics/modColor.h"

#include <QPainter>

namespace {
constexpr double kTwipsPerPixel = 15; // at the screen's 96 dots per inch
}

PreviewPicture::PreviewPicture(QWidget *parent)
    : QWidget(parent), m_picture(std::make_unique<devices::PictureBox>()) {
    m_picture->setBackColor(modColor::getButtonFaceColor());
    m_picture->setUserScale(0, 0, kTwipsPerPixel, kTwipsPerPixel);
}

PreviewPicture::~PreviewPicture() = default;

bool PreviewPicture::fitPicture() {
    // An empty widget still gets a picture of one pixel.
    const int w = std::max(1, width()), h = std::max(1, height());
    if (m_picture->widthPixels() == w && m_picture->heightPixels() == h) return false;
    m_picture->resize(w, h);
    // A widget of 200 x 100 pixels gets a scale of 3000 x 1500 twips.
    m_picture->setUserScale(0, 0, w * kTwipsPerPixel, h * kTwipsPerPixel);
    return true;
}

devices::PictureBox &PreviewPicture::picture() {
    fitPicture();
    return *m_picture;
}

void PreviewPicture::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (fitPicture()) emit resized();
}

void PreviewPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture->picture());
}
