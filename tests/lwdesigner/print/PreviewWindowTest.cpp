// The Print Preview window: its File menu and status bar before and after a document is set,
// the copies and records it summarises, the zoom and close keys, the control's Close button, and
// File > Print Preview in the designer's main window opening it on the active document.
#include "PreviewTestSupport.h"
#include "TestSupport.h"

#include "database/clsDBQuantity.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modL10StoreReader.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "lwdesigner/ui/print/frmPreview.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "platform/ui/HelpService.h"
#include "print/clsPrintOptions.h"
#include "text/modL10.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace prevtest;

namespace {
using PreviewWindow = PreviewFixture;

// The File menu entries that act on a document. The test below goes through the list twice,
// expecting each entry disabled before setDocument and enabled after it; an entry added here is
// held to both.
const char *const kDocumentEntries[] = {"mnuPageSetup", "mnuPrintOptions", "mnuPrint",
                                        "mnuDBAddRecord", "mnuRecordSelection"};

TEST_F(PreviewWindow, UntilADocumentIsSetItsEntriesAreOffAndTheStatusBarHidden) {
    frmPreview form;
    // A child widget reports isVisible() only while its window is shown. Without show() the check
    // for a hidden status bar would pass whatever the form did, and the check after setDocument
    // would fail.
    form.show();
    EXPECT_EQ(form.windowTitle(), "Print Preview");
    for (const char *name : kDocumentEntries)
        EXPECT_FALSE(form.menuEntry(name)->isEnabled()) << name;
    EXPECT_FALSE(form.menuEntry("mnuDBEditor")->isVisible());
    EXPECT_TRUE(form.menuEntry("mnuClose")->isEnabled());
    EXPECT_FALSE(form.ui.StatusBar1->isVisible());

    // Three copies of a fixed label with no data source. The caption holds a " - " of its own, so
    // the title check shows that it is appended whole.
    auto document = plainSheet(1, 1, 3);
    document->setCaption("Badges - 2");
    form.setDocument(document);
    for (const char *name : kDocumentEntries)
        EXPECT_TRUE(form.menuEntry(name)->isEnabled()) << name;
    EXPECT_TRUE(form.ui.StatusBar1->isVisible());
    EXPECT_EQ(form.windowTitle(), "Print Preview - Badges - 2");
    EXPECT_EQ(form.statusPanel("GRAY BOX")->text(), "Gray dotted box marks the printable area");
    // The hidden Edit Database entry's Ctrl+E opens nothing: no editor, no message about the
    // document's missing data source.
    QTest::keyClick(form.ui.ucPrintPreview1->ui.picPreview, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(runner->shownDialogs().isEmpty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PreviewWindow, TheStatusBarSummarisesCopiesAndTheRecordsOfThePage) {
    struct Case {
        const char *name;
        std::shared_ptr<clsDocument> document;
        int copies;
        const char *quantityField; // nullptr: copies a record
        bool nextPage;
        const char *copiesText;
        // An empty string requires the panel to be empty, while nullptr leaves the panel
        // unchecked, as for the quantities, where copies differ by record.
        const char *recordsText;
        // Kept last and given a default so that a case may leave it out and start at the first
        // cell.
        int startPosition = 1; // the label cell printing starts at
    };
    // The sheet has 30 cells. Starting at cell 5 leaves 30 - 4 = 26 of them, so one copy a record
    // shows records 1 to 26. Two copies a record fit 30 / 2 = 15 records on a page: 1 to 15 on the
    // first, 16 to 30 on the second.
    const Case cases[] = {
        // The first four cells are left empty: the page's first label is record 1.
        {"merged from cell 5", mergedSheet(), 1, nullptr, false, "1 copy/record", "Record: 1 to 26",
         5},
        {"plain", plainSheet(2, 1, 3), 3, nullptr, false, "total copies = 3", ""},
        {"merged", mergedSheet(), 2, nullptr, false, "2 copies/record", "Record: 1 to 15"},
        {"merged, page 2", mergedSheet(), 2, nullptr, true, "2 copies/record", "Record: 16 to 30"},
        {"quantities", mergedSheet(), 1, "ID", false, "copies read from 'ID'", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.document->getPrintOptions()->setCopies(c.copies);
        // The case counts cells from 1 and the option counts from 0, so cell 5 is passed as 4, the
        // number of cells skipped.
        c.document->getPrintOptions()->setPageBreakAndStart(false, c.startPosition - 1);
        if (c.quantityField) {
            auto *held = dynamic_cast<clsDocumentDBSettings *>(c.document->getDBSettings().get());
            ASSERT_NE(held, nullptr);
            held->getSettings()->getDBQuantity()->setQuantityField(c.quantityField);
            held->getSettings()->getDBQuantity()->setApplyToPrinting(true);
        }
        // A new form for each case begins on the first page, so the page turned in one case does
        // not carry over to the next.
        frmPreview form;
        auto document = c.document;
        form.setDocument(document);
        // Turned only after the document is set; the records panel has to follow the page, from "1
        // to 15" to "16 to 30".
        if (c.nextPage) form.ui.ucPrintPreview1->toolbarButton("NEXT PAGE")->trigger();
        EXPECT_EQ(form.statusPanel("COPIES")->text(), c.copiesText);
        if (c.recordsText) {
            EXPECT_EQ(form.statusPanel("RECORDS")->text(), c.recordsText);
        }
    }
}

// In each language a page of one record names it in the singular and a page of several in the
// plural, and the zoom levels are percentages as the language writes them ("75 %" in French);
// the level picked is the zoom.
TEST_F(PreviewWindow, TheRecordsAndTheZoomAreWrittenAsTheLanguageWritesThem) {
    modL10StoreReader::install();
    const struct {
        int language;
        // Held as UTF-8 bytes, hence fromUtf8 in the comparisons. The French and Spanish
        // percentages have a no-break space before the sign, which an ordinary space would not
        // match.
        const char *one, *several, *percent;
    } cases[] = {
        {modL10::English, "Record: 1 to 1", "Record: 1 to 2", "75%"},
        {modL10::French, "Enregistrement : 1 à 1", "Enregistrements : 1 à 2", "75\u00a0%"},
        {modL10::Spanish, "Registro: 1 a 1", "Registros: 1 a 2", "75\u00a0%"},
        {modL10::Dutch, "Record: 1 tot 1", "Records: 1 tot 2", "75%"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Opened before the form is built, so that its panels and zoom list can take their texts
        // from this language.
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        // Thirty copies fill the 30 cells with record 1 alone, giving the singular; fifteen leave
        // room for two records, giving the plural.
        for (const int copies : {30, 15}) {
            auto document = mergedSheet();
            document->getPrintOptions()->setCopies(copies);
            frmPreview form;
            form.resize(900, 700);
            form.show();
            form.setDocument(document);
            EXPECT_EQ(form.statusPanel("RECORDS")->text(),
                      QString::fromUtf8(copies == 30 ? c.one : c.several));
            QComboBox *zoom = form.ui.ucPrintPreview1->ui.cboPercent;
            // The item's data is the level as a number, the same in each language, and its text is
            // the translated form. This makes sure index 4 is the 75 level before its text is
            // compared and it is picked.
            ASSERT_EQ(zoom->itemData(4).toInt(), 75);
            EXPECT_EQ(zoom->itemText(4), QString::fromUtf8(c.percent));
            zoom->setCurrentIndex(4);
            // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
            // test emits it to stand in for the pick.
            emit zoom->activated(4);
            EXPECT_EQ(form.ui.ucPrintPreview1->getZoomPercent(), 75);
        }
        modL10::closeL10Database();
    }
    // Back to English with empty tables, so that tests run later in the process do not inherit
    // Dutch, the last language opened.
    modL10::setLookupTables(modL10::English, {}, {});
}

TEST_F(PreviewWindow, CtrlWithPlusMinusOrPageKeysZoomsAndEscapeCloses) {
    frmPreview form;
    form.resize(900, 700);
    form.show();
    auto document = plainSheet(1, 1, 1);
    form.setDocument(document);
    QComboBox *zoom = form.ui.ucPrintPreview1->ui.cboPercent;
    zoom->setCurrentIndex(3);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int index;
    };
    // The cases form a chain: each index follows from the one before, starting at 3, so reordering
    // or inserting a case changes those after it. PageDown, Plus and Equal go up to 6, PageUp and
    // the two Minus keys return to 3, and the last two must leave it there. The keypad modifier
    // makes no difference, but Shift does.
    const Case cases[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 4},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 5},
        {Qt::Key_Equal, Qt::ControlModifier, 6},
        {Qt::Key_PageUp, Qt::ControlModifier, 5},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 4},
        {Qt::Key_Minus, Qt::ControlModifier, 3},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, 3}, // not Ctrl alone
        {Qt::Key_PageDown, Qt::NoModifier, 3},
    };
    for (const auto &c : cases) {
        // Sent to the page box, which has the focus: the window sees the key first.
        QTest::keyClick(form.ui.ucPrintPreview1->ui.txtPageNumber, c.key, c.modifiers);
        EXPECT_EQ(zoom->currentIndex(), c.index) << c.key;
    }
    QTest::keyClick(form.ui.ucPrintPreview1->ui.txtPageNumber, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(PreviewWindow, HelpOpensThePreviewsOwnPage) {
    int asked = -1;
    // The hook holds a reference to the local `asked`, so it must be taken out before the test
    // ends. If it is not called, `asked` stays -1 and opening the page fails.
    ui::setContextHelp([&](int context) { asked = context; });
    frmPreview form;
    form.menuEntry("mnuHelp")->trigger();
    ui::setContextHelp(nullptr);
    EXPECT_EQ(form.menuEntry("mnuHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    const QString page =
        qEnvironmentVariable("LW_SOURCE_DIR") + QString("/data/Data/Help/%1.html").arg(asked);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    EXPECT_TRUE(file.readAll().contains("<h1>Print Preview</h1>"));
}

TEST_F(PreviewWindow, TheControlsCloseButtonClosesTheWindow) {
    frmPreview form;
    form.show();
    auto document = plainSheet(1, 1, 1);
    form.setDocument(document);
    // The button belongs to the preview control, not to the window, so the click tests that the
    // control's request to close reaches the form.
    form.ui.ucPrintPreview1->ui.cmdClose->click();
    EXPECT_FALSE(form.isVisible());
}

// File > Print Preview previews the active document window's document, its own object, and
// opens Print Options from its own menu.
TEST_F(PreviewWindow, FilePrintPreviewOpensThePreviewOfTheActiveDocument) {
    // These installs register handlers for the whole process; the end of the test takes them out
    // again.
    modDocWindowSetup::install();
    modPreviewDialogs::install();
    auto main = std::make_unique<frmMain>();
    modMain::setMainForm(main.get());
    main->resize(1024, 768);
    frmOUDoc *window = modDocumentManagement::createDocumentWindow("Label");
    ASSERT_NE(window, nullptr);
    window->assignDocumentData(plainSheet(1, 1, 4));
    // Kept to compare pointers later: the preview must hold this very object, not a copy.
    const auto document = window->document();
    window->subWindow()->show();
    main->documentArea()->setActiveSubWindow(window->subWindow());

    std::shared_ptr<clsDocument> previewed;
    QString pages;
    // Answers are used in the order queued. This one acts on the preview; triggering Print Options
    // inside it opens a second dialog, which uses the next answer before control returns here to
    // close the preview. What the test checks is copied out while the form is still open.
    runner->addAnswer([&](QDialog &dialog) {
        auto &form = dynamic_cast<frmPreview &>(dialog);
        previewed = form.getDocument();
        pages = form.ui.ucPrintPreview1->ui.lblPages->text();
        // The preview's File > Print Options opens the designer's dialog on the document.
        form.menuEntry("mnuPrintOptions")->trigger();
        form.menuEntry("mnuClose")->trigger();
    });
    runner->addAnswer([](QDialog &dialog) { dialog.reject(); });
    EXPECT_TRUE(modCommands::runHandler("mnuPagePreview_Click"));
    EXPECT_EQ(runner->shownDialogs(), (QStringList{"frmPreview", "frmPrintOptions"}));
    EXPECT_EQ(previewed, document);
    // One label a sheet, so four labels make four pages.
    EXPECT_EQ(pages, "4");

    // Marked saved first, so that the window closes with no changes left to ask about.
    document->getDocumentHistory()->markSaved();
    window->subWindow()->close();
    // The main form is registered as a raw pointer while `main` owns it, so the registration is
    // cleared before the form is destroyed.
    modMain::setMainForm(nullptr);
    main.reset();
    modDocWindowSetup::uninstall();
    modShellRoutines::routines() = {};
    modCommands::removeHandler("mnuPagePreview_Click");
}
} // namespace
