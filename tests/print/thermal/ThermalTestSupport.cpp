/*
 * Records raw print jobs in memory and sets up, around each thermal test, the shared state that
 * label printing reads. Class registration and encoding tables are done once per process, while
 * each test gets its own driver, message service, document and context printer. When print code
 * starts a job, the driver puts a RecordedJob in its list and gives the same object to the
 * returned sink, so the bytes can still be read after the sink is gone. SetUp has to install the
 * printer source before it selects a printer from it.
 */
#include "ThermalTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/modBarcode2dPdf417.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/spooler/Spooler.h"
#include "print/modLBD.h"
#include "print/thermal/modThermal.h"

namespace thermaltest {

namespace {
class RecordingSink : public spooler::RawJobSink {
public:
    explicit RecordingSink(std::shared_ptr<RecordedJob> job) : m_job(std::move(job)) {}
    bool write(const QByteArray &bytes) override {
        if (m_job->finished || m_job->cancelled) return false;
        // A write is taken whole or not at all: with a capacity of 10 and 8 bytes held, 3 more are
        // refused and the job stays at 8, while 2 would still fit.
        if (m_job->capacity >= 0 && m_job->bytes().size() + bytes.size() > m_job->capacity)
            return false;
        // Each call stays a separate entry, so a suite can count writes as well as compare the
        // joined bytes.
        m_job->writes << bytes;
        return true;
    }
    bool finish() override {
        if (m_job->refuseFinish) {
            // A refused job ends as cancelled and not finished, so write() turns down anything
            // sent after it.
            m_job->cancelled = true;
            return false;
        }
        m_job->finished = true;
        return true;
    }
    void cancel() override { m_job->cancelled = true; }

private:
    std::shared_ptr<RecordedJob> m_job;
};

// Once per process: the classes, the reserved colours and the application-identifier table.
class ThermalEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(modFilePaths::prepareDataFolder());
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modVariableDataClasses::registerVariableDataClasses();
        modTextObjectClasses::registerTextObjectClasses();
        modLabelObjectClasses::registerLabelObjectClasses();
        modBarcodeClasses::registerBarcodeClasses();
        modColor::initializeReservedColors();
        ASSERT_TRUE(modMisc::createUccAIDB());
        modBarcode::initializeBarcodeEncodingTables();
        modBarcode2dPdf417::initializePdf417EccEncodingTables();
    }
    void TearDown() override { modMisc::releaseUccAIDB(); }
};
// Initialising this constant registers the environment ahead of the test run; googletest owns the
// object and deletes it.
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new ThermalEnvironment);
} // namespace

std::optional<spooler::Capabilities> RecordingDriver::capabilities() const {
    spooler::Capabilities c;
    c.resolutions = {203};
    c.defaultResolution = 203;
    return c;
}

std::unique_ptr<spooler::RawJobSink> RecordingDriver::startRawJob(const QString &title) {
    // No record is added for a refused job, so lastJob() still returns the one before it, if any.
    if (refuseJobs) return nullptr;
    auto job = std::make_shared<RecordedJob>();
    job->title = title;
    // The limits are copied at the start, so changing the driver's fields later does not affect a
    // running job.
    job->capacity = capacity;
    job->refuseFinish = refuseFinish;
    jobs.push_back(job);
    return std::make_unique<RecordingSink>(job);
}

void ThermalTest::SetUp() {
    messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    driver = std::make_shared<RecordingDriver>(QStringLiteral("EPL2"));
    spooler::resetPrinters();
    const auto drivers = installedDrivers();
    // The lambda holds its own copy of the list, which keeps the drivers alive while the source is
    // installed. The first driver becomes the default, so an override of installedDrivers() must
    // not return an empty list.
    spooler::setPrinterSource([drivers](QString &defaultName) {
        defaultName = drivers.front()->name();
        return drivers;
    });
    document = std::make_shared<clsDocument>();
    settings = document->getPrinterSettings();
    settings->setPrinterType(modLBD::kEpl2Thermal);
    setPageSize(4000, 6000);
    usePrinter(QStringLiteral("EPL2"));
    ASSERT_EQ(modLBD::getPrinterDPI(printer), 203);

    modThermal::registerThermalPrinting();

    context.setDrawMode(1);
    context.getPrintContext()->setNumDuplicateCopies(1);
    context.setDocument(document);
    ASSERT_TRUE(context.isThermalPrinter());
}

void ThermalTest::TearDown() {
    // A handle other than 0 is taken as a job still open, and it is aborted while the printers and
    // message service are still installed.
    if (context.getDeviceInfo()->getHPrinter() != 0) modThermal::abortDoc(&context);
    modThermalDrawing::install(nullptr);
    spooler::setPrinterSource(nullptr);
    spooler::resetPrinters();
    ui::setMessageService(nullptr);
}

void ThermalTest::setPageSize(double width, double height) {
    document->getPageSettings()->getTemplateInfo()->setPageWidth(width);
    document->getPageSettings()->getTemplateInfo()->setPageHeight(height);
}

std::vector<std::shared_ptr<spooler::PrinterDriver>> ThermalTest::installedDrivers() {
    return {driver};
}

void ThermalTest::usePrinter(const QString &name) {
    // Selecting into a local leaves the member as it was if the selection fails.
    modLBD::PrinterObject selected;
    ASSERT_TRUE(modLBD::lbdSelectPrinter(selected, name)) << name.toStdString();
    printer = selected;
    // Another resolution would change the dots sent, and suites compare the output of two printers
    // byte for byte.
    if (modLBD::getPrinterDPI(printer) != 203) printer->setPrintQuality(203);
    // The document's settings and the context must name the same printer, so both are changed
    // together.
    settings->setPrinterObject(printer);
    context.getDeviceInfo()->setDrawDevice(1, printer);
}

std::shared_ptr<RecordedJob> ThermalTest::lastJob() const {
    return driver->jobs.empty() ? nullptr : driver->jobs.back();
}

QByteArray ThermalTest::jobBytes() const {
    const auto job = lastJob();
    return job ? job->bytes() : QByteArray();
}

void ThermalTest::startLabel() {
    ASSERT_TRUE(modThermal::startDoc(&context));
    ASSERT_TRUE(modThermal::startPage(&context));
}

void ThermalTest::endLabel() {
    ASSERT_TRUE(modThermal::endPage(&context));
    ASSERT_TRUE(modThermal::endDoc(&context));
}

} // namespace thermaltest
