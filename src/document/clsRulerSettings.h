// Whether a document window shows its rulers; record "RulerSettings".
#pragma once
#include "foundation/IPersistentObject.h"

class clsRulerSettings : public IPersistentObject {
public:
    void setVisibility(bool visible) { m_visible = visible; }
    bool getVisibility() const { return m_visible; }
    void assignObject(const clsRulerSettings &other) { m_visible = other.m_visible; }
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsRulerSettings"); }
    QString getSaveTag() const override { return QStringLiteral("RulerSettings"); }
    QString writeObject() const override;
    // "RulerVisibility" anywhere in the text; missing or unreadable: shown.
    bool readObject(const QString &buffer) override;

private:
    bool m_visible = true;
};
