// The Print dialog printing to a queue of the private print server: the PDF queue "Raw" writes
// every job to a file unchanged, so what the designer sends is compared page by page with what
// lwprint sends for the same document file and settings; after Stop or Cancel only jobs that
// were finished reach the server, never part of one.
#include "PreviewTestSupport.h"
#include "PrintJobs.h"
#include "TestSupport.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/modFilePaths.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintProgress.h"
#include "platform/ui/MessageService.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "samples/modSampleDocuments.h"
#include "text/widgets/ucSpinText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <chrono>
#include <cups/cups.h>

using namespace prevtest;

namespace {
const QString kServer = lwtest::buildPath(LW_CUPS_TEST_DIR);
const QString kQueue = QStringLiteral("Raw");

QString rawOutput() {
    return kServer + QStringLiteral("/out/raw.out");
}

// The bytes the queue's device holds once the server has finished the queue's jobs; a job that
// did not complete fails the test with what the server says of it.
QByteArray printedTo(const char *queue, const QString &device) {
    const lwtest::PrintJob job = lwtest::waitForQueue(queue);
    EXPECT_TRUE(job.completed()) << job.describe();
    QFile file(device);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
QByteArray waitForPdf() {
    return printedTo("Raw", rawOutput());
}

// Jobs the server has ever been given for the queue, finished or not.
int jobsOfQueue() {
    cups_job_t *jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document) {
    return std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
        ->getSettings();
}

// The queue's device keeps the last job only: documents spool as one job unless told.
std::shared_ptr<clsDocument> oneJob(std::shared_ptr<clsDocument> document) {
    document->getPrinterSettings()->setSpoolEachPage(false);
    return document;
}

// A sheet of two labels a page on the queue, a fixed text a label, `labels` copies, one job.
std::shared_ptr<clsDocument> plainSheetOnQueue(int32_t labels) {
    modSampleDocuments::Stock stock;
    stock.rows = 2;
    stock.columns = 1;
    auto document = modSampleDocuments::makeDocument(stock, kQueue);
    modSampleDocuments::addText(*document, QStringLiteral("Plain label"), 10, 100, 100, 2000, 300);
    document->getPrintOptions()->setCopies(labels);
    return oneJob(document);
}

class PrintToQueue : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        QFile::resize(rawOutput(), 0);
    }
    void TearDown() override {
        frmPrintProgress::setClock(nullptr);
        PreviewFixture::TearDown();
    }
    // Each label a second after the last, so that the progress window lets events through once
    // a label: a timer firing then counts the labels.
    static void labelEverySecond() {
        frmPrintProgress::setClock([now = std::chrono::steady_clock::time_point{}]() mutable {
            return now += std::chrono::seconds(1);
        });
    }
    // Opens the Print dialog on the document; steps act on it as a user would.
    bool printWith(const std::shared_ptr<clsDocument> &document,
                   const std::function<void(frmPrint &)> &steps) {
        runner->addAnswer([&](QDialog &shown) {
            auto *dialog = dynamic_cast<frmPrint *>(&shown);
            ASSERT_TRUE(dialog);
            steps(*dialog);
        });
        bool changed = false;
        return modPrintDialogs::showPrintDialog(document, true, changed);
    }
    // What lwprint sends the queue for the document file with the switches.
    QByteArray printedByLwprint(const QString &path, const QStringList &switches) {
        QFile::resize(rawOutput(), 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LABELWRIGHT_HOME"),
                           folder.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("CUPS_SERVER"), kServer + QStringLiteral("/cups.sock"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        environment.remove(QStringLiteral("DISPLAY"));
        QProcess lwprint;
        lwprint.setProcessEnvironment(environment);
        lwprint.start(
            modFilePaths::getApplicationFolder() + QStringLiteral("/lwprint"),
            QStringList{QStringLiteral("/printer"), QLatin1Char('"') + kQueue + QLatin1Char('"')} +
                switches + QStringList{path});
        EXPECT_TRUE(lwprint.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_EQ(lwprint.exitCode(), 0) << lwprint.readAllStandardOutput().toStdString();
        return waitForPdf();
    }
    // The job's pages at the resolution.
    std::vector<QImage> pagesOf(const QByteArray &pdf, int dpi) {
        const QString path =
            folder.filePath(QStringLiteral("job-%1.pdf").arg(++m_jobs, 3, 10, QLatin1Char('0')));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        file.close();
        return rasterise({path}, dpi);
    }

private:
    int m_jobs = 0;
};
} // namespace

TEST_F(PrintToQueue, TheQueueGetsThePagesLwprintSendsItForTheSameSettings) {
    struct Case {
        const char *name;
        std::function<std::shared_ptr<clsDocument>()> make;
        std::function<void(frmPrint &)> steps;
        QStringList switches; // lwprint's for the same choice
        int pages;
    };
    const Case cases[] = {
        {"pages 2 to 3 of ten copies, two a page",
         [] { return plainSheetOnQueue(1); },
         [](frmPrint &dialog) {
             dialog.ucSpinText_Copies->setCurrentValue(10);
             dialog.ucSpinText_Copies_Validate();
             dialog.ucSpinText_StartPage->setCurrentValue(2);
             dialog.ucSpinText_EndPage->setCurrentValue(3);
         },
         {QStringLiteral("/copies"), QStringLiteral("10"), QStringLiteral("/pages"),
          QStringLiteral("2-3")},
         2},
        {"records 2 and 5 to 9 of the address sheet, started at its fourth cell",
         [] {
             auto document = oneJob(modSampleDocuments::makeAddressSheet(kQueue));
             settingsOf(document)->getPrintSelection()->selectRangeList(QStringLiteral("2,5-9"));
             return document;
         },
         [](frmPrint &dialog) {
             EXPECT_TRUE(dialog.txtSelectedRecords->text().startsWith(QStringLiteral("2,5-9 of ")));
             dialog.ucSpinText_StartPrintingAt->setCurrentValue(4);
             dialog.ucSpinText_StartPrintingAt_Validate();
         },
         {QStringLiteral("/records"), QStringLiteral("2,5-9"), QStringLiteral("/startat"),
          QStringLiteral("4")},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::resize(rawOutput(), 0);
        auto document = c.make();
        // The file as it stands before the dialog: lwprint is told the choices by its switches.
        const QString path = writeDocument(document, QStringLiteral("printed.lbw"));
        EXPECT_TRUE(printWith(document, [&](frmPrint &dialog) {
            c.steps(dialog);
            dialog.cmdPrint_Click();
        }));
        const QByteArray ours = waitForPdf();
        ASSERT_TRUE(ours.startsWith("%PDF")) << ours.left(64).toStdString();
        const QByteArray theirs = printedByLwprint(path, c.switches);
        const auto ourPages = pagesOf(ours, 100);
        const auto theirPages = pagesOf(theirs, 100);
        ASSERT_EQ(int(ourPages.size()), c.pages);
        ASSERT_EQ(ourPages.size(), theirPages.size());
        for (size_t i = 0; i < ourPages.size(); ++i)
            EXPECT_EQ(differingPixels(ourPages[i], theirPages[i], 0), 0) << "page " << i + 1;
    }
    EXPECT_TRUE(shownTitles().isEmpty()) << shownTitles().join(u", ").toStdString();
}

TEST_F(PrintToQueue, StopAndCancelSendOnlyFinishedJobs) {
    struct Case {
        const char *name;
        bool cancel;
        bool spoolEachPage;
        int atLabel; // the button is clicked while the engine asks about this label
        int jobs;    // jobs the queue is given
        int pages;   // pages of the job
    };
    // Nine labels, two a page (the last page not full, so that every page is drawn, not one
    // page with copies), each page a job of its own or all one job. Stopped or cancelled before
    // the third label, the first page's finished job is sent, and nothing of the second page;
    // cancelled in a single job, no job reaches the server at all.
    const Case cases[] = {
        {"stop, then yes, each page a job: the first page's job", false, true, 3, 1, 1},
        {"cancel, each page a job: the first page's job only", true, true, 3, 1, 1},
        {"cancel in one job: no job at all", true, false, 3, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        QFile::resize(rawOutput(), 0);
        const int jobsBefore = jobsOfQueue();
        if (!c.cancel) messages->queueAnswer(ui::IDYES);
        bool clicked = false;
        int asked = 0;
        labelEverySecond();
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            frmPrintProgress *window = frmPrintProgress::current();
            if (!window || clicked || ++asked < c.atLabel) return;
            clicked = true;
            (c.cancel ? window->cmdCancel[1] : window->cmdStop[1])->click();
        });
        clicker.start(0);
        auto document = plainSheetOnQueue(9);
        document->getPrinterSettings()->setSpoolEachPage(c.spoolEachPage);
        EXPECT_TRUE(printWith(document, [](frmPrint &dialog) { dialog.cmdPrint_Click(); }));
        clicker.stop();
        EXPECT_TRUE(clicked);
        EXPECT_EQ(shownTitles(),
                  c.cancel ? QStringList{} : QStringList{QStringLiteral("Stop Printing")});
        EXPECT_EQ(jobsOfQueue() - jobsBefore, c.jobs);
        if (c.pages > 0) {
            EXPECT_EQ(int(pagesOf(waitForPdf(), 30).size()), c.pages);
        } else {
            QFile file(rawOutput());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.size(), 0);
        }
    }
}

// The EPL2 queue "Thermal": a run stopped before its first label, or before the first label of a
// page spooled as a job of its own, sends no job holding only the printer's setup, as the PDF
// queue gets none; the pages drawn before the stop print, and the next run prints all three.
TEST_F(PrintToQueue, AThermalRunStoppedBeforeALabelSendsNoJobOfItsSetupOnly) {
    const QString device = kServer + QStringLiteral("/out/thermal.out");
    const auto finishedJobs = [] {
        cups_job_t *jobs = nullptr;
        const int all = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Thermal", 0, CUPS_WHICHJOBS_ALL);
        int finished = 0;
        for (int i = 0; i < all; ++i) finished += jobs[i].state == IPP_JSTATE_COMPLETED;
        cupsFreeJobs(all, jobs);
        return finished;
    };
    // The device's bytes once the server has finished the queue's jobs (`jobs` more of them).
    const auto printed = [&](int before, int jobs) {
        const lwtest::PrintJob last = lwtest::waitForQueue("Thermal");
        EXPECT_EQ(finishedJobs() - before, jobs) << last.describe();
        QFile file(device);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Pages printed (each page of the sheet is one label of the printer's): the copies of every
    // "P" command.
    const auto pagesIn = [](const QByteArray &bytes) {
        int pages = 0;
        auto match = QRegularExpression(QStringLiteral("\\nP(\\d+)\\r\\n"))
                         .globalMatch(QString::fromLatin1(bytes));
        while (match.hasNext()) pages += match.next().captured(1).toInt();
        return pages;
    };
    struct Case {
        const char *name;
        bool spoolEachPage;
        int atLabel; // Stop is clicked while the engine asks about this label
        int jobs;    // finished jobs the queue is given
        int pages;   // pages printed by the last of them
    };
    const Case cases[] = {
        {"one job, stopped at the first label", false, 1, 0, 0},
        {"each page a job, stopped at the first label", true, 1, 0, 0},
        {"each page a job, stopped at the second page's first label", true, 3, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        QFile::resize(device, 0);
        const int before = finishedJobs();
        messages->queueAnswer(ui::IDYES);
        bool clicked = false;
        int asked = 0;
        labelEverySecond();
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            frmPrintProgress *window = frmPrintProgress::current();
            if (!window || clicked || ++asked < c.atLabel) return;
            clicked = true;
            window->cmdStop[1]->click();
        });
        clicker.start(0);
        modSampleDocuments::Stock stock;
        stock.rows = 2;
        stock.columns = 1;
        auto document = modSampleDocuments::makeDocument(stock, QStringLiteral("Thermal"));
        modSampleDocuments::addText(*document, QStringLiteral("Größe Ørsted"), 10, 100, 100, 2000,
                                    300);
        document->getPrintOptions()->setCopies(5);
        document->getPrinterSettings()->setSpoolEachPage(c.spoolEachPage);
        EXPECT_TRUE(printWith(document, [](frmPrint &dialog) { dialog.cmdPrint_Click(); }));
        clicker.stop();
        EXPECT_TRUE(clicked);
        EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Stop Printing")});
        const QByteArray bytes = printed(before, c.jobs);
        EXPECT_EQ(pagesIn(bytes), c.pages) << bytes.left(200).toStdString();
        if (c.jobs == 0) {
            EXPECT_TRUE(bytes.isEmpty()) << bytes.left(200).toStdString();
        }

        // The next run prints every page: five labels, two a page.
        messages->clear();
        QFile::resize(device, 0);
        const int again = finishedJobs();
        document->getPrinterSettings()->setSpoolEachPage(false);
        EXPECT_TRUE(printWith(document, [](frmPrint &dialog) { dialog.cmdPrint_Click(); }));
        EXPECT_EQ(pagesIn(printed(again, 1)), 3);
        EXPECT_TRUE(shownTitles().isEmpty());
    }
}
