// The template library manager: the database of its base, reserved words, the special entries
// of the choosers, and neutral answers without a database.
#include "CatalogueFixture.h"

#include "ListFixtures.h"
#include "TestSupport.h"
#include "document/clsPageSettings.h"
#include "foundation/modMiscObjects.h"
#include "templates/clsTemplateDBManager.h"
#include "templates/modTemplateClasses.h"

#include <gtest/gtest.h>

using namespace tpltest;
using lwtest::ListBox;
using lwtest::ListView;

namespace {
// The small catalogue as the standard database and a second one, holding one group "Mine", as
// the custom database.
class Manager : public TemplateDBTest {
protected:
    void SetUp() override {
        // The base class has to run first, because it provides the standard database that is
        // handed over below. The managers find both databases through modMisc, so a test needs no
        // more than a manager object.
        TemplateDBTest::SetUp();
        custom.exec("insert into [Group] (GroupName) values ('Mine')");
        customDB = modTemplateClasses::openTemplateDB(custom.path());
        modMisc::setTemplateDBs(db, customDB);
    }
    void TearDown() override {
        // Both shared references to the custom database are given up before the fixture object
        // removes the folder its file is in.
        modMisc::releaseTemplateDBs();
        customDB.reset();
        TemplateDBTest::TearDown();
    }
    CatalogueFile custom;
    std::shared_ptr<clsTemplateDB> customDB;
};

TEST_F(Manager, TheBaseChoosesTheDatabase) {
    // A new manager works on base 0, the standard database; 1 is the custom one, and 2 names none
    // and gives an empty pointer.
    clsTemplateDBManager manager;
    EXPECT_EQ(manager.getTemplateDB(), db);
    manager.setTemplateBase(1);
    EXPECT_EQ(manager.getTemplateDB(), customDB);
    clsTemplateDBManager copy;
    copy.assignObject(&manager);
    EXPECT_EQ(copy.getTemplateBase(), 1);
    // Assigning from null changes nothing: the copy keeps the base 1 it took from the manager
    // before.
    copy.assignObject(nullptr);
    EXPECT_EQ(copy.getTemplateBase(), 1);
    manager.setTemplateBase(2);
    EXPECT_FALSE(manager.getTemplateDB());
}

TEST_F(Manager, AddsTrimNamesAndRefuseReservedOrUsedOnes) {
    clsTemplateDBManager manager;
    // Reserved words are compared as whole names, without outer spaces and in any letter case.
    // "Select" lacks the dots and "All Categories and more" goes on after the word, so both remain
    // usable.
    for (const char *word : {"all categories", " Unassigned Products ", "SELECT...", "All Products",
                             "Unassigned Categories"})
        EXPECT_TRUE(manager.isReservedWord(word)) << word;
    for (const char *word : {"Select", "All Categories and more", ""})
        EXPECT_FALSE(manager.isReservedWord(word)) << word;

    clsGroupInfo group;
    group.setName(" all categories ");
    EXPECT_FALSE(manager.addGroup(&group));
    // The name is trimmed before it is refused, so the caller sees the text that was tested.
    EXPECT_EQ(group.getName(), "all categories");
    group.setName("  Select ");
    EXPECT_TRUE(manager.addGroup(&group));
    EXPECT_EQ(group.getName(), "Select");
    EXPECT_TRUE(manager.isGroupPresent(" select "));
    clsCategoryInfo category;
    // Refused because "Address" exists; the manager ignores letter case just as the database does.
    category.setName("address");
    EXPECT_FALSE(manager.addCategory(&category));
    auto stock = std::make_shared<clsTemplateInfo>();
    stock->setProductName("Unassigned Products");
    EXPECT_FALSE(manager.addProduct(stock.get()));
    stock->setProductName(" Fresh ");
    EXPECT_TRUE(manager.addProduct(stock.get()));
    EXPECT_TRUE(manager.isProductEditable("fresh"));
    EXPECT_FALSE(manager.isProductEditable("Custom Template1"));

    // The name is the group's own, so it does not count as taken. From here on the stored name is
    // "sheets".
    group.setName("sheets");
    EXPECT_TRUE(manager.updateGroup(&group, "Sheets")); // letter case alone
    group.setName("Rolls");
    EXPECT_FALSE(manager.updateGroup(&group, "sheets"));
    group.setName("Other");
    EXPECT_FALSE(manager.updateGroup(&group, "Nowhere"));
    // A reserved word is refused as the new name of an existing group too, not just when a group
    // is added.
    group.setName("Select...");
    EXPECT_FALSE(manager.updateGroup(&group, "sheets"));
    EXPECT_TRUE(takeMessages().isEmpty());
    // A delete is passed on as it is: a reserved word names nothing there.
    EXPECT_FALSE(manager.deleteGroup("All Categories"));
    EXPECT_TRUE(manager.deleteGroup(" Select "));
}

TEST_F(Manager, ReadsTestPresenceFirst) {
    clsTemplateDBManager manager;
    // The manager answers an unknown name with an empty pointer, whereas the database object
    // itself returns a default description. Callers have to test the result before using it.
    EXPECT_FALSE(manager.getLabelData("Nothing"));
    EXPECT_FALSE(manager.getGroupData("Nowhere"));
    ASSERT_TRUE(manager.getLabelData(" Roll 4x6 "));
    EXPECT_EQ(manager.getLabelData(" Roll 4x6 ")->getPageHeight(), 6000);
    EXPECT_EQ(manager.getCategoryData("Shipping")->getName(), "Shipping");
    // "Address" is filed only in "Sheets". The product must exist as well: with an unknown one the
    // answer is empty although the category has a group.
    EXPECT_EQ(manager.getGroupNameForCategoryAndProduct("Address", "Letter 30"), "Sheets");
    EXPECT_EQ(manager.getGroupNameForCategoryAndProduct("Address", "Nothing"), "");
}

TEST_F(Manager, ChoosersGetTheirSpecialEntries) {
    clsTemplateDBManager manager;
    // The old entry shows that the chooser is emptied before it is filled.
    ListBox groups({"stale"});
    manager.fillBoxWithBothGroups(&groups, "unassigned categories", true, true);
    // The special entries lead, then come the standard groups in name order, then the custom ones,
    // so "Mine" stays last although "Rolls" sorts after it. The requested entry is matched in any
    // letter case, which gives index 1.
    EXPECT_EQ(groups.items(), QStringList({"All Categories", "Unassigned Categories", "Empty",
                                           "Rolls", "Sheets", "Mine"}));
    EXPECT_EQ(groups.listIndex(), 1);
    manager.setTemplateBase(1);
    manager.fillBoxWithGroups(&groups, "", false, false);
    EXPECT_EQ(groups.items(), QStringList{"Mine"});
    manager.setTemplateBase(0);

    ListBox categories;
    manager.fillBoxWithAllCategories(&categories, "Shipping", true, true);
    EXPECT_EQ(categories.items(),
              QStringList({"All Products", "Unassigned Products", "Address", "Loose", "Shipping"}));
    // Two special entries come before "Address" and "Loose", so "Shipping" is at index 4.
    EXPECT_EQ(categories.listIndex(), 4);

    // "All Products" first, and chosen when no category is.
    ListBox inGroup;
    manager.fillBoxWithCategoriesInGroup(" Sheets ", &inGroup, "", true);
    EXPECT_EQ(inGroup.items(), QStringList({"All Products", "Address", "Shipping"}));
    EXPECT_EQ(inGroup.listIndex(), 0);
    manager.fillBoxWithCategoriesInGroup("Sheets", &inGroup, "shipping", true);
    EXPECT_EQ(inGroup.listIndex(), 2);
    ListBox sorted;
    // In a sorted list "Address" comes before "All Products", so choosing index 0 would pick the
    // wrong entry. The choice has to follow the entry to wherever the list put it.
    sorted.setSorted(true);
    manager.fillBoxWithCategoriesInGroup("Sheets", &sorted, "", true);
    EXPECT_EQ(sorted.text(), "All Products");

    ListBox products;
    manager.fillBoxWithProductsInCategory(" Address", &products, "letter 30");
    EXPECT_EQ(products.items(), QStringList({"Letter 10", "Letter 30"}));
    EXPECT_EQ(products.listIndex(), 1);
    // "Shipping" holds "Letter 10" and "Roll 4x6", which leaves the other three of the five
    // products.
    manager.fillBoxWithProductsNotInCategory("Shipping ", &products);
    EXPECT_EQ(products.items(), QStringList({"Disc", "Letter 30", "Spare"}));
    manager.fillBoxWithUnassignedProducts(&products, "Spare");
    EXPECT_EQ(products.items(), QStringList({"Disc", "Spare"}));

    ListView found;
    found.addItem("old");
    // The criteria are LIKE patterns, where "%" accepts any text. Only "Letter 30" contains "30",
    // and the line shows its category before its name.
    manager.fillListViewForSelectedCriteria(&found, "%30%", "%", "%", "%", "%", "%", 1, true);
    EXPECT_EQ(found.lines(), QStringList{"Address|Letter 30"});
    // Sizes are searched in inches, as they are stored. "Disc" is in no category, so the special
    // entry stands in the category column.
    manager.fillListViewForSelectedCriteria(&found, "%", "%", "4.65", "%", "%", "%", 1, true);
    EXPECT_EQ(found.lines(), QStringList{"Unassigned Products|Disc"});
}

TEST_F(Manager, WithoutADatabaseEveryOperationIsNeutral) {
    // Template base 2 names no database; lwprint's managers hold none at all.
    clsTemplateDBManager base2;
    base2.setTemplateBase(2);
    // Managers look the databases up when they are used, so releasing them leaves the second
    // manager with nothing even on base 0.
    modMisc::releaseTemplateDBs();
    clsTemplateDBManager printing;
    for (clsTemplateDBManager *manager : {&base2, &printing}) {
        clsGroupInfo group;
        group.setName("G");
        clsCategoryInfo category;
        category.setName("C");
        clsTemplateInfo stock;
        ListBox box({"kept"});
        ListView view;
        view.addItem("kept");
        // These names exist in the small catalogue, so the empty answers come from the lack of a
        // database and not from missing rows.
        EXPECT_FALSE(manager->getLabelData("Letter 30"));
        EXPECT_FALSE(manager->getGroupData("Sheets"));
        EXPECT_FALSE(manager->getCategoryData("Address"));
        EXPECT_EQ(manager->getGroupNameForCategoryAndProduct("Address", "Letter 30"), "");
        EXPECT_FALSE(manager->isProductPresent("Letter 30"));
        EXPECT_FALSE(manager->addGroup(&group));
        EXPECT_FALSE(manager->addCategory(&category));
        EXPECT_FALSE(manager->addProduct(&stock));
        EXPECT_FALSE(manager->updateGroup(&group, "Sheets"));
        EXPECT_FALSE(manager->deleteProduct("Letter 30"));
        EXPECT_FALSE(manager->addCategoryInGroup("Rolls", "Loose"));
        EXPECT_FALSE(manager->updateGroupCategoriesForGroupName("Rolls", &box));
        manager->fillBoxWithGroups(&box, "", true, true);
        manager->fillBoxWithAllProducts(&box, "");
        manager->fillListViewForSelectedCriteria(&view, "%", "%", "%", "%", "%", "%", 1, true);
        // Without a database the fill calls must not even clear the control, so the old entry is
        // still there.
        EXPECT_EQ(box.items(), QStringList{"kept"});
        EXPECT_EQ(view.lines(), QStringList{"kept"});
    }
    // The fixture still holds the standard database and its file, and none of the refused calls
    // has reached it.
    EXPECT_EQ(file.rows("select count(*) from [Group]"), QStringList{"3"});
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Manager, PageSettingsReloadTheirStockFromItsLibrary) {
    modTemplateClasses::registerTemplateClasses();
    clsPageSettings settings;
    clsTemplateInfo stock;
    // The stock carries nothing but its name; resetting the defaults has to fetch the rest, here a
    // page 6 in high.
    stock.setProductName("Roll 4x6");
    settings.setTemplateInfo(&stock);
    settings.resetDefaults();
    EXPECT_EQ(settings.getPageHeight(), 6000);
    // The group "Custom Templates" takes the stock from the custom database, which lacks it.
    stock.setProductName("Letter 30");
    settings.setTemplateInfo(&stock);
    settings.setDocumentGroup("Custom Templates");
    settings.resetDefaults();
    // One column is what the bare stock already had, since no matching product was found to
    // replace it.
    EXPECT_EQ(settings.getTemplateInfo()->getColumns(), 1);
    settings.setDocumentGroup("Label");
    settings.resetDefaults();
    // With the group "Label" the same name is looked up in the standard database, where "Letter
    // 30" has three columns.
    EXPECT_EQ(settings.getTemplateInfo()->getColumns(), 3);
    // The library is held by the class and not by an object, so it would outlive this test and
    // reach into databases that are gone.
    clsPageSettings::setTemplateLibrary({});
}
} // namespace
