/*
 * Checks what a printer reports about its papers, bins, copies and resolution, and how its
 * settings are written and read back, with fake drivers in place of real printers. The printer
 * tests build FakePrinters from their drivers, get a printer object by name or from
 * spooler::printers(), and hand it to the modLBD functions. Sizes are in mils, thousandths of an
 * inch, while papers and bins go by number. Settings stay on the printer object, so the steps
 * inside a test build on one another. The resolution override passes through the preferences file,
 * which its test has to remove again.
 */
#include "FakePrinters.h"
#include "TestSupport.h"
#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "print/modLBD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace modLBD;
using lwtest::FakeDriver;
using lwtest::FakePrinters;
using lwtest::sheetPrinter;

namespace {
// The result of the selection is dropped: for a name that cannot be selected the caller gets a
// null object, and the checks that follow fail instead of this helper.
PrinterObject printerNamed(const QString &name) {
    PrinterObject p;
    lbdSelectPrinter(p, name);
    return p;
}
} // namespace

// Names, numbers and sizes are parallel lists, so index 1 is A4 in each of them. Sizes are rounded
// to whole mils: 210 mm / 25.4 * 1000 = 8267.7 gives 8268, and 297 mm gives 11693.
TEST(PrinterCapabilities, ListsInTheDriversOrderWithSizesInMils) {
    FakePrinters printers({sheetPrinter(QStringLiteral("Office"))});
    const PrinterObject p = printerNamed(QStringLiteral("Office"));
    EXPECT_EQ(getPrinterPaperNames(p), QStringList({"Letter", "A4"}));
    EXPECT_EQ(getPrinterPaperNumbers(p), QStringList({"1", "9"}));
    const auto sizes = getPrinterPaperSizes(p);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].getWidth(), 8500); // 215.9 x 279.4 mm
    EXPECT_EQ(sizes[0].getHeight(), 11000);
    EXPECT_EQ(sizes[1].getWidth(), 8268); // 210 x 297 mm
    EXPECT_EQ(sizes[1].getHeight(), 11693);
    EXPECT_EQ(getPrinterBinNames(p), QStringList({"Automatically Select", "Manual Feed"}));
    EXPECT_EQ(getPrinterBinNumbers(p), QStringList({"7", "4"}));
    EXPECT_EQ(getMaxCopies(p), 10);
}

TEST(PrinterCapabilities, ADriverListingNothingGivesTheStandByEntries) {
    auto empty = std::make_shared<FakeDriver>(QStringLiteral("Empty"));
    auto failing = std::make_shared<FakeDriver>(QStringLiteral("Failing"));
    // Without capabilities the driver stands for one that cannot be asked, unlike the other one,
    // which answers with empty lists. The stand-by entries belong to the empty answer alone.
    failing->caps.reset();
    FakePrinters printers({empty, failing});
    const auto all = spooler::printers();
    EXPECT_EQ(getPrinterPaperNames(all[0]), QStringList({"Default Page (8.5 * 11 In.)"}));
    EXPECT_EQ(getPrinterPaperNumbers(all[0]), QStringList({"-10"}));
    ASSERT_EQ(getPrinterPaperSizes(all[0]).size(), 1u);
    EXPECT_EQ(getPrinterPaperSizes(all[0])[0].getWidth(), 8500);
    EXPECT_EQ(getPrinterPaperSizes(all[0])[0].getHeight(), 11000);
    EXPECT_EQ(getPrinterBinNames(all[0]), QStringList({"Automatically Select"}));
    EXPECT_EQ(getPrinterBinNumbers(all[0]), QStringList({"7"}));
    EXPECT_EQ(getPrinterPaperNumber(all[0]), -10);
    EXPECT_EQ(getPrinterBinNumber(all[0]), 7);
    EXPECT_EQ(getMaxCopies(all[0]), 1); // a driver answering 0 copies

    // A driver that cannot be asked: every list empty, no match, no size.
    EXPECT_TRUE(getPrinterPaperNames(all[1]).isEmpty());
    EXPECT_TRUE(getPrinterPaperNumbers(all[1]).isEmpty());
    EXPECT_TRUE(getPrinterPaperSizes(all[1]).empty());
    EXPECT_TRUE(getPrinterBinNames(all[1]).isEmpty());
    EXPECT_TRUE(getPrinterBinNumbers(all[1]).isEmpty());
    EXPECT_EQ(getMatchingPaperNumber(all[1], 8500, 11000, 1), 0);
    // The -1 is a marker no paper size could give: finding it still in w shows that a failed
    // lookup leaves the caller's variable as it was.
    double w = -1, h = -1;
    EXPECT_FALSE(getPaperSize(all[1], 1, w, h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(getMaxCopies(all[1]), 1);
}

// The first pass wants both sides less than 100 mils off, the second takes a narrower page of
// matching length. 8000 x 11000 is 500 mils narrower than Letter and still gives paper 1, while
// 4000 x 6000 is narrower too but 5000 mils short, so the answer is 0, no match. With orientation
// 2 the sides are swapped before comparing.
TEST(PrinterCapabilities, PagesMatchPapersWithinAHundredMils) {
    FakePrinters printers({sheetPrinter(QStringLiteral("Office"))});
    const PrinterObject p = printerNamed(QStringLiteral("Office"));
    struct Case {
        double width, height;
        int32_t orientation, paper;
    };
    const Case cases[] = {
        {8268, 11693, 1, 9}, // A4 in the first pass
        {8000, 11000, 1, 1}, // narrower than Letter, as long: the second pass
        {11000, 8500, 2, 1}, // landscape Letter
        {8550, 11050, 1, 1}, // within the tolerance
        {8600, 11000, 1, 0}, // exactly 100 mils wider: no match, not narrower either
        {8500, 11100, 1, 0}, // exactly 100 mils longer
        {4000, 6000, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(getMatchingPaperNumber(p, c.width, c.height, c.orientation), c.paper)
            << c.width << " x " << c.height;
}

// The distance to the nearest multiple is measured against the length, and the limit of 2.5 % is
// included: 11275 is 275 off 11000, just 2.5 %, while 11300 is 300 off, 2.7 %. A pitch of 0 has no
// multiples and gives false.
TEST(PrinterCapabilities, NearMultiplesOfALabelPitch) {
    EXPECT_TRUE(isNearMultiple(11000, 2700));  // 4 x 2700 = 10800, 1.8 % of the length off
    EXPECT_FALSE(isNearMultiple(11000, 3000)); // 4 x 3000 = 12000, 9.1 % off
    EXPECT_TRUE(isNearMultiple(11000, 2750));
    EXPECT_TRUE(isNearMultiple(11000, 11275)); // 2.5 % exactly
    EXPECT_FALSE(isNearMultiple(11000, 11300));
    EXPECT_FALSE(isNearMultiple(11000, 0));

    FakePrinters printers({sheetPrinter(QStringLiteral("Office"))});
    const PrinterObject p = printerNamed(QStringLiteral("Office"));
    // Both lists start with an entry that must be gone afterwards, which shows that the call
    // replaces their content and does not append to it.
    QStringList numbers{"stale"}, names{"stale"};
    EXPECT_TRUE(getPapersFittingLabelPitch(p, 8000, 2750, numbers, names));
    EXPECT_EQ(numbers, QStringList({"1"})); // A4's 11693 is no multiple of 2750
    EXPECT_EQ(names, QStringList({"Letter"}));
    // 8600 is wider than Letter (8500) and A4 (8268). The numbers found by the call before must
    // not survive a search without result.
    EXPECT_FALSE(getPapersFittingLabelPitch(p, 8600, 2750, numbers, names)); // too narrow
    EXPECT_TRUE(numbers.isEmpty());
}

// The setters report success by what the printer says after the write, not by the write itself.
// The object is const here, yet its settings change, since it only refers to the printer.
TEST(PrinterCapabilities, SettersAreTakenOnlyWhenThePrinterReportsTheValue) {
    FakePrinters printers({sheetPrinter(QStringLiteral("Office"))});
    const PrinterObject p = printerNamed(QStringLiteral("Office"));
    EXPECT_TRUE(setPrinterPaperNumber(p, 9));
    EXPECT_EQ(getPrinterPaperNumber(p), 9);
    // A refused number must leave the paper chosen before in place, hence the second look at 9.
    EXPECT_FALSE(setPrinterPaperNumber(p, 5)); // Legal is not offered
    EXPECT_EQ(getPrinterPaperNumber(p), 9);
    EXPECT_TRUE(setPrinterBinNumber(p, 4));
    EXPECT_FALSE(setPrinterBinNumber(p, 2));
    EXPECT_EQ(getPrinterBinNumber(p), 4);
    EXPECT_TRUE(setPrinterOrientation(p, 2));
    EXPECT_EQ(getPrinterOrientation(p), 2);
    EXPECT_FALSE(setPrinterOrientation(p, 3)); // written as landscape, read back as 2
    EXPECT_TRUE(setPrinterDuplex(p, true));
    EXPECT_TRUE(isPrinterDuplex(p));
    EXPECT_TRUE(setPrinterDuplex(p, false));
    EXPECT_FALSE(isPrinterDuplex(p));

    // Quality: the printer reports 300 dpi; a resolution is never written.
    EXPECT_EQ(getPrinterQuality(p), 0);
    EXPECT_EQ(getPrinterDPI(p), 300);
    EXPECT_FALSE(setPrinterQuality(p, 600));
    EXPECT_EQ(getPrinterDPI(p), 300);
    EXPECT_TRUE(setPrinterQuality(p, -4));
    EXPECT_EQ(getPrinterQuality(p), -4);
    EXPECT_EQ(getPrinterDPI(p), 300); // a quality code is no resolution
}

// Two-sided printing is mode 2 (long edge) or 3 (short edge), and 1 is one-sided. Mode 2 is tried
// first, so a printer offering both ends at 2, and one offering neither stays at 1 with the setter
// answering false.
TEST(PrinterCapabilities, TwoSidedPrintingTakesTheModeThePrinterOffers) {
    struct Case {
        const char *name;
        bool longEdge, shortEdge;
        bool taken;
        int mode;
    };
    const Case cases[] = {
        {"both", true, true, true, 2},
        {"short edge only", false, true, true, 3}, // refuses mode 2, takes 3
        {"long edge only", true, false, true, 2},
        {"one-sided only", false, false, false, 1},
    };
    for (const Case &c : cases) {
        // A new driver for each case keeps the mode set in one case from showing up in the next.
        auto driver = sheetPrinter(QStringLiteral("Sheets"));
        driver->caps->duplexLongEdge = c.longEdge;
        driver->caps->duplexShortEdge = c.shortEdge;
        FakePrinters printers({driver});
        const PrinterObject p = printerNamed(QStringLiteral("Sheets"));
        EXPECT_EQ(setPrinterDuplex(p, true), c.taken) << c.name;
        EXPECT_EQ(p->duplex(), c.mode) << c.name;
        // Both two-sided modes have to count as duplex, so mode 3 gives true here just as mode 2
        // does.
        EXPECT_EQ(isPrinterDuplex(p), c.taken) << c.name;
        // Switching off succeeds in each case, even for the printer that was one-sided all along.
        EXPECT_TRUE(setPrinterDuplex(p, false)) << c.name;
        EXPECT_EQ(p->duplex(), 1) << c.name;
    }
}

TEST(PrinterCapabilities, PaperMetricsOfTheCurrentPaper) {
    FakePrinters printers({sheetPrinter(QStringLiteral("Office"))});
    const PrinterObject p = printerNamed(QStringLiteral("Office"));
    const clsPaperMetrics letter = getPrinterPaperMetrics(p, 1);
    EXPECT_EQ(letter.paper_number(), 1);
    EXPECT_EQ(letter.width(), 8500);
    EXPECT_EQ(letter.height(), 11000);
    // At 300 dpi one pixel is 3.33 mils, so a tolerance of 4 covers a margin rounded by one pixel.
    // 250 mils are 75 pixels.
    EXPECT_NEAR(letter.left_offset(), 250, 4); // 6.35 mm, in whole pixels at 300 dpi
    EXPECT_NEAR(letter.right_offset(), 250, 4);
    EXPECT_NEAR(letter.top_offset(), 166.5, 4);
    EXPECT_NEAR(letter.bottom_offset(), 166.5, 4);

    // Asking for a paper the printer lacks does not fail: the record that comes back has number 1,
    // not 5, and margins of 0, where the real Letter record has 250 at the left.
    const clsPaperMetrics unknown = getPrinterPaperMetrics(p, 5);
    EXPECT_EQ(unknown.paper_number(), 1); // a new record
    EXPECT_EQ(unknown.width(), 8500);
    EXPECT_EQ(unknown.left_offset(), 0);
}

TEST(PrinterCapabilities, AResolutionOverrideServesADriverThatTellsNone) {
    auto raw = std::make_shared<FakeDriver>(QStringLiteral("Raw thermal"));
    auto told = sheetPrinter(QStringLiteral("Told"));
    FakePrinters printers({raw, told});
    const QString ini = modFilePaths::getPreferencesFilePath();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    // With neither a driver's answer nor an override the resolution falls back to 300.
    EXPECT_EQ(getPrinterDPI(printerNamed(QStringLiteral("Raw thermal"))), 300);
    for (const char *name : {"Raw thermal", "Told"})
        modInitializationFile::writeIniTokenValue(
            printerSection(QLatin1String(name)), QStringLiteral("Resolution"), 203, IniNumber, ini);
    // The printers are dropped after the file is written and selected anew below, so the check
    // does not depend on an object that may have settled its resolution earlier.
    spooler::resetPrinters();
    EXPECT_EQ(getPrinterDPI(printerNamed(QStringLiteral("Raw thermal"))), 203);
    EXPECT_EQ(getPrinterDPI(printerNamed(QStringLiteral("Told"))), 300); // the driver's own
    // The override would otherwise reach later tests. The checks above are EXPECTs, which go on
    // after a failure, so the removal still takes place.
    QFile::remove(ini);
}

TEST(PaperMetrics, ANewRecordAndItsCopy) {
    clsPaperMetrics paper;
    EXPECT_EQ(paper.paper_number(), 1);
    EXPECT_EQ(paper.width(), 8500.0);
    EXPECT_EQ(paper.height(), 11000.0);
    EXPECT_EQ(paper.left_offset() + paper.right_offset() + paper.top_offset() +
                  paper.bottom_offset(),
              0.0);
    paper.paper_number(9);
    paper.width(8268.0);
    paper.height(11693.0);
    // Four different margins make a copy that mixes up two of them fail. Halves are exact in
    // binary, so plain equality will do.
    paper.left_offset(1.5);
    paper.right_offset(2.5);
    paper.top_offset(3.5);
    paper.bottom_offset(4.5);
    clsPaperMetrics copy;
    copy.assignObject(paper);
    // Changing the source after the copy shows that the copy holds its own values: its width stays
    // 8268.
    paper.width(1);
    EXPECT_EQ(copy.paper_number(), 9);
    EXPECT_EQ(copy.width(), 8268.0);
    EXPECT_EQ(copy.height(), 11693.0);
    EXPECT_EQ(copy.left_offset(), 1.5);
    EXPECT_EQ(copy.right_offset(), 2.5);
    EXPECT_EQ(copy.top_offset(), 3.5);
    EXPECT_EQ(copy.bottom_offset(), 4.5);
}
