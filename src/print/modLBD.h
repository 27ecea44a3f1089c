// The printer routines: which printers are installed, the current printer and the one to
// propose, the printer-type code detected from a printer's driver, and what a printer can do
// and is set to (copies, resolution, papers with their margins, bins, orientation, two-sided
// printing, quality). A printer object is the spooler's; none stands for "no printer".
#pragma once
#include "graphics/clsBoundingBox.h"
#include "platform/spooler/Printer.h"
#include "print/clsPaperMetrics.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class clsPrinterSettings;
class clsDocument;

namespace modLBD {
using PrinterObject = std::shared_ptr<spooler::Printer>;

// Printer-type codes.
inline constexpr int32_t kWindowsPrinter = -1;
inline constexpr int32_t kEpl2Thermal = 6;
inline constexpr int32_t kNoPrinter = 8;

// ---- Discovery and selection ----
QStringList lbdGetPrinterNames();
// Makes the installed printer of that name the current printer and hands it back. The name is
// looked up exactly first, then without regard to case (so a name the user typed in another
// case selects the installed one); the first printer of the name decides.
bool lbdSelectPrinter(PrinterObject &printer, const QString &deviceName);
QString lbdGetDefaultPrinterName();
// Forgets the printer proposed last (a new process's state; tests).
void forgetDefaultPrinterName();
bool lbdIsNamedPrinterConnected(const QString &deviceName);
bool isPrinterConnected(const PrinterObject &printer);
bool arePrintersInstalled();
QString getPrinterName(const PrinterObject &printer); // "Unknown Printer" without one
QString getDeviceName(const PrinterObject &printer);  // "" without one
QString getPrinterPort(const PrinterObject &printer); // "Unknown Port" without one
void getPrinterNameAndPort(const PrinterObject &printer, QString &name, QString &port);
// The model name the driver reports for the printer (its description's nickname when it
// reports none); "" when it cannot be read.
QString lbdGetPrinterDriverName(const PrinterObject &printer);

// ---- Type detection ----
// The per-printer override of "lbw.ini" when one is set, else the driver-name patterns on the
// printer's model name, then on its driver description's nickname; 8 without a printer.
int32_t lbdDetectPrinterType(const PrinterObject &printer);
// The family tests in their order over one driver name; -1 when none matches.
int32_t detectPrinterTypeFromDriverName(const QString &driverName);
bool isCardPrinterType(int32_t type);
bool isThermalPrinterType(int32_t type);
bool isFargoPrinter(const QString &driverName);
bool isUltraMagicardPrinter(const QString &driverName);
bool isDatacardPrinter(const QString &driverName);
bool isMaticaPrinter(const QString &driverName);
bool isEvolisPrinter(const QString &driverName);
bool isEPL2Printer(const QString &driverName);
bool isZPL2Printer(const QString &driverName);
bool isZebraCardPrinter(const QString &driverName);
bool isJavelinPrinter(const QString &driverName);

// ---- Capabilities ----
int32_t getMaxCopies(const PrinterObject &printer);
int32_t getPrinterDPI(const PrinterObject &printer);
int32_t getPrinterBinNumber(const PrinterObject &printer);
int32_t getPrinterPaperNumber(const PrinterObject &printer);
int32_t getPrinterOrientation(const PrinterObject &printer);
bool isPrinterDuplex(const PrinterObject &printer);
int32_t getPrinterQuality(const PrinterObject &printer);
bool setPrinterBinNumber(const PrinterObject &printer, int32_t bin);
bool setPrinterPaperNumber(const PrinterObject &printer, int16_t paper);
bool setPrinterOrientation(const PrinterObject &printer, int32_t orientation);
bool setPrinterDuplex(const PrinterObject &printer, bool on);
bool setPrinterQuality(const PrinterObject &printer, int32_t quality);
// The driver's lists (numbers as decimal texts), with one stand-by entry when it lists none
// and empty when it cannot be asked.
QStringList getPrinterPaperNames(const PrinterObject &printer);
QStringList getPrinterPaperNumbers(const PrinterObject &printer);
std::vector<clsBoundingBox> getPrinterPaperSizes(const PrinterObject &printer);
QStringList getPrinterBinNames(const PrinterObject &printer);
QStringList getPrinterBinNumbers(const PrinterObject &printer);
// The paper whose size matches the page (within 100 mils), else one as long whose width holds
// it; 0 when none.
int32_t getMatchingPaperNumber(const PrinterObject &printer, double pageWidth, double pageHeight,
                               int32_t pageOrientation);
bool getPapersFittingLabelPitch(const PrinterObject &printer, double minWidth, double labelPitch,
                                QStringList &paperNumbers, QStringList &paperNames);
// True when the length is a whole number of pitches, give or take 2.5 % of the length.
bool isNearMultiple(double length, double pitch);
bool getPaperSize(const PrinterObject &printer, int16_t paperNumber, double &width, double &height);
clsPaperMetrics getPrinterPaperMetrics(const PrinterObject &printer, int16_t paperNumber);

// ---- Services ----
// Makes the spooler's printers take the per-printer settings of "lbw.ini" (type and resolution
// overrides, per-user defaults) and the console notice of the PDF printer. Called by every
// routine above; start-up may call it first.
void installPrinterServices();
// The line that tells where the PDF printer put a job: its PDF file, or for a raw job (a thermal
// printer's commands) the file of those commands. In the user's language.
QString outputFileNotice(const QString &path);
// Lets the draw context ask a document's printer type: the document layer hands over how to
// reach a document's printer settings.
using PrinterSettingsOfDocument = std::shared_ptr<clsPrinterSettings> (*)(const clsDocument &);
void installDocumentPrinterType(PrinterSettingsOfDocument settingsOf);
// The "lbw.ini" section of one printer's own settings.
QString printerSection(const QString &deviceName);
} // namespace modLBD
