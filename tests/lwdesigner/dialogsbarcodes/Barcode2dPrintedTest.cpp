// 2D barcodes made through the dialog, as a user inserts them on a label (the data typed, a
// control character taken from the special-character chooser), saved and printed to PDF by the
// print program: zxing-cpp reads both symbols from the printed page and libdmtx the Data Matrix
// one, back to the data typed.
#include "Barcode2dDialogSupport.h"
#include "Barcode2dTestSupport.h"
#include "PrintedLabel.h"

#include "database/widgets/FlexGrid.h"
#include "document/clsDocumentSettings.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "objects/clsVariableData.h"
#include "samples/modSampleDocuments.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {
using b2dtest::pick;
using b2dtest::typeData;
using dialogtest::click;

using Barcode2dPrinted = b2dtest::Barcode2dFixture;

// Chooses the row of the mnemonic in the special-character chooser and inserts it.
void chooseSpecialChar(QDialog &chooserDialog, const QString &mnemonic) {
    auto &chooser = static_cast<frmInsertSpecialChar &>(chooserDialog);
    FlexGrid &grid = *chooser.grid();
    for (int row = 1; row < grid.rows(); ++row) {
        if (grid.textMatrix(row, 0) != mnemonic) continue;
        const QModelIndex index = grid.model()->index(grid.viewRow(row), grid.viewColumn(0));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        break;
    }
    click(chooserDialog, "cmdInsert");
}

TEST_F(Barcode2dPrinted, SymbolsMadeInTheDialogPrintAndReadBackToTheirData) {
    document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 3000), QString());
    ASSERT_TRUE(document);
    document->getDocumentSettings()->setDisplayUnit(0); // mils

    // PDF417 at (200, 300), ECC level 3 and four data columns; Data Matrix at (200, 1700) with
    // a GS between its two parts, twelve codewords: a 16 x 16 symbol (the zxing-cpp here did not
    // find the 8 x 32 rectangle of ten codewords on the page, which libdmtx read).
    const auto pdf = b2dtest::barcodeObject(0, QString());
    runner->addAnswer([&](QDialog &d) {
        typeData(d, "Labelwright 2D / PDF417 #0042");
        pick(d, "cboEccLevel", 4);
        pick(d, "cboDataCols", 4);
        click(d, "cmdOk");
    });
    ASSERT_TRUE(
        modPropertyOpeners::insertObject(document, pdf, modChangeRecords::propertyDialogRecords()));
    const auto matrix = b2dtest::barcodeObject(0, QString());
    b2dtest::barcodeOf(matrix)->setTop(1700);
    runner->addAnswer([&](QDialog &d) {
        pick(d, "lstSymbology", 1);
        typeData(d, "LOT");
        runner->addAnswer([](QDialog &chooser) { chooseSpecialChar(chooser, "GS"); });
        d.findChild<ucSCBox *>("ucSCFixedData")->button()->click();
        typeData(d, "A17-2026/7");
        click(d, "cmdOk");
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, matrix,
                                                 modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(b2dtest::barcodeOf(matrix)->getVariableData()->getFixedInputData(),
              "LOT[[GS]]A17-2026/7");
    EXPECT_EQ(runner->shownDialogs(),
              QStringList({"frmBarcode2d", "frmBarcode2d", "frmInsertSpecialChar"}));

    // Saved as the designer saves it and printed by the print program to its PDF printer.
    const QImage page = printtest::printFirstPage(document, folder, 300);
    ASSERT_FALSE(page.isNull());
    // For review: the printed label, with LW_SCREENSHOT_DIR set (tools/screenshots).
    if (const QString keep = qEnvironmentVariable("LW_SCREENSHOT_DIR"); !keep.isEmpty())
        page.copy(0, 0, 4000 * 300 / 1000, 3000 * 300 / 1000).save(keep + "/barcode2d-printed.png");

    // Each symbol from its own part of the page (300 pixels an inch).
    const QImage top = page.copy(0, 0, page.width(), 1500 * 300 / 1000);
    const QImage bottom = page.copy(0, 1500 * 300 / 1000, page.width(), 1300 * 300 / 1000);
    EXPECT_EQ(bctest::readWithZxing(top, true).bytes, QByteArray("Labelwright 2D / PDF417 #0042"));
    const QByteArray lot = QByteArray("LOT\x1d") + "A17-2026/7";
    EXPECT_EQ(bctest::readWithZxing(bottom, false).bytes, lot);
    EXPECT_EQ(bctest::readDataMatrixWithDmtx(bottom), lot);
    // The error-correction level chosen in the dialog is the one in the printed symbol.
    EXPECT_EQ(bctest::readWithZxing(top, true).ecLevel, "3");
}
} // namespace
