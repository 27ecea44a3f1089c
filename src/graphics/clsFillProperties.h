// The inside of a shape: a pattern fill (0 solid, 1 transparent, 2 to 7 hatched) in one colour,
// or a gradient fill (fill style 1) described by the nested gradient record the fill owns.
// Save tag "FillProperties".
#pragma once
#include "clsGradientProperties.h"

#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsFillProperties : public IPersistentObject {
public:
    clsFillProperties();

    void assignObject(const clsFillProperties &source);
    void replacePoundTags(QString &text) const;
    // Reads the record; the caller's text is left rewritten from the older form.
    void readObject(QString &text);
    bool readObject(const QString &buffer) override;
    // FillPattern (0 solid, 1 transparent, 2 to 7 hatches) and FillStyle (0 pattern, 1
    // gradient).
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString writeObject() const override;
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsFillProperties"); }
    void setFillPattern(int32_t value) { m_fillPattern = value; }
    int32_t getFillPattern() const { return m_fillPattern; }
    void setFillColor(int32_t value) { m_fillColor = value; }
    int32_t getFillColor() const { return m_fillColor; }
    void setFillStyle(int32_t value) { m_fillStyle = value; }
    int32_t getFillStyle() const { return m_fillStyle; }
    // Copies the values of the given gradient into the fill's own; when the caller's variable
    // holds none, a new default gradient is put there first.
    void setGradientProperties(std::shared_ptr<clsGradientProperties> &gradient);
    // The fill's own gradient: changing it changes the fill.
    std::shared_ptr<clsGradientProperties> getGradientProperties() const { return m_gradient; }
    // Corrects the fill colour and the colours of the nested gradient.
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);
    QString getSaveTag() const override { return QStringLiteral("FillProperties"); }

private:
    int32_t m_fillPattern = 0;
    int32_t m_fillColor = 0;
    int32_t m_fillStyle = 0;
    std::shared_ptr<clsGradientProperties> m_gradient;
};
