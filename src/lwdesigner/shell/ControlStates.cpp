/*
 * Stores three optional flags for each control key and lets a later set of flags be laid over an
 * earlier one. An empty flag means "leave alone", and the lookups and merge both keep that apart
 * from false.
 */
#include "ControlStates.h"

void ControlStates::setEnabled(std::initializer_list<const char *> keys, bool enabled) {
    for (const char *key : keys) setEnabled(QString::fromLatin1(key), enabled);
}

std::optional<bool> ControlStates::enabled(const QString &key) const {
    const auto found = m_states.constFind(key);
    // Empty in two cases: the key is unknown, or it is known only through one of its other flags.
    return found == m_states.cend() ? std::nullopt : found->enabled;
}

std::optional<bool> ControlStates::checked(const QString &key) const {
    const auto found = m_states.constFind(key);
    return found == m_states.cend() ? std::nullopt : found->checked;
}

std::optional<bool> ControlStates::visible(const QString &key) const {
    const auto found = m_states.constFind(key);
    return found == m_states.cend() ? std::nullopt : found->visible;
}

void ControlStates::merge(const ControlStates &later) {
    for (auto it = later.m_states.cbegin(); it != later.m_states.cend(); ++it) {
        // Creates an entry with empty flags when the key is new here.
        ControlState &mine = m_states[it.key()];
        // Only flags that are set carry over: enabled=true merged with checked=false gives both,
        // not a cleared enabled.
        if (it->enabled) mine.enabled = it->enabled;
        if (it->checked) mine.checked = it->checked;
        if (it->visible) mine.visible = it->visible;
    }
}

QString arrayKey(const char *name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}
