// The gradient of a fill: its type (0 to 10, see modColorGraphics::drawGradient) and its start
// and end colours. Save tag "GradientProperties".
#pragma once
#include <QString>
#include <cstdint>

class clsGradientProperties {
public:
    clsGradientProperties();

    void assignObject(const clsGradientProperties &source);
    void replacePoundTags(QString &text) const;
    void readObject(QString &text);
    QString writeObject() const;
    void setGradientType(int32_t value) { m_gradientType = value; }
    int32_t getGradientType() const { return m_gradientType; }
    void setStartColor(int32_t value) { m_startColor = value; }
    int32_t getStartColor() const { return m_startColor; }
    void setEndColor(int32_t value) { m_endColor = value; }
    int32_t getEndColor() const { return m_endColor; }
    // The two reserved colours are accepted and not needed: every colour goes through
    // modColor::replaceReservedColor.
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);
    QString getSaveTag() const { return QStringLiteral("GradientProperties"); }

private:
    int32_t m_gradientType = 0;
    int32_t m_startColor = 0;
    int32_t m_endColor = 0;
};
