// A printer's driver settings as one record (paper, bin, orientation, copies, two-sided mode,
// print quality): read from the printer object, edited in the driver's dialog, checked by the
// printer and kept as the user's own defaults for that printer in "lbw.ini", which every later
// printer object of the name starts from.
#pragma once
#include "print/modLBD.h"

#include <cstdint>
#include <functional>

namespace modDevMode {

struct DevMode {
    uint32_t fields = 0; // which members the driver is to take into account
    int32_t paperSize = 0;
    int32_t defaultSource = 0;
    int32_t orientation = 1;
    int32_t copies = 1;
    int32_t duplex = 1;
    int32_t printQuality = 0;
};

// The driver's dialog: shows the settings of "in" and, when the user confirms, fills "out".
using DevModePrompt =
    std::function<bool(const QString &deviceName, const DevMode &in, DevMode &out)>;

// The printer's current settings; false without a printer.
bool readPrintersDevMode(const modLBD::PrinterObject &printer, DevMode &out);
// The dialog on the settings; true when the user confirmed it.
bool promptUserForDevMode(const DevModePrompt &prompt, const QString &deviceName, const DevMode &in,
                          DevMode &out);
// The printer takes what it offers of the settings; the record then holds what it took.
bool updatePrintersDevMode(const modLBD::PrinterObject &printer, DevMode &devMode);
// Stores the settings as the user's defaults of the printer.
bool updatePrinterInfoDevMode(const QString &deviceName, const DevMode &devMode);
void setAllDevModeFields(DevMode &devMode);

// The printer's properties: the driver's dialog on its settings; confirmed, the settings
// become the printer's and the user's defaults, and the printer is made current again.
// No printer: nothing is shown and the answer is true; a cancelled dialog stores nothing.
bool lbdShowPrinterPropertiesDialog(const DevModePrompt &prompt, modLBD::PrinterObject &printer);

} // namespace modDevMode
