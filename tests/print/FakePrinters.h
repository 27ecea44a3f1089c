// Printers of the tests' own making: drivers with chosen capabilities, reachability and model
// names, installed as the printers collection for the length of a test.
#pragma once
#include "platform/spooler/Spooler.h"
#include "platform/spooler/VirtualPdfDriver.h"

#include <QFile>
#include <memory>
#include <vector>

namespace lwtest {

class FakeDriver : public spooler::PrinterDriver {
public:
    explicit FakeDriver(QString name, QString model = QString())
        : m_name(std::move(name)), m_model(std::move(model)) {}
    QString name() const override { return m_name; }
    QString port() const override {
        return portName.isEmpty() ? QStringLiteral("fake:") + m_name : portName;
    }
    QString makeAndModel() const override { return m_model; }
    QString nickName() const override { return nick; }
    bool isReachable() const override { return reachable; }
    std::optional<spooler::Capabilities> capabilities() const override { return caps; }
    bool submitPdf(const QString &pdfPath, const spooler::JobSettings &settings) override {
        if (refuseJobs) return false;
        jobs.push_back(settings);
        if (keptPdf.isEmpty()) return true;
        QFile::remove(keptPdf); // the newest job is kept
        return QFile::copy(pdfPath, keptPdf);
    }
    std::unique_ptr<spooler::RawJobSink> startRawJob(const QString &) override { return nullptr; }

    QString nick;
    QString portName;                       // "fake:" and the name when empty
    QString keptPdf;                        // where a drawn job's PDF is copied to ("" keeps none)
    std::vector<spooler::JobSettings> jobs; // every drawn job taken, in order
    bool refuseJobs = false;                // the printer refuses every drawn job
    bool reachable = true;
    std::optional<spooler::Capabilities> caps = spooler::Capabilities{};

private:
    QString m_name;
    QString m_model;
};

// A driver offering Letter (1) and A4 (9), two bins, copies up to 10, both two-sided modes and
// 300 or 600 dpi (300 by default).
inline std::shared_ptr<FakeDriver> sheetPrinter(const QString &name,
                                                const QString &model = QString()) {
    auto d = std::make_shared<FakeDriver>(name, model);
    spooler::Capabilities c;
    c.papers = {
        {.number = 1,
         .name = "Letter",
         .media = "na_letter_8.5x11in",
         .width = 21590,
         .length = 27940,
         .left = 635,
         .right = 635,
         .top = 423,
         .bottom = 423},
        {.number = 9, .name = "A4", .media = "iso_a4_210x297mm", .width = 21000, .length = 29700}};
    c.bins = {{.number = 7, .name = "Automatically Select", .keyword = "auto"},
              {.number = 4, .name = "Manual Feed", .keyword = "manual"}};
    c.maxCopies = 10;
    c.duplexLongEdge = true;
    c.duplexShortEdge = true;
    c.resolutions = {300, 600};
    c.defaultResolution = 300;
    c.defaultPaper = 1;
    c.defaultBin = 7;
    d->caps = c;
    return d;
}

// Installs the drivers (the first is the default) as the only printers until destroyed.
class FakePrinters {
public:
    explicit FakePrinters(std::vector<std::shared_ptr<spooler::PrinterDriver>> drivers)
        : m_drivers(std::move(drivers)) {
        spooler::resetPrinters();
        spooler::setPrinterSource([this](QString &defaultName) {
            defaultName = m_drivers.empty() ? QString() : m_drivers.front()->name();
            return m_drivers;
        });
    }
    ~FakePrinters() {
        spooler::setPrinterSource(nullptr);
        spooler::resetPrinters();
    }
    FakePrinters(const FakePrinters &) = delete;
    FakePrinters &operator=(const FakePrinters &) = delete;
    std::vector<std::shared_ptr<spooler::PrinterDriver>> &drivers() { return m_drivers; }

private:
    std::vector<std::shared_ptr<spooler::PrinterDriver>> m_drivers;
};

} // namespace lwtest
