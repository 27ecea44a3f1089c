// The Counter, Date and Time dialogs: the counter's serial settings edited on the working copy
// and its check before Ok, the date and time presets and arithmetic under a set clock, the
// Customize switch and what a new object holds after Ok.
#include "DialogTestSupport.h"
#include "document/IPropertyEditor.h"
#include "document/modClasses.h"
#include "foundation/modMisc.h"
#include "graphics/clsSystemData.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsCounter.h"
#include "objects/clsDate.h"
#include "objects/clsTextVariableObject.h"
#include "objects/clsTime.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {
using dialogtest::click;
using dialogtest::typeFontSize;

// Drives the counter, date and time dialogs through their widgets and checks previews,
// written-back values and serialized objects. Tests reach a dialog in two ways: prime() fills it
// without showing it, for previews and lists, while answer() registers a callback that works the
// dialog once modPropertyOpeners::editObjectProperties opens it, for Ok and Cancel. The clock,
// message service and localizer are shared by the whole process, so SetUp installs the last two
// and TearDown clears all three. A test that depends on the date must call setClock before it
// reads or triggers a preview.
class VariableDataDialogs : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        messages = std::make_shared<ui::ScriptedMessageService>();
        // The fixture keeps its own pointer to the installed service, so a test can queue replies
        // beforehand and read the shown messages afterwards.
        ui::setMessageService(messages);
        modL10::installServices();
    }
    void TearDown() override {
        clsSystemData::setClock(nullptr);
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
        DialogFixture::TearDown();
    }
    static void setClock(const QDateTime &now) {
        // The lambda holds its own copy of the moment, so the clock stands still at it however
        // often it is read, until the next setClock or TearDown.
        clsSystemData::setClock([now] { return now; });
    }
    // The object's dialog, primed as the opener primes it, not shown.
    static QDialog &prime(const clsObjectPtr &object) {
        auto editor = object->getPropertyEditor();
        auto held = object;
        editor->setOriginalObject(held);
        // The local editor handle ends here, so the reference is good only while the object holds
        // its editor. Callers keep the object alive and end with getPropertyEditor()->unload().
        // The reference cast throws std::bad_cast if the editor is not a QDialog.
        return dynamic_cast<QDialog &>(*editor);
    }
    static void pick(QDialog &d, const char *list, int index) {
        auto *combo = d.findChild<QComboBox *>(list);
        combo->setCurrentIndex(index);
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so it is
        // sent by hand. It also goes out when the index is already the current one, which the case
        // loops need when two cases in a row use the same formula.
        emit combo->activated(index);
    }
    static QString preview(QDialog &d, const char *label) {
        return d.findChild<QLabel *>(label)->text();
    }
    static QStringList entries(QDialog &d, const char *list) {
        QStringList out;
        auto *combo = d.findChild<QComboBox *>(list);
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    std::shared_ptr<ui::ScriptedMessageService> messages;
};

TEST_F(VariableDataDialogs, TheCounterIsEditedOnTheWorkingCopySoCancelKeepsItAsItWas) {
    auto object = modClasses::createObject(6);
    place(object);
    // Comparing the serialized text catches a change to anything writeObject puts out, not just
    // the prefix and start typed below.
    const QString before = object->writeObject();
    auto editor = object->getPropertyEditor();
    editor->setDocument(document);
    auto held = object;
    editor->setOriginalObject(held);
    auto &d = dynamic_cast<QDialog &>(*editor);
    d.findChild<QLineEdit *>("txtPrefix")->setText("No. ");
    d.findChild<QLineEdit *>("txtStart")->setText("42");
    // The working copy takes the panel's values; the edited counter does not.
    const auto working =
        std::dynamic_pointer_cast<clsCounter>(editor->fetchCurrentObject()->getObjectData());
    // Argument 1 asks for the first number of the series, which is the start itself: 42 padded to
    // five digits after the prefix "No. ".
    EXPECT_EQ(working->getSerialDataProperties().generateSerialNumber(1), "No. 00042");
    click(d, "cmdCancel");
    EXPECT_FALSE(editor->isAccepted());
    EXPECT_EQ(object->writeObject(), before);
    editor->unload();
}

TEST_F(VariableDataDialogs, CounterOkWarnsOfAStartBelowTheMinimumAndTheUserDecides) {
    for (const int reply : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(reply == ui::IDYES ? "Yes" : "No");
        document = newDocument();
        auto object = modClasses::createObject(6);
        place(object);
        const QString before = object->writeObject();
        bool stillOpen = false;
        // Registered before the dialog is opened, because editObjectProperties returns only after
        // the dialog is done. The results the callback leaves in captured locals are read after
        // that call.
        answer([&](QDialog &d) {
            d.findChild<QLineEdit *>("txtStart")->setText("0");
            // Leaves the first tab, so that the check after Ok can tell whether the warning moved
            // the user to another page.
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
            // Drops whatever was shown while the dialog was being filled and edited, so the count
            // of one below covers only the click on Ok.
            messages->clear();
            messages->queueAnswer(reply);
            click(d, "cmdOk");
            stillOpen = d.isVisible();
            EXPECT_EQ(d.findChild<QTabWidget *>("SSTab1")->currentIndex(), 1);
            // After No the dialog is still up and has to be cancelled here, or
            // editObjectProperties would not return.
            if (stillOpen) click(d, "cmdCancel");
        });
        const bool accepted = modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords());
        // Stops the test when there is no message, since the next line reads the first one.
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.contains("* Counter start is less than counter min"));
        EXPECT_EQ(accepted, reply == ui::IDYES);
        EXPECT_EQ(stillOpen, reply == ui::IDNO);
        const auto counter = std::dynamic_pointer_cast<clsCounter>(object->getObjectData());
        if (reply == ui::IDYES)
            EXPECT_EQ(counter->getSerialDataProperties().getStart(), "0");
        else
            EXPECT_EQ(object->writeObject(), before);
    }
}

TEST_F(VariableDataDialogs, DatePresetsCapitalsAndArithmeticUnderASetClock) {
    // Day 5 and month 3 are different single digits, so the expected list tells padded from
    // unpadded forms and month-first from day-first. The hour 14 plays no part in these date
    // presets.
    setClock(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)));
    auto object = modClasses::createObject(12);
    auto &d = prime(object);
    EXPECT_EQ(entries(d, "cboDateFormat"),
              QStringList({"3/5/26", "03/05/26", "3/5/2026", "03/05/2026", "5/3/26", "05/03/26",
                           "5/3/2026", "05/03/2026", "05-Mar-26", "March 05, 2026",
                           "Thu, Mar 5, 26", "Thursday, March 05, 2026"}));
    // A new date: the first preset, nothing ticked, no adjustment shown.
    EXPECT_EQ(d.findChild<QComboBox *>("cboDateFormat")->currentIndex(), 0);
    EXPECT_FALSE(d.findChild<QCheckBox *>("chkCustomDateFormat")->isChecked());
    EXPECT_FALSE(d.findChild<QWidget *>("txtDateFormat")->isEnabled());
    EXPECT_TRUE(d.findChild<QWidget *>("ucSpinText_Adjustment")->isHidden());
    EXPECT_TRUE(d.findChild<QWidget *>("cboAdjustmentUnit")->isHidden());
    EXPECT_EQ(preview(d, "lblDatePreview"), "3/5/26");

    pick(d, "cboDateFormat", 11);
    EXPECT_EQ(d.findChild<QLineEdit *>("txtDateFormat")->text(), "DDDD, MMMM DD, YYYY");
    d.findChild<QCheckBox *>("chkCapitalizeDate")->click();
    EXPECT_EQ(preview(d, "lblDatePreview"), "THURSDAY, MARCH 05, 2026");
    // A second click takes the capitals off again, because the cases below expect mixed case.
    d.findChild<QCheckBox *>("chkCapitalizeDate")->click();

    // Formula 1 adds and 2 subtracts; unit 0 is days, 1 months, 2 years. From Thursday 5 March
    // 2026, 5 days back crosses into February and gives the 28th, as 2026 is no leap year, while
    // 1000 days on passes 29 February 2028 and ends on 29 November 2028.
    const struct {
        int formula, amount, unit;
        const char *shown;
    } cases[] = {{1, 10, 0, "Sunday, March 15, 2026"},
                 {2, 5, 0, "Saturday, February 28, 2026"},
                 {1, 1, 1, "Sunday, April 05, 2026"},
                 {2, 2, 2, "Tuesday, March 05, 2024"},
                 {1, 1000, 0, "Wednesday, November 29, 2028"}};
    for (const auto &c : cases) {
        pick(d, "cboDateFormula", c.formula);
        EXPECT_FALSE(d.findChild<QWidget *>("ucSpinText_Adjustment")->isHidden());
        auto *amount = d.findChild<QWidget *>("ucSpinText_Adjustment")->findChild<QLineEdit *>();
        // The box still holds the amount of the case before; selecting it makes the typed digits
        // replace it instead of joining it.
        amount->selectAll();
        QTest::keyClicks(amount, QString::number(c.amount));
        pick(d, "cboAdjustmentUnit", c.unit);
        EXPECT_EQ(preview(d, "lblDatePreview"), c.shown) << c.formula << " " << c.amount;
    }
    // A month after 31 January is the last day of February.
    setClock(QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
    pick(d, "cboDateFormula", 1);
    pick(d, "cboAdjustmentUnit", 1);
    auto *amount = d.findChild<QWidget *>("ucSpinText_Adjustment")->findChild<QLineEdit *>();
    amount->selectAll();
    QTest::keyClicks(amount, "1");
    EXPECT_EQ(preview(d, "lblDatePreview"), "Saturday, February 28, 2026");
    object->getPropertyEditor()->unload();
}

// Day and month names are those of the chosen language, whatever the environment's locale: a
// French session under C listed "Thursday, March 05, 2026".
TEST_F(VariableDataDialogs, DatePresetsNameDaysAndMonthsInTheChosenLanguage) {
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so the end of the test can restore either state.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C.UTF-8");
    modL10::useLanguageInQt(modL10::French);
    setClock(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)));
    auto object = modClasses::createObject(12);
    auto &d = prime(object);
    // The first eight presets are digits only; the last four, from index 8, hold day or month
    // names.
    EXPECT_EQ(
        entries(d, "cboDateFormat").mid(8),
        QStringList({"05-mars-26", "mars 05, 2026", "jeu., mars 5, 26", "jeudi, mars 05, 2026"}));
    object->getPropertyEditor()->unload();
    // The language outlives this test, and other tests here expect English names, so it is set
    // back.
    modL10::useLanguageInQt(modL10::English);
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}

TEST_F(VariableDataDialogs, DatePatternsOfOnesOwnAndTheStoredOnesAreKept) {
    auto object = modClasses::createObject(12);
    const auto date = std::dynamic_pointer_cast<clsDate>(object->getObjectData());
    date->getDateDataProperties().setFormatString("mm/dd/yyyy"); // a preset's, in lower case
    auto &d = prime(object);
    // The list stays on its first entry although the stored pattern matches preset 3 apart from
    // case; the pattern box shows the stored text.
    EXPECT_EQ(d.findChild<QComboBox *>("cboDateFormat")->currentIndex(), 0);
    EXPECT_EQ(d.findChild<QLineEdit *>("txtDateFormat")->text(), "mm/dd/yyyy");
    auto editor = object->getPropertyEditor();
    // fetchCurrentObject writes the panel's values to the working copy without Ok, which shows
    // what an untouched dialog would store.
    const auto kept =
        std::dynamic_pointer_cast<clsDate>(editor->fetchCurrentObject()->getObjectData());
    EXPECT_EQ(kept->getDateDataProperties().getFormatString(), "mm/dd/yyyy");
    // The stored default adjustment 0 is written back as the spin box's least, 1.
    EXPECT_EQ(kept->getDateDataProperties().getAdjustment(), 1);

    // Preset 3 is MM/DD/YYYY. Unticking the custom box further down must bring this pattern back
    // in place of the typed YYYY.
    pick(d, "cboDateFormat", 3);
    auto *custom = d.findChild<QCheckBox *>("chkCustomDateFormat");
    custom->click();
    EXPECT_TRUE(d.findChild<QWidget *>("txtDateFormat")->isEnabled());
    EXPECT_FALSE(d.findChild<QWidget *>("cboDateFormat")->isEnabled());
    d.findChild<QLineEdit *>("txtDateFormat")->setText("YYYY");
    // No clock is set in this test, so the preview follows the system date.
    EXPECT_EQ(preview(d, "lblDatePreview"), QString::number(QDate::currentDate().year()));
    custom->click();
    EXPECT_EQ(d.findChild<QLineEdit *>("txtDateFormat")->text(), "MM/DD/YYYY");
    editor->unload();
}

TEST_F(VariableDataDialogs, TimePresetsAndArithmeticUnderASetClock) {
    setClock(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)));
    auto object = modClasses::createObject(13);
    auto &d = prime(object);
    EXPECT_EQ(entries(d, "cboTimeFormat"),
              QStringList({"02:05:09 PM", "02:05 PM", "14:05:09", "14:05"}));
    EXPECT_EQ(preview(d, "lblTimePreview"), "02:05:09 PM");
    EXPECT_TRUE(d.findChild<QWidget *>("ucSpinText_Adjustment")->isHidden());
    // Here unit 0 is seconds, 1 minutes, 2 hours, and results wrap round midnight: 14:05:09 plus
    // 25 hours shows 03:05:09 PM, 00:00:30 less a minute shows 11:59:30 PM, and 23:59:50 plus 15
    // seconds shows 12:00:05 AM.
    const struct {
        QTime now;
        int formula, amount, unit;
        const char *shown;
    } cases[] = {{QTime(14, 5, 9), 1, 25, 2, "03:05:09 PM"},
                 {QTime(0, 0, 30), 2, 1, 1, "11:59:30 PM"},
                 {QTime(23, 59, 50), 1, 15, 0, "12:00:05 AM"},
                 {QTime(11, 0, 0), 1, 90, 1, "12:30:00 PM"}};
    for (const auto &c : cases) {
        // The same dialog serves all cases; the clock changes first so that the picks and typing
        // after it refresh the preview from the new time.
        setClock(QDateTime(QDate(2026, 3, 5), c.now));
        pick(d, "cboTimeFormula", c.formula);
        auto *amount = d.findChild<QWidget *>("ucSpinText_Adjustment")->findChild<QLineEdit *>();
        amount->selectAll();
        QTest::keyClicks(amount, QString::number(c.amount));
        pick(d, "cboAdjustmentUnit", c.unit);
        EXPECT_EQ(preview(d, "lblTimePreview"), c.shown) << c.now.toString().toStdString();
    }
    // A pattern of one's own is written back as typed.
    d.findChild<QCheckBox *>("chkCustomTimeFormat")->click();
    d.findChild<QLineEdit *>("txtTimeFormat")->setText("H.MM");
    const auto time = std::dynamic_pointer_cast<clsTime>(
        object->getPropertyEditor()->fetchCurrentObject()->getObjectData());
    EXPECT_EQ(time->getTimeDataProperties().getFormatString(), "H.MM");
    EXPECT_EQ(time->getTimeDataProperties().getTimeFormat(), 1);
    // The last case left the unit at index 1, minutes, which is stored as "n".
    EXPECT_EQ(time->getTimeDataProperties().getAdjustmentUnit(), "n");
    object->getPropertyEditor()->unload();
}

// The font page of these dialogs keeps a size its picker cannot show (above 720 points, or with
// half a point) when the user presses Ok without touching it.
TEST_F(VariableDataDialogs, OkWithoutAChangeKeepsASizeTheFontPickerCannotShow) {
    struct Case {
        const char *what;
        int type; // 6 counter, 12 date
        const char *size;
    };
    // RTF counts font sizes in half points, so \fs24 is 12 points, \fs2000 is 1000 and \fs21 is
    // 10.5. The 12-point case is the ordinary one the picker can show.
    for (const Case c :
         {Case{"counter at 12 points", 6, "\\fs24"}, Case{"counter at 1000 points", 6, "\\fs2000"},
          Case{"date at 10.5 points", 12, "\\fs21"}}) {
        SCOPED_TRACE(c.what);
        document = newDocument();
        auto object = modClasses::createObject(c.type);
        auto *variable = dynamic_cast<clsTextVariableObject *>(object->getObjectData().get());
        ASSERT_NE(variable, nullptr);
        auto &text = variable->getTextProperties();
        text.setTextRTF(QString("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0") + c.size +
                        " \\'c9t\\'e9}");
        text.recalculateBounds();
        place(object);
        answer([&](QDialog &d) { click(d, "cmdOk"); });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        // The object shows its own value again; its size in half points is what it was.
        auto *after = dynamic_cast<clsTextVariableObject *>(object->getObjectData().get());
        const QString rtf = after->getTextProperties().getTextRTF();
        // The lookahead refuses a further digit, so \fs21 is not found inside \fs210; the escape
        // makes the leading backslash literal.
        EXPECT_TRUE(
            rtf.contains(QRegularExpression(QRegularExpression::escape(c.size) + "(?!\\d)")))
            << rtf.toStdString();
    }
}

TEST_F(VariableDataDialogs, ASizeTypedOnTheFontPageReplacesOneThePickerCouldNotShow) {
    auto object = modClasses::createObject(6);
    auto *counter = dynamic_cast<clsTextVariableObject *>(object->getObjectData().get());
    counter->getTextProperties().setTextRTF(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs2000 \\'c9t\\'e9}");
    place(object);
    answer([&](QDialog &d) {
        typeFontSize(d, "36");
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    // Read from the object again after Ok instead of through the pointer taken before the edit.
    // getFontSize answers in points, so the typed 36 comes back as 36, not as RTF's 72 half
    // points.
    counter = dynamic_cast<clsTextVariableObject *>(object->getObjectData().get());
    EXPECT_EQ(counter->getTextProperties().getFontSize(), 36);
}
} // namespace
