/*
 * Shows a plane of hue and saturation beside a bar of value, and turns presses and drags on either
 * into colours. The two child pictures are plain widgets: eventFilter paints them from cached
 * images and passes their mouse events to the two MouseMove methods. The marker positions are the
 * shared state, written by setColor and the drags, read by painting and by the picks. A drag on
 * one picture redraws the other, whose colours depend on it.
 */
#include "ucColorPlane.h"

#include "foundation/clsEventLock.h"
#include "graphics/modColorGraphics.h"
#include "platform/devices/PictureBox.h"
#include "platform/vb/VbNumber.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 7;                     // 105 twips
constexpr int kBarLeft = 219;                  // 3285 twips
constexpr int kOuterLeft = 217;                // 3255 twips
constexpr int kWidth = 244, kHeight = 212;     // 3660 by 3180 twips
constexpr int kSW = ucColorPlane::kPlaneSize;  // the plane's scale width and height
constexpr int kSHb = ucColorPlane::kPlaneSize; // the bar's scale height
const QColor kMarkerRed(255, 0, 0);

int roundPixel(double v) {
    return int(vb::roundHalfEven(v));
}
} // namespace

ucColorPlane::ucColorPlane(QWidget *parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    picColorPlane = new QWidget(this);
    picColorPlane->setObjectName(QStringLiteral("picColorPlane"));
    picColorPlane->setAccessibleName(QStringLiteral("Hue and saturation"));
    picColorPlane->setGeometry(kMargin, kMargin, kSW, kSW);
    picColorBar = new QWidget(this);
    picColorBar->setObjectName(QStringLiteral("picColorBar"));
    picColorBar->setAccessibleName(QStringLiteral("Value"));
    picColorBar->setGeometry(kBarLeft, kMargin, kBarWidth, kSHb);
    for (QWidget *picture : {picColorPlane, picColorBar}) {
        picture->setAttribute(Qt::WA_OpaquePaintEvent);
        picture->setCursor(Qt::CrossCursor);
        picture->installEventFilter(this);
    }
    devices::PictureBox plane(kSW, kSW);
    plane.setScaleMode(devices::vbPixels);
    modColorGraphics::drawColorPlane(&plane, 1);
    m_fullValuePlane = plane.picture();
    // Comes last, because redrawColorPlane copies m_fullValuePlane, which must be drawn by then.
    setColor(240, 0.8, 0.8);
}

ucColorPlane::~ucColorPlane() = default;

QList<QWidget *> ucColorPlane::getControls() const {
    return {picColorPlane, picColorBar};
}

QPoint ucColorPlane::circleCentre() const {
    return m_circleTopLeft + QPoint(kCircleSize / 2, kCircleSize / 2);
}

// Value 1 lies at the top of the bar and saturation 1 at the top of the plane. The constructor's
// 240, 0.8, 0.8 puts the level at (1 - 0.8) * 204 = 40.8, rounded to 41, and the circle's centre
// at (136, 41).
void ucColorPlane::setColor(double h, double s, double v) {
    clsEventLock lock(m_queue);
    m_hue = h;
    m_saturation = s;
    m_value = v;
    placeLevelMarker(roundPixel((1 - v) * kSHb));
    placeCircle(kSW * h / 360, (1 - s) * kSW);
    redrawColorPlane(v);
    redrawColorBar(h, s);
}

// Reads the value back from the marker's centre in whole pixels, so in steps of 1/204: a centre at
// 51 gives (204 - 51) / 204 = 0.75.
double ucColorPlane::getColorBarLevel() const {
    const double c = vb::roundHalfEven(m_levelTop + kLevelHeight / 2.0);
    return (kSHb - c) / kSHb;
}

void ucColorPlane::redrawColorPlane(double value) {
    // The corners' colours scale with the value, so the full-value plane darkened by the value
    // is the plane drawn at it (within the rounding of a corner's channels).
    m_planeImage = m_fullValuePlane.copy();
    QPainter p(&m_planeImage);
    p.setOpacity(std::clamp(1 - value, 0.0, 1.0));
    p.fillRect(m_planeImage.rect(), Qt::black);
    p.end();
    picColorPlane->update();
}

void ucColorPlane::redrawColorBar(double hue, double saturation) {
    devices::PictureBox bar(kBarWidth, kSHb);
    bar.setScaleMode(devices::vbPixels);
    modColorGraphics::drawColorBar(&bar.dc(), 0, 0, kBarWidth, kSHb, hue, saturation, 0, 1);
    m_barImage = bar.picture();
    picColorBar->update();
}

// The marker's centre, not its top, is held to 0 to 204, so half of it can hang over either end;
// otherwise a drag could not reach the values 0 and 1. A drag to y = -20 gives a top of -3 and the
// value 1.
void ucColorPlane::placeLevelMarker(double y) {
    if (y < 0)
        m_levelTop = -kLevelHeight / 2.0;
    else if (y > kSHb)
        m_levelTop = kSHb - kLevelHeight / 2.0;
    else
        m_levelTop = y - kLevelHeight / 2.0;
    picColorBar->update();
    update();
}

void ucColorPlane::placeCircle(double x, double y) {
    m_circleTopLeft = QPoint(roundPixel(x) - kCircleSize / 2, roundPixel(y) - kCircleSize / 2);
    picColorPlane->update();
}

// Hue and saturation come from the circle's whole-pixel centre, not from what setColor was given:
// a hue of 200 puts the centre at 113, which reads back as about 199.4.
void ucColorPlane::readPickFromMarkers() {
    const QPoint c = circleCentre();
    m_hue = double(c.x()) / kSW * 360;
    m_saturation = 1 - double(c.y()) / kSW;
    m_value = getColorBarLevel();
}

void ucColorPlane::picColorBar_MouseMove(double y) {
    if (!m_barDrag) return;
    placeLevelMarker(y);
    readPickFromMarkers();
    redrawColorPlane(m_value);
    emit colorChanged(m_hue, m_saturation, m_value);
}

void ucColorPlane::picColorPlane_MouseMove(QPointF position) {
    if (!m_planeDrag) return;
    // A drag can go on outside the plane; clamped, it still gives a hue of 0 to 360 and a
    // saturation of 0 to 1.
    const double x = std::clamp(position.x(), 0.0, double(kSW));
    const double y = std::clamp(position.y(), 0.0, double(kSW));
    placeCircle(x, y);
    const double hue = x / kSW * 360, saturation = 1 - y / kSW;
    emit colorChanged(hue, saturation, getColorBarLevel());
    redrawColorBar(hue, saturation);
}

bool ucColorPlane::eventFilter(QObject *watched, QEvent *event) {
    const bool onBar = watched == picColorBar, onPlane = watched == picColorPlane;
    if (!onBar && !onPlane) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // The pressed picture keeps the mouse until the release (the platform's implicit grab).
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Set before the MouseMove methods are called, as they return at once without it; so a
        // press alone already picks a colour.
        if (event->type() == QEvent::MouseButtonPress) (onBar ? m_barDrag : m_planeDrag) = true;
        if (event->type() == QEvent::MouseButtonRelease) {
            (onBar ? m_barDrag : m_planeDrag) = false;
            return true;
        }
        if (onBar)
            picColorBar_MouseMove(mouse->position().y());
        else
            picColorPlane_MouseMove(mouse->position());
        return true;
    }
    case QEvent::Paint: {
        QPainter p(static_cast<QWidget *>(watched));
        if (onPlane) {
            p.drawImage(0, 0, m_planeImage);
            p.setPen(Qt::white);
            // XOR with white inverts the pixels under the outline instead of painting one fixed
            // colour over them.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.drawEllipse(QRect(m_circleTopLeft, QSize(kCircleSize - 1, kCircleSize - 1)));
        } else {
            p.drawImage(0, 0, m_barImage);
            p.setPen(kMarkerRed);
            p.drawRect(QRectF(-1, m_levelTop, kLevelWidth, kLevelHeight - 1));
        }
        return true;
    }
    default:
        return false;
    }
}

void ucColorPlane::paintEvent(QPaintEvent *) {
    // The outer level marker, behind the bar: its two ends show beside it.
    QPainter p(this);
    // m_levelTop counts from the top of the bar, which lies kMargin down in this widget. The
    // marker spans x 217 to 238 and the bar 219 to 236, leaving two pixels on each side.
    p.fillRect(QRectF(kOuterLeft, m_levelTop + kMargin, kOuterLevelWidth, kLevelHeight),
               kMarkerRed);
}
