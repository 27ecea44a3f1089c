// Editing groups, categories, products and their links; every case is checked again after the
// file is opened anew, and a failure in the middle of an operation leaves the catalogue as it
// was.
#include "CatalogueFixture.h"

#include "ListFixtures.h"
#include "TestSupport.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tpltest;
using lwtest::ListBox;

namespace {
// Changes the small catalogue through the database object and checks the outcome from two sides.
// The helpers reopen the file and list a category's or group's members through the object itself,
// while SQL read over the fixture's own connection shows the stored rows, including Nulls,
// numbering and links. Names carry stray spaces or a different letter case on purpose, to pin how
// they are matched. The failure test adds SQL triggers that abort a write partway and compares
// dumps of the tables from before and after.
class Editing : public TemplateDBTest {
protected:
    // The products of a category after the file is opened again.
    QStringList productsIn(const QString &category) {
        // The list has to come from the file, so a change held only by the open object would not
        // pass. Steps after this call work on the reopened database.
        reopen();
        ListBox box;
        db->appendBoxWithProductsInCategory(category, &box, "");
        return box.items();
    }
    QStringList categoriesIn(const QString &group) {
        reopen();
        ListBox box;
        db->appendBoxWithCategoriesInGroup(group, &box, "");
        return box.items();
    }
    // A description of n labels of 1 x 1 in, each shape one more; the outline first.
    static std::shared_ptr<clsTemplateInfo> stockWithShapes(const QString &name, int shapes) {
        // Sizes are in mils, so 8500 becomes 8.5 in. Columns and rows are left alone, and the add
        // test reads their defaults back as 1 and 1.
        auto stock = std::make_shared<clsTemplateInfo>();
        stock->setProductName(name);
        stock->setPageWidth(8500);
        stock->setPageHeight(11000);
        stock->setLeftMargin(125);
        stock->setTopMargin(125);
        clsCollObj list;
        for (int i = 0; i < shapes; ++i) {
            auto holder = std::make_shared<clsObject>();
            // The first shape is written as type 0 with combine mode 5, the later ones as type 2
            // with mode 4; the region rows of the add test show both.
            if (i == 0)
                holder->initializeForOutline(0);
            else
                holder->initializeForCutout(2);
            // Each shape differs, so a swapped or lost one shows. For i = 2 the offset is 20 and
            // the size 800, stored as 0.02 and 0.8 in. Up to ten shapes keep a size above zero.
            holder->setLabelXPos(10 * i);
            holder->setLabelWidth(1000 - 100 * i);
            holder->setLabelHeight(1000 - 100 * i);
            list.addObjectToBottom(holder);
        }
        stock->setClipObjects(&list);
        return stock;
    }
};

TEST_F(Editing, GroupsAndCategoriesAreAddedOnceWithTrimmedNames) {
    clsGroupInfo group;
    group.setName("  rolls ");
    // "Rolls" exists, and the comparison ignores letter case and outer spaces. The caller's object
    // comes back trimmed even though the add is refused.
    EXPECT_FALSE(db->addGroup(&group));
    EXPECT_EQ(group.getName(), "rolls");
    group.setName(" Cards ");
    EXPECT_TRUE(db->addGroup(&group));
    EXPECT_EQ(group.getName(), "Cards");
    clsCategoryInfo category;
    category.setName("Badges");
    category.setDescription("Name badges");
    EXPECT_TRUE(db->addCategory(&category));
    EXPECT_FALSE(db->addGroup(nullptr));
    reopen();
    // The catalogue's own groups have the identifiers 1 to 3, so this finds new rows only. A
    // description that was not set is stored as Null, not as empty text.
    EXPECT_EQ(file.rows("select GroupName, GroupDescription from [Group] where GroupId > 3"),
              QStringList{"Cards|<null>"});
    EXPECT_EQ(file.rows("select Description from Category where CategoryName = 'Badges'"),
              QStringList{"Name badges"});
    // LIKE ignores the case of ASCII letters in SQLite, so this counts the original "Rolls" and
    // would count a second "rolls" as well.
    EXPECT_EQ(file.rows("select count(*) from [Group] where GroupName like 'rolls'"),
              QStringList{"1"});
    // Refusals are reported by the return value alone; a message here would mean that an ordinary
    // duplicate was treated as a database error.
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Editing, RenamesKeepLinksAndRefuseATakenName) {
    clsGroupInfo group;
    group.setName("SHEETS");
    // An empty description is written as Null, which the row read below shows.
    group.setDescription("");
    EXPECT_TRUE(db->updateGroup(&group, " Sheets")); // letter case alone
    EXPECT_EQ(categoriesIn("sheets"), QStringList({"Address", "Shipping"}));
    EXPECT_EQ(file.rows("select GroupName, GroupDescription from [Group] where GroupId = 1"),
              QStringList{"SHEETS|<null>"});
    group.setName("Rolls");
    EXPECT_FALSE(db->updateGroup(&group, "Sheets")); // another group's name
    group.setName("Anything");
    EXPECT_FALSE(db->updateGroup(&group, "Nowhere")); // the old name is not there

    // Links hold identifiers and not names, so the renamed category must keep its two products and
    // its place in "Rolls".
    clsCategoryInfo category;
    category.setName("Parcels");
    EXPECT_TRUE(db->updateCategory(&category, "Shipping"));
    EXPECT_EQ(productsIn("Parcels"), QStringList({"Letter 10", "Roll 4x6"}));
    EXPECT_EQ(categoriesIn("Rolls"), QStringList{"Parcels"});
    // The update with the unknown old name must not have added a group instead.
    EXPECT_EQ(file.rows("select count(*) from [Group] where GroupName = 'Anything'"),
              QStringList{"0"});
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Editing, ProductsAreWrittenInInchesWithTheirShapes) {
    auto stock = stockWithShapes(" Made ", 3);
    EXPECT_TRUE(db->addProduct(stock.get()));
    EXPECT_EQ(stock->getProductName(), "Made");
    reopen();
    // The outer spaces of " Made " are gone in the stored name too, or this lookup would find no
    // row.
    EXPECT_EQ(file.rows("select PageWidth, PageHeight, LeftMargin, TopMargin, Columns, Rows "
                        "from Product where ProductName = 'Made'"),
              QStringList{"8.5|11|0.125|0.125|1|1"});
    EXPECT_EQ(file.rows("select r.RegionIndex, r.ShapeType, r.XOffSet, r.Width, r.CombineMode "
                        "from Region r join Product p on p.ProductId = r.ProductId where "
                        "p.ProductName = 'Made' order by r.RegionIndex"),
              QStringList({"1|0|0|1|5", "2|2|0.01|0.9|4", "3|2|0.02|0.8|4"}));
    // Read back as the same shapes.
    const auto back = db->getLabelData("made");
    // Objects are counted from 1. The check is an ASSERT because the next line uses the third
    // object and must not run when it is missing.
    ASSERT_EQ(back->getClipObjects()->getNumberOfObjects(), 3);
    EXPECT_EQ(back->getClipObjects()->getObjectItem(3)->getLabelWidth(), 800);

    // A name in use, in any letter case, is refused and nothing is written.
    auto twin = stockWithShapes("LETTER 30", 1);
    EXPECT_FALSE(db->addProduct(twin.get()));
    EXPECT_FALSE(db->addProduct(nullptr));
    // Five products from the catalogue plus "Made": neither the twin nor the null left a row.
    EXPECT_EQ(file.rows("select count(*) from Product"), QStringList{"6"});

    // An update rewrites every shape under the new name, numbered from 1.
    auto changed = stockWithShapes("Remade", 2);
    // The column count differs from the first version, which shows that the product row is
    // rewritten along with the regions.
    changed->setColumns(4);
    EXPECT_TRUE(db->updateProduct(changed.get(), "made "));
    reopen();
    // "Made" had three shapes and its replacement has two, so a leftover third region would appear
    // here.
    EXPECT_EQ(file.rows("select r.RegionIndex, r.Width from Region r join Product p on "
                        "p.ProductId = r.ProductId where p.ProductName = 'Remade' order by 1"),
              QStringList({"1|1", "2|0.9"}));
    EXPECT_EQ(file.rows("select Columns from Product where ProductName = 'Remade'"),
              QStringList{"4"});
    // "Disc" belongs to another product, so the rename is refused as it is for groups.
    auto clash = stockWithShapes("Disc", 1);
    EXPECT_FALSE(db->updateProduct(clash.get(), "Remade"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Editing, DeletingWhatIsNotThereAnswersFalseSilently) {
    EXPECT_FALSE(db->deleteGroup("Nowhere"));
    EXPECT_FALSE(db->deleteCategory("Nowhere"));
    EXPECT_FALSE(db->deleteProduct("Nowhere"));
    // Deleting trims the name and ignores letter case, like the other lookups. The link in
    // "Shipping" must go with the product, and so must its regions, or rows would be left that
    // point to nothing.
    EXPECT_TRUE(db->deleteProduct(" letter 10 "));
    EXPECT_EQ(productsIn("Shipping"), QStringList{"Roll 4x6"});
    EXPECT_EQ(file.rows("select count(*) from Region where ProductId = 2"), QStringList{"0"});
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Editing, LinksOneByOneAndRebuiltFromAList) {
    // The name is passed as a variable because the call writes the trimmed text back into it.
    QString category = " Loose ";
    EXPECT_TRUE(db->addGroupCategories("Rolls", category));
    EXPECT_EQ(category, "Loose");
    EXPECT_FALSE(db->addCategoryInGroup("Rolls", "Loose")); // already there
    EXPECT_FALSE(db->addCategoryInGroup("Nowhere", "Loose"));
    QString product = "Spare ";
    EXPECT_TRUE(db->addProductInCategory("Loose", product));
    EXPECT_EQ(product, "Spare");
    EXPECT_EQ(categoriesIn("Rolls"), QStringList({"Loose", "Shipping"}));

    // An existing category, a reserved entry and an empty one: the category only.
    const ListBox list({"Address", "All Categories", ""});
    // The list replaces the group's links instead of adding to them: "Loose" and "Shipping" were
    // there and are gone afterwards.
    EXPECT_TRUE(db->updateGroupCategoriesForGroupName("Rolls", &list));
    EXPECT_EQ(categoriesIn("Rolls"), QStringList{"Address"});
    const ListBox empty;
    // An empty list is a valid request that clears the links, and it succeeds.
    EXPECT_TRUE(db->updateCategorizedProductsForCategory("Shipping", &empty));
    EXPECT_EQ(productsIn("Shipping"), QStringList{});
    EXPECT_TRUE(db->deleteGroupCategoriesForGroupName("Sheets"));
    EXPECT_EQ(categoriesIn("Sheets"), QStringList{});
    EXPECT_FALSE(db->deleteCategorizedProductsForCategory("Nowhere"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Editing, SelectedEntriesAreFiledAndUnfiledOnce) {
    ListBox nothing({"Address", "Loose"}, 1);
    // Neither entry is selected, so there is nothing to file, and that counts as success.
    EXPECT_TRUE(db->addSelectedCategoriesInGroup("Rolls", &nothing));
    ListBox chosen({"Address", "Shipping", "Loose"}, 1);
    for (int i = 0; i < 3; ++i) chosen.setSelected(i, true);
    // Shipping is in Rolls already and is skipped.
    EXPECT_TRUE(db->addSelectedCategoriesInGroup("Rolls", &chosen));
    // The entries come back in name order, not in the order in which they were filed.
    EXPECT_EQ(categoriesIn("Rolls"), QStringList({"Address", "Loose", "Shipping"}));
    // Loose is not in Sheets and is skipped.
    EXPECT_TRUE(db->deleteSelectedCategoriesFromGroup("Sheets", &chosen));
    EXPECT_EQ(categoriesIn("Sheets"), QStringList{});
    EXPECT_FALSE(db->addSelectedCategoriesInGroup("Nowhere", &chosen));

    ListBox products({"Disc", "Letter 30"}, 1);
    products.setSelected(0, true);
    products.setSelected(1, true);
    db->addSelectedProductsInCategory("Shipping", &products);
    EXPECT_EQ(productsIn("Shipping"), QStringList({"Disc", "Letter 10", "Letter 30", "Roll 4x6"}));
    // "Disc" is not in "Address" and is passed over. "Letter 30" is removed, which leaves "Letter
    // 10".
    db->deleteSelectedProductsFromCategory("Address", &products);
    EXPECT_EQ(productsIn("Address"), QStringList{"Letter 10"});
    EXPECT_TRUE(takeMessages().isEmpty());
}

// The trigger text is the part of a CREATE TRIGGER statement between the name and the body, so it
// chooses the table and the moment of failure. The run function returns the operation's own
// answer, which has to be false.
struct Injected {
    const char *operation;
    const char *trigger; // makes the third write of the operation fail
    std::function<bool(clsTemplateDB &)> run;
};

TEST_F(Editing, AFailureInTheMiddleLeavesTheCatalogueAsItWas) {
    // With five shapes the trigger on region 3 stops the work after the product row and two
    // regions, with two more still to come.
    const auto fiveShapes = [](clsTemplateDB &d, bool update) {
        auto stock = Editing::stockWithShapes("Five", 5);
        return update ? d.updateProduct(stock.get(), "Letter 30") : d.addProduct(stock.get());
    };
    const Injected cases[] = {
        {"add product", "before insert on Region when new.RegionIndex = 3",
         [&](clsTemplateDB &d) { return fiveShapes(d, false); }},
        {"update product", "before insert on Region when new.RegionIndex = 3",
         [&](clsTemplateDB &d) { return fiveShapes(d, true); }},
        {"rebuild a group's links",
         "before insert on GroupedCategories when (select count(*) from GroupedCategories "
         "where GroupId = 1) = 2",
         [](clsTemplateDB &d) {
             // "Sheets" is group 1. Once its old links are cleared, "Address" and "Shipping" bring
             // the count to two, so filing "Loose" fires the trigger with part of the new list
             // already written.
             const ListBox list({"Address", "Shipping", "Loose", "Address", "Shipping"});
             return d.updateGroupCategoriesForGroupName("Sheets", &list);
         }},
        {"file selected categories", "before insert on GroupedCategories when new.CategoryId = 3",
         [](clsTemplateDB &d) {
             ListBox list({"Address", "Loose"}, 1);
             list.setSelected(0, true);
             list.setSelected(1, true);
             return d.addSelectedCategoriesInGroup("Empty", &list);
         }},
        {"rename a group", "before update on [Group]",
         [](clsTemplateDB &d) {
             clsGroupInfo group;
             group.setName("Renamed");
             return d.updateGroup(&group, "Sheets");
         }},
    };
    for (const Injected &c : cases) {
        // In SQLite, raise(abort) undoes only the statement that fired it. Earlier statements of
        // the same transaction stay until they are rolled back, so an unchanged dump depends on
        // the operation's own rollback.
        file.exec(QString("create trigger injected %1 begin select raise(abort, 'injected "
                          "failure'); end")
                      .arg(c.trigger));
        const QStringList before = file.dump();
        EXPECT_FALSE(c.run(*db)) << c.operation;
        EXPECT_EQ(takeMessages(), QStringList{"injected failure"}) << c.operation;
        reopen();
        EXPECT_EQ(file.dump(), before) << c.operation;
        // The next case creates a trigger of the same name and needs it gone; it also must not
        // fail at this case's point.
        file.exec("drop trigger injected");
    }
    // A move whose filing fails takes nothing from the source group.
    file.exec("create trigger injected before insert on GroupedCategories begin select "
              "raise(abort, 'injected failure'); end");
    const QStringList before = file.dump();
    ListBox moved({"Address"}, 1);
    moved.setSelected(0, true);
    // The target comes first and the source second: "Address" is in "Sheets", while "Empty" has no
    // categories.
    db->moveSelectedCategoriesToGroup("Empty", "Sheets", &moved);
    EXPECT_EQ(file.dump(), before);
    EXPECT_EQ(takeMessages(), QStringList{"injected failure"});
}

TEST_F(Editing, AClosedDatabaseSaysWhyOnceThenAnswersFalse) {
    db->initializeLabelDatabase(file.folder() + "/gone.mdb");
    clsCategoryInfo category;
    category.setName("New");
    EXPECT_FALSE(db->addCategory(&category));
    // Opening and the first operation together show one message, and the calls after it answer
    // false without another.
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Could not find file")) << shown[0].toStdString();
    EXPECT_FALSE(db->isCategoryPresent("Address"));
    EXPECT_FALSE(db->deleteCategory("Address"));
    EXPECT_TRUE(takeMessages().isEmpty());
    // A database object that was never opened reports its operation.
    clsTemplateDB never;
    EXPECT_FALSE(never.isGroupPresent("Sheets"));
    EXPECT_EQ(takeMessages().size(), 1);
}
} // namespace
