/*
 * Keeps a preview in step with a start and an end angle. The angles live in the two spin boxes and
 * only the direction and inner radius are members, so refreshArcPreview gathers all four and
 * passes them to the static drawArcPreview. A change in either spin box redraws unless m_events is
 * locked; setArcSpan uses the lock to draw once for both angles.
 */
#include "ucArcSpan.h"

#include "foundation/clsEventLock.h"
#include "foundation/modNumericHandler.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "graphics/modGraphics.h"
#include "objects/clsEllipse.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"
#include "text/widgets/modL10Forms.h"

namespace {
constexpr gdi::ColorRef kGrey = 0x808080;
constexpr gdi::ColorRef kWhite = 0xFFFFFF;
constexpr int kDotted = 2;
constexpr int kTransparent = 1;
} // namespace

ucArcSpan::ucArcSpan(QWidget *parent)
    : QWidget(parent), m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    setFocusProxy(ui.ucSpinStart);
    {
        clsEventLock lock(m_events);
        ui.ucSpinStart->initializeValues(0, 360, 5, true);
        ui.ucSpinEnd->initializeValues(0, 360, 5, true);
    }
    for (ucSpinText *spin : {ui.ucSpinStart, ui.ucSpinEnd})
        connect(spin, &ucSpinText::valueChanged, this, [this] {
            if (!m_events->areEventsLocked()) refreshArcPreview();
        });
    connect(ui.picPreview, &PreviewPicture::resized, this, [this] { refreshArcPreview(); });
}

ucArcSpan::~ucArcSpan() = default;

void ucArcSpan::setLbwToolTipText(const QString &text) {
    ui.ucSpinStart->setLbwToolTipText(text);
    ui.ucSpinEnd->setLbwToolTipText(text);
}

void ucArcSpan::setArcSpan(int32_t startAngle, int32_t endAngle) {
    // Without the lock the first assignment could draw the new start angle with the old end angle.
    // The single redraw follows once both are in place.
    clsEventLock lock(m_events);
    ui.ucSpinStart->setCurrentValue(modNumericHandler::normalizeAngle(startAngle));
    ui.ucSpinEnd->setCurrentValue(modNumericHandler::normalizeAngle(endAngle));
    refreshArcPreview();
}

void ucArcSpan::getArcSpan(int32_t &startAngle, int32_t &endAngle) const {
    // Both come straight from the spin boxes, whose range includes 360, so a full turn can come
    // back as 360 and not as 0.
    startAngle = ui.ucSpinStart->getCurrentValue();
    endAngle = ui.ucSpinEnd->getCurrentValue();
}

void ucArcSpan::setArcDirection(int32_t direction) {
    // The member starts at 0, so a first call with 0 draws nothing; the preview then still waits
    // for another setter or a resize.
    if (direction == m_direction) return;
    m_direction = direction;
    refreshArcPreview();
}

void ucArcSpan::setInnerRadius(int32_t innerRadius) {
    if (innerRadius == m_innerRadius) return;
    m_innerRadius = innerRadius;
    refreshArcPreview();
}

void ucArcSpan::refreshArcPreview() {
    drawArcPreview(ui.picPreview->picture(), ui.ucSpinStart->getCurrentValue(),
                   ui.ucSpinEnd->getCurrentValue(), m_direction, m_innerRadius);
    ui.picPreview->update();
}

QList<QWidget *> ucArcSpan::getControls() {
    return modL10::getControls(this);
}

void ucArcSpan::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) ui.picPreview->setVisible(isEnabled());
}

void ucArcSpan::drawArcPreview(devices::Surface &preview, int32_t startAngle, int32_t endAngle,
                               int32_t direction, int32_t innerRadius) {
    // Callers can reach this static method without going through setArcSpan, so the angles are
    // brought into range here as well.
    const int32_t s = modNumericHandler::normalizeAngle(startAngle);
    const int32_t e = modNumericHandler::normalizeAngle(endAngle);
    preview.cls();
    preview.setFillStyle(kTransparent);
    preview.setDrawStyle(0);
    const int32_t left = vb::cLng(preview.scaleLeft()), top = vb::cLng(preview.scaleTop());
    // The last unit inside the scale, not the one after it: a scale from 0 with a width of 50
    // gives 49.
    const int32_t right = vb::cLng(preview.scaleLeft() + preview.scaleWidth() - 1);
    const int32_t bottom = vb::cLng(preview.scaleTop() + preview.scaleHeight() - 1);

    // A temporary ellipse object does the drawing, so the preview follows the same arc and inner
    // radius rules as the object on a label.
    clsEllipse shape;
    shape.setArcDirection(direction);
    shape.setArcStartAngle(s);
    shape.setArcEndAngle(e);
    shape.setInnerRadiusPercentage(innerRadius);
    shape.getDrawProperties()->setDrawColor(kGrey);
    shape.getDrawProperties()->setDrawPattern(0);
    shape.getDrawProperties()->setDrawWidth(1.0);
    shape.getFillProperties()->setFillPattern(kTransparent);

    // The dotted outline goes first so that the grey shape lies on top of it where the two edges
    // coincide.
    modGraphics::lbwDrawEllipse(&preview, left, top, right, bottom, kDotted, 1, kWhite,
                                kTransparent, kWhite, 0, 360, 0);
    shape.drawPie(&preview, left, top, right, bottom);
}
