// The database text's dialog: Ok only for a text that shows something while Apply writes any
// text, the size boxes fixed by the style the text had when the dialog was filled, the blank-line
// choice kept in the document, and the window's least size. (Fields against real data files and
// printing: tests/lwdesigner/dialogsdata.)
#include "lwdesigner/dialogs/objects/frmDBField.h"
#include "DialogTestSupport.h"
#include "WaitBounds.h"
#include "document/modClasses.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsDBField.h"
#include "objects/clsText.h"
#include "platform/richtext/RichTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
using dialogtest::click;

class DBFieldDialog : public dialogtest::DialogFixture {
protected:
    // A database text at (100, 100) holding the RTF body in Liberation Sans 12 points.
    static clsObjectPtr dbText(const QString &body, int32_t style = clsText::kStraight) {
        auto object = modClasses::createObject(8);
        clsText &text = fieldOf(object)->getTextProperties();
        richtext::RichTextBox box;
        box.setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 " + body + "}");
        text.setTextRTF(box.TextRTF());
        text.setTextStyle(style);
        text.setCoordinates(100, 100, 1200, 600);
        text.recalculateBounds();
        return object;
    }
    static std::shared_ptr<clsDBField> fieldOf(const clsObjectPtr &object) {
        return std::dynamic_pointer_cast<clsDBField>(object->getObjectData());
    }
    static QWidget *editor(QDialog &d) { return d.findChild<QWidget *>("rtfFont"); }
    static bool okEnabled(QDialog &d) { return d.findChild<QPushButton *>("cmdOk")->isEnabled(); }
};

TEST_F(DBFieldDialog, OkFollowsWhetherTheTextShowsAnythingWhileApplyWritesAnyText) {
    const auto object = dbText("<<Name>>");
    place(object);
    struct Step {
        const char *what;
        std::function<void(QWidget *)> act;
        bool ok;
    };
    const Step steps[] = {
        {"all deleted",
         [](QWidget *e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         false},
        {"a blank", [](QWidget *e) { QTest::keyClicks(e, " "); }, false},
        {"a line break", [](QWidget *e) { QTest::keyClick(e, Qt::Key_Return); }, false},
        {"a letter", [](QWidget *e) { QTest::keyClicks(e, "x"); }, true},
        {"the letter deleted", [](QWidget *e) { QTest::keyClick(e, Qt::Key_Backspace); }, false},
    };
    std::vector<bool> seen;
    QString applied;
    answer([&](QDialog &d) {
        seen.push_back(okEnabled(d));
        editor(d)->setFocus();
        for (const Step &step : steps) {
            step.act(editor(d));
            seen.push_back(okEnabled(d));
        }
        EXPECT_TRUE(d.findChild<QPushButton *>("cmdApply")->isEnabled());
        click(d, "cmdApply");
        applied = fieldOf(object)->getTextProperties().getTextStr();
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(seen, std::vector<bool>({true, false, false, false, true, false}));
    EXPECT_TRUE(applied.trimmed().isEmpty()) << applied.toStdString();
    EXPECT_FALSE(applied.contains("Name"));

    // A blank text opens with Ok off.
    const auto blank = dbText("  \\tab \\par  ");
    place(blank);
    bool okAtOpening = true;
    answer([&](QDialog &d) {
        okAtOpening = okEnabled(d);
        click(d, "cmdCancel");
    });
    modPropertyOpeners::editObjectProperties(document, blank,
                                             modChangeRecords::propertyDialogRecords());
    EXPECT_FALSE(okAtOpening);
}

// The size boxes follow the style the text had when the dialog was filled, not a style chosen
// on "Options": a straight text moves and keeps its size, a text box takes the typed size, and a
// straight text turned into a text box takes the size shown at the opening.
TEST_F(DBFieldDialog, TheSizeBoxesFollowTheStyleTheTextOpenedWith) {
    struct Case {
        const char *name;
        int32_t style;
        bool wrap;
        bool sizeEditable;
    };
    const Case cases[] = {
        {"straight", clsText::kStraight, false, false},
        {"straight turned into a text box", clsText::kStraight, true, false},
        {"text box", clsText::kTextBox, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document = newDocument();
        const auto object = dbText("<<Name>> <<City>>", c.style);
        place(object);
        const clsText &before = fieldOf(object)->getTextProperties();
        const double width = before.getWidth(), height = before.getHeight();
        bool sizeAtOpening = !c.sizeEditable, sizeAfterStyle = !c.sizeEditable;
        answer([&](QDialog &d) {
            auto *dims = d.findChild<ucDimensions *>("ucDimensions1");
            sizeAtOpening = dims->findChild<ucTextbox *>("ucTextBoxW")->isEnabled();
            auto *tabs = d.findChild<QTabWidget *>("SSTab1");
            tabs->setCurrentIndex(1);
            if (c.wrap) d.findChild<QRadioButton *>("optTextStyle_2")->click();
            sizeAfterStyle = dims->findChild<ucTextbox *>("ucTextBoxW")->isEnabled();
            tabs->setCurrentIndex(2);
            dialogtest::typeInto(dims->findChild<QWidget *>("ucTextBoxX"), "400");
            dialogtest::typeInto(dims->findChild<QWidget *>("ucTextBoxY"), "500");
            if (c.sizeEditable) {
                dialogtest::typeInto(dims->findChild<QWidget *>("ucTextBoxW"), "2500");
                dialogtest::typeInto(dims->findChild<QWidget *>("ucTextBoxH"), "900");
            }
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(sizeAtOpening, c.sizeEditable);
        EXPECT_EQ(sizeAfterStyle, c.sizeEditable);
        const clsText &text = fieldOf(object)->getTextProperties();
        EXPECT_DOUBLE_EQ(text.getLeft(), 400);
        EXPECT_DOUBLE_EQ(text.getTop(), 500);
        EXPECT_EQ(text.getTextStyle(), c.wrap ? clsText::kTextBox : c.style);
        EXPECT_NEAR(text.getWidth(), c.sizeEditable ? 2500 : width, 1);
        EXPECT_NEAR(text.getHeight(), c.sizeEditable ? 900 : height, 1);
    }
}

// The blank-line choice reaches the object on Ok and is saved with the document; Cancel keeps
// the object's own.
TEST_F(DBFieldDialog, TheBlankLineChoiceIsKeptWithTheDocument) {
    const auto object = dbText("<<Name>>\\par <<Street>>\\par <<City>>");
    place(object);
    answer([&](QDialog &d) {
        EXPECT_FALSE(d.findChild<QCheckBox *>("chkDiscardBlankLines")->isChecked());
        d.findChild<QCheckBox *>("chkDiscardBlankLines")->click();
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_TRUE(fieldOf(object)->getDiscardBlankLines());
    EXPECT_TRUE(fieldOf(frontObject(saveAndReopen()))->getDiscardBlankLines());
    answer([&](QDialog &d) {
        EXPECT_TRUE(d.findChild<QCheckBox *>("chkDiscardBlankLines")->isChecked());
        d.findChild<QCheckBox *>("chkDiscardBlankLines")->click();
        click(d, "cmdCancel");
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    EXPECT_TRUE(fieldOf(object)->getDiscardBlankLines());
}

TEST_F(DBFieldDialog, TheWindowKeepsItsLeastSizeAndTheEditorGrowsWithIt) {
    frmDBField dialog;
    dialog.QDialog::show();
    dialog.resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(dialog.width(), 5070 / 15);
    EXPECT_GE(dialog.height(), 5340 / 15);
    const QSize small = editor(dialog)->size();
    dialog.resize(dialog.size() + QSize(400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor(dialog)->width() > small.width(); },
                                lwtest::kStateWaitMs));
    EXPECT_NEAR(editor(dialog)->width(), small.width() + 400, 2);
    EXPECT_NEAR(editor(dialog)->height(), small.height() + 300, 2);
    // The buttons stay in the bottom right corner.
    auto *help = dialog.findChild<QPushButton *>("cmdHelp");
    EXPECT_NEAR(help->geometry().right(), dialog.width(), 30);
    EXPECT_NEAR(help->geometry().bottom(), dialog.height(), 30);
}
// The note under the text names its access key (Alt+L), which puts the caret in the text: the
// key is underlined, not shown as an ampersand.
TEST_F(DBFieldDialog, TheNotesAccessKeyPutsTheCaretInTheText) {
    frmDBField dialog;
    dialog.QDialog::show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    EXPECT_EQ(dialog.findChild<QLabel *>("lblMailMergeNote")->buddy(), editor(dialog));
    dialog.findChild<QCheckBox *>("chkDiscardBlankLines")->setFocus();
    QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
    const QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == editor(dialog) || editor(dialog)->isAncestorOf(focus))
        << (focus ? focus->objectName().toStdString() : "none");
}
} // namespace
