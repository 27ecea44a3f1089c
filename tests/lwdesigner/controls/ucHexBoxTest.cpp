#include "lwdesigner/controls/ucHexBox.h"
#include "DialogKeys.h"
#include "TestSupport.h"
#include "foundation/modMisc.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/ucColorBox.h"
#include "lwdesigner/controls/ucColorCells.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A host window with the control and a second box to move the focus to.
template <class Control> struct BoxHost {
    QWidget window;
    Control *control = new Control(&window);
    QLineEdit *other = new QLineEdit(&window);
    BoxHost() {
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void leave() {
        other->setFocus();
        QApplication::processEvents();
    }
};

QList<int32_t> colours(const QSignalSpy &spy) {
    QList<int32_t> out;
    for (const auto &args : spy) out << args.at(0).value<int32_t>();
    return out;
}

TEST(ucHexBox, SettersShowTheColourRedFirstAndRaiseNothing) {
    ucHexBox box;
    QSignalSpy spy(&box, &ucHexBox::colorChanged);
    box.setHexColor(QStringLiteral("#ff8000"));
    EXPECT_EQ(box.textBox()->text(), QStringLiteral("#FF8000"));
    EXPECT_EQ(box.getHexColor(), QStringLiteral("FF8000"));
    EXPECT_EQ(box.getColor(), 0x0080FF);
    box.setColor(0x123456);
    EXPECT_EQ(box.textBox()->text(), QStringLiteral("#563412"));
    box.setHexColor(QStringLiteral("abc")); // no colour: the box keeps its own
    EXPECT_EQ(box.textBox()->text(), QStringLiteral("#563412"));
    EXPECT_EQ(box.getColor(), 0x123456);
    EXPECT_EQ(spy.count(), 0);
}

// The messages the boxes show, recorded, with their values in place.
struct Messages {
    std::shared_ptr<ui::ScriptedMessageService> service =
        std::make_shared<ui::ScriptedMessageService>();
    Messages() {
        ui::setMessageService(service);
        modL10::installServices();
    }
    ~Messages() {
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
    }
};

// What is typed stays as typed; each whole colour typed is raised once, and leaving the box takes
// a colour or refuses what is none, naming what the box takes, the colour from before kept
// ("#12345" once became #123405, "red" #ED0000, "#GGGGGG" #000000).
TEST(ucHexBox, TypingRaisesEachWholeColourAndLeavingRefusesWhatIsNoColour) {
    struct Case {
        const char *typed;
        const char *left; // the text after leaving
        QList<int32_t> raised;
        bool refused;
    };
    const Case cases[] = {
        {"ab0c00", "#AB0C00", {0x000CAB}, false},
        {" #ff8000 ", "#FF8000", {0x0080FF}, false},
        {"#102030", "#102030", {}, false},
        {"#12345", "#102030", {}, true},
        {"red", "#102030", {}, true},
        {"#GGGGGG", "#102030", {}, true},
        {"12345678", "#102030", {0x563412, 0x302010}, true},
        {"#1234567", "#102030", {0x563412, 0x302010}, true}, // the whole "#123456" on the way
        {"", "#102030", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Messages messages;
        BoxHost<ucHexBox> host;
        host.control->setHexColor(QStringLiteral("102030"));
        QLineEdit *text = host.control->textBox();
        text->setFocus();
        text->selectAll();
        QSignalSpy spy(host.control, &ucHexBox::colorChanged);
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClicks(text, QString::fromLatin1(c.typed));
        EXPECT_EQ(text->text(), QString::fromLatin1(c.typed)) << "every character kept";
        host.leave();
        EXPECT_EQ(text->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(u'#' + host.control->getHexColor(), QString::fromLatin1(c.left));
        EXPECT_EQ(colours(spy), c.raised);
        ASSERT_EQ(messages.service->shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.service->shown()[0].text,
                      QStringLiteral("\"%1\" is no colour: type six hexadecimal digits (0 to 9, A "
                                     "to F), from #000000 to #FFFFFF.\r\nThe previous value has "
                                     "been put back.")
                          .arg(QString::fromLatin1(c.typed).trimmed()));
        }
    }
}

// The keys that are no characters to type keep their work in the box's dialog: Tab and Shift+Tab
// move on, Enter presses the default button and Esc cancels.
TEST(ucHexBox, TabEnterAndEscWorkInItsDialog) {
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *before = new QLineEdit(&dialog);
    auto *box = new ucHexBox(&dialog);
    auto *after = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    for (QWidget *w : std::initializer_list<QWidget *>{before, box, after, ok})
        layout->addWidget(w);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QLineEdit *text = box->textBox();
    box->setHexColor(QStringLiteral("#123456"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));

    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(text->text(), QStringLiteral("#123456"));

    expectReturnAcceptsAndEscRejects(dialog, text);
}

TEST(ucHexBox, CopyAndPasteTakeTheWholeText) {
    Messages messages;
    BoxHost<ucHexBox> host;
    QLineEdit *text = host.control->textBox();
    text->setFocus();
    host.control->setHexColor(QStringLiteral("102030"));
    QApplication::clipboard()->clear();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#102030"));

    QApplication::clipboard()->setText(QStringLiteral("#12345678"));
    text->setCursorPosition(3);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier); // replaces, not inserts
    EXPECT_EQ(text->text(), QStringLiteral("#12345678"));
    EXPECT_EQ(host.control->getHexColor(), QStringLiteral("102030")) << "no colour yet";
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier); // the box's own cut does nothing
    EXPECT_EQ(text->text(), QStringLiteral("#12345678"));
    host.leave();
    EXPECT_EQ(text->text(), QStringLiteral("#102030"));
    EXPECT_EQ(messages.service->shown().size(), 1u);
    QApplication::clipboard()->setText(QStringLiteral("#123456"));
    text->setFocus();
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    host.leave();
    EXPECT_EQ(host.control->getHexColor(), QStringLiteral("123456"));
}

TEST(ucHexBox, AnEmptiedBoxPutsItsColourBackSilently) {
    Messages messages;
    BoxHost<ucHexBox> host;
    host.control->setColor(0xFFFFFF);
    QLineEdit *text = host.control->textBox();
    text->setFocus();
    QSignalSpy spy(host.control, &ucHexBox::colorChanged);
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(host.control->getColor(), 0xFFFFFF);
    host.leave();
    EXPECT_EQ(text->text(), QStringLiteral("#FFFFFF"));
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_TRUE(messages.service->shown().empty());
}

TEST(ucColorBox, TheSwatchFollowsTheSettersAndTheTypedText) {
    BoxHost<ucColorBox> host;
    host.control->setHexColor(QStringLiteral("FF8000"));
    EXPECT_EQ(host.control->getColor(), 0x0080FF);
    EXPECT_EQ(host.control->swatch()->palette().color(QPalette::Window), QColor(255, 128, 0));
    host.control->setColor(0x00FF00);
    EXPECT_EQ(host.control->getHexColor(), QStringLiteral("00FF00"));

    QLineEdit *text = host.control->hexBox()->textBox();
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("0000ff"));
    EXPECT_EQ(host.control->getColor(), 0xFF0000);
}

TEST(ucColorCells, LeftPicksTheForegroundAnyOtherButtonTheBackground) {
    ucColorCells cells;
    QSignalSpy spy(&cells, &ucColorCells::colorPicked);
    QTest::mousePress(cells.cell(0), Qt::LeftButton);
    QTest::mousePress(cells.cell(38), Qt::RightButton);
    QTest::mousePress(cells.cell(5), Qt::MiddleButton);
    QTest::mousePress(cells.cell(21), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy[0], (QList<QVariant>{QVariant::fromValue<int32_t>(0), true}));
    EXPECT_EQ(spy[1], (QList<QVariant>{QVariant::fromValue<int32_t>(0xFFFFFF), false}));
    EXPECT_EQ(spy[2], (QList<QVariant>{QVariant::fromValue<int32_t>(0x0000FF), false}));
    EXPECT_EQ(spy[3], (QList<QVariant>{QVariant::fromValue<int32_t>(0xFFCC00), true})); // 00CCFF
}

// The strip from the keyboard: Tab stops at one cell, Left and Right walk the row (stopping at
// its ends), Space or Enter picks the foreground colour and Shift with them the background.
TEST(ucColorCells, TheKeysWalkTheStripAndPickAsTheButtonsDo) {
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *cells = new ucColorCells(&window);
    cells->move(0, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));
    QSignalSpy spy(cells, &ucColorCells::colorPicked);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cells->cell(0));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int cell; // that has the keyboard after the key
    } keys[] = {
        {Qt::Key_Left, Qt::NoModifier, 0},   {Qt::Key_Right, Qt::NoModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},  {Qt::Key_End, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 38}, {Qt::Key_Return, Qt::ShiftModifier, 38},
        {Qt::Key_Left, Qt::NoModifier, 37},  {Qt::Key_Space, Qt::ShiftModifier, 37},
        {Qt::Key_Up, Qt::NoModifier, 37},    {Qt::Key_Enter, Qt::KeypadModifier, 37},
    };
    for (const auto &k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), cells->cell(k.cell)) << k.key;
    }
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy[0], (QList<QVariant>{QVariant::fromValue<int32_t>(0x000033), true}));
    EXPECT_EQ(spy[1], (QList<QVariant>{QVariant::fromValue<int32_t>(0xFFFFFF), false}));
    EXPECT_EQ(spy[2], (QList<QVariant>{QVariant::fromValue<int32_t>(0xCCCCFF), false}));
    EXPECT_EQ(spy[3], (QList<QVariant>{QVariant::fromValue<int32_t>(0xCCCCFF), true}));
    // A reader meets a button named by its colour; Tab leaves the strip from the cell it is on.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(cells->cell(37));
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("#FFCCCC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cells->cell(37));
}

TEST(ucColorCells, ACellOfTheReservedColourDeliversItsReplacement) {
    // On a 16-bit screen pure blue is the reserved colour; cell 24 holds it.
    modColor::setScreenBitsPerPixel(16);
    modColor::initializeReservedColors();
    ucColorCells cells;
    QSignalSpy spy(&cells, &ucColorCells::colorPicked);
    QTest::mousePress(cells.cell(24), Qt::LeftButton);
    modColor::setScreenBitsPerPixel(32);
    modColor::initializeReservedColors();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<int32_t>(), 0xF40000);
}
} // namespace
