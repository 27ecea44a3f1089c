// The printer's own settings, in place of a driver's dialog: the paper, paper source,
// orientation, two-sided mode, resolution and copies of one print queue, offered as the print
// server lists them for the queue (its media, media sources, sides, resolutions and the most
// copies it takes). It edits one settings record; the caller stores what the user confirmed.
#pragma once
#include "print/modDevMode.h"
#include "ui_frmPrinterProperties.h"

#include <QDialog>

class frmPrinterProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinterProperties(QWidget *parent = nullptr);
    ~frmPrinterProperties() override;

    // Fills the lists with what the printer offers and shows the settings; a value the printer
    // does not offer is shown as it is held, as the list's first entry, so it stays unless the
    // user picks another.
    void setPrinter(const modLBD::PrinterObject &printer, const modDevMode::DevMode &settings);
    // The settings shown, over the ones handed in.
    modDevMode::DevMode getSettings() const;
    bool getExitStatus() const { return m_exitStatus; }

    Ui::frmPrinterProperties ui;

private:
    modDevMode::DevMode m_settings;
    bool m_exitStatus = false;
};

namespace modPrinterProperties {
// The dialog as the driver's prompt of modDevMode, for that printer, run modally.
modDevMode::DevModePrompt makePrompt(const modLBD::PrinterObject &printer, QWidget *parent);
// The printer's Properties: the dialog on its current settings; confirmed, they become the
// printer's and the user's defaults for it and the printer is made current again (true). False
// when the user cancels; a failure is reported as "lbdShowPrinterPropertiesDialog".
bool lbdShowPrinterPropertiesDialog(QWidget *parent, modLBD::PrinterObject &printer);
} // namespace modPrinterProperties
