// The serial data panel: the first ten values of every kind of counter it makes (number
// systems, steps, lengths, padding, prefixes, direction, wrap), its preview, the defaults of a
// number system, the key filters, the focus fixes of the bounds, the step ceiling, and the
// checks the user may pass or refuse.
#include "DialogKeys.h"
#include "L10Tables.h"

#include "foundation/modMisc.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "objects/clsSerializedData.h"
#include "objects/modSerializedData.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
class SerialPanel : public ::testing::Test {
protected:
    void SetUp() override {
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        modL10::installServices(); // the message texts take their values
    }
    void TearDown() override {
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
        modL10::setLookupTables(modL10::English, {}, {});
    }
    QLineEdit *box(const char *name) { return panel.findChild<QLineEdit *>(name); }
    QComboBox *list(const char *name) { return panel.findChild<QComboBox *>(name); }
    // Chosen by the user: the list's click handler runs.
    void choose(const char *name, int index) {
        list(name)->setCurrentIndex(index);
        emit list(name)->activated(index);
    }
    void type(const char *name, const QString &keys) {
        box(name)->clear();
        QTest::keyClicks(box(name), keys);
    }
    void leave(const char *name) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box(name), &out);
    }
    QString preview() { return panel.getCaption(); }

    std::shared_ptr<ui::ScriptedMessageService> messages;
    ucSerializedData panel;
};

struct Sequence {
    const char *what;
    int system;
    const char *start, *minimum, *maximum;
    int step, repeat, digits, padding, direction;
    const char *prefix, *suffix;
    const char *firstTen; // joined by blanks
};

// Each row set up through the panel's own operations, as a host fills it, then read back into
// the host's settings and asked for its first ten labels.
const Sequence kSequences[] = {
    {"decimal, step 2, repeat 2", 0, "1", "1", "99999", 2, 2, 3, 0, 0, "", "",
     "001 001 003 003 005 005 007 007 009 009"},
    {"hexadecimal across a carry", 5, "F", "1", "FFFFF", 1, 1, 2, 0, 0, "", "",
     "0F 10 11 12 13 14 15 16 17 18"},
    {"lower-case base 36", 8, "y", "1", "zzzzz", 1, 1, 2, 0, 0, "", "",
     "0y 0z 10 11 12 13 14 15 16 17"},
    {"binary in four digits", 3, "1", "1", "11111", 1, 1, 4, 0, 0, "", "",
     "0001 0010 0011 0100 0101 0110 0111 1000 1001 1010"},
    {"octal", 4, "6", "1", "77777", 1, 1, 2, 0, 0, "", "", "06 07 10 11 12 13 14 15 16 17"},
    {"prefix and suffix across a new digit", 0, "98", "1", "99999", 1, 1, 3, 0, 0, "SN-", "/A",
     "SN-098/A SN-099/A SN-100/A SN-101/A SN-102/A SN-103/A SN-104/A SN-105/A SN-106/A "
     "SN-107/A"},
    {"counting up wraps to the minimum", 0, "8", "1", "9", 1, 1, 1, 0, 0, "", "",
     "8 9 1 2 3 4 5 6 7 8"},
    {"counting down wraps to the maximum", 0, "3", "1", "9", 1, 1, 1, 0, 1, "", "",
     "3 2 1 9 8 7 6 5 4 3"},
    {"step 5 by tens of thousands", 0, "99990", "1", "99999", 5, 1, 5, 2, 0, "", "",
     "99990 99995 1 6 11 16 21 26 31 36"},
};

TEST_F(SerialPanel, FirstTenValuesOfEveryKindOfCounter) {
    for (const Sequence &s : kSequences) {
        SCOPED_TRACE(s.what);
        clsSerializedData settings;
        panel.setSerializedData(&settings);
        panel.writeNumberSystemToUI(s.system);
        panel.setDigits(s.digits);
        panel.setMin(s.minimum);
        panel.setMax(s.maximum);
        panel.setStart(s.start);
        panel.setStep(QString::number(s.step));
        panel.setRepeatValue(s.repeat);
        panel.setPrefix(s.prefix);
        panel.setSuffix(s.suffix);
        list("cboPadding")->setCurrentIndex(s.padding);
        list("cboDirection")->setCurrentIndex(s.direction);
        EXPECT_EQ(panel.getSerializedData(), &settings);
        EXPECT_EQ(settings.getNSSymbols(), modSerializedData::getNumberSystemSymbols(s.system));
        QStringList values;
        for (int position = 1; position <= 10; ++position)
            values << settings.generateSerialNumber(position);
        EXPECT_EQ(values.join(' ').toStdString(), s.firstTen);
        // Show First 10 lists the same from the controls, one a line.
        messages->clear();
        panel.showFirstTen();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, "First 10 Sequences");
        EXPECT_TRUE(messages->shown()[0].text.contains(values.join("\r\n") + "\r\n"));
    }
}

TEST_F(SerialPanel, PreviewPadsOrCutsTheStartBetweenPrefixAndSuffix) {
    clsSerializedData settings;
    panel.setSerializedData(&settings);
    EXPECT_EQ(preview(), "00001");
    panel.setPrefix("A-");
    panel.setSuffix("/X");
    panel.setDigits(3);
    panel.setStart("7");
    choose("cboPadding", 1);
    EXPECT_EQ(preview(), "A-  7/X");
    choose("cboPadding", 2);
    EXPECT_EQ(preview(), "A-7/X");

    // A stored start longer than the digit count is shown whole, previewed by its last digits
    // and reported; lowering the digit count by hand cuts it instead.
    clsSerializedData stored;
    stored.setStart("12345");
    stored.setFixedLength(3);
    panel.setSerializedData(&stored);
    EXPECT_EQ(panel.getStart(), "12345");
    EXPECT_EQ(preview(), "345");
    EXPECT_EQ(panel.checkValues(), "* Counter start is longer than counter digits\r\n");
    stored.setFixedLength(4);
    panel.setSerializedData(&stored);
    auto *digits = panel.findChild<QWidget *>("ucSpinText_Digits")->findChild<QLineEdit *>();
    QTest::keyClick(digits, Qt::Key_Down);
    EXPECT_EQ(panel.getDigits(), 3);
    EXPECT_EQ(panel.getStart(), "123");
}

TEST_F(SerialPanel, ChoosingANumberSystemSetsItsDefaultsAndCopyAndPasteDoNothing) {
    clsSerializedData settings;
    panel.setSerializedData(&settings);
    choose("cboNumberSystem", 6);
    EXPECT_EQ(panel.getStart() + panel.getMin() + panel.getMax(), "11fffff");
    choose("cboNumberSystem", 1);
    EXPECT_EQ(panel.getStart() + panel.getMin() + panel.getMax(), "AAZZZZZ");
    // Copy, cut and paste do nothing in the value boxes.
    QApplication::clipboard()->setText("777");
    for (const char *name : {"txtStart", "txtMinimum", "txtMaximum", "txtStep"}) {
        box(name)->setText("12");
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box(name), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box(name)->text(), "12") << name;
    }
}

// What is typed in the start and the bounds stays as typed (a letter in the case its number
// system counts with) and is taken when the box is left, or refused naming what the counter
// takes, the value the box held kept: "1.5" once became 15, "1e3" 13, "12abc" 12, and a sixth
// digit was dropped without a word.
TEST_F(SerialPanel, TheStartAndBoundsKeepWhatIsTypedAndRefuseWhatTheCounterCannotCount) {
    struct Case {
        int system;
        const char *box, *typed;
        const char *shown; // while the keyboard is in the box
        const char *left;  // after leaving it
        bool refused;
    };
    const Case cases[] = {
        {0, "txtStart", "1.5", "1.5", "1", true},
        {0, "txtStart", "2,5", "2,5", "1", true},
        {0, "txtStart", "1e3", "1e3", "1", true},
        {0, "txtStart", "12abc", "12abc", "1", true},
        {0, "txtStart", "-1", "-1", "1", true},
        {0, "txtStart", "123456", "123456", "1", true},
        {0, "txtStart", "12345", "12345", "12345", false},
        {0, "txtMinimum", "4a.2", "4a.2", "1", true},
        {0, "txtMaximum", "1,000", "1,000", "99999", true},
        {1, "txtMaximum", "q5.", "Q5.", "ZZZZZ", true},
        {1, "txtMaximum", "qz", "QZ", "QZ", false},
        {5, "txtStart", "0x10", "0X10", "1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        messages->clear();
        clsSerializedData settings;
        settings.setNumberSystem(c.system);
        settings.setNSSymbols(modSerializedData::getNumberSystemSymbols(c.system));
        settings.setStart(ucSerializedData::getDefaultMin(c.system));
        settings.setMin(ucSerializedData::getDefaultMin(c.system));
        settings.setMax(ucSerializedData::getDefaultMax(c.system));
        panel.setSerializedData(&settings);
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.shown));
        leave(c.box);
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.left));
        ASSERT_EQ(messages->shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages->shown()[0].text,
                      QStringLiteral("\"%1\" cannot be counted: the counter takes at most 5 of "
                                     "the characters %2.\r\nThe previous value has been put back.")
                          .arg(QString::fromLatin1(c.shown),
                               modSerializedData::getNumberSystemSymbols(c.system)));
        }
        panel.getSerializedData();
        const QString stored =
            QString::fromLatin1(c.box) == QLatin1String("txtStart")     ? settings.getStart()
            : QString::fromLatin1(c.box) == QLatin1String("txtMinimum") ? settings.getMin()
                                                                        : settings.getMax();
        EXPECT_EQ(stored, QString::fromLatin1(c.left)) << "what the settings hold";
    }
}

// The digit count cuts the start and the bounds only once the box has taken it: never at the
// first digit of "10" or "100" typed, nor for a count refused ("100" once left the start of
// 12345 cut to "1" and the maximum to "9", the count back at 5).
TEST_F(SerialPanel, OnlyADigitCountTakenCutsTheStartAndTheBounds) {
    clsSerializedData settings;
    settings.setStart("12345");
    settings.setMax("99999");
    settings.setFixedLength(5);
    panel.setSerializedData(&settings);
    auto *digits = panel.findChild<QWidget *>("ucSpinText_Digits")->findChild<QLineEdit *>();
    ASSERT_NE(digits, nullptr);
    digits->selectAll();
    QTest::keyClicks(digits, "100");
    EXPECT_EQ(panel.getStart(), "12345") << "while typing";
    EXPECT_EQ(panel.getMax(), "99999");
    QTest::keyClick(digits, Qt::Key_Return);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("\"100\" is out of range"))
        << messages->shown()[0].text.toStdString();
    EXPECT_EQ(panel.getDigits(), 5);
    EXPECT_EQ(panel.getStart(), "12345");
    EXPECT_EQ(panel.getMax(), "99999");
    EXPECT_EQ(preview(), "12345");

    digits->selectAll();
    QTest::keyClicks(digits, "10");
    QTest::keyClick(digits, Qt::Key_Return);
    EXPECT_EQ(panel.getDigits(), 10);
    EXPECT_EQ(panel.getStart(), "12345") << "a longer count cuts nothing";
    digits->selectAll();
    QTest::keyClicks(digits, "3");
    EXPECT_EQ(panel.getStart(), "12345") << "nothing cut before the count is taken";
    QTest::keyClick(digits, Qt::Key_Return);
    EXPECT_EQ(panel.getStart(), "123");
    EXPECT_EQ(panel.getMax(), "999");
    panel.getSerializedData();
    EXPECT_EQ(settings.getStart(), "123");
    EXPECT_EQ(settings.getFixedLength(), 3);
}

// Tab, Enter and Esc are no characters of a value: in the value boxes they move on, press the
// dialog's default button and cancel, as in any box.
TEST_F(SerialPanel, TabEnterAndEscWorkInTheValueBoxes) {
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *hosted = new ucSerializedData(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    layout->addWidget(hosted);
    layout->addWidget(ok);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    clsSerializedData settings;
    hosted->setSerializedData(&settings);
    for (const char *name : {"txtStart", "txtStep", "txtMinimum", "txtMaximum"}) {
        SCOPED_TRACE(name);
        auto *edit = hosted->findChild<QLineEdit *>(name);
        ASSERT_NE(edit, nullptr);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
        const QString value = edit->text();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_FALSE(edit->hasFocus());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->text(), value);
        expectReturnAcceptsAndEscRejects(dialog, edit);
    }
}

TEST_F(SerialPanel, EmptyOrAllZeroBoundsFallBackWhenLeft) {
    clsSerializedData settings;
    panel.setSerializedData(&settings);
    const struct {
        const char *box, *typed, *left;
    } cases[] = {{"txtMaximum", "000", "99999"}, {"txtMaximum", "0", "0"},
                 {"txtMaximum", "", "99999"},    {"txtMinimum", "00", "1"},
                 {"txtMinimum", "", "1"},        {"txtStart", "", "1"}};
    for (const auto &c : cases) {
        box(c.box)->setText(c.typed);
        leave(c.box);
        EXPECT_EQ(box(c.box)->text(), c.left) << c.box << " " << c.typed;
    }
}

// The step keeps what is typed and is read when the box is left: a whole number from 0 to the
// largest step, or refused naming the range while the step held (7) comes back.
TEST_F(SerialPanel, TheStepIsAWholeNumberUpToTheLargestOrRefusedAndTheHeldStepKept) {
    struct Case {
        const char *typed;
        int step;         // stored afterwards
        const char *said; // the refusal's beginning; "" when none
    };
    const char *notWhole =
        "is not a whole number: the value must be a whole number from 0 to 2147483647.";
    const char *outside = "is out of range: the value must be from 0 to 2147483647.";
    const Case cases[] = {
        {"3", 3, ""},
        {"2147483647", 2147483647, ""},
        {"00000000001", 1, ""},
        {"", 7, ""},
        {"2,5", 7, notWhole},
        {"2.5", 7, notWhole},
        {"3x-", 7, notWhole},
        {"-1", 7, outside},
        {"99999999999", 7, outside},
        {"1,000", 7, "is not a whole number: type digits only"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        clsSerializedData settings;
        settings.setStep(7);
        panel.setSerializedData(&settings);
        type("txtStep", QString::fromLatin1(c.typed));
        EXPECT_EQ(panel.getStep(), QString::fromLatin1(c.typed)) << "kept as typed";
        leave("txtStep");
        panel.getSerializedData();
        EXPECT_EQ(settings.getStep(), c.step);
        EXPECT_EQ(panel.getStep(), QString::number(c.step));
        const QString said = QString::fromLatin1(c.said);
        ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            EXPECT_TRUE(messages->shown()[0].text.startsWith(
                QStringLiteral("\"%1\" %2").arg(QLatin1String(c.typed), said)))
                << messages->shown()[0].text.toStdString();
        }
    }
    // A step set that the box does not hold is not taken for another.
    clsSerializedData settings;
    settings.setStep(7);
    panel.setSerializedData(&settings);
    panel.setStep("2.5");
    panel.getSerializedData();
    EXPECT_EQ(settings.getStep(), 7);
}

TEST_F(SerialPanel, ChecksListEveryFailureInOrderAndTheUserDecides) {
    clsSerializedData settings;
    panel.setSerializedData(&settings);
    const struct {
        const char *start, *minimum, *maximum, *lines;
    } cases[] = {
        {"1", "20", "3",
         "* Counter min is greater than counter max\r\n"
         "* Counter start is less than counter min\r\n"},
        {"5", "5", "5", ""},
        {"1", "1", "99999", ""},
        {"0", "1", "99999", "* Counter start is less than counter min\r\n"},
        {"123456", "7", "99",
         "* Counter start is longer than counter digits\r\n"
         "* Counter start is greater than counter max\r\n"},
    };
    for (const auto &c : cases) {
        panel.setMin(c.minimum);
        panel.setMax(c.maximum);
        box("txtStart")->setMaxLength(32767);
        box("txtStart")->blockSignals(true); // a stored start is not cut to the digits
        panel.setStart(c.start);
        box("txtStart")->blockSignals(false);
        EXPECT_EQ(panel.checkValues().toStdString(), c.lines) << c.start << c.minimum;
    }
    choose("cboNumberSystem", 2);
    panel.setMin("abc");
    panel.setMax("ABC");
    EXPECT_FALSE(panel.checkValues().contains("min is greater"));

    panel.setStart("0");
    panel.setMin("1");
    panel.setMax("99999");
    choose("cboNumberSystem", 0);
    panel.setStart("0");
    for (const int answer : {ui::IDNO, ui::IDYES}) {
        messages->clear();
        messages->queueAnswer(answer);
        EXPECT_EQ(panel.proceedWithData(), answer == ui::IDYES);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, "Invalid Serial Data");
        EXPECT_TRUE(messages->shown()[0].text.contains("* Counter start is less than counter min"));
        EXPECT_EQ(panel.getStart(), "0");
    }
    // Refused, Show First 10 lists nothing.
    messages->clear();
    messages->queueAnswer(ui::IDNO);
    panel.showFirstTen();
    EXPECT_EQ(messages->shown().size(), 1u);
}
} // namespace

// In another language the number systems keep their names, which are the counter's own; the
// list's tool tip and the other lists are translated with the panel.
TEST_F(SerialPanel, TheNumberSystemsKeepTheirNamesInAnotherLanguage) {
    lwtest::loadTranslations(modL10::French, {{"Decimal", "Décimal"},
                                              {"Hexadecimal", "Hexadécimal"},
                                              {"Number System", "Système de numération"},
                                              {"Increment", "Croissant"}});
    modL10::localizeForm(&panel);
    EXPECT_EQ(list("cboNumberSystem")->itemText(0), "Decimal");
    EXPECT_EQ(list("cboNumberSystem")->itemText(5), "Hexadecimal");
    EXPECT_EQ(list("cboNumberSystem")->toolTip(), "Système de numération");
    EXPECT_EQ(list("cboDirection")->itemText(0), "Croissant");
}
