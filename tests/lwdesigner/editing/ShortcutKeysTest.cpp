// The canvas's single-key shortcuts as a table of keys: what each key (alone, with Shift, with
// Ctrl or Alt) does to three rectangles, their selection, the highlight and the tool.
#include "EditingTestSupport.h"

#include "lwdesigner/docwindow/modProcessEvents.h"
#include "lwdesigner/docwindow/modProcessShortcutKeys.h"
#include "lwdesigner/editing/modEditingSetup.h"

using namespace edittest;

namespace {
// One call of the key handler. The members are filled in order, so {'L'} is the key alone, with
// shift left at 0, and {'L', 1} is Shift+L.
struct Press {
    int key;
    // The values add up when modifiers are held together: the Shift+Ctrl+W row passes 3, which is
    // 1 + 2.
    int shift = 0; // Shift 1, Ctrl 2, Alt 4
};

// A row of the table: the selection to start from, the keys to press in turn and the whole
// expected state afterwards. The state covers objects the key should leave alone as well, so a
// side effect on a neighbour fails the row too.
struct ShortcutCase {
    const char *name;
    // Positions count from 1 at the front. The order matters: {3, 1} selects the same objects as
    // {1, 3} but makes object 3 the active one, so Shift+B moves object 1 to its bottom edge (1500
    // + 400 - 400 = 1500).
    std::vector<int32_t> selected; // positions; the first is the active object
    // Applied one after another to the same objects with no reset between them, so a later press
    // sees the highlight or group an earlier one left.
    std::vector<Press> presses;
    // Every object front first: its box, then s selected, a active, h highlighted; the tool.
    const char *state;
};

// Key codes for the keys that have no letter. Letter keys are written in the table as their
// upper-case character, with or without Shift.
constexpr int kEnter = 13, kEsc = 27, kSpace = 32;

// Three rectangles on the 4000 x 3000 label, front first:
//   100,100 500x400   1000,800 600x300   2000,1500 400x400
const ShortcutCase kShortcutCases[] = {
    {"L: left edge to the label",
     {2},
     {{'L'}},
     "100,100 500x400 | 0,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"C: centre to the label's",
     {3},
     {{'C'}},
     "100,100 500x400 | 1000,800 600x300 | 1800,1500 400x400 sa | tool 1"},
    {"R: right edge to the label's",
     {2},
     {{'R'}},
     "100,100 500x400 | 3400,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"T: top edge to the label",
     {3},
     {{'T'}},
     "100,100 500x400 | 1000,800 600x300 | 2000,0 400x400 sa | tool 1"},
    {"M: middle to the label's",
     {2},
     {{'M'}},
     "100,100 500x400 | 1000,1350 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"B: bottom edge to the label's",
     {1},
     {{'B'}},
     "100,2600 500x400 sa | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"Shift+L with two objects: to the active one",
     {2, 3},
     {{'L', 1}},
     "100,100 500x400 | 1000,800 600x300 sa | 1000,1500 400x400 s | tool 1"},
    {"Shift+L with one object: to the label",
     {3},
     {{'L', 1}},
     "100,100 500x400 | 1000,800 600x300 | 0,1500 400x400 sa | tool 1"},
    {"Shift+B with two objects",
     {3, 1},
     {{'B', 1}},
     "100,1500 500x400 s | 1000,800 600x300 | 2000,1500 400x400 sa | tool 1"},
    {"G: group", {1, 2}, {{'G'}}, "100,100 1500x1000 sa | 2000,1500 400x400 | tool 1"},
    {"G then U: ungroup again",
     {1, 2},
     {{'G'}, {'U'}},
     "100,100 500x400 sa | 1000,800 600x300 s | 2000,1500 400x400 | tool 1"},
    {"H: stretch to the label's height",
     {3},
     {{'H'}},
     "100,100 500x400 | 1000,800 600x300 | 2000,0 400x3000 sa | tool 1"},
    {"Shift+H: the active object's height",
     {1, 2},
     {{'H', 1}},
     "100,100 500x400 sa | 1000,800 600x400 s | 2000,1500 400x400 | tool 1"},
    {"W: stretch to the label's width",
     {2},
     {{'W'}},
     "100,100 500x400 | 0,800 4000x300 sa | 2000,1500 400x400 | tool 1"},
    {"Shift+W: the active object's width",
     {2, 1},
     {{'W', 1}},
     "100,100 600x400 s | 1000,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"O: width from the height",
     {1},
     {{'O'}},
     "100,100 400x400 sa | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"Shift+O: height from the width",
     {1},
     {{'O', 1}},
     "100,100 500x500 sa | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"N with nothing highlighted or selected: the bottom-most",
     {},
     {{'N'}},
     "100,100 500x400 | 1000,800 600x300 | 2000,1500 400x400 h | tool 1"},
    {"P with nothing highlighted or selected: the top-most",
     {},
     {{'P'}},
     "100,100 500x400 h | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"N, N: towards the front",
     {},
     {{'N'}, {'N'}},
     "100,100 500x400 | 1000,800 600x300 h | 2000,1500 400x400 | tool 1"},
    {"P, N: from the front-most round to the bottom-most",
     {},
     {{'P'}, {'N'}},
     "100,100 500x400 | 1000,800 600x300 | 2000,1500 400x400 h | tool 1"},
    {"P four times: round to the front again",
     {},
     {{'P'}, {'P'}, {'P'}, {'P'}},
     "100,100 500x400 h | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"P from the selection",
     {2},
     {{'P'}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x400 h | tool 1"},
    {"P, Space: the highlighted object alone, the highlight ended",
     {2},
     {{'P'}, {kSpace}},
     "100,100 500x400 | 1000,800 600x300 | 2000,1500 400x400 sa | tool 1"},
    {"P, Ctrl+Space: added to the selection",
     {2},
     {{'P'}, {kSpace, 2}},
     "100,100 500x400 | 1000,800 600x300 s | 2000,1500 400x400 sa | tool 1"},
    {"P, Ctrl+Space, N: from the first selected, not from the object Space took",
     {2},
     {{'P'}, {kSpace, 2}, {'N'}},
     "100,100 500x400 h | 1000,800 600x300 s | 2000,1500 400x400 sa | tool 1"},
    {"Space with nothing highlighted",
     {2},
     {{kSpace}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"Esc: nothing selected, nothing highlighted",
     {1, 2},
     {{'P'}, {kEsc}},
     "100,100 500x400 | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"Enter without a property dialog changes nothing",
     {2},
     {{kEnter}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"P, Enter: the highlight ended",
     {2},
     {{'P'}, {kEnter}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"Z: the zoom tool",
     {},
     {{'Z'}},
     "100,100 500x400 | 1000,800 600x300 | 2000,1500 400x400 | tool 6"},
    {"Z, S: the pointer again",
     {},
     {{'Z'}, {'S'}},
     "100,100 500x400 | 1000,800 600x300 | 2000,1500 400x400 | tool 1"},
    {"G: the selection grouped",
     {1, 2},
     {{'G'}},
     "100,100 1500x1000 sa | 2000,1500 400x400 | tool 1"},
    {"G then U: grouped and ungrouped again",
     {1, 2},
     {{'G'}, {'U'}},
     "100,100 500x400 sa | 1000,800 600x300 s | 2000,1500 400x400 | tool 1"},
    {"W: width stretched to the label's",
     {2},
     {{'W'}},
     "100,100 500x400 | 0,800 4000x300 sa | 2000,1500 400x400 | tool 1"},
    {"H: height stretched to the label's",
     {2},
     {{'H'}},
     "100,100 500x400 | 1000,0 600x3000 sa | 2000,1500 400x400 | tool 1"},
    {"Shift+W: the width of the active object",
     {2, 3},
     {{'W', 1}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 600x400 s | tool 1"},
    {"Shift+H: the height of the active object",
     {2, 3},
     {{'H', 1}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x300 s | tool 1"},
    {"O: width made equal to the height",
     {2},
     {{'O'}},
     "100,100 500x400 | 1000,800 300x300 sa | 2000,1500 400x400 | tool 1"},
    {"Shift+O: height made equal to the width",
     {2},
     {{'O', 1}},
     "100,100 500x400 | 1000,800 600x600 sa | 2000,1500 400x400 | tool 1"},
    {"Ctrl+L does nothing",
     {2},
     {{'L', 2}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x400 | tool 1"},
    {"Alt+G does nothing",
     {1, 2},
     {{'G', 4}},
     "100,100 500x400 sa | 1000,800 600x300 s | 2000,1500 400x400 | tool 1"},
    {"Shift+Ctrl+W does nothing",
     {2},
     {{'W', 3}},
     "100,100 500x400 | 1000,800 600x300 sa | 2000,1500 400x400 | tool 1"},
};

// Adds a one-line text picture of the window to the fixture, so that a whole outcome can be
// compared with a table entry in one step.
class ShortcutKeys : public EditingFixture {
protected:
    // Builds the text in the format of ShortcutCase::state. Any change to separators, flag letters
    // or their order has to be made in every row of the table too.
    QString state() const {
        QStringList items;
        // Positions run from 1 up to and including the count. The count is read from the
        // collection because G turns two objects into one, which leaves two items instead of
        // three.
        for (int32_t i = 1; i <= objects()->getNumberOfObjects(); ++i) {
            const auto object = objects()->getObjectItem(i);
            QString flags;
            if (object->isSelected()) flags += 's';
            // The active object is found by identity, separately from the selected flag, so "s"
            // without "a" marks a selected object that the Shift commands adjust to the active
            // one.
            if (objects()->getActiveObject() == object) flags += 'a';
            if (object->isHightlighted()) flags += 'h';
            // The blank is added only when there are flags; an unmarked object gives "100,100
            // 500x400" with no trailing space, which the exact comparison relies on.
            items << (boxOf(*object) + (flags.isEmpty() ? QString() : ' ' + flags));
        }
        items << QStringLiteral("tool %1").arg(window->editor().getToolSelected());
        return items.join(" | ");
    }
};
} // namespace

// All rows run in one window, so each row first rebuilds the objects and the tool. A mismatch is
// recorded without stopping the loop, and the trace names the row it belongs to.
TEST_F(ShortcutKeys, EachKeyOfTheTableActsOnTheSelectionHighlightOrTool) {
    for (const ShortcutCase &c : kShortcutCases) {
        SCOPED_TRACE(c.name);
        // Starts the row with new rectangles, since the row before may have moved, grouped,
        // selected or highlighted the old ones.
        objects()->clearAllObjects();
        addRectangle(100, 100, 500, 400);
        addRectangle(1000, 800, 600, 300);
        addRectangle(2000, 1500, 400, 400);
        // The tool belongs to the window and outlives the objects: the Z row ends with tool 6,
        // which would otherwise carry over into the next row.
        modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 1);
        for (int32_t p : c.selected) objects()->getObjectItem(p)->setSelected(true);
        // Rows with an empty selection skip this, as front() on an empty vector is undefined.
        if (!c.selected.empty()) objects()->setActiveObjectIndex(c.selected.front());
        for (const Press &press : c.presses)
            modProcessShortcutKeys::processShortcutKey(frmOUDoc::editorOf(window), press.key,
                                                       press.shift);
        // Converted to std::string so that the comparison with the table's C string is by content
        // and a failure prints both texts.
        EXPECT_EQ(state().toStdString(), c.state);
    }
}

// Delete, on the canvas as in the Edit menu: the selection goes, as one undoable change.
TEST_F(ShortcutKeys, DeleteRemovesTheSelectionAsOneUndoableChange) {
    addRectangle(100, 100, 500, 400);
    addRectangle(1000, 800, 600, 300);
    addRectangle(2000, 1500, 400, 400);
    objects()->getObjectItem(1)->setSelected(true);
    objects()->getObjectItem(3)->setSelected(true);
    // Delete, code 46, goes in through the key-up handler, not through processShortcutKey as the
    // keys of the table do.
    modProcessEvents::processKeyUp(frmOUDoc::editorOf(window), 46);
    // The middle rectangle is left, now at position 1 and without flags: nothing is selected or
    // active after the deletion.
    EXPECT_EQ(state().toStdString(), "1000,800 600x300 | tool 1");
    // The argument false asks for undo. A single call has to bring back both rectangles, which
    // shows that they were deleted as one step.
    modEditingSetup::undoOrRedo(window, false);
    EXPECT_EQ(objects()->getNumberOfObjects(), 3);
}

// Checks the index arithmetic without a window's objects: N subtracts 1 and wraps from 1 to the
// count, P adds 1 and wraps from the count to 1.
TEST_F(ShortcutKeys, NextObjectIndexStepsTowardsTheFrontWithNAndTheBackWithP) {
    struct Step {
        int key;
        int32_t index, count, next;
    };
    // With five objects, N goes from 3 to 2 and from 1 round to 5; P goes from 3 to 4 and from 5
    // round to 1. Another key, here L, gives the index back unchanged, and a single object is its
    // own successor.
    const Step kSteps[] = {{'N', 3, 5, 2}, {'N', 1, 5, 5}, {'P', 3, 5, 4},
                           {'P', 5, 5, 1}, {'L', 3, 5, 3}, {'N', 1, 1, 1}};
    for (const Step &s : kSteps)
        EXPECT_EQ(modProcessShortcutKeys::getNextObjectIndex(s.key, s.index, s.count), s.next)
            << char(s.key) << s.index;
    // With no objects there is no index to step to, so the result is a null pointer that callers
    // have to expect.
    clsCollObj empty;
    EXPECT_EQ(modProcessShortcutKeys::moveHighlightToNextObject(&empty, 'N'), nullptr);
}
