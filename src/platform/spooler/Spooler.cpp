#include "platform/spooler/Spooler.h"

#include "platform/spooler/CupsDriver.h"
#include "platform/spooler/VirtualPdfDriver.h"

#include <map>

namespace spooler {

namespace {
struct State {
    PrinterSource source;
    PrinterPreparer preparer;
    // Printer objects by name; a printer is the same object while its port stays the same.
    std::map<QString, std::shared_ptr<Printer>> known;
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
    for (const auto &driver : drivers(defaultName)) {
        auto it = s.known.find(driver->name());
        if (it == s.known.end() || it->second->port() != driver->port()) {
            auto printer = std::make_shared<Printer>(driver);
            if (s.preparer) s.preparer(*printer);
            it = s.known.insert_or_assign(driver->name(), printer).first;
        }
        result.append(it->second);
    }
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
