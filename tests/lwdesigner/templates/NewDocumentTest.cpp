// Create New Document: five stocks of the shipped catalogue become new documents with the
// catalogue's page, labels, grid, gaps and margins (saved and opened again), the choices kept in
// the preferences; groups remembered while the dialog is open, the library each group means,
// captions in the chosen unit, Cancel, a refused window, double sides and Customize with and
// without storing the stock.
#include "TemplatesTestSupport.h"
#include "WaitBounds.h"

#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/modUnicodeFile.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/ui/templates/frmLabelProduct.h"
#include "lwdesigner/ui/templates/frmNewScratchDocument.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabel.h"
#include "print/clsPrinterSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tplui;

namespace {
class NewDocument : public TemplateScreens {
protected:
    void SetUp() override {
        TemplateScreens::SetUp();
        makeMainWindow();
    }
    std::unique_ptr<frmNewScratchDocument> open(const QString &group, const QString &category,
                                                const QString &product) {
        auto dialog = std::make_unique<frmNewScratchDocument>();
        dialog->initializeUI(group, category, product);
        return dialog;
    }
    QString caption(const QWidget &dialog, const char *name) {
        return child<QLabel>(dialog, name)->text();
    }
    QListWidget *groups(const QWidget &dialog) {
        return child<QListWidget>(dialog, "lstDocumentGroup");
    }
};

TEST_F(NewDocument, FiveCatalogueStocksBecomeDocumentsAsTheCatalogueHoldsThem) {
    struct Case {
        const char *group, *category, *product;
        int across, down;
    };
    const Case cases[] = {
        {"US Letter Sheets", "Letter Address Labels",
         "Letter Address Labels 1 x 2-5/8 in, 30 per Sheet (5160, 8160)", 3, 10},
        {"A4 Sheets", "A4 Address Labels", "A4 Address Labels 63.5 x 38.1 mm, 21 per Sheet (L7160)",
         3, 7},
        {"US Letter Sheets", "Letter Round, Oval and Square Labels",
         "Letter Round Labels 2 in Diameter, 12 per Sheet (22807)", 3, 4},
        {"Thermal Rolls", "Thermal Shipping Labels", "Thermal Shipping Labels 4 x 6 in, Roll", 1,
         1},
        {"Plastic Cards", "CR80 Cards", "CR80 Card 3.375 x 2.125 in, Landscape", 1, 1},
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.product);
        ++made;
        const auto stock = standard->getLabelData(c.product);
        ASSERT_TRUE(stock);
        auto dialog = open(c.group, c.category, c.product);
        EXPECT_EQ(dialog->getCurrentTemplate().writeObject(), stock->writeObject());
        dialog->cmdCreate_Click();
        ASSERT_TRUE(dialog->getExitStatus());
        ASSERT_EQ(documentWindows().size(), 2 * made - 1); // each earlier one opened again too
        frmOUDoc *window = documentWindows().back();
        EXPECT_TRUE(window->document()->getCaption().startsWith(QString(c.group) + " - "));
        EXPECT_TRUE(window->isNewDocument());
        EXPECT_EQ(main->documentArea()->activeSubWindow(), window->subWindow());
        const auto pages = window->document()->getPageSettings();
        EXPECT_EQ(pages->getDocumentGroup(), c.group);
        const auto stockMade = pages->getTemplateInfo();
        EXPECT_EQ(stockMade->getColumns(), c.across);
        EXPECT_EQ(stockMade->getRows(), c.down);
        for (const auto &[mine, theirs] :
             {std::pair{stockMade->getPageWidth(), stock->getPageWidth()},
              {stockMade->getPageHeight(), stock->getPageHeight()},
              {stockMade->getLeftMargin(), stock->getLeftMargin()},
              {stockMade->getTopMargin(), stock->getTopMargin()},
              {stockMade->getColumnSeparation(), stock->getColumnSeparation()},
              {stockMade->getRowSeparation(), stock->getRowSeparation()},
              {pages->getDocumentWidth(), stock->getOutlineObject()->getLabelWidth()},
              {pages->getDocumentHeight(), stock->getOutlineObject()->getLabelHeight()}})
            EXPECT_EQ(mine, theirs);
        EXPECT_EQ(stockMade->writeObject(), stock->writeObject()); // shape, corners and cutouts too
        EXPECT_EQ(window->document()->getDocumentSettings()->getDisplayUnit(), 1);
        EXPECT_FALSE(window->document()->getDocumentSettings()->getDoubleSided());
        // The choices are proposed next time.
        const auto preferences = modMisc::getPreferences();
        EXPECT_EQ(preferences->getDocumentGroup(), c.group);
        EXPECT_EQ(preferences->getCategoryName(), c.category);
        EXPECT_EQ(preferences->getProductName(), c.product);

        // Saved as a document file and opened again, the stock is the catalogue's.
        clsLBWFile file;
        std::shared_ptr<clsDocument> document = window->document();
        file.setDocumentData(document);
        const QString path = folder.filePath(QStringLiteral("new %1.lbw").arg(made));
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, file.writeObject()));
        frmOUDoc *reopened = modDocumentOpener::openFile(path);
        ASSERT_TRUE(reopened);
        EXPECT_NE(reopened->document(), document);
        EXPECT_EQ(reopened->document()->getPageSettings()->getTemplateInfo()->writeObject(),
                  stock->writeObject());
        EXPECT_EQ(reopened->document()->getPageSettings()->getDocumentGroup(), c.group);
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(NewDocument, GroupsRememberTheirChoiceAndNameTheirLibrary) {
    // A preferred group that is gone: the first group, still with the preferred names.
    auto dialog =
        open("Gone", "A4 Address Labels", "A4 Address Labels 63.5 x 38.1 mm, 21 per Sheet (L7160)");
    EXPECT_EQ(groups(*dialog)->currentRow(), 0);
    EXPECT_EQ(dialog->getCurrentGroup(), "A4 Sheets");
    EXPECT_EQ(dialog->getCurrentTemplate().getProductName(),
              "A4 Address Labels 63.5 x 38.1 mm, 21 per Sheet (L7160)");
    auto *chooser = child<ucLabel>(*dialog, "ucLabelDB");
    auto *products = child<QComboBox>(*chooser, "cboProduct");
    pick(products, "A4 Address Labels 99.1 x 38.1 mm, 14 per Sheet (L7163)");
    EXPECT_EQ(dialog->getCurrentTemplate().getProductName(),
              "A4 Address Labels 99.1 x 38.1 mm, 14 per Sheet (L7163)");

    // Another group, not visited yet, starts at its first entries; coming back restores.
    groups(*dialog)->setCurrentRow(groups(*dialog)->row(
        groups(*dialog)->findItems("US Letter Sheets", Qt::MatchExactly).first()));
    EXPECT_EQ(dialog->getCurrentGroup(), "US Letter Sheets");
    EXPECT_EQ(chooser->getCategoryName(), ""); // "All Products"
    EXPECT_EQ(chooser->getProductName(), products->itemText(0));
    EXPECT_EQ(dialog->getTemplateBase(), 0);
    groups(*dialog)->setCurrentRow(0);
    EXPECT_EQ(dialog->getCurrentTemplate().getProductName(),
              "A4 Address Labels 99.1 x 38.1 mm, 14 per Sheet (L7163)");

    // "Custom Templates" is the custom library.
    const int customRow = groups(*dialog)->row(
        groups(*dialog)->findItems("Custom Templates", Qt::MatchExactly).first());
    groups(*dialog)->setCurrentRow(customRow);
    EXPECT_EQ(dialog->getTemplateBase(), 1);
    EXPECT_EQ(dialog->getCurrentTemplate().getProductName(), "Custom Template1");
}

// A product's whole name shows in its box whichever group the dialog opened on: a short name
// remembered from the custom library does not leave the catalogue's long names cut.
TEST_F(NewDocument, TheProductBoxShowsWholeNamesAfterTheGroupChanges) {
    auto dialog = open("Custom Templates", "Custom Templates", "Custom Template1");
    dialog->show();
    QCoreApplication::processEvents();
    auto *products = child<QComboBox>(*child<ucLabel>(*dialog, "ucLabelDB"), "cboProduct");
    groups(*dialog)->setCurrentRow(0); // "A4 Sheets"
    QCoreApplication::processEvents();
    ASSERT_GT(products->count(), 1);
    QComboBox whole; // a box of the same names, as wide as they need
    whole.setFont(products->font());
    for (int i = 0; i < products->count(); ++i) whole.addItem(products->itemText(i));
    const int needed = whole.sizeHint().width();
    // Laid out again for the names now listed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return products->width() >= needed; }, lwtest::kStateWaitMs))
        << products->width() << " of " << needed << " for "
        << products->currentText().toStdString();
}

TEST_F(NewDocument, TheUnitChangesOnlyTheCaptions) {
    auto dialog = open("US Letter Sheets", "Letter Address Labels", kSheet30);
    EXPECT_EQ(caption(*dialog, "lblWidth"), "2.63 in");
    EXPECT_EQ(caption(*dialog, "lblHeight"), "1 in");
    EXPECT_EQ(caption(*dialog, "lblPageSize"), "8.5 in x 11 in");
    const QString before = dialog->getCurrentTemplate().writeObject();
    child<ucMeasuringUnit>(*dialog, "ucMeasuringUnit1")->setMeasuringUnit(3);
    EXPECT_EQ(caption(*dialog, "lblPageSize"), "215.9 mm x 279.4 mm");
    EXPECT_EQ(caption(*dialog, "lblWidth"), "66.68 mm");
    EXPECT_EQ(dialog->getCurrentTemplate().writeObject(), before);
    dialog->cmdCreate_Click();
    EXPECT_EQ(documentWindows().back()->document()->getDocumentSettings()->getDisplayUnit(), 3);
    EXPECT_EQ(modMisc::getPreferences()->getMeasuringUnit(), 3);
}

TEST_F(NewDocument, CancelOrARefusedWindowMakesNothingAndTwoSidesPrintBoth) {
    const auto preferences = modMisc::getPreferences();
    preferences->setProductName("as before");
    // Cancel through the launcher: nothing made, nothing remembered.
    answer<frmNewScratchDocument>([](frmNewScratchDocument &d) { d.cmdCancel_Click(); });
    EXPECT_FALSE(modTemplateDialogs::showNewDocumentDialog());
    EXPECT_TRUE(documentWindows().empty());
    EXPECT_EQ(preferences->getProductName(), "as before");
    // No main window to show a new window in: the dialog stays for another try.
    modMain::setMainForm(nullptr);
    DocumentEditor::setDocumentArea(nullptr);
    auto dialog = open("US Letter Sheets", "Letter Address Labels", kSheet30);
    dialog->cmdCreate_Click();
    EXPECT_FALSE(dialog->getExitStatus());
    EXPECT_EQ(preferences->getProductName(), "as before");
    EXPECT_TRUE(documentWindows().empty());
    modDocWindowSetup::setDocumentArea(main->documentArea());
    modMain::setMainForm(main.get());
    child<QCheckBox>(*dialog, "chkDoubleSided")->setChecked(true);
    dialog->cmdCreate_Click();
    ASSERT_TRUE(dialog->getExitStatus());
    const auto document = documentWindows().back()->document();
    EXPECT_TRUE(document->getDocumentSettings()->getDoubleSided());
    EXPECT_EQ(document->getPrinterSettings()->getPrintSide(), 2);
}

TEST_F(NewDocument, ACustomisedStockGoesToTheDocumentOnlyOrIntoTheCustomLibrary) {
    // Not stored: the document gets the customised size, chooser and preferences keep the
    // product it started from.
    auto dialog = open("US Letter Sheets", "Letter Address Labels", kSheet30);
    answer<frmLabelProduct>([](frmLabelProduct &product) {
        type(child<ucTextbox>(product, "txt_labelwidth"), 2500);
        product.cmdOk_Click();
    });
    dialog->cmdCustomize_Click();
    EXPECT_EQ(dialog->getCurrentTemplate().getOutlineObject()->getLabelWidth(), 2500);
    EXPECT_EQ(caption(*dialog, "lblWidth"), "2.5 in");
    dialog->cmdCreate_Click();
    EXPECT_EQ(documentWindows().back()->document()->getPageSettings()->getDocumentWidth(), 2500);
    EXPECT_EQ(modMisc::getPreferences()->getProductName(), kSheet30);
    EXPECT_FALSE(custom->isProductPresent(kSheet30));

    // Stored: the custom library holds it under the typed name and the chooser shows it there.
    auto second = open("US Letter Sheets", "Letter Address Labels", kSheet30);
    answer<frmLabelProduct>([](frmLabelProduct &product) {
        child<QLineEdit>(product, "txtName")->setText("  My 30-up  ");
        type(child<ucTextbox>(product, "txt_labelheight"), 1050); // ten still fit down
        child<QCheckBox>(product, "chkAddToCustom")->setChecked(true);
        product.cmdOk_Click();
    });
    second->cmdCustomize_Click();
    ASSERT_TRUE(custom->isProductPresent("My 30-up"));
    EXPECT_EQ(second->getCurrentGroup(), "Custom Templates");
    EXPECT_EQ(groups(*second)->currentItem()->text(), "Custom Templates");
    EXPECT_EQ(second->getTemplateBase(), 1);
    EXPECT_EQ(child<ucLabel>(*second, "ucLabelDB")->getProductName(), "My 30-up");
    EXPECT_EQ(second->getCurrentTemplate().getOutlineObject()->getLabelHeight(), 1050);
    EXPECT_EQ(second->getCurrentTemplate().getColumns(), 3);
    second->cmdCreate_Click();
    EXPECT_EQ(modMisc::getPreferences()->getDocumentGroup(), "Custom Templates");
    EXPECT_EQ(modMisc::getPreferences()->getProductName(), "My 30-up");
}
} // namespace
