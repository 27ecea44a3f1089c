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
#include "lwdesigner/common/modIcons.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/ui/templates/frmPageSettings.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "print/clsPrinterSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace tplui;

namespace {
const QString kSheet30 =
    QStringLiteral("Letter Address Labels 1 x 2-5/8 in, 30 per Sheet (5160, 8160)");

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

// A label that had no width gives no ratio: its objects keep their width, and the new page
// settings are still recorded and the document marked.
TEST_F(PageSettings, AnOldLabelWithoutWidthStillEndsInAnUndoRecordAndASaveMark) {
    document->getPageSettings()->setDocumentDimensions(0, 2000);
    answerWith(3500, 4000, "cmdOk");
    ASSERT_TRUE(modTemplateDialogs::showPageSetupDialog(document));
    EXPECT_EQ(document->getPageSettings()->getDocumentWidth(), 3500);
    EXPECT_EQ(object->getLabelWidth(), 1000);
    EXPECT_EQ(object->getLabelXPos(), 100);
    EXPECT_EQ(object->getLabelHeight(), 800);
    EXPECT_EQ(document->getDocumentHistory()->getPreviousOperationType(), 9);
    EXPECT_TRUE(document->getDocumentHistory()->needToSave());
    // And a new size of 0 does not collapse them either.
    answerWith(0, -1, "cmdOk");
    ASSERT_TRUE(modTemplateDialogs::showPageSetupDialog(document));
    EXPECT_EQ(object->getLabelWidth(), 1000);
    EXPECT_EQ(document->getDocumentHistory()->getBackwardHistoryCount(), 2);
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
    const auto stock = standard->getLabelData(kSheet30);
    ASSERT_TRUE(stock);
    document->getPageSettings()->setTemplateInfo(stock.get());
    document->getDocumentSettings()->setDisplayUnit(1);
    frmPageSettings dialog;
    dialog.setDocumentData(document);
    dialog.setPageSetting(document->getPageSettings().get());
    dialog.adjustSize();
    dialog.show();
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
} // namespace
