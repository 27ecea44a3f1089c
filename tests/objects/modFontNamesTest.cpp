#include "ListFixtures.h"
#include "TestSupport.h"

#include "objects/modFontNames.h"

#include <QSet>
#include <gtest/gtest.h>

// One test, in this order: nothing else in this program builds the list.
TEST(modFontNames, CombosAreFilledFromTheListOnceItIsBuilt) {
    lwtest::ListBox combo({"kept"}, 0, 0, controls::ListKind::ComboBox);
    modFontNames::fillFontNameList(&combo);
    EXPECT_EQ(combo.listCount(), 1); // not even cleared before the list exists
    EXPECT_EQ(combo.list(0), QStringLiteral("kept"));

    modFontNames::initializeFontNames();
    modFontNames::initializeFontNames(); // a second build replaces the first
    const QStringList names = modFontNames::getFontNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_TRUE(names.contains(QStringLiteral("Liberation Sans")));

    modFontNames::fillFontNameList(&combo);
    EXPECT_EQ(combo.listCount(), names.size());
    EXPECT_EQ(combo.list(0), names.first());
    EXPECT_EQ(combo.listIndex(), 0);
    modFontNames::fillFontNameList(nullptr); // no box: nothing happens
}
