#include "ucAngleBox.h"

#include "foundation/clsEventLock.h"
#include "graphics/modAngle.h"
#include "text/widgets/modL10Forms.h"

#include <QPainter>
#include <QPixmap>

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
    ui.imgCboAngle->setCurrentIndex(-1);
    connect(ui.imgCboAngle, &QComboBox::activated, this, [this](int index) {
        if (!m_events->areEventsLocked() && index >= 0)
            emit angleChanged(modAngle::getOrientationAngle(index));
    });
}

ucAngleBox::~ucAngleBox() = default;

void ucAngleBox::setAngle(double angle) {
    clsEventLock lock(m_events);
    ui.imgCboAngle->setCurrentIndex(modAngle::getOrientationIndex(angle));
}

int32_t ucAngleBox::getAngle() const {
    const int index = ui.imgCboAngle->currentIndex();
    return index < 0 ? 0 : modAngle::getOrientationAngle(index);
}

QList<QWidget *> ucAngleBox::getControls() {
    return modL10::getControls(this);
}
