// Shared by the thermal printing suites: an EPL2 printer of the tests' own making whose raw jobs
// are recorded write by write, a document that prints on it (its printer settings and page
// size), and a print context for that document.
#pragma once
#include "document/clsDocument.h"
#include "graphics/clsDrawContext.h"
#include "platform/spooler/Printer.h"
#include "platform/spooler/PrinterDriver.h"
#include "platform/ui/ScriptedMessageService.h"
#include "print/clsPrinterSettings.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

namespace thermaltest {

// One raw job as the spooler received it.
struct RecordedJob {
    QString title;
    QList<QByteArray> writes;
    bool finished = false;
    bool cancelled = false;
    // A failing spooler: the bytes it takes before every further write fails (-1: no limit),
    // and whether it refuses the finished job (a queue deleted meanwhile).
    qsizetype capacity = -1;
    bool refuseFinish = false;
    QByteArray bytes() const { return writes.join(); }
};

// An EPL2 printer (203 dpi) whose raw jobs are kept in memory.
class RecordingDriver : public spooler::PrinterDriver {
public:
    explicit RecordingDriver(QString name) : m_name(std::move(name)) {}
    QString name() const override { return m_name; }
    QString port() const override { return QStringLiteral("memory:") + m_name; }
    QString makeAndModel() const override { return QStringLiteral("Eltron TLP2844 EPL2"); }
    QString nickName() const override { return {}; }
    bool isReachable() const override { return true; }
    std::optional<spooler::Capabilities> capabilities() const override;
    bool submitPdf(const QString &, const spooler::JobSettings &) override { return false; }
    std::unique_ptr<spooler::RawJobSink> startRawJob(const QString &title) override;

    std::vector<std::shared_ptr<RecordedJob>> jobs;
    bool refuseJobs = false;
    // Handed to every job started from now on.
    qsizetype capacity = -1;
    bool refuseFinish = false;

private:
    QString m_name;
};

// Every test: the label classes registered, scripted messages, the recording printer "EPL2"
// installed as the only printer and selected, a document of 4000 x 6000 mils whose printer
// settings name it with printer type 6 and default thermal options, the thermal entries
// installed, and a context printing that document on the printer.
class ThermalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bytes of the newest job (empty without one).
    QByteArray jobBytes() const;
    std::shared_ptr<RecordedJob> lastJob() const;
    // Starts a job and one label on the context (asserting each step).
    void startLabel();
    // Ends the label and the job.
    void endLabel();
    // The printers installed for the test; the recording printer alone unless a suite adds more.
    virtual std::vector<std::shared_ptr<spooler::PrinterDriver>> installedDrivers();
    // Prints the document on another installed printer from now on.
    void usePrinter(const QString &name);

    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<RecordingDriver> driver;
    std::shared_ptr<spooler::Printer> printer;
    // The document's page size in mils.
    void setPageSize(double width, double height);

    std::shared_ptr<clsDocument> document;
    std::shared_ptr<clsPrinterSettings> settings; // the document's own
    clsDrawContext context;
};

} // namespace thermaltest
