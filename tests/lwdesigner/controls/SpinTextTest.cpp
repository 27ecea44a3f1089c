// The whole-number spin box: stepping with wrap-around, what it takes and refuses when it is
// left, the setters and the clipboard keys.
#include "ControlTestSupport.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/widgets/ucSpinText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
QLineEdit *textOf(ucSpinText &spin) {
    return spin.findChild<QLineEdit *>("txtSpin");
}

TEST(SpinText, ArrowKeysStepAndWrapByTheWidthOfTheRange) {
    struct Case {
        int min, max, step;
        bool spinOver;
        int from;
        Qt::Key key;
        int expected;
        int events;
    };
    const Case cases[] = {
        {0, 360, 5, true, 355, Qt::Key_Up, 360, 1},
        {0, 360, 5, true, 360, Qt::Key_Up, 5, 1}, // 0 and 360 are one point
        {0, 360, 5, true, 0, Qt::Key_Down, 355, 1},
        {0, 360, 5, true, 5, Qt::Key_Down, 0, 1},
        {1, 25, 1, true, 25, Qt::Key_Up, 2, 1},
        {1, 25, 1, true, 1, Qt::Key_Down, 24, 1},
        // Without wrapping the ends hold, and an unchanged text tells nobody.
        {1, 100, 1, false, 100, Qt::Key_Up, 100, 0},
        {1, 100, 1, false, 1, Qt::Key_Down, 1, 0},
        {1, 100, 7, false, 50, Qt::Key_Up, 57, 1},
        // A wrapped value still outside the range is clamped.
        {10, 20, 9, true, 12, Qt::Key_Down, 13, 1},
    };
    for (const Case &c : cases) {
        ucSpinText spin;
        spin.initializeValues(c.min, c.max, c.step, c.spinOver);
        spin.setCurrentValue(c.from);
        QSignalSpy events(&spin, &ucSpinText::valueChanged);
        QTest::keyClick(textOf(spin), c.key);
        EXPECT_EQ(spin.getCurrentValue(), c.expected)
            << c.min << ".." << c.max << " step " << c.step << " from " << c.from;
        EXPECT_EQ(events.count(), c.events) << c.from << " -> " << c.expected;
    }
    ucSpinText spin;
    spin.setCurrentValue(50);
    QTest::keyClick(textOf(spin), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(spin.getCurrentValue(), 50);
}

// What is typed stays as typed until the box is left: a text that is not a whole number within
// the range is refused then, naming what the box takes, and the value held before stays. While
// such a text stands a host reading the box gets that held value, never a part or a bound of
// what was typed (Labels Down "2.5" once became 25, Copies "2000000" printed 1,000,000).
TEST(SpinText, ATextThatIsNotAWholeNumberInTheRangeIsRefusedAndTheHeldValueStays) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    const QString notWhole = QStringLiteral(
        "\"%1\" is not a whole number: the value must be a whole number from 1 to 100.\r\n"
        "The previous value has been put back.");
    const QString outOfRange =
        QStringLiteral("\"%1\" is out of range: the value must be from 1 to 100.\r\n"
                       "The previous value has been put back.");
    // Thousands written with a separator: the box says it takes digits only.
    const QString digitsOnly = QStringLiteral(
        "\"%1\" is not a whole number: type digits only, without a thousands separator, a "
        "number from 1 to 100.\r\nThe previous value has been put back.");
    struct Case {
        const char *typed; // over 10 in a box of 1 to 100
        int value;         // read by a host before and after leaving
        const char *shown; // after leaving
        const QString *said;
    };
    const Case cases[] = {
        {"2.5", 10, "10", &notWhole},
        {"0.5", 10, "10", &notWhole},
        {"2,5", 10, "10", &notWhole},
        {"1,000", 10, "10", &digitsOnly},
        {"1.000", 10, "10", &digitsOnly},
        {"12,34", 10, "10", &notWhole},
        {"12abc", 10, "10", &notWhole},
        {"abc", 10, "10", &notWhole},
        {"1e2", 10, "10", &notWhole},
        {"-1", 10, "10", &outOfRange},
        {"0", 10, "10", &outOfRange},
        {"150", 10, "10", &outOfRange},
        {"99999999999", 10, "10", &outOfRange}, // beyond 32 bits, not 0
        {"2147483648", 10, "10", &outOfRange},
        {" 42 ", 42, "42", nullptr},
        {"+7", 7, "7", nullptr},
        {"007", 7, "7", nullptr},
        {"100", 100, "100", nullptr},
        {"1", 1, "1", nullptr},
        {" ", 10, "10", nullptr}, // emptied: the held value, without a word
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        ucSpinText spin;
        spin.initializeValues(1, 100, 1, false);
        spin.setCurrentValue(10);
        controlstest::enter(textOf(spin));
        textOf(spin)->selectAll();
        QTest::keyClicks(textOf(spin), QString::fromLatin1(c.typed));
        EXPECT_EQ(textOf(spin)->text(), QString::fromLatin1(c.typed)); // nothing dropped
        EXPECT_EQ(spin.getCurrentValue(), c.value);
        QSignalSpy events(&spin, &ucSpinText::valueChanged);
        controlstest::leave(textOf(spin));
        EXPECT_EQ(textOf(spin)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(spin.getCurrentValue(), c.value);
        ASSERT_EQ(messages->shown().size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(messages->shown()[0].text,
                      c.said->arg(QString::fromLatin1(c.typed).trimmed()));
            EXPECT_EQ(events.count(), 1); // the host hears the held value is back
        }
    }
    ui::setMessageService(nullptr);
}

// Enter takes the text as leaving does and goes on to the dialog's default button, but not from
// a text it refused: nothing acts on what the user has just been told is wrong.
TEST(SpinText, EnterOnARefusedTextStopsAtTheBox) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    for (const char *typed : {"2.5", "5"}) {
        SCOPED_TRACE(typed);
        QDialog dialog;
        auto *spin = new ucSpinText(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(spin);
        layout->addWidget(ok);
        ok->setDefault(true);
        spin->initializeValues(1, 100, 1, false);
        spin->setCurrentValue(10);
        QSignalSpy pressed(ok, &QPushButton::clicked);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
        textOf(*spin)->setFocus();
        textOf(*spin)->selectAll();
        QTest::keyClicks(textOf(*spin), QString::fromLatin1(typed));
        QTest::keyClick(textOf(*spin), Qt::Key_Return);
        const bool taken = QString::fromLatin1(typed) == "5";
        EXPECT_EQ(pressed.count(), taken ? 1 : 0);
        EXPECT_EQ(spin->getCurrentValue(), taken ? 5 : 10);
    }
    ui::setMessageService(nullptr);
}

TEST(SpinText, TypingRaisesForInRangeNumbersAndEnterOrLeavingNormalises) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    ucSpinText spin;
    QSignalSpy events(&spin, &ucSpinText::valueChanged);
    textOf(spin)->selectAll();
    QTest::keyClicks(textOf(spin), "150");
    EXPECT_EQ(textOf(spin)->text(), "150");
    EXPECT_EQ(events.count(), 2); // 1 and 15, not 150
    // Out of the range: refused, the value from before the edit back, the host told.
    QTest::keyClick(textOf(spin), Qt::Key_Return);
    EXPECT_EQ(textOf(spin)->text(), "0");
    EXPECT_EQ(events.count(), 3);
    EXPECT_EQ(messages->shown().size(), 1u);

    QApplication::clipboard()->setText("12abc");
    QTest::keyClick(textOf(spin), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(spin)->text(), "12abc"); // pasted once, not filtered
    EXPECT_EQ(spin.getCurrentValue(), 0);
    controlstest::leave(textOf(spin));
    EXPECT_EQ(textOf(spin)->text(), "0");
    EXPECT_EQ(messages->shown().size(), 2u);
    ui::setMessageService(nullptr);

    QApplication::clipboard()->setText(" 012");
    QTest::keyClick(textOf(spin), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(spin.getCurrentValue(), 12);
    controlstest::leave(textOf(spin));
    EXPECT_EQ(textOf(spin)->text(), "12");

    textOf(spin)->setSelection(0, 1);
    QTest::keyClick(textOf(spin), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
}

// A number typed out of the range is refused when the box is left, the message naming the range;
// the value from before the edit stays (Labels Down 0 once became 1, Label Width 1000 became 50).
TEST(SpinText, ANumberOutOfRangeIsRefusedNamingTheRangeAndTheValueBeforeStays) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *typed; // over 3 in a box of 1 to 50
        const char *shown;
        bool said;
    };
    const Case cases[] = {
        {"0", "3", true},    {"1000", "3", true}, {"51", "3", true},
        {"50", "50", false}, {"1", "1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        ucSpinText spin;
        spin.initializeValues(1, 50, 1, false);
        spin.setCurrentValue(3);
        controlstest::enter(textOf(spin));
        textOf(spin)->selectAll();
        QTest::keyClicks(textOf(spin), c.typed);
        controlstest::leave(textOf(spin));
        EXPECT_EQ(textOf(spin)->text(), c.shown);
        EXPECT_EQ(spin.getCurrentValue(), QString::fromLatin1(c.shown).toInt());
        ASSERT_EQ(messages->shown().size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(messages->shown()[0].text,
                      QStringLiteral("\"%1\" is out of range: the value must be from 1 to 50.\r\n"
                                     "The previous value has been put back.")
                          .arg(QString::fromLatin1(c.typed)));
        }
    }
    ui::setMessageService(nullptr);
}

TEST(SpinText, SettersKeepTheirFloorsAndRaiseNothingButInitializeValuesOnce) {
    ucSpinText spin;
    QSignalSpy events(&spin, &ucSpinText::valueChanged);
    spin.setMinValue(-10);
    spin.setMaxValue(0);
    spin.setStepValue(0);
    EXPECT_EQ(spin.getMinValue(), 0);
    EXPECT_EQ(spin.getMaxValue(), 1);
    EXPECT_EQ(spin.getStepValue(), 1);
    EXPECT_EQ(events.count(), 0);

    spin.initializeValues(10, 1, 20, false);
    EXPECT_EQ(spin.getMinValue(), 1);
    EXPECT_EQ(spin.getMaxValue(), 10);
    EXPECT_EQ(spin.getStepValue(), 9);
    EXPECT_EQ(textOf(spin)->text(), "1");
    EXPECT_EQ(events.count(), 1);
    spin.initializeValues(5, 5, 1, false);
    EXPECT_EQ(spin.getStepValue(), 1);

    spin.initializeValues(0, 100, 1, false);
    events.clear();
    spin.setCurrentValue(500);
    EXPECT_EQ(textOf(spin)->text(), "100");
    EXPECT_EQ(events.count(), 0);
    spin.setMaxValue(50); // the text stays; the value reads clamped at once
    EXPECT_EQ(textOf(spin)->text(), "100");
    EXPECT_EQ(spin.getCurrentValue(), 50);
}
} // namespace
