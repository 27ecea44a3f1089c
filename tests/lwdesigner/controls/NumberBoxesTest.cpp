// One table of typed inputs run against every kind of number box, in English and in French: a
// length box (inches, 0 to 50), a factor box (0.1 to 10), the line width (points, 0 to 72), the
// font size (whole points, 1 to 720) and a count (1 to 100). Each box takes the number typed
// with either decimal sign, or refuses it with one message and shows the value it held again;
// an emptied box shows it again without a word.
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "database/modL10StoreReader.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"
#include "text/widgets/ucSpinText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace numberboxes {
constexpr int kPoints = 4;

// A box as the table drives it: what it is made holding, where the user types, the value it
// holds now (in its own unit), and the widget that the focus leaves.
struct Box {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<QLineEdit *(QWidget *)> edit;
    std::function<QWidget *(QWidget *)> focus;
    std::function<double(QWidget *)> value;
};

QLineEdit *lineOf(QWidget *w) {
    if (auto *combo = w->findChild<QComboBox *>()) return combo->lineEdit();
    if (auto *line = w->findChild<QLineEdit *>(QStringLiteral("txtNumber"))) return line;
    return w->findChild<QLineEdit *>();
}
QWidget *comboOf(QWidget *w) {
    return w->findChild<QComboBox *>();
}

const std::array<Box, 5> kBoxes = {{
    {"length",
     [] {
         auto box = std::make_unique<ucTextbox>();
         box->setValues(0, 50000, 10, 1, true);
         box->setValue(1000);
         return std::unique_ptr<QWidget>(std::move(box));
     },
     lineOf, lineOf, [](QWidget *w) { return static_cast<ucTextbox *>(w)->getValue() / 1000; }},
    {"factor",
     [] {
         auto box = std::make_unique<ucTextbox>();
         box->setTakesLength(false);
         box->setMinValue(0.1);
         box->setMaxValue(10);
         box->setValue(1.5);
         return std::unique_ptr<QWidget>(std::move(box));
     },
     lineOf, lineOf, [](QWidget *w) { return static_cast<ucTextbox *>(w)->getValue(); }},
    {"width",
     [] {
         auto box = std::make_unique<ucDrawWidth>();
         box->setDrawWidth(modMeasurements::convertToMils(kPoints, 1));
         return std::unique_ptr<QWidget>(std::move(box));
     },
     lineOf, comboOf,
     [](QWidget *w) {
         return modMeasurements::convertFromMils(static_cast<ucDrawWidth *>(w)->getDrawWidth(),
                                                 kPoints);
     }},
    {"font size",
     [] {
         auto box = std::make_unique<ucFontSize>();
         box->setFontSize(10);
         return std::unique_ptr<QWidget>(std::move(box));
     },
     lineOf, comboOf,
     [](QWidget *w) { return double(static_cast<ucFontSize *>(w)->getFontSize()); }},
    {"count",
     [] {
         auto box = std::make_unique<ucSpinText>();
         box->initializeValues(1, 100, 1, false);
         box->setCurrentValue(10);
         return std::unique_ptr<QWidget>(std::move(box));
     },
     lineOf, lineOf,
     [](QWidget *w) { return double(static_cast<ucSpinText *>(w)->getCurrentValue()); }},
}};
constexpr double kHeld[] = {1, 1.5, 1, 10, 10};

// What a box does with a text: takes a number (the value in its unit), refuses it ("!": the
// held value back and one message), or shows its held value again without a word ("=").
using Outcomes = std::array<const char *, 5>;
struct Row {
    const char *typed;
    Outcomes english, french; // length, factor, width, font size, count
};

const Row kRows[] = {
    {"2.5", {"2.5", "2.5", "2.5", "!", "!"}, {"2.5", "2.5", "2.5", "!", "!"}},
    {"2,5", {"2.5", "2.5", "2.5", "!", "!"}, {"2.5", "2.5", "2.5", "!", "!"}},
    {"-1", {"!", "!", "!", "!", "!"}, {"!", "!", "!", "!", "!"}},
    // A thousand to an English reader, one to a French one.
    {"1,000", {"!", "!", "!", "!", "!"}, {"1", "1", "1", "1", "!"}},
    {"1e3", {"!", "!", "!", "!", "!"}, {"!", "!", "!", "!", "!"}},
    {"0x10", {"!", "!", "!", "!", "!"}, {"!", "!", "!", "!", "!"}},
    {"", {"=", "=", "=", "=", "="}, {"=", "=", "=", "=", "="}},
    {" 3 ", {"3", "3", "3", "3", "3"}, {"3", "3", "3", "3", "3"}},
    {"abc", {"!", "!", "!", "!", "!"}, {"!", "!", "!", "!", "!"}},
    // A unit where only a length takes one.
    {"2 in", {"2", "!", "!", "!", "!"}, {"2", "!", "!", "!", "!"}},
    // The limits and one past them.
    {"0", {"0", "!", "0", "!", "!"}, {"0", "!", "0", "!", "!"}},
    {"0.1", {"0.1", "0.1", "0.1", "!", "!"}, {"0.1", "0.1", "0.1", "!", "!"}},
    {"1", {"1", "1", "1", "1", "1"}, {"1", "1", "1", "1", "1"}},
    {"10.01", {"10.01", "!", "10.01", "!", "!"}, {"10.01", "!", "10.01", "!", "!"}},
    {"50", {"50", "!", "50", "50", "50"}, {"50", "!", "50", "50", "50"}},
    {"50.001", {"!", "!", "50.001", "!", "!"}, {"!", "!", "50.001", "!", "!"}},
    {"72", {"!", "!", "72", "72", "72"}, {"!", "!", "72", "72", "72"}},
    {"72.01", {"!", "!", "!", "!", "!"}, {"!", "!", "!", "!", "!"}},
    {"100", {"!", "!", "!", "100", "100"}, {"!", "!", "!", "100", "100"}},
    {"101", {"!", "!", "!", "101", "!"}, {"!", "!", "!", "101", "!"}},
    {"720", {"!", "!", "!", "720", "!"}, {"!", "!", "!", "720", "!"}},
    {"721", {"!", "!", "!", "!", "!"}, {"!", "!", "!", "!", "!"}},
};

void runTable(bool french) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    for (size_t b = 0; b < kBoxes.size(); ++b) {
        const Box &kind = kBoxes[b];
        for (const Row &row : kRows) {
            const QString typed = QString::fromLatin1(row.typed);
            SCOPED_TRACE(std::string(kind.name) + " '" + row.typed + "'" +
                         (french ? " French" : " English"));
            messages->clear();
            QWidget window;
            std::unique_ptr<QWidget> owned = kind.make();
            QWidget *box = owned.release();
            box->setParent(&window);
            QLineEdit *edit = kind.edit(box);
            ASSERT_NE(edit, nullptr);
            controlstest::enter(kind.focus(box));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            controlstest::leave(kind.focus(box));
            const QString outcome = QString::fromLatin1(french ? row.french[b] : row.english[b]);
            if (outcome == u'!' || outcome == u'=') {
                EXPECT_NEAR(kind.value(box), kHeld[b], 1e-6);
                EXPECT_EQ(messages->shown().size(), outcome == u'!' ? 1u : 0u)
                    << (messages->shown().empty() ? std::string()
                                                  : messages->shown()[0].text.toStdString());
            } else {
                EXPECT_NEAR(kind.value(box), outcome.toDouble(), 1e-6);
                EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();
            }
        }
    }
    ui::setMessageService(nullptr);
}
} // namespace numberboxes

TEST(NumberBoxes, EveryBoxTakesOrRefusesATypedNumberOneWayInEnglish) {
    const lwtest::ScopedLocale locale("C");
    numberboxes::runTable(false);
}

TEST(NumberBoxes, EveryBoxTakesOrRefusesATypedNumberOneWayInFrench) {
    const lwtest::ScopedLocale locale("C");
    modL10::installServices();
    modL10StoreReader::install();
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_EQ(modL10::activeLanguage(), modL10::French);
    numberboxes::runTable(true);
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
    modMisc::setLocalizer(nullptr);
}
