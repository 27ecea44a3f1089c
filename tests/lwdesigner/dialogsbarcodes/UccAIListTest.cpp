// The application-identifier list: which row it opens on, what OK, a double click, Cancel and
// dragging with the button held choose, and the preferred AI it keeps.
#include "UccAITableFixture.h"

#include "barcode/object/modBarcodeClasses.h"
#include "database/widgets/FlexGrid.h"
#include "foundation/modFilePaths.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIList.h"
#include "lwdesigner/dialogs/barcodes/modDialogsBarcodes.h"

#include "TestSupport.h"

#include <QFile>
#include <QMouseEvent>
#include <QTest>

namespace {
using aifixture::UccAITableTest;
using UccAIList = UccAITableTest;

QString currentAI(const frmUccAIList &list) {
    return list.ui.msgAI->textMatrix(list.ui.msgAI->row(), 0);
}

void dragOver(frmUccAIList &list, int row) {
    FlexGrid *grid = list.ui.msgAI;
    const QRect cell = grid->visualRect(grid->model()->index(grid->viewRow(row), 0));
    // Row 0 is the header, above the cells: a point above the first cell.
    const QPoint at = row == 0 ? QPoint(5, -5) : cell.center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
}
} // namespace

TEST_F(UccAIList, OpensOnTheStartingAIOrElseOnTheFirstIdentifier) {
    struct Case {
        const char *start;
        const char *selected;
    };
    const Case cases[] = {
        {"310y", "310y"},                           // a decimal family in its table form
        {"23x", "23x"},   {"10", "10"}, {"", "00"}, // nothing given: the SSCC
        {"99", "00"},                               // not in the table: row 1, never the header
        {"3102", "00"},                             // a written AI is not its table form
    };
    for (const Case &c : cases) {
        frmUccAIList list;
        list.initializeUI(c.start);
        EXPECT_EQ(list.ui.msgAI->rows(), 7) << c.start;
        EXPECT_EQ(list.ui.msgAI->textMatrix(0, 0), "AI");
        EXPECT_EQ(list.ui.msgAI->textMatrix(0, 1), "Description");
        EXPECT_EQ(currentAI(list), c.selected) << c.start;
        EXPECT_GE(list.ui.msgAI->row(), 1) << c.start;
    }
}

TEST_F(UccAIList, OkTakesTheRowAndKeepsItAsThePreferredAI) {
    // OK on an unknown starting AI takes the first identifier offered, never the header "AI".
    runner->addAnswer([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
    });
    EXPECT_EQ(modDialogsBarcodes::showUccAIListDialog("99"), "00");
    EXPECT_EQ(preferredAI(), "00");

    // A double click on a row returns that row's AI as the table stores it.
    runner->addAnswer([](QDialog &dialog) {
        auto &list = static_cast<frmUccAIList &>(dialog);
        FlexGrid *grid = list.ui.msgAI;
        const QRect cell = grid->visualRect(grid->model()->index(grid->viewRow(6), 0));
        // A user's double click: a click, then the second press that makes it double.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(modDialogsBarcodes::showUccAIListDialog("10"), "310y");
    EXPECT_EQ(preferredAI(), "310y");
}

TEST_F(UccAIList, CancelClosingAndTheHeaderRowChooseNothing) {
    modMisc::getPreferences()->setAI("21");
    runner->addAnswer([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(modDialogsBarcodes::showUccAIListDialog("10"), "");
    runner->addAnswer([](QDialog &dialog) { dialog.close(); });
    EXPECT_EQ(modDialogsBarcodes::showUccAIListDialog("10"), "");
    EXPECT_EQ(preferredAI(), "21");

    // OK with the header row current: the dialog stays open, nothing is chosen or saved.
    frmUccAIList list;
    list.initializeUI("10");
    list.ui.msgAI->setRow(0);
    list.show();
    QTest::mouseClick(list.ui.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(list.isOkClicked());
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(preferredAI(), "21");
}

TEST_F(UccAIList, WithoutATableNothingCanBeChosen) {
    modMisc::releaseUccAIDB();
    modMisc::getPreferences()->setAI("21");
    frmUccAIList list;
    list.initializeUI("10");
    EXPECT_EQ(list.ui.msgAI->rows(), 2);
    list.show();
    list.ui.msgAI->setRow(1);
    QTest::mouseClick(list.ui.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(list.isOkClicked());
    EXPECT_EQ(preferredAI(), "21");
}

TEST_F(UccAIList, DraggingWithTheButtonHeldFollowsTheDataRows) {
    frmUccAIList list;
    list.resize(520, 380);
    list.initializeUI("10");
    list.show();
    ASSERT_EQ(currentAI(list), "10");
    dragOver(list, 0);
    EXPECT_EQ(currentAI(list), "10");
    dragOver(list, 5);
    EXPECT_EQ(currentAI(list), "23x");
    EXPECT_EQ(list.ui.msgAI->colSel(), 1);
}

TEST_F(UccAIList, HelpOpensItsTopic) {
    frmUccAIList list;
    QTest::mouseClick(list.ui.cmdHelp, Qt::LeftButton);
    EXPECT_EQ(helpAsked, std::vector<int>{60});
    EXPECT_TRUE(QFile::exists(lwtest::sourceDir() + "/data/Data/Help/60.html"));
}

TEST(UccAIListOfTheShippedTable, OffersGs1sIdentifiersAndScrollsToTheStartingOne) {
    // The Data folder as start-up prepares it, with the table the build made.
    ASSERT_TRUE(modFilePaths::prepareDataFolder());
    modBarcodeClasses::registerBarcodeClasses();
    ASSERT_TRUE(modMisc::createUccAIDB());
    {
        frmUccAIList list;
        list.resize(520, 380);
        list.show();
        list.initializeUI("310y");
        FlexGrid *grid = list.ui.msgAI;
        EXPECT_GT(grid->rows(), 200);
        EXPECT_EQ(currentAI(list), "310y");
        EXPECT_EQ(grid->textMatrix(grid->row(), 1), "NET WEIGHT (kg)");
        aifixture::saveScreenshot(list, "frmUccAIList");
        // The rows are the table's own forms: decimal families once, as "y"; AI 235 by itself.
        QStringList ais;
        for (int row = 1; row < grid->rows(); ++row) ais << grid->textMatrix(row, 0);
        EXPECT_TRUE(ais.contains("235"));
        EXPECT_FALSE(ais.contains("3102"));
        EXPECT_EQ(ais.first(), "00");
        // A starting AI far down the list is the first row in view.
        list.initializeUI("410");
        EXPECT_EQ(currentAI(list), "410");
        EXPECT_GT(grid->row(), 60);
        EXPECT_EQ(grid->topRow(), grid->row());
    }
    modMisc::releaseUccAIDB();
}
