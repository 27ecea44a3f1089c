#include "TestSupport.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "objects/modFontNames.h"

#include <QApplication>
#include <QComboBox>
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
    const std::pair<int, const char *> cases[] = {{0, "1"}, {1000, "720"}, {10, "10"}, {-5, "5"}};
    for (const auto &[size, shown] : cases) {
        control.setFontSize(size);
        EXPECT_EQ(control.box()->currentText(), QLatin1String(shown)) << size;
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST(ucFontSize, EveryKeystrokeReportsTheSizeTheTextStandsFor) {
    struct Case {
        const char *typed;
        QList<int> reported;
    };
    const Case cases[] = {
        {"12", {1, 12}},
        {"10.5", {1, 10, 10, 10}}, // 10.5 rounds to the even 10
        {"-5", {1, 5}},            // the minus sign is dropped
        {"5000", {5, 50, 500, 720}},
        {"x7", {1, 1}}, // no number at the start stands for 1
    };
    for (const auto &c : cases) {
        PickerHost<ucFontSize> host;
        host.control->box()->setFocus();
        QSignalSpy spy(host.control, &ucFontSize::FontSizeChanged);
        host.type(QString::fromLatin1(c.typed), false);
        EXPECT_EQ(sizes(spy), c.reported) << c.typed;
    }
}

TEST(ucFontSize, MovingTheFocusNormalisesAndReportsOnceMoreEnterChangesNothing) {
    PickerHost<ucFontSize> host;
    host.type(QStringLiteral("10.5"));
    QSignalSpy spy(host.control, &ucFontSize::FontSizeChanged);
    QTest::keyClick(host.control->box(), Qt::Key_Return);
    EXPECT_EQ(host.text(), QStringLiteral("10.5"));
    EXPECT_EQ(spy.count(), 0);
    host.leave();
    EXPECT_EQ(host.text(), QStringLiteral("10"));
    EXPECT_EQ(sizes(spy), QList<int>{10});

    host.type(QString()); // emptying raises nothing
    EXPECT_EQ(spy.count(), 1);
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
