// A 30-up sheet (3 columns of 10 labels, 2625 x 1000 mils) whose labels show a text and a Code 128
// symbol taken from the record, merged with N records and printed to the built-in PDF printer:
// labels per second, the process's peak memory and the PDF's bytes per label.
//   bench_print [records]   (3000 when not given; run once per size, peak memory is per process)
#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsCounter.h"
#include "objects/clsVariableData.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/spooler/Spooler.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/clsPrintEngine.h"
#include "print/engine/modPrintMagStripe.h"
#include "print/modLBD.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {
constexpr int32_t kCode128 = 8;

void add(clsDocument &document, const clsObjectPtr &holder) {
    auto h = holder;
    document.getDesigns()
        ->getCurrentDesign()
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(h);
}

std::shared_ptr<clsDocument> sheet(int records) {
    auto document = std::make_shared<clsDocument>();
    const auto page = document->getPageSettings();
    const auto stock = page->getTemplateInfo();
    stock->setRows(10);
    stock->setColumns(3);
    stock->setLeftMargin(187.5);
    stock->setTopMargin(500);
    stock->setColumnSeparation(125);
    stock->setRowSeparation(0);
    stock->setPageWidth(8500);
    stock->setPageHeight(11000);
    page->setDocumentDimensions(2625, 1000);
    document->getPrintOptions()->setCopies(records);
    document->getPrinterSettings()->selectPrinter(spooler::kPdfPrinterName);

    auto number = modClasses::createObject(6);
    auto *counter = dynamic_cast<clsCounter *>(number->getObjectData().get());
    counter->getSerialDataProperties().setStart(QStringLiteral("100001"));
    counter->getSerialDataProperties().setStep(1);
    number->reshape(100, 80, 1500, 250);
    add(*document, number);

    auto symbol = modClasses::createObject(7);
    auto *barcode = dynamic_cast<clsBarcode *>(symbol->getObjectData().get());
    barcode->setCodeType(kCode128);
    const auto data = barcode->getVariableData();
    data->setDataSource(clsVariableData::SerialSource);
    data->getSerialDataProperties()->setStart(QStringLiteral("100001"));
    data->getSerialDataProperties()->setStep(1);
    barcode->fitSizeToData(QStringLiteral("100001"));
    barcode->setLeft(100);
    barcode->setTop(400);
    barcode->setHeight(500);
    add(*document, symbol);
    return document;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
} // namespace

int main(int argc, char **argv) {
    // No print server is asked: the built-in PDF printer is the only printer.
    qputenv("CUPS_SERVER", "/nonexistent/labelwright-bench/cups.sock");
    QTemporaryDir folder;
    qputenv("LABELWRIGHT_PDF_DIR", folder.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, atoi(argv[1])) : 3000;

    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    modBarcodeClasses::registerBarcodeClasses();
    modColor::initializeReservedColors();
    modBarcode::initializeBarcodeEncodingTables();
    modPrintMagStripe::install();
    modLBD::installPrinterServices();
    spooler::setOutputNotice([](const QString &) {});

    auto document = sheet(records);
    document->setCaption(QStringLiteral("bench"));
    const int32_t pages = int32_t(document->getPagesToPrint());
    clsPrintEngine engine;
    QElapsedTimer timer;
    timer.start();
    const bool ok = engine.printPages(document, 0, pages - 1, 0, false, 300, false, false);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const QFileInfo pdf(QDir(folder.path()).filePath(QStringLiteral("bench.pdf")));
    std::printf("%d labels on %d pages to PDF: %s, %.2f s, %.0f labels/s, peak %.1f MB, "
                "%.0f PDF bytes a label\n",
                records, pages, ok ? "printed" : "FAILED", seconds, records / seconds,
                peakMegabytes(), pdf.exists() ? double(pdf.size()) / records : 0.0);
    return ok ? 0 : 1;
}
