// Print Options on documents of the tests' own making: the start position and the highlighted
// run of cells, picking a run on the sheet, the quantity rules with and without database fields,
// the tab modes, what Ok and Cancel store, Auto Select, and the launcher.
#include "PrintScreensSupport.h"
#include "TestSupport.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "lwdesigner/ui/print/frmAdvancedPrinterSettings.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "platform/ui/HelpService.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "samples/modSampleDocuments.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using printui::PrintScreens;

namespace {
// The printer name for tests in which the printer plays no part; those that check the stored
// printer or its paper use the queue "Raw" instead.
const QString kPdf = QStringLiteral("Labelwright PDF");

// Null when the document's settings are of another kind. The callers use the result unchecked, so
// they may only pass documents that hold a clsDocumentDBSettings.
clsDBSettings *dbSettingsOf(const clsDocument &document) {
    const auto holder = std::dynamic_pointer_cast<clsDocumentDBSettings>(document.getDBSettings());
    return holder ? holder->getSettings() : nullptr;
}

// A sheet of 30 labels merged with the records of a text file of the folder.
std::shared_ptr<clsDocument> databaseDocument(const QTemporaryDir &folder) {
    // The file is closed when the lambda returns, so both files are complete on disk before the
    // merge sheet is made from them. Opening for writing empties an older file, so a test may call
    // databaseDocument several times on one folder.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Labels.csv", "Name;Street;City;Code\r\nAnn;Hill Road 1;Bern;LW-1\r\n"
                        "Bob;Lake Street 2;Zurich;LW-2\r\n");
    // The section carries the data file's name, and its entries say that fields are split at
    // semicolons and that the first line holds the field names. Renaming Labels.csv means changing
    // it here too.
    write("schema.ini", "[Labels.csv]\r\nFormat=Delimited(;)\r\nColNameHeader=True\r\n");
    return modSampleDocuments::makeMergeSheet(kPdf, folder.filePath(QStringLiteral("Labels.csv")));
}

// Fixture for the Print Options tests. They work the dialog's widgets directly and then compare
// what the document holds, because the dialog's effect on the document is what counts.
class PrintOptionsDialog : public PrintScreens {
protected:
    // The dialog prepared on the document, shown as the user sees it.
    std::unique_ptr<frmPrintOptions> open(std::shared_ptr<clsDocument> &document,
                                          int32_t mode = 0) {
        // The document goes in before the window is shown, so the tests see the widgets as loaded.
        // show() returns at once, which leaves the test free to work the form and call its Ok or
        // Cancel handler itself. In mode 0 both the copies and the printer settings are loaded and
        // stored.
        auto form = std::make_unique<frmPrintOptions>();
        form->setDocument(document, mode);
        form->show();
        return form;
    }

    // GoogleTest builds a new fixture for each test, so every test gets an empty folder of its
    // own, removed with the fixture.
    QTemporaryDir folder;
};

// The run goes from the stored start to start + copies - 1, cut off at the last label. For 2 x 3
// labels, start 4 and 10 copies, 4 + 10 - 1 = 13 is cut to cell 5. Only the highlight is cut: the
// copies box still shows 10, and Ok stores 10.
TEST_F(PrintOptionsDialog, StartPositionAndCopiesHighlightTheirRun) {
    struct Case {
        int32_t rows, columns, storedStart, copies;
        int32_t firstCell, lastCell; // counted from 0
    };
    const Case cases[] = {
        {2, 5, 4, 1, 4, 4},  // 10 labels: stored 4 is shown as 5
        {2, 5, 4, 3, 4, 6},  // cells 5 to 7
        {2, 3, 4, 10, 4, 5}, // 6 labels: the run stops at the sheet's end
        {2, 3, 0, 1, 0, 0},
    };
    for (const Case &c : cases) {
        auto document = printui::sheetDocument(c.rows, c.columns, kPdf);
        // Page break stays off, because starting each set on a new page moves the start back to
        // the first cell.
        document->getPrintOptions()->setPageBreakAndStart(false, c.storedStart);
        document->getPrintOptions()->setCopies(c.copies);
        auto form = open(document);
        // The document counts start positions from 0 and the box from 1. Ok has to take the 1 off
        // again, or the start would move on by a label each time the dialog is confirmed.
        EXPECT_EQ(form->ui.ucSpinText_StartPrintingAt->getCurrentValue(), c.storedStart + 1);
        EXPECT_EQ(form->ui.ucSpinText_StartPrintingAt->getMaxValue(), c.rows * c.columns);
        EXPECT_EQ(form->ui.ucSpinText_Copies->getCurrentValue(), c.copies);
        EXPECT_EQ(form->ui.ucPageCellSelector1->getStartCell(), c.firstCell);
        EXPECT_EQ(form->ui.ucPageCellSelector1->getEndCell(), c.lastCell);
        form->cmdOk_Click();
        EXPECT_EQ(document->getPrintOptions()->getStartPrintingAt(), c.storedStart);
        EXPECT_EQ(document->getPrintOptions()->getCopies(), c.copies);
    }
}

TEST_F(PrintOptionsDialog, DraggingOverCellsSetsStartAndCopies) {
    auto document = printui::sheetDocument(2, 5, kPdf);
    auto form = open(document);
    form->resize(900, 700);
    ucPageCellSelector *selector = form->ui.ucPageCellSelector1;
    ASSERT_TRUE(selector->isEnabled());
    auto *picture = selector->findChild<QLabel *>(QStringLiteral("imgPagePreview"));
    const auto page = document->getPageSettings();
    // Centre of the label in row r and column c, both counted from 0, scaled from page units to
    // the picture's pixels. Labels repeat every 1250 across and 750 down, so row 1, column 1 lies
    // at 2250, 2000 on the page. The picture's size is read at each call, so a change of layout
    // between two presses does no harm.
    const auto centre = [&](int r, int c) {
        return QPoint(int((1000 + c * 1250) * picture->width() / page->getPageWidth()),
                      int((1250 + r * 750) * picture->height() / page->getPageHeight()));
    };
    printui::press(picture, centre(0, 2));  // cell 3
    printui::dragTo(picture, centre(1, 1)); // cell 7
    printui::release(picture, centre(1, 1));
    // Across first, with five columns, the press hits index 0 * 5 + 2 = 2 and the drag ends at 1 *
    // 5 + 1 = 6. The start is shown as 2 + 1 = 3 and the copies are 6 - 2 + 1 = 5.
    EXPECT_EQ(form->ui.ucSpinText_StartPrintingAt->getCurrentValue(), 3);
    EXPECT_EQ(form->ui.ucSpinText_Copies->getCurrentValue(), 5);
    EXPECT_EQ(selector->getStartCell(), 2);
    EXPECT_EQ(selector->getEndCell(), 6);

    // Down then across renumbers the sheet: the same press picks another cell.
    form->ui.optVertical->setChecked(true);
    EXPECT_TRUE(selector->isVerticalMajor());
    // Down first, with two rows, the index is 2 * 2 + 0 = 4, shown as 5. A press with no drag
    // picks a run of one cell, so the copies fall from 5 to 1.
    printui::press(picture, centre(0, 2)); // cell 5 down then across
    printui::release(picture, centre(0, 2));
    EXPECT_EQ(form->ui.ucSpinText_StartPrintingAt->getCurrentValue(), 5);
    EXPECT_EQ(form->ui.ucSpinText_Copies->getCurrentValue(), 1);
    form->cmdOk_Click();
    EXPECT_EQ(document->getPrintOptions()->getStartPrintingAt(), 4);
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 1);
    // Direction 1 is down then across; it is stored by Ok together with the start that was counted
    // in that order.
    EXPECT_EQ(document->getPrintOptions()->getPrintDirection(), 1);
}

// What the quantity rules decide, taken as one value so that a test compares all of it at once.
// The expected values are given by position and all are bool, so a changed order compiles without
// complaint: keep the members, stateOf, the output operator and the expected lists in step.
struct QuantityState {
    bool copiesEnabled, selectorEnabled, consecutiveChecked, consecutiveEnabled, pageBreakChecked,
        pageBreakEnabled, fieldOptionChecked, fieldOptionEnabled, fieldListEnabled;
    bool operator==(const QuantityState &) const = default;
};

// Lets GoogleTest print a failed comparison as nine digits in member order: the state expected for
// a sheet without database fields reads 111000000. It must stay in the namespace of QuantityState
// to be found.
std::ostream &operator<<(std::ostream &out, const QuantityState &s) {
    return out << s.copiesEnabled << s.selectorEnabled << s.consecutiveChecked
               << s.consecutiveEnabled << s.pageBreakChecked << s.pageBreakEnabled
               << s.fieldOptionChecked << s.fieldOptionEnabled << s.fieldListEnabled;
}

// Qt reports a widget as disabled when a widget around it is disabled, so the enabled flags tell
// what the user can really operate.
QuantityState stateOf(const frmPrintOptions &form) {
    return {form.ui.ucSpinText_Copies->isEnabled(), form.ui.ucPageCellSelector1->isEnabled(),
            form.ui.chkCopiesThenItem->isChecked(), form.ui.chkCopiesThenItem->isEnabled(),
            form.ui.chkPageBreak->isChecked(),      form.ui.chkPageBreak->isEnabled(),
            form.ui.optDBQuantity->isChecked(),     form.ui.optDBQuantity->isEnabled(),
            form.ui.cboQuantityField->isEnabled()};
}

// The box chkCopiesThenItem stands for printing order 0 when checked and 1 when not. Where the
// rules disable it, it is checked, and Ok then stores order 0 whatever the document held before.
TEST_F(PrintOptionsDialog, QuantityRulesFollowTheDatabaseFields) {
    // Without database fields: copies and cells only; stored quantity settings are dropped.
    auto plain = printui::sheetDocument(2, 5, kPdf);
    // Settings left over from a time with database fields: the dialog must not show them, and Ok
    // must clear them.
    dbSettingsOf(*plain)->getDBQuantity()->setApplyToPrinting(true);
    plain->getPrintOptions()->setPrintingOrder(1);
    auto form = open(plain);
    EXPECT_EQ(stateOf(*form),
              (QuantityState{true, true, true, false, false, false, false, false, false}));
    form->cmdOk_Click();
    EXPECT_FALSE(dbSettingsOf(*plain)->getDBQuantity()->getApplyToPrinting());
    EXPECT_EQ(dbSettingsOf(*plain)->getDBQuantity()->getQuantityField(), QString());
    EXPECT_EQ(plain->getPrintOptions()->getPrintingOrder(), 0);

    // With database fields and a fixed number of copies.
    auto merged = databaseDocument(folder);
    ASSERT_TRUE(merged->isLinkedWithDB());
    merged->getPrintOptions()->setPrintingOrder(1);
    auto dbForm = open(merged);
    EXPECT_EQ(stateOf(*dbForm),
              (QuantityState{true, false, false, true, false, true, false, true, false}));
    // With an empty list the index count() - 1 used below would be -1, which selects nothing, and
    // the field comparison would prove little.
    ASSERT_GT(dbForm->ui.cboQuantityField->count(), 0);
    // The quantity from a field.
    dbForm->ui.optDBQuantity->setChecked(true);
    // Taking the quantity from a field locks the copies, the printing order and the page break,
    // and opens the field list. The order box turns from unchecked to checked, so the stored order
    // 1 becomes 0 on Ok.
    EXPECT_EQ(stateOf(*dbForm),
              (QuantityState{false, false, true, false, false, false, true, true, true}));
    // The last field is taken rather than the first, so that a dialog which merely stored the top
    // of its list would fail.
    dbForm->ui.cboQuantityField->setCurrentIndex(dbForm->ui.cboQuantityField->count() - 1);
    const QString field = dbForm->ui.cboQuantityField->currentText();
    dbForm->cmdOk_Click();
    EXPECT_TRUE(dbSettingsOf(*merged)->getDBQuantity()->getApplyToPrinting());
    EXPECT_EQ(dbSettingsOf(*merged)->getDBQuantity()->getQuantityField(), field);
    EXPECT_EQ(merged->getPrintOptions()->getPrintingOrder(), 0);

    // Shown again: the field option and its field come back.
    auto again = open(merged);
    EXPECT_TRUE(again->ui.optDBQuantity->isChecked());
    EXPECT_EQ(again->ui.cboQuantityField->currentText(), field);
    again->ui.optFixedQuantity->setChecked(true);
    // Differs from the first state of the merged sheet in one flag: the order box is checked now,
    // because order 0 was stored by the Ok before.
    EXPECT_EQ(stateOf(*again),
              (QuantityState{true, false, true, true, false, true, false, true, false}));
}

// Needs a merged document, since without database fields the page break box is disabled.
TEST_F(PrintOptionsDialog, EachSetOnANewPageStartsAtTheFirstCell) {
    auto document = databaseDocument(folder);
    document->getPrintOptions()->setPageBreakAndStart(false, 4);
    auto form = open(document);
    EXPECT_EQ(form->ui.ucSpinText_StartPrintingAt->getCurrentValue(), 5);
    form->ui.chkCopiesThenItem->setChecked(false);
    form->ui.chkPageBreak->setChecked(true);
    // Checking the page break sets the start to 1 and locks it. Ok then stores 0, so the 4 the
    // document came with is gone.
    EXPECT_EQ(form->ui.ucSpinText_StartPrintingAt->getCurrentValue(), 1);
    EXPECT_FALSE(form->ui.ucSpinText_StartPrintingAt->isEnabled());
    form->cmdOk_Click();
    EXPECT_TRUE(document->getPrintOptions()->getPageBreak());
    EXPECT_EQ(document->getPrintOptions()->getStartPrintingAt(), 0);
    EXPECT_EQ(document->getPrintOptions()->getPrintingOrder(), 1);
}

// The same kind of edits are made twice, first cancelled and then confirmed. The document starts
// on "Raw" with one copy and no crop marks, so that each edit shows if it is stored.
TEST_F(PrintOptionsDialog, OkStoresThePrinterSettingsAndCancelStoresNothing) {
    auto document = printui::sheetDocument(2, 5, QStringLiteral("Raw"));
    document->getDocumentSettings()->setDoubleSided(true);
    document->getPrinterSettings()->setPrintSide(2);
    // Kept from before any dialog, to tell later whether the document still holds this very object
    // or was given another.
    const auto thermal = document->getPrinterSettings()->getAdvancedPrinterSettings();
    {
        auto form = open(document);
        EXPECT_TRUE(form->ui.ucPrinterSettings1->ui.cboPrintSide->isEnabled());
        form->ui.ucPrinterSettings1->ui.cboCropMarks->setCurrentIndex(2);
        form->ui.ucSpinText_Copies->setCurrentValue(7);
        form->ui.ucPrinterSettings1->ui.cboPrinterNames->setCurrentText(QStringLiteral("Thermal"));
        // The thermal settings confirmed inside reach the document even though it is cancelled.
        answer<frmAdvancedPrinterSettings>([](frmAdvancedPrinterSettings &dialog) {
            dialog.ui.cboPrintDarkness->setCurrentIndex(2);
            dialog.ui.cmdOk->click();
        });
        // The answer has to be registered before this click, which opens the advanced dialog and
        // needs someone to close it.
        form->ui.ucPrinterSettings1->ui.cmdAdvancedSettings->click();
        form->cmdCancel_Click();
        EXPECT_FALSE(form->getExitStatus());
    }
    EXPECT_EQ(document->getPrinterSettings()->getPrinterName(), QStringLiteral("Raw"));
    EXPECT_EQ(document->getPrinterSettings()->getCropMarks(), 0);
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 1);
    // Read through the pointer taken at the start, so the confirmed darkness was written into the
    // document's own object, not into a copy.
    EXPECT_EQ(thermal->getPrintDarkness(), 2);

    auto form = open(document);
    form->ui.ucPrinterSettings1->ui.cboCropMarks->setCurrentIndex(3);
    form->ui.ucPrinterSettings1->ui.cboPrinterNames->setCurrentText(QStringLiteral("Thermal"));
    form->ui.ucSpinText_Copies->setCurrentValue(7);
    form->cmdOk_Click();
    EXPECT_TRUE(form->getExitStatus());
    const auto stored = document->getPrinterSettings();
    EXPECT_EQ(stored->getPrinterName(), QStringLiteral("Thermal"));
    // The test picks the printer by name only; the type is stored along with it.
    EXPECT_EQ(stored->getPrinterType(), 6);
    EXPECT_EQ(stored->getCropMarks(), 3);
    EXPECT_EQ(stored->getPrintSide(), 2);
    // Compares the pointers, not the contents: Ok must keep the object, or holders of it would go
    // on with settings the document no longer uses.
    EXPECT_EQ(stored->getAdvancedPrinterSettings(), thermal); // still the document's own
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 7);

    // A single-sided document always comes back printing the front.
    document->getDocumentSettings()->setDoubleSided(false);
    auto single = open(document);
    EXPECT_FALSE(single->ui.ucPrinterSettings1->ui.cboPrintSide->isEnabled());
    single->cmdOk_Click();
    // Ok replaces the stored side 2 by 0, so the old side does not return if the document is made
    // double-sided again.
    EXPECT_EQ(document->getPrinterSettings()->getPrintSide(), 0);
}

TEST_F(PrintOptionsDialog, TabModesLoadAndStoreTheirOwnTabOnly) {
    auto document = printui::sheetDocument(2, 5, QStringLiteral("Raw"));
    auto copies = open(document, frmPrintOptions::CopiesOnly);
    EXPECT_TRUE(copies->ui.sstOptions->isTabVisible(0));
    EXPECT_FALSE(copies->ui.sstOptions->isTabVisible(1));
    // The control was never handed the document's settings: it shows the default printer.
    EXPECT_EQ(copies->ui.ucPrinterSettings1->ui.cboPrinterNames->currentText(), QString());
    copies->ui.ucSpinText_Copies->setCurrentValue(4);
    copies->cmdOk_Click();
    // The printer list was empty in this mode, so an Ok that stored both tabs would have
    // overwritten "Raw" here.
    EXPECT_EQ(document->getPrinterSettings()->getPrinterName(), QStringLiteral("Raw"));
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 4);

    auto setup = open(document, frmPrintOptions::PrintSetupOnly);
    EXPECT_FALSE(setup->ui.sstOptions->isTabVisible(0));
    EXPECT_EQ(setup->ui.sstOptions->currentIndex(), 1);
    setup->ui.ucPrinterSettings1->ui.cboCropMarks->setCurrentIndex(1);
    setup->cmdOk_Click();
    // Still the 4 stored by the first dialog: confirming the setup tab leaves the copies alone.
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 4);
    EXPECT_EQ(document->getPrinterSettings()->getCropMarks(), 1);
}

TEST_F(PrintOptionsDialog, AutoSelectTakesThePaperOfThePage) {
    // A Letter page on the Raw queue, set to A4.
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QStringLiteral("Raw"));
    document->getPrinterSettings()->setPaperNumber(9);
    auto form = open(document);
    ASSERT_EQ(form->ui.ucPrinterSettings1->ui.cboPaperNumbers->currentData().toInt(), 9);
    messages->queueAnswer(7); // No
    form->cmdAutoSelect_Click();
    EXPECT_EQ(document->getPrinterSettings()->getPaperNumber(), 9);
    messages->queueAnswer(6); // Yes
    form->cmdAutoSelect_Click();
    // Yes writes the paper into the document at once, without waiting for Ok, and the list
    // follows. Paper 1 is Letter and 9 is A4 in the Windows numbering.
    EXPECT_EQ(document->getPrinterSettings()->getPaperNumber(), 1);
    EXPECT_EQ(form->ui.ucPrinterSettings1->ui.cboPaperNumbers->currentData().toInt(), 1);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("AutoSelect Paper Size"));
    form->cmdCancel_Click();
    EXPECT_EQ(document->getPrinterSettings()->getPaperNumber(), 1); // not undone
    messages->clear();

    // A page no paper of the printer matches.
    auto small = printui::sheetDocument(1, 1, QStringLiteral("Raw"));
    auto other = open(small);
    // Read after the dialog has opened and before the click, so that the comparison covers the
    // click alone.
    const int32_t paper = small->getPrinterSettings()->getPaperNumber();
    messages->queueAnswer(6);
    other->cmdAutoSelect_Click();
    EXPECT_EQ(takeMessages().last(), QStringLiteral("No match found, set paper size manually!"));
    EXPECT_EQ(small->getPrinterSettings()->getPaperNumber(), paper);
}

// Print Options opened on a saved document and OK'd as it opens changes nothing: no save
// question, and the document saved again holds the bytes it was opened from (a list's first
// quantity field or printer type is no choice of the user's).
TEST_F(PrintOptionsDialog, OkOnAnUneditedDialogLeavesTheDocumentAlone) {
    // The document as the text of its file. It serves both to make the file a case is opened from
    // and to compare the document before and after the dialog.
    const auto fileText = [](std::shared_ptr<clsDocument> document) {
        clsLBWFile file;
        file.setDocumentData(document);
        return file.writeObject();
    };
    const struct {
        const char *name;
        std::function<std::shared_ptr<clsDocument>()> make;
    } cases[] = {
        {"merged, fixed copies", [&] { return databaseDocument(folder); }},
        {"merged, copies from a field",
         [&] {
             auto document = databaseDocument(folder);
             dbSettingsOf(*document)->getDBQuantity()->setApplyToPrinting(true);
             // City is the third column, so a dialog that stored the first field of its list would
             // change the text.
             dbSettingsOf(*document)->getDBQuantity()->setQuantityField(QStringLiteral("City"));
             return document;
         }},
        {"printer of no known type",
         [] {
             auto document = printui::sheetDocument(2, 5, kPdf);
             document->getPrinterSettings()->setPrinterType(modLBD::kNoPrinter);
             return document;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The document as the designer opens it from its file.
        clsLBWFile file;
        ASSERT_EQ(file.readObject(fileText(c.make())), 0);
        std::shared_ptr<clsDocument> document = file.getDocumentData();
        ASSERT_TRUE(document && document->getDocumentHistory());
        // Taken from the document just read, not from the one c.make() built, so that whatever
        // reading a file changes is not blamed on the dialog.
        const QString saved = fileText(document);
        answer<frmPrintOptions>([](frmPrintOptions &form) {
            form.show();
            // Sends a mouse press and release through the button's event handling, as a user's
            // click would arrive, where the other tests call click() or the handler.
            QTest::mouseClick(form.ui.cmdOK, Qt::LeftButton);
        });
        EXPECT_TRUE(modPrintDialogs::showPrintOptionsDialog(document, frmPrintOptions::BothTabs));
        // The launcher returns true because the dialog was confirmed; whether the document needs
        // saving is a separate matter, decided by whether anything changed.
        EXPECT_FALSE(document->getDocumentHistory()->needToSave());
        EXPECT_EQ(fileText(document), saved);
    }
}

TEST_F(PrintOptionsDialog, TheLauncherMarksAConfirmedDocument) {
    std::shared_ptr<clsDocument> none;
    // No answer is registered, since an empty document must be turned down before a dialog opens.
    EXPECT_FALSE(modPrintDialogs::showPrintOptionsDialog(none, 0));
    EXPECT_TRUE(runner->shownDialogs().isEmpty());

    auto document = printui::sheetDocument(2, 5, kPdf);
    answer<frmPrintOptions>([](frmPrintOptions &form) { form.ui.cmdCancel->click(); });
    EXPECT_FALSE(modPrintDialogs::showPrintOptionsDialog(document, 0));
    EXPECT_FALSE(document->getDocumentHistory()->needToSave());
    answer<frmPrintOptions>([](frmPrintOptions &form) {
        EXPECT_EQ(form.getTabMode(), 1);
        form.ui.ucSpinText_Copies->setCurrentValue(3);
        form.ui.cmdOK->click();
    });
    EXPECT_TRUE(modPrintDialogs::showPrintOptionsDialog(document, 1));
    // The copies went from 1 to 3, a real change, so this Ok does mark the document.
    EXPECT_TRUE(document->getDocumentHistory()->needToSave());
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 3);
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmPrintOptions", "frmPrintOptions"}));

    // A dialog made for an empty variable gets a new document.
    frmPrintOptions form;
    std::shared_ptr<clsDocument> empty;
    // setDocument takes the caller's variable by reference and fills it, so the caller and the
    // form share the new document.
    form.setDocument(empty, 0);
    EXPECT_TRUE(empty);
    EXPECT_EQ(form.getDocument(), empty);
}
} // namespace

namespace {
TEST_F(PrintOptionsDialog, HelpButtonsOpenTheirOwnPages) {
    QList<int> asked;
    // The handler refers to the local list, so it has to be taken out again before the test ends;
    // a later help request would otherwise write to a list that is gone.
    ui::setContextHelp([&](int topic) { asked << topic; });
    auto document = printui::sheetDocument(2, 5, kPdf);
    auto form = open(document);
    form->ui.cmdHelp->click();
    std::shared_ptr<clsAdvancedPrinterSettings> thermal;
    frmAdvancedPrinterSettings advanced;
    advanced.setObject(thermal);
    advanced.ui.cmdHelp->click();
    ui::setContextHelp(nullptr);
    EXPECT_EQ(asked, QList<int>({7, 29}));
    // Only the link's topic number is read; the link is not clicked, so 128 is missing from the
    // topics asked for.
    EXPECT_EQ(form->ui.ucHyperlinkCopiesThenItem->lbwContextID(), 128);
    // A topic number is of use only if its page exists, so each is looked up among the help pages
    // of the source tree.
    for (const int topic : {7, 29, 128})
        EXPECT_TRUE(QFile::exists(lwtest::sourceDir() +
                                  QStringLiteral("/data/Data/Help/%1.html").arg(topic)))
            << topic;
}
} // namespace
