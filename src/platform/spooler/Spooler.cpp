#include "platform/spooler/Spooler.h"

#include "platform/spooler/CupsDriver.h"
#include "platform/spooler/VirtualPdfDriver.h"

#include <map>

namespace spooler {

namespace {
struct State {
    PrinterSource source;
    PrinterPreparer preparer;
    // Printer objects by name and port: a printer is the same object while it is listed with
    // the same port, also when another printer carries its name.
    std::map<std::pair<QString, QString>, std::shared_ptr<Printer>> known;
    std::shared_ptr<Printer> current;
};

State &state() {
    static State s;
    return s;
}

std::vector<std::shared_ptr<PrinterDriver>> drivers(QString &defaultName) {
    auto &s = state();
    return s.source ? s.source(defaultName) : systemPrinters(defaultName);
}
} // namespace

std::vector<std::shared_ptr<PrinterDriver>> systemPrinters(QString &defaultName) {
    std::vector<std::shared_ptr<PrinterDriver>> result = CupsDriver::queues(defaultName);
    // The server's default first, the others in the server's order.
    std::stable_partition(result.begin(), result.end(),
                          [&](const auto &d) { return d->name() == defaultName; });
    result.push_back(std::make_shared<VirtualPdfDriver>());
    if (defaultName.isEmpty()) defaultName = kPdfPrinterName;
    return result;
}

QList<std::shared_ptr<Printer>> printers() {
    auto &s = state();
    QString defaultName;
    QList<std::shared_ptr<Printer>> result;
    std::map<std::pair<QString, QString>, std::shared_ptr<Printer>> listed;
    for (const auto &driver : drivers(defaultName)) {
        const std::pair<QString, QString> key{driver->name(), driver->port()};
        std::shared_ptr<Printer> printer;
        if (const auto it = listed.find(key); it != listed.end())
            printer = it->second;
        else if (const auto known = s.known.find(key); known != s.known.end())
            printer = known->second;
        if (!printer) {
            printer = std::make_shared<Printer>(driver);
            if (s.preparer) s.preparer(*printer);
        }
        listed[key] = printer;
        result.append(printer);
    }
    s.known = std::move(listed); // printers gone from the list are forgotten
    return result;
}

QString defaultPrinterName() {
    QString defaultName;
    drivers(defaultName);
    return defaultName;
}

std::shared_ptr<Printer> currentPrinter() {
    auto &s = state();
    if (!s.current) {
        const QList<std::shared_ptr<Printer>> all = printers();
        const QString name = defaultPrinterName();
        for (const auto &p : all)
            if (p->deviceName() == name) s.current = p;
        if (!s.current && !all.isEmpty()) s.current = all.first();
        if (s.current) devices::setCurrentPrinter(s.current);
    }
    return s.current;
}

void setCurrentPrinter(std::shared_ptr<Printer> printer) {
    state().current = printer;
    devices::setCurrentPrinter(std::move(printer));
}

void setPrinterSource(PrinterSource source) {
    state().source = std::move(source);
}

void setPrinterPreparer(PrinterPreparer preparer) {
    state().preparer = std::move(preparer);
}

void resetPrinters() {
    auto &s = state();
    s.known.clear();
    s.current.reset();
    devices::setCurrentPrinter(nullptr);
}

} // namespace spooler
