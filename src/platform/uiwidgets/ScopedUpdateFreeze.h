// A window's painting frozen for the length of a scope (setUpdatesEnabled(false)) and switched on
// again on every path out, also when the window is destroyed meanwhile. Freezes of one window
// nest: the last to end switches painting on. A freeze never leaves painting off: a window whose
// parent had painting off meanwhile (a QMdiArea resizing its children does so) follows its parent
// again, and only a window its owner had switched off itself before the first freeze stays off.
#pragma once
#include <QPointer>
#include <QWidget>

namespace common {
class ScopedUpdateFreeze {
public:
    explicit ScopedUpdateFreeze(QWidget *window);
    ~ScopedUpdateFreeze();
    ScopedUpdateFreeze(const ScopedUpdateFreeze &) = delete;
    ScopedUpdateFreeze &operator=(const ScopedUpdateFreeze &) = delete;

private:
    QPointer<QWidget> m_window;
};
} // namespace common
