#include "ucHyperlink.h"

#include "platform/ui/HelpService.h"
#include "text/widgets/modL10Forms.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The face: 10 x 10 pixels, a white question mark on grey (128, 128, 128).
QImage questionMarkPicture() {
    QImage face(10, 10, QImage::Format_RGB32);
    face.fill(QColor(128, 128, 128));
    static const char *const rows[10] = {
        "..........", "...####...", "..##..##..", "......##..", ".....##...",
        "....##....", "....##....", "..........", "....##....", "..........",
    };
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (rows[y][x] == '#') face.setPixel(x, y, qRgb(255, 255, 255));
    return face;
}
} // namespace

ucHyperlink::ucHyperlink(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.lblHelpContext->setAttribute(Qt::WA_TranslucentBackground);
    ui.lblHelpContext->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
    ui.lblHelpContext->setCursor(Qt::PointingHandCursor);
}

QList<QWidget *> ucHyperlink::getControls() {
    return modL10::getControls(this);
}

void ucHyperlink::paintEvent(QPaintEvent *) {
    static const QImage face = questionMarkPicture();
    QPainter painter(this);
    painter.drawImage(0, 0, face);
}

bool ucHyperlink::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.lblHelpContext && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui.lblHelpContext->rect().contains(mouse->position().toPoint())) {
            ui::showContextHelp(m_contextId);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
