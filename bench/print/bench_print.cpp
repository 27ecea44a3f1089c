// A 30-up sheet (3 columns of 10 labels, 2625 x 1000 mils) whose labels show a database text and a
// Code 128 symbol taken from the record, merged with N records of a database file the program
// writes (a database file, or with "text" a comma-separated text file), and printed to the
// built-in PDF printer through the document's own database settings: labels per second, the
// process's peak memory and the PDF's bytes per label.
//   bench_print [records [folder [text]]]   (3000 when not given; run once per size, peak memory
//   is per process; the data and the PDF are kept in the folder unless it is "-")
#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabaseClasses.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modTaggedField.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsDBField.h"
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
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// A database file of one table "Labels" of N records, each with its own code.
// The same records as a comma-separated text file.
bool writeTextFile(const QString &path, int records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray text = "ID,Code\r\n";
    for (int i = 1; i <= records; ++i)
        text += QByteArray::number(i) + ",LW" + QByteArray::number(100000 + i) + "\r\n";
    return file.write(text) == text.size();
}

bool writeDatabase(const QString &path, int records) {
    bool ok = false;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(
                QStringLiteral("create table Labels (ID integer primary key, Code varchar(20))"));
            db.transaction();
            q.prepare(QStringLiteral("insert into Labels (ID, Code) values (?, ?)"));
            for (int i = 1; ok && i <= records; ++i) {
                q.addBindValue(i);
                q.addBindValue(QStringLiteral("LW%1").arg(100000 + i));
                ok = q.exec();
            }
            db.commit();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

std::shared_ptr<clsDocument> sheet(const QString &database, int32_t sourceType) {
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
    document->getPrinterSettings()->selectPrinter(spooler::kPdfPrinterName);

    auto text = modClasses::createObject(8);
    auto *field = dynamic_cast<clsDBField *>(text->getObjectData().get());
    field->getTextProperties().setTextRTF(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs20 <<Code>>}"));
    text->reshape(100, 80, 1500, 250);
    add(*document, text);

    auto symbol = modClasses::createObject(7);
    auto *barcode = dynamic_cast<clsBarcode *>(symbol->getObjectData().get());
    barcode->setCodeType(kCode128);
    const auto data = barcode->getVariableData();
    data->setDataSource(clsVariableData::DatabaseSource);
    data->setDBText(modTaggedField::getDBFieldTag(QStringLiteral("Code")));
    barcode->fitSizeToData(QStringLiteral("LW100001"));
    barcode->setLeft(100);
    barcode->setTop(400);
    barcode->setHeight(500);
    add(*document, symbol);

    const auto *held = dynamic_cast<const clsDocumentDBSettings *>(document->getDBSettings().get());
    if (!held) return nullptr;
    clsDBSettings *settings = held->getSettings();
    clsDBAddress address;
    address.setDataSourceType(sourceType);
    address.setConnectionSettings(database);
    settings->setDBAddress(&address);
    if (!settings->isLinked()) return nullptr;
    settings->synchronizeForPrinting();
    return document;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The process's processor time so far (user and system), in seconds.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
} // namespace

int main(int argc, char **argv) {
    // No print server is asked: the built-in PDF printer is the only printer.
    qputenv("CUPS_SERVER", "/nonexistent/labelwright-bench/cups.sock");
    QTemporaryDir temporary;
    const QString given = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("-");
    const QString folder = given == QStringLiteral("-") ? temporary.path() : given;
    const bool textFile = argc > 3 && QByteArray(argv[3]) == "text";
    qputenv("LABELWRIGHT_PDF_DIR", folder.toLocal8Bit());
    QGuiApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, atoi(argv[1])) : 3000;

    modClassFactory::registerFoundationClasses();
    modDatabaseClasses::registerDatabaseClasses();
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

    const QString database = QDir(folder).filePath(textFile ? QStringLiteral("labels.csv")
                                                            : QStringLiteral("labels.db"));
    if (!(textFile ? writeTextFile(database, records) : writeDatabase(database, records))) {
        std::printf("the data could not be written\n");
        return 1;
    }
    auto document = sheet(database, textFile ? 3 : 1);
    if (!document || !document->isLinkedWithDB() || document->getPrintQuantity() != records) {
        std::printf("the sheet is not merged with the %d records\n", records);
        return 1;
    }
    document->setCaption(QStringLiteral("bench"));
    const int32_t pages = int32_t(document->getPagesToPrint());
    clsPrintEngine engine;
    QElapsedTimer timer;
    const double cpuBefore = cpuSeconds();
    timer.start();
    const bool ok = engine.printPages(document, 0, pages - 1, 0, false, 300, false, false);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The processor time of the print as well: on a machine busy with other work the elapsed
    // time counts the waits for a core too.
    const double cpu = cpuSeconds() - cpuBefore;
    const QFileInfo pdf(QDir(folder).filePath(QStringLiteral("bench.pdf")));
    std::printf("%d labels on %d pages to PDF: %s, %.2f s, %.0f labels/s (processor time %.2f s, "
                "%.0f labels/s), peak %.1f MB, %.0f PDF bytes a label\n",
                records, pages, ok ? "printed" : "FAILED", seconds, records / seconds, cpu,
                cpu > 0 ? records / cpu : 0.0, peakMegabytes(),
                pdf.exists() ? double(pdf.size()) / records : 0.0);
    return ok ? 0 : 1;
}
