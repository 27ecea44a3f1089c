#include "ShortcutTaking.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace common {
namespace {
class ShortcutFilter : public QObject {
public:
    void add(QWidget *box, std::function<bool()> take) {
        std::erase_if(m_boxes, [](const Box &b) { return !b.widget; });
        m_boxes.push_back({box, std::move(take)});
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Shortcut || m_taking) return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus) return false;
        for (const Box &box : m_boxes) {
            if (!box.widget || (box.widget != focus && !box.widget->isAncestorOf(focus))) continue;
            // The box's own shortcuts act on its text themselves.
            if (watched->isWidgetType() &&
                (watched == box.widget.data() ||
                 box.widget->isAncestorOf(static_cast<QWidget *>(watched))))
                return false;
            // A refusal's message runs its own events: a shortcut meanwhile is not taken again.
            m_taking = true;
            const bool taken = box.take();
            m_taking = false;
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
