/*
 * Runs preferences through a real ini file, from bytes to object and back. Tests put bytes at the
 * fixture's path and check what a fresh clsPreferences reads from them, or write a changed object
 * and read the file with a second one, so that nothing can come from memory. They fix the rules
 * for missing, malformed and out-of-range keys, for sections other code owns, and for two objects
 * on one file, where a write merges the object's own changes into the file as it then stands.
 */
#include "PreferencesFixture.h"

#include "database/clsDBAddress.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modInitializationFile.h"
#include "graphics/clsBoundingBox.h"
#include "platform/ini/PrivateProfile.h"

#include "TestSupport.h"

#include <functional>

// The fixture starts with an empty folder, so these are the values readPreferences falls back on
// for absent keys. They can differ from the constructor's, as the two spool checks show.
TEST_F(PreferencesTest, WithoutAFileTheReadDefaultsHold) {
    clsPreferences preferences;
    preferences.readPreferences();
    EXPECT_EQ(preferences.getMeasuringUnit(), 1);
    EXPECT_EQ(preferences.getUndoRedoLevel(), 10);
    EXPECT_TRUE(preferences.isGridVisible());
    EXPECT_EQ(preferences.getGridStyle(), 1);
    EXPECT_EQ(preferences.getGridSize(), 100);
    EXPECT_EQ(preferences.getGridColor(), 0xC0C0C0);
    EXPECT_TRUE(preferences.isWelcomeWindowVisible());
    EXPECT_TRUE(preferences.isTipsWindowVisible());
    EXPECT_FALSE(preferences.getSpoolEachPage()); // a new object that read no file has it on
    EXPECT_TRUE(clsPreferences().getSpoolEachPage());
    EXPECT_EQ(preferences.getWorkingDirectory(), modFilePaths::getDataFolder());
    EXPECT_EQ(preferences.getCustomColor(3), 0xC7C7C7);
    const auto box = std::dynamic_pointer_cast<clsBoundingBox>(preferences.getCropArea());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getX(), 0);
    EXPECT_EQ(box->getY(), 0);
    EXPECT_EQ(box->getWidth(), 32767);
    EXPECT_EQ(box->getHeight(), 32767);
    const auto address = std::dynamic_pointer_cast<clsDBAddress>(preferences.getDBAddress());
    ASSERT_TRUE(address);
    EXPECT_EQ(address->getDataSourceType(), 0);
    EXPECT_EQ(address->getConnectionSettings(), modFilePaths::getSampleDBPath());
}

// Each case is one key in an otherwise empty file. Quotes protect the outer spaces of a text,
// which is cut at 1024 characters, and colour 256 becomes 257 because it is reserved.
TEST_F(PreferencesTest, ReadingQuirksOfSingleKeys) {
    using Check = std::function<QVariant(const clsPreferences &)>;
    const Check undo = [](const clsPreferences &p) { return p.getUndoRedoLevel(); };
    const Check gridSize = [](const clsPreferences &p) { return p.getGridSize(); };
    // The check returns a QVariant so that flags, numbers and text fit one table.
    struct Case {
        QByteArray ini;
        Check check;
        QVariant expected;
    };
    // Flags are not read alike: yes turns on Show Language Option but not Layers, and no leaves
    // Tips on. Numbers use their leading digits, so 12abc is 12, while abc ends at the lower undo
    // limit of 1. Out-of-range values either move to the nearest limit, as 50 records to 100, or
    // fall back to a fixed choice, as barcode type 25 to 0.
    const Case cases[] = {
        {"[General]\nShow Language Option=1", &clsPreferences::getShowLanguageOption, true},
        {"[General]\nShow Language Option=TRUE", &clsPreferences::getShowLanguageOption, true},
        {"[General]\nShow Language Option=yes", &clsPreferences::getShowLanguageOption, true},
        {"[General]\nShow Language Option=", &clsPreferences::getShowLanguageOption, false},
        {"[General]\nShow Language Option=0", &clsPreferences::getShowLanguageOption, false},
        {"[Window]\nTips=no", &clsPreferences::isTipsWindowVisible, true},
        {"[Window]\nLayers=yes", &clsPreferences::getShowLayers, false},
        {"[General]\nUndoRedoLevel=40", undo, 25},
        {"[General]\nUndoRedoLevel=0", undo, 1},
        {"[General]\nUndoRedoLevel=2.5", undo, 2}, // halves go to the even neighbour
        {"[General]\nUndoRedoLevel=3.5", undo, 4},
        {"[General]\nUndoRedoLevel=abc", undo, 1},
        {"[General]\nUndoRedoLevel=12abc", undo, 12},
        {"[General]\nUndoRedoLevel=99999999999999999999", undo, 10}, // too large: skipped
        {"[Database]\nRecords Per Page=50", &clsPreferences::getRecordsPerPage, 100},
        {"[Barcode]\nType=25", &clsPreferences::getBarcodeType, 0},
        {"[Grid]\nStyle=3", &clsPreferences::getGridStyle, 1},
        {"[Grid]\nSize=abc", gridSize, 1.0},
        {"[Grid]\nSize=", gridSize, 1.0},
        {"[grid]\nsize=50", gridSize, 50.0}, // sections and keys in any case
        {"[Graphics]\nDraw Width=0.5", &clsPreferences::getDrawWidth, 0.5},
        {"[Graphics]\nDraw Width=0", &clsPreferences::getDrawWidth, 1.0},
        {"[Font]\nFont Name=", &clsPreferences::getFontName, "Arial"},
        {"[Document]\nGroup=\" Mine \"", &clsPreferences::getDocumentGroup, " Mine "},
        {"[Document]\nGroup=" + QByteArray(1100, 'g'), &clsPreferences::getDocumentGroup,
         QString(1024, u'g')},
        {"[CustomColors]\nColor3=255", [](const clsPreferences &p) { return p.getCustomColor(3); },
         255},
        {"[CustomColors]\nColor16=255",
         [](const clsPreferences &p) { return p.getCustomColor(16); }, 0},
        {"[General]\nWorking Directory=/no/such/folder", &clsPreferences::getWorkingDirectory,
         modFilePaths::getApplicationFolder()},
        {"[Graphics]\nForeground Color=256", &clsPreferences::getForegroundColor, 257},
    };
    for (const auto &c : cases) {
        // Opening for writing empties the file, and each case gets a new object, so no value leaks
        // from one case into the next.
        putIni(c.ini);
        clsPreferences preferences;
        preferences.readPreferences();
        EXPECT_EQ(c.check(preferences), c.expected) << c.ini.toStdString();
    }
}

TEST_F(PreferencesTest, ObjectSectionsAreReadBack) {
    // Sections with a header but no keys have to give the same defaults as no sections at all.
    putIni("[DBAddress]\n[CropArea]\n[FavoriteSymbols]\n");
    clsPreferences empty;
    empty.readPreferences();
    EXPECT_EQ(
        std::dynamic_pointer_cast<clsDBAddress>(empty.getDBAddress())->getConnectionSettings(),
        modFilePaths::getSampleDBPath());
    EXPECT_EQ(std::dynamic_pointer_cast<clsBoundingBox>(empty.getCropArea())->getWidth(), 32767);

    clsPreferences changed;
    // The getter shares the object that the preferences own, so edits through it are what
    // writeObject saves.
    auto address = std::dynamic_pointer_cast<clsDBAddress>(changed.getDBAddress());
    address->setDataSourceType(8);
    address->setConnectionSettings("Inventory DSN");
    address->setUserPassword("secret");
    changed.setLinkedTable("Parts");
    auto symbol = std::make_shared<clsFontSymbol>();
    symbol->setFontChar("<");
    changed.getFavoriteSymbols()->addToFavorites(symbol);
    std::dynamic_pointer_cast<clsBoundingBox>(changed.getCropArea())->setX(40);
    // The trailing space is part of the value and has to survive the ini format, where unquoted
    // outer spaces are easily lost.
    changed.setDocumentGroup("Group1 ");
    ASSERT_TRUE(changed.writeObject());

    clsPreferences read;
    read.readPreferences();
    const auto readAddress = std::dynamic_pointer_cast<clsDBAddress>(read.getDBAddress());
    EXPECT_TRUE(readAddress->isSameAs(*address));
    EXPECT_EQ(read.getLinkedTable(), "Parts");
    ASSERT_EQ(read.getFavoriteSymbols()->getNumberOfSymbols(), 1);
    EXPECT_EQ(read.getFavoriteSymbols()->getSymbol(1)->getFontChar(), "<");
    EXPECT_EQ(std::dynamic_pointer_cast<clsBoundingBox>(read.getCropArea())->getX(), 40);
    EXPECT_EQ(read.getDocumentGroup(), "Group1 ");
}

TEST_F(PreferencesTest, WritingKeepsThePrintersSections) {
    // Three kinds of section: a printer's, which the write carries over, one of the preferences'
    // own, and a foreign one, which the write drops.
    putIni("[Printer:Office]\nType=6\nResolution=203\n[Grid]\nSize=50\n[Mine]\nhand=made\n");
    clsPreferences preferences;
    preferences.readPreferences();
    preferences.setGridSize(75);
    ASSERT_TRUE(preferences.writeObject());
    EXPECT_EQ(
        modInitializationFile::getIniTokenValue("Printer:Office", "Type", 0, IniNumber, iniPath())
            .toInt(),
        6);
    EXPECT_EQ(modInitializationFile::getIniTokenValue("Printer:Office", "Resolution", 0, IniNumber,
                                                      iniPath())
                  .toInt(),
              203);
    EXPECT_FALSE(modInitializationFile::doesIniSectionExist("Mine", iniPath()));
    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(read.getGridSize(), 75);
}

// Two designers of one user each read the file at start. The first changes and confirms
// options; the one that writes last writes only what it changed itself, into the file as it is
// then: the first one's Undo levels, Tips, data source and printer sections stay, where the last
// one once put back from memory what it had read at start.
TEST_F(PreferencesTest, TwoDesignersOnOneFileEachWriteOnlyTheirOwnChanges) {
    // The values start in the file, so after reading both objects hold undo 10, tips on and grid
    // 100.
    putIni("[General]\nUndoRedoLevel=10\n[Window]\nTips=True\n[Grid]\nSize=100\n");
    clsPreferences first, last;
    first.readPreferences();
    last.readPreferences();

    first.setUndoRedoLevel(25);
    first.setTipsWindowVisibililty(false);
    first.setFontName("DejaVu Serif");
    std::dynamic_pointer_cast<clsDBAddress>(first.getDBAddress())
        ->setConnectionSettings(QString::fromUtf8("/home/zoë/stock.mdb"));
    ASSERT_TRUE(first.writeObject());
    // The print layer writes a printer's section on its own meanwhile.
    ASSERT_TRUE(ini::writePrivateProfileString("Printer:Thermal", "Type", "6", iniPath()));

    last.setGridSize(62.5);
    last.setFontName("Liberation Sans"); // changed in both: the last one's own change wins
    // In memory this object still holds undo 10 and tips on; writing those would wipe out the
    // first one's 25 and False. Only the grid size and the font may go out.
    ASSERT_TRUE(last.writeObject());

    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(read.getUndoRedoLevel(), 25);
    EXPECT_FALSE(read.isTipsWindowVisible());
    EXPECT_EQ(read.getGridSize(), 62.5);
    EXPECT_EQ(read.getFontName(), "Liberation Sans");
    EXPECT_EQ(std::dynamic_pointer_cast<clsDBAddress>(read.getDBAddress())->getConnectionSettings(),
              QString::fromUtf8("/home/zoë/stock.mdb"));
    EXPECT_EQ(ini::getPrivateProfileString("Printer:Thermal", "Type", "", iniPath()), "6");

    // The first one, still running, writes again: what the last one changed since stays, and a
    // setting it changes back to what it had read is its own change too.
    first.setUndoRedoLevel(10);
    ASSERT_TRUE(first.writeObject());
    clsPreferences again;
    again.readPreferences();
    EXPECT_EQ(again.getUndoRedoLevel(), 10);
    EXPECT_FALSE(again.isTipsWindowVisible());
    // The first object still has grid 100 and its own DejaVu Serif in memory. The font was its
    // change once, but that was written already and no longer counts, so the later Liberation Sans
    // stays.
    EXPECT_EQ(again.getGridSize(), 62.5);
    EXPECT_EQ(again.getFontName(), "Liberation Sans");
}
