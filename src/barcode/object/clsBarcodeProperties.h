// How a linear barcode looks: colours, angle, bar geometry (bar reduction, wide:narrow ratio, bar
// width option and narrow bar width), the add-on type of the EAN/UPC family, and the readable
// text (clsHRTextProperties, owned and handed out shared). Save tag "BarcodeProperties".
#pragma once
#include "barcode/IBarcodeProperties.h"
#include "clsHRTextProperties.h"
#include "foundation/IPersistentObject.h"

#include <cstdint>
#include <memory>

class clsBarcodeProperties : public IBarcodeProperties, public IPersistentObject {
public:
    // Colours, angle, geometry and add-on type from the preferences; new text properties.
    clsBarcodeProperties();

    // RGB with red in the low byte; a back colour equal to the reserved colour paints nothing.
    int32_t getBackColor() const { return m_backColor; }
    void setBackColor(int32_t color) { m_backColor = color; }
    uint32_t getForeColor() const override { return uint32_t(m_foreColor); }
    void setForeColor(int32_t color) { m_foreColor = color; }
    // Degrees; drawing and sizing use the nearest quarter turn.
    void setAngle(double angle) { m_angle = angle; }
    double getAngle() const override { return m_angle; }
    // Percent of one module, 0 to 50 (not a number: 0).
    void setBarReduction(double percent);
    double getBarReduction() const override { return m_barReduction; }
    // Wide:narrow. A ratio not above 1 (or not a number) would draw wide bars no wider than
    // narrow ones, or none at all: it takes the default ratio.
    double getBarRatio() const { return m_barRatio; }
    void setBarRatio(double ratio);
    // 0 "Stretch To Fit", any other value "Fixed".
    int32_t getBarWidthOption() const { return m_barWidthOption; }
    void setBarWidthOption(int32_t option) { m_barWidthOption = option; }
    // The narrow bar width of "Fixed" in mils, 1 to 200.
    double getBarWidth() const { return m_barWidth; }
    void setBarWidth(double mils);
    // The add-on: 0 none, 1 two digits, 2 five digits.
    void setEan13Ext(int32_t type) { m_extensionType = type; }
    int32_t getEan13Ext() const { return m_extensionType; }
    // The add-on's digits: 0, 2 or 5.
    int32_t getAddOnDigits() const {
        return m_extensionType == 1 ? 2 : m_extensionType == 2 ? 5 : 0;
    }
    // Keeps the given object itself (shared); none gives new text properties.
    void setHRTextProperties(std::shared_ptr<clsHRTextProperties> text);
    std::shared_ptr<clsHRTextProperties> getHRTextPropertiesObject() const { return m_text; }
    const clsHRTextProperties &getHRTextProperties() const override { return *m_text; }
    clsHRTextProperties &getHRTextProperties() { return *m_text; }
    // After the reserved colour changed: a transparent background stays transparent, other
    // colours avoid the new reserved colour.
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);

    // Copies the values; the held text properties stay the same object and copy the other's.
    void assignObject(const clsBarcodeProperties &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsBarcodeProperties"); }
    QString getSaveTag() const override { return QStringLiteral("BarcodeProperties"); }
    QString writeObject() const override;
    // The element, or a first-format text with its older keys; an "Angle" above 0 and below 4
    // is a quarter-turn count of older files.
    bool readObject(const QString &buffer) override;

private:
    int32_t m_backColor = 0xFFFFFF;
    int32_t m_foreColor = 0;
    double m_angle = 0;
    double m_barReduction = 0;
    double m_barRatio = 3.0;
    int32_t m_barWidthOption = 0;
    double m_barWidth = 10.0;
    int32_t m_extensionType = 0;
    std::shared_ptr<clsHRTextProperties> m_text;
};
