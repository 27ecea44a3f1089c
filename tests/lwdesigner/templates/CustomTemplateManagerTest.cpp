// Manage Custom Templates over a copy of the catalogue made a custom library: the list and its
// buttons, Add, Edit, Duplicate and Delete as the library file then holds them (read with the
// sqlite3 program), the list picker behind "Copy Data From...", and the replace question.
#include "TemplateFilesSupport.h"

#include "lwdesigner/ui/templates/frmCustomTemplateManager.h"
#include "lwdesigner/ui/templates/frmItemList.h"
#include "lwdesigner/ui/templates/frmLabelProduct.h"
#include "lwdesigner/ui/templates/frmReplaceFiles.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "templates/clsTemplateDBManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tplui;

namespace {
// The category the fixture and the Add dialog file products under. The expected rows below spell
// it out as text, so a change here has to be made there as well.
const QString kCustom = QStringLiteral("Custom Templates");

// Holds the form open over a custom library with three known products besides those already in it.
// Tests act on the form and then read the library file directly, so what the form shows and what
// was stored are checked apart.
class CustomManager : public TemplateManagers {
protected:
    void SetUp() override {
        // The base sets up the libraries first, as the manager below already writes to one of
        // them.
        TemplateManagers::SetUp();
        // Three products of the custom library, all in "Custom Templates".
        clsTemplateDBManager manager;
        // 1 selects the custom library, the one whose file the tests read through customPath.
        manager.setTemplateBase(1);
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            clsTemplateInfo info;
            info.setProductName(name);
            // Two columns tell these products from a newly added template, which has one. A copied
            // layout can thus be recognised by its 2.
            info.setColumns(2);
            // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
            // form that was not created.
            ASSERT_TRUE(manager.addProduct(&info));
            // Storing a product does not file it under a category. That is a second step, and both
            // are needed for it to appear in "Custom Templates".
            ASSERT_TRUE(manager.addProductInCategory(kCustom, name));
        }
        // The form is created after the products are stored, since it fills its list from the
        // library when it is initialised.
        form = std::make_unique<frmCustomTemplateManager>();
        form->initializeValues();
    }
    void TearDown() override {
        // The form goes first, while the set-up it was built on is still there.
        form.reset();
        TemplateManagers::TearDown();
    }
    QListWidget *list() const { return child<QListWidget>(*form, "lstProducts"); }
    QStringList listed() const {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i) names << list()->item(i)->text();
        return names;
    }
    QStringList selected() const {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->isSelected()) names << list()->item(i)->text();
        return names;
    }
    // Sets selection and current row independently, which the form's buttons and its choice after
    // a deletion depend on. Names missing from the list are passed over without an error, and an
    // empty list of names clears the selection.
    void select(const QStringList &names, const QString &current) {
        list()->clearSelection();
        for (int i = 0; i < list()->count(); ++i)
            if (names.contains(list()->item(i)->text())) list()->item(i)->setSelected(true);
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->text() == current)
                list()->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        // Runs the form's click handler directly, as no mouse is involved, so that buttons and
        // preview follow the new selection.
        form->lstProducts_Click();
    }
    // Edit, Duplicate, Delete, Export enabled.
    std::vector<bool> buttons() const {
        // The states come in the order Edit, Duplicate, Delete, Export, which the expected lists
        // in the tests rely on.
        std::vector<bool> states;
        for (const char *name :
             {"cmdEditProduct", "cmdDuplicateProduct", "cmdDeleteProduct", "cmdExport"})
            states.push_back(child<QPushButton>(*form, name)->isEnabled());
        return states;
    }
    // The Label Product dialog answered with a name typed and OK.
    void labelProductOk(const QString &name) {
        // The name is captured by value, because the dialog opens later, after this function has
        // returned.
        answer<frmLabelProduct>([name](frmLabelProduct &d) {
            child<QLineEdit>(d, "txtName")->setText(name);
            d.cmdOk_Click();
        });
    }
    QStringList customRows() const {
        // Gives one line per product and category, such as "Delta|1|Custom Templates". The left
        // joins keep a product without a category, whose line then ends in an empty field, and a
        // product in two categories appears twice.
        return sqlite(customPath(),
                      "select p.ProductName, p.Columns, c.CategoryName from Product p "
                      "left join CategorizedProducts cp on cp.ProductId = "
                      "p.ProductId left join Category c on c.CategoryId = "
                      "cp.CategoryId order by p.ProductName");
    }

    std::unique_ptr<frmCustomTemplateManager> form;
};

TEST_F(CustomManager, ListsTheCustomLibraryAndEnablesButtonsBySelection) {
    const QStringList all = listed();
    EXPECT_TRUE(all.contains("Alpha") && all.contains("Beta") && all.contains("Gamma"));
    // The number of entries is compared with the file itself, so products missing from the list or
    // listed twice are noticed without a fixed count in the test.
    EXPECT_EQ(all.size(), sqlite(customPath(), "select ProductName from Product").size());
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_FALSE(child<QLabel>(*form, "imgPreview")->pixmap().isNull());
    // All enabled when it opens; then by the selection.
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true}));
    // Edit and Duplicate work on exactly one product, while Delete and Export take one or more.
    // With nothing selected all four are off.
    struct Case {
        QStringList selection;
        std::vector<bool> enabled;
    } cases[] = {
        {{"Alpha", "Beta"}, {false, false, true, true}},
        {{"Beta"}, {true, true, true, true}},
        {{}, {false, false, false, false}},
    };
    for (const auto &c : cases) {
        // "Beta" stays the current row in each case, even when nothing is selected. This shows
        // that the buttons go by the selection and not by the current row.
        select(c.selection, "Beta");
        EXPECT_EQ(buttons(), c.enabled) << c.selection.join(",").toStdString();
    }
}

TEST_F(CustomManager, AddEditDuplicateAndDeleteReachTheLibraryFile) {
    // Add: stored in "Custom Templates", listed and selected.
    labelProductOk("Delta");
    // Opens the Label Product dialog, which the answer prepared above fills in and accepts. The
    // stored row has 1 column, that of a new template.
    form->cmdAddProduct_Click();
    EXPECT_TRUE(customRows().contains("Delta|1|Custom Templates"));
    EXPECT_EQ(selected(), QStringList{"Delta"});

    // Edit renames the stored product in place: the same row, a new name.
    const QStringList idBefore = sqlite(customPath(), "select ProductId from Product where "
                                                      "ProductName = 'Beta'");
    select({"Beta"}, "Beta");
    labelProductOk("Beta Renamed");
    form->cmdEditProduct_Click();
    // The same ProductId under the new name shows that the row was updated, not deleted and added
    // again, which would have lost its category links.
    EXPECT_EQ(sqlite(customPath(), "select ProductId from Product where ProductName = 'Beta "
                                   "Renamed'"),
              idBefore);
    EXPECT_EQ(selected(), QStringList{"Beta Renamed"});

    // Duplicate: a copy with the source's layout, also in "Custom Templates".
    select({"Alpha"}, "Alpha");
    labelProductOk("Alpha Copy");
    form->cmdDuplicateProduct_Click();
    // The 2 comes from Alpha, as a product made from scratch would have 1 column.
    EXPECT_TRUE(customRows().contains("Alpha Copy|2|Custom Templates"));
    // mid(1) leaves out the first entry of each result, and everything after it must agree between
    // copy and source.
    EXPECT_EQ(productRows(customPath(), "Alpha Copy").mid(1),
              productRows(customPath(), "Alpha").mid(1));

    // Cancelled Label Product: nothing changes.
    const QStringList before = customRows();
    form->cmdAddProduct_Click(); // no answer: the dialog is cancelled
    EXPECT_EQ(customRows(), before);

    // Delete two: No keeps them; Yes removes them and their links. The list is in name order:
    // Alpha, Alpha Copy, Beta Renamed (current), Custom Template1, ...; the nearest unselected
    // product, looking before the current one first, then after it, becomes current.
    select({"Alpha Copy", "Beta Renamed"}, "Beta Renamed");
    // The answer is queued before the click, because the question is asked and answered inside it.
    messages->queueAnswer(ui::IDNO);
    form->cmdDeleteProduct_Click();
    EXPECT_EQ(customRows(), before);
    messages->queueAnswer(ui::IDYES);
    // Works on the same two products as the refused attempt, so answering No must also leave the
    // selection as it was.
    form->cmdDeleteProduct_Click();
    const QStringList after = customRows();
    EXPECT_FALSE(after.join("\n").contains("Alpha Copy"));
    EXPECT_FALSE(after.join("\n").contains("Beta Renamed"));
    // Looks for links whose product no longer exists. Deleting the product rows alone would leave
    // such links behind.
    EXPECT_TRUE(sqlite(customPath(), "select * from CategorizedProducts where ProductId not in "
                                     "(select ProductId from Product)")
                    .isEmpty());
    // Fatal on failure, as the next line uses the current item.
    ASSERT_TRUE(list()->currentItem());
    // One step from Beta Renamed lie Alpha Copy, which is being deleted too, and Custom Template1,
    // which stays. Custom Template1 is therefore taken ahead of Alpha, which is two steps away.
    EXPECT_EQ(list()->currentItem()->text(), "Custom Template1");
    EXPECT_EQ(selected(), QStringList{"Custom Template1"});
}

TEST_F(CustomManager, DeletingEveryProductLeavesOnlyAddAndImport) {
    // Selects the whole list, and the single Yes below answers for all of the products together.
    select(listed(), listed().first());
    messages->queueAnswer(ui::IDYES);
    form->cmdDeleteProduct_Click();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(sqlite(customPath(), "select count(*) from Product"), QStringList{"0"});
    // With the list empty there is no selection, so the four buttons that need one are off, while
    // Add and Import stay available.
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(child<QPushButton>(*form, "cmdAddProduct")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*form, "cmdImport")->isEnabled());
    EXPECT_FALSE(child<QLabel>(*form, "imgPreview")->pixmap().isNull()); // a default page
}

TEST_F(CustomManager, CopyDataFromPicksAmongTheCustomProductsOnly) {
    QStringList offered;
    frmLabelProduct dialog;
    // The dialog is opened for library 1, and the picker behind its button must offer the products
    // of that library.
    dialog.initializeValuesForAdd(1, kCustom);
    // Captures by reference, which is fine because the picker opens and closes within
    // cmdCopyDataFrom_Click below, while these variables still exist.
    answer<frmItemList>([&](frmItemList &picker) {
        auto *items = child<QListWidget>(picker, "lstList");
        for (int i = 0; i < items->count(); ++i) offered << items->item(i)->text();
        EXPECT_EQ(picker.windowTitle(), "Copy Data From...");
        items->setCurrentRow(static_cast<int>(offered.indexOf("Gamma")));
        emit items->itemDoubleClicked(items->currentItem()); // a double click accepts
    });
    dialog.cmdCopyDataFrom_Click();
    // The same number as in the custom file means that no products of the standard library were
    // mixed in.
    EXPECT_EQ(offered.size(), sqlite(customPath(), "select ProductName from Product").size());
    EXPECT_TRUE(offered.contains("Gamma"));
    EXPECT_EQ(dialog.getProductName(), "Gamma");
    // The layout came with the name, since a new template would still have 1 column.
    EXPECT_EQ(dialog.getProductInfo()->getColumns(), 2);

    // Cancelled, or OK on an empty library: nothing is picked.
    answer<frmItemList>([](frmItemList &picker) { picker.cmdCancel_Click(); });
    QString name = "kept";
    // A cancelled picker returns false and leaves the caller's text alone, which the "kept" below
    // confirms.
    EXPECT_FALSE(showItemListDialog(name, 1));
    EXPECT_EQ(name, "kept");
    clsTemplateDBManager manager;
    manager.setTemplateBase(1);
    // The names are read into a list before the first deletion, so the loop does not depend on the
    // table it is emptying.
    for (const QString &product : sqlite(customPath(), "select ProductName from Product"))
        ASSERT_TRUE(manager.deleteProduct(product));
    // With no row to choose, OK counts as picking nothing and gives the same false as Cancel.
    answer<frmItemList>([](frmItemList &picker) { picker.cmdOk_Click(); });
    EXPECT_FALSE(showItemListDialog(name, 1));
}

// The caller gets a number for each way of leaving the dialog, and these numbers are a contract: 0
// to 3 for Yes, Yes to all, No and No to all, 4 for Cancel, and 5 when the question was not asked.
// Enter means No, so pressing it without reading replaces nothing, while Esc and the close box
// mean Cancel.
TEST_F(CustomManager, ReplaceQuestionAnswersByButtonKeyAndClosing) {
    struct Case {
        const char *how;
        std::function<void(frmReplaceFiles &)> act;
        int answer;
    } cases[] = {
        {"Yes", [](frmReplaceFiles &d) { child<QPushButton>(d, "cmdYes")->click(); }, 0},
        {"Yes to all", [](frmReplaceFiles &d) { child<QPushButton>(d, "cmdYesToAll")->click(); },
         1},
        {"No", [](frmReplaceFiles &d) { child<QPushButton>(d, "cmdNo")->click(); }, 2},
        {"No to all", [](frmReplaceFiles &d) { child<QPushButton>(d, "cmdNoToAll")->click(); }, 3},
        {"Cancel", [](frmReplaceFiles &d) { child<QPushButton>(d, "cmdCancel")->click(); }, 4},
        {"Enter", [](frmReplaceFiles &d) { QTest::keyClick(&d, Qt::Key_Return); }, 2},
        {"Esc", [](frmReplaceFiles &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 4},
        {"close box", [](frmReplaceFiles &d) { d.close(); }, 4},
    };
    for (const auto &c : cases) {
        QString title;
        answer<frmReplaceFiles>([&](frmReplaceFiles &d) {
            // The title is read while the dialog is open, as it is gone once the function returns.
            title = d.windowTitle();
            c.act(d);
        });
        // Text and title are passed with blanks around them, and the title check below expects
        // them trimmed.
        EXPECT_EQ(showReplaceFilesDialog(" message ", "question", " Overwrite Template... "),
                  c.answer)
            << c.how;
        EXPECT_EQ(title, "Overwrite Template...");
    }
    // A blank text: not asked.
    const int shown = static_cast<int>(runner->shownDialogs().size());
    // A text of blanks counts as empty. The result 5 differs from every answer a user can give,
    // and the number of dialogs shown must not grow.
    EXPECT_EQ(showReplaceFilesDialog("message", "  ", "title"), 5);
    EXPECT_EQ(runner->shownDialogs().size(), shown);
}
} // namespace
