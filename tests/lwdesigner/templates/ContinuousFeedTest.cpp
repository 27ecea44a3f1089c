// The continuous-feed wizard with printers of the test's own making: only papers at least as
// wide as the label whose height is within 2.5 % of a whole number of labels are offered, with
// the labels down they hold; Finish gives one column of labels down the paper without margins or
// gaps; Cancel, no printer and no fitting paper change nothing.
#include "FakePrinters.h"
#include "TemplatesTestSupport.h"
#include "TestSupport.h"

#include "database/modL10StoreReader.h"
#include "document/clsObject.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/ui/templates/frmContinuousFeed.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace tplui;
using lwtest::FakeDriver;
using lwtest::FakePrinters;
using lwtest::sheetPrinter;

namespace {
// A label printer: papers in hundredths of a millimetre.
std::shared_ptr<FakeDriver> rollPrinter() {
    // The names, sizes and order of these papers are what the cases below are worked out from, so
    // changing one changes the expected lists and counts.
    auto d = std::make_shared<FakeDriver>(QStringLiteral("Roll"));
    spooler::Capabilities c;
    // Sizes go in as hundredths of a millimetre while labels are measured in mils, and one mil is
    // 2.54 of these units. So 10160 is 4000 mils and 30734 is 12100 mils.
    auto paper = [](int number, const char *name, int width, int length) {
        spooler::Paper p;
        p.number = number;
        p.name = name;
        p.width = width;
        p.length = length;
        return p;
    };
    // The tests compare the offered papers as ordered lists, so this order is the order expected
    // in the wizard's paper box.
    c.papers = {paper(20, "4 x 6", 10160, 15240),    // 6000 mils
                paper(21, "4 x 12.1", 10160, 30734), // 12100 mils
                paper(22, "4 x 11.8", 10160, 29972), // 11800 mils
                paper(23, "2 x 1", 5080, 2540),      // too narrow for 4 in
                paper(1, "Letter", 21590, 27940)};   // 11000 mils
    // The default is the 4 x 6 paper, which holds one and a half 4 in labels. A printer's default
    // must therefore pass the same fitting rule as its other papers before it is offered.
    c.defaultPaper = 20;
    d->caps = c;
    return d;
}

// Returns the texts in the box's own order, so comparing them with an expected list checks order
// and completeness as well as content. An empty box gives an empty list.
QStringList items(const QComboBox *combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// Each test gets its own pair of printers along with the screens' common set-up, because
// googletest builds a new fixture object for every test.
class ContinuousFeed : public TemplateScreens {
protected:
    // "Office" has sheet papers and "Roll" has the papers above. The test without printers puts an
    // empty set of its own on top of this one.
    FakePrinters printers{{sheetPrinter(QStringLiteral("Office")), rollPrinter()}};
};

// Walks the wizard to its paper page once per printer and label size, then compares what the page
// offers. The last part changes the paper by hand to see the count follow.
TEST_F(ContinuousFeed, OnlyPapersNearAWholeNumberOfLabelsAreOfferedWithTheLabelsTheyHold) {
    struct Case {
        const char *printer;
        double width, height;
        QStringList papers; // "" for the no-match message
        // The count shown on reaching the page, before a paper is picked by hand. It is that of
        // the first paper in the list, and it is not looked at when the list is empty.
        const char *labelsDown;
    };
    // The distance to the nearest whole number of labels decides whether a paper is offered, and
    // the count is rounded down. For the 1000 mil label, 12100 lies 100 mils above 12 labels and
    // 11800 lies 200 below, 0.8 % and 1.7 %. The other three heights are exact multiples, and even
    // the 2 in paper is wide enough for 1900 mils. The count of 6 belongs to the first paper, 6000
    // / 1000.
    const Case cases[] = {
        // 11000 / 4000 = 2.75: 1000 mils (9 %) from 3 labels; A4's 11693 is 2.6 % off.
        {"Office", 4000, 4000, {}, ""},
        // 11000 / 5500 = 2 labels exactly.
        {"Office", 4000, 5500, {"Letter"}, "2"},
        // 12100 is 0.8 % above 3 labels, 11800 is 1.7 % below (one label fewer fits), 6000 is
        // 1.5 labels; the 2 in paper is too narrow.
        {"Roll", 4000, 4000, {"4 x 12.1", "4 x 11.8"}, "3"},
        {"Roll", 1900, 1000, {"4 x 6", "4 x 12.1", "4 x 11.8", "2 x 1", "Letter"}, "6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " " + std::to_string(c.height));
        frmContinuousFeed wizard;
        auto info = std::make_shared<clsTemplateInfo>();
        info->getOutlineObject()->setLabelWidth(c.width);
        info->getOutlineObject()->setLabelHeight(c.height);
        // The printer's name is handed over here and not picked, so the check after the first Next
        // also shows that the wizard preselects the printer it was given.
        wizard.initializeValuesForContinuousFeed(info, 1, c.printer);
        wizard.cmdNext_Click();
        EXPECT_EQ(child<QComboBox>(wizard, "cboPrinterName")->currentText(), c.printer);
        // The second Next leaves the printer page, and the paper list is then read for the printer
        // chosen there.
        wizard.cmdNext_Click();
        // Fatal on failure, because everything after it reads the paper page.
        ASSERT_EQ(wizard.getStep(), 2);
        const bool fits = !c.papers.isEmpty();
        EXPECT_EQ(items(child<QComboBox>(wizard, "cboPaperSize")), c.papers);
        // The wizard is not shown in this test, so isVisible would be false for every widget.
        // isVisibleTo tells whether the widget would appear if the wizard did.
        EXPECT_EQ(child<QWidget>(wizard, "fraPaper")->isVisibleTo(&wizard), fits);
        EXPECT_EQ(child<QWidget>(wizard, "lblNoPaperMatch")->isVisibleTo(&wizard), !fits);
        EXPECT_EQ(child<QPushButton>(wizard, "cmdFinish")->isEnabled(), fits);
        EXPECT_EQ(child<QPushButton>(wizard, "cmdFinish")->isDefault(), fits);
        // With no fitting paper there is nothing to finish, so Back becomes the default button and
        // Enter leads to the choice of another printer.
        EXPECT_EQ(child<QPushButton>(wizard, "cmdBack")->isDefault(), !fits);
        if (fits) {
            EXPECT_EQ(child<QLabel>(wizard, "lblLabelsDownValue")->text(), c.labelsDown);
        } else {
            // The printer chosen on the page before, not "the default printer".
            EXPECT_EQ(child<QLabel>(wizard, "lblNoPaperMatch")->text(),
                      QStringLiteral("The printer \"%1\" does not support a paper size "
                                     "appropriate for continuous labels of the specified size.")
                          .arg(c.printer));
        }
    }
    // Another paper chosen: its count.
    frmContinuousFeed wizard;
    auto info = std::make_shared<clsTemplateInfo>();
    info->getOutlineObject()->setLabelWidth(4000);
    info->getOutlineObject()->setLabelHeight(4000);
    wizard.initializeValuesForContinuousFeed(info, 1, "Roll");
    wizard.cmdNext_Click();
    wizard.cmdNext_Click();
    // 11800 mils is 200 short of three 4000 mil labels, near enough to be offered, but only two
    // whole labels fit on it. The count must go from 3 to 2 when the paper changes.
    pick(child<QComboBox>(wizard, "cboPaperSize"), "4 x 11.8");
    EXPECT_EQ(child<QLabel>(wizard, "lblLabelsDownValue")->text(), "2");
}

// A label width or height of 0 is refused on the size page, naming the box in the user's language
// and what it takes, with the keyboard put back into that box; the wizard went on and said the
// printer had no paper for continuous labels of that size.
TEST_F(ContinuousFeed, TheSizePageRefusesALabelWithoutWidthOrHeightNamingTheBox) {
    // The box is given by its widget name so that the same case checks both the message and where
    // the keyboard ends up.
    struct Case {
        int language;
        double width, height;
        const char *box;
        const char *message;
    };
    // With both sizes 0 the width is named, so the width is checked before the height and one
    // message is shown, not two.
    const Case cases[] = {
        {modL10::English, 0, 4000, "uctxtLabelWidth", "Label Width must be more than 0."},
        {modL10::English, 4000, 0, "uctxtLabelHeight", "Label Height must be more than 0."},
        {modL10::English, 0, 0, "uctxtLabelWidth", "Label Width must be more than 0."},
        {modL10::French, 0, 4000, "uctxtLabelWidth",
         "Largeur de l'étiquette doit être supérieur à 0."},
        {modL10::Spanish, 4000, 0, "uctxtLabelHeight", "Alto de la etiqueta debe ser mayor que 0."},
        {modL10::Dutch, 0, 4000, "uctxtLabelWidth", "Etiketbreedte moet groter zijn dan 0."},
    };
    // The reader is installed before the loop opens the first language store.
    modL10StoreReader::install();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The English cases run without a store being opened. The others open theirs before the
        // wizard is built, so its texts are made in that language.
        if (c.language != modL10::English)
            modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        {
            // The wizard lives in a block of its own so that it is destroyed before the language
            // store is closed below.
            frmContinuousFeed wizard;
            auto info = std::make_shared<clsTemplateInfo>();
            // The wizard starts from a good size and the 0 is typed into the box, so the refusal
            // is tested on what the user enters and not on the stock handed in.
            info->getOutlineObject()->setLabelWidth(4000);
            info->getOutlineObject()->setLabelHeight(4000);
            wizard.initializeValuesForContinuousFeed(info, 1, "Roll");
            wizard.show();
            type(child<ucTextbox>(wizard, "uctxtLabelWidth"), c.width);
            type(child<ucTextbox>(wizard, "uctxtLabelHeight"), c.height);
            // Drops whatever typing may have reported, so that the comparison below sees the
            // messages of Next alone.
            takeMessages();
            // Clicks the button itself instead of calling its handler. A disabled button ignores
            // click, so the second click further down would fail to move on if the refusal had
            // left Next disabled.
            child<QPushButton>(wizard, "cmdNext")->click();
            EXPECT_EQ(wizard.getStep(), 0);
            EXPECT_EQ(takeMessages(), QStringList({QString::fromUtf8(c.message)}));
            const QWidget *box = child<QWidget>(wizard, c.box);
            // The measuring box is a composite control, so the keyboard may be in the box or in a
            // widget inside it. Both count as being back in the box.
            EXPECT_TRUE(wizard.focusWidget() == box || box->isAncestorOf(wizard.focusWidget()));
            // Given a size, the wizard goes on.
            type(child<ucTextbox>(wizard, "uctxtLabelWidth"), 4000);
            // Both boxes are filled again because either or both may have been set to 0 by the
            // case.
            type(child<ucTextbox>(wizard, "uctxtLabelHeight"), 4000);
            child<QPushButton>(wizard, "cmdNext")->click();
            EXPECT_EQ(wizard.getStep(), 1);
            EXPECT_TRUE(takeMessages().isEmpty());
        }
        // The language is shared by the whole program, not held by the wizard. Without going back
        // to English here, the next case and later tests would start with foreign texts.
        if (c.language != modL10::English) {
            modL10::closeL10Database();
            modL10::setLookupTables(modL10::English, {}, {});
            modL10::useLanguageInQt(modL10::English);
        }
    }
}

// Runs the wizard twice through the function the program calls, first cancelled and then finished,
// on the same stock, unit and printer. The second run therefore starts from what Cancel left
// behind.
TEST_F(ContinuousFeed, FinishGivesOneColumnDownThePaperAndCancelChangesNothing) {
    clsTemplateInfoPtr info = std::make_shared<clsTemplateInfo>();
    info->setProductName("Sheet");
    // Three columns, a left margin and a row gap are values that Finish has to reset. If they
    // started at 1 and 0, the checks at the end would pass without Finish doing anything.
    info->setColumns(3);
    info->setLeftMargin(200);
    info->setRowSeparation(50);
    // Unlike the margins and gaps, the orientation has to come through Finish unchanged.
    info->setPageOrientation(2);
    int32_t unit = 3;
    QString printer = "Roll";
    // The written form of the whole stock is kept, so a change to any field it writes would show
    // after Cancel.
    const QString before = info->writeObject();

    // The answer is set up before the dialog is opened, because showContinuousFeedDialog returns
    // only when the dialog has been dealt with. A height is typed first so that Cancel has
    // something to throw away.
    answer<frmContinuousFeed>([](frmContinuousFeed &wizard) {
        type(child<ucTextbox>(wizard, "uctxtLabelHeight"), 8000);
        wizard.cmdCancel_Click();
        EXPECT_FALSE(wizard.getProductInfo());
    });
    EXPECT_FALSE(modTemplateDialogs::showContinuousFeedDialog(info, unit, printer));
    EXPECT_EQ(info->writeObject(), before);
    EXPECT_EQ(unit, 3);

    answer<frmContinuousFeed>([](frmContinuousFeed &wizard) {
        // The unit changes only what is shown.
        child<ucMeasuringUnit>(wizard, "ucmuUnits")->setMeasuringUnit(1);
        // Sizes are still given in mils after the unit has changed. 5500 is chosen because
        // Letter's 11000 mils hold exactly two such labels.
        type(child<ucTextbox>(wizard, "uctxtLabelWidth"), 3000);
        type(child<ucTextbox>(wizard, "uctxtLabelHeight"), 5500);
        EXPECT_EQ(child<ucTextbox>(wizard, "uctxtLabelHeight")->getDisplayUnit(), 1);
        wizard.cmdNext_Click();
        // Overrides the "Roll" handed in, so the paper page is first built for a different
        // printer.
        pick(child<QComboBox>(wizard, "cboPrinterName"), "Office");
        wizard.cmdNext_Click();
        EXPECT_EQ(child<QComboBox>(wizard, "cboPaperSize")->currentText(), "Letter");
        // Back to the printers and on again with the other one: the same paper stays chosen.
        wizard.cmdBack_Click();
        // isHidden reports whether the button itself was hidden, whatever its window does. The
        // second half of the test therefore holds for a Next that is merely not on screen yet.
        EXPECT_TRUE(child<QPushButton>(wizard, "cmdNext")->isVisible() ||
                    !child<QPushButton>(wizard, "cmdNext")->isHidden());
        pick(child<QComboBox>(wizard, "cboPrinterName"), "Roll");
        // On Roll, too, Letter is the one paper that fits 5500 mil labels. 6000 is 500 mils over
        // one label (8.3 %), 11800 and 12100 are 800 and 1100 over two (6.8 % and 9.1 %), and the
        // 2 in paper is narrower than the label.
        wizard.cmdNext_Click();
        EXPECT_EQ(child<QComboBox>(wizard, "cboPaperSize")->currentText(), "Letter");
        wizard.cmdFinish_Click();
    });
    // Fatal on failure, since the checks that follow describe the stock after an accepted wizard.
    ASSERT_TRUE(modTemplateDialogs::showContinuousFeedDialog(info, unit, printer));
    // Unit and printer are passed by reference and written on Finish. The unit goes from 3 to the
    // 1 set in the wizard, and the printer is the last one picked, not the "Office" chosen on the
    // way.
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(printer, "Roll");
    EXPECT_EQ(info->getProductName(), "Sheet");
    EXPECT_EQ(info->getColumns(), 1);
    // Two rows come from the 11000 mil paper divided by the 5500 mil label.
    EXPECT_EQ(info->getRows(), 2);
    EXPECT_EQ(info->getLeftMargin(), 0);
    EXPECT_EQ(info->getTopMargin(), 0);
    EXPECT_EQ(info->getRowSeparation(), 0);
    EXPECT_EQ(info->getColumnSeparation(), 0);
    // The page takes the size of the chosen paper, 21590 hundredths of a millimetre being 8500
    // mils. The label keeps its typed 3000 mils and is not widened to fill the page.
    EXPECT_EQ(info->getPageWidth(), 8500);
    EXPECT_EQ(info->getPageHeight(), 11000);
    EXPECT_EQ(info->getPageOrientation(), 2);
    EXPECT_EQ(info->getOutlineObject()->getLabelWidth(), 3000);
    EXPECT_EQ(info->getOutlineObject()->getLabelHeight(), 5500);
}

TEST_F(ContinuousFeed, WithoutAnyPrinterThePrinterPageCancelsTheWizard) {
    // An empty printer set for the length of this test, over the two of the fixture.
    FakePrinters none{{}};
    clsTemplateInfoPtr info = std::make_shared<clsTemplateInfo>();
    int32_t unit = 1;
    QString printer;
    answer<frmContinuousFeed>([](frmContinuousFeed &wizard) {
        // The untouched stock's label size passes the size page, so this one Next already reaches
        // the printer page, which reports the missing printers and closes the wizard.
        wizard.cmdNext_Click();
        EXPECT_FALSE(wizard.isVisible());
    });
    EXPECT_FALSE(modTemplateDialogs::showContinuousFeedDialog(info, unit, printer));
    // Fatal on failure, because the next line reads the first message. Exactly one message also
    // means that the size page had nothing to refuse.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("There are no printers installed."));
}

// The editor's button runs the wizard on its own description and takes all three results.
TEST_F(ContinuousFeed, TheEditorTakesTheWizardsStockUnitAndPrinterOnlyAfterFinish) {
    ucLabelTemplate editor;
    editor.setDisplayUnit(3);
    editor.setPrinterName("Roll");
    clsTemplateInfo sheet;
    sheet.setProductName("Sheet");
    sheet.setColumns(3);
    editor.setTemplateInfo(&sheet);
    // The editor's fields are filled from the description after it has been set. The page height
    // read at the end must have been refreshed by the wizard's result.
    editor.resetUI();
    answer<frmContinuousFeed>([](frmContinuousFeed &wizard) { wizard.cmdCancel_Click(); });
    child<QPushButton>(editor, "cmdContinuousFeed")->click();
    // After Cancel the editor's description is compared in written form with the stock it was
    // given, and the unit and printer must be the ones set above.
    EXPECT_EQ(editor.getTemplateInfo()->writeObject(), sheet.writeObject());
    EXPECT_EQ(editor.getDisplayUnit(), 3);
    EXPECT_EQ(editor.getPrinterName(), "Roll");

    answer<frmContinuousFeed>([](frmContinuousFeed &wizard) {
        // The wizard has to open with the editor's unit, so the change to 1 below is a real change
        // that the editor must take back.
        EXPECT_EQ(child<ucMeasuringUnit>(wizard, "ucmuUnits")->getMeasuringUnit(), 3);
        child<ucMeasuringUnit>(wizard, "ucmuUnits")->setMeasuringUnit(1);
        // Only the height is typed and the width stays that of the stock. Two 5500 mil labels fill
        // Letter, which gives the two rows expected below.
        type(child<ucTextbox>(wizard, "uctxtLabelHeight"), 5500);
        wizard.cmdNext_Click();
        pick(child<QComboBox>(wizard, "cboPrinterName"), "Office");
        wizard.cmdNext_Click();
        wizard.cmdFinish_Click();
    });
    child<QPushButton>(editor, "cmdContinuousFeed")->click();
    EXPECT_EQ(editor.getTemplateInfo()->getColumns(), 1);
    EXPECT_EQ(editor.getTemplateInfo()->getRows(), 2);
    EXPECT_EQ(editor.getDisplayUnit(), 1);
    EXPECT_EQ(editor.getPrinterName(), "Office");
    // The value is read in mils although the display unit has changed to 1. The field shows both
    // the new page height and the new unit, so the editor redraws after taking the result.
    EXPECT_EQ(child<ucTextbox>(editor, "txt_pageheight")->getValue(), 11000);
    EXPECT_EQ(child<ucTextbox>(editor, "txt_pageheight")->getDisplayUnit(), 1);
}
} // namespace

namespace {
// Also the wizard's pictures for review: with LW_SCREENSHOT_DIR set
// (tools/screenshots-templates) its first and last page are saved there.
TEST_F(ContinuousFeed, ShowsOnePageAtATimeWithTheButtonsOfThatStep) {
    frmContinuousFeed wizard;
    auto info = std::make_shared<clsTemplateInfo>();
    info->getOutlineObject()->setLabelWidth(4000);
    info->getOutlineObject()->setLabelHeight(4000);
    wizard.initializeValuesForContinuousFeed(info, 1, "Roll");
    // The window must be on screen here, because the checks below use isVisible, which is false
    // for every child of a hidden window.
    wizard.show();
    // Empty when the variable is not set, and then no picture is written.
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    struct Step {
        bool back, next, finish;
        const char *page;
    };
    // The array index is the step number. The first page has no Back, and the last one has Finish
    // in place of Next.
    const Step steps[] = {{false, true, false, "fraWizard0"},
                          {true, true, false, "fraWizard1"},
                          {true, false, true, "fraWizard2"}};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(wizard.getStep(), step);
        EXPECT_EQ(child<QWidget>(wizard, "cmdBack")->isVisible(), steps[step].back);
        EXPECT_EQ(child<QWidget>(wizard, "cmdNext")->isVisible(), steps[step].next);
        EXPECT_EQ(child<QWidget>(wizard, "cmdFinish")->isVisible(), steps[step].finish);
        // All three pages are checked at each step, so a page left visible behind the current one
        // fails too. The names are compared as QByteArray, by their text and not by pointer.
        for (const char *page : {"fraWizard0", "fraWizard1", "fraWizard2"})
            EXPECT_EQ(child<QWidget>(wizard, page)->isVisible(),
                      QByteArray(page) == steps[step].page);
        // The files are numbered from 1, so steps 0 and 2 become continuous-feed-1.png and
        // continuous-feed-3.png. QImage does not create folders, so the directory must exist or
        // the save fails the test.
        if (!shots.isEmpty() && step != 1) {
            EXPECT_TRUE(wizard.grab().toImage().save(
                shots + QStringLiteral("/continuous-feed-%1.png").arg(step + 1)));
        }
        // The last page has no Next, so the loop stops advancing at step 2 and the two Backs below
        // start from there.
        if (step < 2) wizard.cmdNext_Click();
    }
    wizard.cmdBack_Click();
    wizard.cmdBack_Click();
    EXPECT_EQ(wizard.getStep(), 0);
    EXPECT_FALSE(child<QWidget>(wizard, "cmdBack")->isVisible());
    // The way back must restore the first page's buttons, including Next as the default.
    EXPECT_TRUE(child<QPushButton>(wizard, "cmdNext")->isDefault());
}
} // namespace
