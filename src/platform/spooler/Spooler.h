// platform/spooler/Spooler.h: the printers collection and the program's current printer.
// The installed printers are the print server's queues (its default first), then the built-in
// "Labelwright PDF" printer, which is the default when the server has none (or there is no
// server). Printer objects live for the process: asking again gives the same object for a
// printer that is still there.
#pragma once
#include "platform/spooler/Printer.h"
#include "platform/spooler/PrinterDriver.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

namespace spooler {

QList<std::shared_ptr<Printer>> printers();
// The server's default printer, else the built-in PDF printer.
QString defaultPrinterName();

// The printer the program's drawing output goes to; the default printer until one is chosen.
// None only when no printer exists at all.
std::shared_ptr<Printer> currentPrinter();
void setCurrentPrinter(std::shared_ptr<Printer> printer);

// Where the drivers come from: the server's queues and the PDF printer unless replaced (tests
// replace it with drivers of their own). The source fills the name of its default printer.
using PrinterSource = std::function<std::vector<std::shared_ptr<PrinterDriver>>(QString &)>;
void setPrinterSource(PrinterSource source);
std::vector<std::shared_ptr<PrinterDriver>> systemPrinters(QString &defaultName);

// Called once for every printer object made, before anyone uses it (per-user defaults and
// overrides are applied here by the layer above).
using PrinterPreparer = std::function<void(Printer &)>;
void setPrinterPreparer(PrinterPreparer preparer);

// On: the printer list, and each printer's reachability, nickname and capabilities, are asked
// of the print server once and kept until this is turned off or the printers are reset (a
// console program's batch of documents); off (the default): asked again at every listing.
// Changing it forgets every printer object and the current printer.
void keepPrinterList(bool keep);

// Forgets every printer object and the current printer (tests).
void resetPrinters();

} // namespace spooler
