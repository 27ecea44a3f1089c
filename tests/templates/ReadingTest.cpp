// Reading records and filling the boxes and list views of the template dialogs.
#include "CatalogueFixture.h"

#include "ListFixtures.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tpltest;
using lwtest::ListBox;
using lwtest::ListView;

namespace {
using Reading = TemplateDBTest;

// Reads a small catalogue through the template database and checks what reaches the records, list
// boxes and list views. The tests share the fixture's db, its message queue and a second handle,
// file, that changes the same data behind db's back. Selection is checked along with the rows,
// since a filler both appends and selects. Most tests end by draining the message queue, because a
// name that is not found must stay silent while a missing query must not.
TEST_F(Reading, GroupAndCategoryRecords) {
    const auto sheets = db->getGroupData("sheets");
    EXPECT_EQ(sheets->getName(), "Sheets");
    EXPECT_EQ(sheets->getDescription(), "Sheet labels");
    EXPECT_EQ(db->getGroupData("Rolls")->getDescription(), ""); // Null
    EXPECT_EQ(db->getCategoryData("Address")->getDescription(), "Address labels");
    // Nothing is read for a name that is not there, and nothing is said.
    EXPECT_EQ(db->getGroupData("Nowhere")->getName(), "");
    EXPECT_EQ(db->getCategoryData(" Address")->getName(), ""); // readers take names as given
    EXPECT_EQ(db->getGroupNameForCategoryAndProduct("Shipping", "Roll 4x6"), "Rolls");
    // Of two groups holding the category, the first by name.
    EXPECT_EQ(db->getGroupNameForCategoryAndProduct("Shipping", "Letter 10"), "Rolls");
    // Loose belongs to no group, so there is no name to return and the answer is empty.
    EXPECT_EQ(db->getGroupNameForCategoryAndProduct("Loose", "Letter 10"), "");
    EXPECT_TRUE(takeMessages().isEmpty());
}

// One filler with the rows it must append; the lambda hides the differing signatures so that one
// loop can run them all.
struct BoxCase {
    const char *label;
    std::function<void(clsTemplateDB &, ListBox &, const QString &)> fill;
    // The rows in query order, without what the box held before; the last one is also the name to
    // select.
    QStringList items;
};

// The expected lists follow from the fixture's links. Letter 10 is filed under both Address and
// Shipping, and both are in Sheets, so a plain join would list it twice for that group.
TEST_F(Reading, BoxFillersAppendTheirQueryRowsInOrder) {
    const BoxCase cases[] = {
        {"all groups",
         [](clsTemplateDB &d, ListBox &b, const QString &s) { d.appendBoxWithAllGroups(&b, s); },
         {"Empty", "Rolls", "Sheets"}},
        {"all categories",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             d.appendBoxWithAllCategories(&b, s);
         },
         {"Address", "Loose", "Shipping"}},
        {"all products",
         [](clsTemplateDB &d, ListBox &b, const QString &s) { d.appendBoxWithAllProducts(&b, s); },
         {"Disc", "Letter 10", "Letter 30", "Roll 4x6", "Spare"}},
        {"categories in group",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             d.appendBoxWithCategoriesInGroup("Sheets", &b, s);
         },
         {"Address", "Shipping"}},
        {"categories not in group (name trimmed)",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             // The blanks are trimmed here, so Address and Shipping are still recognised as
             // members of Sheets and left out. The reader of categories in a group does not trim,
             // as the last case shows.
             d.appendBoxWithCategoriesNotInGroup("  Sheets ", &b, s);
         },
         {"Loose"}},
        {"products in group, each once",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             d.appendBoxWithProductsInGroup("Sheets", &b, s);
         },
         {"Letter 10", "Letter 30", "Roll 4x6"}},
        {"products in category",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             d.appendBoxWithProductsInCategory("Address", &b, s);
         },
         {"Letter 10", "Letter 30"}},
        {"products not in category",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             d.appendBoxWithProductsNotInCategory("Address", &b, s);
         },
         {"Disc", "Roll 4x6", "Spare"}},
        {"categories in a group named with blanks: not found",
         [](clsTemplateDB &d, ListBox &b, const QString &s) {
             d.appendBoxWithCategoriesInGroup(" Sheets", &b, s);
         },
         {}},
    };
    for (const BoxCase &c : cases) {
        // Appended after what the box holds; the name to select in another letter case.
        ListBox box({"first"});
        // Upper case shows that the match ignores letter case: "SHEETS" has to select "Sheets". A
        // case without rows passes a null string, which matches nothing.
        c.fill(*db, box, c.items.isEmpty() ? QString() : c.items.last().toUpper());
        EXPECT_EQ(box.items(), QStringList{"first"} + c.items) << c.label;
        // "first" holds index 0, so the last appended row sits at the number of rows: three groups
        // put "Sheets" at 3. With no rows the same sum gives 0, which is "first".
        EXPECT_EQ(box.listIndex(), c.items.size()) << c.label;
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

// Without a match, an existing selection stays, a box that has rows but no selection gets its
// first one, and a box without rows stays at -1.
TEST_F(Reading, ABoxFillerWithoutAMatchKeepsOrMakesASelection) {
    ListBox kept({"before", "current"});
    kept.setListIndex(1);
    db->appendBoxWithAllGroups(&kept, "Nowhere");
    EXPECT_EQ(kept.listIndex(), 1);
    ListBox fresh;
    db->appendBoxWithAllGroups(&fresh, "Nowhere");
    EXPECT_EQ(fresh.listIndex(), 0);
    ListBox empty;
    // Loose has no products, so there is no first row to fall back on.
    db->appendBoxWithProductsInCategory("Loose", &empty, "");
    EXPECT_EQ(empty.listCount(), 0);
    EXPECT_EQ(empty.listIndex(), -1);
    // A sorted box holds the match where it sorted it.
    ListBox sorted({"Zebra"});
    sorted.setSorted(true);
    // In plain append order Loose would be at 2, after Zebra and Address. Sorting puts it at 1, so
    // the index has to come from where the box placed the row.
    db->appendBoxWithAllCategories(&sorted, "loose");
    EXPECT_EQ(sorted.items(), QStringList({"Address", "Loose", "Shipping", "Zebra"}));
    EXPECT_EQ(sorted.listIndex(), 1);
    db->appendBoxWithAllGroups(nullptr, "Sheets"); // no box: nothing happens
}

// These two fillers also append, but unlike the appendBox ones they replace the current selection
// when nothing matches.
TEST_F(Reading, UnassignedListsSelectTheMatchOrTheirFirstEntry) {
    ListBox products({"old"});
    products.setListIndex(0);
    db->fillBoxWithUnassignedProducts(&products, "SPARE");
    EXPECT_EQ(products.items(), QStringList({"old", "Disc", "Spare"}));
    // The selection moves from "old" at 0 to the match, with Disc in between at 1.
    EXPECT_EQ(products.listIndex(), 2);
    // Without a match the first entry is selected, even over a current one.
    ListBox categories({"old", "current"});
    categories.setListIndex(1);
    db->fillBoxWithUnassignedCategories(&categories, "Nowhere");
    EXPECT_EQ(categories.items(), QStringList({"old", "current", "Loose"}));
    EXPECT_EQ(categories.listIndex(), 0);

    // Files the two remaining products, Disc and Spare, so that the query has no rows left to
    // give.
    file.exec("insert into CategorizedProducts values (3, 4), (3, 5)");
    ListBox none;
    db->fillBoxWithUnassignedProducts(&none, "");
    EXPECT_EQ(none.listCount(), 0);
    EXPECT_EQ(none.listIndex(), -1);
}

// Both searches write category and product columns, so their results can share one view. Letter 10
// takes two rows because it has two category links.
TEST_F(Reading, SearchResultsAndTheGroupListFillListViews) {
    ListView view;
    view.addItem("earlier");
    db->appendListViewForSelectedCriteria(&view, "%", "%", "%", "%", "%", "%", 1);
    db->appendListViewForUnassignedProducts(&view, "%", "%", "%", "%", "%", "%", 1);
    EXPECT_EQ(view.lines(), QStringList({"earlier", "Address|Letter 10", "Address|Letter 30",
                                         "Shipping|Letter 10", "Shipping|Roll 4x6",
                                         "Unassigned Products|Disc", "Unassigned Products|Spare"}));
    EXPECT_TRUE(view.selected(1));
    // The selection is still a single row after the second search has added its own.
    EXPECT_EQ(view.selectedItem(), 1);

    // A search without results leaves the list as it was.
    ListView quiet;
    db->appendListViewForSelectedCriteria(&quiet, "%nothing%", "%", "%", "%", "%", "%", 1);
    EXPECT_EQ(quiet.count(), 0);
    // An empty list view reports 0 as its selected item, where an empty list box reports -1.
    EXPECT_EQ(quiet.selectedItem(), 0);

    ListView groups;
    db->appendListForAllGroups(&groups);
    EXPECT_EQ(groups.lines(), QStringList({"Empty", "Rolls", "Sheets"}));
    // The group list ticks one row, and the next one stays clear.
    EXPECT_TRUE(groups.checked(1));
    EXPECT_FALSE(groups.checked(2));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Reading, AMissingQueryIsNamedForEachQueryAndLeavesTheControlUnfilled) {
    // Queries are kept in two ways: those without parameters are views, the others are rows of
    // lwStoredQueries. One of each is removed to cover both lookups.
    file.exec("drop view getAllGroups");
    file.exec("delete from lwStoredQueries where Name = 'qryGetListMapForSelectedCriteria'");
    // The catalogue is opened again so that db works on the file as it now stands.
    reopen();
    ListBox box;
    db->appendBoxWithAllGroups(&box, "");
    EXPECT_EQ(box.listCount(), 0);
    ListView view;
    db->appendListViewForSelectedCriteria(&view, "%", "%", "%", "%", "%", "%", 1);
    db->appendListForAllGroups(&view);
    EXPECT_EQ(view.count(), 0);
    // Two queries are missing but three calls need them, as getAllGroups serves both the box and
    // the group list; each call reports once.
    EXPECT_EQ(takeMessages(), QStringList(3, "Check whether the query exists."));
}

// The target comes first in the arguments and the source second.
TEST_F(Reading, MovesFileTheSelectedEntriesUnderTheTargetAndTakeThemFromTheSource) {
    ListBox categories({"Address", "Shipping", "Loose"}, 1);
    categories.setSelected(0, true);
    categories.setSelected(2, true);
    // Address leaves Sheets. Loose was never in Sheets and is still filed under Rolls. Shipping is
    // not selected, so it keeps its links to both groups.
    db->moveSelectedCategoriesToGroup("Rolls", "Sheets", &categories);
    ListBox rolls, sheets;
    db->appendBoxWithCategoriesInGroup("Rolls", &rolls, "");
    db->appendBoxWithCategoriesInGroup("Sheets", &sheets, "");
    EXPECT_EQ(rolls.items(), QStringList({"Address", "Loose", "Shipping"}));
    EXPECT_EQ(sheets.items(), QStringList{"Shipping"});

    ListBox products({"Letter 10", "Letter 30"}, 1);
    products.setSelected(1, true);
    db->moveSelectedProductsToCategory("Loose", "Address", &products);
    ListBox loose;
    db->appendBoxWithProductsInCategory("Loose", &loose, "");
    EXPECT_EQ(loose.items(), QStringList{"Letter 30"});

    // A move onto the group the entries come from keeps them there.
    ListBox again({"Shipping"}, 1);
    again.setSelected(0, true);
    // The target differs from the source by a blank and a capital only. Taken for another group,
    // it would have Shipping removed from Sheets after being filed there.
    db->moveSelectedCategoriesToGroup(" sheets", "Sheets", &again);
    EXPECT_TRUE(db->isCategoryPresentInGroup("Sheets", "Shipping"));
    EXPECT_TRUE(takeMessages().isEmpty());
}
} // namespace
