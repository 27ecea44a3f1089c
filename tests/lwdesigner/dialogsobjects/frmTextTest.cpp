// The Text dialog: Ok only for a text that shows something, the empty-text message of Ok and
// Apply, texts that may not be transformed or typed into, the size boxes by style, the window's
// least size, the hidden fit-to-box choice that is kept and stored, and sizes and angles the
// pickers cannot show that Ok keeps unless the user changes them.
#include "lwdesigner/dialogs/objects/frmText.h"
#include "DialogTestSupport.h"
#include "WaitBounds.h"
#include "document/modClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucTextTransformation.h"
#include "objects/clsText.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
using dialogtest::click;
using dialogtest::typeFontSize;

class TextDialog : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
    }
    void TearDown() override {
        ui::setMessageService(nullptr);
        DialogFixture::TearDown();
    }
    // A text object at (100, 100) holding the RTF body in Liberation Sans 12 points, laid out.
    static clsObjectPtr textObject(const QString &body, int32_t style = clsText::kStraight) {
        auto object = modClasses::createObject(5);
        auto text = textOf(object);
        richtext::RichTextBox box;
        box.setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 " + body + "}");
        text->setTextRTF(box.TextRTF());
        text->setTextStyle(style);
        text->setCoordinates(100, 100, 1200, 600);
        text->recalculateBounds();
        return object;
    }
    static std::shared_ptr<clsText> textOf(const clsObjectPtr &object) {
        return std::dynamic_pointer_cast<clsText>(object->getObjectData());
    }
    static QWidget *editor(QDialog &d) { return d.findChild<QWidget *>("rtfFont"); }
    static bool okEnabled(QDialog &d) { return d.findChild<QPushButton *>("cmdOk")->isEnabled(); }
    QStringList shownTexts() const {
        QStringList out;
        for (const auto &s : messages->shown()) out << s.text;
        return out;
    }

    std::shared_ptr<ui::ScriptedMessageService> messages;
};

TEST_F(TextDialog, OkFollowsWhetherTheTextShowsAnythingAndBothAskForATextWhenItIsEmpty) {
    const auto object = textObject("  \\tab \\par  ");
    place(object);
    const QString before = object->writeObject();
    struct Seen {
        bool atOpening, afterTyping, afterDeleting;
        bool stillOpen;
        QStringList messages;
    } seen{};
    answer([&](QDialog &d) {
        seen.atOpening = okEnabled(d);
        // Apply and Ok on the empty text ask for one and leave the dialog open.
        click(d, "cmdApply");
        d.findChild<QPushButton *>("cmdOk")->setEnabled(true);
        click(d, "cmdOk");
        seen.stillOpen = d.result() == 0 && d.isVisible();
        seen.messages = shownTexts();
        editor(d)->setFocus();
        QTest::keyClick(editor(d), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor(d), "x");
        seen.afterTyping = okEnabled(d);
        QTest::keyClick(editor(d), Qt::Key_Backspace);
        seen.afterDeleting = okEnabled(d);
        QTest::keyClicks(editor(d), "Hi");
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_FALSE(seen.atOpening);
    EXPECT_TRUE(seen.afterTyping);
    EXPECT_FALSE(seen.afterDeleting);
    EXPECT_TRUE(seen.stillOpen);
    EXPECT_EQ(seen.messages, QStringList({"Please enter the Text", "Please enter the Text"}));
    EXPECT_TRUE(textOf(object)->getTextStr().endsWith("Hi"))
        << textOf(object)->getTextStr().toStdString();
    EXPECT_NE(object->writeObject(), before);
}

// A text pasted that is longer than a text object may hold is refused whole with its reason, on
// Apply and on Ok, the dialog staying open; the document saved keeps the text it had.
TEST_F(TextDialog, ATextTooLongToBeKeptIsRefusedAndTheDialogStaysOpen) {
    const auto object = textObject("Étiquette");
    place(object);
    const QString before = object->writeObject();
    // Each "é" is four characters of the stored text ("\\'e9").
    QString pasted;
    while (pasted.size() * 4 <= clsText::kMaxTextCharacters) pasted += QString(79, u'é') + u'\n';
    QApplication::clipboard()->setText(pasted);
    struct Seen {
        qsizetype stored = 0;
        bool openAfterApply = false, openAfterOk = false;
        QStringList messages;
    } seen;
    answer([&](QDialog &d) {
        editor(d)->setFocus();
        QTest::keyClick(editor(d), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor(d), Qt::Key_V, Qt::ControlModifier);
        seen.stored = d.findChild<ucRTF *>()->getTextRTF().size();
        click(d, "cmdApply");
        seen.openAfterApply = d.result() == 0 && d.isVisible();
        click(d, "cmdOk");
        seen.openAfterOk = d.result() == 0 && d.isVisible();
        seen.messages = shownTexts();
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_GT(seen.stored, clsText::kMaxTextCharacters) << "the paste did not reach the bound";
    EXPECT_TRUE(seen.openAfterApply);
    EXPECT_TRUE(seen.openAfterOk);
    const QString reason = QStringLiteral(
        "The text is longer than 1048576 characters: it cannot be kept in the document.");
    EXPECT_EQ(seen.messages, QStringList({reason, reason}));
    EXPECT_EQ(object->writeObject(), before);
    EXPECT_EQ(frontObject(saveAndReopen())->writeObject(), before);
    EXPECT_EQ(undoRecords(), 0);
}

TEST_F(TextDialog, ATextThatMayNotBeTransformedOrTypedIntoKeepsWhatItCannotChange) {
    struct Case {
        const char *what;
        bool transformable, editable;
    };
    for (const Case c : {Case{"not transformable", false, true}, Case{"not editable", true, false},
                         Case{"neither", false, false}}) {
        SCOPED_TRACE(c.what);
        document = newDocument();
        const auto object = textObject("Fixed", clsText::kTextBox);
        textOf(object)->setTransformable(c.transformable);
        textOf(object)->setEditable(c.editable);
        textOf(object)->getTextBoxProperties().setAngle(90);
        textOf(object)->recalculateBounds();
        place(object);
        const auto beforeText = textOf(object)->getTextStr();
        const auto beforeBox = object->getBoundingBox();
        bool optionsOpen = true, dimensionsOpen = true;
        answer([&](QDialog &d) {
            auto *tabs = d.findChild<QTabWidget *>("SSTab1");
            EXPECT_EQ(tabs->currentIndex(), 0);
            optionsOpen = tabs->isTabEnabled(1);
            dimensionsOpen = tabs->isTabEnabled(2);
            editor(d)->setFocus();
            QTest::keyClicks(editor(d), "typed");
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(optionsOpen, c.transformable);
        EXPECT_EQ(dimensionsOpen, c.transformable);
        EXPECT_EQ(textOf(object)->getTextStr() == beforeText, !c.editable)
            << textOf(object)->getTextStr().toStdString();
        // Style, layout and place are read back as the pages were filled.
        EXPECT_EQ(textOf(object)->getTextStyle(), clsText::kTextBox);
        EXPECT_EQ(textOf(object)->getTextBoxProperties().getAngle(), 90);
        EXPECT_EQ(object->getBoundingBox()->getXMin(), beforeBox->getXMin());
        EXPECT_EQ(object->getBoundingBox()->getYMin(), beforeBox->getYMin());
    }
}

TEST_F(TextDialog, StraightTextMovesButKeepsItsSizeAndWrapToBoxTakesTheSizeBoxes) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap to box" : "straight");
        document = newDocument();
        const auto object = textObject("Sized");
        place(object);
        const double width = textOf(object)->getWidth(), height = textOf(object)->getHeight();
        bool sizeAtOpening = true, sizeAfterWrap = false;
        answer([&](QDialog &d) {
            auto *dims = d.findChild<ucDimensions *>("ucDimensions1");
            sizeAtOpening = dims->findChild<ucTextbox *>("ucTextBoxW")->isEnabled();
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
            if (wrap) d.findChild<QRadioButton *>("optTextStyle_2")->click();
            sizeAfterWrap = dims->findChild<ucTextbox *>("ucTextBoxW")->isEnabled();
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
            dims->setValues(0, clsBoundingBox(400, 500, 2500, 900));
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_FALSE(sizeAtOpening);
        EXPECT_EQ(sizeAfterWrap, wrap);
        const auto text = textOf(object);
        EXPECT_DOUBLE_EQ(text->getLeft(), 400);
        EXPECT_DOUBLE_EQ(text->getTop(), 500);
        if (wrap) {
            EXPECT_EQ(text->getTextStyle(), clsText::kTextBox);
            EXPECT_NEAR(text->getWidth(), 2500, 1);
            EXPECT_NEAR(text->getHeight(), 900, 1);
        } else {
            EXPECT_DOUBLE_EQ(text->getWidth(), width);
            EXPECT_DOUBLE_EQ(text->getHeight(), height);
        }
    }
}

TEST_F(TextDialog, TheWindowKeepsItsLeastSizeAndTheEditorGrowsWithIt) {
    frmText dialog;
    dialog.QDialog::show(); // on the screen, not through the dialog runner
    dialog.resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(dialog.width(), 5070 / 15);
    EXPECT_GE(dialog.height(), 4770 / 15);
    const QSize small = editor(dialog)->size();
    const QSize least = dialog.size();
    dialog.resize(least + QSize(400, 300));
    // The window system answers the new size with a resize event of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor(dialog)->width() > small.width(); },
                                lwtest::kStateWaitMs));
    // The editor takes all the room the window gained.
    EXPECT_NEAR(editor(dialog)->width(), small.width() + 400, 2);
    EXPECT_NEAR(editor(dialog)->height(), small.height() + 300, 2);
}

TEST_F(TextDialog, TheHiddenFitToBoxIsKeptAndStoredAsThePreference) {
    const auto object = textObject("Fit");
    textOf(object)->getStraighTextProperties().setFitToBox(true);
    place(object);
    modMisc::getPreferences()->setFitToBox(false);
    bool fitShown = true;
    answer([&](QDialog &d) {
        d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
        fitShown = d.findChild<QCheckBox *>("chkFitToBox")->isVisible();
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_FALSE(fitShown);
    EXPECT_TRUE(textOf(object)->getStraighTextProperties().getFitToBox());
    EXPECT_TRUE(modMisc::getPreferences()->getFitToBox());
}

// A text made larger than the size picker goes (720 points), or with half a point, and a text
// box turned by other than a quarter turn (from a file) are stored as they were when the user
// presses Ok without touching anything.
TEST_F(TextDialog, OkWithoutAChangeKeepsWhatThePickersCannotShow) {
    struct Case {
        const char *what;
        const char *body;
        int32_t style;
        double boxAngle;
    };
    for (const Case c : {Case{"12 points", "\\'c9t\\'e9 12", clsText::kStraight, 0},
                         Case{"1000 points", "\\fs2000 \\'c9t\\'e9 1000", clsText::kStraight, 0},
                         Case{"10.5 points", "\\fs21 \\'c9t\\'e9 10,5", clsText::kStraight, 0},
                         Case{"box at 45 degrees", "\\'c9t\\'e9 45", clsText::kTextBox, 45},
                         Case{"box at 100 degrees", "\\'c9t\\'e9 100", clsText::kTextBox, 100}}) {
        SCOPED_TRACE(c.what);
        document = newDocument();
        const auto object = textObject(c.body, c.style);
        textOf(object)->getTextBoxProperties().setAngle(c.boxAngle);
        textOf(object)->recalculateBounds();
        place(object);
        const QString before = object->writeObject();
        const QString beforeRtf = textOf(object)->getTextRTF();
        answer([&](QDialog &d) {
            // To the Options page and back: the editor is shown a second time.
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(0);
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(object->writeObject().toStdString(), before.toStdString());
        // The saved document keeps them too.
        const auto reopened = frontObject(saveAndReopen());
        EXPECT_EQ(textOf(reopened)->getTextBoxProperties().getAngle(), c.boxAngle);
        EXPECT_EQ(textOf(reopened)->getTextRTF(), beforeRtf);
    }
}

TEST_F(TextDialog, ASizeOrAngleTheUserPicksIsTakenWhereTheStoredOneCouldNotBeShown) {
    // 1000 points, typed down to 36.
    {
        const auto object = textObject("\\fs2000 Gr\\'f6\\'dfe");
        place(object);
        answer([&](QDialog &d) {
            typeFontSize(d, "36");
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(textOf(object)->getFontSize(), 36);
    }
    // A box at 45 degrees, shown as 90, turned one step further by the arrow key.
    {
        document = newDocument();
        const auto object = textObject("Gr\\'f6\\'dfe", clsText::kTextBox);
        textOf(object)->getTextBoxProperties().setAngle(45);
        textOf(object)->recalculateBounds();
        place(object);
        answer([&](QDialog &d) {
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
            auto *angle = d.findChild<QComboBox *>("imgCboAngle");
            EXPECT_EQ(angle->currentText(), QString("90") + QChar(0xB0));
            angle->setFocus();
            QTest::keyClick(angle, Qt::Key_Down);
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(textOf(object)->getTextBoxProperties().getAngle(), 180);
    }
}
// What a screen reader says of the control that has the keyboard: "role name".
QString focusedControl() {
    QWidget *focus = QApplication::focusWidget();
    QAccessibleInterface *face = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    if (!face) return QStringLiteral("nothing");
    const QString role = face->role() == QAccessible::Button ? QStringLiteral("button")
                         : face->role() == QAccessible::EditableText
                             ? QStringLiteral("text")
                             : QString::number(face->role());
    return role + ' ' + face->text(QAccessible::Name);
}

// A key pressed on what has the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard for key " << key;
    QTest::keyClick(focus, key, modifiers);
}

// Presses the key on what has the keyboard until the control said comes, at most 40 times;
// false when it never came.
bool tabTo(const QString &control, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < 40 && focusedControl() != control && QApplication::focusWidget(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    return focusedControl() == control;
}

void activate(QDialog &dialog) {
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
}

// Keyboard alone: the words selected in the editor, Shift+Tab to the colour swatch, Space opens
// Choose Color, Tab to the basic colours and the arrows to blue, Space picks it, Ok; Ok in the
// Text dialog. The saved document's text is blue.
TEST_F(TextDialog, TheKeyboardAloneGivesATextItsColourThroughTheSwatchAndTheColourGrid) {
    const auto object = textObject("Grüße");
    place(object);
    QStringList heard;
    QString description;
    answer([&](QDialog &d) {
        ASSERT_NO_FATAL_FAILURE(activate(d));
        editor(d)->setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tabTo("button Select the color of the text", Qt::ShiftModifier))
            << focusedControl().toStdString();
        QWidget *swatch = QApplication::focusWidget();
        press(Qt::Key_Space);
        // Choose Color closed: the window system gives the Text dialog the keyboard back.
        ASSERT_NO_FATAL_FAILURE(activate(d));
        EXPECT_EQ(QApplication::focusWidget(), swatch);
        description = QAccessible::queryAccessibleInterface(swatch)->text(QAccessible::Description);
        ASSERT_TRUE(tabTo("button Ok")) << focusedControl().toStdString();
        press(Qt::Key_Space);
    });
    answer([&](QDialog &colors) {
        ASSERT_NO_FATAL_FAILURE(activate(colors));
        // Tab stops at one cell of the basic colours; Home, Down and Right move in the grid.
        ASSERT_TRUE(tabTo("button #400040")) << focusedControl().toStdString();
        heard << focusedControl();
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left,
                                  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}) {
            press(key);
            heard << focusedControl();
        }
        press(Qt::Key_Space);
        ASSERT_TRUE(tabTo("button Ok")) << focusedControl().toStdString();
        press(Qt::Key_Space);
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    // From row 1's first cell down two rows and along row 3 to its end: Left and Right stop at
    // the grid's edges.
    EXPECT_EQ(heard,
              QStringList({"button #400040", "button #FFFFFF", "button #E0E0E0", "button #C0C0C0",
                           "button #C0C0C0", "button #FF0000", "button #FF8000", "button #FFFF00",
                           "button #00FF00", "button #00FFFF", "button #0000FF", "button #FF00FF",
                           "button #FF00FF"}));
    EXPECT_EQ(description, QStringLiteral("#FF00FF"));
    richtext::RichTextBox saved;
    saved.setTextRTF(textOf(frontObject(saveAndReopen()))->getTextRTF());
    saved.setSelStart(0);
    saved.setSelLength(int(saved.Text().size()));
    EXPECT_EQ(saved.Text(), QStringLiteral("Grüße"));
    EXPECT_EQ(saved.SelColor(), 0xFF00FFu); // magenta, 0xBBGGRR
}
} // namespace
// A size typed and not yet taken when a button's access key is pressed (Alt+A, Apply) is taken
// first, as leaving the box would take it: Apply applies it. A size the box refuses is refused
// with its message, and Apply does not act.
TEST_F(TextDialog, ASizeTypedBeforeAnAccessKeyIsTakenFirstOrTheKeyDoesNothing) {
    struct Case {
        const char *typed;
        int32_t size; // the text's size after Apply and Cancel
        int records;  // undo records
        bool refused; // the size box said why
    };
    const Case cases[] = {{"36", 36, 1, false}, {"36x", 12, 0, true}, {"900", 12, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        document = newDocument();
        messages->clear();
        const auto object = textObject("Gr\\'f6\\'dfe");
        place(object);
        int applied = 0;
        QString shown;
        answer([&](QDialog &d) {
            activate(d);
            QComboBox *size = d.findChild<ucFontSize *>()->box();
            size->setFocus();
            QTest::keyClick(size->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(size->lineEdit(), c.typed);
            auto *apply = d.findChild<QAbstractButton *>("cmdApply");
            QObject::connect(apply, &QAbstractButton::clicked, [&] { ++applied; });
            press(Qt::Key_A, Qt::AltModifier);
            // The button's press shows for a moment before it acts.
            (void)QTest::qWaitFor([&] { return applied > 0; },
                                  c.refused ? 300 : lwtest::kStateWaitMs);
            shown = size->currentText();
            click(d, "cmdCancel");
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(applied, c.refused ? 0 : 1);
        EXPECT_EQ(textOf(object)->getFontSize(), c.size);
        EXPECT_EQ(undoRecords(), c.records);
        EXPECT_EQ(shown, c.refused ? "12" : c.typed); // a refused size shows the held one again
        EXPECT_EQ(messages->shown().size(), c.refused ? 1u : 0u);
    }
}
