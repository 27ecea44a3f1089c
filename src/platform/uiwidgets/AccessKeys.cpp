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
        const auto focus = [target] { target->setFocus(Qt::ShortcutFocusReason); };
        QObject::connect(shortcut, &QShortcut::activated, m_owner, focus);
        // The same key on the caption beside the control makes it ambiguous; it still leads
        // here (a key shared with another control takes turns with it).
        QObject::connect(shortcut, &QShortcut::activatedAmbiguously, m_owner, focus);
        m_shortcuts << shortcut;
    }
}
