// The length box: typing, leaving, arrow keys, the setters, clipboard keys and the locale.
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "database/modL10StoreReader.h"
#include "foundation/modMisc.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <span>

namespace {
// The units a refusal lists, as English shows them.
const QString kEnglishUnits =
    QStringLiteral("ml (mils), in (inches), cm (centimeters), mm (millimeters), pt (points), "
                   "pc (picas), cc (ciceros), dd (didots)");

QLineEdit *textOf(ucTextbox &box) {
    return box.findChild<QLineEdit *>("txtNumber");
}

// The user selects the whole text and types over it, a key for each character (one the
// keyboard map lacks, "è", as the character it types).
void typeOver(ucTextbox &box, const QString &keys) {
    textOf(box)->selectAll();
    for (const QChar c : keys)
        if (c.unicode() < 128)
            QTest::keyClick(textOf(box), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, textOf(box), Qt::Key_unknown, QString(c), {});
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
    // 6, 60, 600 and 6000 are in range, 60000 is not: leaving refuses it, puts back the value
    // from before the edit and tells the host, which showed 6000 meanwhile.
    {"above the maximum", 0, 50000, "60000", 4, 6000, "0.0", 0, 1},
    // The lone "-" is no number yet, and -5 is out of range: refused, never made -2.
    {"below the minimum", -2, 100, "-5", 0, 0, "0.0", 0, 0},
    // An accepted number is only reformatted on leaving, without a further event.
    {"in range", 0, 50000, "12.5", 4, 12.5, "12.5", 12.5, 0}, // "12." reads as 12
    // Text that is no number is never taken for 0: the last value comes back.
    {"not a number", 0, 100, "-", 0, 0, "0.0", 0, 0},
};

TEST(NumericBox, TypingRaisesChangeForEveryInRangeTextAndLeavingRefusesTheRest) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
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
    ui::setMessageService(nullptr);
}

// A number out of range is refused when the box is left, the message naming the range in the
// box's unit; the value from before the edit is kept, never a bound put in its place.
TEST(NumericBox, ANumberOutOfRangeIsRefusedNamingTheRange) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *typed; // over 2.0 in, in a box of 0.5 to 50 in
        const char *range; // as the message names it
    };
    const Case cases[] = {{"1000", "from 0.5 to 50.0 in"},
                          {"-0.5", "from 0.5 to 50.0 in"},
                          {"0", "from 0.5 to 50.0 in"},
                          {"50.001", "from 0.5 to 50.0 in"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        ucTextbox box;
        box.setValues(500, 50000, 10, 1, true);
        box.setValue(2000);
        controlstest::enter(textOf(box));
        typeOver(box, c.typed);
        controlstest::leave(textOf(box));
        EXPECT_DOUBLE_EQ(box.getValue(), 2000);
        EXPECT_EQ(textOf(box)->text(), "2.0");
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text,
                  QStringLiteral("\"%1\" is out of range: the value must be %2.\r\nThe previous "
                                 "value has been put back.")
                      .arg(QString::fromLatin1(c.typed), QString::fromLatin1(c.range)));
    }
    // Enter refuses it too, before a dialog's default button could take the value read while
    // it was typed (1 in of "1000").
    messages->clear();
    ucTextbox box;
    box.setValues(500, 50000, 10, 1, true);
    box.setValue(2000);
    typeOver(box, "1000");
    QTest::keyClick(textOf(box), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box.getValue(), 2000);
    EXPECT_EQ(textOf(box)->text(), "2.0");
    EXPECT_EQ(messages->shown().size(), 1u);
    ui::setMessageService(nullptr);
}

// A unit typed after the number is converted into the box's unit; letters that name no unit are
// refused, the message naming the box's unit.
TEST(NumericBox, ATypedUnitIsConvertedOrRefusedNamingTheBoxsUnit) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *typed; // over 2.0 cm
        double mils;
        const char *shown;
        const char *said; // the start of the message, "" for none
    };
    const Case cases[] = {
        {"2 in", 2000, "5.08", ""},
        {"2IN", 2000, "5.08", ""},
        {"25.4 mm", 1000, "2.54", ""},
        {"72pt", 1000, "2.54", ""},
        {"1 cm", 1000 / 2.54, "1.0", ""},
        {"2 inch", 2000, "5.08", ""},
        // Twips are no unit of the unit list.
        {"1440 tw", 2000 / 2.54, "2.0",
         "\"1440 tw\" names no unit of length: type a number of centimeters"},
        {"2 xy", 2000 / 2.54, "2.0",
         "\"2 xy\" names no unit of length: type a number of centimeters"},
        {"cm", 2000 / 2.54, "2.0", "\"cm\" is not a length: type a number of centimeters"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        ucTextbox box;
        box.setDisplayUnit(2);
        box.setValue(2000 / 2.54);
        controlstest::enter(textOf(box));
        typeOver(box, c.typed);
        EXPECT_EQ(textOf(box)->text(), c.typed) << "the unit's letters are typed";
        controlstest::leave(textOf(box));
        EXPECT_NEAR(box.getValue(), c.mils, 1e-9);
        EXPECT_EQ(textOf(box)->text(), c.shown);
        if (*c.said == 0) {
            EXPECT_TRUE(messages->shown().empty());
        } else {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_TRUE(messages->shown()[0].text.startsWith(QString::fromLatin1(c.said)))
                << messages->shown()[0].text.toStdString();
        }
    }
    ui::setMessageService(nullptr);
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

// Every key typed reaches the text as typed ("½" and "+" were dropped without a word, so the
// reading saw another number than the one typed); the text is then taken or refused whole.
TEST(NumericBox, EveryTypedKeyReachesTheTextAndClipboardKeysUsePlainTextOfTheWholeBox) {
    ucTextbox box;
    box.setValue(3.5);
    QLineEdit *edit = textOf(box);
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, "+*=/\"");
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("½"), {});
    EXPECT_EQ(edit->text(), "3+*=/\"½.5");
    EXPECT_DOUBLE_EQ(box.getValue(), 3.5); // no number: not read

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

// "0.125.5" once went out as a gap of 0, and "5,5" as 5: text that is no number never becomes a
// value. Leaving the box puts back the value from before the edit (not the last number the text
// read as while it was typed), tells the host when that differs, and says so; an emptied box
// just gets its value back.
TEST(NumericBox, TextThatIsNoNumberPutsTheValueFromBeforeTheEditBackAndSaysSo) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *typed; // over 0.25 in
        double value;      // mils
        const char *shown;
        bool said;
    };
    const Case cases[] = {
        {"0.125.5", 250, "0.25", true}, // "0.125" was read while typed, and is not kept
        {"5,5,5", 250, "0.25", true},   // nor is 5.5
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
        // The host that drew what was read while typing is told of the value put back.
        const bool readWhileTyped = QString::fromLatin1(c.typed).startsWith(QLatin1String("0.1")) ||
                                    QString::fromLatin1(c.typed).startsWith(QLatin1Char('5'));
        EXPECT_EQ(changes.count(), readWhileTyped ? 1 : 0) << c.typed;
        ASSERT_EQ(messages->shown().size(), c.said ? 1u : 0u) << c.typed;
        if (c.said) {
            EXPECT_EQ(messages->shown()[0].text,
                      QStringLiteral("\"%1\" is not a length: type a number of inches, or a number "
                                     "followed by one of these units: %2.\r\nThe previous value "
                                     "has been put back.")
                          .arg(QString::fromLatin1(c.typed), kEnglishUnits));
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

// Every length box reads a typed length one way: a number with either decimal separator, then,
// if any, a unit of the unit list by its abbreviation or its name, singular or plural, in
// English or in the user's language, in any case. Anything else is refused when the box is
// left: the value from before comes back and the message names what the box takes. Lengths are
// shown with the user's decimal separator.
struct LengthCase {
    const char *typed; // over 1 inch
    double mils;       // the value after leaving; 1000 when refused
    const char *shown; // after leaving
    const char *said;  // the refusal, whole; "" when taken, "..." for the start of one
};

const LengthCase kEnglishLengths[] = {
    {"0.5", 500, "0.5", ""},
    {"0,5", 500, "0.5", ""},
    {".5", 500, "0.5", ""},
    {"0.125", 125, "0.125", ""},
    {"2 cm", 2000 / 2.54, "0.787", ""},
    {"5,5 cm", 5500 / 2.54, "2.165", ""},
    {"3in", 3000, "3.0", ""},
    {"2 inches", 2000, "2.0", ""},
    {"1.5 Inch", 1500, "1.5", ""},
    {"3 centimeters", 3000 / 2.54, "1.181", ""},
    {"1 CENTIMETER", 1000 / 2.54, "0.394", ""},
    {"12.7 millimeter", 500, "0.5", ""},
    {"2000 mils", 2000, "2.0", ""},
    {"1 mil", 1, "0.001", ""},
    {"250 ml", 250, "0.25", ""},
    {"36 points", 500, "0.5", ""},
    {"12 pc", 2000, "2.0", ""},
    {"3 picas", 500, "0.5", ""},
    {"1 cicero", 1000 / 5.7555, "0.174", ""},
    {"33.784 dd", 500, "0.5", ""},
    {"67,5680  didots", 1000, "1.0", ""},
    {"1440 tw", 1000, "1.0",
     "\"1440 tw\" names no unit of length: type a number of inches, or a number followed by one of "
     "these units: ml (mils), in (inches), cm (centimeters), mm (millimeters), pt (points), pc "
     "(picas), cc (ciceros), dd (didots).\r\nThe previous value has been put back."},
    {"2 inchs", 1000, "1.0", "\"2 inchs\" names no unit of length..."},
    {"1e3", 1000, "1.0", "\"1e3\" names no unit of length..."},
    {"1.2.3", 1000, "1.0",
     "\"1.2.3\" is not a length: type a number of inches, or a number followed by one of these "
     "units: ml (mils), in (inches), cm (centimeters), mm (millimeters), pt (points), pc "
     "(picas), cc (ciceros), dd (didots).\r\nThe previous value has been put back."},
    {"0,5,5", 1000, "1.0", "\"0,5,5\" is not a length..."},
    {"1.000,5", 1000, "1.0", "\"1.000,5\" is not a length..."},
    {"inches", 1000, "1.0", "\"inches\" is not a length..."},
    // A thousands separator makes a number that reads two ways.
    {"1,000", 1000, "1.0",
     "\"1,000\" may be read two ways: type the number without a thousands separator, with \".\" "
     "as its decimal sign.\r\nThe previous value has been put back."},
    {"1,250 mils", 1000, "1.0", "\"1,250 mils\" may be read two ways..."},
    {"0,125", 125, "0.125", ""},
    {"60 in", 1000, "1.0",
     "\"60 in\" is out of range: the value must be from 0.0 to 50.0 in.\r\nThe previous value "
     "has been put back."},
};

// The same box in French: the comma shown, the French names and abbreviations taken besides the
// English ones, and the refusals in French.
const LengthCase kFrenchLengths[] = {
    {"0,5", 500, "0,5", ""},
    {"0.5", 500, "0,5", ""},
    {"0,125", 125, "0,125", ""},
    {"2 pouces", 2000, "2,0", ""},
    {"1,5 pouce", 1500, "1,5", ""},
    {"2 po", 2000, "2,0", ""},
    {"3 centimètres", 3000 / 2.54, "1,181", ""},
    {"250 millièmes de pouce", 250, "0,25", ""},
    {"250 mil", 250, "0,25", ""},
    {"1.000", 1000, "1,0", ""}, // no thousands separator in French
    {"33,784 points Didot", 500, "0,5", ""},
    {"2 inches", 2000, "2,0", ""},
    {"2 xy", 1000, "1,0",
     "« 2 xy » ne désigne aucune unité de longueur : tapez un nombre de pouces, ou un nombre suivi "
     "de l'une de ces unités : mil (millièmes de pouce), po (pouces), cm (centimètres), mm "
     "(millimètres), pt (points), pc (pica), cc (cicéros), dd (points Didot).\r\nLa valeur "
     "précédente a été rétablie."},
    {"0,5,5", 1000, "1,0", "« 0,5,5 » n'est pas une longueur..."},
    {"60 po", 1000, "1,0",
     "« 60 po » est hors limites : la valeur doit aller de 0,0 à 50,0 po.\r\nLa valeur précédente "
     "a été rétablie."},
};

void checkLengths(const LengthCase *cases, size_t count) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    for (const LengthCase &c : std::span(cases, count)) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString());
        messages->clear();
        ucTextbox box;
        box.setValues(0, 50000, 10, 1, true); // inches
        box.setValue(1000);
        QSignalSpy changes(&box, &ucTextbox::Change);
        controlstest::enter(textOf(box));
        typeOver(box, typed);
        EXPECT_EQ(textOf(box)->text(), typed) << "every character typed";
        controlstest::leave(textOf(box));
        EXPECT_NEAR(box.getValue(), c.mils, 1e-9);
        EXPECT_EQ(textOf(box)->text(), QString::fromUtf8(c.shown));
        const QString said = QString::fromUtf8(c.said);
        if (said.isEmpty()) {
            EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();
            EXPECT_GE(changes.count(), 1) << "the host hears of the length";
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u);
        if (said.endsWith(QLatin1String("...")))
            EXPECT_TRUE(messages->shown()[0].text.startsWith(said.chopped(3)))
                << messages->shown()[0].text.toStdString();
        else
            EXPECT_EQ(messages->shown()[0].text, said);
    }
    ui::setMessageService(nullptr);
}

TEST(NumericBox, ALengthIsTakenWithEitherSeparatorAndAnyNameOfItsUnitAndAnythingElseIsRefused) {
    const lwtest::ScopedLocale locale("C");
    checkLengths(kEnglishLengths, std::size(kEnglishLengths));
}

TEST(NumericBox, InFrenchALengthShowsTheCommaAndTakesTheFrenchNamesOfItsUnit) {
    const lwtest::ScopedLocale locale("C");
    modL10::installServices();
    modL10StoreReader::install();
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_EQ(modL10::activeLanguage(), modL10::French);
    checkLengths(kFrenchLengths, std::size(kFrenchLengths));
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
    modMisc::setLocalizer(nullptr);
}
} // namespace
