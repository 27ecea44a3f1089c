/*
 * Couples a spin box with a dial that repeats its value as a picture. A change in the spin box
 * runs redraw and then goes out as valueChanged, unless m_events is locked; setCurrentValue holds
 * that lock, so a value set by the host is drawn without coming back as a signal. The static
 * drawDial gets the angle, the direction and the text flag as arguments and reads nothing from the
 * control.
 */
#include "ucAngle.h"

#include "foundation/clsEventLock.h"
#include "foundation/modNumericHandler.h"
#include "graphics/modColor.h"
#include "objects/clsRtfBox.h"
#include "objects/modFontRendering.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"
#include "text/widgets/modL10Forms.h"

#include <cmath>
#include <numbers>

namespace {
constexpr gdi::ColorRef kGreen = 0x00FF00;
constexpr gdi::ColorRef kWhite = 0xFFFFFF;
constexpr int64_t kGrayTextSystemColor = 0x80000011;

int32_t whole(double v) {
    return vb::cLng(v);
}

// A circular arc of the radius about the centre (all in the surface's scale) from the start to
// the end angle, counterclockwise, in radians. A span of 0 draws nothing; a span of a whole turn
// draws the whole circle.
void drawMarkerArc(devices::Surface &s, double cx, double cy, double radius, double start,
                   double end) {
    // An arc whose two radials coincide comes out as a full circle, which the whole turn relies
    // on, so an empty span has to end here or angle 0 would show a complete ring.
    if (end - start <= 0) return;
    const int pcx = s.pixelX(cx), pcy = s.pixelY(cy), pr = s.pixelWidth(radius);
    if (pr <= 0) return;
    // Points on the radials, well outside the circle, so that their angles are exact.
    auto radial = [&](double a) {
        // At a radius of 5 pixels the points lie 40 pixels out, where rounding to whole pixels
        // hardly turns the radial. The sine is subtracted because y grows downward.
        return QPoint(pcx + int(std::lround(std::cos(a) * pr * 8)),
                      pcy - int(std::lround(std::sin(a) * pr * 8)));
    };
    const QPoint from = radial(start), to = radial(end);
    gdi::Dc &dc = s.dc();
    const int savedDirection = dc.setArcDirection(gdi::AD_COUNTERCLOCKWISE);
    dc.arc(pcx - pr, pcy - pr, pcx + pr + 1, pcy + pr + 1, from.x(), from.y(), to.x(), to.y());
    dc.setArcDirection(savedDirection);
}

void drawLine(devices::Surface &s, double x1, double y1, double x2, double y2) {
    s.dc().moveTo(s.pixelX(x1), s.pixelY(y1));
    s.dc().lineTo(s.pixelX(x2), s.pixelY(y2));
}
} // namespace

ucAngle::ucAngle(QWidget *parent) : QWidget(parent), m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    setFocusProxy(ui.ucSpinAngle);
    connect(ui.ucSpinAngle, &ucSpinText::valueChanged, this, [this] {
        redraw();
        if (!m_events->areEventsLocked()) emit valueChanged();
    });
    connect(ui.picPreview, &PreviewPicture::resized, this, [this] { redraw(); });
    {
        clsEventLock lock(m_events);
        ui.ucSpinAngle->initializeValues(0, 360, 5, true);
        ui.ucSpinAngle->setCurrentValue(30);
        m_direction = 0;
        redraw();
    }
}

ucAngle::~ucAngle() = default;

void ucAngle::setCurrentValue(int32_t angle) {
    clsEventLock lock(m_events);
    ui.ucSpinAngle->setCurrentValue(angle);
    redraw();
}

void ucAngle::setAngleDirection(int32_t direction) {
    m_direction = direction;
    redraw();
}

QList<QWidget *> ucAngle::getControls() {
    return modL10::getControls(this);
}

void ucAngle::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) ui.picPreview->setVisible(isEnabled());
}

void ucAngle::redraw() {
    drawDial(ui.picPreview->picture(), ui.ucSpinAngle->getCurrentValue(), m_direction, m_showText);
    ui.picPreview->update();
}

void ucAngle::drawDial(devices::Surface &dial, int32_t angle, int32_t direction, bool showText) {
    constexpr double pi = std::numbers::pi;
    dial.cls();
    dial.setFillStyle(1);
    dial.setDrawWidth(1);
    dial.setDrawStyle(0);
    const int32_t cx = whole(dial.scaleWidth() / 2), cy = whole(dial.scaleHeight() / 2);
    const int32_t r = whole((dial.scaleHeight() - 1) / 2);
    const int32_t a = modNumericHandler::normalizeAngle(angle);
    const bool counterclockwise = direction == 0;
    // The arc is drawn counterclockwise in both cases, so a clockwise angle becomes the span that
    // ends at the full turn: 90 clockwise gives the arc from 270 to 360 degrees and d = 270, a
    // line pointing straight down.
    const double arcStart = counterclockwise ? 0 : (360 - a) * pi / 180;
    const double arcEnd = counterclockwise ? a * pi / 180 : 2 * pi;
    const int32_t d = counterclockwise ? a : 360 - a;
    const int32_t ex = whole(cx + r * std::cos(d * pi / 180));
    const int32_t ey = whole(cy - r * std::sin(d * pi / 180));
    // The marker has a quarter of the dial's radius but at least 2: r = 20 gives 5, while r = 4
    // would give 1 and is raised to 2.
    const int32_t m = std::max(whole(r / 4.0), 2);

    dial.setForeColor(kGreen);
    drawMarkerArc(dial, cx, cy, m, arcStart, arcEnd);
    dial.setForeColor(kWhite);
    drawLine(dial, cx, cy, cx + r, cy);
    const gdi::ColorRef grayText = modColor::translateColor(kGrayTextSystemColor, 0x808080);
    dial.setForeColor(grayText);
    drawLine(dial, cx, cy, ex, ey);

    if (!showText) return;
    clsRtfBox lease;
    richtext::RichTextBox *box = lease.getRtfBox();
    if (!box) return;
    // The box is emptied first, and size and colour are set before the insertion so that the
    // sample takes them on; the length of 3 selected below is that of the sample.
    box->setText(QString());
    box->setSelFontSize(5);
    box->setSelColor(grayText);
    box->setSelText(QStringLiteral("ABC"));
    box->setSelStart(0);
    box->setSelLength(3);
    box->setSelColor(grayText);
    // Turned by d, not by the angle given, so that the text follows the line in both directions.
    modFontRendering::drawText(&dial, cx, cy, box, d, 0, 1.0);
}
