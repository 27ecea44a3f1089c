#include "ShortcutTaking.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QInputEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace common {
namespace {
// The widget or one of its parents, windows and popups included (a box's own list or menu is
// the box's).
bool within(const QWidget *widget, const QWidget *box) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == box) return true;
    return false;
}

class ShortcutFilter : public QObject {
public:
    void add(QWidget *box, std::function<bool()> take) {
        std::erase_if(m_boxes, [](const Box &b) { return !b.widget; });
        m_boxes.push_back({box, std::move(take)});
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (m_taking) return false;
        switch (event->type()) {
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        QWidget *focus = QApplication::focusWidget();
        if (!focus) return false;
        auto *target = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        // A press travels from the widget under the mouse on to its parents: it is taken once.
        const bool mouse = event->type() != QEvent::Shortcut && event->type() != QEvent::Close;
        if (mouse) {
            const auto stamp = static_cast<QInputEvent *>(event)->timestamp();
            if (event == m_lastEvent && stamp == m_lastStamp && target && m_lastTarget &&
                target->isAncestorOf(m_lastTarget))
                return m_lastRefused;
        }
        // Only a window closes (a dialog, a document window): a part of one hidden by closing it
        // is no way out of a box.
        if (event->type() == QEvent::Close &&
            (!target || !(target->isWindow() || target->inherits("QMdiSubWindow"))))
            return false;
        for (const Box &box : m_boxes) {
            if (!box.widget || !within(focus, box.widget)) continue;
            // The box's own shortcuts, clicks and parts act on its text themselves.
            if (target && within(target, box.widget)) return false;
            // A window that closes takes what is typed in a box of its own first; one that holds
            // no box with the keyboard closes as it would.
            if (event->type() == QEvent::Close &&
                (!target ||
                 (!within(box.widget, target) && box.widget->window() != target->window())))
                return false;
            // A refusal's message runs its own events: meanwhile nothing is taken again.
            m_taking = true;
            const bool taken = box.take();
            m_taking = false;
            if (mouse) {
                m_lastEvent = event;
                m_lastStamp = static_cast<QInputEvent *>(event)->timestamp();
                m_lastTarget = target;
                m_lastRefused = !taken;
            }
            if (!taken && event->type() == QEvent::Close)
                static_cast<QCloseEvent *>(event)->ignore();
            return !taken;
        }
        return false;
    }

private:
    struct Box {
        QPointer<QWidget> widget;
        std::function<bool()> take;
    };
    std::vector<Box> m_boxes;
    bool m_taking = false;
    // The last press taken: it, its time and the widget that had it first.
    const QEvent *m_lastEvent = nullptr;
    quint64 m_lastStamp = 0;
    QPointer<QWidget> m_lastTarget;
    bool m_lastRefused = false;
};

ShortcutFilter *filter() {
    static QPointer<ShortcutFilter> instance;
    if (!instance && qApp) {
        instance = new ShortcutFilter;
        instance->setParent(qApp);
        qApp->installEventFilter(instance);
    }
    return instance;
}
} // namespace

void takeBeforeShortcuts(QWidget *box, std::function<bool()> take) {
    if (!box || !take) return;
    if (ShortcutFilter *f = filter()) f->add(box, std::move(take));
}
} // namespace common
