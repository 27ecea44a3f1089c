// Find Template (patterns, searches by product number and by size under a point and a comma
// locale, empty and fruitless searches, unassigned products, sorting) and the label-stock
// chooser (groups of either library, "All Products", the first entries for names not there, a
// kept product, and Find with its three reports).
#include "TemplatesTestSupport.h"

#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/ui/templates/frmSearchTemplate.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabel.h"
#include "templates/clsTemplateDBManager.h"
#include "text/widgets/ucSpinText.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

using namespace tplui;

namespace {
// The name is matched whole, as a search result and as the chooser's product. Its sizes are round
// in inches: 63.5 / 25.4 = 2.5 and 38.1 / 25.4 = 1.5.
const QString kA4Sheet21 = QStringLiteral("A4 Address Labels 63.5 x 38.1 mm, 21 per Sheet (L7160)");

// Flattens each row to "category | product" in the order shown, so one comparison checks the
// content, the order and the number of rows together.
QStringList rows(const QTreeWidget *list) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
    return texts;
}

// The user's locale for the length of a test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    // Runs at the end of every loop pass and also when a test leaves early, so no later test
    // inherits the locale.
    ~LocaleScope() { QLocale::setDefault(m_before); }

private:
    // Initialised before the constructor's body runs, so it holds the default that was in force
    // before setDefault replaced it.
    QLocale m_before = QLocale();
};

// Holds the dialog by pointer because it has to be built after the base SetUp and destroyed before
// the base TearDown, which a plain member could not do.
class FindTemplate : public TemplateScreens {
protected:
    // Made once the libraries are open, as the program makes it.
    void SetUp() override {
        TemplateScreens::SetUp();
        made = std::make_unique<frmSearchTemplate>();
    }
    void TearDown() override {
        // The dialog goes first, while everything the base fixture set up is still there.
        made.reset();
        TemplateScreens::TearDown();
    }
    QTreeWidget *list() { return child<QTreeWidget>(dlg(), "lsvProductMap"); }
    QCheckBox *check(const char *name) { return child<QCheckBox>(dlg(), name); }
    // Ticks the product box each time, since some tests untick it, and leaves the other criteria
    // as they are. The click handler is called directly, so the list can be read as soon as this
    // returns.
    void searchFor(const QString &product) {
        check("chkProductName")->setChecked(true);
        child<QLineEdit>(dlg(), "txtProductName")->setText(product);
        dlg().cmdSearch_Click();
    }
    frmSearchTemplate &dlg() { return *made; }
    std::unique_ptr<frmSearchTemplate> made;
};

TEST_F(FindTemplate, NamesBecomePatternsOfTheirWordsInOrder) {
    // Each word gets its own pair of wild characters, so two words meet with "%%" between them.
    // Extra blanks add no words, and a text without words becomes "%%".
    const std::pair<const char *, const char *> cases[] = {
        {"  shipping  label ", "%shipping%%label%"},
        {"laser  sheet", "%laser%%sheet%"},
        {"5160", "%5160%"},
        {"   ", "%%"},
        {"", "%%"}};
    for (const auto &[text, pattern] : cases)
        EXPECT_EQ(frmSearchTemplate::getSearchPattern(text), pattern) << text;
    // Unticked boxes send the wild character.
    EXPECT_EQ(dlg().getCategory(), "%");
    EXPECT_EQ(dlg().getLabelWidthCriterion(), "%");
}

TEST_F(FindTemplate, FindsByProductNumberAndBySizeWhateverTheLocaleWrites) {
    // The C locale writes 2.625 and the German one 2,625. The same steps have to give the same
    // criteria and rows under both.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Set before the dialog is made, so the dialog is built under this locale. Being declared
        // first it is also destroyed last, after the dialog. The fixture's own dialog would not
        // do, as SetUp built it earlier.
        LocaleScope scope(locale);
        frmSearchTemplate search;
        auto *found = child<QTreeWidget>(search, "lsvProductMap");
        // The product box is already ticked when the dialog loads, so the text alone is enough
        // here.
        child<QLineEdit>(search, "txtProductName")->setText("5160");
        search.cmdSearch_Click();
        EXPECT_EQ(rows(found), QStringList{"Letter Address Labels | " + kSheet30});
        EXPECT_EQ(child<QLabel>(search, "lblFinalResult")->text(), "1  Matches found");
        EXPECT_TRUE(child<QPushButton>(search, "cmdOk")->isEnabled());
        // No row has been clicked: a search that finds something makes a choice by itself, with
        // its names, its preview and an enabled OK.
        EXPECT_EQ(search.getProductName(), kSheet30);
        EXPECT_EQ(search.getCategoryName(), "Letter Address Labels");
        EXPECT_FALSE(search.getPreviewPicture().isNull());

        // 2.625 x 1 in, typed in millimetres: sent in inches with a point.
        child<QCheckBox>(search, "chkProductName")->setChecked(false);
        child<QCheckBox>(search, "chkLabelWidth")->setChecked(true);
        child<QCheckBox>(search, "chkLabelHeight")->setChecked(true);
        // The unit does not change what setValue takes, which is thousandths of an inch: 2625
        // stays 2.625 in although the box is set to millimetres.
        child<ucMeasuringUnit>(search, "ucLabelScale")->setMeasuringUnit(3);
        child<ucTextbox>(search, "ucLabelWidth")->setValue(2625);
        child<ucTextbox>(search, "ucLabelHeight")->setValue(1000);
        EXPECT_EQ(search.getLabelWidthCriterion(), "2.625");
        // A whole inch is sent without decimals: 1000 becomes "1", not "1.000".
        EXPECT_EQ(search.getLabelHeightCriterion(), "1");
        search.cmdSearch_Click();
        // Other products may share this size, so the sheet only has to be among the rows. The loop
        // below then checks that no row of another size came along.
        EXPECT_TRUE(rows(found).contains("Letter Address Labels | " + kSheet30))
            << rows(found).join('\n').toStdString();
        // The names give the height first: 1 high by 2-5/8 wide, and 2-5/8 is the 2.625 asked for.
        for (const QString &row : rows(found))
            EXPECT_TRUE(row.contains("1 x 2-5/8")) << row.toStdString();

        // A sheet in millimetres: 63.5 x 38.1 mm, 3 across and 7 down.
        child<ucTextbox>(search, "ucLabelWidth")->setValue(2500);
        child<ucTextbox>(search, "ucLabelHeight")->setValue(1500);
        child<QCheckBox>(search, "chkLabelsAcross")->setChecked(true);
        child<ucSpinText>(search, "ucLabelsAcross")->setCurrentValue(3);
        child<QCheckBox>(search, "chkLabelsDown")->setChecked(true);
        child<ucSpinText>(search, "ucLabelsDown")->setCurrentValue(7);
        search.cmdSearch_Click();
        EXPECT_EQ(rows(found), QStringList{"A4 Address Labels | " + kA4Sheet21});
    }
}

// A size is found as the program shows it: "2.63" in (two decimals) is met by the 2.625 in
// label, within half of the last decimal shown; "2.625" is met within a mil only.
TEST_F(FindTemplate, ASizeIsMetWithinHalfOfTheLastDecimalShown) {
    // The width is in thousandths of an inch for either unit, so a size meant in millimetres is
    // converted first: 66.7 / 25.4 * 1000 = 2625.98.
    struct Case {
        int unit; // 1 inches, 3 millimetres
        double width;
        bool found;
    };
    // Against the 2.625 in label (66.675 mm): 2.63 is off by 0.005 in, exactly half of its last
    // decimal, and is still met. 2.627 is off by two mils where one is allowed. 66.7 mm is off by
    // 0.025 mm, inside the 0.05, while 67.0 mm is off by 0.325 mm.
    const Case cases[] = {
        {1, 2630, true},    // 2.63 in
        {1, 2625, true},    // 2.625 in
        {1, 2627, false},   // 2.627 in: three decimals, so a mil at most
        {3, 2625.98, true}, // 66.7 mm
        {3, 2637.8, false}, // 67 mm shown as 67.0: 0.05 mm at most
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        check("chkProductName")->setChecked(false);
        check("chkLabelWidth")->setChecked(true);
        // One dialog serves all cases, so unit and width are both set anew on every pass and
        // nothing is left over from the case before.
        child<ucMeasuringUnit>(dlg(), "ucLabelScale")->setMeasuringUnit(c.unit);
        auto *width = child<ucTextbox>(dlg(), "ucLabelWidth");
        width->setValue(c.width);
        dlg().cmdSearch_Click();
        EXPECT_EQ(rows(list()).contains("Letter Address Labels | " + kSheet30), c.found)
            << rows(list()).join('\n').toStdString();
    }
}

// "%" and "_" typed in a name are those characters, not every name.
TEST_F(FindTemplate, PercentAndUnderscoreInANameAreTakenLiterally) {
    // As wild characters "%" and "_" would each match every name, and "5160_" any name with one
    // more character after 5160. Taken literally, they match none of the listed products.
    for (const char *typed : {"%", "_", "5160_", "50%"}) {
        searchFor(QString::fromLatin1(typed));
        EXPECT_EQ(list()->topLevelItemCount(), 0) << typed;
    }
    clsTemplateDBManager manager;
    clsTemplateInfo stock;
    // This name holds both characters. It is put into no category, so the searches below find it
    // only because unassigned products are listed too.
    stock.setProductName(QStringLiteral("Labels 100% _x_"));
    ASSERT_TRUE(manager.addProduct(&stock));
    dlg().listUnassigned(true);
    searchFor(QStringLiteral("100%"));
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    searchFor(QStringLiteral("_x_"));
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    // The counter-check: with wild underscores "_y_" would match any name that has a y inside it.
    searchFor(QStringLiteral("_y_"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(FindTemplate, EmptyAndFruitlessSearchesKeepTheLastChoice) {
    // At load only the product box is ticked; with its text empty a search only empties the
    // list.
    EXPECT_TRUE(check("chkProductName")->isChecked());
    EXPECT_FALSE(child<QWidget>(dlg(), "txtCategoryName")->isEnabled());
    EXPECT_FALSE(child<QWidget>(dlg(), "ucLabelWidth")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dlg(), "cmdOk")->isEnabled());
    dlg().cmdSearch_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    // An empty text counts as no search at all, so the label stays blank. A search that ran and
    // found nothing writes "0  Matches found" instead, as seen below.
    EXPECT_EQ(child<QLabel>(dlg(), "lblFinalResult")->text(), "");

    searchFor("5163");
    ASSERT_EQ(list()->topLevelItemCount(), 2); // filed in two categories
    // A QImage copy shares its data and its cache key with the original, so equal keys later show
    // that the very same picture was kept, not that a similar one was drawn again.
    const QImage preview = dlg().getPreviewPicture();
    // Nothing found: the count is 0, OK is off, the names and the preview stay.
    searchFor("no such stock");
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(child<QLabel>(dlg(), "lblFinalResult")->text(), "0  Matches found");
    EXPECT_FALSE(child<QPushButton>(dlg(), "cmdOk")->isEnabled());
    EXPECT_EQ(dlg().getProductName(), kTenUp);
    EXPECT_EQ(dlg().getPreviewPicture().cacheKey(), preview.cacheKey());
    // With the list empty there is no item to pass. A double click without one must not accept the
    // dialog.
    emit list()->itemDoubleClicked(nullptr, 0);
    EXPECT_FALSE(dlg().getExitStatus());

    // Found, then every criterion cleared: the list empties, OK stays and hands back the choice.
    searchFor("5163");
    // This leaves no criterion ticked. Unlike the fruitless search above, which turned OK off, a
    // search without criteria leaves OK and the earlier choice as they were.
    check("chkProductName")->setChecked(false);
    dlg().cmdSearch_Click();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // Stops here if OK is off, because click() on a disabled button does nothing and the checks
    // after it would mislead.
    ASSERT_TRUE(child<QPushButton>(dlg(), "cmdOk")->isEnabled());
    child<QPushButton>(dlg(), "cmdOk")->click();
    EXPECT_TRUE(dlg().getExitStatus());
    EXPECT_EQ(dlg().getProductName(), kTenUp);
    // A product text of blanks matches every product.
    check("chkProductName")->setChecked(true);
    // Blanks become the pattern "%%", which every name matches, whereas a truly empty text only
    // empties the list.
    searchFor("   ");
    EXPECT_GE(list()->topLevelItemCount(), 60);
}

TEST_F(FindTemplate, UnassignedProductsFollowWhenAskedAndHeadersSortBothWays) {
    clsTemplateDBManager manager;
    clsTemplateInfo loose;
    loose.setProductName("Loose 5160 stock");
    // Added after the dialog was built and still found below, so the search cannot rest on a list
    // read at construction.
    ASSERT_TRUE(manager.addProduct(&loose));
    searchFor("5160");
    // Two products now have 5160 in their names, but unassigned ones are left out until they are
    // asked for.
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    dlg().listUnassigned(true);
    dlg().cmdSearch_Click();
    EXPECT_EQ(rows(list()), QStringList({"Letter Address Labels | " + kSheet30,
                                         "Unassigned Products | Loose 5160 stock"}));
    // Moves the choice from the row the search made current to the unassigned one, whose category
    // is the pseudo name shown in the list.
    emit list()->itemClicked(list()->topLevelItem(1), 0);
    EXPECT_EQ(dlg().getCategoryName(), "Unassigned Products");
    EXPECT_EQ(dlg().getProductName(), "Loose 5160 stock");

    auto *header = list()->header();
    // The first click on a column sorts it upwards and a second click on the same column turns the
    // order round.
    emit header->sectionClicked(1);
    EXPECT_EQ(list()->topLevelItem(0)->text(1), kSheet30);
    emit header->sectionClicked(1);
    EXPECT_EQ(list()->topLevelItem(0)->text(1), "Loose 5160 stock");
    // Changing the column starts upwards again, although the last sort ran downwards: "Letter"
    // comes before "Unassigned".
    emit header->sectionClicked(0);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), "Letter Address Labels");
}

// ---- The chooser ----

class Chooser : public TemplateScreens {
protected:
    void SetUp() override {
        TemplateScreens::SetUp();
        made = std::make_unique<ucLabel>(); // once the libraries are open
        // Both signals write into one list, so a test can check their order against each other.
        // They are connected before any initializeUI call, so the first report is caught as well.
        QObject::connect(&chooser(), &ucLabel::labelSelectionChanged,
                         [this](const QString &category, clsTemplateInfoPtr info, bool editable) {
                             // An empty category leaves two blanks, as in "label  / name", and a
                             // null product is written as "-".
                             reports << "label " + category + " / " +
                                            (info ? info->getProductName() : "-") +
                                            (editable ? " (editable)" : "");
                         });
        QObject::connect(&chooser(), &ucLabel::groupChanged,
                         [this](const QString &group) { reports << "group " + group; });
    }
    QComboBox *combo(const char *name) { return child<QComboBox>(chooser(), name); }
    QStringList items(const char *name) {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i) texts << combo(name)->itemText(i);
        return texts;
    }
    void TearDown() override {
        // Reset here while reports still exists. Members are destroyed in reverse order, so
        // reports would otherwise go before the object whose signals write to it.
        made.reset();
        TemplateScreens::TearDown();
    }
    ucLabel &chooser() { return *made; }
    std::unique_ptr<ucLabel> made;
    QStringList reports;
};

TEST_F(Chooser, AGroupWithoutACategoryOffersAllItsProducts) {
    chooser().initializeUI("US Letter Sheets", "", kSheet30);
    EXPECT_EQ(combo("cboCategory")->currentText(), "All Products");
    EXPECT_EQ(items("cboCategory").first(), "All Products");
    EXPECT_TRUE(items("cboCategory").contains("Letter Shipping Labels"));
    EXPECT_GE(combo("cboProduct")->count(), 20);
    EXPECT_TRUE(
        items("cboProduct").contains("Letter Round Labels 2 in Diameter, 12 per Sheet (22807)"));
    // "All Products" is only the text in the combo. To callers this choice is an empty category
    // name, the same value that was passed in.
    EXPECT_EQ(chooser().getCategoryName(), "");
    EXPECT_EQ(chooser().getProductName(), kSheet30);
    // Filling two combos and choosing in both still gives a single report, sent for the final
    // state.
    EXPECT_EQ(reports, QStringList{"label  / " + kSheet30 + " (editable)"});
}

TEST_F(Chooser, NamesNotThereChooseTheFirstEntries) {
    chooser().initializeUI("US Letter Sheets", "No Such Category", "No Such Product");
    // An unknown category is not treated like an empty one: it falls to the first real category,
    // not to "All Products" at index 0.
    EXPECT_EQ(combo("cboCategory")->currentIndex(), 1); // the first category after "All Products"
    EXPECT_EQ(chooser().getCategoryName(), combo("cboCategory")->currentText());
    EXPECT_EQ(chooser().getProductName(), combo("cboProduct")->itemText(0));
    // The size is asserted first because first() must not be called on an empty list.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().endsWith(combo("cboProduct")->itemText(0) + " (editable)"));
}

TEST_F(Chooser, TheCustomGroupHidesCategoriesAndFindButOnlyInItsOwnSpelling) {
    // A child of a hidden widget is never visible, so without show() the checks for hidden
    // controls would prove nothing and those for visible ones would fail.
    chooser().show();
    chooser().initializeUI("Custom Templates", "", "");
    EXPECT_FALSE(combo("cboCategory")->isVisible());
    EXPECT_FALSE(child<QWidget>(chooser(), "cmdFind")->isVisible());
    EXPECT_EQ(chooser().getProductName(), "Custom Template1");
    reports.clear();
    // Only the letter case differs, and that is enough for the name to be looked up as an ordinary
    // group of the standard library.
    chooser().initializeUI("custom templates", "", "");
    EXPECT_TRUE(combo("cboCategory")->isVisible());
    EXPECT_TRUE(child<QWidget>(chooser(), "cmdFind")->isVisible());
    // The standard library has no such group: nothing to choose, nothing described.
    EXPECT_EQ(combo("cboProduct")->count(), 0);
    // A report is sent even with nothing to choose, so a listener learns that the former label no
    // longer holds.
    EXPECT_EQ(reports, QStringList{"label  / -"});
}

TEST_F(Chooser, AnotherCategoryKeepsTheProductWhenItHoldsIt) {
    chooser().initializeUI("US Letter Sheets", "Letter Address Labels", kTenUp);
    reports.clear();
    // The ten-up sheet is filed in both the address and the shipping category, so it survives this
    // change.
    pick(combo("cboCategory"), "Letter Shipping Labels");
    EXPECT_EQ(chooser().getProductName(), kTenUp);
    EXPECT_EQ(reports, QStringList{"label Letter Shipping Labels / " + kTenUp + " (editable)"});
    // This category does not hold the ten-up sheet, so the choice falls to the first product
    // listed.
    pick(combo("cboCategory"), "Letter Round, Oval and Square Labels");
    EXPECT_EQ(chooser().getProductName(), combo("cboProduct")->itemText(0));
    pick(combo("cboProduct"), combo("cboProduct")->itemText(1));
    EXPECT_EQ(chooser().getProductName(), combo("cboProduct")->itemText(1));
}

TEST_F(Chooser, FindReportsTheLabelTheGroupAndTheLabelAgainOrNothingWhenCancelled) {
    chooser().initializeUI("Thermal Rolls", "", "");
    reports.clear();
    // The answer is set up before the click, because the handler below does not return until the
    // dialog has been dealt with. Doing nothing in it leaves the search without an accepted
    // choice.
    answer<frmSearchTemplate>([](frmSearchTemplate &) {}); // closed
    chooser().cmdFind_Click();
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(chooser().getDocumentGroup(), "Thermal Rolls");

    answer<frmSearchTemplate>([](frmSearchTemplate &search) {
        child<QLineEdit>(search, "txtProductName")->setText("L7160");
        search.cmdSearch_Click();
        search.cmdOk_Click();
    });
    chooser().cmdFind_Click();
    const QString label = "label A4 Address Labels / " + kA4Sheet21 + " (editable)";
    // The label found belongs to another group than the one shown, so the chooser changes group as
    // well. The same label is reported before and after that change, and a listener has to cope
    // with hearing it twice.
    EXPECT_EQ(reports, QStringList({label, "group A4 Sheets", label}));
    EXPECT_EQ(chooser().getDocumentGroup(), "A4 Sheets");
    EXPECT_EQ(combo("cboCategory")->currentText(), "A4 Address Labels");
    EXPECT_EQ(combo("cboProduct")->currentText(), kA4Sheet21);
}
} // namespace
