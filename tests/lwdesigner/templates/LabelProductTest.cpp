// The Label Product dialog in its four modes: captions, titles and buttons; the names refused
// before anything is stored (empty, reserved, taken, gone) with their messages; adds linked to
// their category or reported; updates and renames; customising with and without storing.
#include "TemplatesTestSupport.h"

#include "document/clsObject.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/ui/templates/frmLabelProduct.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "templates/clsTemplateDBManager.h"
#include "text/widgets/ucSpinText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace tplui;

namespace {
// kSheet30 is expected under this category after it has been renamed, and new products are filed
// here unless a case names another category.
const QString kCategory = QStringLiteral("Letter Address Labels");

// The dialogs are driven by their handlers without being run modally, so one dialog can be tried
// with several names in turn, as a user would after a refusal.
class LabelProduct : public TemplateScreens {
protected:
    std::unique_ptr<frmLabelProduct> make() { return std::make_unique<frmLabelProduct>(); }
    static QLineEdit *name(const frmLabelProduct &d) { return child<QLineEdit>(d, "txtName"); }
    // OK with the name typed; the dialog's answer and the messages it showed.
    std::pair<bool, QStringList> ok(frmLabelProduct &dialog, const QString &typed) {
        // Setting the text and pressing OK are one step here. The messages are taken away with
        // each call, so every result holds those of its own attempt.
        name(dialog)->setText(typed);
        dialog.cmdOk_Click();
        return {dialog.getExitStatus(), takeMessages()};
    }
};

TEST_F(LabelProduct, EachModeHasItsTitleButtonAndStartingStock) {
    struct Case {
        const char *mode;
        std::function<void(frmLabelProduct &)> init;
        QString title, okText, name;
        bool copyData, addToCustom;
        int columns;
    };
    // Declared before the cases because the customise case refers to it and passes its address to
    // the dialog.
    clsTemplateInfo given;
    given.setProductName("Given");
    given.setColumns(4);
    // Copying data is offered in every mode but customising, and the custom templates box only
    // there. The column count shows where the stock came from: 1 for a new template, 3 from the
    // stored sheet, 4 from the stock handed in and 0 where nothing was loaded. A duplicate starts
    // with its source's own name, which OK refuses until it is changed.
    const Case cases[] = {
        {"add", [](frmLabelProduct &d) { d.initializeValuesForAdd(0, kCategory); }, "Add Template",
         "Add", "New Template", true, false, 1},
        {"update", [](frmLabelProduct &d) { d.initializeValuesForEdit(kSheet30, 0); },
         "Edit " + kSheet30, "Update", kSheet30, true, false, 3},
        {"duplicate",
         [](frmLabelProduct &d) { d.initializeValuesForDuplication(kSheet30, 0, kCategory); },
         "Duplicate " + kSheet30, "Add", kSheet30, true, false, 3},
        {"customise", [&](frmLabelProduct &d) { d.initializeValuesForCustomize(&given, 1); },
         "Customize Given", "Ok", "Given", false, true, 4},
        // A name the library does not hold loads nothing and keeps the design texts.
        {"update of nothing", [](frmLabelProduct &d) { d.initializeValuesForEdit("Nothing", 0); },
         "Label Product", "Ok", "", true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        auto dialog = make();
        c.init(*dialog);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(child<QPushButton>(*dialog, "cmdOk")->text(), c.okText);
        EXPECT_EQ(name(*dialog)->text(), c.name);
        // The dialog is not shown, so visibility is asked relative to it. isVisible would be false
        // in every case.
        EXPECT_EQ(child<QWidget>(*dialog, "cmdCopyDataFrom")->isVisibleTo(dialog.get()),
                  c.copyData);
        EXPECT_EQ(child<QWidget>(*dialog, "chkAddToCustom")->isVisibleTo(dialog.get()),
                  c.addToCustom);
        // Nothing loaded leaves the editor unfilled.
        EXPECT_EQ(child<ucSpinText>(*dialog, "ucstCols")->getCurrentValue(), c.columns);
        // A loaded stock sets the editor's unit to 1, while an editor left unfilled still has 0.
        EXPECT_EQ(child<ucLabelTemplate>(*dialog, "ucltProductData")->getDisplayUnit(),
                  c.columns ? 1 : 0);
    }
    // The editor works on a copy: the caller's stock is never touched.
    EXPECT_EQ(given.getColumns(), 4);
}

TEST_F(LabelProduct, AddRefusesEmptyReservedAndTakenNamesThenStoresAndFilesTheProduct) {
    auto dialog = make();
    // The category is passed with blanks around it, yet the product must be found under the clean
    // name at the end.
    dialog->initializeValuesForAdd(0, "  " + kCategory + " ");
    // Names are trimmed and compared without regard to case, both for the reserved words and for
    // stored products. " all products " is therefore reserved, and its message quotes it without
    // the blanks. A name of blanks alone counts as empty.
    const std::pair<const char *, QString> refusals[] = {
        {"   ", "Please enter a product name."},
        {" all products ", "Cannot add!\r\n'all products' is a reserved word."},
        {"SELECT...", "Cannot add!\r\n'SELECT...' is a reserved word."},
        {" letter address labels 1 x 2-5/8 in, 30 per sheet (5160, 8160) ",
         "A product by the same name already exists.\r\nPlease enter a unique product name."},
    };
    for (const auto &[typed, message] : refusals) {
        const auto [accepted, shown] = ok(*dialog, typed);
        EXPECT_FALSE(accepted) << typed;
        EXPECT_EQ(shown, QStringList{message});
        EXPECT_EQ(name(*dialog)->text(), typed); // the dialog keeps what was typed
    }
    // Changes one value in the editor, so that the stored product can be told from an untouched
    // new template.
    type(child<ucTextbox>(*dialog, "txt_labelwidth"), 2000);
    // The same dialog accepts a good name after four refusals, so a refusal leaves nothing behind
    // that blocks the next attempt.
    const auto [accepted, shown] = ok(*dialog, "  My Stock  ");
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog->getProductName(), "My Stock");
    EXPECT_TRUE(standard->isProductPresentInCategory(kCategory, "My Stock"));
    // Read back from the library and not from the dialog, which proves that the edited width was
    // stored with the product.
    EXPECT_EQ(standard->getLabelData("My Stock")->getOutlineObject()->getLabelWidth(), 2000);
}

TEST_F(LabelProduct, ThePseudoCategoriesAreRecognisedOnlyInTheirOwnSpelling) {
    struct Case {
        const char *category, *product;
        QString message;
    };
    // The two pseudo categories, spelled exactly so, stand for no category, and the user is told
    // how to file the product. In lower case the name is taken for an ordinary category that does
    // not exist, so the product is stored but linking it fails and is reported. An empty category
    // is skipped without a word.
    const Case cases[] = {
        {"Unassigned Products", "Loose One",
         "The new product has been added to the database.\r\n\r\nBy default, the newly added "
         "product is not added\r\nto any specific label category. Edit the desired\r\ncategory "
         "to add this product to its product list."},
        {"All Products", "Loose Two", ""},
        {"unassigned products", "Loose Three",
         "The new product 'Loose Three' has been added to the database.\r\n\r\nBut some errors "
         "occurred while adding the product to the category 'unassigned products'. Edit the "
         "desired category to add this product to its product list."},
        {"", "Loose Four", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        auto dialog = make();
        dialog->initializeValuesForAdd(0, c.category);
        const auto [accepted, shown] = ok(*dialog, c.product);
        EXPECT_TRUE(accepted); // stored, whatever the category step did
        EXPECT_TRUE(standard->isProductPresent(c.product));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, QStringList{c.message});
        } else if (QString(c.category) == "All Products") {
            // "All Products" gives the same message as "Unassigned Products", so its case is left
            // blank and the text of the first one is used.
            EXPECT_EQ(shown, QStringList{cases[0].message});
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

TEST_F(LabelProduct, UpdatesRefuseReservedTakenAndVanishedNamesAndRenameOtherwise) {
    {
        auto dialog = make();
        // The dialog offers the source's name as it stands, and accepting it unchanged must be
        // refused, as that name is taken.
        dialog->initializeValuesForDuplication(kSheet30, 0, kCategory);
        const auto [accepted, shown] = ok(*dialog, kSheet30); // the duplicate's own name
        EXPECT_FALSE(accepted);
        EXPECT_EQ(shown, QStringList{"A product by the same name already exists.\r\nPlease enter "
                                     "a unique product name."});
    }
    auto dialog = make();
    dialog->initializeValuesForEdit(kSheet30, 0);
    // The last name differs from the stored one in case alone and still counts as an existing
    // name, so a product cannot be renamed to another spelling of itself.
    const std::pair<QString, QString> refusals[] = {
        {"Select...", "Cannot update: 'Select...' is a reserved word."},
        {kTenUp, "Cannot update: The changed product name already exists."},
        {kSheet30.toUpper(), "Cannot update: The changed product name already exists."},
    };
    for (const auto &[typed, message] : refusals) {
        const auto [accepted, shown] = ok(*dialog, typed);
        EXPECT_FALSE(accepted) << typed.toStdString();
        EXPECT_EQ(shown, QStringList{message});
    }
    // The layout is changed together with the name, so a single OK has to store both.
    spin(child<ucSpinText>(*dialog, "ucstRows"), 9);
    const auto [accepted, shown] = ok(*dialog, "Sheet Nine");
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(shown.isEmpty());
    // The old name must be gone, or the rename would have left two products.
    EXPECT_FALSE(standard->isProductPresent(kSheet30));
    EXPECT_EQ(standard->getLabelData("Sheet Nine")->getRows(), 9);
    // The renamed product is still in its category, so the link survives a rename.
    EXPECT_TRUE(standard->isProductPresentInCategory(kCategory, "Sheet Nine"));

    // The stored product gone meanwhile.
    auto stale = make();
    // The dialog loads the product before it is deleted below, as when the library changes while
    // the dialog is open.
    stale->initializeValuesForEdit(kTenUp, 0);
    clsTemplateDBManager manager;
    ASSERT_TRUE(manager.deleteProduct(kTenUp));
    // The name is unchanged, so neither a reserved nor a taken name can be the reason. OK looks
    // the product up again and does not rely on what it loaded.
    const auto [staleAccepted, staleShown] = ok(*stale, kTenUp);
    EXPECT_FALSE(staleAccepted);
    EXPECT_EQ(staleShown, QStringList{"Cannot update: Product name does not exist."});
}

TEST_F(LabelProduct, CustomisingStoresOnlyWhenAskedAndAsksBeforeReplacing) {
    // Three columns differ from the 1 that the library's "Custom Template1" has, so its column
    // count tells whether it was replaced.
    clsTemplateInfo start;
    start.setProductName(kSheet30);
    start.setColumns(3);
    start.getOutlineObject()->setLabelWidth(2625); // three fit across the sheet
    // Not stored: only the empty name is refused.
    {
        auto dialog = make();
        dialog->initializeValuesForCustomize(&start, 1);
        // An empty name is refused even when nothing is to be stored.
        EXPECT_FALSE(ok(*dialog, " ").first);
        const auto [accepted, shown] = ok(*dialog, "Custom Template1");
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(shown.isEmpty());
        // The name exists in the custom library, but without the box ticked there is no question
        // and the stored product keeps its 1 column. The customised stock is handed back through
        // the dialog alone.
        EXPECT_EQ(custom->getLabelData("Custom Template1")->getColumns(), 1);
        EXPECT_EQ(dialog->getProductInfo()->getColumns(), 3);
        EXPECT_EQ(dialog->getProductInfo()->getProductName(), "Custom Template1");
    }
    // Stored under a name the custom library holds: asked; No keeps the dialog, Yes replaces.
    auto dialog = make();
    dialog->initializeValuesForCustomize(&start, 1);
    child<QCheckBox>(*dialog, "chkAddToCustom")->setChecked(true);
    // The answer must be waiting before OK is pressed, because the question comes up inside that
    // call.
    messages->queueAnswer(ui::IDNO);
    auto [accepted, shown] = ok(*dialog, "Custom Template1");
    EXPECT_FALSE(accepted);
    EXPECT_EQ(shown, QStringList{"The product already exists in the custom templates.\r\n\r\nWould "
                                 "you like to overwrite the product \"Custom Template1\"?"});
    // After No the stored product must still have its own layout, not a partly replaced one.
    EXPECT_EQ(custom->getLabelData("Custom Template1")->getColumns(), 1);
    messages->queueAnswer(ui::IDYES);
    // The same dialog is accepted this time with Yes. The names bound above are not const, so
    // std::tie can assign the new result to them.
    std::tie(accepted, shown) = ok(*dialog, "Custom Template1");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(custom->getLabelData("Custom Template1")->getColumns(), 3);
    // A new name is added to the custom library's category.
    auto fresh = make();
    fresh->initializeValuesForCustomize(&start, 1);
    child<QCheckBox>(*fresh, "chkAddToCustom")->setChecked(true);
    // No answer is queued here, because a name the library does not hold is added without asking.
    EXPECT_TRUE(ok(*fresh, "Thirty").first);
    EXPECT_TRUE(custom->isProductPresentInCategory("Custom Templates", "Thirty"));
    // Customising writes to the custom library only, so the standard one must not know the new
    // name.
    EXPECT_FALSE(standard->isProductPresent("Thirty"));
}

// A stock that cannot print is neither taken nor added to the custom templates: Ok says which
// field and its limit, and the dialog stays.
TEST_F(LabelProduct, CustomisingRefusesAStockThatCannotPrintAndStoresNothing) {
    clsTemplateInfo start;
    start.setProductName(kSheet30);
    // The height is the one thing wrong with this stock. The name typed below is free and not
    // reserved, so the refusal can only come from the size.
    start.getOutlineObject()->setLabelHeight(0);
    auto dialog = make();
    dialog->initializeValuesForCustomize(&start, 1);
    // Ticked so that an accepted OK would store the product. Otherwise its absence at the end
    // would prove nothing.
    child<QCheckBox>(*dialog, "chkAddToCustom")->setChecked(true);
    const auto [accepted, shown] = ok(*dialog, "Flat");
    EXPECT_FALSE(accepted);
    EXPECT_EQ(shown, QStringList{"Label Height must be more than 0."});
    // The stock is checked before anything is written, so no product with a height of 0 is left in
    // the library.
    EXPECT_FALSE(custom->isProductPresent("Flat"));
}
} // namespace
