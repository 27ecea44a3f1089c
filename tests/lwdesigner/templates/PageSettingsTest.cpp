// Page Settings through the page-setup launcher: OK takes the edited stock as one undoable
// rescale of the document, Cancel and the close box change nothing, Default goes back to the
// catalogue's stock, the envelope state and the caption; a stock whose old label had no width
// still ends in an undo record and a changed document.
#include "TemplatesTestSupport.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/ui/templates/frmPageSettings.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "platform/uiwidgets/modIcons.h"
#include "print/clsPrinterSettings.h"
#include "text/widgets/ucSpinText.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace tplui;

namespace {
class PageSettings : public TemplateScreens {
protected:
    void SetUp() override {
        TemplateScreens::SetUp();
        // One object on a 3500 x 2000 label.
        clsTemplateInfo stock;
        stock.getOutlineObject()->initializeForOutline(1);
        document->getPageSettings()->setTemplateInfo(&stock);
        object = std::make_shared<clsObject>();
        object->initializeForCutout(0);
        object->setLabelXPos(100);
        object->setLabelYpos(50);
        object->setLabelWidth(1000);
        object->setLabelHeight(400);
        clsObjectPtr added = object;
        document->getDesigns()
            ->getCurrentDesign()
            ->getCurrentLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObject(added);
    }
    // The dialog shown for the document on the 30-up letter sheet, in inches, sized to its
    // contents first when asked; false when the sheet is not in the catalogue.
    bool showOnTheSheet(frmPageSettings &dialog, bool sizedToContents) {
        const auto stock = standard->getLabelData(kSheet30);
        if (!stock) return false;
        document->getPageSettings()->setTemplateInfo(stock.get());
        document->getDocumentSettings()->setDisplayUnit(1);
        dialog.setDocumentData(document);
        dialog.setPageSetting(document->getPageSettings().get());
        if (sizedToContents) dialog.adjustSize();
        dialog.show();
        return true;
    }
    // The label's new size typed in the dialog, then the button.
    void answerWith(double width, double height, const char *buttonName) {
        const QByteArray name(buttonName);
        answer<frmPageSettings>([=](frmPageSettings &dialog) {
            if (width >= 0) type(child<ucTextbox>(dialog, "txt_labelwidth"), width);
            if (height >= 0) type(child<ucTextbox>(dialog, "txt_labelheight"), height);
            if (name == "close")
                dialog.close();
            else
                child<QPushButton>(dialog, name.constData())->click();
        });
    }
    QString pageText() const { return document->getPageSettings()->writeObject(); }

    std::shared_ptr<clsDocument> document = std::make_shared<clsDocument>();
    clsObjectPtr object;
};

TEST_F(PageSettings, OkIsOneRescaleRecordAndTheObjectsFollowTheLabel) {
    const QString before = pageText();
    answerWith(7000, 1000, "cmdOk");
    ASSERT_TRUE(modTemplateDialogs::showPageSetupDialog(document));
    EXPECT_EQ(document->getPageSettings()->getDocumentWidth(), 7000);
    EXPECT_EQ(document->getPageSettings()->getDocumentHeight(), 1000);
    // Twice as wide, half as high.
    EXPECT_EQ(object->getLabelXPos(), 200);
    EXPECT_EQ(object->getLabelWidth(), 2000);
    EXPECT_EQ(object->getLabelYpos(), 25);
    EXPECT_EQ(object->getLabelHeight(), 200);
    const auto history = document->getDocumentHistory();
    EXPECT_EQ(history->getBackwardHistoryCount(), 1);
    EXPECT_EQ(history->getPreviousOperationType(), 9);
    EXPECT_TRUE(history->needToSave());
    // Undo takes both back.
    history->undoLastOperation();
    EXPECT_EQ(pageText(), before);
    const auto restored = document->getDesigns()
                              ->getCurrentDesign()
                              ->getCurrentLayers()
                              ->getCurrentLayer()
                              ->getObjects()
                              ->getObjectItem(1);
    EXPECT_EQ(restored->getLabelXPos(), 100);
    EXPECT_EQ(restored->getLabelWidth(), 1000);
}

TEST_F(PageSettings, OkWithoutEditsRecordsARescaleByOne) {
    const QString before = pageText();
    answerWith(-1, -1, "cmdOk");
    ASSERT_TRUE(modTemplateDialogs::showPageSetupDialog(document));
    EXPECT_EQ(pageText(), before);
    EXPECT_EQ(object->getLabelWidth(), 1000);
    EXPECT_EQ(document->getDocumentHistory()->getPreviousOperationType(), 9);
}

// Enter in a number field takes what was typed there and answers the dialog's OK, as in every
// other field of the dialog.
TEST_F(PageSettings, EnterInANumberFieldTakesTheTypedValueAndIsOk) {
    document->getDocumentSettings()->setDisplayUnit(1); // inches
    struct Case {
        const char *field;
        const char *editor; // the field's own text box
        int tab;
        const char *typed;
        std::function<int64_t()> read;
        int64_t expected;
    };
    const auto info = [this] { return document->getPageSettings()->getTemplateInfo(); };
    const Case cases[] = {
        {"txt_labelheight", "txtNumber", 1, "1.5",
         [&] { return int64_t(info()->getOutlineObject()->getLabelHeight()); }, 1500},
        {"txt_topmargin", "txtNumber", 0, "0.25", [&] { return int64_t(info()->getTopMargin()); },
         250},
        {"ucstRows", "txtSpin", 0, "1", [&] { return int64_t(info()->getRows()); }, 1},
    };
    for (const Case &c : cases) {
        bool stillShown = true;
        answer<frmPageSettings>([&](frmPageSettings &dialog) {
            child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(c.tab);
            auto *field = child<QWidget>(dialog, c.field);
            auto *box =
                field ? field->findChild<QLineEdit *>(QString::fromLatin1(c.editor)) : nullptr;
            ASSERT_TRUE(box) << c.field;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            QTest::keyClick(box, Qt::Key_Return);
            stillShown = dialog.isVisible();
        });
        EXPECT_TRUE(modTemplateDialogs::showPageSetupDialog(document)) << c.field;
        EXPECT_FALSE(stillShown) << c.field << ": Enter left the dialog open";
        EXPECT_EQ(c.read(), c.expected) << c.field;
    }
}

TEST_F(PageSettings, CancelAndTheCloseBoxChangeNothing) {
    const QString before = pageText();
    const QString printer = document->getPrinterSettings()->getPrinterName();
    for (const char *button : {"cmdCancel", "close"}) {
        answerWith(9000, 3000, button);
        EXPECT_FALSE(modTemplateDialogs::showPageSetupDialog(document)) << button;
        EXPECT_EQ(pageText(), before) << button;
        EXPECT_EQ(object->getLabelWidth(), 1000);
        EXPECT_EQ(document->getPrinterSettings()->getPrinterName(), printer);
        EXPECT_EQ(document->getDocumentHistory()->getBackwardHistoryCount(), 0);
        EXPECT_FALSE(document->getDocumentHistory()->needToSave());
    }
    EXPECT_FALSE(modTemplateDialogs::showPageSetupDialog(nullptr));
}

// A label that had no width gives no ratio: the failure is reported, the new page settings stay,
// the objects keep their size and nothing is recorded or marked.
TEST_F(PageSettings, AnOldLabelWithoutWidthIsReportedAndRecordsNothing) {
    document->getPageSettings()->setDocumentDimensions(0, 2000);
    answerWith(3500, 4000, "cmdOk");
    EXPECT_FALSE(modTemplateDialogs::showPageSetupDialog(document));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown().front().text.startsWith("Error in : showPageSetupDialog"));
    EXPECT_EQ(document->getPageSettings()->getDocumentWidth(), 3500);
    EXPECT_EQ(object->getLabelWidth(), 1000);
    EXPECT_EQ(object->getLabelXPos(), 100);
    EXPECT_EQ(object->getLabelHeight(), 400); // not rescaled, though the height doubled
    EXPECT_EQ(document->getDocumentHistory()->getBackwardHistoryCount(), 0);
    EXPECT_FALSE(document->getDocumentHistory()->needToSave());
}

// A stock that cannot print is refused at Ok, naming the field and its limit, on the field's
// tab; the document keeps its stock. (A size of 0 once printed a blank page, and more labels
// than fit printed off the paper, both reported as printed.)
TEST_F(PageSettings, OkRefusesAStockThatCannotPrintNamingTheFieldAndItsLimit) {
    struct Case {
        const char *name;
        std::function<void(frmPageSettings &)> edit;
        const char *message;
        int tab;
    };
    // One 3500 x 2000 label a sheet of 8500 x 11000: two fit across, five down.
    const Case cases[] = {
        {"no page width", [](frmPageSettings &d) { type(child<ucTextbox>(d, "txt_pagewidth"), 0); },
         "Page Width must be more than 0.", 0},
        {"a negative page height",
         [](frmPageSettings &d) { type(child<ucTextbox>(d, "txt_pageheight"), -500); },
         "Page Height must be more than 0.", 0},
        {"no label width",
         [](frmPageSettings &d) { type(child<ucTextbox>(d, "txt_labelwidth"), 0); },
         "Label Width must be more than 0.", 1},
        {"three across", [](frmPageSettings &d) { spin(child<ucSpinText>(d, "ucstCols"), 3); },
         "Labels Across: at most 2 labels fit on the page with these sizes, margins and "
         "separations.",
         0},
        {"six down", [](frmPageSettings &d) { spin(child<ucSpinText>(d, "ucstRows"), 6); },
         "Labels Down: at most 5 labels fit on the page with these sizes, margins and "
         "separations.",
         0},
        {"a margin that leaves room for one",
         [](frmPageSettings &d) {
             spin(child<ucSpinText>(d, "ucstCols"), 2);
             type(child<ucTextbox>(d, "txt_leftmargin"), 2000);
         },
         "Labels Across: at most 1 labels fit on the page with these sizes, margins and "
         "separations.",
         0},
    };
    const QString before = pageText();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        int shownTab = -1;
        bool accepted = true;
        answer<frmPageSettings>([&](frmPageSettings &dialog) {
            c.edit(dialog);
            child<QPushButton>(dialog, "cmdOk")->click();
            accepted = dialog.result() == QDialog::Accepted;
            shownTab = child<QTabWidget>(dialog, "SSTab1")->currentIndex();
            child<QPushButton>(dialog, "cmdCancel")->click();
        });
        EXPECT_FALSE(modTemplateDialogs::showPageSetupDialog(document));
        EXPECT_FALSE(accepted);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, c.message);
        EXPECT_EQ(messages->shown()[0].title, "Invalid Layout");
        EXPECT_EQ(shownTab, c.tab);
        EXPECT_EQ(pageText(), before);
        EXPECT_EQ(document->getDocumentHistory()->getBackwardHistoryCount(), 0);
    }
}

// A label that cannot lie on its page even alone is refused naming the label's size, the page's
// and the margin, on the label's tab; a stock imported from a template file with negative
// separations is counted soundly, and refused naming the separation when its labels would lie
// on or behind each other (this once divided by zero or by a negative pitch and said "at most 0
// labels fit", pointing at a count that cannot go below 1).
TEST_F(PageSettings, OkNamesTheSizesWhenALabelCannotFitAndCountsImportedNegativeGaps) {
    struct Case {
        const char *name;
        int columns, rows;
        double columnGap, rowGap;
        std::function<void(frmPageSettings &)> edit;
        const char *message; // none: accepted
        const char *focused;
        int tab;
    };
    const auto none = [](frmPageSettings &) {};
    // One 3500 x 2000 label a sheet of 8500 x 11000.
    const Case cases[] = {
        {"a label wider than the page", 1, 1, 0, 0,
         [](frmPageSettings &d) { type(child<ucTextbox>(d, "txt_labelwidth"), 9000); },
         "Label Width must not be more than Page Width less Left Margin.", "txt_labelwidth", 1},
        {"a page lower than the label", 1, 1, 0, 0,
         [](frmPageSettings &d) { type(child<ucTextbox>(d, "txt_pageheight"), 1500); },
         "Label Height must not be more than Page Height less Top Margin.", "txt_labelheight", 1},
        {"a margin that leaves no room", 1, 1, 0, 0,
         [](frmPageSettings &d) { type(child<ucTextbox>(d, "txt_leftmargin"), 6000); },
         "Label Width must not be more than Page Width less Left Margin.", "txt_labelwidth", 1},
        {"labels on top of each other across", 2, 1, -3500, 0, none,
         "Label Width and Horizontal Separation must add up to more than 0.", "txt_colSeparation",
         0},
        {"labels behind each other down", 1, 3, 0, -2500, none,
         "Label Height and Vertical Separation must add up to more than 0.", "txt_rowSeparation",
         0},
        {"overlapping labels counted", 3, 1, -500, 0, none,
         "Labels Across: at most 2 labels fit on the page with these sizes, margins and "
         "separations.",
         "ucstCols", 0},
        {"overlapping labels that fit", 2, 6, -500, -200, none, nullptr, nullptr, 0},
        {"one label ignores its separations", 1, 1, -9000, -9000, none, nullptr, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsTemplateInfo written;
        written.getOutlineObject()->initializeForOutline(1);
        written.setColumns(c.columns);
        written.setRows(c.rows);
        written.setColumnSeparation(c.columnGap);
        written.setRowSeparation(c.rowGap);
        const QString file = folder.filePath("imported.lbt");
        ASSERT_TRUE(written.writeToFile(file));
        clsTemplateInfo imported;
        ASSERT_TRUE(imported.readFromFile(file));
        document->getPageSettings()->setTemplateInfo(&imported);
        const QString before = pageText();
        messages->clear();
        int shownTab = -1;
        bool fieldFocused = false;
        bool accepted = false;
        answer<frmPageSettings>([&](frmPageSettings &dialog) {
            c.edit(dialog);
            child<QPushButton>(dialog, "cmdOk")->click();
            accepted = dialog.result() == QDialog::Accepted;
            shownTab = child<QTabWidget>(dialog, "SSTab1")->currentIndex();
            if (c.focused) {
                QWidget *field = child<QWidget>(dialog, c.focused);
                QWidget *focus = dialog.focusWidget();
                fieldFocused = focus && (focus == field || field->isAncestorOf(focus));
            }
            if (!accepted) child<QPushButton>(dialog, "cmdCancel")->click();
        });
        const bool changed = modTemplateDialogs::showPageSetupDialog(document);
        if (!c.message) {
            EXPECT_TRUE(changed);
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(document->getPageSettings()->getTemplateInfo()->getColumnSeparation(),
                      c.columnGap);
            continue;
        }
        EXPECT_FALSE(changed);
        EXPECT_FALSE(accepted);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, c.message);
        EXPECT_EQ(messages->shown()[0].title, "Invalid Layout");
        EXPECT_EQ(shownTab, c.tab);
        EXPECT_TRUE(fieldFocused) << c.focused;
        EXPECT_EQ(pageText(), before);
    }
}

TEST_F(PageSettings, TheCaptionNamesTheStockAndOnlyTheGroupEnvelopeLocksTheGrid) {
    struct Case {
        const char *group;
        bool gridEditable;
    };
    for (const Case c : {Case{"Envelope", false}, Case{"envelope", true}, Case{"Label", true}}) {
        document->getPageSettings()->setDocumentGroup(c.group);
        document->getPageSettings()->getTemplateInfo()->setProductName("My Stock");
        frmPageSettings dialog;
        dialog.setDocumentData(document);
        dialog.setPageSetting(document->getPageSettings().get());
        EXPECT_EQ(dialog.windowTitle(), "Page Setup: My Stock");
        for (const char *name : {"ucstRows", "ucstCols", "txt_rowSeparation", "txt_colSeparation"})
            EXPECT_EQ(child<QWidget>(dialog, name)->isEnabled(), c.gridEditable)
                << c.group << " " << name;
    }
}

TEST_F(PageSettings, DefaultAsksThenBringsBackTheCatalogueStockOrTheOneItOpenedWith) {
    // A stock of the catalogue comes back as the catalogue holds it.
    const auto stock = standard->getLabelData(kSheet30);
    ASSERT_TRUE(stock);
    document->getPageSettings()->setTemplateInfo(stock.get());
    document->getPageSettings()->setDocumentGroup("US Letter Sheets");
    frmPageSettings dialog;
    dialog.setDocumentData(document);
    dialog.setPageSetting(document->getPageSettings().get());
    auto *width = child<ucTextbox>(dialog, "txt_labelwidth");
    type(width, 3000);
    messages->queueAnswer(ui::IDNO);
    dialog.cmdDefault_Click();
    EXPECT_EQ(takeMessages(), QStringList{"Do you want to revert to the default settings?"});
    EXPECT_EQ(dialog.templateEditor()->getTemplateInfo()->getOutlineObject()->getLabelWidth(),
              3000);
    messages->queueAnswer(ui::IDYES);
    dialog.cmdDefault_Click();
    EXPECT_EQ(width->getValue(), 2625);
    EXPECT_EQ(dialog.templateEditor()->getTemplateInfo()->writeObject(), stock->writeObject());

    // A stock the catalogue does not hold comes back as the document had it.
    auto own = std::make_shared<clsDocument>();
    own->getPageSettings()->getTemplateInfo()->setProductName("Nowhere");
    own->getPageSettings()->setDocumentDimensions(1234, 567);
    frmPageSettings other;
    other.setDocumentData(own);
    other.setPageSetting(own->getPageSettings().get());
    type(child<ucTextbox>(other, "txt_labelheight"), 900);
    messages->queueAnswer(ui::IDYES);
    other.cmdDefault_Click();
    EXPECT_EQ(child<ucTextbox>(other, "txt_labelheight")->getValue(), 567);
    EXPECT_EQ(other.templateEditor()->getTemplateInfo()->writeObject(),
              own->getPageSettings()->getTemplateInfo()->writeObject());
}
} // namespace

namespace {
// Also the dialog's picture for review: with LW_SCREENSHOT_DIR set (tools/screenshots-templates)
// it is saved there as page-settings.png, and its cutouts tab as page-settings-cutouts.png.
TEST_F(PageSettings, ShowsTheStocksSheetInItsPreview) {
    modIcons::installIconTheme(); // as the program does
    frmPageSettings dialog;
    ASSERT_TRUE(showOnTheSheet(dialog, true));
    dialog.templateEditor()->resetUI(); // laid out: the preview fits its frame
    auto *preview = child<QLabel>(dialog, "imgPagePreview");
    ASSERT_FALSE(preview->pixmap().isNull());
    // Three columns of labels: the preview is narrower than high, like the letter sheet.
    EXPECT_LT(preview->pixmap().width(), preview->pixmap().height());
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        EXPECT_TRUE(picture.save(shots + QStringLiteral("/page-settings.png")));
        child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
        child<QToolButton>(dialog, "cmdAdd")->click();
        EXPECT_TRUE(dialog.grab().toImage().save(shots + "/page-settings-cutouts.png"));
    }
}

// Every edit draws the preview to its frame: the picture never grows the frame, so neither the
// sheet is cut off nor the button below it pushed down, however many edits follow.
TEST_F(PageSettings, ThePreviewKeepsToItsFrameThroughEdits) {
    frmPageSettings dialog;
    ASSERT_TRUE(showOnTheSheet(dialog, false));
    QCoreApplication::processEvents();
    auto *frame = child<QFrame>(dialog, "fraPagePreview");
    auto *preview = child<QLabel>(dialog, "imgPagePreview");
    auto *button = child<QPushButton>(dialog, "cmdContinuousFeed");
    const auto place = [](const QWidget *w) {
        const QRect r = w->geometry();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString frameBefore = place(frame);
    const QString buttonBefore = place(button);
    // As it opens the sheet fills the room one way.
    ASSERT_FALSE(preview->pixmap().isNull());
    const QSize opened = preview->pixmap().size();
    const QSize space = preview->contentsRect().size();
    EXPECT_TRUE(opened.width() >= space.width() - 1 || opened.height() >= space.height() - 1)
        << opened.width() << "x" << opened.height() << " in " << space.width() << "x"
        << space.height();
    for (const double margin : {100.0, 200.0, 300.0, 150.0, 50.0, 250.0}) {
        type(child<ucTextbox>(dialog, "txt_leftmargin"), margin);
        QCoreApplication::processEvents();
        EXPECT_EQ(place(frame), frameBefore) << margin;
        EXPECT_EQ(place(button), buttonBefore) << margin;
        ASSERT_FALSE(preview->pixmap().isNull());
        const QSize room = preview->contentsRect().size();
        EXPECT_TRUE(frame->contentsRect().contains(preview->geometry())) << margin;
        EXPECT_LE(preview->pixmap().width(), room.width()) << margin << ": the sheet is cut off";
        EXPECT_LE(preview->pixmap().height(), room.height()) << margin << ": the sheet is cut off";
    }
}
} // namespace

namespace {
// File > Page Setup on the main window: it edits the active document window's stock, records
// the rescale and shows the canvas again for the new label; with no document window it shows
// nothing.
// The widest run of white in any row of a picture: the label's width on the canvas.
int widestWhiteRun(const QImage &picture) {
    int widest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = picture.pixel(x, y) == qRgb(255, 255, 255) ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return widest;
}

class PageSetupCommand : public PageSettings {
protected:
    void SetUp() override {
        PageSettings::SetUp();
        modTemplateDialogs::install();
        main = std::make_unique<frmMain>();
        modMain::setMainForm(main.get());
        main->resize(1024, 768);
    }
    void TearDown() override {
        for (QMdiSubWindow *child : main->documentArea()->subWindowList()) {
            if (auto *window = frmOUDoc::fromSubWindow(child))
                window->document()->getDocumentHistory()->markSaved();
            child->close();
        }
        modMain::setMainForm(nullptr);
        main.reset();
        DocumentEditor::setDocumentArea(nullptr);
        modCommands::removeHandler(QStringLiteral("mnuPageSetup_Click"));
        modCommands::removeHandler(QStringLiteral("FileNew_Click"));
        PageSettings::TearDown();
    }
    std::unique_ptr<frmMain> main;
};

TEST_F(PageSetupCommand, RescalesTheActiveWindowsDocumentAndRedrawsItsCanvas) {
    ASSERT_TRUE(modCommands::hasHandler(QStringLiteral("mnuPageSetup_Click")));
    // No document window: no dialog is shown (an unanswered dialog would fail the runner).
    EXPECT_TRUE(modCommands::runHandler(QStringLiteral("mnuPageSetup_Click")));
    EXPECT_EQ(document->getDocumentHistory()->getBackwardHistoryCount(), 0);

    frmOUDoc *window = modDocumentManagement::createDocumentWindow(QStringLiteral("Label"));
    ASSERT_TRUE(window);
    window->assignDocumentData(document); // the window keeps a copy
    const auto shown = window->document();
    const auto drawn = shown->getDesigns()
                           ->getCurrentDesign()
                           ->getCurrentLayers()
                           ->getCurrentLayer()
                           ->getObjects()
                           ->getObjectItem(1);
    ASSERT_TRUE(drawn);
    window->subWindow()->show();
    window->resize(900, 600);
    main->documentArea()->setActiveSubWindow(window->subWindow());
    window->redisplayCanvas(50, true);
    const int labelWidth = widestWhiteRun(window->editor().picDoc->picture());
    ASSERT_GT(labelWidth, 100);

    answerWith(7000, 1000, "cmdOk");
    EXPECT_TRUE(modCommands::runHandler(QStringLiteral("mnuPageSetup_Click")));
    EXPECT_EQ(shown->getDocumentHistory()->getPreviousOperationType(), 9);
    EXPECT_EQ(drawn->getLabelWidth(), 2000);
    // The label is twice as wide, and so is its picture on the canvas at the same zoom.
    EXPECT_EQ(shown->getZoomValue(), window->clipZoomValue(50));
    EXPECT_NEAR(widestWhiteRun(window->editor().picDoc->picture()), labelWidth * 2.0,
                labelWidth * 0.05);

    // Cancel leaves document and canvas as they were.
    const QImage widened = window->editor().picDoc->picture();
    answerWith(9000, 3000, "cmdCancel");
    EXPECT_TRUE(modCommands::runHandler(QStringLiteral("mnuPageSetup_Click")));
    EXPECT_EQ(shown->getDocumentHistory()->getBackwardHistoryCount(), 1);
    EXPECT_EQ(window->editor().picDoc->picture(), widened);
}
} // namespace
