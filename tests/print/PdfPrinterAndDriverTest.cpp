#include "FakePrinters.h"
#include "TestSupport.h"
#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "platform/spooler/RawJobs.h"
#include "print/clsPrinterSettings.h"
#include "print/modDevMode.h"
#include "print/modPrinterDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

// The draw context holds a document of the document layer; here a stand-in that owns printer
// settings, reached through the accessor the document layer hands over.
class clsDocument {
public:
    std::shared_ptr<clsPrinterSettings> settings;
};

using lwtest::FakePrinters;

namespace {
std::shared_ptr<clsPrinterSettings> settingsOf(const clsDocument &document) {
    return document.settings;
}

struct PdfFolder {
    QTemporaryDir dir;
    PdfFolder() { qputenv("LABELWRIGHT_PDF_DIR", dir.path().toLocal8Bit()); }
    ~PdfFolder() { qunsetenv("LABELWRIGHT_PDF_DIR"); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};
// A disk that takes no file beyond the size, for the length of a test: writes past it fail
// (with the signal it would raise ignored), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// A picture of noise: a page holding it is far larger than the limits below.
QImage noise(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, state >> 8);
        }
    return image;
}

// A picture a PDF file holds: its size, its compression and, when deflated, its samples.
struct PdfImage {
    int width = 0, height = 0;
    QByteArray filter;
    QByteArray pixels;
};
std::vector<PdfImage> imagesOf(const QByteArray &pdf) {
    std::vector<PdfImage> images;
    static const QRegularExpression dictionary(
        QStringLiteral("/Subtype /Image\\s*/Width (\\d+)\\s*/Height (\\d+)[^>]*/Filter /(\\w+)"));
    const QString text = QString::fromLatin1(pdf);
    for (auto it = dictionary.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        PdfImage image;
        image.width = match.captured(1).toInt();
        image.height = match.captured(2).toInt();
        image.filter = match.captured(3).toLatin1();
        const qsizetype start = pdf.indexOf("stream\n", match.capturedEnd()) + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (image.filter == "FlateDecode" && start > 7 && end > start) {
            const QByteArray packed = pdf.mid(start, end - start);
            uLongf size = uLongf(image.width) * uLongf(image.height) * 3;
            image.pixels.resize(qsizetype(size));
            if (uncompress(reinterpret_cast<Bytef *>(image.pixels.data()), &size,
                           reinterpret_cast<const Bytef *>(packed.constData()),
                           uLong(packed.size())) != Z_OK)
                image.pixels.clear();
            else
                image.pixels.resize(qsizetype(size));
        }
        images.push_back(image);
    }
    return images;
}
} // namespace

TEST(PdfPrinter, IsThereWithoutAPrintServer) {
    spooler::resetPrinters();
    modLBD::forgetDefaultPrinterName();
    EXPECT_EQ(modLBD::lbdGetPrinterNames(), QStringList({"Labelwright PDF"}));
    EXPECT_EQ(spooler::defaultPrinterName(), QStringLiteral("Labelwright PDF"));
    EXPECT_EQ(modLBD::lbdGetDefaultPrinterName(), QStringLiteral("Labelwright PDF"));
    clsPrinterSettings s;
    EXPECT_EQ(s.getPrinterName(), QStringLiteral("Labelwright PDF"));
    EXPECT_EQ(s.getPrinterType(), -1);
    EXPECT_EQ(s.getPaperNumber(), 1);
    EXPECT_EQ(s.getBinNumber(), 7);
    EXPECT_EQ(s.getPrintDPI(), 300);
    EXPECT_EQ(s.getPaperNames(), QStringList({"Letter", "Legal", "Executive", "A4", "A5", "A6"}));
    EXPECT_EQ(s.getPaperMetrics(9)->width(), 8268);
    EXPECT_EQ(s.getPaperMetrics(9)->left_offset(), 0);
}

TEST(PdfPrinter, WritesNumberedFilesNamedAfterTheDocument) {
    PdfFolder folder;
    spooler::resetPrinters();
    const auto printer = spooler::currentPrinter();
    ASSERT_EQ(printer->deviceName(), QStringLiteral("Labelwright PDF"));
    printer->setPaperSize(9);
    for (int i = 0; i < 2; ++i) {
        printer->setDocumentName(QStringLiteral("/some/where/Shelf labels.lbw"));
        ASSERT_TRUE(printer->printText(QStringLiteral("Shelf")));
        ASSERT_TRUE(printer->newPage());
        ASSERT_TRUE(printer->printText(QStringLiteral("Shelf 2")));
        // A page ended right before the document ends adds no blank page.
        ASSERT_TRUE(printer->newPage());
        ASSERT_TRUE(printer->endDoc());
    }
    EXPECT_EQ(folder.files(), QStringList({"Shelf labels-1.pdf", "Shelf labels.pdf"}));
    QFile pdf(QDir(folder.dir.path()).filePath(QStringLiteral("Shelf labels.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Two pages of A4 (595 x 842 points).
    EXPECT_EQ(bytes.count("/MediaBox [0 0 595"), 2);

    // The whole name of the document: a backslash is a character of a name like any other.
    printer->setDocumentName(QStringLiteral("/some/where/Q3\\Q4 shelf.lbw"));
    ASSERT_TRUE(printer->printText(QStringLiteral("Q3")));
    ASSERT_TRUE(printer->endDoc());
    EXPECT_EQ(folder.files(),
              QStringList({"Q3\\Q4 shelf.pdf", "Shelf labels-1.pdf", "Shelf labels.pdf"}));

    // A killed document leaves nothing.
    printer->setDocumentName(QStringLiteral("Dropped"));
    ASSERT_TRUE(printer->printText(QString()));
    EXPECT_TRUE(printer->killDoc());
    EXPECT_EQ(folder.files().size(), 3);
}

// The files the PDF printer writes are made as any new file of the user's: readable and writable
// as the umask leaves them, not private to the user because they were first written under a
// temporary name. So are the files of raw jobs.
TEST(PdfPrinter, ItsFilesHaveThePermissionsTheUmaskGives) {
    struct Case {
        mode_t umask;
        QFileDevice::Permissions permissions;
    };
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser;
    const Case cases[] = {
        {022, owner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {002, owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther},
        {077, owner},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.umask);
        PdfFolder folder;
        spooler::resetPrinters();
        const mode_t saved = ::umask(c.umask);
        const auto printer = spooler::currentPrinter();
        printer->setDocumentName(QStringLiteral("Étiquettes.lbw"));
        const bool printed = printer->printText(QStringLiteral("Größe")) && printer->endDoc();
        const int32_t raw = spooler::openPrinter(QStringLiteral("Labelwright PDF"));
        const bool sent = spooler::startDocPrinter(raw, QStringLiteral("Étiquettes.lbw")) &&
                          spooler::writePrinter(raw, "N\r\nP1\r\n") == 7 &&
                          spooler::endDocPrinter(raw);
        spooler::closePrinter(raw);
        ::umask(saved);
        ASSERT_TRUE(printed);
        ASSERT_TRUE(sent);
        ASSERT_EQ(folder.files(), QStringList({"Étiquettes.pdf", "Étiquettes.prn"}));
        for (const QString &file : folder.files())
            EXPECT_EQ(QFileInfo(QDir(folder.dir.path()).filePath(file)).permissions(),
                      c.permissions)
                << file.toStdString();
    }
}

// Output that cannot be written whole fails with the file system's reason and leaves no file
// under the job's name, nor a temporary one: a document cut short, a finished PDF copied into a
// full folder, a raw job that does not fit.
TEST(PdfPrinter, AFullDiskFailsTheJobAndLeavesNoIncompleteFile) {
    PdfFolder folder;
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    spooler::resetPrinters();
    const auto printer = spooler::currentPrinter();
    const QImage picture = noise(300);
    QString bigPdf = QDir(temp.path()).filePath(QStringLiteral("whole.pdf"));
    {
        devices::PrinterDevice device;
        ASSERT_TRUE(device.startDoc(bigPdf));
        device.dc().drawImage(QRect(0, 0, 600, 600), picture, picture.rect());
        ASSERT_TRUE(device.endDoc());
        ASSERT_GT(QFileInfo(bigPdf).size(), 40000);
    }
    const QStringList leftInTemp = QDir(temp.path()).entryList(QDir::Files);

    struct Case {
        const char *name;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"a drawn document cut short",
         [&] {
             printer->setDocumentName(QStringLiteral("Cut"));
             return printer->paintPicture(picture, 0, 0, 2000, 2000) && printer->endDoc();
         }},
        {"a whole PDF copied into a full folder",
         [&] {
             spooler::JobSettings settings;
             settings.title = QStringLiteral("Copied");
             return printer->driver().submitPdf(bigPdf, settings);
         }},
        {"a raw job that does not fit",
         [&] {
             const int32_t h = spooler::openPrinter(QStringLiteral("Labelwright PDF"));
             bool ok = spooler::startDocPrinter(h, QStringLiteral("Raw"));
             for (int i = 0; ok && i < 40; ++i)
                 ok = spooler::writePrinter(h, QByteArray(1000, 'x')) == 1000;
             ok = spooler::endDocPrinter(h) && ok;
             spooler::closePrinter(h);
             return ok;
         }},
    };
    for (const Case &c : cases) {
        spooler::takeJobFailure();
        bool ok = true;
        {
            FileSizeLimit full(12288);
            ok = c.run();
        }
        EXPECT_FALSE(ok) << c.name;
        // The file system's own reason, as a full disk would give its "No space left on device".
        EXPECT_EQ(spooler::takeJobFailure(), "File too large") << c.name;
        EXPECT_EQ(folder.files(), QStringList()) << c.name;
        EXPECT_TRUE(QDir(folder.dir.path()).entryList(QDir::Hidden | QDir::Files).isEmpty())
            << c.name;
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), leftInTemp) << c.name;
    }
    // Without the limit the same jobs are written whole.
    printer->setDocumentName(QStringLiteral("Whole"));
    ASSERT_TRUE(printer->paintPicture(picture, 0, 0, 2000, 2000));
    EXPECT_TRUE(printer->endDoc());
    EXPECT_EQ(folder.files(), QStringList({"Whole.pdf"}));
    qputenv("TMPDIR", savedTemp);
    if (savedTemp.isEmpty()) qunsetenv("TMPDIR");
}

TEST(PdfPrinter, TellsTheConsoleWhereEachFileWent) {
    // Without a language store the English notice has its values filled in.
    modMisc::setLocalizer(nullptr);
    PdfFolder folder;
    spooler::resetPrinters();
    modLBD::installPrinterServices();
    const auto printer = spooler::currentPrinter();
    printer->setDocumentName(QStringLiteral("Notice.lbw"));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(printer->printText(QStringLiteral("Notice")));
    ASSERT_TRUE(printer->endDoc());
    const int32_t h = spooler::openPrinter(QStringLiteral("Labelwright PDF"));
    ASSERT_TRUE(spooler::startDocPrinter(h, QStringLiteral("Notice.lbw")));
    spooler::writePrinter(h, "N\r\n");
    ASSERT_TRUE(spooler::endDocPrinter(h));
    spooler::closePrinter(h);
    const QString written = QString::fromStdString(testing::internal::GetCapturedStdout());
    const QDir dir(folder.dir.path());
    // The raw job's file holds the printer's own commands, not a PDF.
    EXPECT_EQ(written, QStringLiteral("The PDF file was written to %1.\n"
                                      "The printer commands were written to %2.\n")
                           .arg(dir.filePath(QStringLiteral("Notice.pdf")),
                                dir.filePath(QStringLiteral("Notice.prn"))));
}

TEST(PrinterObject, DrawsWithItsOriginAtThePrintableCorner) {
    // Letter with unprintable margins of 1/4 in at the sides and 1/6 in at the top and bottom.
    QTemporaryDir dir;
    auto office = lwtest::sheetPrinter(QStringLiteral("Office"));
    office->keptPdf = dir.filePath(QStringLiteral("job.pdf"));
    FakePrinters printers({office});
    const auto printer = spooler::printers().first();
    printer->setScaleMode(devices::vbTwips);
    QImage inch(10, 10, QImage::Format_RGB32);
    inch.fill(Qt::black);
    ASSERT_TRUE(printer->paintPicture(inch, 0, 0, 1440, 1440)); // one inch at the origin
    ASSERT_TRUE(printer->endDoc());

    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", office->keptPdf,
                                              dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(lwtest::kProgramWaitMs));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_EQ(page.size(), QSize(850, 1100)); // the whole sheet at 100 dpi
    const auto black = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    EXPECT_FALSE(black(10, 10));  // the sheet's corner lies in the margins
    EXPECT_FALSE(black(20, 40));  // left of the printable area
    EXPECT_FALSE(black(40, 12));  // above it
    EXPECT_TRUE(black(27, 19));   // the printable corner
    EXPECT_TRUE(black(123, 115)); // an inch further
    EXPECT_FALSE(black(128, 60));
}

TEST(PdfPrinter, SymbolsAndOneBitPicturesAreStoredExactlyPhotographsCompressed) {
    QTemporaryDir dir;
    auto office = lwtest::sheetPrinter(QStringLiteral("Office"));
    office->keptPdf = dir.filePath(QStringLiteral("job.pdf"));
    FakePrinters printers({office});
    const auto printer = spooler::printers().first();
    printer->setScaleMode(devices::vbTwips);
    // Bars of 1 to 3 pixels as a symbol drawn into a picture has them, and the same as a one-bit
    // picture, beside a photograph.
    QImage bars(300, 150, QImage::Format_RGB32);
    bars.fill(Qt::white);
    for (int x = 10, width = 1; x + width < 290; x += 2 * width, width = width % 3 + 1)
        for (int y = 0; y < 150; ++y)
            for (int w = 0; w < width; ++w) bars.setPixel(x + w, y, qRgb(0, 0, 0));
    ASSERT_TRUE(printer->paintPicture(bars, 0, 0, 1440, 720));
    ASSERT_TRUE(
        printer->paintPicture(bars.convertToFormat(QImage::Format_Mono), 0, 1440, 1440, 720));
    ASSERT_TRUE(printer->paintPicture(noise(300), 2880, 0, 1440, 1440));
    ASSERT_TRUE(printer->endDoc());

    QFile file(office->keptPdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The pictures the file holds: the photograph alone is compressed with losses; both
    // symbols are stored without losses and read back as the picture they came from.
    const auto images = imagesOf(pdf);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(pdf.count("/DCTDecode"), 1);
    int symbols = 0;
    for (const PdfImage &image : images) {
        if (image.width != 300 || image.height != 150) continue;
        ++symbols;
        EXPECT_EQ(image.filter, "FlateDecode");
        ASSERT_EQ(image.pixels.size(), 300 * 150 * 3);
        int differ = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 300; ++x) {
                const auto at = (y * 300 + x) * 3;
                differ += qRgb(uchar(image.pixels[at]), uchar(image.pixels[at + 1]),
                               uchar(image.pixels[at + 2])) != bars.pixel(x, y);
            }
        EXPECT_EQ(differ, 0);
    }
    EXPECT_EQ(symbols, 2);
}

TEST(PdfPrinter, RawJobsBecomeFilesOneWritePerCommand) {
    PdfFolder folder;
    spooler::resetPrinters();
    EXPECT_EQ(spooler::openPrinter(QStringLiteral("No such printer")), 0);
    const int32_t h = spooler::openPrinter(QStringLiteral("Labelwright PDF"));
    ASSERT_GT(h, 0);
    EXPECT_EQ(spooler::writePrinter(h, "N\r\n"), 0); // no document yet
    ASSERT_TRUE(spooler::startDocPrinter(h, QStringLiteral("Raw.lbw")));
    ASSERT_TRUE(spooler::startPagePrinter(h));
    EXPECT_EQ(spooler::writePrinter(h, "N\r\n"), 3);
    EXPECT_EQ(spooler::writePrinter(h, "P1\r\n"), 4);
    EXPECT_TRUE(spooler::endPagePrinter(h));
    EXPECT_TRUE(spooler::endDocPrinter(h));
    EXPECT_TRUE(spooler::closePrinter(h));
    EXPECT_FALSE(spooler::closePrinter(h)); // a closed handle is refused
    EXPECT_EQ(spooler::writePrinter(h, "x"), 0);
    const int32_t next = spooler::openPrinter(QStringLiteral("Labelwright PDF"));
    EXPECT_NE(next, h); // never the number of an earlier job
    spooler::closePrinter(next);

    QFile prn(QDir(folder.dir.path()).filePath(QStringLiteral("Raw.prn")));
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    EXPECT_EQ(prn.readAll(), QByteArray("N\r\nP1\r\n"));
}

TEST(DrawContext, AnswersThermalForADocumentOnAnEpl2Printer) {
    FakePrinters printers(
        {lwtest::sheetPrinter(QStringLiteral("Office")),
         lwtest::sheetPrinter(QStringLiteral("Labels"), QStringLiteral("Eltron TLP2844"))});
    modLBD::installDocumentPrinterType(settingsOf);
    auto document = std::make_shared<clsDocument>();
    document->settings = std::make_shared<clsPrinterSettings>();
    clsDrawContext context;
    context.setDocument(document);
    context.setDrawMode(1);
    context.getDeviceInfo()->setDeviceType(1);
    EXPECT_FALSE(context.isThermalPrinter()); // Office

    ASSERT_TRUE(document->settings->selectPrinter(QStringLiteral("Labels")));
    EXPECT_TRUE(context.isThermalPrinter());
    context.setDrawMode(0);
    EXPECT_FALSE(context.isThermalPrinter()); // design drawing
    context.setDrawMode(1);
    context.getDeviceInfo()->setDeviceType(0);
    EXPECT_FALSE(context.isThermalPrinter()); // a picture
    context.getDeviceInfo()->setDeviceType(1);
    document->settings.reset();
    EXPECT_FALSE(context.isThermalPrinter()); // no settings: no printer
    modLBD::installDocumentPrinterType(nullptr);
}

TEST(DriverSettings, ConfirmedSettingsBecomeTheUsersDefaults) {
    FakePrinters printers({lwtest::sheetPrinter(QStringLiteral("Office"))});
    const QString ini = modFilePaths::getPreferencesFilePath();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    QFile::remove(ini);
    modLBD::PrinterObject p;
    ASSERT_TRUE(modLBD::lbdSelectPrinter(p, QStringLiteral("Office")));

    // Cancelled: nothing changes, nothing is stored.
    const auto cancel = [](const QString &, const modDevMode::DevMode &, modDevMode::DevMode &) {
        return false;
    };
    EXPECT_FALSE(modDevMode::lbdShowPrinterPropertiesDialog(cancel, p));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(p->paperSize(), 1);

    QString shownFor;
    const auto confirm = [&](const QString &name, const modDevMode::DevMode &in,
                             modDevMode::DevMode &out) {
        shownFor = name;
        EXPECT_EQ(in.fields, 0x1FFFFFFFu);
        EXPECT_EQ(in.paperSize, 1);
        out.paperSize = 9;
        out.defaultSource = 4;
        out.orientation = 2;
        out.duplex = 3;
        out.copies = 99; // more than the printer takes
        return true;
    };
    EXPECT_TRUE(modDevMode::lbdShowPrinterPropertiesDialog(confirm, p));
    EXPECT_EQ(shownFor, QStringLiteral("Office"));
    EXPECT_EQ(p->paperSize(), 9);
    EXPECT_EQ(p->copies(), 1);

    // A printer object made later, in this process or the next, starts from them.
    spooler::resetPrinters();
    const auto fresh = spooler::printers().first();
    EXPECT_NE(fresh, p);
    EXPECT_EQ(fresh->paperSize(), 9);
    EXPECT_EQ(fresh->paperBin(), 4);
    EXPECT_EQ(fresh->orientation(), 2);
    EXPECT_EQ(fresh->duplex(), 3);
    EXPECT_EQ(fresh->copies(), 1);
    QFile::remove(ini);

    modLBD::PrinterObject none;
    EXPECT_TRUE(modDevMode::lbdShowPrinterPropertiesDialog(confirm, none)); // nothing shown
}

TEST(DriverSettings, Platform) {
    EXPECT_EQ(modPrinterDriver::getWinPlatformName(), QStringLiteral("WinNT"));
    EXPECT_TRUE(modPrinterDriver::isWinNT());
    EXPECT_FALSE(modPrinterDriver::isWin9X());
    EXPECT_GT(modPrinterDriver::GetWinMajorVersion(), 4);
    {
        FakePrinters none({});
        EXPECT_FALSE(modPrinterDriver::isPrinterInstalled());
    }
    EXPECT_TRUE(modPrinterDriver::isPrinterInstalled()); // the PDF printer
}

TEST(PrinterList, KeptForTheProcessTheServerIsAskedOnce) {
    // A source that counts how often the print server would be asked, over drivers that count
    // the questions about each printer.
    struct CountingDriver : lwtest::FakeDriver {
        using FakeDriver::FakeDriver;
        bool isReachable() const override {
            ++asked;
            return true;
        }
        mutable int asked = 0;
    };
    const auto office = std::make_shared<CountingDriver>("Office");
    int listings = 0;
    spooler::setPrinterSource([&](QString &defaultName) {
        ++listings;
        defaultName = "Office";
        return std::vector<std::shared_ptr<spooler::PrinterDriver>>{office};
    });
    spooler::resetPrinters();
    const auto lookUp = [] {
        for (int line = 0; line < 5; ++line) {
            EXPECT_EQ(spooler::printers().size(), 1);
            EXPECT_EQ(spooler::defaultPrinterName(), "Office");
            EXPECT_TRUE(spooler::printers().first()->driver().isReachable());
        }
    };
    spooler::keepPrinterList(true);
    lookUp();
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(office->asked, 1);
    // A job still goes through to the printer's own driver.
    spooler::JobSettings job;
    EXPECT_TRUE(spooler::printers().first()->driver().submitPdf(QString(), job));
    EXPECT_EQ(office->jobs.size(), 1u);

    // Off, as the designer runs: every listing asks again.
    spooler::keepPrinterList(false);
    listings = 0;
    office->asked = 0;
    lookUp();
    EXPECT_EQ(listings, 15);
    EXPECT_EQ(office->asked, 5);
    spooler::setPrinterSource(nullptr);
    spooler::resetPrinters();
}
