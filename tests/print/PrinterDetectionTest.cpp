/*
 * Checks how a printer's family is told from its driver, and how installed printers are listed,
 * selected and proposed as the default, with fake drivers whose names and reachability the tests
 * change. Detection turns a driver name into a type number, which the card and thermal checks then
 * sort. Selection works by name and also sets the spooler's current printer, on which the proposed
 * default depends. That default is remembered between calls, so tests that look at it forget it
 * first. clsPrinterSettings is covered where it rests on these functions.
 */
#include "FakePrinters.h"
#include "TestSupport.h"
#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "print/clsPrinterSettings.h"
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
// A driver name with the type number expected for it, where -1 means that no pattern fits.
struct TypeCase {
    const char *driverName;
    int32_t type;
};
// Several names fit more than one pattern, so the order of the tests decides: ZPL models first,
// then EPL2 models, then the plain "zebra" of the card printers. "Zebra TLP2824-Z" is thus 7,
// "Zebra TLP2824" is 6, and "Zebra P330i Card Printer" falls through to 0. A pattern moved ahead
// of another shows up here as a changed number.
const TypeCase kTypeCases[] = {
    {"DTC400 Card Printer", 1},        // a Fargo name, in any case
    {"Fargo DTC400 Card Printer", -1}, // Fargo names must match whole
    {"Magicard Card Printer", 2},
    {"Ultra Card Printer", 2},
    {"SmartDriver", 3},
    {"Matica Chica", 4},
    {"Evolis Pebble", 5},
    {"Evolis Pebble 4", -1},
    {"Eltron TLP2844 EPL2", 6},
    {"Zebra LP2844-Z", 7}, // a ZPL model, though it contains the EPL2 pattern "lp2844"
    {"Zebra TLP2824-Z", 7},
    {"Zebra TLP2824", 6},
    {"Zebra 105SL", 7}, // ZPL2 before the "zebra" card test
    {"Zebra Z4M Plus", 7},
    {"Zebra P330i Card Printer", 0}, // no thermal pattern, but "zebra"
    {"P310i USB Card Printer", 0},
    {"Eltron P210", 0},
    {"J310i USB Card Printer", 10},
    {"Javelin DNA", 10},
    {"LP 2844", -1}, // a blank splits the model number
    {"Generic PostScript Printer", -1},
    {"", -1},
};
} // namespace

TEST(PrinterTypeDetection, DriverNamePatternsGiveTheFamilyInTheirOrder) {
    for (const auto &c : kTypeCases)
        EXPECT_EQ(detectPrinterTypeFromDriverName(QString::fromLatin1(c.driverName)), c.type)
            << c.driverName;
}

// The two answers do not complement each other: 7, 8, 9 and -1 are neither card nor thermal by
// these functions, so "not a card printer" must not be read as thermal.
TEST(PrinterTypeDetection, CardAndThermalTypes) {
    for (int32_t type = -1; type <= 10; ++type) {
        const bool card = (type >= 0 && type <= 5) || type == 10;
        EXPECT_EQ(isCardPrinterType(type), card) << type;
        EXPECT_EQ(isThermalPrinterType(type), type == 6) << type;
    }
}

TEST(PrinterTypeDetection, ModelNameThenNicknameThenOverride) {
    auto byModel = sheetPrinter(QStringLiteral("ByModel"), QStringLiteral("Eltron TLP2844"));
    auto byNick = sheetPrinter(QStringLiteral("ByNick"), QStringLiteral("Generic"));
    // The model name "Generic" fits no pattern, so the nickname is looked at next and gives 7.
    byNick->nick = QStringLiteral("Zebra 105SL ZPL");
    auto unreachable = sheetPrinter(QStringLiteral("Gone"), QStringLiteral("Eltron TLP2844"));
    FakePrinters printers({byModel, byNick, unreachable});
    PrinterObject p;
    ASSERT_TRUE(lbdSelectPrinter(p, QStringLiteral("ByModel")));
    EXPECT_EQ(lbdDetectPrinterType(p), 6);
    ASSERT_TRUE(lbdSelectPrinter(p, QStringLiteral("ByNick")));
    EXPECT_EQ(lbdDetectPrinterType(p), 7);
    // The printer goes away after the list was built. It stays listed, and is taken from the list
    // below because selecting it by name would be refused.
    unreachable->reachable = false;
    const auto all = spooler::printers();
    EXPECT_EQ(lbdGetPrinterDriverName(all[2]), QString());
    // A printer that does not answer has an empty driver name and so type -1, whereas no printer
    // object at all gives 8. Callers can tell the two apart.
    EXPECT_EQ(lbdDetectPrinterType(all[2]), -1);
    EXPECT_EQ(lbdDetectPrinterType(nullptr), 8);

    // The override of "lbw.ini" wins over the driver.
    const QString ini = modFilePaths::getPreferencesFilePath();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    modInitializationFile::writeIniTokenValue(printerSection(QStringLiteral("ByModel")),
                                              QStringLiteral("Type"), 1, IniNumber, ini);
    // The same object changes its type when the file is written and changes back once it is
    // removed, without a reset of the printers: the override is looked up on each call, not stored
    // with the printer.
    EXPECT_EQ(lbdDetectPrinterType(all[0]), 1);
    QFile::remove(ini);
    EXPECT_EQ(lbdDetectPrinterType(all[0]), 6);
}

TEST(PrinterDiscovery, NamesInOrderAndSelectionByName) {
    FakePrinters printers(
        {sheetPrinter(QStringLiteral("Office")), sheetPrinter(QStringLiteral("Labels"))});
    EXPECT_EQ(lbdGetPrinterNames(), QStringList({"Office", "Labels"}));
    EXPECT_TRUE(arePrintersInstalled());
    PrinterObject p;
    ASSERT_TRUE(lbdSelectPrinter(p, QStringLiteral("Labels")));
    EXPECT_EQ(getDeviceName(p), QStringLiteral("Labels"));
    // Selecting has a second effect beside filling the variable: the printer becomes the spooler's
    // current one.
    EXPECT_EQ(spooler::currentPrinter(), p);
    EXPECT_EQ(getPrinterPort(p), QStringLiteral("fake:Labels"));
    // A failed selection must not clear the variable, so a caller keeps the printer it had.
    EXPECT_FALSE(lbdSelectPrinter(p, QStringLiteral("Nowhere")));
    EXPECT_EQ(getDeviceName(p), QStringLiteral("Labels")); // unchanged
    EXPECT_EQ(getPrinterName(nullptr), QStringLiteral("Unknown Printer"));
    EXPECT_EQ(getPrinterPort(nullptr), QStringLiteral("Unknown Port"));
}

TEST(PrinterDiscovery, ANameTypedInAnotherCaseSelectsTheInstalledPrinter) {
    FakePrinters printers(
        {sheetPrinter(QStringLiteral("Office")), sheetPrinter(QStringLiteral("Labels"))});
    PrinterObject p;
    ASSERT_TRUE(lbdSelectPrinter(p, QStringLiteral("LABELS")));
    EXPECT_EQ(getDeviceName(p), QStringLiteral("Labels"));
    EXPECT_TRUE(lbdIsNamedPrinterConnected(QStringLiteral("labels")));

    // The settings have to take over the installed spelling, not the one asked for, or a document
    // would store a name differing from the printer's.
    clsPrinterSettings settings;
    ASSERT_TRUE(settings.selectPrinter(QStringLiteral("labels")));
    EXPECT_EQ(settings.getPrinterName(), QStringLiteral("Labels")); // what is written back

    // The stored printer asked for in another case is no other printer: the document's bin
    // and the cached lists stay, as for its exact name.
    settings.setBinNumber(4);
    // Called for its side effect: it fills the cache that is looked at below. Selecting another
    // printer would be expected to drop both the bin and this list.
    settings.getBinNames();
    ASSERT_TRUE(settings.selectPrinter(QStringLiteral("LABELS")));
    EXPECT_EQ(settings.getPrinterName(), QStringLiteral("Labels"));
    EXPECT_EQ(settings.getBinNumber(), 4);
    EXPECT_TRUE(settings.getCachedBinNames().has_value());
}

TEST(PrinterDiscovery, OfTwoPrintersOfOneNameTheFirstDecides) {
    auto first = sheetPrinter(QStringLiteral("Same"));
    auto second = sheetPrinter(QStringLiteral("Same"));
    // The ports are the sole way to tell the two apart, since their names are equal.
    first->portName = QStringLiteral("fake:first");
    second->portName = QStringLiteral("fake:second");
    FakePrinters printers({first, second});
    PrinterObject p;
    ASSERT_TRUE(lbdSelectPrinter(p, QStringLiteral("Same")));
    EXPECT_EQ(getPrinterPort(p), QStringLiteral("fake:first"));
    // Each keeps its own printer object, and with it what was set on it.
    ASSERT_TRUE(setPrinterPaperNumber(p, 9));
    const auto listed = spooler::printers();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], p);
    EXPECT_EQ(getPrinterPaperNumber(listed[0]), 9);
    // Two calls return the same object for the second printer as well, so objects are not looked
    // up by name alone, which would give the first one twice.
    EXPECT_EQ(listed[1], spooler::printers()[1]);
    EXPECT_EQ(getPrinterPort(listed[1]), QStringLiteral("fake:second"));

    first->reachable = false; // the second is not looked at
    // The search stops at the first printer of that name even when it is gone. A reachable
    // namesake further down does not stand in for it.
    EXPECT_FALSE(lbdIsNamedPrinterConnected(QStringLiteral("Same")));
    EXPECT_FALSE(lbdSelectPrinter(p, QStringLiteral("Same")));
}

TEST(PrinterDiscovery, AnUnreachablePrinterIsNotSelected) {
    auto gone = sheetPrinter(QStringLiteral("Gone"));
    FakePrinters printers({sheetPrinter(QStringLiteral("Office")), gone});
    gone->reachable = false;
    PrinterObject p;
    EXPECT_FALSE(lbdSelectPrinter(p, QStringLiteral("Gone")));
    EXPECT_FALSE(lbdIsNamedPrinterConnected(QStringLiteral("Gone")));
    // The variable was null before the call and stays so.
    EXPECT_EQ(p, nullptr);
}

TEST(PrinterDiscovery, NoPrinterInstalled) {
    FakePrinters printers({});
    // The remembered name outlives a single test, so it is dropped to make the result independent
    // of the tests that ran before.
    forgetDefaultPrinterName();
    EXPECT_TRUE(lbdGetPrinterNames().isEmpty());
    EXPECT_FALSE(arePrintersInstalled());
    PrinterObject p;
    EXPECT_FALSE(lbdSelectPrinter(p, QStringLiteral("Office")));
    EXPECT_EQ(lbdGetDefaultPrinterName(), QString());

    // The settings of a new document then have no printer, and say so by their type.
    clsPrinterSettings settings;
    EXPECT_EQ(settings.getPrinterObject(), nullptr);
    EXPECT_EQ(settings.getPrinterName(), QString());
    // 8 is the same type that detection gives for a null printer. The numbers read 0 and the
    // resolution 300, so settings without a printer can be read without a check beforehand.
    EXPECT_EQ(settings.getPrinterType(), 8);
    EXPECT_EQ(settings.getBinNumber(), 0);
    EXPECT_EQ(settings.getPaperNumber(), 0);
    EXPECT_EQ(settings.getPrintQuality(), 0);
    EXPECT_EQ(settings.getPrintDPI(), 300);
}

// The name is looked for in three steps: the remembered printer while it is connected, then the
// current one, then the first connected one in the list.
TEST(PrinterDiscovery, DefaultNameIsRememberedWhileItStaysConnected) {
    auto office = sheetPrinter(QStringLiteral("Office"));
    auto labels = sheetPrinter(QStringLiteral("Labels"));
    auto third = sheetPrinter(QStringLiteral("Third"));
    FakePrinters printers({office, labels, third});
    forgetDefaultPrinterName();
    EXPECT_EQ(lbdGetDefaultPrinterName(), QStringLiteral("Office")); // the current printer

    PrinterObject p;
    ASSERT_TRUE(lbdSelectPrinter(p, QStringLiteral("Labels")));
    // Labels is the current printer by now, yet Office is still connected and therefore keeps its
    // place.
    EXPECT_EQ(lbdGetDefaultPrinterName(), QStringLiteral("Office")); // remembered

    office->reachable = false; // the remembered one goes: the current one is proposed
    EXPECT_EQ(lbdGetDefaultPrinterName(), QStringLiteral("Labels"));

    labels->reachable = false; // the current one goes too: the first other connected one
    EXPECT_EQ(lbdGetDefaultPrinterName(), QStringLiteral("Third"));

    third->reachable = false; // none: empty, and the remembered name stays
    EXPECT_EQ(lbdGetDefaultPrinterName(), QString());
    third->reachable = true;
    // Labels is still the current printer but out of reach, so Third is proposed again as soon as
    // it answers.
    EXPECT_EQ(lbdGetDefaultPrinterName(), QStringLiteral("Third"));
}
