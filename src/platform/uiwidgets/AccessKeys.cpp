#include "AccessKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void AccessKeys::setKeys(const QString &keys) {
    m_keys = keys;
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();
    for (const QChar c : keys) {
        if (c.isSpace()) continue;
        const QKeySequence sequence(QStringLiteral("Alt+") + c.toUpper());
        if (sequence.isEmpty()) continue;
        auto *shortcut = new QShortcut(sequence, m_owner);
        shortcut->setContext(Qt::WindowShortcut);
        QWidget *target = m_target;
        QObject::connect(shortcut, &QShortcut::activated, m_owner,
                         [target] { target->setFocus(Qt::ShortcutFocusReason); });
        m_shortcuts << shortcut;
    }
}
