// The gradient of a fill: its type (0 to 10, see modColorGraphics::drawGradient) and its start
// and end colours. Save tag "GradientProperties".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <cstdint>

class clsGradientProperties : public IPersistentObject {
public:
    clsGradientProperties();

    void assignObject(const clsGradientProperties &source);
    void replacePoundTags(QString &text) const;
    // Reads the record; the caller's text is left rewritten from the older form.
    void readObject(QString &text);
    bool readObject(const QString &buffer) override;
    // GradientStyle: the gradient types 0 to 10.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString writeObject() const override;
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsGradientProperties"); }
    void setGradientType(int32_t value) { m_gradientType = value; }
    int32_t getGradientType() const { return m_gradientType; }
    void setStartColor(int32_t value) { m_startColor = value; }
    int32_t getStartColor() const { return m_startColor; }
    void setEndColor(int32_t value) { m_endColor = value; }
    int32_t getEndColor() const { return m_endColor; }
    // The two reserved colours are accepted and not needed: every colour goes through
    // modColor::replaceReservedColor.
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);
    QString getSaveTag() const override { return QStringLiteral("GradientProperties"); }

private:
    int32_t m_gradientType = 0;
    int32_t m_startColor = 0;
    int32_t m_endColor = 0;
};
