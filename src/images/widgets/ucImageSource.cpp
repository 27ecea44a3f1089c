/*
 * Keeps the selected picture in m_data and derives the places of preview and buttons from it. A
 * value comes from the host through setImageData or from the fetch buttons through their signal;
 * both ways copy it into m_data before refreshPreview rebuilds the picture and lays it out. Only
 * the fetch path emits imageChanged. Places are worked out in twips and rounded to pixels when the
 * widgets are moved.
 */
#include "ucImageSource.h"

#include "foundation/modNumericHandler.h"
#include "text/widgets/modL10Forms.h"

#include <QPixmap>
#include <QResizeEvent>
#include <cmath>

namespace {
constexpr int kWidthTwips = 3375, kHeightTwips = 1560;

// Rounds the edges, not the width, so rectangles that share an edge in twips share it in pixels.
// Edges at 20 and 40 twips become 1 and 3, a width of 2, where the width of 20 rounded alone would
// give 1.
QRect toPixels(const QRectF &twips) {
    const double k = ucImageSource::kTwipsPerPixel;
    const int left = int(std::lround(twips.left() / k)), top = int(std::lround(twips.top() / k));
    return QRect(left, top, int(std::lround(twips.right() / k)) - left,
                 int(std::lround(twips.bottom() / k)) - top);
}
} // namespace

ucImageSource::ucImageSource(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    connect(ui.ucFetchImage1, &ucFetchImage::imageFetched, this,
            &ucImageSource::ucFetchImage1_imageFetched);
    // The form's own layout supplies the first places, so previewTwips and buttonsTwips have an
    // answer before a picture is set.
    m_preview = QRectF(ui.imgOrig->x() * kTwipsPerPixel, ui.imgOrig->y() * kTwipsPerPixel,
                       ui.imgOrig->width() * kTwipsPerPixel, ui.imgOrig->height() * kTwipsPerPixel);
    m_buttons =
        QPointF(ui.ucFetchImage1->x() * kTwipsPerPixel, ui.ucFetchImage1->y() * kTwipsPerPixel);
}

ucImageSource::~ucImageSource() = default;

void ucImageSource::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const QSize fixed(int(kWidthTwips / kTwipsPerPixel), int(kHeightTwips / kTwipsPerPixel));
    // The resize brings another resize event; the comparison ends the loop once the size is 225 by
    // 104 pixels.
    if (event->size() != fixed) resize(fixed);
}

void ucImageSource::setEnabledState(bool enabled) {
    setEnabled(enabled);
    ui.ucFetchImage1->setEnabledState(enabled);
}

void ucImageSource::setSelectedImage(const QImage &picture) {
    clsFieldValue value;
    value.loadFromPicture(picture);
    setImageData(&value);
}

QImage ucImageSource::getSelectedImage() const {
    return m_data->generatePicture();
}

void ucImageSource::setImageData(const clsFieldValue *value) {
    m_data->assignObject(value);
    // The fetch control keeps its own copy, so its dialogs start from the same picture.
    ui.ucFetchImage1->setImageData(m_data.get());
    if (m_data->isBlank()) return;
    refreshPreview();
}

QList<QWidget *> ucImageSource::getControls() {
    return modL10::getControls(this);
}

void ucImageSource::ucFetchImage1_imageFetched(clsFieldValue *value) {
    if (!value) return;
    // The value belongs to the fetch control, so its content is copied instead of the pointer
    // being kept.
    m_data->assignObject(value);
    refreshPreview();
    emit imageChanged(m_data.get());
}

QRectF ucImageSource::previewPlace(const QRectF &frame, double naturalWidth, double naturalHeight) {
    const QRectF area = frame.adjusted(kInset, kInset, -kInset, -kInset);
    int32_t ox = 0, oy = 0;
    if (!modNumericHandler::getCenteringOffsets(
            int32_t(std::lround(area.width())), int32_t(std::lround(area.height())),
            int32_t(std::lround(naturalWidth)), int32_t(std::lround(naturalHeight)), ox, oy, true))
        ox = oy = 0;
    // The offset comes off both sides: an area 1000 twips wide with ox 200 leaves a picture 600
    // wide, starting 200 from the area's left edge. Zero offsets fill the area.
    return QRectF(area.left() + ox, area.top() + oy, area.width() - 2.0 * ox,
                  area.height() - 2.0 * oy);
}

void ucImageSource::refreshPreview() {
    // Hidden until the end, so the new picture does not appear at the old place.
    ui.imgOrig->hide();
    const QImage picture = getSelectedImage();
    ui.imgOrig->setPixmap(QPixmap::fromImage(picture));
    const QRectF frame(ui.shpOrigPic->x() * kTwipsPerPixel, ui.shpOrigPic->y() * kTwipsPerPixel,
                       ui.shpOrigPic->width() * kTwipsPerPixel,
                       ui.shpOrigPic->height() * kTwipsPerPixel);
    m_preview =
        previewPlace(frame, picture.width() * kTwipsPerPixel, picture.height() * kTwipsPerPixel);
    ui.imgOrig->setGeometry(toPixels(m_preview));
    // The buttons follow the picture's right edge: a preview at 60 twips that is 1500 wide puts
    // them at 1660, which rounds to pixel 111.
    m_buttons = QPointF(m_preview.left() + m_preview.width() + kButtonGap, m_preview.top());
    ui.ucFetchImage1->move(int(std::lround(m_buttons.x() / kTwipsPerPixel)),
                           int(std::lround(m_buttons.y() / kTwipsPerPixel)));
    ui.imgOrig->show();
}
