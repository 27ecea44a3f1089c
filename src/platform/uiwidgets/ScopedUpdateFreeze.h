// A window's painting frozen for the length of a scope (setUpdatesEnabled(false)), and given
// back as it was on every path out, also when the window is destroyed meanwhile. Freezes nest:
// an inner freeze leaves a window frozen by an outer one as it found it.
#pragma once
#include <QPointer>
#include <QWidget>

namespace common {
class ScopedUpdateFreeze {
public:
    explicit ScopedUpdateFreeze(QWidget *window)
        : m_window(window), m_wasEnabled(window && window->updatesEnabled()) {
        if (m_window) m_window->setUpdatesEnabled(false);
    }
    ~ScopedUpdateFreeze() {
        if (m_window && m_wasEnabled) m_window->setUpdatesEnabled(true);
    }
    ScopedUpdateFreeze(const ScopedUpdateFreeze &) = delete;
    ScopedUpdateFreeze &operator=(const ScopedUpdateFreeze &) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled;
};
} // namespace common
