/*
 * Builds the list of printers and remembers the current one. drivers() fetches the drivers from
 * the installed source or from systemPrinters(), printers() turns them into Printer objects that
 * are reused from one listing to the next, and currentPrinter() picks the default from that list
 * on first use and hands it on to devices. All of this shares the single State, which is used
 * without a lock.
 */
#include "platform/spooler/Spooler.h"

#include "platform/spooler/CupsDriver.h"
#include "platform/spooler/VirtualPdfDriver.h"

#include <map>
#include <optional>

namespace spooler {

namespace {
// A driver whose answers about the printer are kept once given: whether it can be reached, its
// nickname and capabilities. Jobs go through to the driver.
class KeptDriver : public PrinterDriver {
public:
    explicit KeptDriver(std::shared_ptr<PrinterDriver> driver) : m_driver(std::move(driver)) {}
    QString name() const override { return m_driver->name(); }
    QString port() const override { return m_driver->port(); }
    QString makeAndModel() const override { return m_driver->makeAndModel(); }
    QString nickName() const override {
        // An empty nickname counts as an answer too: the optional is then set, so the driver is
        // not asked again.
        if (!m_nickName) m_nickName = m_driver->nickName();
        return *m_nickName;
    }
    bool isReachable() const override {
        // A false answer is kept like a true one, so a printer found unreachable stays so for the
        // life of this object.
        if (!m_reachable) m_reachable = m_driver->isReachable();
        return *m_reachable;
    }
    bool pagesFitTheDocument() const override { return m_driver->pagesFitTheDocument(); }
    std::optional<Capabilities> capabilities() const override {
        // The driver may answer with no capabilities at all, which looks the same as never having
        // asked; the separate flag keeps that answer from being asked for again.
        if (!m_asked) {
            m_capabilities = m_driver->capabilities();
            m_asked = true;
        }
        return m_capabilities;
    }
    bool submitPdf(const QString &pdfPath, const JobSettings &settings) override {
        return m_driver->submitPdf(pdfPath, settings);
    }
    std::unique_ptr<RawJobSink> startRawJob(const QString &title) override {
        return m_driver->startRawJob(title);
    }

private:
    std::shared_ptr<PrinterDriver> m_driver;
    mutable std::optional<QString> m_nickName;
    mutable std::optional<bool> m_reachable;
    mutable std::optional<Capabilities> m_capabilities;
    mutable bool m_asked = false;
};

struct KeptList {
    std::vector<std::shared_ptr<PrinterDriver>> drivers;
    QString defaultName;
};

struct State {
    PrinterSource source;
    PrinterPreparer preparer;
    bool keep = false;
    // Unset means not listed yet, which differs from a kept list that is empty. Filled by
    // drivers() only while keep is on.
    std::optional<KeptList> kept;
    // Printer objects by name and port: a printer is the same object while it is listed with
    // the same port, also when another printer carries its name.
    std::map<std::pair<QString, QString>, std::shared_ptr<Printer>> known;
    std::shared_ptr<Printer> current;
};

// Built on the first call, so code that runs during static initialization can already use it.
State &state() {
    static State s;
    return s;
}

// Returns the drivers and fills defaultName with the name that belongs to the same listing. With
// keep on, the first call stores both and later calls answer from the store.
std::vector<std::shared_ptr<PrinterDriver>> drivers(QString &defaultName) {
    auto &s = state();
    if (s.kept) {
        defaultName = s.kept->defaultName;
        return s.kept->drivers;
    }
    auto listed = s.source ? s.source(defaultName) : systemPrinters(defaultName);
    if (!s.keep) return listed;
    // Must follow the listing, since the source fills defaultName while it runs.
    KeptList kept{{}, defaultName};
    for (auto &driver : listed) kept.drivers.push_back(std::make_shared<KeptDriver>(driver));
    s.kept = kept;
    return kept.drivers;
}
} // namespace

// With queues A, B, C and C as the default, the result is C, A, B and then the PDF printer. The
// partition is stable so that A and B keep their order, and the PDF printer is added after it so
// that it stays last.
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
        // This listing is searched before the earlier one, so two drivers with the same name and
        // port share one object, which then appears twice in the result.
        if (const auto it = listed.find(key); it != listed.end())
            printer = it->second;
        else if (const auto known = s.known.find(key); known != s.known.end())
            printer = known->second;
        if (!printer) {
            // Only a new object takes the driver just listed; a reused one goes on with the driver
            // it was made with.
            printer = std::make_shared<Printer>(driver);
            // Runs once for each object, so a preparer installed later does not reach printers
            // that are already known.
            if (s.preparer) s.preparer(*printer);
        }
        listed[key] = printer;
        result.append(printer);
    }
    s.known = std::move(listed); // printers gone from the list are forgotten
    return result;
}

// Makes a listing just for the name; unless the list is kept, each call asks the source again.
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
        // The default may match no listed printer, for instance when a source leaves the name
        // empty; the first in the list then serves.
        if (!s.current && !all.isEmpty()) s.current = all.first();
        if (s.current) devices::setCurrentPrinter(s.current);
    }
    return s.current;
}

// Passing null clears the choice, and the next currentPrinter() picks the default again.
void setCurrentPrinter(std::shared_ptr<Printer> printer) {
    // Copied here and moved only in the next line; the other way round, the state would get an
    // empty pointer.
    state().current = printer;
    devices::setCurrentPrinter(std::move(printer));
}

// An empty source brings back systemPrinters(). A list already kept goes on answering until
// resetPrinters().
void setPrinterSource(PrinterSource source) {
    state().source = std::move(source);
}

void setPrinterPreparer(PrinterPreparer preparer) {
    state().preparer = std::move(preparer);
}

void resetPrinters() {
    auto &s = state();
    // Only what came from a listing or a choice is dropped; the source, the preparer and the keep
    // setting stay.
    s.kept.reset();
    s.known.clear();
    s.current.reset();
    devices::setCurrentPrinter(nullptr);
}

void keepPrinterList(bool keep) {
    // Setting the same value again must not cost the caller the current printer or the kept list.
    if (state().keep == keep) return;
    // Printer objects answer through the drivers they were made with: they are made afresh.
    resetPrinters();
    state().keep = keep;
}

} // namespace spooler
