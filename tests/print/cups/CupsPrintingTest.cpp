// Against the private CUPS server of the fixture: queues "Thermal" (EPL2, file device), "Raw"
// (file device, documents unchanged; Letter and A4, automatic and manual feed, two-sided) and
// "Virtual" (the default, an IPP Everywhere printer).
#include "PrintJobs.h"
#include "TestSupport.h"
#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "platform/spooler/RawJobs.h"
#include "platform/spooler/Spooler.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace modLBD;

namespace {
// For "raw.out" the path is the test directory followed by /out/raw.out. Without the variable it
// would point to /out at the root, which is why the fixture insists on it before a test runs.
QString outputFile(const char *name) {
    return qEnvironmentVariable("LW_CUPS_TEST_DIR") + QStringLiteral("/out/") + QLatin1String(name);
}

// The bytes the queue's device holds once the server has finished the queue's jobs; a job that
// did not complete fails the test with what the server says of it.
QByteArray waitForOutput(const char *queue, const char *name) {
    // Waiting comes before reading, or the file could be read while the device is still being
    // written. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    const lwtest::PrintJob job = lwtest::waitForQueue(queue);
    EXPECT_TRUE(job.completed()) << job.describe();
    QFile f(outputFile(name));
    // A file that cannot be opened gives an empty array, which then fails the caller's comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The attributes the server keeps of the queue's newest job, as "name" -> value text.
QMap<QString, QString> newestJobAttributes(const char *queue) {
    QMap<QString, QString> attributes;
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of all users, and finished ones are included, since a job may be
    // done before anyone looks. On an error the count is negative, the loop is skipped and the
    // result is an empty map.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    // The highest id is taken as the newest job, so the order in which the server lists them does
    // not matter.
    for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (newest <= 0) return attributes;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The URI tells the server which job is meant. Where the request goes is settled by the
    // default connection, not by the host in it.
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    // As the job's owner: the server keeps the name of another user's job to itself.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // cupsDoRequest frees the request, so only the response is left to delete. If there is no
    // response the loop does not start, and ippDelete accepts null.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Attributes without a name are separators between groups, and ippGetName gives null for
        // them.
        if (!ippGetName(a)) continue;
        char value[1024];
        // Enumerated values come out as their keywords, which is why a job state can be compared
        // with "canceled". Text beyond the buffer is cut off.
        ippAttributeString(a, value, sizeof value);
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return attributes;
}

// A name that cannot be selected is reported here with the name itself, and the caller then gets a
// null object.
PrinterObject printerNamed(const QString &name) {
    PrinterObject p;
    EXPECT_TRUE(lbdSelectPrinter(p, name)) << name.toStdString();
    return p;
}

// Brings each test to the same start. Without the variable the ASSERT ends the setup and the test
// body is not run. The reset keeps paper, bin or sides set by one test from reaching the next, and
// forgetting the default lets the server's own default show.
class CupsPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("LW_CUPS_TEST_DIR").isEmpty());
        spooler::resetPrinters();
        forgetDefaultPrinterName();
    }
};
} // namespace

TEST_F(CupsPrinting, PrintersAreListedWithTheDefaultFirst) {
    // The order is part of the check: the server's default comes first, and the PDF printer, which
    // is none of the three queues, comes last.
    EXPECT_EQ(lbdGetPrinterNames(), QStringList({"Virtual", "Raw", "Thermal", "Labelwright PDF"}));
    EXPECT_EQ(spooler::defaultPrinterName(), QStringLiteral("Virtual"));
    EXPECT_EQ(lbdGetDefaultPrinterName(), QStringLiteral("Virtual"));
    EXPECT_TRUE(lbdIsNamedPrinterConnected(QStringLiteral("Thermal")));
    EXPECT_TRUE(getPrinterPort(printerNamed(QStringLiteral("Raw"))).startsWith("file:"));
}

TEST_F(CupsPrinting, TypesComeFromTheDriverDescriptions) {
    EXPECT_EQ(lbdDetectPrinterType(printerNamed(QStringLiteral("Thermal"))), 6);
    EXPECT_EQ(lbdDetectPrinterType(printerNamed(QStringLiteral("Raw"))), -1);
    EXPECT_EQ(lbdDetectPrinterType(printerNamed(QStringLiteral("Virtual"))), -1);
    // New settings start with the default printer. Selecting another one has to bring its type
    // along, 6 for the EPL2 queue.
    clsPrinterSettings s;
    EXPECT_EQ(s.getPrinterName(), QStringLiteral("Virtual"));
    ASSERT_TRUE(s.selectPrinter(QStringLiteral("Thermal")));
    EXPECT_EQ(s.getPrinterType(), 6);
}

TEST_F(CupsPrinting, CapabilitiesOfTheVirtualPrinter) {
    const PrinterObject p = printerNamed(QStringLiteral("Virtual"));
    const QStringList numbers = getPrinterPaperNumbers(p);
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_TRUE(numbers.contains("1"));   // Letter
    EXPECT_TRUE(numbers.contains("9"));   // A4
    EXPECT_TRUE(numbers.contains("256")); // 4 x 6 in: a size of its own
    EXPECT_EQ(getPrinterPaperNames(p).size(), 3);
    EXPECT_EQ(getPrinterPaperNumber(p), 1); // the printer's default
    // The label is found both ways: 6000 x 4000 with orientation 2 is turned to 4000 x 6000 before
    // it is compared.
    EXPECT_EQ(getMatchingPaperNumber(p, 4000, 6000, 1), 256);
    EXPECT_EQ(getMatchingPaperNumber(p, 6000, 4000, 2), 256);

    EXPECT_EQ(getPrinterBinNumbers(p), QStringList({"7", "1", "4"})); // auto, main, manual
    EXPECT_EQ(getPrinterBinNames(p).size(), 3);
    EXPECT_EQ(getMaxCopies(p), 9999); // the queue's limit, the server's MaxCopies
    EXPECT_EQ(getPrinterDPI(p), 600);
    EXPECT_TRUE(setPrinterDuplex(p, true));
    EXPECT_TRUE(setPrinterDuplex(p, false));
    EXPECT_TRUE(setPrinterBinNumber(p, 4));
    // Bin 2 is not among 7, 1 and 4, so the setter refuses it.
    EXPECT_FALSE(setPrinterBinNumber(p, 2));

    // Letter with its margins of 6.35 and 4.23 mm.
    const clsPaperMetrics letter = getPrinterPaperMetrics(p, 1);
    EXPECT_EQ(letter.width(), 8500);
    EXPECT_EQ(letter.height(), 11000);
    // At 600 dpi a pixel is 1.67 mils, so 2 leaves room for one pixel of rounding. The 6.35 mm are
    // 250 mils, the 4.23 mm are 166.5.
    EXPECT_NEAR(letter.left_offset(), 250, 2);
    EXPECT_NEAR(letter.right_offset(), 250, 2);
    EXPECT_NEAR(letter.top_offset(), 166.5, 2);
    EXPECT_NEAR(letter.bottom_offset(), 166.5, 2);
}

TEST_F(CupsPrinting, PapersOfADriverDescriptionKeepTheirNumbersNamesAndDefault) {
    // These descriptions print every size to the edges; the sizes are still Letter and A4.
    const PrinterObject raw = printerNamed(QStringLiteral("Raw"));
    QStringList numbers = getPrinterPaperNumbers(raw);
    // Paper numbers and names are sorted because their order is not part of the check. The bins
    // further down are compared as they come, since there the automatic one has to lead.
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"1", "9"}));
    QStringList names = getPrinterPaperNames(raw);
    names.sort();
    EXPECT_EQ(names, QStringList({"A4", "Letter"}));
    EXPECT_EQ(getPrinterPaperNumber(raw), 1);
    EXPECT_EQ(getPrinterBinNumbers(raw), QStringList({"7", "4"})); // auto, manual

    // The description's default label, 4 x 6 in, not the first size listed (4 x 2 in).
    const PrinterObject thermal = printerNamed(QStringLiteral("Thermal"));
    double width = 0, height = 0;
    // The label's number is not fixed here, so the default is recognised by its size. A
    // first-listed size taken by mistake would give a height of 2000.
    ASSERT_TRUE(getPaperSize(thermal, int16_t(getPrinterPaperNumber(thermal)), width, height));
    EXPECT_EQ(width, 4000);
    EXPECT_EQ(height, 6000);
    names = getPrinterPaperNames(thermal);
    names.sort();
    EXPECT_EQ(names, QStringList({"4x2in", "4x6in"}));
}

TEST_F(CupsPrinting, ResolutionComesFromTheQueueBeforeTheOverride) {
    EXPECT_EQ(getPrinterDPI(printerNamed(QStringLiteral("Thermal"))), 203); // its description's
    const QString ini = modFilePaths::getPreferencesFilePath();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    modInitializationFile::writeIniTokenValue(printerSection(QStringLiteral("Thermal")),
                                              QStringLiteral("Resolution"), 300, IniNumber, ini);
    // Reselecting after a reset gives the override its chance to be read, so the 203 shows that
    // the queue's answer wins and not merely that an old object was kept.
    spooler::resetPrinters();
    EXPECT_EQ(getPrinterDPI(printerNamed(QStringLiteral("Thermal"))), 203);
    // The file is removed so that the override does not reach other tests.
    QFile::remove(ini);
}

TEST_F(CupsPrinting, ADrawnJobReachesTheRawQueueAsAPdf) {
    // Emptied first, so that the output of an earlier job cannot pass for this one's.
    QFile::resize(outputFile("raw.out"), 0);
    const PrinterObject p = printerNamed(QStringLiteral("Raw"));
    p->setDocumentName(QStringLiteral("Drawn job"));
    ASSERT_TRUE(p->printText(QStringLiteral("Label")));
    // From here on coordinates are in inches, so the line runs from half an inch inside the corner
    // to 7.5 x 10, within a Letter page.
    p->setScaleMode(devices::vbInches);
    p->line(0.5, 0.5, 7.5, 10, 0);
    ASSERT_TRUE(p->endDoc());
    const QByteArray pdf = waitForOutput("Raw", "raw.out");
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));

    // pdfinfo reads it as one Letter page.
    const QString copy = lwtest::homeDir() + QStringLiteral("/drawn.pdf");
    // QFile::copy does not overwrite, so a copy left by an earlier run would otherwise be read in
    // place of the new one.
    QFile::remove(copy);
    QFile::copy(outputFile("raw.out"), copy);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {copy});
    // Also fails when pdfinfo could not be started, before its missing output is taken for a wrong
    // page.
    ASSERT_TRUE(info.waitForFinished(lwtest::kProgramWaitMs));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The line break after the 1 matters: without it 10 or 12 pages would fit as well.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))))
        << text.toStdString();
    // At 72 points to the inch, 612 x 792 is 8.5 x 11 in.
    EXPECT_TRUE(text.contains(QStringLiteral("612 x 792 pts"))) << text.toStdString();
}

TEST_F(CupsPrinting, ADrawnJobCarriesItsCopiesPaperBinAndSides) {
    QFile::resize(outputFile("raw.out"), 0);
    const PrinterObject p = printerNamed(QStringLiteral("Raw"));
    // The settings are made before the first drawing call, as the page drawn on has to be A4
    // already. Left alone, this queue would use Letter.
    ASSERT_TRUE(setPrinterPaperNumber(p, 9)); // A4
    ASSERT_TRUE(setPrinterBinNumber(p, 4));   // manual feed
    ASSERT_TRUE(setPrinterDuplex(p, true));
    p->setCopies(2);
    ASSERT_EQ(p->copies(), 2);
    p->setDocumentName(QStringLiteral("Options job"));
    ASSERT_TRUE(p->printText(QStringLiteral("A4")));
    ASSERT_TRUE(p->endDoc());
    const QByteArray pdf = waitForOutput("Raw", "raw.out");
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // 210 mm are 595.28 points. The text stops at 595 so that the way the fraction is written does
    // not matter.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")); // drawn on the A4 page

    // The file shows just the drawing, so the rest is read from the job on the server: paper 9
    // appears there as a media name, bin 4 as "manual" and two-sided as the long-edge mode. The
    // wait above has let the job finish.
    const auto job = newestJobAttributes("Raw");
    EXPECT_EQ(job.value("job-name"), QStringLiteral("Options job"));
    EXPECT_EQ(job.value("copies"), QStringLiteral("2"));
    EXPECT_EQ(job.value("media"), QStringLiteral("iso_a4_210x297mm"));
    EXPECT_EQ(job.value("media-source"), QStringLiteral("manual"));
    EXPECT_EQ(job.value("sides"), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(job.value("document-format"), QStringLiteral("application/pdf"));
}

TEST_F(CupsPrinting, ARawJobReachesTheThermalQueueByteForByte) {
    QFile::resize(outputFile("thermal.out"), 0);
    const QList<QByteArray> commands{"\r\n", "N\r\n", "q812\r\n", "A50,50,0,3,1,1,N,\"LABEL\"\r\n",
                                     "P1\r\n"};
    // A raw job goes by handle in a fixed order: open, start the document, start a page, write,
    // then end the page and the document, and close. A handle above 0 means the printer was
    // opened.
    const int32_t h = spooler::openPrinter(QStringLiteral("Thermal"));
    ASSERT_GT(h, 0);
    ASSERT_TRUE(spooler::startDocPrinter(h, QStringLiteral("Labelwright 2.0")));
    ASSERT_TRUE(spooler::startPagePrinter(h));
    QByteArray expected;
    for (const QByteArray &c : commands) {
        // The count returned is that of the bytes taken, so a shorter one would mean a piece was
        // cut.
        EXPECT_EQ(spooler::writePrinter(h, c), c.size());
        expected += c;
    }
    EXPECT_TRUE(spooler::endPagePrinter(h));
    EXPECT_TRUE(spooler::endDocPrinter(h));
    EXPECT_TRUE(spooler::closePrinter(h));
    // Full equality also catches bytes added by the way, such as a form feed or a break between
    // the separate writes.
    EXPECT_EQ(waitForOutput("Thermal", "thermal.out"), expected);
}

TEST_F(CupsPrinting, ARawJobDroppedBeforeItsEndIsCancelledWithNothingPrinted) {
    // With the file emptied beforehand, the size of 0 at the end tells that nothing of this job
    // was printed.
    QFile::resize(outputFile("thermal.out"), 0);
    const int32_t h = spooler::openPrinter(QStringLiteral("Thermal"));
    ASSERT_GT(h, 0);
    ASSERT_TRUE(spooler::startDocPrinter(h, QStringLiteral("Dropped")));
    ASSERT_TRUE(spooler::startPagePrinter(h));
    const QByteArray half = "\r\nN\r\nq812\r\nA50,50,0,3,1,1,N,\"HALF\"\r\n";
    EXPECT_EQ(spooler::writePrinter(h, half), half.size());
    // Closed without its end, as a run that fails or is stopped closes it.
    EXPECT_TRUE(spooler::closePrinter(h));
    // The state is read without waiting for the queue, so the cancelling has to be done by the
    // time closePrinter returns.
    const auto job = newestJobAttributes("Thermal");
    EXPECT_EQ(job.value(QStringLiteral("job-name")), QStringLiteral("Dropped"));
    EXPECT_EQ(job.value(QStringLiteral("job-state")), QStringLiteral("canceled"));
    cups_job_t *jobs = nullptr;
    // Asks for active jobs alone: one left pending or held would block the queue for the next job
    // even if it never printed.
    const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Thermal", 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(active, jobs);
    EXPECT_EQ(active, 0);
    const lwtest::PrintJob dropped = lwtest::waitForQueue("Thermal");
    EXPECT_EQ(dropped.state, IPP_JSTATE_CANCELED) << dropped.describe();
    EXPECT_EQ(QFileInfo(outputFile("thermal.out")).size(), 0);
}
