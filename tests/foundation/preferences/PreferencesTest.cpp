/*
 * Exercises preferences in memory: what setters do with unusable values, who owns the objects
 * behind the getters, what an assignment copies, and where program-wide defaults come from.
 * Defaults are taken from the one process-wide preferences object when it exists and from
 * fallbacks when it does not, with colour fallbacks open to an installable hook. That object, the
 * hooks and the font source are shared state, so a test that changes them puts them back or leaves
 * it to the fixture's TearDown.
 */
#include "PreferencesFixture.h"

#include "database/clsDBAddress.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"

#include "TestSupport.h"

TEST_F(PreferencesTest, SettersTurnBadValuesIntoUsableOnes) {
    clsPreferences p;
    struct Case {
        void (clsPreferences::*set)(int32_t);
        int32_t (clsPreferences::*get)() const;
        int32_t given, stored;
    };
    // There are two ways of repair. Undo levels and records per page move to the nearest limit, so
    // 30 gives 25 and 50 gives 100; types, patterns and styles out of range go back to a fixed
    // choice, so barcode type 19 gives 0 and grid style 3 gives 1. Values on the limit, such as
    // barcode type 18 and fill pattern 7, are there to catch a range that is off by one.
    const Case cases[] = {
        {&clsPreferences::setUndoRedoLevel, &clsPreferences::getUndoRedoLevel, 0, 1},
        {&clsPreferences::setUndoRedoLevel, &clsPreferences::getUndoRedoLevel, 30, 25},
        {&clsPreferences::setUndoRedoLevel, &clsPreferences::getUndoRedoLevel, 25, 25},
        {&clsPreferences::setRecordsPerPage, &clsPreferences::getRecordsPerPage, 50, 100},
        {&clsPreferences::setRecordsPerPage, &clsPreferences::getRecordsPerPage, 20000, 10000},
        {&clsPreferences::setBarcodeType, &clsPreferences::getBarcodeType, 19, 0},
        {&clsPreferences::setBarcodeType, &clsPreferences::getBarcodeType, -1, 0},
        {&clsPreferences::setBarcodeType, &clsPreferences::getBarcodeType, 18, 18},
        {&clsPreferences::setDrawPattern, &clsPreferences::getDrawPattern, 5, 0},
        {&clsPreferences::setFillPattern, &clsPreferences::getFillPattern, 7, 7},
        {&clsPreferences::setFillPattern, &clsPreferences::getFillPattern, 8, 0},
        {&clsPreferences::setGridStyle, &clsPreferences::getGridStyle, 0, 1},
        {&clsPreferences::setGridStyle, &clsPreferences::getGridStyle, 3, 1},
        {&clsPreferences::setGridStyle, &clsPreferences::getGridStyle, 2, 2},
        {&clsPreferences::setFontSize, &clsPreferences::getFontSize, 0, 8},
        {&clsPreferences::setBarcodeFontSize, &clsPreferences::getBarcodeFontSize, 0, 8},
        {&clsPreferences::setForegroundColor, &clsPreferences::getForegroundColor, 256, 257},
        {&clsPreferences::setGridColor, &clsPreferences::getGridColor, 255, 255},
    };
    for (const auto &c : cases) {
        (p.*c.set)(c.given);
        EXPECT_EQ((p.*c.get)(), c.stored) << c.given;
    }
    for (double bad : {0.0, -2.0}) {
        p.setGridSize(bad);
        p.setDrawWidth(bad);
        EXPECT_EQ(p.getGridSize(), 1.0);
        EXPECT_EQ(p.getDrawWidth(), 1.0);
    }
    // A fraction below 1 is a valid width; zero and negative ones are replaced.
    p.setDrawWidth(0.5);
    EXPECT_EQ(p.getDrawWidth(), 0.5);
    p.setFontName("");
    EXPECT_EQ(p.getFontName(), "Arial");
    // Only an empty name is replaced; a blank one is kept, untrimmed.
    p.setFontName(" ");
    EXPECT_EQ(p.getFontName(), " ");

    const QString folder = modFilePaths::getUserDataFolder();
    // A closing slash is dropped, so one folder has one spelling.
    p.setWorkingDirectory(folder + "/");
    EXPECT_EQ(p.getWorkingDirectory(), folder);
    p.setWorkingDirectory("");
    EXPECT_EQ(p.getWorkingDirectory(), modFilePaths::getApplicationFolder());

    // Indexes run from 0 to 15. A step of 14 fits both ends: 241 - 15 * 14 = 31, from 0xF1 down to
    // 0x1F. Index 16 is ignored when set and read as 0, with no failure.
    EXPECT_EQ(p.getCustomColor(0), 0xF1F1F1);
    EXPECT_EQ(p.getCustomColor(15), 0x1F1F1F);
    p.setCustomColor(16, 5);
    EXPECT_EQ(p.getCustomColor(16), 0);
    p.setCustomColor(2, 256);
    EXPECT_EQ(p.getCustomColor(2), 257);
}

TEST_F(PreferencesTest, OwnedObjectsAreSharedOutAndCopiedIn) {
    clsPreferences p;
    const auto owned = p.getDBAddress();
    // Null is ignored: the object held before stays, the very same one.
    p.setDBAddress(nullptr);
    p.setFavoriteSymbols(nullptr);
    p.setCropArea(nullptr);
    p.setCSTData(nullptr); // no customer data object is no failure
    EXPECT_EQ(p.getDBAddress(), owned);

    clsDBAddress given;
    given.setConnectionSettings("/data/parts.mdb");
    p.setDBAddress(&given);
    // The setter copies, so this later change must not show; the getter shares, so the change made
    // through it below does show.
    given.setConnectionSettings("/changed.mdb");
    const auto address = std::dynamic_pointer_cast<clsDBAddress>(p.getDBAddress());
    EXPECT_EQ(address->getConnectionSettings(), "/data/parts.mdb");
    address->setConnectionSettings("/through/getter.mdb");
    EXPECT_EQ(std::dynamic_pointer_cast<clsDBAddress>(p.getDBAddress())->getConnectionSettings(),
              "/through/getter.mdb");
}

TEST_F(PreferencesTest, AssignCopiesEverySettingButNotTheOwnedObjects) {
    clsPreferences source;
    source.setL10Language(2);
    source.setUndoRedoLevel(4);
    source.setGridSize(62.5);
    source.setDocumentGroup("G");
    source.setCustomColor(7, 0x123456);
    source.setSaveAsDPI(300);
    // A new object has this on, so finding it off in the target can only come from the copy.
    source.setSpoolEachPage(false);
    source.getFavoriteSymbols()->addToFavorites(std::make_shared<clsFontSymbol>());

    clsPreferences target;
    target.assignObject(source);
    EXPECT_EQ(target.getL10Language(), 2);
    EXPECT_EQ(target.getUndoRedoLevel(), 4);
    EXPECT_EQ(target.getGridSize(), 62.5);
    EXPECT_EQ(target.getDocumentGroup(), "G");
    EXPECT_EQ(target.getCustomColor(7), 0x123456);
    EXPECT_EQ(target.getSaveAsDPI(), 300);
    EXPECT_FALSE(target.getSpoolEachPage());
    EXPECT_EQ(target.getFavoriteSymbols()->getNumberOfSymbols(), 1);
    // The two lists match in content but are separate objects, so removing the symbol from the
    // source leaves the target with its one.
    EXPECT_NE(target.getFavoriteSymbols(), source.getFavoriteSymbols());
    source.getFavoriteSymbols()->removeFromFavorites(1);
    EXPECT_EQ(target.getFavoriteSymbols()->getNumberOfSymbols(), 1);
    EXPECT_EQ(target.getFilePath(), modFilePaths::getPreferencesFilePath());
}

TEST_F(PreferencesTest, DefaultsComeFromThePreferencesOrTheirFallbacks) {
    // The fallbacks answer only while no preferences object exists; one left by another test would
    // supply its own values.
    ASSERT_FALSE(modMisc::getPreferences());
    EXPECT_EQ(modDefaults::getDefaultFontSize(), 8);
    EXPECT_EQ(modDefaults::getDefaultTextColor(), 0);
    EXPECT_EQ(modDefaults::getDefaultBackgroundColor(), 0xFFFFFF);
    EXPECT_EQ(modDefaults::getDefaultDrawWidth(), 1);
    EXPECT_EQ(modDefaults::getDefaultGridSize(), 100);
    EXPECT_EQ(modDefaults::getDefaultGridColor(), 0xC0C0C0);
    EXPECT_TRUE(modDefaults::getDefaultGridVisibility());
    EXPECT_EQ(modDefaults::getDefaultUndoRedoLevel(), 10);
    EXPECT_EQ(modDefaults::getDefaultRecordsPerPage(), 1000);
    EXPECT_EQ(modDefaults::getDefaultMeasuringUnit(), 1);
    EXPECT_FALSE(modDefaults::getDefaultSpoolEachPage());
    EXPECT_EQ(modDefaults::getDefaultAI(), "00");
    modDefaults::setFirstScreenFontSource([] { return QStringLiteral("DejaVu Sans"); });
    EXPECT_EQ(modDefaults::getDefaultFontName(), "DejaVu Sans");
    // The source is process-wide, so it is taken out before it can reach another test.
    modDefaults::setFirstScreenFontSource(nullptr);

    // A screen that shows black as its reserved colour: the fallbacks are replaced too.
    modColorHooks::install({[](int32_t c) { return c == 0 ? 0x000101 : c; }, nullptr});
    EXPECT_EQ(modDefaults::getDefaultTextColor(), 0x000101);
    EXPECT_EQ(modDefaults::getDefaultBackgroundColor(), 0xFFFFFF);
    modColorHooks::install({&modColor::replaceReservedColor, &modColor::initializeCustomColors});

    ASSERT_TRUE(modMisc::createPreferences());
    const auto p = modMisc::getPreferences();
    // Halves go to the even neighbour when these defaults are given as whole numbers: 2.5 gives 2,
    // 3.5 gives 4 and 62.5 gives 62.
    p->setDrawWidth(2.5);
    p->setGridSize(62.5);
    p->setFontName("Courier New");
    p->setUndoRedoLevel(3);
    EXPECT_EQ(modDefaults::getDefaultDrawWidth(), 2);
    EXPECT_EQ(modDefaults::getDefaultGridSize(), 62);
    p->setDrawWidth(3.5);
    EXPECT_EQ(modDefaults::getDefaultDrawWidth(), 4);
    EXPECT_EQ(modDefaults::getDefaultFontName(), "Courier New");
    EXPECT_EQ(modDefaults::getDefaultUndoRedoLevel(), 3);
    EXPECT_TRUE(modDefaults::getDefaultSpoolEachPage()); // the new object's own value

    // A grid colour the screen shows as the reserved colour comes back replaced, a background
    // colour as it is stored.
    modColorHooks::install({[](int32_t c) { return c == 0x123456 ? 0x000101 : c; }, nullptr});
    // This colour is one below the 0x123456 that the hook replaces, so it passes unchanged.
    p->setBackgroundColor(0x123455);
    EXPECT_EQ(modDefaults::getDefaultBackgroundColor(), 0x123455);
    // The getter has to answer nothing afterwards, although p was taken from it before the
    // release.
    modMisc::releasePreferences();
    EXPECT_FALSE(modMisc::getPreferences());
}
