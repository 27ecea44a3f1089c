// The colours of the 2D barcode dialog, and the pictures of both dialogs: every page of the 2D
// barcode dialog shows something of its own, and the chooser shows its rows. With
// LW_SCREENSHOT_DIR set (tools/screenshots) the pictures are saved there for review.
#include "Barcode2dDialogSupport.h"

#include "document/IPropertyEditor.h"
#include "lwdesigner/controls/frmColors.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "platform/uiwidgets/modIcons.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
using b2dtest::barcodeOf;
using dialogtest::click;

using Barcode2dColors = b2dtest::Barcode2dFixture;
using Barcode2dPictures = b2dtest::Barcode2dFixture;

// A colour chosen changes the swatch only; OK stores it. Cancel in the colour dialog keeps the
// colour; clearing Transparent shows the swatch with the colour it had.
TEST_F(Barcode2dColors, ASwatchChangesTheBarcodeOnlyOnOk) {
    const auto object = b2dtest::barcodeObject(0, "COLOUR");
    // The starting colour is set by hand so the check after the dialog closes can tell a kept
    // colour from one overwritten on the way.
    barcodeOf(object)->setBackColor(0x00FFFF);
    place(object);
    // Cancel has to come first: both rounds share one object, and after OK its fore colour is
    // 0xFF0000, so the check for 0 inside the dialog would fail in a later round.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The lambda is handed over before the dialog opens; it runs while editObjectProperties
        // below is waiting for the dialog to close.
        answer([&](QDialog &d) {
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
            modDialogs::setColorsDialogRunner([](frmColors &colors) {
                QTest::mouseClick(colors.basicCell(22), Qt::LeftButton); // 0000FF
                QTest::mouseClick(colors.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            });
            QTest::mouseClick(d.findChild<QWidget *>("picBarcodeForeColor"), Qt::LeftButton);
            // The runner is replaced between the two swatch clicks, so the first colour dialog
            // ends with OK and this one with Cancel.
            modDialogs::setColorsDialogRunner([](frmColors &colors) { colors.reject(); });
            QTest::mouseClick(d.findChild<QWidget *>("picBarcodeBackColor"), Qt::LeftButton);
            auto *transparent = d.findChild<QCheckBox *>("chkBackTransparent");
            // Two clicks turn the box over and back, so it ends in the state it started in.
            transparent->click();
            transparent->click();
            EXPECT_TRUE(d.findChild<QWidget *>("picBarcodeBackColor")->isVisibleTo(&d));
            EXPECT_EQ(barcodeOf(object)->getForeColor(), 0u);
            click(d, ok ? "cmdOk" : "cmdCancel");
        });
        EXPECT_EQ(modPropertyOpeners::editObjectProperties(
                      document, object, modChangeRecords::propertyDialogRecords()),
                  ok);
        // The runner is set outside the fixture's object, so it is emptied here to keep this
        // lambda from answering later colour dialogs.
        modDialogs::setColorsDialogRunner({});
        // The stored number holds red in its low byte: the cell noted as 0000FF, pure blue, comes
        // back as 0xFF0000.
        EXPECT_EQ(barcodeOf(object)->getForeColor(), ok ? 0xFF0000u : 0u);
        EXPECT_EQ(barcodeOf(object)->getBackColor(), 0x00FFFF);
    }
}

TEST_F(Barcode2dPictures, EveryPageShowsSomethingOfItsOwn) {
    modIcons::installIconTheme();
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    for (const int codeType : {0, 1}) {
        auto object = b2dtest::barcodeObject(codeType, "Labelwright");
        place(object);
        const auto editor = object->getPropertyEditor();
        // The dialog is the editor seen through another base class; the editor owns it, so this
        // pointer is good only within this round of the loop.
        auto *dialog = dynamic_cast<QDialog *>(editor.get());
        ASSERT_TRUE(dialog);
        editor->setDocument(document);
        editor->setOriginalObject(object);
        editor->hideApply(false);
        dialog->show();
        auto *tabs = dialog->findChild<QTabWidget *>("SSTab1");
        ASSERT_TRUE(tabs);
        ASSERT_EQ(tabs->count(), 4);
        QList<QImage> pages;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            dialog->adjustSize();
            pages << dialog->grab().toImage();
        }
        // Page 0 is the reference: pages 1 to 3 must each differ from its picture.
        for (int i = 1; i < pages.size(); ++i) EXPECT_NE(pages[i], pages[0]) << i;
        // An empty folder name stops the loop before its first round, so a plain run writes no
        // files.
        for (int i = 0; i < pages.size() && !shots.isEmpty(); ++i) {
            // Drops the shortcut marker and the spaces for the file name: a tab text "&Some Page"
            // would give "somepage".
            const QString name = tabs->tabText(i).remove('&').remove(' ').toLower();
            EXPECT_TRUE(pages[i].save(
                QString("%1/frmBarcode2d-%2-%3.png").arg(shots).arg(codeType).arg(name)));
        }
        dialog->hide();
        editor->unload();
    }
    frmInsertSpecialChar chooser;
    chooser.show();
    const QImage picture = chooser.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    chooser.hide();
    if (!shots.isEmpty()) {
        EXPECT_TRUE(picture.save(shots + "/frmInsertSpecialChar.png"));
    }
}
} // namespace
