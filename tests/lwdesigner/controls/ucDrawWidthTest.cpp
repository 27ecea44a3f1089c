#include "lwdesigner/controls/ucDrawWidth.h"
#include "TestSupport.h"
#include "database/modL10StoreReader.h"
#include "foundation/modMisc.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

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
        {1, "0.07 pt", 1},
        {1000, "72 pt", 1000}, // the width held, not its text
        {-1, "Hairline", 0},
        {0.05, "Hairline", 0}, // 0 pt first, then written as 0
        {13.8889, "1 pt", 13.8889},
        {3.4722, "0.25 pt", 3.4722},
        {222.2222, "16 pt", 222.2222},
        {10.4167, "0.75 pt", 10.4167},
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

// A typed width is read as every number box reads one: either decimal sign, points or a unit
// named; anything else, or a width outside 0 to 72 points, is refused on Enter as on Tab with a
// word naming what the box takes, and the held width (1 mil) comes back.
TEST(ucDrawWidth, TypedWidthsAreTakenOrRefusedOnEnterAndWhenTheFocusMovesOn) {
    struct Case {
        const char *typed;
        bool enter;        // else the focus moves to another control
        const char *shown; // the text afterwards
        double raised;     // -1: nothing raised
        const char *said;  // the refusal's beginning; "" when taken
    };
    const char *range = "is out of range: the value must be from 0 to 72 pt.";
    const Case cases[] = {
        {"2", false, "2 pt", 27.7778, ""},
        {"1,5", true, "1.5 pt", 20.8333, ""},
        {"0.5", true, "0.5 pt", 6.9444, ""},
        {"2 mm", false, "5.67 pt", 78.7402, ""},
        {"72", true, "72 pt", 1000, ""},
        {"Hairline", false, "Hairline", 0, ""},
        {"", true, "0.07 pt", -1, ""}, // emptied: the held width, silently
        {"100", true, "0.07 pt", -1, range},
        {"72.01", false, "0.07 pt", -1, range},
        {"-1", false, "0.07 pt", -1, range},
        {"5,5 cm", true, "0.07 pt", -1, "is out of range"},
        {"1e3", true, "0.07 pt", -1, "names no unit of length"},
        {"a2b", true, "0.07 pt", -1, "is not a length"},
        {"1,000", false, "0.07 pt", -1, "may be read two ways"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Host host;
        host.type(QString::fromLatin1(c.typed));
        QSignalSpy spy(host.control, &ucDrawWidth::drawWidthChanged);
        if (c.enter)
            QTest::keyClick(host.control->box(), Qt::Key_Return);
        else
            host.leave();
        EXPECT_EQ(host.text(), QLatin1String(c.shown));
        if (c.raised < 0) {
            EXPECT_EQ(spy.count(), 0);
            EXPECT_DOUBLE_EQ(host.control->getDrawWidth(), 1);
        } else {
            ASSERT_EQ(spy.count(), 1);
            EXPECT_NEAR(widths(spy).first(), c.raised, 1e-4);
        }
        const QString said = QString::fromLatin1(c.said);
        ASSERT_EQ(host.messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            EXPECT_TRUE(host.messages->shown()[0].text.startsWith(
                QStringLiteral("\"%1\" %2").arg(QLatin1String(c.typed), said)))
                << host.messages->shown()[0].text.toStdString();
        }
    }
}

// Tabbing through the box unedited leaves a 1-mil line at 1 mil, not at what "0.07 pt" reads.
TEST(ucDrawWidth, AnUneditedBoxChangesNothing) {
    Host host;
    host.control->setDrawWidth(1);
    QSignalSpy spy(host.control, &ucDrawWidth::drawWidthChanged);
    host.control->box()->setFocus();
    host.leave();
    QTest::keyClick(host.control->box(), Qt::Key_Return);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_DOUBLE_EQ(host.control->getDrawWidth(), 1);
    EXPECT_TRUE(host.messages->shown().empty());
}

TEST(ucDrawWidth, InFrenchTheListAndTheBoxWriteTheCommaAndTakeEitherSign) {
    const lwtest::ScopedLocale locale("C");
    modL10::installServices();
    modL10StoreReader::install();
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_EQ(modL10::activeLanguage(), modL10::French);
    {
        Host host;
        EXPECT_EQ(host.control->box()->itemText(1), QStringLiteral("0,25 pt"));
        for (const char *typed : {"0,5", "0.5"}) {
            host.type(QString::fromLatin1(typed));
            host.leave();
            EXPECT_EQ(host.text(), QStringLiteral("0,5 pt")) << typed;
            EXPECT_NEAR(host.control->getDrawWidth(), 6.9444, 1e-4) << typed;
        }
        host.type(QStringLiteral("1.000")); // no thousands separator in French
        host.leave();
        EXPECT_EQ(host.text(), QStringLiteral("1 pt"));
    }
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
    modMisc::setLocalizer(nullptr);
}
} // namespace
