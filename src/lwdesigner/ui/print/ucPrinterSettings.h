// How a document goes to the printer: which installed printer, its paper size and tray, the
// printer type (the back end the print engine uses), the print method, spooling, the card side,
// crop marks and the calibration offsets; buttons open the printer's own settings, detect the
// type from the printer's driver and open the EPL2 thermal settings. The control edits a working
// copy of the settings handed in; its thermal settings are those of the settings handed in, so
// what the thermal dialog confirms reaches them at once.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_ucPrinterSettings.h"

#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <memory>

class clsPrinterSettings;

class ucPrinterSettings : public QWidget {
    Q_OBJECT
public:
    explicit ucPrinterSettings(QWidget *parent = nullptr);
    ~ucPrinterSettings() override;

    // None: the working copy becomes the default printer's settings.
    void setPrinterSettings(const std::shared_ptr<clsPrinterSettings> &settings);
    // The controls written into the working copy, and the working copy itself.
    std::shared_ptr<clsPrinterSettings> getPrinterSettings();
    // The paper whose number this is, else the first.
    void setPaperNumber(int32_t number);
    // Off selects "Front Side" first.
    void enablePrintSide(bool enable);
    QList<QWidget *> getControls();
    void showHidePrintSide();

    // The buttons (their clicked signals call these).
    void cmdAutoDetect_Click();
    void cmdProperties_Click();
    void cmdAdvancedSettings_Click();

    // The list entry of a printer-type code and the code of an entry (the fixed type list).
    static int32_t printerTypeEntry(int32_t typeCode);
    static int32_t printerTypeCode(int32_t entry);
    // The crop-mark pictures by their keys ("NO MARKS" ... "EDGE MARKS").
    static QIcon cropMarkPicture(const QString &key);

    Ui::ucPrinterSettings ui;

private:
    void displayPrinterSettings();
    void updatePrinterSettings();
    void fillPrinterNames();
    void fillPaperSizes();
    void fillPaperBins();
    void fillPrinterTypes();
    void fillPrintMethods();
    void fillSpoolOptions();
    void fillCropMarks();
    void selectPrinterType(int32_t typeCode);
    void enableAdvancedSettings(int32_t typeCode);
    void changePrinter();

    std::shared_ptr<clsPrinterSettings> m_settings;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
};
