// The access keys of a user control: each character, pressed with Alt anywhere in the control's
// window, moves the focus to the control's working part.
#pragma once
#include <QList>
#include <QString>

class QShortcut;
class QWidget;

class AccessKeys {
public:
    AccessKeys(QWidget *owner, QWidget *focusTarget) : m_owner(owner), m_target(focusTarget) {}
    AccessKeys(const AccessKeys &) = delete;
    AccessKeys &operator=(const AccessKeys &) = delete;

    QString keys() const { return m_keys; }
    void setKeys(const QString &keys);

private:
    QWidget *m_owner;
    QWidget *m_target;
    QString m_keys;
    QList<QShortcut *> m_shortcuts;
};
