// Manage Standard Templates over a copy of the shipped catalogue: the tabs and pseudo entries,
// groups, categories and products added, renamed, duplicated, deleted and moved, the search,
// and import into the category shown, each checked in the library file with the sqlite3
// program.
#include "TemplateFilesSupport.h"

#include "lwdesigner/ui/templates/frmLabelProduct.h"
#include "lwdesigner/ui/templates/frmSearchTemplate.h"
#include "lwdesigner/ui/templates/frmStandardTemplateManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace tplui;

namespace {
// Drives the form through its click handlers and compares what it shows with what the library file
// holds. Selecting entries in a list does not run the list's click handler, so tests call
// lstGroups_Click and its like where buttons or other tabs have to follow the selection.
class StandardManager : public TemplateManagers {
protected:
    void SetUp() override {
        TemplateManagers::SetUp();
        form = std::make_unique<frmStandardTemplateManager>();
        // Construction alone is not enough: the tests rely on the lists and combos being filled,
        // which has to wait until the base fixture is set up.
        form->initializeValues();
    }
    void TearDown() override {
        form.reset();
        TemplateManagers::TearDown();
    }
    QListWidget *list(const char *name) const { return child<QListWidget>(*form, name); }
    QComboBox *combo(const char *name) const { return child<QComboBox>(*form, name); }
    static QStringList texts(const QListWidget *l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    static QStringList texts(const QComboBox *c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
        return t;
    }
    // Replaces the selection with the named entries and skips names that are not in the list. With
    // several names, the last match in list order ends up as the current item.
    void select(QListWidget *l, const QStringList &names) {
        l->clearSelection();
        for (int i = 0; i < l->count(); ++i)
            if (names.contains(l->item(i)->text())) {
                // NoUpdate moves the current row without touching the selection. The plain call
                // would select the row in its own way and could drop the entries chosen before it.
                l->setCurrentRow(i, QItemSelectionModel::NoUpdate);
                l->item(i)->setSelected(true);
            }
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand to run what the form does on a pick. A text not in the combo gives index -1,
    // which clears the choice.
    void pickCombo(QComboBox *c, const QString &text) {
        c->setCurrentIndex(c->findText(text));
        emit c->activated(c->currentIndex());
    }
    // Tab 1 is the categories and tab 2 the products.
    void showTab(int tab) { child<QTabWidget>(*form, "sstMasterTable")->setCurrentIndex(tab); }
    // Gives one string per result row, so a count comes back as a list with a single entry such as
    // "1".
    QStringList db(const QString &sql) const { return sqlite(standardPath(), sql); }
    // Sorted by name, so the lists of two groups can be compared directly. Group stands in
    // brackets because it is an SQL keyword. A group that does not exist gives an empty list, the
    // same as one without categories.
    QStringList categoriesOf(const QString &group) const {
        return db("select c.CategoryName from GroupedCategories gc join [Group] g on g.GroupId = "
                  "gc.GroupId join Category c on c.CategoryId = gc.CategoryId where g.GroupName "
                  "= '" +
                  group + "' order by c.CategoryName");
    }
    // Sorted by name for the same reason, so a category and its duplicate compare equal when they
    // hold the same products.
    QStringList productsOf(const QString &category) const {
        return db("select p.ProductName from CategorizedProducts cp join Category c on "
                  "c.CategoryId = cp.CategoryId join Product p on p.ProductId = cp.ProductId "
                  "where c.CategoryName = '" +
                  category + "' order by p.ProductName");
    }
    bool enabled(const char *name) const { return child<QPushButton>(*form, name)->isEnabled(); }

    std::unique_ptr<frmStandardTemplateManager> form;
};

TEST_F(StandardManager, OpensWithEveryGroupCategoryAndProductAndThePseudoEntries) {
    // With the "All" entries chosen at the start nothing is filtered, so each list has to be as
    // long as its table.
    EXPECT_EQ(texts(list("lstGroups")).size(), db("select GroupName from [Group]").size());
    EXPECT_EQ(texts(list("lstCategories")).size(), db("select CategoryName from Category").size());
    EXPECT_EQ(texts(list("lstProducts")).size(), db("select ProductName from Product").size());
    const QStringList groups = texts(combo("cboGroups"));
    // The two pseudo entries always lead, so the real groups begin at index 2, which the mid(2)
    // below relies on.
    EXPECT_EQ(groups.mid(0, 2), (QStringList{"All Categories", "Unassigned Categories"}));
    EXPECT_EQ(combo("cboGroups")->currentText(), "All Categories");
    EXPECT_EQ(texts(combo("cboCategories")).mid(0, 2),
              (QStringList{"All Products", "Unassigned Products"}));
    EXPECT_EQ(combo("cboMoveToGroup")->currentText(), "Select...");
    // Move To never offers the entry shown nor a pseudo entry.
    EXPECT_EQ(texts(combo("cboMoveToGroup")), QStringList{"Select..."} + groups.mid(2));
    // Under "All Categories" the Move To group controls stay off whatever is selected.
    select(list("lstCategories"), {texts(list("lstCategories"))[0]});
    form->lstCategories_Click();
    EXPECT_FALSE(enabled("cmdMoveToGroup"));
    // Buttons by selection: two groups keep Delete, not Rename or Duplicate.
    select(list("lstGroups"), texts(list("lstGroups")).mid(0, 2));
    form->lstGroups_Click();
    EXPECT_TRUE(enabled("cmdDeleteGroup"));
    EXPECT_FALSE(enabled("cmdRenameGroup"));
    EXPECT_FALSE(enabled("cmdDuplicateGroup"));
}

TEST_F(StandardManager, GroupsAreAddedRenamedDuplicatedAndDeleted) {
    // Add: the proposal, then a reserved word and a taken name are refused with a message.
    messages->queueInput("  all categories ");
    form->cmdAddGroup_Click();
    EXPECT_EQ(takeMessages(), QStringList{"Cannot update: 'all categories' is a reserved word."});
    messages->queueInput(texts(list("lstGroups"))[0]);
    form->cmdAddGroup_Click();
    EXPECT_EQ(takeMessages(), QStringList{"Cannot update: Group already exists."});
    // Names are cut to 60 characters: 70 are typed and 60 are stored, without a message. The
    // shorter name is the one used for the deletion further down.
    const QString longName = QString(70, 'G');
    messages->queueInput(longName);
    form->cmdAddGroup_Click();
    EXPECT_EQ(db("select GroupName from [Group] where GroupName like 'GGG%'"),
              QStringList{QString(60, 'G')});
    // This is the name offered in the input box, not the one typed. It is read from the last
    // question asked.
    EXPECT_EQ(messages->asked().back().defaultText, "Group1");

    // Duplicate a group with categories: the copy has the same categories.
    const QString source = db("select g.GroupName from [Group] g join GroupedCategories gc on "
                              "gc.GroupId = g.GroupId group by g.GroupId limit 1")[0];
    select(list("lstGroups"), {source});
    messages->queueInput("Copied Group");
    form->cmdDuplicateGroup_Click();
    EXPECT_EQ(categoriesOf("Copied Group"), categoriesOf(source));
    EXPECT_FALSE(categoriesOf(source).isEmpty());

    // Rename, keeping the categories.
    select(list("lstGroups"), {"Copied Group"});
    messages->queueInput("Renamed Group");
    form->cmdRenameGroup_Click();
    // The links have to survive the rename, and the old name must be gone, so this is a change of
    // the same group and not another copy.
    EXPECT_EQ(categoriesOf("Renamed Group"), categoriesOf(source));
    EXPECT_TRUE(db("select * from [Group] where GroupName = 'Copied Group'").isEmpty());
    EXPECT_EQ(list("lstGroups")->currentItem()->text(), "Renamed Group");

    // Delete two: No keeps them, Yes removes them and their links only.
    const QString categoryCount = db("select count(*) from Category")[0];
    select(list("lstGroups"), {"Renamed Group", QString(60, 'G')});
    messages->queueAnswer(ui::IDNO);
    form->cmdDeleteGroup_Click();
    EXPECT_EQ(db("select count(*) from [Group] where GroupName = 'Renamed Group'"),
              QStringList{"1"});
    // Nothing is selected again after the No, so refusing must also leave the selection as it was
    // for this second try.
    messages->queueAnswer(ui::IDYES);
    form->cmdDeleteGroup_Click();
    EXPECT_TRUE(
        db("select * from [Group] where GroupName in ('Renamed Group', '" + QString(60, 'G') + "')")
            .isEmpty());
    EXPECT_EQ(db("select count(*) from Category")[0], categoryCount);
    // Looks for links whose group no longer exists. Deleting a group without its links would leave
    // such rows behind.
    EXPECT_TRUE(db("select * from GroupedCategories where GroupId not in (select GroupId from "
                   "[Group])")
                    .isEmpty());
}

TEST_F(StandardManager, CategoriesJoinTheGroupShownAndMoveBetweenGroups) {
    const QStringList groups = db("select GroupName from [Group] order by GroupId");
    // Both names are used by index below, as the source and the target of the move, so the test
    // stops here if there are fewer.
    ASSERT_GE(groups.size(), 2);
    // Clicking a group on the Groups tab shows it on the Categories tab.
    select(list("lstGroups"), {groups[0]});
    // The handler carries the clicked group over to the other tab. Changing the selection alone
    // would leave "All Categories" shown there.
    form->lstGroups_Click();
    showTab(1);
    EXPECT_EQ(combo("cboGroups")->currentText(), groups[0]);
    EXPECT_EQ(texts(list("lstCategories")).size(), categoriesOf(groups[0]).size());

    messages->queueInput("New Category");
    // The new category is linked to the group shown in the combo as well as being stored, which
    // the query through the link table confirms.
    form->cmdAddCategory_Click();
    EXPECT_TRUE(categoriesOf(groups[0]).contains("New Category"));

    // Duplicate: same products, in the group shown.
    const QString source = db("select c.CategoryName from Category c join CategorizedProducts cp "
                              "on cp.CategoryId = c.CategoryId join GroupedCategories gc on "
                              "gc.CategoryId = c.CategoryId join [Group] g on g.GroupId = "
                              "gc.GroupId where g.GroupName = '" +
                              groups[0] + "' limit 1")[0];
    select(list("lstCategories"), {source});
    messages->queueInput("Dup Category");
    form->cmdDuplicateCategory_Click();
    EXPECT_EQ(productsOf("Dup Category"), productsOf(source));
    EXPECT_TRUE(categoriesOf(groups[0]).contains("Dup Category"));

    // Rename to a taken name is refused with its message; to a new one it is stored.
    select(list("lstCategories"), {"Dup Category"});
    messages->queueInput(source);
    form->cmdRenameCategory_Click();
    EXPECT_EQ(takeMessages(),
              QStringList{"Cannot update: The changed category name already exists."});
    // The refused rename leaves the category selected, so the second try needs no new selection.
    messages->queueInput("Renamed Category");
    form->cmdRenameCategory_Click();
    EXPECT_EQ(productsOf("Renamed Category"), productsOf(source));

    // Move two categories to the second group: out of the first, into the second.
    select(list("lstCategories"), {"New Category", "Renamed Category"});
    form->lstCategories_Click();
    EXPECT_TRUE(enabled("cmdMoveToGroup"));
    // Index 0 is "Select...", which is not a group. The move is refused with a message, and the
    // categories stay selected for the next try.
    combo("cboMoveToGroup")->setCurrentIndex(0);
    form->cmdMoveToGroup_Click();
    EXPECT_EQ(takeMessages(), QStringList{"Please select a destination group!"});
    combo("cboMoveToGroup")->setCurrentIndex(combo("cboMoveToGroup")->findText(groups[1]));
    // Only a move with a real target gets as far as asking, so the answer is queued just before
    // this second click.
    messages->queueAnswer(ui::IDYES);
    form->cmdMoveToGroup_Click();
    EXPECT_FALSE(categoriesOf(groups[0]).contains("New Category"));
    EXPECT_TRUE(categoriesOf(groups[1]).contains("New Category"));
    EXPECT_TRUE(categoriesOf(groups[1]).contains("Renamed Category"));
    // The list on screen has to follow as well: it shows the first group, to which the category no
    // longer belongs.
    EXPECT_FALSE(texts(list("lstCategories")).contains("New Category"));

    // Delete the category shown on the Products tab: gone from the library and the combos.
    pickCombo(combo("cboGroups"), groups[1]);
    select(list("lstCategories"), {"Renamed Category"});
    form->lstCategories_Click();
    // Clicking a category makes it the one shown on the Products tab, so the deletion below hits
    // the entry that combo currently has chosen.
    EXPECT_EQ(combo("cboCategories")->currentText(), "Renamed Category");
    messages->queueAnswer(ui::IDYES);
    form->cmdDeleteCategory_Click();
    EXPECT_TRUE(db("select * from Category where CategoryName = 'Renamed Category'").isEmpty());
    EXPECT_FALSE(texts(combo("cboCategories")).contains("Renamed Category"));
    EXPECT_FALSE(texts(combo("cboMoveToCategory")).contains("Renamed Category"));
}

TEST_F(StandardManager, ProductsAreAddedEditedDuplicatedDeletedMovedAndFound) {
    // Takes only categories that hold products, so the comparison of the shown list with the
    // stored one has entries to compare.
    const QStringList categories = db("select CategoryName from Category c where exists (select "
                                      "1 from CategorizedProducts cp where cp.CategoryId = "
                                      "c.CategoryId) order by CategoryId limit 2");
    ASSERT_EQ(categories.size(), 2);
    showTab(2);
    pickCombo(combo("cboCategories"), categories[0]);
    QStringList shown = texts(list("lstProducts"));
    // The list on screen and the query may order upper and lower case differently, so both sides
    // are sorted by one rule and only the content is compared.
    shown.sort(Qt::CaseInsensitive);
    QStringList stored = productsOf(categories[0]);
    stored.sort(Qt::CaseInsensitive);
    EXPECT_EQ(shown, stored);
    // Add through the Label Product dialog, into the category shown.
    answer<frmLabelProduct>([](frmLabelProduct &d) {
        child<QLineEdit>(d, "txtName")->setText("Made Here");
        d.cmdOk_Click();
    });
    form->cmdAddProduct_Click();
    EXPECT_TRUE(productsOf(categories[0]).contains("Made Here"));
    EXPECT_EQ(list("lstProducts")->currentItem()->text(), "Made Here");

    // Duplicate and edit.
    select(list("lstProducts"), {"Made Here"});
    answer<frmLabelProduct>([](frmLabelProduct &d) {
        child<QLineEdit>(d, "txtName")->setText("Made Twice");
        d.cmdOk_Click();
    });
    form->cmdDuplicateProduct_Click();
    EXPECT_TRUE(productsOf(categories[0]).contains("Made Twice"));
    // The first entry is left out on both sides and the rest has to be equal, since the callback
    // changed nothing but the name.
    EXPECT_EQ(productRows(standardPath(), "Made Twice").mid(1),
              productRows(standardPath(), "Made Here").mid(1));
    select(list("lstProducts"), {"Made Twice"});
    answer<frmLabelProduct>([](frmLabelProduct &d) {
        child<QLineEdit>(d, "txtName")->setText("Made Again");
        d.cmdOk_Click();
    });
    // Unlike the duplicate, an edit keeps one product: the new name appears in the category and
    // the old one is gone from it.
    form->cmdEditProduct_Click();
    EXPECT_TRUE(productsOf(categories[0]).contains("Made Again"));
    EXPECT_FALSE(productsOf(categories[0]).contains("Made Twice"));

    // Move both to the second category.
    select(list("lstProducts"), {"Made Here", "Made Again"});
    // Lets the form take in the selection of two before the target is chosen, as a click in the
    // list would.
    form->lstProducts_Click();
    combo("cboMoveToCategory")
        ->setCurrentIndex(combo("cboMoveToCategory")->findText(categories[1]));
    messages->queueAnswer(ui::IDYES);
    form->cmdMoveToCategory_Click();
    EXPECT_FALSE(productsOf(categories[0]).contains("Made Here"));
    EXPECT_TRUE(productsOf(categories[1]).contains("Made Here"));
    EXPECT_TRUE(productsOf(categories[1]).contains("Made Again"));

    // Search: a product of the other category switches the combo and selects it.
    answer<frmSearchTemplate>([](frmSearchTemplate &d) {
        child<QLineEdit>(d, "txtProductName")->setText("Made Again");
        d.cmdSearch_Click();
        d.cmdOk_Click();
    });
    form->cmdSearch_Click();
    EXPECT_EQ(combo("cboCategories")->currentText(), categories[1]);
    // Asserted before the entry is read by index. It also shows that nothing selected earlier
    // stays selected beside the product found.
    ASSERT_EQ(list("lstProducts")->selectedItems().size(), 1);
    EXPECT_EQ(list("lstProducts")->selectedItems()[0]->text(), "Made Again");

    // Delete both: asked once.
    select(list("lstProducts"), {"Made Here", "Made Again"});
    messages->queueAnswer(ui::IDYES);
    form->cmdDeleteProduct_Click();
    // The pattern covers every name given in this test, including "Made Twice", which the edit
    // replaced.
    EXPECT_TRUE(db("select * from Product where ProductName like 'Made %'").isEmpty());
}

TEST_F(StandardManager, ImportPutsNewProductsIntoTheCategoryShownAndSelectsThem) {
    const QString category = db("select CategoryName from Category order by CategoryId limit 1")[0];
    showTab(2);
    pickCombo(combo("cboCategories"), category);
    // Writes two template files that carry just a name, into the test's own folder, for the import
    // to read.
    for (const char *name : {"Imported One", "Imported Two"}) {
        clsTemplateInfo info;
        info.setProductName(name);
        ASSERT_TRUE(info.writeToFile(folder.filePath(QString(name) + ".lbt")));
    }
    // The file choice is prepared before the click, because the import asks for its files while
    // the handler runs.
    chooseFiles(folder.path(), {"Imported One.lbt", "Imported Two.lbt"});
    form->cmdImport_Click();
    EXPECT_TRUE(productsOf(category).contains("Imported One"));
    EXPECT_TRUE(productsOf(category).contains("Imported Two"));
    QStringList selected;
    for (const auto *item : list("lstProducts")->selectedItems()) selected << item->text();
    // The order of selectedItems is not promised by Qt, so the names are sorted before they are
    // compared.
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"Imported One", "Imported Two"}));
}
} // namespace
