#include "ucHyperlink.h"

#include "platform/ui/HelpService.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include <QMouseEvent>
#include <QPainter>

namespace {
// The face: 10 x 10 pixels, a white question mark on grey (128, 128, 128), or on the given colour.
QImage questionMarkPicture(const QColor &ground = QColor(128, 128, 128)) {
    QImage face(10, 10, QImage::Format_RGB32);
    face.fill(ground);
    static const char *const rows[10] = {
        "..........", "...####...", "..##..##..", "......##..", ".....##...",
        "....##....", "....##....", "..........", "....##....", "..........",
    };
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (rows[y][x] == '#') face.setPixel(x, y, qRgb(255, 255, 255));
    return face;
}

// A link to its help page: "Help: <the page's title>" in the user's language, "Help" without one.
class AccessibleHyperlink : public QAccessibleWidget {
public:
    explicit AccessibleHyperlink(ucHyperlink *link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const QString title =
            ui::contextHelpTitle(static_cast<ucHyperlink *>(widget())->lbwContextID());
        return title.isEmpty() ? modL10::localizeString(QStringLiteral("Help"))
                               : modL10::localizeText(QStringLiteral("Help: {%s}"), title);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        if (action == pressAction())
            ui::showContextHelp(static_cast<ucHyperlink *>(widget())->lbwContextID());
    }
};

QAccessibleInterface *hyperlinkFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("ucHyperlink") && object && object->isWidgetType())
        return new AccessibleHyperlink(static_cast<ucHyperlink *>(object));
    return nullptr;
}
} // namespace

ucHyperlink::ucHyperlink(QWidget *parent) : QWidget(parent) {
    static const bool installed = (QAccessible::installFactory(hyperlinkFactory), true);
    Q_UNUSED(installed);
    ui.setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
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
    painter.drawImage(
        0, 0, hasFocus() ? questionMarkPicture(palette().color(QPalette::Highlight)) : face);
}

void ucHyperlink::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const bool pressing = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!pressing || (event->modifiers() & ~Qt::KeypadModifier) || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    ui::showContextHelp(m_contextId);
}

void ucHyperlink::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
}

void ucHyperlink::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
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
