/*
 * Shows an angle as the nearest of four quarter turns while keeping the exact value in m_angle.
 * setAngle stores what it is given and lets showGivenAngle explain a difference beside the list; a
 * pick by the user overwrites m_angle with the quarter turn, clears that note and raises
 * angleChanged. getAngle therefore returns the stored angle, not the one the list shows.
 */
#include "ucAngleBox.h"

#include "foundation/clsEventLock.h"
#include "foundation/modLocale.h"
#include "graphics/modAngle.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {
// A letter F turned by the quarter turn: its shape shows which way up the object stands.
QIcon rotationPicture(int degrees) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.translate(8, 8);
    p.rotate(-degrees); // counterclockwise on the screen
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(-3, -6, -3, 6);
    p.drawLine(-3, -6, 4, -6);
    p.drawLine(-3, 0, 2, 0);
    return QIcon(pixmap);
}
} // namespace

ucAngleBox::ucAngleBox(QWidget *parent)
    : QWidget(parent), m_events(std::make_shared<clsEventQueue>()), m_accessKeys(this, this) {
    ui.setupUi(this);
    setFocusProxy(ui.imgCboAngle);
    ui.imgCboAngle->clear();
    for (int index = 0; index < 4; ++index) {
        const int degrees = modAngle::getOrientationAngle(index);
        ui.imgCboAngle->addItem(rotationPicture(degrees), QString::number(degrees) + QChar(0xB0),
                                degrees);
    }
    // Adding the first item to an empty list selects it; the selection is taken back so that
    // getAngle reports 0 until an angle is set or picked.
    ui.imgCboAngle->setCurrentIndex(-1);
    ui.lblFileAngle->hide();
    // The activated signal comes from the user's choice, not from setCurrentIndex, and also when
    // the item already shown is chosen: with 92 stored and 90 shown, picking 90 replaces the 92.
    connect(ui.imgCboAngle, &QComboBox::activated, this, [this](int index) {
        if (!m_events->areEventsLocked() && index >= 0) {
            // The quarter turn picked is the object's angle from now on.
            m_angle = modAngle::getOrientationAngle(index);
            // Two equal angles are no distance apart, which hides and empties the note.
            showGivenAngle(0, 0);
            emit angleChanged(m_angle);
        }
    });
}

ucAngleBox::~ucAngleBox() = default;

void ucAngleBox::setAngle(double angle) {
    clsEventLock lock(m_events);
    const int32_t index = modAngle::getOrientationIndex(angle);
    ui.imgCboAngle->setCurrentIndex(index);
    m_angle = angle;
    showGivenAngle(angle, modAngle::getOrientationAngle(index));
}

void ucAngleBox::showGivenAngle(double angle, int32_t drawn) {
    // The same turn written otherwise (-90 for 270, 450 for 90) is no other angle.
    const double apart = std::remainder(angle - drawn, 360.0);
    // The limit is half of the second decimal, the last one the note shows: 90.004 would read as
    // 90 and gets no note. An infinite or NaN angle has no finite remainder and gets none either.
    if (!std::isfinite(apart) || std::abs(apart) < 0.005) {
        ui.lblFileAngle->hide();
        ui.lblFileAngle->clear();
        ui.lblFileAngle->setToolTip(QString());
        ui.imgCboAngle->setAccessibleDescription(QString());
        return;
    }
    // Rounded to two decimals: 92.456 becomes 9246 / 100 and reads 92.46, with the point then
    // exchanged for the user's separator.
    const QString given = QString::number(vb::roundHalfEven(angle * 100) / 100)
                              .replace(u'.', modLocale::getDecimalSeparator());
    const QString why = modL10::localizeString(
        QStringLiteral("Drawn at {%s}°, the nearest quarter turn: the file gives {%s}°, and this "
                       "object turns by quarter turns only."),
        {drawn, given});
    ui.lblFileAngle->setText(modL10::localizeString(QStringLiteral("{%s}° in the file"), {given}));
    ui.lblFileAngle->setToolTip(why);
    ui.imgCboAngle->setAccessibleDescription(why);
    ui.lblFileAngle->show();
}

double ucAngleBox::getAngle() const {
    return ui.imgCboAngle->currentIndex() < 0 ? 0 : m_angle;
}

QList<QWidget *> ucAngleBox::getControls() {
    return modL10::getControls(this);
}
