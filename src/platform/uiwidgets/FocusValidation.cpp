/*
 * Installs itself as event filter on each watched control and runs that control's check on
 * FocusOut, or on request through validateAll. Both paths raise m_running around the check, so
 * focus changes that the check itself causes start no second one. The filter returns false on
 * every path: it observes the event and the control still receives it.
 */
#include "FocusValidation.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace common {
FocusValidation::FocusValidation(QObject *parent) : QObject(parent) {}

void FocusValidation::watch(QWidget *control, Check check) {
    if (!control || !check) return;
    control->installEventFilter(this);
    m_watched.push_back({control, std::move(check)});
}

bool FocusValidation::validateAll() {
    for (const Watched &entry : m_watched) {
        // A destroyed control leaves a null QPointer and is skipped, as is a disabled one, which
        // could not take the focus back.
        if (!entry.control || !entry.control->isEnabled()) continue;
        m_running = true;
        const bool valid = entry.check();
        m_running = false;
        if (!valid) {
            entry.control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool FocusValidation::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::FocusOut || m_running) return false;
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return false;
    for (const Watched &entry : m_watched) {
        if (entry.control != watched) continue;
        m_running = true;
        const bool valid = entry.check();
        m_running = false;
        if (!valid) {
            // The focus has already moved on: it is taken back once the move is done.
            QPointer<QWidget> control = entry.control;
            QTimer::singleShot(0, this, [control] {
                if (control) control->setFocus(Qt::OtherFocusReason);
            });
        }
        break;
    }
    return false;
}
} // namespace common
