// The UCC/EAN 128 Data dialog: how an element is shown and composed again for the kinds of AI
// (fixed length with a check digit, alphanumeric, a lot family, a decimal family), the range of
// the lot or decimal digit, the read-only check character, the checks at OK and choosing
// another AI from the list.
#include "UccAITableFixture.h"

#include "barcode/object/clsBarcode.h"
#include "database/widgets/FlexGrid.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIData.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIList.h"

#include "WaitBounds.h"

#include <QLineEdit>
#include <QTest>

namespace {
using aifixture::UccAITableTest;
using UccAIDataDialog = UccAITableTest;

QLineEdit *dataBox(frmUccAIData &dialog) {
    return dialog.ui.ucftUcc128->findChild<QLineEdit *>();
}

// OK pressed as a user would; the element the dialog then hands back.
QString pressOk(frmUccAIData &dialog) {
    QTest::mouseClick(dialog.ui.cmdOK, Qt::LeftButton);
    return dialog.getExitStatus() ? dialog.getBarcodeData() : QStringLiteral("<not accepted>");
}

// Answers the AI list by choosing the row that holds the AI.
common::ScriptedDialogRunner::Answer chooseAI(const QString &ai) {
    return [ai](QDialog &dialog) {
        auto &list = static_cast<frmUccAIList &>(dialog);
        for (int row = 1; row < list.ui.msgAI->rows(); ++row)
            if (list.ui.msgAI->textMatrix(row, 0) == ai) list.ui.msgAI->setRow(row);
        QTest::mouseClick(list.ui.cmdOk, Qt::LeftButton);
    };
}
} // namespace

TEST_F(UccAIDataDialog, ShowsEachKindOfAIWithItsFormat) {
    struct Case {
        const char *element;
        const char *shownAI;
        bool digitShown;
        bool digitReadOnly;
        const char *digit;
        const char *data;
        const char *format;
        int maxLength;
        const char *check; // "" when no check character is shown
    };
    const Case cases[] = {
        {"(00)106141412345678908", "00", false, false, "", "10614141234567890",
         "Len: 17 digits + data check digit\r\nCharacter set: 0 to 9", 17, "8"},
        {"(10)ABC123", "10", false, false, "", "ABC123",
         "Len: 1 to 20 chars\r\nCharacter set: Alphanumeric and some punctuation", 20, ""},
        {"(21)XYZ", "21", false, false, "", "XYZ",
         "Len: 1 to 20 chars\r\nCharacter set: Alphanumeric and some punctuation", 20, ""},
        // A lot family: the digit follows the data's length (7 characters give 3).
        {"(233)1234567", "23", true, true, "3", "1234567",
         "Len: 1 to 19 digits\r\nCharacter set: 0 to 9", 19, ""},
        // A decimal family: the digit is the one written in the element.
        {"(3102)001234", "310", true, false, "2", "001234",
         "Len: 6 digits\r\nCharacter set: 0 to 9", 6, ""},
    };
    for (const Case &c : cases) {
        frmUccAIData dialog;
        dialog.setBarcodeData(c.element);
        EXPECT_EQ(dialog.ui.lblApplicationIdentifier->text(), c.shownAI) << c.element;
        if (QString(c.element).startsWith("(310"))
            aifixture::saveScreenshot(dialog, "frmUccAIData");
        EXPECT_EQ(!dialog.ui.txtLotOrDecimal->isHidden(), c.digitShown) << c.element;
        if (c.digitShown) {
            EXPECT_EQ(dialog.ui.txtLotOrDecimal->isReadOnly(), c.digitReadOnly) << c.element;
            EXPECT_EQ(dialog.ui.txtLotOrDecimal->text(), c.digit) << c.element;
        }
        EXPECT_EQ(dialog.ui.ucftUcc128->getText(), c.data) << c.element;
        EXPECT_EQ(dialog.ui.lblTagData1_2->text(), c.format) << c.element;
        EXPECT_EQ(dialog.ui.ucftUcc128->lbwMaxLength(), c.maxLength) << c.element;
        EXPECT_EQ(!dialog.ui.txtDataCheckChar->isHidden(), *c.check != 0) << c.element;
        if (*c.check) {
            EXPECT_EQ(dialog.ui.txtDataCheckChar->text(), c.check) << c.element;
        }
        // OK without a change gives back the very element.
        EXPECT_EQ(pressOk(dialog), c.element);
    }
}

TEST_F(UccAIDataDialog, CheckCharacterIsComputedAndCannotBeTyped) {
    frmUccAIData dialog;
    // A wrong stored check digit is replaced by the computed one.
    dialog.setBarcodeData("(00)106141412345678901");
    EXPECT_EQ(dialog.ui.txtDataCheckChar->text(), "8");
    EXPECT_TRUE(dialog.ui.txtDataCheckChar->isReadOnly());
    QTest::keyClicks(dialog.ui.txtDataCheckChar, "5");
    EXPECT_EQ(dialog.ui.txtDataCheckChar->text(), "8");
    // The check character follows the typed data (shorter data counts with leading zeros).
    dataBox(dialog)->clear();
    QTest::keyClicks(dataBox(dialog), "1234567");
    EXPECT_EQ(dialog.ui.txtDataCheckChar->text(), "0");
    dataBox(dialog)->clear();
    QTest::keyClicks(dataBox(dialog), "12345678901234567");
    EXPECT_EQ(dialog.ui.txtDataCheckChar->text(), "5");
    EXPECT_EQ(pressOk(dialog), "(00)123456789012345675");
}

TEST_F(UccAIDataDialog, DecimalAndLotDigitsStayInTheIdentifiersRange) {
    // 310y is the family 3100-3105: its digit is never taken from the data's length (6), which
    // would make it 3106, an AI that does not exist. A decimal place the family cannot take is
    // refused naming the range, the digit it held (2) kept; a validator once dropped every key
    // but one digit without a word ("2.5" was 2, "12" 1), and "7" became 5.
    struct Case {
        const char *typed;
        const char *kept;
        bool refused;
    };
    const Case cases[] = {{"3", "3", false},  {"0", "0", false},   {"5", "5", false},
                          {"7", "2", true},   {"9", "2", true},    {"", "2", false},
                          {"2.5", "2", true}, {"12", "2", true},   {"½", "2", true},
                          {"-1", "2", true},  {" 4 ", "4", false}, {"1,5", "2", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        frmUccAIData dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
        dialog.setBarcodeData("(3102)001234");
        dialog.ui.txtLotOrDecimal->setFocus();
        dialog.ui.txtLotOrDecimal->selectAll();
        QTest::keyClick(dialog.ui.txtLotOrDecimal, Qt::Key_Delete);
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, dialog.ui.txtLotOrDecimal, Qt::Key_unknown,
                                QString(ch), {});
        EXPECT_EQ(dialog.ui.txtLotOrDecimal->text(), QString::fromUtf8(c.typed)); // as typed
        dataBox(dialog)->setFocus(); // leaving the digit box takes it or refuses it
        EXPECT_EQ(dialog.ui.txtLotOrDecimal->text(), c.kept);
        ASSERT_EQ(messages->shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_TRUE(messages->shown()[0].text.contains(QStringLiteral("from 0 to 5")))
                << messages->shown()[0].text.toStdString();
        }
        QApplication::processEvents(); // the user's click comes in a later turn
        const QString element = pressOk(dialog);
        EXPECT_EQ(element, QStringLiteral("(310%1)001234").arg(c.kept));
        EXPECT_EQ(messages->shown().size(), c.refused ? 1u : 0u); // told once
        // The barcode takes what the dialog composed.
        clsBarcode barcode;
        barcode.setCodeType(12);
        EXPECT_EQ(barcode.getRefinedData(element), element);
    }
    // Return on a refused digit is refused once and OK, the default button, does not act.
    {
        messages->clear();
        frmUccAIData dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.setBarcodeData("(3102)001234");
        dialog.ui.txtLotOrDecimal->setFocus();
        dialog.ui.txtLotOrDecimal->selectAll();
        QTest::keyClicks(dialog.ui.txtLotOrDecimal, "8");
        QTest::keyClick(dialog.ui.txtLotOrDecimal, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.getExitStatus());
        EXPECT_EQ(dialog.ui.txtLotOrDecimal->text(), "2");
        EXPECT_EQ(messages->shown().size(), 1u);
    }
    // An element written with a digit out of the family's range opens on the nearer limit.
    frmUccAIData dialog;
    dialog.setBarcodeData("(3107)000100");
    EXPECT_EQ(dialog.ui.txtLotOrDecimal->text(), "5");

    // The lot family 23x takes 1 to 9: empty data gives 1, 5 characters 2, 19 characters 9.
    frmUccAIData lot;
    lot.setBarcodeData("(231)1");
    for (const auto &[typed, digit] :
         {std::pair{"", "1"}, {"12345", "2"}, {"1234567", "3"}, {"1234567890123456789", "9"}}) {
        dataBox(lot)->clear();
        QTest::keyClicks(dataBox(lot), typed);
        EXPECT_EQ(lot.ui.txtLotOrDecimal->text(), digit) << typed;
    }
}

TEST_F(UccAIDataDialog, OkRefusesMissingOrShortData) {
    frmUccAIData dialog;
    dialog.setBarcodeData("(00)1");
    dataBox(dialog)->clear();
    EXPECT_EQ(pressOk(dialog), "<not accepted>");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Please enter data for the barcode.");
    EXPECT_EQ(messages->shown()[0].title, "UCC/EAN 128 Data");
    QTest::keyClicks(dataBox(dialog), "1234567890123456");
    EXPECT_EQ(pressOk(dialog), "<not accepted>");
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].text, "The minimum data length is 17.");
    QTest::keyClicks(dataBox(dialog), "7");
    EXPECT_EQ(pressOk(dialog), "(00)123456789012345675");
}

TEST_F(UccAIDataDialog, OpensOnThePreferredAIAndBrowsingChangesIt) {
    // The first time: AI 00 with an empty box.
    {
        frmUccAIData dialog;
        EXPECT_EQ(dialog.ui.lblApplicationIdentifier->text(), "00");
        EXPECT_EQ(dialog.ui.ucftUcc128->getText(), "");
    }
    // Choosing AI 10 after typing digits keeps them; a numeric AI afterwards drops letters.
    frmUccAIData dialog;
    QTest::keyClicks(dataBox(dialog), "123");
    runner->addAnswer(chooseAI("10"));
    QTest::mouseClick(dialog.ui.cmdAIBrowse, Qt::LeftButton);
    EXPECT_EQ(dialog.ui.lblApplicationIdentifier->text(), "10");
    EXPECT_EQ(dialog.ui.ucftUcc128->getText(), "123");
    QTest::keyClicks(dataBox(dialog), "AB");
    runner->addAnswer(chooseAI("310y"));
    QTest::mouseClick(dialog.ui.cmdAIBrowse, Qt::LeftButton);
    EXPECT_EQ(dialog.ui.lblApplicationIdentifier->text(), "310");
    EXPECT_EQ(dialog.ui.ucftUcc128->getText(), "123");
    // Cancel in the list changes nothing.
    runner->addAnswer([](QDialog &list) { list.reject(); });
    QTest::mouseClick(dialog.ui.cmdAIBrowse, Qt::LeftButton);
    EXPECT_EQ(dialog.ui.lblApplicationIdentifier->text(), "310");
    EXPECT_EQ(runner->shownDialogs(),
              QStringList({"frmUccAIList", "frmUccAIList", "frmUccAIList"}));
    // The list's choice is the AI the next dialog opens on.
    frmUccAIData next;
    EXPECT_EQ(next.ui.lblApplicationIdentifier->text(), "310");
    EXPECT_EQ(next.ui.txtLotOrDecimal->text(), "0");
}

TEST_F(UccAIDataDialog, ElementsItCannotReadLeaveTheDialogAsItWas) {
    // More than 255 characters: not loaded.
    frmUccAIData dialog;
    dialog.setBarcodeData("(10)" + QString(252, u'A'));
    EXPECT_EQ(dialog.ui.lblApplicationIdentifier->text(), "00");
    EXPECT_EQ(dialog.ui.ucftUcc128->getText(), "");
    // An AI the table does not hold: OK does nothing, only Cancel closes.
    dialog.show();
    dialog.setBarcodeData("(99)ABC");
    EXPECT_FALSE(dialog.getAISpec());
    EXPECT_EQ(pressOk(dialog), "<not accepted>");
    EXPECT_TRUE(messages->shown().empty());
    QTest::mouseClick(dialog.ui.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.getExitStatus());
}
