// The measuring-unit picker and the editors that pair it with length boxes: the size editors and
// the dimensions editor, their events and their conversions in every unit and locale.
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "foundation/modMisc.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucSize.h"
#include "lwdesigner/controls/ucSizes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Drives the editors the way a user would: an inner line edit or combo box is found by object
// name, keys are typed or an entry is picked, and then the shown text, the held length in mils and
// the signals raised are compared. Lengths stay in mils whatever the unit, so changing the unit
// rewrites the text and leaves the length alone. Signal spies are attached or cleared after the
// set-up calls wherever an exact count matters, because set-up may raise events of its own. The
// table of unit texts and the list of locales are shared by the size and dimensions tests.
QLineEdit *textOf(ucTextbox *box) {
    return box->findChild<QLineEdit *>("txtNumber");
}
ucTextbox *boxNamed(QWidget &control, const char *name) {
    return control.findChild<ucTextbox *>(name);
}
QComboBox *unitList(QWidget &control) {
    return control.findChild<QComboBox *>("cboUnits");
}
// Selecting everything first makes the first key replace the old text. Each key is an edit of its
// own, so a longer text passes through partial numbers before the final one. The box is not left
// afterwards, so nothing that waits for the loss of focus has happened yet.
void typeOver(ucTextbox *box, const QString &keys) {
    textOf(box)->selectAll();
    QTest::keyClicks(textOf(box), keys);
}
// The user picks an entry of a picker's list.
void pick(QComboBox *list, int index) {
    // Setting the index from code makes a QComboBox report the index change but not activated,
    // which Qt keeps for the user's own choice. It is therefore emitted by hand, after the index
    // is in place, so that a slot reading the list finds the new entry.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// 2000 mils in every unit the boxes convert, with "." as separator.
struct UnitCase {
    int unit;
    const char *text;
};
// The texts carry at least one decimal and at most three: 2000 mils are 2 inches, shown as "2.0",
// and 2 x 25.4 = 50.8 millimeters. No text has a thousands separator, so swapping the point for a
// comma is enough to localise it.
const UnitCase kUnitCases[] = {
    {0, "2000.0"}, {1, "2.0"},     {2, "5.08"}, {3, "50.8"}, {4, "144.0"},   {5, "12.0"},
    {6, "11.511"}, {7, "135.136"}, {8, "28.0"}, {9, "32.0"}, {10, "2880.0"}, {11, "5080.0"},
};
const char *const kLocales[] = {"C", "de_DE.UTF-8"};
QString inLocale(const char *text, const char *locale) {
    QString s = text;
    return QString(locale).startsWith("de") ? s.replace('.', ',') : s;
}

TEST(MeasuringUnit, OffersMilsToDidotsAndRaisesForEverySelection) {
    ucMeasuringUnit picker;
    EXPECT_EQ(picker.getMeasuringUnit(), 1);
    EXPECT_EQ(unitList(picker)->currentText(), "inches");
    EXPECT_EQ(unitList(picker)->count(), 8);
    EXPECT_EQ(unitList(picker)->itemText(7), "didots");
    QSignalSpy changes(&picker, &ucMeasuringUnit::MeasuringUnitChanged);

    struct Case {
        int code;
        int selected;
        int events;
    };
    // The rows run in order on one picker, so each starts from the selection the row before left.
    // Codes past the last entry, 7, and codes below -1 leave 3 selected and raise nothing. Code 0
    // moves the selection and raises once, while -1 clears it silently.
    const Case cases[] = {{3, 3, 1}, {9, 3, 0}, {8, 3, 0}, {-2, 3, 0}, {0, 0, 1}, {-1, -1, 0}};
    for (const Case &c : cases) {
        changes.clear();
        picker.setMeasuringUnit(c.code);
        EXPECT_EQ(picker.getMeasuringUnit(), c.selected) << c.code;
        ASSERT_EQ(changes.count(), c.events) << c.code;
        if (c.events) {
            EXPECT_EQ(changes.at(0).at(0).toInt(), c.code);
        }
    }
    changes.clear();
    pick(unitList(picker), 5);
    // The list was left without a selection, so the pick causes both an index change and an
    // activation, yet the picker must report only one change. The argument 5 shows that an entry's
    // position is its unit code.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 5);
}

TEST(SizeEditors, ShowALengthInEveryUnitAndReadItBackInEveryLocale) {
    for (const char *locale : kLocales) {
        // The editors are built inside this scope, so they both format and read their text under
        // the locale of this turn.
        const lwtest::ScopedLocale scoped(locale);
        for (const UnitCase &c : kUnitCases) {
            ucSize size;
            ucSizes sizes;
            size.setValues(c.unit, 2000);
            sizes.setValues(c.unit, 2000, 1000);
            const QString expected = inLocale(c.text, locale);
            EXPECT_EQ(textOf(boxNamed(size, "txtSize"))->text(), expected) << locale << c.unit;
            EXPECT_EQ(textOf(boxNamed(sizes, "txtWidth"))->text(), expected) << locale << c.unit;
            // Only mils to didots are offered; the picker keeps its entry for the others.
            EXPECT_EQ(unitList(size)->currentIndex(), c.unit <= 7 ? c.unit : 1) << c.unit;

            QSignalSpy changed(&size, &ucSize::valueChanged);
            typeOver(boxNamed(size, "txtSize"), expected);
            // Only the last event is compared, since the earlier ones carry partial numbers: on
            // the way to "50.8" the box holds 5 and then 50.
            ASSERT_FALSE(changed.isEmpty()) << locale << c.unit;
            // The event names the unit that was set, even where the picker cannot show it: with
            // unit 8 the list stays on entry 1 but the event says 8.
            EXPECT_EQ(changed.last().at(0).toInt(), c.unit);
            EXPECT_NEAR(changed.last().at(1).toDouble(), 2000, 1e-6) << locale << c.unit;
        }
    }
}

TEST(SizeEditors, SettersRaiseNothingAndUserChangesRaiseOnce) {
    ucSize size;
    QSignalSpy changed(&size, &ucSize::valueChanged);
    size.setValues(3, 100);
    EXPECT_EQ(textOf(boxNamed(size, "txtSize"))->text(), "2.54");
    EXPECT_EQ(unitList(size)->currentText(), "millimeters");
    EXPECT_EQ(size.getDisplayUnit(), 3.0);
    EXPECT_EQ(changed.count(), 0);

    // The unit changes and the length does not: 2.54 millimeters become 0.1 inches, and the single
    // event still carries 100 mils.
    pick(unitList(size), 1);
    EXPECT_EQ(textOf(boxNamed(size, "txtSize"))->text(), "0.1");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(1).toDouble(), 100);

    size.setValues(2, 0);
    changed.clear();
    // A single key gives a single event, so the count can be exact. 5 of a unit in which 2000 mils
    // read 5.08 is 5 / 5.08 x 2000 = 1968.5039 mils; the size is not rounded to a whole mil.
    typeOver(boxNamed(size, "txtSize"), "5");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_NEAR(changed.at(0).at(1).toDouble(), 1968.5039, 1e-3);

    size.setValues(0, 60000);
    // A length set from code is held to the upper limit of 50000 mils too.
    EXPECT_DOUBLE_EQ(size.getSize(), 50000);
}

TEST(SizeEditors, WidthAndHeightShareTheUnitAndAHiddenBoxStillCounts) {
    ucSizes sizes;
    EXPECT_EQ(textOf(boxNamed(sizes, "txtWidth"))->text(), "0.001"); // 1 mil in inches
    QSignalSpy changed(&sizes, &ucSizes::valuesChanged);
    sizes.setValues(1, 250, 125);
    EXPECT_EQ(textOf(boxNamed(sizes, "txtWidth"))->text(), "0.25");
    EXPECT_EQ(textOf(boxNamed(sizes, "txtHeight"))->text(), "0.125");
    EXPECT_EQ(sizes.getWidth(), 250);
    EXPECT_EQ(sizes.getHeight(), 125);
    EXPECT_EQ(changed.count(), 0);

    sizes.showWidthBox(false);
    EXPECT_TRUE(boxNamed(sizes, "txtWidth")->isHidden());
    // The event carries both sides, so the hidden width must still be reported as the 250 mils set
    // earlier, next to the 500 typed here as half an inch.
    typeOver(boxNamed(sizes, "txtHeight"), "0.5");
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(changed.last().at(1).toDouble(), 250);
    EXPECT_DOUBLE_EQ(changed.last().at(2).toDouble(), 500);

    changed.clear();
    pick(unitList(sizes), 3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(sizes.getDisplayUnit(), 3);
    EXPECT_EQ(textOf(boxNamed(sizes, "txtHeight"))->text(), "12.7");
}

TEST(Dimensions, ShowTheBoxInEveryUnitAndLocale) {
    for (const char *locale : kLocales) {
        const lwtest::ScopedLocale scoped(locale);
        for (const UnitCase &c : kUnitCases) {
            ucDimensions dims;
            QSignalSpy changed(&dims, &ucDimensions::boundsChanged);
            dims.setValues(c.unit, clsBoundingBox(2000, -2000, 2000, 2000));
            const QString expected = inLocale(c.text, locale);
            EXPECT_EQ(textOf(boxNamed(dims, "ucTextBoxX"))->text(), expected) << c.unit;
            EXPECT_EQ(textOf(boxNamed(dims, "ucTextBoxY"))->text(), "-" + expected) << c.unit;
            EXPECT_EQ(textOf(boxNamed(dims, "ucTextBoxW"))->text(), expected) << c.unit;
            EXPECT_EQ(changed.count(), 0);

            typeOver(boxNamed(dims, "ucTextBoxH"), expected);
            EXPECT_EQ(dims.getBounds()->getHeight(), 2000) << locale << c.unit;
            // Keys that leave the number as it was count too: "2.0" raises three events, for "2",
            // "2." and "2.0".
            EXPECT_EQ(changed.count(), int(expected.size())) << "one event a keystroke";
        }
    }
}

TEST(Dimensions, TheLockKeepsTheRatioWhileOneSideIsTyped) {
    struct Case {
        const char *name;
        bool locked;
        const char *box;
        const char *typed; // in inches
        int width, height;
        const char *partnerText;
    };
    // The box starts at 2000 x 1000 mils, a ratio of 2 to 1. Under the lock a width of 3 inches
    // gives a height of 3000 / 2 = 1500, and a height of 2 inches gives a width of 2000 x 2 =
    // 4000. Without the lock the height stays at 1000.
    const Case cases[] = {
        {"width, locked", true, "ucTextBoxW", "3", 3000, 1500, "1.5"},
        {"width, unlocked", false, "ucTextBoxW", "3", 3000, 1000, "1.0"},
        {"height, locked", true, "ucTextBoxH", "2", 4000, 2000, "4.0"},
    };
    for (const Case &c : cases) {
        ucDimensions dims;
        dims.setValues(0, clsBoundingBox(100, 200, 2000, 1000));
        EXPECT_EQ(textOf(boxNamed(dims, "ucTextBoxX"))->text(), "100.0");
        pick(unitList(dims), 1);
        dims.findChild<QCheckBox *>("chkLockWH")->setChecked(c.locked);
        QSignalSpy changed(&dims, &ucDimensions::boundsChanged);
        ucTextbox *edited = boxNamed(dims, c.box);
        textOf(edited)->selectAll();
        QTest::keyClicks(textOf(edited), c.typed);
        EXPECT_EQ(dims.getBounds()->getWidth(), c.width) << c.name;
        EXPECT_EQ(dims.getBounds()->getHeight(), c.height) << c.name;
        // Wrapping the name in a QByteArray compares the characters; comparing two plain char
        // pointers would compare addresses.
        const char *partner = QByteArray(c.box) == "ucTextBoxW" ? "ucTextBoxH" : "ucTextBoxW";
        EXPECT_EQ(textOf(boxNamed(dims, partner))->text(), c.partnerText) << c.name;
        // Rewriting the partner's text must not raise a second event. The typed values are one
        // character long so that one key means one edit.
        ASSERT_EQ(changed.count(), 1) << c.name;
        // The event passes the same object getBounds returns, not a copy, so a listener reading it
        // later sees later edits.
        EXPECT_EQ(changed.at(0).at(0).value<clsBoundingBox *>(), dims.getBounds());
    }
}

// A width or a height of less than a mil typed is refused naming the sizes taken, the size from
// before kept (a barcode once took 0 x 0 and printed an unreadable 0.109 x 0.145 in symbol).
TEST(Dimensions, AWidthOrHeightOfLessThanAMilIsRefusedNamingTheSizesTaken) {
    auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    modL10::installServices();
    ucDimensions dims;
    dims.setValues(1, clsBoundingBox(0, 0, 2000, 1000));
    // The cases share one editor, so each also relies on the case before having put its value
    // back. 0.0005 inches is half a mil and is refused rather than rounded up to one.
    for (const auto &[name, typed] : {std::pair{"ucTextBoxW", "0"},
                                      {"ucTextBoxH", "0.0001"},
                                      {"ucTextBoxW", "0.0005"},
                                      {"ucTextBoxH", "-1"}}) {
        SCOPED_TRACE(std::string(name) + " " + typed);
        messages->clear();
        typeOver(boxNamed(dims, name), typed);
        // The refusal comes when the box is left, so the loss of focus is sent straight to the
        // line edit; the test then needs no active window.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(textOf(boxNamed(dims, name)), &out);
        EXPECT_EQ(dims.getBounds()->getWidth(), 2000);
        EXPECT_EQ(dims.getBounds()->getHeight(), 1000);
        EXPECT_EQ(textOf(boxNamed(dims, name))->text(),
                  QString::fromLatin1(name) == QLatin1String("ucTextBoxW") ? "2.0" : "1.0");
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.startsWith(
            QStringLiteral("\"%1\" is out of range: the value must be from 0.001 to ")
                .arg(QLatin1String(typed))))
            << messages->shown()[0].text.toStdString();
    }
    // The lower bound itself is taken: 0.001 inches is exactly 1 mil, and the width is updated
    // while typing, before the box is left.
    typeOver(boxNamed(dims, "ucTextBoxW"), "0.001");
    EXPECT_EQ(dims.getBounds()->getWidth(), 1);
    // Both are set through global functions, so they are cleared here to keep them from reaching
    // the tests that run next.
    ui::setMessageService(nullptr);
    modMisc::setLocalizer(nullptr);
}

TEST(Dimensions, AStoredWidthOfZeroIsHeldAtTheLeastUnderTheLockAndPositionsKeepTheirOwn) {
    ucDimensions dims;
    // The left position lies beyond what its box can show, 50000 mils or 50 inches either way. The
    // text stops at that limit while the stored bounds keep -60000, so merely showing a stored
    // item does not move it.
    dims.setValues(1, clsBoundingBox(-60000, 0, 0, 1000));
    EXPECT_EQ(textOf(boxNamed(dims, "ucTextBoxX"))->text(), "-50.0");
    EXPECT_EQ(dims.getBounds()->getX(), -60000); // until the user edits the left box
    EXPECT_EQ(dims.getBounds()->getWidth(), 0);
    dims.findChild<QCheckBox *>("chkLockWH")->setChecked(true);
    // The stored ratio is 0 / 1000 = 0, which would give a width of 0 for any height; the least
    // width of 1 mil is used instead.
    typeOver(boxNamed(dims, "ucTextBoxH"), "3");
    EXPECT_EQ(dims.getBounds()->getWidth(), 1) << "the ratio of 0 held at the least width";
    EXPECT_EQ(dims.getBounds()->getHeight(), 3000);
    typeOver(boxNamed(dims, "ucTextBoxX"), "-1.5");
    EXPECT_EQ(dims.getBounds()->getX(), -1500);

    QSignalSpy changed(&dims, &ucDimensions::boundsChanged);
    pick(unitList(dims), 3);
    EXPECT_EQ(textOf(boxNamed(dims, "ucTextBoxH"))->text(), "76.2");
    // Unlike the size editors, which raise one event when a unit is picked, this editor raises
    // none, because the bounds in mils are unchanged; only the text turns from 3 inches into 76.2
    // millimeters.
    EXPECT_EQ(changed.count(), 0);

    dims.enableSize(false);
    EXPECT_FALSE(boxNamed(dims, "ucTextBoxW")->isEnabled());
    EXPECT_FALSE(boxNamed(dims, "ucTextBoxH")->isEnabled());
    EXPECT_TRUE(boxNamed(dims, "ucTextBoxX")->isEnabled());
    EXPECT_TRUE(dims.findChild<QCheckBox *>("chkLockWH")->isEnabled());
}
} // namespace
