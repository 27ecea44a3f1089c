// What OK does beyond the data check: the dialog's settings become the defaults of new barcodes,
// unsound counter settings are put to the user, and Enter in a special-character box is OK.
#include "BarcodeDialogFixture.h"
#include "document/IPropertyEditor.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {
using barcodetest::BarcodeDialogFixture;

// Each test builds a barcode with the fixture, lets its property dialog load it, ends the dialog
// and then reads the stored object or the shared preferences. The first test primes the dialog
// itself, so it also unloads the editor. The others place the object in a document and run the
// whole opener; their script goes to answer() beforehand, because editObjectProperties returns
// only when the dialog has been dealt with.
class BarcodeOk : public BarcodeDialogFixture {};

TEST_F(BarcodeOk, OkKeepsTheSettingsAsTheDefaultsOfNewBarcodes) {
    auto object = barcodeObject(2); // EAN 13, to leave its add-on behind
    auto barcode = barcodeOf(object);
    barcode->getBarcodeProperties()->setEan13Ext(2);
    barcode->getBarcodeProperties()->setBarReduction(12);
    barcode->getBarcodeProperties()->setForeColor(0x0000FF);
    barcode->getBarcodeProperties()->setBackColor(0x00FF00);
    auto &d = prime(object);
    pickSymbology(d, 5); // CODE 39: no add-on list
    typeFixed(d, 5, QStringLiteral("ABC"));
    auto *ratio = d.findChild<QComboBox *>("cboBarRatio");
    // The list's item data is the ratio times ten: 25 picks 2.5 : 1, which the preferences return
    // as 2.5.
    ratio->setCurrentIndex(ratio->findData(25));
    d.findChild<QCheckBox *>("chkBackTransparent")->click();
    dialogtest::click(d, "cmdOk");
    ASSERT_TRUE(object->getPropertyEditor()->isAccepted());
    const auto preferences = modMisc::getPreferences();
    EXPECT_EQ(preferences->getBarcodeType(), 5);
    // The barcode came in with add-on 2, but CODE 39 offers none, so the default becomes 0 and not
    // the value left over from EAN 13.
    EXPECT_EQ(preferences->getEan13Ext(), 0);
    EXPECT_DOUBLE_EQ(preferences->getBarRatio(), 2.5);
    EXPECT_DOUBLE_EQ(preferences->getBarReduction(), 12.0);
    EXPECT_EQ(preferences->getForegroundColor(), 0x0000FF);
    // The colour of the hidden background box, not the transparent marker.
    EXPECT_EQ(preferences->getBackgroundColor(), 0x00FF00);
    object->getPropertyEditor()->unload();
}

TEST_F(BarcodeOk, UnsoundCounterSettingsAreAskedAboutAndNoKeepsTheDialogOpen) {
    for (const int reply : {ui::IDNO, ui::IDYES}) {
        // A new document and barcode for each reply, so that nothing done under the first answer
        // reaches the second round.
        document = newDocument();
        auto object = barcodeObject(5, 2);
        // Source 2 is the counter, and its start of 0 in place of the fixture's 5 is what makes OK
        // ask.
        barcodeOf(object)->getVariableData()->getSerialDataProperties()->setStart("0");
        place(object);
        bool stillOpen = false;
        answer([&](QDialog &d) {
            // Clearing first makes the count of one below cover the click on OK alone; the reply
            // must be queued before that click asks for it.
            messages->clear();
            messages->queueAnswer(reply);
            dialogtest::click(d, "cmdOk");
            // Noted before Cancel, which closes the dialog that No left open; without that click
            // the opener would go on waiting.
            stillOpen = d.isVisible();
            if (stillOpen) dialogtest::click(d, "cmdCancel");
        });
        const bool accepted = modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, "Invalid Serial Data");
        EXPECT_EQ(accepted, reply == ui::IDYES);
        EXPECT_EQ(stillOpen, reply == ui::IDNO);
    }
}

TEST_F(BarcodeOk, EnterInASpecialCharacterBoxIsOk) {
    for (const int codeType : {8, 14, 18}) {
        document = newDocument();
        auto object = barcodeObject(codeType);
        place(object);
        answer([&](QDialog &d) {
            typeFixed(d, codeType, QStringLiteral("XY"));
            // The search starts at the code type's own frame, so the box found belongs to this
            // symbology's editor.
            auto *box = d.findChild<QWidget *>(QStringLiteral("fraFixedData%1").arg(codeType))
                            ->findChild<ucSCBox *>();
            // The signal is emitted directly, so this checks what the dialog does with it and not
            // how the box handles the key.
            emit box->enterPressed();
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()))
            << codeType;
        EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(), "XY");
    }
}

// The stored data is where Ctrl+Z in a special-character box stops: it takes back what the user
// typed, never the data the dialog opened with.
TEST_F(BarcodeOk, UndoInASpecialCharacterBoxStopsAtTheStoredData) {
    auto object = barcodeObject(8);
    barcodeOf(object)->getVariableData()->setFixedInputData("AB[[FNC1]]C");
    place(object);
    answer([&](QDialog &d) {
        auto *box = d.findChild<QWidget *>(QStringLiteral("fraFixedData8"))->findChild<ucSCBox *>();
        box->box()->setFocus();
        // Ctrl+End puts the caret behind the C, so the 9 makes "AB[[FNC1]]C9".
        QTest::keyClick(box->box(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box->box(), "9");
        QTest::keyClick(box->box(), Qt::Key_Z, Qt::ControlModifier);
        // The first undo removes the 9; this second one has nothing typed left to take back and
        // must leave the loaded data alone.
        QTest::keyClick(box->box(), Qt::Key_Z, Qt::ControlModifier);
        dialogtest::click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(), "AB[[FNC1]]C");
}
} // namespace
