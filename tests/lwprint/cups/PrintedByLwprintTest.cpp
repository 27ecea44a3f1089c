// lwprint as a user runs it, printing documents to the private print server: the shipped
// address sheet merged from the sample database to the PDF queue "Raw" (every page rasterised,
// every barcode decoded to its record's phone number), with the switches that choose records,
// copies, the start cell, the sides and the pages; an EPL2 document to the queue "Thermal"
// byte for byte; passwords; a batch file; and the failures, each one clear error.
#include "DocumentTextEdits.h"
#include "PaperStocks.h"
#include "PollUntil.h"
#include "PrintJobs.h"
#include "TestSupport.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFilePaths.h"
#include "objects/clsVariableData.h"
#include "print/clsPrintOptions.h"
#include "samples/modSampleDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <csignal>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {
const QString kServer = lwtest::buildPath(LW_CUPS_TEST_DIR);
const QByteArray kBanner = "Labelwright 2.0 [Build 13]    ";

QString outputFile(const QString &name) {
    return kServer + QStringLiteral("/out/") + name;
}

// The bytes a queue's device holds once the server has finished the queue's jobs; a job that did
// not complete, or a PDF cut short, fails the test with what the server says of the job.
QByteArray waitForOutput(const QString &name, bool pdf) {
    const char *queue = name == QLatin1String("raw.out") ? "Raw" : "Thermal";
    const lwtest::PrintJob job = lwtest::waitForQueue(queue);
    EXPECT_TRUE(job.completed()) << job.describe();
    QFile f(outputFile(name));
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (pdf) {
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF")) << job.describe();
    }
    return bytes;
}

// Nothing reaches the queue's device: every job of the queue finished (a job sent would have
// reached it by then), the device's file is still empty.
void expectNothingPrinted(const QString &name) {
    const lwtest::PrintJob job =
        lwtest::waitForQueue(name == QLatin1String("raw.out") ? "Raw" : "Thermal");
    EXPECT_EQ(QFileInfo(outputFile(name)).size(), 0) << job.describe();
}

QString decode(const QImage &image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryDownscale(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

constexpr int kDpi = 300;

// The pages of the PDF at 300 dots an inch.
std::vector<QImage> rasterise(const QByteArray &pdf) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("out.pdf")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                   file.fileName(), dir.filePath(QStringLiteral("page"))});
    std::vector<QImage> pages;
    if (!process.waitForFinished(lwtest::kProgramWaitMs) || process.exitCode() != 0) return pages;
    for (const QString &name :
         QDir(dir.path()).entryList({QStringLiteral("page*")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)));
    return pages;
}

// The barcodes of a page of the 30-up sheet, cell by cell across the rows ("" for an empty
// cell); a back page is read with its columns from the right, as it lies behind the front.
QStringList sheetCells(const QImage &page, bool back = false) {
    QStringList cells;
    const int third = page.width() / 3;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int x = (back ? 2 - column : column) * third;
            // The band of a row's symbols, whatever the printer's unprintable margin.
            const int y = (750 + row * 1000) * kDpi / 1000;
            cells << decode(page.copy(x, y, third, kDpi));
        }
    }
    return cells;
}

// The labels of the pages in print order, empty cells left out.
QStringList printedLabels(const std::vector<QImage> &pages) {
    QStringList labels;
    for (const QImage &page : pages)
        for (const QString &cell : sheetCells(page))
            if (!cell.isEmpty()) labels << cell;
    return labels;
}

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class PrintedByLwprint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The documents of the tests are made here too: their printers are the private server's.
        qputenv("CUPS_SERVER", (kServer + QStringLiteral("/cups.sock")).toLocal8Bit());
        modSampleDocuments::registerClasses();
        s_phones = lwtest::sampleColumn(8);
    }

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(s_phones.size(), 50);
        QFile::resize(outputFile(QStringLiteral("raw.out")), 0);
        QFile::resize(outputFile(QStringLiteral("thermal.out")), 0);
    }

    // The shipped sample as the program's own Data folder holds it.
    QString sample() const {
        return home.path() + QStringLiteral("/Data/Samples/Address Labels.lbw");
    }
    QString work(const QString &name) const { return home.path() + QLatin1Char('/') + name; }

    QString write(const std::shared_ptr<clsDocument> &document, const QString &name) {
        const QString path = work(name);
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    }

    // lwprint started with the arguments, as a user of the private server and the test's home.
    void start(QProcess &process, const QStringList &arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LABELWRIGHT_HOME"), home.path());
        environment.insert(QStringLiteral("LABELWRIGHT_PDF_DIR"), home.path());
        environment.insert(QStringLiteral("CUPS_SERVER"), kServer + QStringLiteral("/cups.sock"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(modFilePaths::getApplicationFolder() + QStringLiteral("/lwprint"), arguments);
    }

    Outcome run(const QStringList &arguments, const QByteArray &input = QByteArray()) {
        QProcess process;
        start(process, arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs))
            << process.readAllStandardOutput().toStdString();
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // The phone numbers of the records (1-based).
    static QStringList phones(std::initializer_list<int> records) {
        QStringList out;
        for (const int r : records) out << s_phones.value(r - 1);
        return out;
    }

    QTemporaryDir home;
    static inline QStringList s_phones;
};
} // namespace

TEST_F(PrintedByLwprint, TheSampleSheetPrintsEveryRecordOnce) {
    // The Data folder is made on the first start.
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(sample()));
    const Outcome r = run({QStringLiteral("/printer"), QStringLiteral("\"Raw\""), sample()});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("\nFile printed successfully\n")) << r.out.toStdString();
    const auto pages = rasterise(waitForOutput(QStringLiteral("raw.out"), true));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(printedLabels(pages), s_phones);
}

TEST_F(PrintedByLwprint, TheSwitchesChooseRecordsCopiesCellsAndPages) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    struct Case {
        QStringList switches;
        size_t pages;
        QStringList cells;  // the first page, cell by cell ("" empty)
        QStringList labels; // every label in print order
    };
    QStringList startAtFive(30);
    startAtFive[4] = s_phones[0];
    startAtFive[5] = s_phones[1];
    startAtFive[6] = s_phones[2];
    // Quantity of records 1 to 5: 1, 2, 3, 0 and 5.
    const QStringList byQuantity = phones({1, 2, 2, 3, 3, 3, 5, 5, 5, 5, 5});
    const QStringList texas = phones({3, 11, 19, 27, 35, 43});
    const Case cases[] = {
        {{"/records", "2,5-7"}, 1, {}, phones({2, 5, 6, 7})},
        {{"/filter", "SELECT * FROM Customers WHERE State = 'TX'"}, 1, {}, texas},
        {{"/records", "1-5", "/copies", "Quantity"}, 1, {}, byQuantity},
        {{"/records", "1-3", "/copies", "2"}, 1, {}, phones({1, 1, 2, 2, 3, 3})},
        {{"/records", "1-3", "/startat", "5"}, 1, startAtFive, phones({1, 2, 3})},
        {{"/pages", "2-2"}, 1, {}, s_phones.mid(30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.switches.join(' ').toStdString());
        QFile::resize(outputFile(QStringLiteral("raw.out")), 0);
        const Outcome r = run(QStringList{"/printer", "\"Raw\""} + c.switches << sample());
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        const auto pages = rasterise(waitForOutput(QStringLiteral("raw.out"), true));
        ASSERT_EQ(pages.size(), c.pages);
        if (!c.cells.isEmpty()) {
            EXPECT_EQ(sheetCells(pages.front()), c.cells);
        }
        EXPECT_EQ(printedLabels(pages), c.labels);
    }
}

TEST_F(PrintedByLwprint, BothSidesPrintTheBackBehindTheFront) {
    auto document = modSampleDocuments::makeAddressSheet(QString());
    document->getDocumentSettings()->setDoubleSided(true);
    modSampleDocuments::addCode128(*document, QStringLiteral("<<PostalCode>>"),
                                   QStringLiteral("62701"), 100, 520, 380, 1);
    const QString path = write(document, QStringLiteral("two sides.lbw"));
    const Outcome r = run({"/printer", "\"Raw\"", "/records", "1-4", "/side", "both", path});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const auto pages = rasterise(waitForOutput(QStringLiteral("raw.out"), true));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(sheetCells(pages[0]).mid(0, 5), phones({1, 2, 3, 4}) << QString());
    EXPECT_EQ(sheetCells(pages[1], true).mid(0, 5),
              (QStringList{"62701", "97201", "73301", "02108", ""}));

    // A one-sided document has no back to print.
    const Outcome refused = run({"/printer", "\"Raw\"", "/side", "both", sample()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.endsWith("\nError: invalid print side 'both'\n"))
        << refused.out.toStdString();
}

TEST_F(PrintedByLwprint, AnEpl2DocumentReachesTheThermalQueueAsItsCommands) {
    // The in-process print run of tests/print/engine/thermal gives the same bytes.
    const auto document = modSampleDocuments::makeShippingLabel(QString());
    const QString path = write(document, QStringLiteral("shipping.lbw"));
    const Outcome r = run({"/printer", "\"Thermal\"", "/records", "1-2", path});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    QFile expected(lwtest::fixturePath(QStringLiteral("lwprint/fixtures/shipping-epl2.txt")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(waitForOutput(QStringLiteral("thermal.out"), false), expected.readAll());
}

// A stock larger than the thermal printer's media (the 30-up Letter sheet on 4 x 6 in labels)
// would lose the labels outside the media: the run says so, naming stock and media, and sends
// nothing. The shipping label of 4 x 2 in fits and prints.
TEST_F(PrintedByLwprint, AStockLargerThanTheThermalPrintersMediaIsRefusedWithNothingSent) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    const Outcome r = run({"/printer", "\"Thermal\"", "/records", "all", sample()});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\nThe stock \"Template1\" does not fit the media (4x6in, 4.000 x "
                               "6.000 in) of the printer \"Thermal\": its labels reach past the "
                               "media's edges.\n\nPrinting has been stopped.\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
    expectNothingPrinted(QStringLiteral("thermal.out"));
}

// A barcode the thermal label cannot hold whole went out as the printer's own command (100
// characters of Code 128 in a 2.8 in box 1135 dots long on the 812-dot media; "EDGE12345"
// stretched from 3 in across the right edge of the 4 in label) and lwprint said the file was
// printed. Now lwprint names the label, the object and the reason, exits 1 and the queue
// receives nothing. An EAN-13 of 5-mil modules, which the printer's command would print at two
// dots a module, twice its box, reaches the queue as the symbol drawn a dot a module.
TEST_F(PrintedByLwprint, ABarcodeTheThermalLabelCannotHoldWholeStopsLwprintWithNothingSent) {
    struct Case {
        const char *name;
        int32_t codeType;
        QString data;
        int32_t left, width;
        double barWidth;    // fixed modules of these mils; 0: stretched over the width
        const char *reason; // "": printed
    };
    const Case cases[] = {
        {"100 characters of Code 128 in a 2.8 in box", 8, QString(100, u'L'), 150, 2800, 0,
         "The barcode does not fit in its size: at 203 dpi its 1135 modules need at least 5592 "
         "mils, and it is 2800 mils long."},
        {"Code 128 across the right edge", 8, QStringLiteral("EDGE12345"), 3000, 2000, 0,
         "The barcode reaches past the edge of the label, which would cut it off."},
        {"EAN-13 of 5-mil modules", 2, QStringLiteral("590123412345"), 150, 0, 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::resize(outputFile(QStringLiteral("thermal.out")), 0);
        auto document = modSampleDocuments::makeShippingLabel(QString());
        modSampleDocuments::addCode128(*document, c.data, c.data, c.left, 1450, 400);
        const auto objects = document->getDesigns()
                                 ->getCurrentDesign()
                                 ->getFrontLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        auto *barcode = dynamic_cast<clsBarcode *>(
            objects->getObjectItem(objects->getNumberOfObjects())->getObjectData().get());
        ASSERT_NE(barcode, nullptr);
        barcode->setCodeType(c.codeType);
        barcode->getVariableData()->setFixedInputData(c.data);
        const auto properties = barcode->getBarcodeProperties();
        properties->getHRTextProperties().setTextDisplayed(false);
        properties->setBarWidthOption(c.barWidth > 0 ? 1 : 0);
        if (c.barWidth > 0) properties->setBarWidth(c.barWidth);
        barcode->setWidth(c.width);
        barcode->fitSizeToData(c.data);
        const QString path = write(document, QStringLiteral("too wide.lbw"));
        const Outcome r = run({"/printer", "\"Thermal\"", "/records", "1", path});
        if (*c.reason) {
            EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains("' of label 1 cannot be printed:\n" + QByteArray(c.reason) +
                                       "\n\nPrinting has been stopped.\n"))
                << r.out.toStdString();
            EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
            expectNothingPrinted(QStringLiteral("thermal.out"));
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        const QByteArray sent = waitForOutput(QStringLiteral("thermal.out"), false);
        // The drawn symbol as a bitmap, not the printer's command for the data.
        EXPECT_TRUE(sent.contains("\r\nGW")) << sent.left(400).toStdString();
        EXPECT_FALSE(sent.contains("\"" + c.data.toLatin1() + "\""))
            << sent.left(400).toStdString();
    }
}

TEST_F(PrintedByLwprint, AProtectedDocumentPrintsOnlyWithItsPassword) {
    auto document = modSampleDocuments::makeAddressSheet(QString());
    document->getDocumentSettings()->setPassword(QStringLiteral("Open Sesame"));
    const QString path = write(document, QStringLiteral("protected.lbw"));

    const Outcome right =
        run({"/printer", "\"Raw\"", "/records", "1", "/password", "Open Sesame", path});
    EXPECT_EQ(right.exitCode, 0) << right.out.toStdString();
    EXPECT_FALSE(right.out.contains("Enter Password"));
    EXPECT_FALSE(right.err.contains("Enter Password"));
    EXPECT_EQ(printedLabels(rasterise(waitForOutput(QStringLiteral("raw.out"), true))),
              phones({1}));

    // Asked again from standard input: the answer is compared trimmed.
    QFile::resize(outputFile(QStringLiteral("raw.out")), 0);
    const Outcome answered =
        run({"/printer", "\"Raw\"", "/records", "2", "/password", "wrong", path}, "Open Sesame \n");
    EXPECT_EQ(answered.exitCode, 0) << answered.out.toStdString();
    // Standard output is not a terminal: the question goes to standard error.
    EXPECT_EQ(answered.err.count("Enter Password: "), 1);
    EXPECT_FALSE(answered.out.contains("Enter Password"));
    EXPECT_EQ(printedLabels(rasterise(waitForOutput(QStringLiteral("raw.out"), true))),
              phones({2}));

    QFile::resize(outputFile(QStringLiteral("raw.out")), 0);
    // Wrong answers cost four questions; the end of the input ends the questions at once.
    const Outcome wrong =
        run({"/printer", "\"Raw\"", "/password", "open sesame", path}, "a\nb\nc\nd\nOpen Sesame\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err.count("Enter Password: "), 4);
    EXPECT_EQ(wrong.out.count("Error: incorrect password"), 5);
    const Outcome ended = run({"/printer", "Raw", "/password", "open sesame", path});
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(ended.err.count("Enter Password: "), 1);
    EXPECT_EQ(ended.out.count("Error: incorrect password"), 2);
    EXPECT_TRUE(wrong.out.endsWith("\nError: failed to open the specified file\n"));
    EXPECT_FALSE(wrong.out.contains("Open Sesame"));
    expectNothingPrinted(QStringLiteral("raw.out"));
}

TEST_F(PrintedByLwprint, ABatchFilePrintsEachOfItsLines) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    const QString batch = work(QStringLiteral("three.txt"));
    QFile f(batch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray file = "\"" + sample().toUtf8() + "\"";
    f.write("/printer \"Raw\" /records 1 " + file + "\r\n/printer \"Raw\" /records 2 " + file +
            "\r\n/printer \"Raw\" /records 3-4 " + file + "\r\n");
    f.close();
    const Outcome r = run({QStringLiteral("/batch"), batch});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(r.out.count("File printed successfully"), 3);
    EXPECT_FALSE(r.out.contains("Error:"));
    // The device file holds the last job.
    EXPECT_EQ(printedLabels(rasterise(waitForOutput(QStringLiteral("raw.out"), true))),
              phones({3, 4}));
}

TEST_F(PrintedByLwprint, EachFailureIsItsErrorLinesAndStatusOneWithNothingPrinted) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    QFile source(sample());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile f(work(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return work(name);
    };
    auto offline = modSampleDocuments::makeAddressSheet(QString());
    modSampleDocuments::linkToDataSource(*offline, 1, work(QStringLiteral("gone/customers.mdb")),
                                         QStringLiteral("Customers"));
    struct Case {
        QString file;
        QByteArray lines; // after the banner
    };
    const Case cases[] = {
        {work(QStringLiteral("missing.lbw")),
         "Error: invalid filename '" + work(QStringLiteral("missing.lbw")).toUtf8() + "'"},
        {QStringLiteral(R"(C:\Labels\Address Labels.lbw)"),
         R"(Error: invalid filename 'C:\Labels\Address Labels.lbw')"},
        {put(QStringLiteral("garbage.lbw"), QByteArray(300, '\x7f')),
         "Error: unable to open document\nError: failed to open the specified file"},
        {put(QStringLiteral("cut.lbw"), whole.left(whole.size() / 2)),
         "Error: the document '" + work(QStringLiteral("cut.lbw")).toUtf8() +
             "' is damaged or cut short: its packed contents cannot be unpacked\nError: failed "
             "to open the specified file"},
        {write(offline, QStringLiteral("offline.lbw")), "Error: the data source cannot be opened"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome r = run({"/printer", "\"Raw\"", c.file});
        EXPECT_EQ(r.exitCode, 1);
        const QByteArray after = r.out.mid(kBanner.size() + 2);
        EXPECT_TRUE(r.out.startsWith("\n" + kBanner + "\n")) << r.out.toStdString();
        EXPECT_TRUE(after.trimmed().startsWith(c.lines)) << r.out.toStdString();
        for (const QByteArray &line : after.trimmed().split('\n'))
            EXPECT_TRUE(line.startsWith("Error: ")) << r.out.toStdString();
    }
    expectNothingPrinted(QStringLiteral("raw.out"));
}

TEST_F(PrintedByLwprint, AMistypedSwitchOrAPageRangeBeyondTheSheetPrintsNothing) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    struct Case {
        QStringList switches;
        QByteArray line; // the last line written
    };
    const Case cases[] = {
        {{"/records", "1-5", "/copeis", "2"}, "Error: invalid parameter /copeis"},
        {{"/pages", "3-9"}, "Error: invalid page range selection '3-9' - the print has 2 pages"},
        {{"/records", "1-3", "/pages", "2-2"},
         "Error: invalid page range selection '2-2' - the print has 1 page"},
        {{"/pages", "2-1"},
         "Error: invalid page range selection '2-1' - the first page comes after the last"},
        {{"/xcal", "0.5 furlongs"}, "Error: invalid X-calibration setting '0.5 furlongs'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.switches.join(' ').toStdString());
        const Outcome r = run(QStringList{"/printer", "Raw"} + c.switches << sample());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.endsWith("\n" + c.line + "\n")) << r.out.toStdString();
    }
    expectNothingPrinted(QStringLiteral("raw.out"));

    // The printer's name in another case and a calibration unit in capitals print.
    const Outcome r =
        run({"/printer", "raw", "/records", "1", "/xcal", "0.5 MM", "/pages", "1-1", sample()});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(printedLabels(rasterise(waitForOutput(QStringLiteral("raw.out"), true))),
              phones({1}));
}

namespace {
// The jobs of the queue the server has not finished with (pending, held, printing).
int activeJobs(const char *queue) {
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

// The state of the queue's newest job; IPP_JSTATE_PENDING when it has none.
ipp_jstate_t newestJobState(const char *queue) {
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int newest = -1;
    for (int i = 0; i < count; ++i)
        if (newest < 0 || jobs[i].id > jobs[newest].id) newest = i;
    const ipp_jstate_t state = newest < 0 ? IPP_JSTATE_PENDING : jobs[newest].state;
    cupsFreeJobs(count, jobs);
    return state;
}
} // namespace

TEST_F(PrintedByLwprint, AnInterruptedOrKilledRunCancelsItsJobOnTheServer) {
    // Every record of the shipping label, each label ten times over: a run long enough to be
    // stopped while its job is open on the server.
    const auto document = modSampleDocuments::makeShippingLabel(QString());
    const QString path = write(document, QStringLiteral("shipping.lbw"));
    ASSERT_EQ(activeJobs("Thermal"), 0);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QFile::resize(outputFile(QStringLiteral("thermal.out")), 0);
        QProcess process;
        start(process, {"/printer", "\"Thermal\"", "/records", "1-50", "/copies", "10", path});
        ASSERT_TRUE(process.waitForStarted());
        lwtest::pollUntil(
            [&] { return activeJobs("Thermal") != 0 || process.state() != QProcess::Running; },
            lwtest::kPrintJobWaitMs, 10);
        ASSERT_EQ(process.state(), QProcess::Running)
            << "the run ended before its job was seen: "
            << process.readAllStandardOutput().toStdString();
        ASSERT_EQ(activeJobs("Thermal"), 1);
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(lwtest::kStateWaitMs));
        // The signal ends the program as it would without lwprint's handler.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        // No job is left waiting for the rest of its data, and nothing of it printed.
        EXPECT_EQ(activeJobs("Thermal"), 0);
        EXPECT_EQ(newestJobState("Thermal"), IPP_JSTATE_CANCELED);
        expectNothingPrinted(QStringLiteral("thermal.out"));
    }
}

namespace {
// The documents the virtual printer behind the queue "Virtual" has received.
QStringList receivedDocuments() {
    return QDir(kServer + QStringLiteral("/ippeve"))
        .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// What a poppler tool writes of a PDF file (pdfinfo file, pdftotext file -).
QString popplerOutput(const QString &tool, const QStringList &arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(lwtest::kProgramWaitMs) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

// The queue "Virtual" prints as most desktops print today: an IPP Everywhere queue whose print
// server turns the PDF into what its driverless printer takes, through the distribution's
// filters. The shipped sheet arrives whole: two Letter pages, every record's name on its page.
TEST_F(PrintedByLwprint, TheSampleSheetArrivesWholeAtAnIppEverywherePrinter) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    const QStringList before = receivedDocuments();
    const Outcome r = run({QStringLiteral("/printer"), QStringLiteral("\"Virtual\""), sample()});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    ASSERT_TRUE(r.out.endsWith("\nFile printed successfully\n")) << r.out.toStdString();

    // The server has sent the job to the printer once it has completed it.
    const lwtest::PrintJob job = lwtest::waitForQueue("Virtual");
    ASSERT_TRUE(job.completed()) << job.describe();
    QString received;
    for (const QString &name : receivedDocuments())
        if (!before.contains(name)) received = kServer + QStringLiteral("/ippeve/") + name;
    ASSERT_FALSE(received.isEmpty()) << "the virtual printer received nothing: " << job.describe();
    // The printer has written the whole document before it answers the server.
    QFile document(received);
    const QByteArray bytes = document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray();
    ASSERT_TRUE(bytes.trimmed().endsWith("%%EOF")) << received.toStdString();

    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {received});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("\nPages: +2\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("\nPage size: +612 x 792 pts"))))
        << info.toStdString();
    const QStringList pages =
        popplerOutput(QStringLiteral("pdftotext"), {received, QStringLiteral("-")})
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    const QStringList firstNames = lwtest::sampleColumn(0), lastNames = lwtest::sampleColumn(1);
    ASSERT_EQ(firstNames.size(), 50);
    for (int record = 0; record < 50; ++record) {
        const QString person = firstNames[record] + QLatin1Char(' ') + lastNames[record];
        EXPECT_TRUE(pages[record < 30 ? 0 : 1].contains(person))
            << "record " << record + 1 << ": " << person.toStdString();
    }
}

namespace {
// Every job the server has had for the queue, finished or not.
int jobsEver(const char *queue) {
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

// The words of a PDF, as pdftotext reads them.
QString pdfWords(const QByteArray &pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    process.write(pdf);
    process.closeWriteChannel();
    if (!process.waitForFinished(lwtest::kProgramWaitMs)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}
} // namespace

// A stock whose labels reach past the Letter paper of the queue would print them cut off ("CELL
// CELL CE") or not at all: the run names the stock, the paper and the printer, sends the queue no
// job and exits 1. A stock that fills the paper to its edges prints every label whole.
TEST_F(PrintedByLwprint, AStockReachingPastThePaperSendsNoJobAndOneFillingItPrintsWhole) {
    for (const lwtest::PaperStock &c : lwtest::kPaperStocks) {
        SCOPED_TRACE(c.stock);
        const auto document = lwtest::paperStockDocument(c, QStringLiteral("Raw"));
        const QString path = write(document, QStringLiteral("stock.lbw"));
        QFile::resize(outputFile(QStringLiteral("raw.out")), 0);
        const int jobsBefore = jobsEver("Raw");
        const Outcome r = run({"/printer", "\"Raw\"", path});
        if (c.fits) {
            EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
            const QString words = pdfWords(waitForOutput(QStringLiteral("raw.out"), true));
            EXPECT_EQ(words, QStringList(c.rows * c.columns, lwtest::kPaperStockText).join(u' '));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\nThe stock \"" + QByteArray(c.stock) +
                                   "\" does not fit the paper (Letter, 8.500 x 11.000 in) of the "
                                   "printer \"Raw\": its labels reach past the paper's edges.\n\n"
                                   "Printing has been stopped.\n"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        // lwprint has ended: a job it sent would be on the server.
        EXPECT_EQ(jobsEver("Raw"), jobsBefore);
        EXPECT_EQ(QFileInfo(outputFile(QStringLiteral("raw.out"))).size(), 0);
    }
}

// A document whose blocks' sizes were edited, or one of whose blocks was removed, read otherwise
// than written: the sample with its designs' size 1 or 0, or without them, printed a blank page;
// its database's size 0 one label unmerged. Each edit is refused naming the part that cannot be
// read, or lacking, with nothing sent; an edit that loses nothing the print needs (the preview
// picture removed) prints the sample as the intact file does.
TEST_F(PrintedByLwprint, ABlockSizedWrongOrMissingRefusesTheDocumentOrPrintsItAsWritten) {
    ASSERT_EQ(run({QStringLiteral("/help")}).exitCode, 0);
    const QString text = modFileOperations::readUnicodeFile(sample());
    for (const char *name :
         {"SNAPSHOT", "PAGESET", "DOC_SETTINGS", "DATABASE", "PRINT_CONTEXT", "DESIGNS"})
        ASSERT_GE(lwtest::findBlock(text, QString::fromLatin1(name)).start, 0) << name;
    const auto sizeOf = [&](const char *name) {
        return lwtest::findBlock(text, QString::fromLatin1(name)).size;
    };
    const auto without = [&](const char *name) {
        const lwtest::BlockSpan block = lwtest::findBlock(text, QString::fromLatin1(name));
        return QString(text).remove(block.start, block.length);
    };
    const Outcome intact = run({"/printer", "\"Raw\"", sample()});
    ASSERT_EQ(intact.exitCode, 0) << intact.out.toStdString();
    const std::vector<QImage> intactPages =
        rasterise(waitForOutput(QStringLiteral("raw.out"), true));
    ASSERT_EQ(printedLabels(intactPages).size(), 50);

    const QByteArray damaged = "' is damaged or cut short in its part '";
    struct Case {
        const char *name;
        QString text;
        QByteArray said; // after "Error: the document '<path>"; "" for printed as the intact file
    };
    const Case cases[] = {
        {"DESIGNS SIZE=1", lwtest::resized(text, "DESIGNS", 1), damaged + "DESIGNS'"},
        {"DESIGNS SIZE=0", lwtest::resized(text, "DESIGNS", 0), damaged + "DESIGNS'"},
        {"DESIGNS removed", without("DESIGNS"), "' is damaged: its part 'DESIGNS' is missing"},
        {"DATABASE SIZE=0", lwtest::resized(text, "DATABASE", 0), damaged + "DATABASE'"},
        {"PRINT_CONTEXT +200",
         lwtest::resized(text, "PRINT_CONTEXT", sizeOf("PRINT_CONTEXT") + 200),
         damaged + "PRINT_CONTEXT'"},
        {"PAGESET SIZE=0", lwtest::resized(text, "PAGESET", 0), damaged + "PAGESET'"},
        {"PAGESET SIZE=1", lwtest::resized(text, "PAGESET", 1), damaged + "PAGESET'"},
        {"SNAPSHOT +200", lwtest::resized(text, "SNAPSHOT", sizeOf("SNAPSHOT") + 200),
         damaged + "SNAPSHOT'"},
        {"DOC_SETTINGS +200", lwtest::resized(text, "DOC_SETTINGS", sizeOf("DOC_SETTINGS") + 200),
         damaged + "DOC_SETTINGS'"},
        {"SNAPSHOT removed", without("SNAPSHOT"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = work(QStringLiteral("edited.lbw"));
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, c.text));
        QFile::resize(outputFile(QStringLiteral("raw.out")), 0);
        const int jobsBefore = jobsEver("Raw");
        const Outcome r = run({"/printer", "\"Raw\"", path});
        if (c.said.isEmpty()) {
            EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
            const std::vector<QImage> pages =
                rasterise(waitForOutput(QStringLiteral("raw.out"), true));
            ASSERT_EQ(pages.size(), intactPages.size());
            for (size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(pages[i] == intactPages[i]) << i;
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("\nError: the document '" + path.toUtf8() + c.said +
                                   "\nError: failed to open the specified file\n"))
            << r.out.toStdString();
        EXPECT_EQ(jobsEver("Raw"), jobsBefore);
        EXPECT_EQ(QFileInfo(outputFile(QStringLiteral("raw.out"))).size(), 0);
    }
}

// A label of a 4 x 1 in stock with two texts and a Code 128, printed on the thermal queue. An
// older file names no orientation: it prints as one saying portrait, byte for byte, both texts
// with the symbol (it went out as the symbol alone 670 dots down the 203-dot label). An orientation
// that is neither portrait (1) nor landscape (2) is a damaged page set-up: refused, nothing sent.
TEST_F(PrintedByLwprint,
       APageWithoutOrientationPrintsPortraitOnTheThermalQueueAndAnOtherIsRefused) {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 1000), QString());
    modSampleDocuments::addText(*document, QStringLiteral("NORTH"), 12, 100, 50, 1500, 300);
    modSampleDocuments::addText(*document, QStringLiteral("SOUTH"), 12, 100, 550, 1500, 300);
    modSampleDocuments::addCode128(*document, QStringLiteral("LW-4X1"), QStringLiteral("LW-4X1"),
                                   2000, 100, 500);
    const QString text = modFileOperations::readUnicodeFile(write(document, "portrait.lbw"));
    ASSERT_TRUE(text.contains("<PageOrientation>1</PageOrientation>"));
    const QString portrait = work(QStringLiteral("portrait.lbw"));
    ASSERT_EQ(run({"/printer", "\"Thermal\"", portrait}).exitCode, 0);
    const QByteArray stated = waitForOutput(QStringLiteral("thermal.out"), false);
    // Three objects on the 203-dot label: each a picture (GW x,y,bytes,rows) or the printer's
    // symbol (B x,y,...), none reaching below it.
    int objects = 0;
    const QRegularExpression command(QStringLiteral("\r\n(GW|B)(\\d+),(\\d+),(\\d+),(\\d+),"));
    for (auto m = command.globalMatch(QString::fromLatin1(stated)); m.hasNext(); ++objects) {
        const QRegularExpressionMatch c = m.next();
        const int bottom =
            c.captured(3).toInt() + (c.captured(1) == "GW" ? c.captured(5).toInt() : 0);
        EXPECT_LE(bottom, 203) << c.captured(0).toStdString();
    }
    EXPECT_EQ(objects, 3) << stated.left(200).toStdString();

    const auto print = [&](const QString &element) {
        const QString path = work(QStringLiteral("edited.lbw"));
        EXPECT_TRUE(
            modFileOperations::writeUnicodeFile(path, lwtest::withOrientation(text, element)));
        QFile::resize(outputFile(QStringLiteral("thermal.out")), 0);
        return run({"/printer", "\"Thermal\"", path});
    };
    const Outcome none = print(QString());
    EXPECT_EQ(none.exitCode, 0) << none.out.toStdString();
    EXPECT_EQ(waitForOutput(QStringLiteral("thermal.out"), false), stated);

    for (const char *value : {"-1e308", "0", "3", "1.5", "Portrait"}) {
        SCOPED_TRACE(value);
        const Outcome r = print(
            QStringLiteral("<PageOrientation>%1</PageOrientation>\r\n").arg(QLatin1String(value)));
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("\nError: the document '" +
                                   work(QStringLiteral("edited.lbw")).toUtf8() +
                                   "' is damaged or cut short in its part 'PAGESET'\nError: "
                                   "failed to open the specified file\n"))
            << r.out.toStdString();
        expectNothingPrinted(QStringLiteral("thermal.out"));
    }
}

// A landscape page of a 4 x 6 in stock on the thermal queue, whose media is 4 x 6 in: the
// printer prints the page as the job's header declares it, unturned, so every object goes where
// the portrait page puts it. It was moved up by the media's width less the page's height: the
// text at the top fell off the label, the others went 2 in too high.
TEST_F(PrintedByLwprint, ALandscapePageOnTheThermalQueuePrintsEveryObjectWhereThePortraitOneDoes) {
    QByteArray sent[2];
    for (const int32_t orientation : {1, 2}) {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 6000), QString());
        modSampleDocuments::addText(*document, QStringLiteral("TOP"), 12, 100, 100, 1500, 300);
        modSampleDocuments::addText(*document, QStringLiteral("BOTTOM"), 12, 100, 5500, 1500, 300);
        modSampleDocuments::addCode128(*document, QStringLiteral("LW-4X6"),
                                       QStringLiteral("LW-4X6"), 2000, 3000, 500);
        document->getPageSettings()->getTemplateInfo()->setPageOrientation(orientation);
        const QString path = write(document, QStringLiteral("turned.lbw"));
        QFile::resize(outputFile(QStringLiteral("thermal.out")), 0);
        const Outcome r = run({"/printer", "\"Thermal\"", path});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        sent[orientation - 1] = waitForOutput(QStringLiteral("thermal.out"), false);
    }
    // The portrait page: the three objects, each on the 1218-dot label where it was placed.
    const QRegularExpression command(QStringLiteral("\r\n(GW|B)(\\d+),(\\d+),"));
    QList<int> tops;
    for (auto m = command.globalMatch(QString::fromLatin1(sent[0])); m.hasNext();)
        tops << m.next().captured(3).toInt();
    std::sort(tops.begin(), tops.end());
    ASSERT_EQ(tops.size(), 3) << sent[0].left(200).toStdString();
    EXPECT_NEAR(tops[0], 20, 4);   // 100 mils
    EXPECT_NEAR(tops[1], 609, 40); // the symbol about 3000 mils down
    EXPECT_NEAR(tops[2], 1117, 4); // 5500 mils
    EXPECT_EQ(sent[1], sent[0]);
}
