// The printer side of a document: the printer that prints it (made the program's current
// printer), its bin, paper and print-quality code, the print method, the side of a two-sided
// card, calibration offsets, crop marks, spooling, the printer type choosing the back end, and
// the thermal printer's job options. Keeps the printer's paper and bin lists once read.
// Save tag "Printer" (the whole of the document file's PRINTER_SETTINGS block).
#pragma once
#include "foundation/IPersistentObject.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/clsPaperMetrics.h"
#include "print/modLBD.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class clsPrinterSettings : public IPersistentObject {
public:
    // Selects the printer to propose; without any, no printer and printer type 8.
    clsPrinterSettings();

    // Cached lists, read from the printer on first demand.
    QStringList getPaperNames();
    QStringList getPaperNumbers();
    QStringList getBinNames();
    QStringList getBinNumbers();
    std::shared_ptr<clsPaperMetrics> getPaperMetrics(int16_t paperNumber);
    // The thermal settings themselves: changes made through them are changes of these settings.
    void setAdvancedPrinterSettings(std::shared_ptr<clsAdvancedPrinterSettings> settings);
    std::shared_ptr<clsAdvancedPrinterSettings> getAdvancedPrinterSettings() const {
        return m_advanced;
    }
    void setPrinterType(int32_t type) { m_printerType = type; }
    int32_t getPrinterType() const { return m_printerType; }
    void setPrinterObject(modLBD::PrinterObject printer) { m_printer = std::move(printer); }
    modLBD::PrinterObject getPrinterObject() const { return m_printer; }
    // Makes the printer of that name the current one; with a new name its bin, paper, quality
    // and type are read from it and the cached lists dropped.
    bool selectPrinter(const QString &deviceName);
    int32_t getBinNumber() const { return m_binNumber; }
    void setBinNumber(int32_t bin) { m_binNumber = bin; }
    int32_t getPaperNumber() const { return m_paperNumber; }
    void setPaperNumber(int32_t paper) { m_paperNumber = paper; }
    int32_t getPrintDPI() const; // 300 when the printer has no resolution to tell
    void setPrintAsGraphics(bool on) { m_printAsGraphics = on; }
    bool getPrintAsGraphics() const { return m_printAsGraphics; }
    void setPrintInverted(bool on) { m_printInverted = on; }
    bool getPrintInverted() const { return m_printInverted; }
    void setPrintSide(int32_t side) { m_printSide = side; } // 0 front, 1 back, 2 both
    int32_t getPrintSide() const { return m_printSide; }
    void setXCaliberation(double mils) { m_xCaliberation = mils; }
    double getXCaliberation() const { return m_xCaliberation; }
    void setYCaliberation(double mils) { m_yCaliberation = mils; }
    double getYCaliberation() const { return m_yCaliberation; }
    void setPrintQuality(int32_t quality) { m_printQuality = quality; }
    int32_t getPrintQuality() const { return m_printQuality; }
    bool isFrontSide() const { return m_printSide == 0; }
    QString getPrinterName() const { return m_printerName; }
    void setCropMarks(int32_t marks) { m_cropMarks = marks; } // 0 none ... 3 edge
    int32_t getCropMarks() const { return m_cropMarks; }
    void setSpoolEachPage(bool on) { m_spoolEachPage = on; }
    bool getSpoolEachPage() const { return m_spoolEachPage; }
    // Makes the stored printer current again and gives it the stored bin, paper and quality.
    void synchronizeWithPrinter();
    const std::optional<QStringList> &getCachedPaperNames() const { return m_paperNames; }
    const std::optional<QStringList> &getCachedPaperNumbers() const { return m_paperNumbers; }
    const std::optional<QStringList> &getCachedBinNames() const { return m_binNames; }
    const std::optional<QStringList> &getCachedBinNumbers() const { return m_binNumbers; }
    std::shared_ptr<clsPaperMetrics> getCachedPaperMetrics() const { return m_paperMetrics; }

    // A copy of the other settings that shares its printer object but has thermal settings of
    // its own, so a dialog working on a copy changes nothing until its result is copied back.
    void assignObject(const clsPrinterSettings &other);
    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("Printer"); }
    QString getClassName() const override { return QStringLiteral("clsPrinterSettings"); }

private:
    void setDefaultValues();
    void clearCachedLists();
    void copyCachedLists(const clsPrinterSettings &other);
    bool applyBinNumber(int32_t bin);
    bool applyPaperNumber(int32_t paper);
    bool applyPrintQuality(int32_t quality);

    modLBD::PrinterObject m_printer;
    int32_t m_printerType = modLBD::kNoPrinter;
    QString m_printerName;
    int32_t m_binNumber = 0;
    int32_t m_paperNumber = 0;
    bool m_printAsGraphics = false;
    bool m_printInverted = false;
    int32_t m_cropMarks = 0;
    bool m_spoolEachPage = false;
    int32_t m_printSide = 0;
    double m_xCaliberation = 0;
    double m_yCaliberation = 0;
    int32_t m_printQuality = 0;
    std::optional<QStringList> m_paperNames;
    std::optional<QStringList> m_paperNumbers;
    std::optional<QStringList> m_binNames;
    std::optional<QStringList> m_binNumbers;
    std::shared_ptr<clsPaperMetrics> m_paperMetrics;
    std::shared_ptr<clsAdvancedPrinterSettings> m_advanced;
};
