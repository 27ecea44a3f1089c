// The outline of a shape: line style (0 solid ... 6 inside solid), width in mils and colour.
// Save tag "DrawProperties".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <cstdint>

class clsDrawProperties : public IPersistentObject {
public:
    clsDrawProperties();

    void assignObject(const clsDrawProperties &source);
    void replacePoundTags(QString &text) const;
    // Reads the record; the caller's text is left rewritten from the older form.
    void readObject(QString &text);
    bool readObject(const QString &buffer) override;
    // DrawPattern: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside solid.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString writeObject() const override;
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsDrawProperties"); }
    void setDrawWidth(double value) { m_drawWidth = value; }
    double getDrawWidth() const { return m_drawWidth; }
    void setDrawPattern(int32_t value) { m_drawPattern = value; }
    int32_t getDrawPattern() const { return m_drawPattern; }
    void setDrawColor(int32_t value) { m_drawColor = value; }
    int32_t getDrawColor() const { return m_drawColor; }
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);
    QString getSaveTag() const override { return QStringLiteral("DrawProperties"); }

private:
    int32_t m_drawPattern = 0;
    double m_drawWidth = 0;
    int32_t m_drawColor = 0;
};
