/*
 * Supplies the preview tests with documents to show, a way to print them for real, and the means
 * to compare the two results. A test builds a document, writes it into the fixture's temporary
 * folder, has the lwprint program print it to PDF, and turns those PDFs into images. The images
 * are then compared by pixel difference and by reading their Code 128 symbols. The fixture also
 * puts scripted messages and dialogs in place of the real ones and counts page renders.
 */
#include "PreviewTestSupport.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "platform/ui/MessageService.h"
#include "print/clsPrintOptions.h"
#include "samples/modSampleDocuments.h"
#include "startup/modStartup.h"

#include "WaitBounds.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cstdlib>

namespace prevtest {
// Runs once before the suite's first test, so the process set-up and class registration are shared
// by its tests, while preferences and scripted services are made anew for each.
void PreviewFixture::SetUpTestSuite() {
    modStartup::prepareProcess({});
    modSampleDocuments::registerClasses();
}

void PreviewFixture::SetUp() {
    // A failure here leaves SetUp at once and the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(folder.isValid());
    modMisc::createPreferences();
    messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    runner = std::make_shared<common::ScriptedDialogRunner>();
    common::setDialogRunner(runner);
}

// The returned function captures the fixture and must not be called after it is gone. Each call
// adds one to renders before handing over to the engine, so a test can zero the counter and then
// check how many renders an action caused.
modPreviewRendering::PageRenderer PreviewFixture::countedRenderer() {
    return [this](const std::shared_ptr<clsDocument> &document,
                  const std::shared_ptr<devices::Surface> &picture,
                  const std::shared_ptr<clsDBRecordset> &records, int32_t first, int32_t last,
                  int32_t side, bool prompts) {
        ++renders;
        return modPreviewRendering::renderWithEngine(document, picture, records, first, last, side,
                                                     prompts);
    };
}

void PreviewFixture::TearDown() {
    common::setDialogRunner(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
}

QStringList PreviewFixture::shownTitles() const {
    QStringList titles;
    for (const auto &m : messages->shown()) titles << m.title;
    return titles;
}

QString PreviewFixture::writeDocument(const std::shared_ptr<clsDocument> &document,
                                      const QString &name) {
    const QString path = folder.filePath(name);
    // A fatal ASSERT needs a void function, so a failed write is only recorded and the path is
    // returned regardless.
    EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
    return path;
}

QStringList PreviewFixture::printedFiles(const QString &path, const QStringList &switches) {
    // The number keeps rising for the life of the process, giving each call its own output folder;
    // the listing below then finds only the files of this run.
    static int run = 0;
    const QString out = folder.filePath(QStringLiteral("printed-%1").arg(++run));
    QDir().mkpath(out);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LABELWRIGHT_HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("LABELWRIGHT_PDF_DIR"), out);
    // Points the CUPS client at a socket name inside the temporary folder, so the run does not
    // depend on the machine's own print queues.
    environment.insert(QStringLiteral("CUPS_SERVER"), folder.filePath(QStringLiteral("none.sock")));
    // A leak report at exit would make the exit code nonzero in a sanitizer build and fail the
    // check below.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess lwprint;
    lwprint.setProcessEnvironment(environment);
    lwprint.start(modFilePaths::getApplicationFolder() + QStringLiteral("/lwprint"),
                  switches + QStringList{path});
    EXPECT_TRUE(lwprint.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_EQ(lwprint.exitCode(), 0) << lwprint.readAllStandardOutput().toStdString();
    // One file a job (a document spooling each page makes several): "name.pdf", "name-1.pdf"...
    QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // Shorter names come first, which gives job order: name.pdf, name-1.pdf, name-2.pdf,
    // name-10.pdf. Sorting by text alone would put name-10.pdf before name-2.pdf, and name-1.pdf
    // before name.pdf.
    std::sort(pdfs.begin(), pdfs.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    EXPECT_FALSE(pdfs.isEmpty());
    for (QString &pdf : pdfs) pdf = QDir(out).filePath(pdf);
    return pdfs;
}

// Returns the pages of all jobs in one list, in the order of the PDFs and then of their pages. The
// PNGs vanish with the temporary folder on return; the images are already loaded by then.
std::vector<QImage> rasterise(const QStringList &pdfs, int dpi) {
    std::vector<QImage> pages;
    QTemporaryDir out;
    int job = 0;
    for (const QString &pdf : pdfs) {
        // A prefix for each job, such as job001-, keeps its pages apart from those of earlier jobs
        // in the shared folder.
        const QString prefix = QStringLiteral("job%1-").arg(++job, 3, 10, QLatin1Char('0'));
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                      QStringLiteral("no"), QStringLiteral("-r"), QString::number(dpi),
                      QStringLiteral("-png"), pdf, out.filePath(prefix)});
        EXPECT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
        QStringList pngs =
            QDir(out.path()).entryList({prefix + QStringLiteral("*.png")}, QDir::Files);
        // Sorting by text is enough here because pdftoppm pads page numbers with zeros to equal
        // width.
        std::sort(pngs.begin(), pngs.end());
        for (const QString &png : pngs)
            pages.push_back(QImage(out.filePath(png)).convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

QString decodeCode128(const QImage &picture) {
    // Modules of one pixel made three pixels wide, and a quiet zone around the symbol, as a
    // reader expects.
    const QImage big = picture.width() < 400 ? picture.scaled(picture.size() * 3) : picture;
    // The 80 extra pixels leave a white border of 40 on every side.
    QImage framed(big.size() + QSize(80, 80), QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(40, 40, big);
    const QImage gray = framed.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels of gray, which must stay alive until the read is done.
    // The row length is passed because QImage pads rows to four bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryDownscale(false); // its downscaling can abort on an internal assertion
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // An empty string means that no symbol was read, which callers use to count the successful
    // reads.
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

std::shared_ptr<clsDocument> mergedSheet() {
    return modSampleDocuments::makeAddressSheet(spooler::kPdfPrinterName);
}

std::shared_ptr<clsDocument> twoSidedCard() {
    modSampleDocuments::Stock card;
    card.rows = card.columns = 1;
    // Label and page have the same size in mils and the margins are zero, so the one label fills
    // the page.
    card.labelWidth = card.pageWidth = 3375;
    card.labelHeight = card.pageHeight = 2125;
    card.leftMargin = card.topMargin = card.rowSeparation = card.columnSeparation = 0;
    auto document = modSampleDocuments::makeDocument(card, spooler::kPdfPrinterName);
    document->getDocumentSettings()->setDoubleSided(true);
    modSampleDocuments::addText(*document, QStringLiteral("Member card"), 18, 200, 150, 2800, 450);
    modSampleDocuments::addCode128(*document, QStringLiteral("FRONT-0042"),
                                   QStringLiteral("FRONT-0042"), 200, 900, 600);
    modSampleDocuments::addText(*document, QStringLiteral("Return to: Labelwright Ltd"), 10, 200,
                                1300, 2900, 300, 1);
    // The final 1 puts an item on the back. Tests cut the symbols out by fixed rectangles, so
    // moving this one or the front's means changing those too.
    modSampleDocuments::addCode128(*document, QStringLiteral("BACK-77"), QStringLiteral("BACK-77"),
                                   1200, 300, 700, 1);
    return document;
}

std::shared_ptr<clsDocument> plainSheet(int32_t rows, int32_t columns, int32_t labels) {
    modSampleDocuments::Stock stock;
    stock.rows = rows;
    stock.columns = columns;
    auto document = modSampleDocuments::makeDocument(stock, spooler::kPdfPrinterName);
    modSampleDocuments::addText(*document, QStringLiteral("Plain label"), 10, 100, 100, 2000, 300);
    // The number of labels is set as the print options' copies; the stock keeps its defaults apart
    // from rows and columns.
    document->getPrintOptions()->setCopies(labels);
    return document;
}

// Counts pixels where at least one colour channel differs by more than the tolerance. At 96, greys
// 255 and 159 count as equal, while 255 and 158 differ. Pictures of unequal size give -1, which no
// real comparison can return.
int differingPixels(const QImage &a, const QImage &b, int tolerance, const QImage &mask) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            // Where a mask is given, any pixel not fully transparent in it is left out; a null
            // mask compares the whole picture.
            if (!mask.isNull() && qAlpha(mask.pixel(col, row)) != 0) continue;
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    }
    return count;
}
} // namespace prevtest
