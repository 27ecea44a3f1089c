/*
 * Covers a list of favourite font symbols that keeps the newest first, counts positions from 1 and
 * holds at most 255 entries. One helper builds the symbols and the other flattens a list into
 * font:character pairs, so order and content are compared as one string. The list is also taken
 * through its text form and through assignment, and the results are compared the same way.
 */
#include "foundation/clsFavoriteSymbols.h"
#include "foundation/modClassFactory.h"

#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
std::shared_ptr<clsFontSymbol> symbol(const QString &font, const QString &character) {
    auto s = std::make_shared<clsFontSymbol>();
    s->setFontName(font);
    s->setFontChar(character);
    return s;
}

QString describe(const clsFavoriteSymbols &list) {
    QStringList items;
    for (int i = 1; i <= list.getNumberOfSymbols(); ++i)
        items << list.getSymbol(i)->getFontName() + ":" + list.getSymbol(i)->getFontChar();
    return items.join(' ');
}
} // namespace

TEST(FavoriteSymbols, NewestFirstWithoutDuplicates) {
    clsFavoriteSymbols list;
    const auto q = symbol("Wingdings", "Q");
    list.addToFavorites(q);
    list.addToFavorites(symbol("Wingdings", "Q")); // equal: kept once
    list.addToFavorites(symbol("Wingdings", "q")); // case counts
    list.addToFavorites(symbol("wingdings", "q"));
    EXPECT_EQ(describe(list), "wingdings:q Wingdings:q Wingdings:Q");
    EXPECT_EQ(list.getSymbol(3), q); // the very object added

    // Positions outside 1 to 3 give null, and removing at 4 or 0 below changes nothing.
    for (int position : {0, -1, 4}) EXPECT_EQ(list.getSymbol(position), nullptr) << position;
    list.removeFromFavorites(4);
    list.removeFromFavorites(0);
    EXPECT_EQ(list.getNumberOfSymbols(), 3);
    list.removeFromFavorites(2);
    EXPECT_EQ(describe(list), "wingdings:q Wingdings:Q");
}

TEST(FavoriteSymbols, AFullListDropsItsOldestForANewSymbolOnly) {
    clsFavoriteSymbols list;
    // Adds "0" to "254", so "254" stands at position 1 and "0" at 255. The check for a duplicate
    // has to come before the oldest is dropped, or adding "100" again would lose "0". The new
    // symbol then does push "0" out, and "1" moves to 255.
    for (int i = 0; i < 255; ++i) list.addToFavorites(symbol("Arial", QString::number(i)));
    ASSERT_EQ(list.getNumberOfSymbols(), 255);
    list.addToFavorites(symbol("Arial", "100")); // already there: nothing dropped
    EXPECT_EQ(list.getSymbol(255)->getFontChar(), "0");
    list.addToFavorites(symbol("Arial", "new"));
    EXPECT_EQ(list.getNumberOfSymbols(), 255);
    EXPECT_EQ(list.getSymbol(1)->getFontChar(), "new");
    EXPECT_EQ(list.getSymbol(255)->getFontChar(), "1");
}

TEST(FavoriteSymbols, WriteAndReadBackTheSameSymbolsInOrder) {
    modClassFactory::registerFoundationClasses();
    // A newly made symbol is written as Arial and A, its defaults. The "<" of the next one is
    // written as an entity, in capitals, so that it can't be taken for the start of a tag.
    EXPECT_EQ(clsFontSymbol().writeObject(),
              "<FontSymbol><FontName>Arial</FontName>\r\n<FontChar>A</FontChar>\r\n"
              "</FontSymbol>\r\n");
    EXPECT_EQ(symbol("Symbol", "<")->writeObject(),
              "<FontSymbol><FontName>Symbol</FontName>\r\n<FontChar>&LT;</FontChar>\r\n"
              "</FontSymbol>\r\n");

    clsFavoriteSymbols list;
    list.addToFavorites(symbol("Symbol", "<"));
    list.addToFavorites(symbol("Wingdings", "Q"));
    const QString text = list.writeObject();
    EXPECT_TRUE(text.startsWith("<FavoriteSymbols><ArrayList>"));
    EXPECT_TRUE(text.endsWith("</ArrayList>\r\n\r\n</FavoriteSymbols>\r\n"));

    clsFavoriteSymbols copy;
    EXPECT_TRUE(copy.readObject(text));
    EXPECT_EQ(describe(copy), "Wingdings:Q Symbol:<");
    clsFavoriteSymbols empty;
    // Empty text counts as a successful read of no symbols, not as a failure.
    EXPECT_TRUE(empty.readObject(""));
    EXPECT_EQ(empty.getNumberOfSymbols(), 0);

    clsFavoriteSymbols assigned;
    EXPECT_TRUE(assigned.assignObject(list));
    // Changes the symbol inside the source list through the pointer it hands out; had the
    // assignment shared that pointer, the first entry of assigned would change too.
    list.getSymbol(1)->setFontChar("changed");
    EXPECT_EQ(describe(assigned), "Wingdings:Q Symbol:<"); // a deep copy
}
