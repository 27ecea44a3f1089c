#include "TestSupport.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "objects/modFontNames.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
template <class Control> struct PickerHost {
    QWidget window;
    Control *control = new Control(&window);
    QLineEdit *other = new QLineEdit(&window);
    PickerHost() {
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QString text() const { return control->box()->currentText(); }
    void type(const QString &keys, bool clear = true) {
        QLineEdit *edit = control->box()->lineEdit();
        control->box()->setFocus();
        if (clear) {
            edit->selectAll();
            QTest::keyClick(control->box(), Qt::Key_Backspace);
        }
        QTest::keyClicks(control->box(), keys);
    }
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

QList<int> sizes(const QSignalSpy &spy) {
    QList<int> out;
    for (const auto &args : spy) out << args.at(0).toInt();
    return out;
}

TEST(ucFontSize, ListsTheCommonSizesAndSetsSizesWithinOneTo720Quietly) {
    ucFontSize control;
    QStringList entries;
    for (int i = 0; i < control.box()->count(); ++i) entries << control.box()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                    "26", "28", "36", "48", "72"}));
    EXPECT_EQ(control.box()->currentText(), QString());
    QSignalSpy spy(&control, &ucFontSize::FontSizeChanged);
    const std::pair<int, const char *> cases[] = {{0, "1"}, {1000, "720"}, {10, "10"}, {-5, "1"}};
    for (const auto &[size, shown] : cases) {
        control.setFontSize(size);
        EXPECT_EQ(control.box()->currentText(), QLatin1String(shown)) << size;
    }
    EXPECT_EQ(spy.count(), 0);
}

// Over a held 10 pt: a typed size is taken once on Enter or Tab, nothing while it is typed; a text
// that is no whole number from 1 to 720 is refused naming the range, and 10 comes back.
TEST(ucFontSize, ATypedSizeIsTakenOnceWhenTheBoxTakesItOrRefused) {
    struct Case {
        const char *typed;
        const char *shown; // afterwards
        int reported;      // 0: nothing
        const char *said;  // the refusal's beginning; "" when none
    };
    const char *notWhole = "is not a whole number: the value must be a whole number from 1 to 720.";
    const char *outside = "is out of range: the value must be from 1 to 720.";
    const Case cases[] = {
        {"12", "12", 12, ""},
        {" 3 ", "3", 3, ""},
        {"720", "720", 720, ""},
        {"1", "1", 1, ""},
        {"10", "10", 0, ""}, // the size held: nothing to report
        {"", "10", 0, ""},   // emptied: the held size, silently
        {"10.5", "10", 0, notWhole},
        {"2,5", "10", 0, notWhole},
        {"0x10", "10", 0, notWhole},
        {"abc", "10", 0, notWhole},
        {"-1", "10", 0, outside},
        {"0", "10", 0, outside},
        {"721", "10", 0, outside},
        {"1000", "10", 0, outside},
        {"1,000", "10", 0, "is not a whole number: type digits only"},
    };
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    for (const bool enter : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (enter ? " Enter" : " Tab"));
            messages->clear();
            PickerHost<ucFontSize> host;
            host.control->setFontSize(10);
            QSignalSpy spy(host.control, &ucFontSize::FontSizeChanged);
            host.type(QString::fromLatin1(c.typed));
            EXPECT_EQ(spy.count(), 0) << "nothing while typing";
            if (enter)
                QTest::keyClick(host.control->box(), Qt::Key_Return);
            else
                host.leave();
            EXPECT_EQ(host.text(), QLatin1String(c.shown));
            EXPECT_EQ(sizes(spy), c.reported ? QList<int>{c.reported} : QList<int>{});
            EXPECT_EQ(host.control->getFontSize(), c.reported ? c.reported : 10);
            const QString said = QString::fromLatin1(c.said);
            ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u);
            if (!said.isEmpty()) {
                EXPECT_TRUE(messages->shown()[0].text.startsWith(
                    QStringLiteral("\"%1\" %2").arg(QString::fromLatin1(c.typed).trimmed(), said)))
                    << messages->shown()[0].text.toStdString();
            }
            host.leave(); // taken once: leaving after Enter reports nothing more
            EXPECT_EQ(spy.count(), c.reported ? 1 : 0);
        }
    }
    ui::setMessageService(nullptr);
}

TEST(ucFontSize, PickingAnEntryReportsItsSize) {
    PickerHost<ucFontSize> host;
    host.control->box()->setFocus();
    QSignalSpy spy(host.control, &ucFontSize::FontSizeChanged);
    QTest::keyClick(host.control->box(), Qt::Key_Down);
    QTest::keyClick(host.control->box(), Qt::Key_Down);
    EXPECT_EQ(sizes(spy), (QList<int>{8, 9}));
}

// Font names from a fixed list, so that the cases do not hang on the machine's fonts.
struct FontList {
    FontList() { modFontNames::initializeFontNames(); }
};

TEST(ucFontName, ANewPickerShowsTheFirstFontButHasNoNameUntilOneIsSet) {
    FontList fonts;
    ucFontName control;
    const QStringList names = modFontNames::getFontNames();
    ASSERT_FALSE(names.isEmpty());
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QStringList entries;
    for (int i = 0; i < control.box()->count(); ++i) entries << control.box()->itemText(i);
    EXPECT_EQ(entries, sorted);
    EXPECT_EQ(control.box()->currentText(), sorted.first());
    EXPECT_EQ(control.getFontName(), QString());
    QSignalSpy spy(&control, &ucFontName::FontNameChanged);
    control.setFontName(QStringLiteral("No Such Font"));
    EXPECT_EQ(control.box()->currentText(), QStringLiteral("No Such Font"));
    EXPECT_EQ(control.getFontName(), QStringLiteral("No Such Font"));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ucFontName, ListsTheFontsDocumentsNameThatTheFontConfigurationMaps) {
    // The shipped fonts.conf maps them to the Liberation families.
    FontList fonts;
    ucFontName control;
    for (const char *name : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_GE(control.box()->findText(QLatin1String(name), Qt::MatchExactly), 0) << name;
    EXPECT_EQ(control.isFontPresent(QStringLiteral("times n")), QStringLiteral("Times New Roman"));
}

TEST(ucFontName, TypedBeginningsCommitTheFirstMatchingFontOnce) {
    FontList fonts;
    struct Case {
        const char *typed;
        bool enter;
        const char *committed; // the name afterwards
        int raised;
    };
    // The fonts the tests' fontconfig file installs: DejaVu and Liberation families.
    const Case cases[] = {
        {"liberation s", true, "Liberation Sans", 1},
        {"LIBERATION SANS", false, "Liberation Sans", 0}, // the committed name in another case
        {"zz no font", false, "Liberation Sans", 0},
        {"dejavu sans m", false, "DejaVu Sans Mono", 1},
    };
    PickerHost<ucFontName> host;
    ASSERT_FALSE(host.control->isFontPresent(QStringLiteral("Liberation Sans")).isEmpty());
    for (const auto &c : cases) {
        QSignalSpy spy(host.control, &ucFontName::FontNameChanged);
        host.type(QString::fromLatin1(c.typed));
        if (c.enter)
            QTest::keyClick(host.control->box(), Qt::Key_Return);
        else
            host.leave();
        EXPECT_EQ(host.control->getFontName(), QLatin1String(c.committed)) << c.typed;
        EXPECT_EQ(host.text(), QLatin1String(c.committed)) << c.typed;
        EXPECT_EQ(spy.count(), c.raised) << c.typed;
    }
    host.type(QStringLiteral("Lib"));
    QTest::keyClick(host.control->box(), Qt::Key_Escape);
    EXPECT_EQ(host.text(), QStringLiteral("DejaVu Sans Mono"));
}

// In a dialog, Esc takes back an edit under way and then, with none, cancels the dialog as it
// does from any other control (the box once swallowed every Esc).
TEST(ucFontName, EscTakesBackAnEditThenCancelsTheDialog) {
    FontList fonts;
    QDialog dialog;
    auto *control = new ucFontName(&dialog);
    control->setFontName(QStringLiteral("Liberation Sans"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    control->box()->setFocus();
    control->box()->lineEdit()->selectAll();
    QTest::keyClicks(control->box(), "Dej");
    QTest::keyClick(control->box(), Qt::Key_Escape);
    EXPECT_EQ(control->box()->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(dialog.isVisible()) << "the first Esc takes back the edit only";
    QTest::keyClick(control->box(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(control->getFontName(), QStringLiteral("Liberation Sans"));
}

TEST(ucFontName, AHostSettingTheNameFromItsHandlerAfterAPickChangesNothing) {
    FontList fonts;
    PickerHost<ucFontName> host;
    QStringList seen;
    QObject::connect(host.control, &ucFontName::FontNameChanged, [&](const QString &name) {
        seen << name;
        host.control->setFontName(QStringLiteral("Something Else"));
    });
    host.control->box()->setFocus();
    QTest::keyClick(host.control->box(), Qt::Key_Down);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(host.control->getFontName(), seen.first());
    EXPECT_EQ(host.control->box()->currentIndex(), 1);
    EXPECT_EQ(host.text(), host.control->box()->itemText(1));
}
} // namespace
