// The job options of an EPL2 thermal label printer: print mode, page mode, speed, darkness,
// the edge printed first, the cutter, tap to print, top-of-form backup and the gap between
// labels. Each code is the position of its entry in the designer's list. Save tag
// "AdvancedPrintOptions", nested in the printer settings' "Printer" block.
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsAdvancedPrinterSettings : public IPersistentObject {
public:
    clsAdvancedPrinterSettings();

    int32_t getThermalPrintMode() const { return m_printMode; } // 0 direct, 1 transfer
    void setThermalPrintMode(int32_t mode) { m_printMode = mode; }
    int32_t getThermalPageMode() const { return m_pageMode; } // 0 gapped, 1 continuous
    void setThermalPageMode(int32_t mode) { m_pageMode = mode; }
    int32_t getPrintSpeed() const { return m_speed; } // 0 slow, 1 medium, 2 fast
    void setPrintSpeed(int32_t speed) { m_speed = speed; }
    int32_t getPrintDarkness() const { return m_darkness; } // 0 light, 1 medium, 2 dark
    void setPrintDarkness(int32_t darkness) { m_darkness = darkness; }
    int32_t getPrintOrientation() const { return m_orientation; } // 0 top first, 1 bottom
    void setPrintOrientation(int32_t orientation) { m_orientation = orientation; }
    int32_t getLabelCutter() const { return m_cutter; } // 0 off, 1 each label, 2 batch
    void setLabelCutter(int32_t cutter) { m_cutter = cutter; }
    bool getTapToPrint() const { return m_tapToPrint; }
    void setTapToPrint(bool on) { m_tapToPrint = on; }
    bool getTopOfFormBackup() const { return m_topOfFormBackup; }
    void setTopOfFormBackup(bool on) { m_topOfFormBackup = on; }
    int32_t getGapHeight() const { return m_gapHeight; } // mils
    void setGapHeight(int32_t mils) { m_gapHeight = mils; }

    void assignObject(const clsAdvancedPrinterSettings &other);
    bool assignObject(const IPersistentObject &other) override;
    // Finds its keys anywhere in the text (the printer settings hand over their whole block).
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("AdvancedPrintOptions"); }
    QString getClassName() const override { return QStringLiteral("clsAdvancedPrinterSettings"); }

private:
    void setDefaultValues();

    int32_t m_printMode = 0;
    int32_t m_pageMode = 0;
    int32_t m_speed = 1;
    int32_t m_darkness = 1;
    int32_t m_orientation = 0;
    int32_t m_cutter = 0;
    bool m_tapToPrint = false;
    bool m_topOfFormBackup = true;
    int32_t m_gapHeight = 125;
};
