// The outline of a shape: line style (0 solid ... 6 inside solid), width in mils and colour.
// Save tag "DrawProperties".
#pragma once
#include <QString>
#include <cstdint>

class clsDrawProperties {
public:
    clsDrawProperties();

    void assignObject(const clsDrawProperties &source);
    void replacePoundTags(QString &text) const;
    void readObject(QString &text);
    QString writeObject() const;
    void setDrawWidth(double value) { m_drawWidth = value; }
    double getDrawWidth() const { return m_drawWidth; }
    void setDrawPattern(int32_t value) { m_drawPattern = value; }
    int32_t getDrawPattern() const { return m_drawPattern; }
    void setDrawColor(int32_t value) { m_drawColor = value; }
    int32_t getDrawColor() const { return m_drawColor; }
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);
    QString getSaveTag() const { return QStringLiteral("DrawProperties"); }

private:
    int32_t m_drawPattern = 0;
    double m_drawWidth = 0;
    int32_t m_drawColor = 0;
};
