// The human-readable text of a linear barcode: font, whether the text, the check digit and the
// start/stop characters are shown, and the text's style, alignment and placement. Save tag
// "HRTextProperties".
#pragma once
#include "barcode/IHRTextProperties.h"
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"
#include "objects/modFontRendering.h"

#include <QString>
#include <cstdint>

class clsHRTextProperties : public IHRTextProperties, public IPersistentObject {
public:
    // The font from the preferences; the text, check digit and start/stop characters shown;
    // style 1 "Extended", alignment 1 centred, placement 1 below the bars.
    clsHRTextProperties();

    // An empty name is ignored.
    void setFontName(const QString &name);
    QString getFontName() const override { return m_fontName; }
    // Whole points (halves to even); a size not above 0, or not a number, is ignored.
    void setFontSize(float size);
    float getFontSize() const override { return float(m_fontSize); }
    bool isTextDisplayed() const override { return m_textDisplayed; }
    void setTextDisplayed(bool on) { m_textDisplayed = on; }
    void setShowCheckdigit(bool on) { m_showCheckDigit = on; }
    bool getShowCheckdigit() const { return m_showCheckDigit; }
    void setShowStartStopBit(bool on) { m_showStartStopBit = on; }
    bool getShowStartStopBit() const { return m_showStartStopBit; }
    // 0 "Standard", 1 "Extended".
    void setTextStyle(int32_t style) { m_textStyle = style; }
    int32_t getTextStyle() const override { return m_textStyle; }
    // 0 above the bars, 1 below.
    void setTextPlacement(int32_t placement) { m_textPlacement = placement; }
    int32_t getTextPlacement() const override { return m_textPlacement; }
    // 0 left, 1 centred, 2 right, 3 justified.
    void setTextAlignment(int32_t alignment) { m_textAlignment = alignment; }
    int32_t getTextAlignment() const override { return m_textAlignment; }
    // The height of "gM" in the font on a scratch picture, in whole mils (halves to even): the
    // band every symbology keeps for the text.
    int32_t computeTextHeight() const override;
    // A new font description with the name and size; every other attribute its default.
    StdFont getFontObject() const;

    void assignObject(const clsHRTextProperties &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsHRTextProperties"); }
    QString getSaveTag() const override { return QStringLiteral("HRTextProperties"); }
    QString writeObject() const override;
    // The element, or a first-format text with its own older keys.
    bool readObject(const QString &buffer) override;
    // TextStyle (0 standard, 1 extended), TextAlignment (0 left, 1 centre, 2 right, 3
    // justified), TextPlacement (0 top, 1 bottom).
    static std::span<const modEnumeratedFields::Field> enumeratedFields();

private:
    QString m_fontName;
    int16_t m_fontSize = 8;
    // The last height measured, with the font name and size it was measured for.
    mutable QString m_measuredName;
    mutable int16_t m_measuredSize = 0;
    mutable int32_t m_measuredHeight = 0;
    bool m_textDisplayed = true;
    bool m_showCheckDigit = true;
    bool m_showStartStopBit = true;
    int32_t m_textStyle = 1;
    int32_t m_textAlignment = 1;
    int32_t m_textPlacement = 1;
};
