/*
 * Makes a label act as a colour button for mouse, keyboard and screen reader, and steers the focus
 * among such labels in a grid. Keys and the accessible press action are turned into mouse events,
 * so that mouseReleaseEvent is the one place where clicked is emitted. The colour is read from the
 * palette whenever it is needed, and a palette change is reported to screen readers. The grid
 * watches its cells through an event filter and keeps one of them as the Tab stop.
 */
#include "ucSwatch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// A click as the mouse makes it, so that what watches the swatch's clicks acts on the key too.
void clickSwatch(ucSwatch *swatch, Qt::MouseButton button) {
    // The centre lies inside the swatch, so mouseReleaseEvent accepts the release as a click.
    const QPointF centre = QRectF(swatch->rect()).center();
    const QPointF global = swatch->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(swatch, &press);
    // On a release the held buttons no longer include the one let go, hence NoButton as the state.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(swatch, &release);
}

class AccessibleSwatch : public QAccessibleWidget {
public:
    explicit AccessibleSwatch(ucSwatch *swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        // The code is the name of a swatch that has none. With a name of its own, the swatch gives
        // the code as its description, unless the two are equal, so that it is not told twice.
        const QString code = swatch()->colorCode();
        const QString own = QAccessibleWidget::text(QAccessible::Name);
        if (t == QAccessible::Name) return own.isEmpty() ? code : own;
        if (t == QAccessible::Description && !own.isEmpty() && own != code) return code;
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &action) override {
        if (action == pressAction() && widget()->isEnabled())
            clickSwatch(swatch(), Qt::LeftButton);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ucSwatch *swatch() const { return static_cast<ucSwatch *>(widget()); }
};

QAccessibleInterface *swatchFactory(const QString &className, QObject *object) {
    // Null for other classes lets their usual interfaces be made.
    if (className == QLatin1String("ucSwatch") && object && object->isWidgetType())
        return new AccessibleSwatch(static_cast<ucSwatch *>(object));
    return nullptr;
}
} // namespace

ucSwatch::ucSwatch(QWidget *parent) : QLabel(parent) {
    // A static initialiser runs once, so the factory is installed with the first swatch and not
    // again.
    static const bool installed = (QAccessible::installFactory(swatchFactory), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
}

QString ucSwatch::colorCode() const {
    return palette().color(QPalette::Window).name(QColor::HexRgb).toUpper();
}

void ucSwatch::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // The keypad flag is dropped, or Enter on the keypad would count as a key with a modifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool pressing = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                          key == Qt::Key_Select;
    // Auto-repeat is left out so that a key held down clicks once.
    if (!pressing || (modifiers & ~Qt::ShiftModifier) || event->isAutoRepeat()) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    clickSwatch(this, modifiers & Qt::ShiftModifier ? Qt::RightButton : Qt::LeftButton);
}

void ucSwatch::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // A button pressed here but let go outside the swatch makes no click.
    if (rect().contains(event->position().toPoint())) emit clicked(event->button());
}

void ucSwatch::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // A frame of the highlight colour with a line of the swatch's opposite inside: it shows on
    // any colour.
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Window);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(colour.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
    // The 2-pixel frame centred at 1 covers 0 to 2 from the edge; the 1-pixel line centred at 2.5
    // covers 2 to 3, right inside it.
    painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}

void ucSwatch::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !QAccessible::isActive()) return;
    // The colour is heard where it is told: the name when it is the name, else the description.
    const bool named = accessibleName().isEmpty() || accessibleName() == colorCode();
    QAccessibleEvent changed(this,
                             named ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

ucSwatchGrid::ucSwatchGrid(const QList<ucSwatch *> &cells, int columns, QObject *parent)
    : QObject(parent), m_cells(cells), m_columns(std::max(columns, 1)) {
    for (ucSwatch *cell : m_cells) cell->installEventFilter(this);
    setCurrent(0);
}

void ucSwatchGrid::setCurrent(int index) {
    if (index < 0 || index >= m_cells.size()) return;
    m_current = index;
    // One cell takes Tab and clicks, the others clicks alone, so Tab passes the grid in one stop.
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
}

bool ucSwatchGrid::eventFilter(QObject *watched, QEvent *event) {
    const auto at = std::find(m_cells.begin(), m_cells.end(), watched) - m_cells.begin();
    if (at >= m_cells.size()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        setCurrent(int(at));
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const auto last = m_cells.size() - 1;
        // -1 means no move. With 3 columns and 8 cells, Right from 2 stays, as 2 ends its row, and
        // Down from 5 stays, as 8 is past the last index 7. Up may give other negative numbers,
        // from 1 for instance -2.
        qsizetype to = -1;
        switch (key->key()) {
        case Qt::Key_Left:
            to = at % m_columns > 0 ? at - 1 : -1;
            break;
        case Qt::Key_Right:
            to = at % m_columns < m_columns - 1 && at < last ? at + 1 : -1;
            break;
        case Qt::Key_Up:
            to = at - m_columns;
            break;
        case Qt::Key_Down:
            to = at + m_columns <= last ? at + m_columns : -1;
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = last;
            break;
        default:
            return false;
        }
        if (to >= 0) {
            setCurrent(int(to));
            m_cells[to]->setFocus(Qt::OtherFocusReason);
        }
        return true; // the arrows stay in the grid at its edges
    }
    return false;
}
