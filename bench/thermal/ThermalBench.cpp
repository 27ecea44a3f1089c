// An EPL2 job of 30,000 labels, one per record: a text object (rendered at 203 DPI and sent as
// a bitmap) and a Code 128 barcode (the printer's own command), each label taking its record's
// values, written through the spooler layer into a raw job that counts the bytes it receives.
// Prints labels per second and the bytes of the job.
#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsDocument.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsText.h"
#include "objects/clsVariableData.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/spooler/Spooler.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "print/thermal/modThermal.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kRecords = 30000;

// Keeps no data of its own: each block written is added to the counter it was given, and every
// write reports success, so a job cannot fail here.
class CountingSink : public spooler::RawJobSink {
public:
    explicit CountingSink(int64_t &bytes) : m_bytes(bytes) {}
    bool write(const QByteArray &bytes) override {
        m_bytes += bytes.size();
        return true;
    }
    bool finish() override { return true; }
    void cancel() override {}

private:
    // Refers to the printer's own counter, so the total outlives the sink, and the printer must
    // outlive every sink it hands out.
    int64_t &m_bytes;
};

// A printer that takes raw jobs only: startRawJob binds a new sink to the bytes member, while
// submitPdf refuses.
class CountingPrinter : public spooler::PrinterDriver {
public:
    QString name() const override { return QStringLiteral("EPL2"); }
    QString port() const override { return QStringLiteral("memory:"); }
    QString makeAndModel() const override { return QStringLiteral("Eltron TLP2844 EPL2"); }
    QString nickName() const override { return {}; }
    bool isReachable() const override { return true; }
    std::optional<spooler::Capabilities> capabilities() const override {
        spooler::Capabilities c;
        // The one resolution offered equals the print quality of 203 set in BM_Epl2Job.
        c.resolutions = {203};
        c.defaultResolution = 203;
        return c;
    }
    bool submitPdf(const QString &, const spooler::JobSettings &) override { return false; }
    std::unique_ptr<spooler::RawJobSink> startRawJob(const QString &) override {
        return std::make_unique<CountingSink>(bytes);
    }
    int64_t bytes = 0;
};

// The number is padded to six digits and the batch runs from 0 to 96, so record 98 reads "Item
// 000098 Batch 1". Consecutive records differ in both parts, so no label repeats the text of the
// one before it.
QString textRtf(int record) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs28 Item %1 "
                          "\\b Batch %2\\b0}")
        .arg(record, 6, 10, QLatin1Char('0'))
        .arg(record % 97);
}

// Sets up the printer, document and drawing context once, outside the timed loop, then times a
// whole job from startDoc to endDoc.
void BM_Epl2Job(benchmark::State &state) {
    auto printerDriver = std::make_shared<CountingPrinter>();
    // The lambda holds a shared pointer, so the driver stays alive as long as this source is
    // installed. It also names the driver as the default printer.
    spooler::setPrinterSource([printerDriver](QString &defaultName) {
        defaultName = printerDriver->name();
        return std::vector<std::shared_ptr<spooler::PrinterDriver>>{printerDriver};
    });
    modLBD::PrinterObject printer;
    if (!modLBD::lbdSelectPrinter(printer, QStringLiteral("EPL2"))) {
        state.SkipWithError("no printer");
        return;
    }
    printer->setPrintQuality(203);
    auto document = std::make_shared<clsDocument>();
    document->getPageSettings()->getTemplateInfo()->setPageWidth(4000);
    document->getPageSettings()->getTemplateInfo()->setPageHeight(2000);
    document->getPrinterSettings()->setPrinterObject(printer);
    document->getPrinterSettings()->setPrinterType(modLBD::kEpl2Thermal);
    clsDrawContext context;
    context.setDrawMode(1);
    context.getDeviceInfo()->setDrawDevice(1, printer);
    context.getPrintContext()->setNumDuplicateCopies(1);
    context.setDocument(document);

    // One text and one barcode serve all records and only their data changes, so the time includes
    // taking new values but not creating objects.
    clsText text;
    text.setTextStyle(0);
    text.setTextRTF(textRtf(0));
    text.move(200, 200);
    clsBarcode barcode;
    barcode.setCodeType(8);
    barcode.setLeft(200);
    barcode.setTop(800);
    barcode.setHeight(800);

    for (auto _ : state) {
        // Sinks only add to the counter, so it starts at zero for each job and ends as the size of
        // the last one.
        printerDriver->bytes = 0;
        if (!modThermal::startDoc(&context)) {
            state.SkipWithError("no job");
            return;
        }
        for (int record = 1; record <= kRecords; ++record) {
            // Both objects take the record's values before they are drawn, and the drawing stays
            // between startPage and endPage.
            text.setTextRTF(textRtf(record));
            // Padding keeps every code at ten characters: record 1 gives LW00000001 and record
            // 30000 gives LW00030000.
            barcode.getVariableData()->setFixedInputData(
                QStringLiteral("LW%1").arg(record, 8, 10, QLatin1Char('0')));
            modThermal::startPage(&context);
            text.draw(&context);
            barcode.draw(&context);
            modThermal::endPage(&context);
        }
        modThermal::endDoc(&context);
    }
    // kIsRate divides the label count by the measured time, which is processor time unless real
    // time is asked for: 30,000 labels in 10 s give 3,000.
    state.counters["labels/s"] = benchmark::Counter(double(kRecords) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["job bytes"] = double(printerDriver->bytes);
    spooler::setPrinterSource(nullptr);
    spooler::resetPrinters();
}
// A fixed count of one runs a single job; otherwise the library would choose how many to repeat.
BENCHMARK(BM_Epl2Job)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to be set
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so the folder is deleted only after the application is
    // gone.
    QTemporaryDir home;
    qputenv("LABELWRIGHT_HOME", home.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    modFilePaths::prepareDataFolder();
    // Registration and table building finish before any benchmark runs, which keeps their cost out
    // of the figures.
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    modBarcodeClasses::registerBarcodeClasses();
    modColor::initializeReservedColors();
    modMisc::createUccAIDB();
    modBarcode::initializeBarcodeEncodingTables();
    modThermal::registerThermalPrinting();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modMisc::releaseUccAIDB();
    return 0;
}
