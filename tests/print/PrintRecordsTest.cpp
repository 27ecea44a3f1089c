#include "FakePrinters.h"
#include "TestSupport.h"
#include "foundation/modClassFactory.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/modPrintClasses.h"

#include <QFile>
#include <gtest/gtest.h>

using lwtest::FakePrinters;
using lwtest::sheetPrinter;

namespace {
QString fixture(const char *name) {
    QFile f(lwtest::fixturePath(QStringLiteral("print/fixtures/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

// "Office" (the default) and "Labels", an EPL2 printer.
FakePrinters officeAndLabels() {
    return FakePrinters({sheetPrinter(QStringLiteral("Office")),
                         sheetPrinter(QStringLiteral("Labels"), QStringLiteral("Eltron TLP2844"))});
}
} // namespace

TEST(PrintOptions, BlockRoundTripsByteForByte) {
    clsPrintOptions o;
    ASSERT_TRUE(o.readObject(fixture("print-options.txt")));
    EXPECT_EQ(o.getPrintingOrder(), 1);
    EXPECT_EQ(o.getCopies(), 3);
    EXPECT_EQ(o.getPrintDirection(), 1);
    EXPECT_EQ(o.getStartPrintingAt(), 4);
    EXPECT_FALSE(o.getPageBreak());
    EXPECT_EQ(o.writeObject(), fixture("print-options.txt"));
}

TEST(PrintOptions, OlderAndEmptyBlocks) {
    // An older PRINT_CONTEXT block: no direction, no page break, copies 0, a record selection
    // the document reads itself. The count is kept as saved, for a print to refuse, not read as
    // one copy; copied too.
    clsPrintOptions older;
    older.readObject(fixture("print-options-older.txt"));
    EXPECT_EQ(older.getCopies(), 0);
    EXPECT_FALSE(older.areCopiesPrintable());
    clsPrintOptions copy;
    copy.assignObject(older);
    EXPECT_EQ(copy.getCopies(), 0);
    EXPECT_EQ(older.getStartPrintingAt(), 2); // 2.5 to the even neighbour
    EXPECT_EQ(older.getPrintDirection(), 0);
    EXPECT_FALSE(older.getPageBreak());

    clsPrintOptions empty;
    empty.setCopies(7);
    empty.readObject(QString());
    EXPECT_EQ(empty.getPrintingOrder(), 0);
    EXPECT_EQ(empty.getCopies(), 1);
    EXPECT_EQ(empty.getPrintDirection(), 0);
    EXPECT_EQ(empty.getStartPrintingAt(), 0);
    EXPECT_FALSE(empty.getPageBreak());
}

// A saved count is kept as it stands and printable only from 1 to 1,000,000.
TEST(PrintOptions, ASavedCountIsKeptAsSavedAndPrintableOnlyWithinTheRange) {
    struct Case {
        const char *saved; // nullptr: no "Copies" element
        int32_t copies;
        bool printable;
    };
    const Case cases[] = {
        {nullptr, 1, true},
        {"", 1, true},
        {"1", 1, true},
        {"1000000", 1000000, true},
        {"1000001", 1000001, false},
        {"0", 0, false},
        {"-1", -1, false},
        {"-2147483648", INT32_MIN, false},
        {"99999999999", INT32_MAX, false}, // beyond 32 bits: the nearest bound
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "none");
        clsPrintOptions o;
        o.setCopies(7);
        o.readObject(c.saved ? QStringLiteral("<Copies>%1</Copies>").arg(c.saved) : QString());
        EXPECT_EQ(o.getCopies(), c.copies);
        EXPECT_EQ(o.areCopiesPrintable(), c.printable);
    }
}

TEST(PrintOptions, PageBreakAndStartCell) {
    clsPrintOptions o;
    o.setCopies(-3);
    EXPECT_EQ(o.getCopies(), 1);
    o.setPageBreakAndStart(true, 5);
    EXPECT_EQ(o.getStartPrintingAt(), 0);
    o.setPageBreakAndStart(false, 5);
    EXPECT_EQ(o.getStartPrintingAt(), 5);

    // A file may hold both a page break and a start cell; reading and copying keep both.
    clsPrintOptions read;
    read.readObject(
        QStringLiteral("<PageBreak>true</PageBreak>\r\n<StartPrintingAt>3</StartPrintingAt>\r\n"));
    EXPECT_TRUE(read.getPageBreak());
    EXPECT_EQ(read.getStartPrintingAt(), 3);
    clsPrintOptions copy;
    copy.assignObject(read);
    EXPECT_TRUE(copy.getPageBreak());
    EXPECT_EQ(copy.getStartPrintingAt(), 3);
    EXPECT_EQ(copy.writeObject(), read.writeObject());
}

TEST(AdvancedPrinterSettings, DefaultsAndKeysFoundAnywhere) {
    clsAdvancedPrinterSettings a;
    a.setGapHeight(7);
    a.readObject(QStringLiteral("<Printer><PrinterName>x</PrinterName>\r\n</Printer>\r\n"));
    EXPECT_EQ(a.getThermalPrintMode(), 0);
    EXPECT_EQ(a.getThermalPageMode(), 0);
    EXPECT_EQ(a.getGapHeight(), 125);
    EXPECT_EQ(a.getPrintSpeed(), 1);
    EXPECT_EQ(a.getPrintDarkness(), 1);
    EXPECT_EQ(a.getPrintOrientation(), 0);
    EXPECT_EQ(a.getLabelCutter(), 0);
    EXPECT_FALSE(a.getTapToPrint());
    EXPECT_TRUE(a.getTopOfFormBackup());

    // Keys outside their element; "yes" is no flag, so each flag keeps its default.
    a.readObject(QStringLiteral(
        "<PrintSpeed>2</PrintSpeed>\r\n<GapHeight>0</GapHeight>\r\n"
        "<TapToPrint>yes</TapToPrint>\r\n<TopOfFormBackup>yes</TopOfFormBackup>\r\n"));
    EXPECT_EQ(a.getPrintSpeed(), 2);
    EXPECT_EQ(a.getGapHeight(), 0);
    EXPECT_FALSE(a.getTapToPrint());
    EXPECT_TRUE(a.getTopOfFormBackup());

    a.setPrintSpeed(5); // stored as given
    EXPECT_EQ(a.getPrintSpeed(), 5);
}

TEST(PrinterSettings, BlockRoundTripsByteForByte) {
    auto printers = officeAndLabels();
    clsPrinterSettings s;
    ASSERT_EQ(s.getPrinterName(), QStringLiteral("Office"));
    s.readObject(fixture("printer.txt"));
    EXPECT_EQ(s.getPrinterName(), QStringLiteral("Labels"));
    EXPECT_EQ(s.getBinNumber(), 4);
    EXPECT_EQ(s.getPaperNumber(), 9);
    EXPECT_EQ(s.getXCaliberation(), 12.5);
    EXPECT_TRUE(s.getSpoolEachPage());
    EXPECT_EQ(s.getPrintQuality(), -3);
    EXPECT_EQ(s.getPrinterType(), 6);
    EXPECT_EQ(s.getAdvancedPrinterSettings()->getGapHeight(), 200);
    EXPECT_FALSE(s.getAdvancedPrinterSettings()->getTopOfFormBackup());
    EXPECT_EQ(s.writeObject(), fixture("printer.txt"));
    // The printer carries the document's values.
    EXPECT_EQ(modLBD::getPrinterBinNumber(s.getPrinterObject()), 4);
    EXPECT_EQ(modLBD::getPrinterPaperNumber(s.getPrinterObject()), 9);
}

TEST(PrinterSettings, OlderBlockKeepsWhatThePrinterRefusesAndDetectsTheType) {
    auto printers = officeAndLabels();
    clsPrinterSettings s;
    s.setSpoolEachPage(true);
    s.readObject(fixture("printer-older.txt"));
    EXPECT_EQ(s.getPrinterName(), QStringLiteral("Labels"));
    EXPECT_EQ(s.getBinNumber(), 7);     // bin 2 is not offered: the printer's
    EXPECT_EQ(s.getPaperNumber(), 1);   // Legal is not offered: the printer's
    EXPECT_EQ(s.getPrintQuality(), 0);  // 600 dpi is not what the printer reports
    EXPECT_FALSE(s.getSpoolEachPage()); // missing: False, whatever the preference
    EXPECT_EQ(s.getCropMarks(), 1);
    EXPECT_EQ(s.getPrinterType(), 6);                               // none stored: the detected one
    EXPECT_EQ(s.getAdvancedPrinterSettings()->getGapHeight(), 125); // written before them
}

TEST(PrinterSettings, AMissingPrinterKeepsTheFirstWithItsOwnType) {
    auto printers = officeAndLabels();
    clsPrinterSettings s;
    const int32_t officeType = s.getPrinterType();
    ASSERT_NE(officeType, modLBD::kEpl2Thermal);
    // A label document whose EPL2 printer is not installed here: the office printer it falls
    // back to keeps its own type, so it is never sent raw EPL2.
    s.readObject(QStringLiteral(
        "<Printer><PrinterName>Elsewhere</PrinterName>\r\n"
        "<BinNumber>4</BinNumber>\r\n<PrinterType>6</PrinterType>\r\n</Printer>\r\n"));
    EXPECT_EQ(s.getPrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(s.getBinNumber(), 4); // Office offers bin 4
    EXPECT_EQ(s.getPrinterType(), officeType);
    // An empty name selects nothing either.
    s.readObject(QStringLiteral("<PrinterName></PrinterName>\r\n<PrinterType>6</PrinterType>\r\n"));
    EXPECT_EQ(s.getPrinterType(), officeType);

    // The stored printer selected, or already the selected one: its stored type is taken.
    clsPrinterSettings labels;
    labels.readObject(
        QStringLiteral("<PrinterName>Labels</PrinterName>\r\n<PrinterType>0</PrinterType>\r\n"));
    EXPECT_EQ(labels.getPrinterType(), 0);
    clsPrinterSettings office;
    office.readObject(
        QStringLiteral("<PrinterName>Office</PrinterName>\r\n<PrinterType>6</PrinterType>\r\n"));
    EXPECT_EQ(office.getPrinterType(), 6);

    clsPrinterSettings eight;
    eight.readObject(
        QStringLiteral("<PrinterName>Labels</PrinterName>\r\n<PrinterType>8</PrinterType>\r\n"));
    EXPECT_EQ(eight.getPrinterType(), 6); // 8 (no printer) is never taken from a file
}

TEST(PrinterSettings, ACopyHasThermalSettingsOfItsOwn) {
    auto printers = officeAndLabels();
    clsPrinterSettings document;
    document.getAdvancedPrinterSettings()->setGapHeight(150);
    document.getPaperNames(); // cached lists travel with the copy

    clsPrinterSettings dialog;
    dialog.assignObject(document);
    EXPECT_EQ(dialog.getPrinterObject(), document.getPrinterObject());
    EXPECT_EQ(dialog.getAdvancedPrinterSettings()->getGapHeight(), 150);
    ASSERT_TRUE(dialog.getCachedPaperNames().has_value());
    EXPECT_EQ(*dialog.getCachedPaperNames(), QStringList({"Letter", "A4"}));
    EXPECT_FALSE(dialog.getCachedBinNames().has_value());

    // The dialog's changes reach the document only when copied back.
    dialog.getAdvancedPrinterSettings()->setGapHeight(300);
    EXPECT_EQ(document.getAdvancedPrinterSettings()->getGapHeight(), 150);
    document.assignObject(dialog);
    EXPECT_EQ(document.getAdvancedPrinterSettings()->getGapHeight(), 300);
    EXPECT_NE(document.getAdvancedPrinterSettings(), dialog.getAdvancedPrinterSettings());
}

TEST(PrinterSettings, SelectingAndSynchronising) {
    auto printers = officeAndLabels();
    clsPrinterSettings s;
    const auto office = s.getPrinterObject();
    s.getBinNames();
    s.setBinNumber(4);
    // The stored name again: nothing re-read, the caches stay.
    EXPECT_TRUE(s.selectPrinter(QStringLiteral("Office")));
    EXPECT_EQ(s.getBinNumber(), 4);
    EXPECT_TRUE(s.getCachedBinNames().has_value());

    // Another printer became current meanwhile: synchronising makes ours current again and
    // gives it the stored bin.
    modLBD::PrinterObject other;
    ASSERT_TRUE(modLBD::lbdSelectPrinter(other, QStringLiteral("Labels")));
    s.synchronizeWithPrinter();
    EXPECT_EQ(spooler::currentPrinter(), office);
    EXPECT_EQ(modLBD::getPrinterBinNumber(office), 4);

    EXPECT_TRUE(s.selectPrinter(QStringLiteral("Labels")));
    EXPECT_FALSE(s.getCachedBinNames().has_value());
    EXPECT_EQ(s.getPrinterType(), 6);
    EXPECT_FALSE(s.selectPrinter(QStringLiteral("Nowhere")));
    EXPECT_EQ(s.getPrinterName(), QStringLiteral("Labels"));

    const auto a4 = s.getPaperMetrics(9);
    EXPECT_EQ(s.getPaperMetrics(9), a4); // the same paper again: the cache
    EXPECT_NE(s.getPaperMetrics(1), a4);
    EXPECT_EQ(s.getCachedPaperMetrics()->paper_number(), 1);

    for (int side : {1, 2}) {
        s.setPrintSide(side);
        EXPECT_FALSE(s.isFrontSide());
    }
}

TEST(PrintClasses, TheFactoryMakesAndCopiesThem) {
    auto printers = officeAndLabels();
    modPrintClasses::registerPrintClasses();
    for (const char *name :
         {"clsPrintOptions", "clsPrinterSettings", "clsAdvancedPrinterSettings"}) {
        const auto made = modClassFactory::createInstance(QLatin1String(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->getClassName(), QLatin1String(name));
        const auto copy = modClassFactory::createInstance(QLatin1String(name));
        EXPECT_TRUE(copy->assignObject(*made));
        EXPECT_EQ(copy->writeObject(), made->writeObject());
    }
}
