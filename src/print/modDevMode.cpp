/*
 * Carries a printer's settings as one DevMode record between the printer object, the driver's
 * dialog and the preferences file. The dialog routine at the end runs the whole path: read the
 * current settings, let the user edit a copy, give that copy to the printer, store it and select
 * the printer again. Giving the record to the printer also reads it back, so that step has to come
 * before the store. In the single steps a missing printer, dialog or device name is reported as
 * error 5 and answers false.
 */
#include "print/modDevMode.h"

#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "foundation/modMisc.h"

namespace modDevMode {

namespace {
constexpr uint32_t kAllFields = 0x1FFFFFFF;
}

bool readPrintersDevMode(const modLBD::PrinterObject &printer, DevMode &out) {
    if (!printer) {
        modMisc::reportError(QStringLiteral("readPrintersDevMode"), 5);
        return false;
    }
    out.paperSize = printer->paperSize();
    out.defaultSource = printer->paperBin();
    out.orientation = printer->orientation();
    out.copies = printer->copies();
    out.duplex = printer->duplex();
    out.printQuality = printer->printQuality();
    return true;
}

bool promptUserForDevMode(const DevModePrompt &prompt, const QString &deviceName, const DevMode &in,
                          DevMode &out) {
    // An empty std::function would throw when called, so it is turned away here.
    if (!prompt) {
        modMisc::reportError(QStringLiteral("promptUserForDevMode"), 5);
        return false;
    }
    // Both records start from the current settings, so a member the dialog does not touch keeps
    // its value in "out".
    DevMode shown = in;
    out = in;
    setAllDevModeFields(shown);
    setAllDevModeFields(out);
    return prompt(deviceName, shown, out);
}

bool updatePrintersDevMode(const modLBD::PrinterObject &printer, DevMode &devMode) {
    if (!printer) {
        modMisc::reportError(QStringLiteral("updatePrintersDevMode"), 5);
        return false;
    }
    setAllDevModeFields(devMode);
    printer->setPaperSize(devMode.paperSize);
    printer->setPaperBin(devMode.defaultSource);
    printer->setOrientation(devMode.orientation);
    printer->setCopies(devMode.copies);
    printer->setDuplex(devMode.duplex);
    printer->setPrintQuality(devMode.printQuality);
    // Reads back into the caller's record, so a value the printer did not take is replaced by the
    // one it really has.
    return readPrintersDevMode(printer, devMode);
}

// The six key names are the ones preparePrinter in modLBDPrinters.cpp looks up; a key renamed on
// one side only would no longer be applied to new printer objects.
bool updatePrinterInfoDevMode(const QString &deviceName, const DevMode &devMode) {
    if (deviceName.isEmpty()) {
        modMisc::reportError(QStringLiteral("updatePrinterInfoDevMode"), 5);
        return false;
    }
    const QString file = modFilePaths::getPreferencesFilePath();
    const QString section = modLBD::printerSection(deviceName);
    const auto write = [&](const char *key, int32_t value) {
        modInitializationFile::writeIniTokenValue(section, QString::fromLatin1(key), value,
                                                  IniNumber, file);
    };
    write("PaperNumber", devMode.paperSize);
    write("BinNumber", devMode.defaultSource);
    write("Orientation", devMode.orientation);
    write("Copies", devMode.copies);
    write("Duplex", devMode.duplex);
    write("PrintQuality", devMode.printQuality);
    return true;
}

void setAllDevModeFields(DevMode &devMode) {
    devMode.fields = kAllFields;
}

bool lbdShowPrinterPropertiesDialog(const DevModePrompt &prompt, modLBD::PrinterObject &printer) {
    const QString name = modLBD::getPrinterName(printer);
    if (!printer) return true; // nothing to open: nothing shown
    DevMode current, edited;
    readPrintersDevMode(printer, current);
    if (!promptUserForDevMode(prompt, name, current, edited)) return false;
    // "edited" is passed by reference and comes back holding what the printer took, so the next
    // line stores those values and not the user's raw choice.
    updatePrintersDevMode(printer, edited);
    updatePrinterInfoDevMode(name, edited);
    modLBD::lbdSelectPrinter(printer, name);
    return true;
}

} // namespace modDevMode
