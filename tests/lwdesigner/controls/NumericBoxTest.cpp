// The length box: typing, leaving, arrow keys, the setters, clipboard keys and the locale.
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QLineEdit *textOf(ucTextbox &box) {
    return box.findChild<QLineEdit *>("txtNumber");
}

// The user selects the whole text and types over it.
void typeOver(ucTextbox &box, const QString &keys) {
    textOf(box)->selectAll();
    QTest::keyClicks(textOf(box), keys);
}

struct TypingCase {
    const char *name;
    double min, max;
    const char *typed;
    int changesWhileTyping;
    double valueAfterTyping;
    const char *textAfterLeaving;
    double valueAfterLeaving;
    int changesOnLeaving;
};

const TypingCase kTypingCases[] = {
    // 6, 60, 600 and 6000 are in range, 60000 is not; leaving clamps it and tells the host.
    {"above the maximum", 0, 50000, "60000", 4, 6000, "50000.0", 50000, 1},
    // The lone "-" is no number yet, and -5 is out of range.
    {"below the minimum", -2, 100, "-5", 0, 0, "-2.0", -2, 1},
    // An accepted number is only reformatted on leaving, without a further event.
    {"in range", 0, 50000, "12.5", 4, 12.5, "12.5", 12.5, 0}, // "12." reads as 12
    // Text that is no number is never taken for 0: the last value comes back.
    {"not a number", 0, 100, "-", 0, 0, "0.0", 0, 0},
};

TEST(NumericBox, TypingRaisesChangeForEveryInRangeTextAndLeavingClamps) {
    for (const TypingCase &c : kTypingCases) {
        ucTextbox box;
        box.setMinValue(c.min);
        box.setMaxValue(c.max);
        QSignalSpy changes(&box, &ucTextbox::Change);
        typeOver(box, c.typed);
        EXPECT_EQ(changes.count(), c.changesWhileTyping) << c.name;
        EXPECT_DOUBLE_EQ(box.getValue(), c.valueAfterTyping) << c.name;
        changes.clear();
        controlstest::leave(textOf(box));
        EXPECT_EQ(textOf(box)->text(), c.textAfterLeaving) << c.name;
        EXPECT_DOUBLE_EQ(box.getValue(), c.valueAfterLeaving) << c.name;
        EXPECT_EQ(changes.count(), c.changesOnLeaving) << c.name;
    }
}

TEST(NumericBox, EnterReadsTheTextAgainWithoutReformattingIt) {
    ucTextbox box;
    typeOver(box, "7.50");
    QSignalSpy changes(&box, &ucTextbox::Change);
    QTest::keyClick(textOf(box), Qt::Key_Return);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(textOf(box)->text(), "7.50");
    EXPECT_DOUBLE_EQ(box.getValue(), 7.5);
}

TEST(NumericBox, ArrowKeysStepFromTheLastAcceptedValueAndStopAtTheBounds) {
    struct Case {
        const char *name;
        double start;
        const char *typed; // typed after the start value, if any
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double expected;
        int changes;
    };
    const Case cases[] = {
        {"up", 100, nullptr, Qt::Key_Up, Qt::NoModifier, 110, 1},
        {"down", 100, nullptr, Qt::Key_Down, Qt::NoModifier, 90, 1},
        // At the maximum the value stays, and the host still hears of the key.
        {"up at the maximum", 50000, nullptr, Qt::Key_Up, Qt::NoModifier, 50000, 1},
        {"down at the minimum", 0, nullptr, Qt::Key_Down, Qt::NoModifier, 0, 1},
        // 60000 was never accepted: the step starts from 6000.
        {"up after an out-of-range text", 0, "60000", Qt::Key_Up, Qt::NoModifier, 6010, 1},
        {"shift does not prevent it", 100, nullptr, Qt::Key_Up, Qt::ShiftModifier, 110, 1},
        {"ctrl alone does", 100, nullptr, Qt::Key_Up, Qt::ControlModifier, 100, 0},
        {"ctrl alone does, down", 100, nullptr, Qt::Key_Down, Qt::ControlModifier, 100, 0},
    };
    for (const Case &c : cases) {
        ucTextbox box;
        box.setValue(c.start);
        if (c.typed) typeOver(box, c.typed);
        QSignalSpy changes(&box, &ucTextbox::Change);
        QTest::keyClick(textOf(box), c.key, c.modifiers);
        EXPECT_DOUBLE_EQ(box.getValue(), c.expected) << c.name;
        EXPECT_EQ(changes.count(), c.changes) << c.name;
    }
}

TEST(NumericBox, SettersShowTheValueAndRaiseNothing) {
    ucTextbox box;
    QSignalSpy changes(&box, &ucTextbox::Change);
    QLabel *unit = box.findChild<QLabel *>("lblUnit");

    box.setValues(5000, 100, 10, 1, true); // bounds in either order
    EXPECT_DOUBLE_EQ(box.getMinValue(), 100);
    EXPECT_DOUBLE_EQ(box.getMaxValue(), 5000);
    EXPECT_DOUBLE_EQ(box.getValue(), 100);
    EXPECT_EQ(textOf(box)->text(), "0.1");
    EXPECT_EQ(unit->text(), "in");

    box.setValues(0.5, 11.5, 10, 0, false); // halves to the even neighbour
    EXPECT_DOUBLE_EQ(box.getMinValue(), 0);
    EXPECT_DOUBLE_EQ(box.getMaxValue(), 12);
    EXPECT_EQ(unit->text(), "");
    box.setValues(10.5, 0, 10, 0, true);
    EXPECT_DOUBLE_EQ(box.getMaxValue(), 10);

    box.setValues(0, 50000, 10, 0, true);
    box.setValue(1000);
    box.setDisplayUnit(3);
    EXPECT_EQ(textOf(box)->text(), "25.4");
    EXPECT_DOUBLE_EQ(box.getValue(), 1000);
    box.setDisplayUnit(1);
    box.setValue(1234.56);
    EXPECT_EQ(textOf(box)->text(), "1.235");
    EXPECT_DOUBLE_EQ(box.getValue(), 1234.56); // the full number, not the text
    box.setValue(60000);
    EXPECT_DOUBLE_EQ(box.getValue(), 50000);

    box.setStepValue(0);
    EXPECT_DOUBLE_EQ(box.getStepValue(), 1);
    box.setStepValue(-5);
    EXPECT_DOUBLE_EQ(box.getStepValue(), 1);
    EXPECT_EQ(changes.count(), 0);
}

TEST(NumericBox, AUnitOutsideTheTableShowsAndReadsZero) {
    ucTextbox box;
    box.setValue(500);
    box.setDisplayUnit(12);
    EXPECT_EQ(textOf(box)->text(), "0.0");
    EXPECT_EQ(box.findChild<QLabel *>("lblUnit")->text(), "");
    typeOver(box, "7");
    EXPECT_DOUBLE_EQ(box.getValue(), 0);
}

TEST(NumericBox, OnlyNumberKeysAreTypedAndClipboardKeysUsePlainTextOfTheWholeBox) {
    ucTextbox box;
    box.setValue(3.5);
    QLineEdit *edit = textOf(box);
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, "a+ e");
    EXPECT_EQ(edit->text(), "3.5");

    QApplication::clipboard()->setText("12");
    QSignalSpy changes(&box, &ucTextbox::Change);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12"); // replaced, not inserted at the caret
    EXPECT_DOUBLE_EQ(box.getValue(), 12);
    EXPECT_EQ(changes.count(), 1);

    edit->setSelection(0, 1);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12"); // the whole text
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12"); // the box's own cut does not act
    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
    EXPECT_DOUBLE_EQ(box.getValue(), 12); // an empty text is no value

    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// "0.125.5" once went out as a gap of 0: text that is no number never becomes a value. Leaving
// the box puts the last value accepted back (the last number the text read as while it was
// typed, or the value before) and says so; an emptied box just gets its value back.
TEST(NumericBox, TextThatIsNoNumberPutsTheLastValueBackAndSaysSo) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *typed; // over 0.25 in
        double value;      // mils
        const char *shown;
        bool said;
    };
    const Case cases[] = {
        {"0.125.5", 125, "0.125", true}, // "0.125" was the last number typed
        {"-", 250, "0.25", true},
        {"", 250, "0.25", false},
    };
    for (const Case &c : cases) {
        messages->clear();
        ucTextbox box;
        box.setDisplayUnit(1); // inches
        box.setValue(250);
        textOf(box)->selectAll();
        QTest::keyClick(textOf(box), Qt::Key_Backspace);
        QTest::keyClicks(textOf(box), c.typed);
        QSignalSpy changes(&box, &ucTextbox::Change);
        controlstest::leave(textOf(box));
        EXPECT_DOUBLE_EQ(box.getValue(), c.value) << c.typed;
        EXPECT_EQ(textOf(box)->text(), c.shown) << c.typed;
        EXPECT_EQ(changes.count(), 0) << c.typed;
        ASSERT_EQ(messages->shown().size(), c.said ? 1u : 0u) << c.typed;
        if (c.said) {
            EXPECT_EQ(messages->shown()[0].text,
                      QStringLiteral("\"%1\" is not a number.\r\nThe previous value has been put "
                                     "back.")
                          .arg(QString::fromLatin1(c.typed)));
            EXPECT_EQ(messages->shown()[0].title, "Invalid Number");
        }
    }
    ui::setMessageService(nullptr);
}

TEST(NumericBox, NumbersFollowTheUsersDecimalSeparator) {
    struct Case {
        const char *locale;
        const char *shown; // 1500 mils in inches
        const char *typed; // in centimetres
    };
    const Case cases[] = {{"C", "1.5", "2.54"}, {"de_DE.UTF-8", "1,5", "2,54"}};
    for (const Case &c : cases) {
        const lwtest::ScopedLocale locale(c.locale);
        ucTextbox box;
        box.setDisplayUnit(1);
        box.setValue(1500);
        EXPECT_EQ(textOf(box)->text(), c.shown) << c.locale;
        box.setDisplayUnit(2);
        typeOver(box, c.typed);
        EXPECT_NEAR(box.getValue(), 1000, 1e-9) << c.locale;
    }
}
} // namespace
