/*
 * Checks how a named list numbers unnamed items, places, moves, removes and finds them, keeps one
 * of them current, and stores and copies the whole. Most tests build a list with listOf, change
 * it, and compare the names joined by order. Positions count from 1, and 0 stands for no position.
 * The list follows its current item as an object rather than as a number, so the index changes
 * when items move and is 0 once that object is no longer in the list. Names are counted afresh
 * from what the members are called at that moment.
 */
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsDesign.h"
#include "document/clsLayer.h"
#include "document/clsNamedList.h"

#include <gtest/gtest.h>

#include <functional>

using namespace doctest;

namespace {
// Makes a layer that already has a name, so the list keeps that name instead of giving it a
// number.
clsLayerPtr layerNamed(const QString &name) {
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerName(name);
    return layer;
}

// A list of layers named as given, in that order (position 1 first).
clsNamedList listOf(std::initializer_list<const char *> layerNames,
                    const QString &baseName = QStringLiteral("Layer ")) {
    clsNamedList list;
    list.setBaseName(baseName);
    for (const char *name : layerNames) list.addToBottom(layerNamed(QString::fromUtf8(name)));
    return list;
}

// The names from top to bottom, joined by commas, so one comparison covers both content and order.
QString order(const clsNamedList &list) {
    QStringList out;
    for (int32_t i = 1; i <= list.getNumberOfItems(); ++i)
        out << clsNamedList::nameOf(list.getItem(i).get());
    return out.join(u',');
}
} // namespace

TEST(NamedList, ANewListIsEmptyWithNoCurrentItem) {
    clsNamedList list;
    EXPECT_EQ(list.getNumberOfItems(), 0);
    EXPECT_EQ(list.getCurrentItemIndex(), 0);
    // In an empty list the current item counts as being at the back but not at the front.
    EXPECT_TRUE(list.isCurrentItemAtBack());
    EXPECT_FALSE(list.isCurrentItemAtFront());
    EXPECT_EQ(list.getBaseName(), "item");
    EXPECT_FALSE(list.addToTop(nullptr));
}

TEST(NamedList, UnnamedItemsTakeTheBaseNameAndTheNextNumber) {
    struct Case {
        std::initializer_list<const char *> existing;
        const char *expected;
    };
    // The new number is one more than the highest found after the base name, whatever the case of
    // that name. "LAYER 5" therefore leads to "Layer 6", although "Layer 2" to "Layer 4" are free.
    const Case cases[] = {
        {{}, "Layer 1"},
        {{"Layer 1", "LAYER 5", "Layerx"}, "Layer 6"}, // case ignored; "Layerx" has no blank
        {{"Layer 1", "Layer 3"}, "Layer 4"},           // gaps are not filled
        {{"layer 7b"}, "Layer 8"},                     // digits followed by letters
        {{"Layer "}, "Layer 1"},                       // the base name alone counts as 0
        {{"Layer 2.5"}, "Layer 3"},                    // rounded half to even
    };
    for (const Case &c : cases) {
        clsNamedList list = listOf(c.existing);
        auto added = std::make_shared<clsLayer>();
        ASSERT_TRUE(list.addToTop(added));
        EXPECT_EQ(added->getLayerName(), c.expected) << order(list).toStdString();
        // The new item is at position 1 and the index says 1, so adding also makes an item
        // current.
        EXPECT_EQ(list.getCurrentItemIndex(), 1);
    }
}

TEST(NamedList, UniqueNamesForAPrefixAndNamedItemsKeepTheirNames) {
    clsNamedList list = listOf({"ellipse1", "Ellipse3", "rectangle9"});
    // Only names starting with the prefix count, in any case: the highest is 3, so the answer is
    // 4, and "rectangle9" plays no part.
    EXPECT_EQ(list.getUniqueNameForPrefix("ellipse"), "ellipse4");
    EXPECT_EQ(clsNamedList().getUniqueNameForPrefix("ellipse"), "ellipse1");
    EXPECT_EQ(list.getNumberOfItems(), 3); // asking names nothing

    // A name that is already taken is accepted unchanged; numbers are only given to items that
    // come without a name.
    ASSERT_TRUE(list.addToBottom(layerNamed("ellipse1")));
    EXPECT_EQ(order(list), "ellipse1,Ellipse3,rectangle9,ellipse1");
}

// However a member's name changes, the names given afterwards count it under its new name.
TEST(NamedList, NamesGivenCountAMemberUnderTheNameItWasLastGiven) {
    using Rename = std::function<void(IPersistentObject &, const QString &)>;
    const auto asLayer = [](IPersistentObject &item) -> clsLayer & {
        return dynamic_cast<clsLayer &>(item);
    };
    const auto asDesign = [](IPersistentObject &item) -> clsDesign & {
        return dynamic_cast<clsDesign &>(item);
    };
    // Each row pairs a way to make an unnamed item with one way its name can change: by its
    // setter, by reading a record, or by copying another item. The list is not told about any of
    // them.
    struct Case {
        const char *how;
        std::function<clsNamedList::Item()> make;
        Rename rename;
    };
    const Case cases[] = {
        {"layer name", [] { return std::make_shared<clsLayer>(); },
         [&](IPersistentObject &item, const QString &name) { asLayer(item).setLayerName(name); }},
        {"layer read", [] { return std::make_shared<clsLayer>(); },
         [](IPersistentObject &item, const QString &name) {
             // The new name arrives inside a record written by another layer, so no name setter is
             // called from here.
             item.readObject(layerNamed(name)->writeObject());
         }},
        {"layer copied", [] { return std::make_shared<clsLayer>(); },
         [](IPersistentObject &item, const QString &name) {
             item.assignObject(*layerNamed(name));
         }},
        {"design name", [] { return std::make_shared<clsDesign>(); },
         [&](IPersistentObject &item, const QString &name) { asDesign(item).setObjectName(name); }},
        {"design read", [] { return std::make_shared<clsDesign>(); },
         [](IPersistentObject &item, const QString &name) {
             clsDesign other;
             other.setObjectName(name);
             item.readObject(other.writeObject());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        clsNamedList list;
        list.setBaseName("Layer ");
        // Each item comes without a name, so the list numbers them 1 to 3 as they are added.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(list.addToBottom(c.make()));
        EXPECT_EQ(order(list), "Layer 1,Layer 2,Layer 3");
        // With the second item at 9 the next number is 10. Once it is called "x", only 1 and 3
        // count and the next is 4, so the 9 must not be remembered.
        c.rename(*list.getItem(2), "LAYER 9");
        EXPECT_EQ(list.getUniqueNameForPrefix("Layer "), "Layer 10");
        c.rename(*list.getItem(2), "x");
        EXPECT_EQ(list.getUniqueNameForPrefix("Layer "), "Layer 4");
        // The highest number left is now 2, so the next item becomes "Layer 3", a name that was in
        // use a moment ago.
        c.rename(*list.getItem(3), "Layer 2");
        ASSERT_TRUE(list.addToTop(c.make()));
        EXPECT_EQ(order(list), "Layer 3,Layer 1,x,Layer 2");
    }
}

TEST(NamedList, TheLast32BitNumberTakenIsReportedAndNamesNothing) {
    // The first number does not fit in 32 bits and is skipped; the second is the largest that
    // does, so there is no next one to give.
    clsNamedList list = listOf({"Layer 99999999999", "Layer 2147483647"});
    clearReports();
    EXPECT_EQ(list.getUniqueNameForPrefix("Layer "), "");
    EXPECT_EQ(reportedNames(), QStringList{"NamedList.getUniqueNameForPrefix"});
    // Without a name to give, the unnamed item is not added at all, and the count below stays at
    // 2.
    EXPECT_FALSE(list.addToTop(std::make_shared<clsLayer>())); // quietly refused
    EXPECT_EQ(list.getNumberOfItems(), 2);
}

TEST(NamedList, NamesWhoseNumberDoesNotFitIn32BitsAreSkipped) {
    // The first and last numbers lie outside the 32-bit range, one on each side, and are passed
    // over. Only 7 counts, so the next is 8 and nothing is reported.
    clsNamedList list = listOf({"ellipse 3000000000", "Ellipse 7", "ellipse -99999999999"});
    list.setBaseName("ellipse ");
    clearReports();
    EXPECT_EQ(list.getUniqueNameForPrefix("ellipse "), "ellipse 8");
    auto added = std::make_shared<clsLayer>();
    ASSERT_TRUE(list.addToTop(added));
    EXPECT_EQ(added->getObjectName(), "ellipse 8");
    EXPECT_TRUE(reportedNames().isEmpty());
}

TEST(NamedList, AddingAtAPosition) {
    clsNamedList list = listOf({"A", "B", "C"});
    // A position beyond the end appends: 5 in a list of three puts the item at 4.
    ASSERT_TRUE(list.addItemAtPosition(5, layerNamed("D")));
    EXPECT_EQ(order(list), "A,B,C,D");
    ASSERT_TRUE(list.addItemAtPosition(2, layerNamed("E")));
    EXPECT_EQ(order(list), "A,E,B,C,D");
    // The inserted item is the current one, just as after addToTop.
    EXPECT_EQ(list.getCurrentItemIndex(), 2);
    EXPECT_FALSE(list.addItemAtPosition(0, layerNamed("F")));
    EXPECT_EQ(list.getNumberOfItems(), 5);
    clsNamedList empty;
    // Position 0 is refused in a list that has items, but an empty list takes its first item at
    // any position given here.
    EXPECT_TRUE(empty.addItemAtPosition(0, layerNamed("G")));
}

TEST(NamedList, RemovingMovesTheCurrentItemOnWhenItIsTheOneRemoved) {
    struct Case {
        int32_t current, removed;
        const char *order;
        const char *current_after;
    };
    // The last row removes an item other than the current one, so A must stay current even though
    // the list got shorter.
    const Case cases[] = {
        {2, 2, "A,C", "C"}, // the next item
        {3, 3, "A,B", "A"}, // the last one wraps to the first
        {1, 3, "A,B", "A"}, // another item: untouched
    };
    for (const Case &c : cases) {
        clsNamedList list = listOf({"A", "B", "C"});
        list.setCurrentItemIndex(c.current);
        ASSERT_TRUE(list.removeItem(c.removed));
        EXPECT_EQ(order(list), c.order);
        EXPECT_EQ(clsNamedList::nameOf(list.getCurrentItem().get()), c.current_after);
    }
    clsNamedList single = listOf({"A"});
    ASSERT_TRUE(single.removeItem(1));
    // The current item is still the removed object, and because its position is looked up in the
    // list, the index comes out as 0.
    EXPECT_EQ(single.getCurrentItemIndex(), 0); // holds an item no longer in the list
    EXPECT_FALSE(single.removeItem(1));
}

TEST(NamedList, TheCurrentItemWalksRoundAndFollowsMoves) {
    clsNamedList list = listOf({"A", "B", "C"});
    list.setCurrentItemIndex(3);
    // Going past the last item leads to the first, and going back from the first leads to the
    // last.
    list.setCurrentItemToNext();
    EXPECT_EQ(list.getCurrentItemIndex(), 1);
    list.setCurrentItemToPrevious();
    EXPECT_EQ(list.getCurrentItemIndex(), 3);

    clsNamedList one = listOf({"A"});
    // With a single item both steps end where they began.
    one.setCurrentItemToNext();
    one.setCurrentItemToPrevious();
    EXPECT_EQ(one.getCurrentItemIndex(), 1);

    // The first item cannot go higher nor the last one lower, so both calls answer false and
    // change nothing.
    EXPECT_FALSE(list.raisePosition(1));
    EXPECT_FALSE(list.lowerPosition(3));
    // C is current at position 3. Moving it to the top takes the index to 1, and sending it back
    // down takes it to 3 again.
    EXPECT_TRUE(list.bringToTop(3));
    EXPECT_EQ(order(list), "C,A,B");
    EXPECT_EQ(list.getCurrentItemIndex(), 1); // C was current and stays current
    EXPECT_TRUE(list.sendToBottom(1));
    EXPECT_EQ(order(list), "A,B,C");
    EXPECT_EQ(list.getCurrentItemIndex(), 3);
}

TEST(NamedList, AnItemIsFoundAsItselfBeforeByItsName) {
    clsNamedList list;
    auto first = layerNamed("Same");
    auto second = layerNamed("Same");
    list.addToBottom(first);
    list.addToBottom(second);
    // Both layers have the same name, so a search by name alone would answer 1 here. The object
    // itself is looked for first, and the name serves only items that are not in the list.
    EXPECT_EQ(list.getItemPosition(second), 2);
    EXPECT_EQ(list.getItemPosition(layerNamed("Same")), 1); // by name: the first
    EXPECT_EQ(list.getItemPosition(layerNamed("same")), 0); // names compare exactly
    list.setCurrentItem(second);
    // Removes the other layer of the same name. Were the two compared by name, the current item
    // would be taken for the removed one.
    ASSERT_TRUE(list.removeItem(1));
    EXPECT_EQ(list.getCurrentItem(), second); // removing its namesake leaves it current
}

TEST(NamedList, RecordsRoundTripAndAnInvalidIndexKeepsTheCurrentItem) {
    clsNamedList list = listOf({"Top", "Middle", "Bottom"});
    list.setCurrentItemIndex(2);
    const QString text = list.writeObject();
    EXPECT_TRUE(text.startsWith("<NamedList><CurrentItemIndex>2</CurrentItemIndex>\r\n"
                                "<BaseName>Layer </BaseName>\r\n<ArrayList>"))
        << text.toStdString();

    clsNamedList read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(order(read), "Top,Middle,Bottom");
    EXPECT_EQ(read.getCurrentItemIndex(), 2);
    EXPECT_EQ(read.getBaseName(), "Layer ");
    EXPECT_EQ(read.writeObject(), text);

    // For three stored items 0 is just below and 4 just above the valid range. The items are still
    // read, and only the index is ignored.
    for (const char *index : {"0", "4"}) {
        clsNamedList kept = listOf({"X"});
        // Kept as a pointer, because "X" is no longer in the list after reading and could not be
        // found by position.
        const auto before = kept.getCurrentItem();
        QString changed = text;
        changed.replace("<CurrentItemIndex>2<", QStringLiteral("<CurrentItemIndex>%1<").arg(index));
        kept.readObject(changed);
        EXPECT_EQ(kept.getNumberOfItems(), 3);
        EXPECT_EQ(kept.getCurrentItem(), before) << index;
    }
}

TEST(NamedList, CopiesAreDeepAndKeepTheirOwnBaseName) {
    clsNamedList source = listOf({"A", "B"});
    source.setCurrentItemIndex(2);
    clsNamedList copy;
    copy.assignObject(source);
    EXPECT_EQ(order(copy), "A,B");
    EXPECT_EQ(copy.getCurrentItemIndex(), 2);
    // Copying takes over items and current position but not the base name, unlike reading a
    // record, which does set it.
    EXPECT_EQ(copy.getBaseName(), "item");
    EXPECT_NE(copy.getItem(1), source.getItem(1));
}
