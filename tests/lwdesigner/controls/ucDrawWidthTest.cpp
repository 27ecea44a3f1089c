#include "lwdesigner/controls/ucDrawWidth.h"
#include "TestSupport.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Host {
    QWidget window;
    ucDrawWidth *control = new ucDrawWidth(&window);
    QLineEdit *other = new QLineEdit(&window);
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    Host() {
        ui::setMessageService(messages);
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~Host() { ui::setMessageService(nullptr); }
    QString text() const { return control->box()->currentText(); }
    void type(const QString &keys) {
        QLineEdit *edit = control->box()->lineEdit();
        control->box()->setFocus();
        edit->selectAll();
        QTest::keyClick(control->box(), Qt::Key_Backspace);
        QTest::keyClicks(control->box(), keys);
    }
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

QList<double> widths(const QSignalSpy &spy) {
    QList<double> out;
    for (const auto &args : spy) out << args.at(0).toDouble();
    return out;
}

TEST(ucDrawWidth, ShowsWidthsInPointsAndReadsBackWhatTheTextShows) {
    struct Case {
        double mils;
        const char *text;
        double readBack;
    };
    const Case cases[] = {
        {1, "0.07 pt", 0.97222},       {1000, "72 pt", 1000},
        {-1, "Hairline", 0},           {0.05, "Hairline", 0}, // 0 pt first, then written as 0
        {13.8889, "1 pt", 13.8889},    {3.4722, "0.25 pt", 3.4722},
        {222.2222, "16 pt", 222.2222}, {10.4167, "0.75 pt", 10.4167},
    };
    Host host;
    QSignalSpy spy(host.control, &ucDrawWidth::drawWidthChanged);
    for (const auto &c : cases) {
        host.control->setDrawWidth(c.mils);
        EXPECT_EQ(host.text(), QLatin1String(c.text)) << c.mils;
        EXPECT_NEAR(host.control->getDrawWidth(), c.readBack, 1e-4) << c.mils;
    }
    host.control->setDrawWidth(1000);
    host.control->setDrawWidth(1000.5); // above 72 points: refused, the text stays
    EXPECT_EQ(host.text(), QStringLiteral("72 pt"));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ucDrawWidth, StartsOnThePreferredWidthOfOneMilWithoutPreferences) {
    ucDrawWidth control;
    EXPECT_EQ(control.box()->currentText(), QStringLiteral("0.07 pt"));
    QStringList entries;
    for (int i = 0; i < control.box()->count(); ++i) entries << control.box()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Hairline", "0.25 pt", "0.5 pt", "0.75 pt", "1 pt", "2 pt",
                                    "4 pt", "8 pt", "16 pt"}));
    EXPECT_EQ(control.box()->property("Tag").toString(), QStringLiteral("DNT"));
}

TEST(ucDrawWidth, PickingAnEntryRaisesItsWidthInMils) {
    Host host;
    QSignalSpy spy(host.control, &ucDrawWidth::drawWidthChanged);
    host.control->box()->setFocus();
    for (int i = 0; i < 9; ++i) QTest::keyClick(host.control->box(), Qt::Key_Down);
    ASSERT_EQ(spy.count(), 9);
    EXPECT_DOUBLE_EQ(widths(spy).first(), 0);        // "Hairline"
    EXPECT_NEAR(widths(spy).last(), 222.2222, 1e-4); // "16 pt"
    EXPECT_EQ(host.text(), QStringLiteral("16 pt"));
}

TEST(ucDrawWidth, TypedWidthsAreCheckedOnEnterAndWhenTheFocusMovesOn) {
    struct Case {
        const char *typed;
        bool enter;        // else the focus moves to another control
        const char *shown; // the text afterwards
        double raised;     // -1: nothing raised
        bool message;
    };
    const Case cases[] = {
        {"2", false, "2 pt", 27.7778, false},
        {"100", true, "100", -1, true},        // out of range: the text stays
        {"1,5", true, "1 pt", 13.8889, false}, // a comma ends the number
        {"a2b", true, "2 pt", 27.7778, false}, // letters are discarded
        {"0.5", true, "0.5 pt", 6.9444, false},
        {"72.01", true, "72.01", -1, true},
        {"", true, "Hairline", 0, false},
    };
    for (const auto &c : cases) {
        Host host;
        host.type(QString::fromLatin1(c.typed));
        QSignalSpy spy(host.control, &ucDrawWidth::drawWidthChanged);
        if (c.enter)
            QTest::keyClick(host.control->box(), Qt::Key_Return);
        else
            host.leave();
        EXPECT_EQ(host.text(), QLatin1String(c.shown)) << c.typed;
        if (c.raised < 0) {
            EXPECT_EQ(spy.count(), 0) << c.typed;
        } else {
            ASSERT_EQ(spy.count(), 1) << c.typed;
            EXPECT_NEAR(widths(spy).first(), c.raised, 1e-4) << c.typed;
        }
        ASSERT_EQ(host.messages->shown().size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) {
            EXPECT_EQ(host.messages->shown()[0].text, QStringLiteral("Out of range width value!"));
            EXPECT_EQ(host.messages->shown()[0].title, QStringLiteral("Invalid Width"));
        }
    }
}

TEST(ucDrawWidth, ARefusedWidthKeepsTheFocus) {
    Host host;
    host.type(QStringLiteral("80"));
    QSignalSpy spy(host.control, &ucDrawWidth::drawWidthChanged);
    host.leave();
    QApplication::processEvents();
    EXPECT_TRUE(host.control->box()->hasFocus());
    EXPECT_EQ(host.text(), QStringLiteral("80"));
    EXPECT_EQ(spy.count(), 0);
}
} // namespace
