// Tags as units in the two editors that hold them: the rich-text panel with its tagged-fields
// flag (database field and special-character tags) and the special-character box (its own tags
// only). One table of keys and clicks at, inside and after tags.
#include "TestSupport.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucSCBox.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// PanelUntagged is the same panel as Panel, built with the last argument of initializeValues
// false. Its rows expect tags to behave as plain characters, one per key press.
enum class Editor { Panel, PanelUntagged, SCBox };
// Unscoped, so the table rows can name an action without a prefix. Type is a click at a position
// followed by the letter X, so it also covers what the click selected.
enum Action { Back, ShiftBack, Del, Click, Left, Right, Type };

// Positions count the gaps between characters from 0: caret 8 stands just behind the field tag's
// last bracket, caret 19 at the end of the text. The expected selection is as important as the
// text, since a tag entered by click or arrow must end up selected whole.
struct TagCase {
    const char *what;
    Editor editor;
    int start, length; // the selection before the action
    Action action;
    // Rows for keys put 0 here and the switch ignores it.
    int at;       // Click and Type: the caret position clicked at
    QString text; // afterwards
    int selStart, selLength;
};

// The text of every row: the field tag is [2, 8), the special-character tag [10, 18).
const QString kText = "ab<<nm>>cd[[FNC1]]e";

// Each row sets a selection, performs one action and compares text and selection. The preferences
// are created before the first editor and released after the last window has gone out of scope.
TEST(TagEditing, TagsMoveSelectAndDeleteAsOneUnit) {
    ASSERT_TRUE(modMisc::createPreferences());
    using E = Editor;
    // Backspace at caret 8 removes [2, 8), six characters, and leaves the caret at 2. An existing
    // selection overrides the unit: 17 with length 2 removes only the last bracket and the e,
    // leaving a broken tag. Shift+Backspace also takes a single character.
    const TagCase cases[] = {
        // Backspace and Delete.
        {"Backspace right after a field tag", E::Panel, 8, 0, Back, 0, "abcd[[FNC1]]e", 2, 0},
        {"Backspace right after a special tag", E::Panel, 18, 0, Back, 0, "ab<<nm>>cde", 10, 0},
        {"Backspace in plain text", E::Panel, 10, 0, Back, 0, "ab<<nm>>c[[FNC1]]e", 9, 0},
        {"Backspace right before a tag", E::Panel, 2, 0, Back, 0, "a<<nm>>cd[[FNC1]]e", 1, 0},
        {"Backspace at the start", E::Panel, 0, 0, Back, 0, kText, 0, 0},
        {"Backspace with a selection", E::Panel, 7, 2, Back, 0, "ab<<nm>d[[FNC1]]e", 7, 0},
        {"Shift+Backspace after a tag", E::Panel, 8, 0, ShiftBack, 0, "ab<<nm>cd[[FNC1]]e", 7, 0},
        {"Delete right before a field tag", E::Panel, 2, 0, Del, 0, "abcd[[FNC1]]e", 2, 0},
        {"Delete right before a special tag", E::Panel, 10, 0, Del, 0, "ab<<nm>>cde", 10, 0},
        {"Delete right after a tag", E::Panel, 8, 0, Del, 0, "ab<<nm>>d[[FNC1]]e", 8, 0},
        {"Delete at the end", E::Panel, 19, 0, Del, 0, kText, 19, 0},
        {"Backspace after a tag, flag off", E::PanelUntagged, 8, 0, Back, 0, "ab<<nm>cd[[FNC1]]e",
         7, 0},
        {"Box: Backspace right after a special tag", E::SCBox, 18, 0, Back, 0, "ab<<nm>>cde", 10,
         0},
        {"Box: Delete right before a special tag", E::SCBox, 10, 0, Del, 0, "ab<<nm>>cde", 10, 0},
        {"Box: Backspace after a field tag is one character", E::SCBox, 8, 0, Back, 0,
         "ab<<nm>cd[[FNC1]]e", 7, 0},
        {"Box: Shift+Backspace after a special tag", E::SCBox, 18, 0, ShiftBack, 0,
         "ab<<nm>>cd[[FNC1]e", 17, 0},
        {"Box: Backspace with a selection", E::SCBox, 17, 2, Back, 0, "ab<<nm>>cd[[FNC1]", 17, 0},
        {"Box: Backspace at the start", E::SCBox, 0, 0, Back, 0, kText, 0, 0},
        // Clicks.
        {"Click inside the field name", E::Panel, 0, 0, Click, 4, kText, 2, 6},
        {"Click between the brackets of FNC1", E::Panel, 0, 0, Click, 11, kText, 10, 8},
        {"Click right after a tag", E::Panel, 0, 0, Click, 8, kText, 8, 0},
        {"Click inside a tag, flag off", E::PanelUntagged, 0, 0, Click, 4, kText, 4, 0},
        {"Box: click between the brackets of FNC1", E::SCBox, 0, 0, Click, 11, kText, 10, 8},
        {"Box: click inside a field tag", E::SCBox, 0, 0, Click, 4, kText, 4, 0},
        {"Box: typing over the tag clicked into", E::SCBox, 0, 0, Type, 14, "ab<<nm>>cdXe", 11, 0},
        {"Typing over a tag clicked into", E::Panel, 0, 0, Type, 4, "abXcd[[FNC1]]e", 3, 0},
        // Arrow keys.
        {"Right arrow into a tag", E::Panel, 2, 0, Right, 0, kText, 2, 6},
        {"Left arrow into a tag", E::Panel, 8, 0, Left, 0, kText, 2, 6},
        {"Right arrow after a tag", E::Panel, 8, 0, Right, 0, kText, 9, 0},
        {"Right arrow off a selected tag", E::Panel, 2, 6, Right, 0, kText, 8, 0},
        {"Right arrow into a tag, flag off", E::PanelUntagged, 2, 0, Right, 0, kText, 3, 0},
        {"Box: left arrow into a special tag", E::SCBox, 18, 0, Left, 0, kText, 10, 8},
        {"Box: right arrow into a field tag", E::SCBox, 2, 0, Right, 0, kText, 3, 0},
    };
    // A new window for each row keeps text, selection and flag from leaking into the next. The
    // editors are children of the window and are deleted with it at the end of the pass.
    for (const auto &c : cases) {
        QWidget window;
        window.resize(400, 200);
        RichTextEdit *edit = nullptr;
        if (c.editor == E::SCBox) {
            auto *box = new ucSCBox(&window);
            box->resize(380, 120);
            box->insertText(kText);
            edit = box->box();
        } else {
            auto *panel = new ucRTF(&window);
            panel->resize(380, 180);
            // The blanks after \fs20 and \b end the control words and are not text, so the panel
            // holds exactly kText. Bold starts right behind the field tag, which puts a change of
            // format at a tag's edge.
            panel->initializeValues(
                QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                               "ab<<nm>>\\b cd[[FNC1]]e}"),
                true, c.editor == E::Panel);
            edit = panel->box();
        }
        window.show();
        QApplication::setActiveWindow(&window);
        // The start is set first, so that the length counts from the new start.
        edit->box()->setSelStart(c.start);
        edit->box()->setSelLength(c.length);
        // The selection was set on the inner box and not through the widget, so the widget is told
        // of it before it receives input.
        edit->contentChanged();
        switch (c.action) {
        case Back:
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case ShiftBack:
            QTest::keyClick(edit, Qt::Key_Backspace, Qt::ShiftModifier);
            break;
        case Del:
            QTest::keyClick(edit, Qt::Key_Delete);
            break;
        case Left:
            QTest::keyClick(edit, Qt::Key_Left);
            break;
        case Right:
            QTest::keyClick(edit, Qt::Key_Right);
            break;
        case Click:
        case Type:
            // The middle of the caret's rectangle is the gap itself, so the click lands on
            // position c.at. For Type at 14 the click selects [10, 18); X then replaces eight
            // characters and the caret stands at 11.
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->caretRect(c.at).center());
            if (c.action == Type) QTest::keyClicks(edit, "X");
            break;
        }
        // These checks do not stop the loop, so the row's description is printed to tell which one
        // failed.
        EXPECT_EQ(edit->box()->Text(), c.text) << c.what;
        EXPECT_EQ(edit->box()->SelStart(), c.selStart) << c.what;
        EXPECT_EQ(edit->box()->SelLength(), c.selLength) << c.what;
    }
    modMisc::releasePreferences();
}
} // namespace
