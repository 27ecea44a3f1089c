/*
 * Keeps at most one override cursor of its own pushed, with m_overriding telling whether there is
 * one to take back.
 */
#include "QtScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {
QtScreenPointer::~QtScreenPointer() {
    if (m_overriding && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

void QtScreenPointer::setMousePointer(int code) {
    m_code = code;
    if (!qGuiApp) return;
    if (m_overriding) {
        // Override cursors stack: without this, two hourglass calls would need two restores.
        QGuiApplication::restoreOverrideCursor();
        m_overriding = false;
    }
    if (code == POINTER_DEFAULT) return;
    QGuiApplication::setOverrideCursor(code == POINTER_HOURGLASS ? Qt::WaitCursor
                                                                 : Qt::ArrowCursor);
    m_overriding = true;
}
} // namespace ui
