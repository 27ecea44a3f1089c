#include "ScopedUpdateFreeze.h"

namespace {
// Kept on the window itself, so that freezes made by different code of one window agree: how
// many are running, and whether the window's owner had switched painting off before the first.
const char *const kDepth = "lwUpdateFreezes";
const char *const kOwnerOff = "lwUpdatesOffByOwner";
} // namespace

namespace common {
ScopedUpdateFreeze::ScopedUpdateFreeze(QWidget *window) : m_window(window) {
    if (!m_window) return;
    const int depth = m_window->property(kDepth).toInt();
    // Qt marks a window switched off by a call of its own (not by its parent) with
    // WA_ForceUpdatesDisabled.
    if (depth == 0)
        m_window->setProperty(kOwnerOff, m_window->testAttribute(Qt::WA_ForceUpdatesDisabled));
    m_window->setProperty(kDepth, depth + 1);
    m_window->setUpdatesEnabled(false);
}

ScopedUpdateFreeze::~ScopedUpdateFreeze() {
    if (!m_window) return;
    const int depth = m_window->property(kDepth).toInt() - 1;
    if (depth > 0) {
        m_window->setProperty(kDepth, depth);
        return;
    }
    const bool ownerOff = m_window->property(kOwnerOff).toBool();
    m_window->setProperty(kDepth, QVariant());
    m_window->setProperty(kOwnerOff, QVariant());
    // Switched on, a window whose parent has painting off follows the parent when it comes back.
    m_window->setUpdatesEnabled(!ownerOff);
}
} // namespace common
