/*
 * Tests the helpers that read and change controls: lists, text boxes, check boxes, grids, frames
 * and list views. The controls are simple objects behind the same interfaces, so no window is
 * needed: a test sets one up, calls the helper and reads the state back. List box positions count
 * from 0, with -1 for none, whereas list view items count from 1.
 */
#include "foundation/modUtilities.h"
#include "platform/ui/ScriptedMessageService.h"

#include "ListFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using lwtest::ListBox;
using lwtest::TextBox;
using namespace modUtilities;

// The new name takes the highest number found plus one and does not fill gaps: F1 and F3 give F4,
// not F2. A suffix counts only if it is a plain number, so "Field9", "F 5" and "F-2" leave the
// result at F1.
TEST(ControlUtilities, UniqueNamesFollowTheHighestNumericSuffix) {
    struct Case {
        QStringList items;
        const char *expected;
    };
    const Case cases[] = {
        {{"F1", "F3", "Fx"}, "F4"},
        {{"F01", "F"}, "F1"}, // leading zero and empty suffix do not count
        {{"f2"}, "F3"},       // the base name's case does not matter
        {{}, "F1"},
        {{"Field9", "F 5", "F-2"}, "F1"},
    };
    for (const auto &c : cases) {
        ListBox list(c.items);
        EXPECT_EQ(getUniqueName(&list, "F"), c.expected) << c.items.join(',').toStdString();
    }
}

TEST(ControlUtilities, UniqueNameThatWouldOverflowIsReported) {
    auto scripted = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(scripted);
    // This is the largest signed 32-bit number, so adding one would overflow. The next case has a
    // suffix that is already too large to be held. Both give an empty name and one message, so
    // callers must handle an empty result.
    ListBox list({"F2147483647"});
    EXPECT_EQ(getUniqueName(&list, "F"), "");
    ListBox huge({"F99999999999999999999"});
    EXPECT_EQ(getUniqueName(&huge, "F"), "");
    EXPECT_EQ(scripted->shown().size(), 2u);
    // There is no fixture here to do this, so the test takes its message service out itself.
    ui::setMessageService(nullptr);
}

TEST(ControlUtilities, NextSelectionAfterRemovingTheSelectedItems) {
    ListBox multi({"a", "b", "c", "d", "e"}, 2);
    for (int i : {1, 2, 3}) multi.setSelected(i, true);
    multi.setSelected(2, true); // current item 2
    // The search goes from the current item 2 towards the start first. Item 1 is selected and will
    // go too, so 0 is the first that remains.
    EXPECT_EQ(getNextSelectionIndex(&multi), 0) << "1 and 3 are selected: 0 wins before 4";
    EXPECT_EQ(getNextSelectionText(&multi), "a");
    multi.setSelected(0, true);
    multi.setSelected(4, true);
    // Item 2 is already selected; selecting it again makes it the current item once more after 0
    // and 4 were set.
    multi.setSelected(2, true);
    EXPECT_EQ(getNextSelectionIndex(&multi), -1) << "every item selected";
    multi.setSelected(3, false);
    multi.setListIndex(3);
    EXPECT_EQ(getNextSelectionIndex(&multi), 3) << "current item not selected";

    ListBox single({"a", "b"});
    single.setListIndex(0);
    // In a single-selection list the current item is the one to be removed and the result is the
    // item before it. The first item has none before it, so the answer is -1 although "b" would
    // remain.
    EXPECT_EQ(getNextSelectionIndex(&single), -1);
    single.setListIndex(1);
    EXPECT_EQ(getNextSelectionIndex(&single), 0);
    ListBox empty;
    EXPECT_EQ(getNextSelectionIndex(&empty), -1);
    EXPECT_EQ(getNextSelectionText(nullptr), "");
}

TEST(ControlUtilities, CollectionsRenameRemoveAndFindIgnoringCase) {
    struct Case {
        const char *oldName;
        QStringList expected;
    };
    // The match ignores case and the new name takes the old one's place, so the order is kept. A
    // name that is not found changes nothing.
    const Case cases[] = {{"b", {"A", "X", "C"}},
                          {"C", {"A", "B", "X"}},
                          {"a", {"X", "B", "C"}},
                          {"Z", {"A", "B", "C"}}};
    for (const auto &c : cases) {
        QStringList list{"A", "B", "C"};
        renameInCollection(list, c.oldName, "X");
        EXPECT_EQ(list, c.expected) << c.oldName;
    }
    QStringList list{"A", "b", "B"};
    // The first match goes and no other: "b" equals "B" when case is ignored, so the later "B" is
    // what remains.
    removeFromCollection(list, "B");
    EXPECT_EQ(list, QStringList({"A", "B"}));
    EXPECT_TRUE(isInCollection("a", &list));
    // A blank name does not count as present, and a null collection is treated as holding nothing.
    EXPECT_FALSE(isInCollection("  ", &list));
    EXPECT_FALSE(isInCollection("A", nullptr));
}

TEST(ControlUtilities, SelectingByTextFallsBackToTheFirstItem) {
    ListBox list({"One", "Two"});
    selectListItemByText(&list, "two");
    EXPECT_EQ(list.listIndex(), 0) << "case counts: no match, none current, first selected";
    selectListItemByText(&list, "Two");
    EXPECT_EQ(list.listIndex(), 1);
    selectListItemByText(&list, "Three");
    EXPECT_EQ(list.listIndex(), 1) << "a current item stays";

    ListBox combo({"English", "Spanish"}, 0, 0, controls::ListKind::ComboBox);
    // Selecting compares case, so "spanish" does not pick the second item; the text is still shown
    // as given. isTextInList below ignores case, so finding a text there does not mean that it can
    // be selected.
    setComboText(&combo, "spanish");
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(combo.text(), "spanish");
    setComboText(&combo, "Spanish");
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_TRUE(isTextInList(&combo, "ENGLISH"));
}

TEST(ControlUtilities, ListBoxSelectionsFollowTheMultiSelectMode) {
    ListBox single({"a", "b", "c"});
    selectListBoxItems(&single, {"b", "c"});
    // A single-selection list can hold one item, and the first of the requested texts wins.
    EXPECT_EQ(getSelectedItemsCollectionFromListBox(&single), QStringList({"b"}));
    EXPECT_TRUE(hasListSelection(&single));

    ListBox extended({"a", "b", "c"}, 2);
    EXPECT_FALSE(hasListSelection(&extended));
    selectListBoxItems(&extended, {"c", "a", "x"});
    // The result follows the order of the list, not that of the request, and "x", which is not in
    // the list, is ignored.
    EXPECT_EQ(getSelectedItemsCollectionFromListBox(&extended), QStringList({"a", "c"}));
    EXPECT_EQ(getSelectedListText(&extended), "a");
    clearListBoxSelection(&extended);
    EXPECT_EQ(extended.selCount(), 0);
}

TEST(ControlUtilities, ItemDataSelectsByNumberOrTheFirstItem) {
    ListBox languages({"English", "Spanish"}, 0, 0, controls::ListKind::ComboBox);
    languages.setItemData(0, 0);
    languages.setItemData(1, 2);
    // The number is passed as text and compared with the item data, not with the position: 2
    // belongs to the item at index 1.
    selectListItemByItemData(&languages, "2");
    EXPECT_EQ(languages.listIndex(), 1);
    ListBox other({"English", "Spanish"}, 0, 0, controls::ListKind::ComboBox);
    other.setItemData(1, 2);
    selectListItemByItemData(&other, "3");
    EXPECT_EQ(other.listIndex(), 0);
    EXPECT_TRUE(isListIndexValid(&other));
    // Filling replaces the two old items and leaves the first new one selected.
    fillListFromCollection(&other, {"x", "y", "z"});
    EXPECT_EQ(other.listCount(), 3);
    EXPECT_EQ(other.listIndex(), 0);
}

TEST(ControlUtilities, NumericKeyFilter) {
    struct Case {
        int dataType;
        const char *text;
        int selStart, selLength;
        char key;
        bool passes;
        // The filter may move the caret itself: a digit typed before the sign of "-12" goes behind
        // it, at 1, and a sign typed at the end of "12" goes to 0.
        int caretAfter;
    };
    const Case cases[] = {
        {3, "-12", 0, 0, '5', true, 1},  // the digit lands behind the sign
        {3, "-12", 0, 0, '-', false, 0}, // a second sign is swallowed...
        {3, "-12", 0, 1, '-', true, 0},  // ...unless the selection holds the first
        {3, "12", 2, 0, '-', true, 0},   // the sign is typed at the start
        {17, "12", 0, 0, '-', false, 0}, // unsigned
        {5, "1.5", 3, 0, ',', false, 3}, // one separator at most
        {5, "1.5", 1, 1, ',', true, 1},  // the selection holds the "."
        {3, "1", 1, 0, '.', false, 1},   // not fractional
        {3, "1", 1, 0, 'a', false, 1},   {3, "1", 1, 0, 8, true, 1}, // backspace
        {202, "x", 1, 0, '[', false, 1}, // text types swallow only [ ] `
        {202, "x", 1, 0, 'a', true, 1},
    };
    for (const auto &c : cases) {
        TextBox box(c.text, c.selStart, c.selLength);
        // The filter takes the key by reference and sets it to 0 to swallow it, so it needs a
        // variable of its own; the table is const.
        int key = c.key;
        filterKeyPressForDataType(c.dataType, key, &box);
        EXPECT_EQ(key != 0, c.passes) << c.dataType << " " << c.text << " " << c.key;
        EXPECT_EQ(box.selStart(), c.caretAfter) << c.dataType << " " << c.text << " " << c.key;
    }
}

TEST(ControlUtilities, ClampsToTheDataTypeRange) {
    struct Case {
        int dataType;
        const char *text, *expected;
    };
    // Types 17 and 2 are held to 0..255 and -32768..32767. Text is rewritten only when its number
    // is out of range: "-40000x" loses its letter along with the excess, while "12abc" stays as
    // typed. The 20-digit value of type 20 is left alone.
    const Case cases[] = {
        {17, "300", "255"},    {17, "-5", "0"},
        {2, "40000", "32767"}, {2, "-40000x", "-32768"},
        {3, "12abc", "12abc"}, {20, "99999999999999999999", "99999999999999999999"}};
    for (const auto &c : cases) {
        TextBox box(c.text);
        clampTextToDataTypeRange(c.dataType, &box);
        EXPECT_EQ(box.text(), c.expected) << c.dataType << " " << c.text;
    }
}

TEST(ControlUtilities, NumbersPatternsAndRectangles) {
    // Code 6 is shown at index 1, and index 1 turns back into 0, so 6 does not survive the round
    // trip that codes 0 to 5 do.
    EXPECT_EQ(patternToListIndex(6), 1);
    EXPECT_EQ(listIndexToPattern(1), 0);
    for (int code : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(listIndexToPattern(patternToListIndex(code)), code);
    // Both edges belong to the rectangle, so 10 to 19 is 19 - 10 + 1 = 10 wide.
    EXPECT_EQ(getRectWidth({10, 0, 19, 0}), 10);
    EXPECT_EQ(maxLong(-3, 2), 2);
    EXPECT_EQ(minDouble(-3.5, 2), -3.5);
    struct Check : controls::ICheckBox {
        int v = 2; // grey
        int value() const override { return v; }
        void setValue(int value) override { v = value; }
    } grey;
    // The grey state is not zero but does not count as checked, so a plain test for non-zero would
    // be wrong.
    EXPECT_FALSE(isChecked(&grey));
    grey.setValue(toCheckBoxValue(true));
    EXPECT_TRUE(isChecked(&grey));
    // Field below the visible part, inside it, above it.
    EXPECT_EQ(getFittedPosition(500, 100, 0, 400, 50, 7, 0, 1000), 250);
    // The field lies inside the visible part, so the position passed in, 7, is returned unchanged.
    EXPECT_EQ(getFittedPosition(100, 100, 0, 400, 50, 7, 0, 1000), 7);
    EXPECT_EQ(getFittedPosition(20, 100, -200, 400, 50, 7, 0, 1000), 0);
    // To bring the far edge and the margin of 50 into view takes 900 + 100 + 50 - 400 = 650, which
    // is over the limit of 300, so the limit is returned. The same sum gives 500 + 100 + 50 - 400
    // = 250 in the first call.
    EXPECT_EQ(getFittedPosition(900, 100, -200, 400, 50, 7, 0, 300), 300);
}

namespace {
// Row 0 holds the headers and column 0 is fixed. The column count is a constant, so each row must
// keep three texts.
struct Grid : controls::IGrid {
    QList<QStringList> rows{{"#", "Name", "Price"}, {"1", "Pen", "2"}};
    int cols() const override { return 3; }
    int fixedCols() const override { return 1; }
    QString textMatrix(int row, int col) const override { return rows[row][col]; }
    void setTextMatrix(int row, int col, const QString &text) override { rows[row][col] = text; }
};

// A list view whose items have the given check marks and selections.
struct ListView : lwtest::ListView {
    // Both vectors must have the same length, because the selections are read with the index of
    // the checks. The items are labelled from 1.
    void set(const std::vector<bool> &checks, const std::vector<bool> &selections) {
        rows.clear();
        for (size_t i = 0; i < checks.size(); ++i)
            rows.push_back({{QString::number(i + 1)}, checks[i], selections[i]});
    }
};

struct Frames : controls::IControlArray {
    std::vector<bool> visible = {true, true, true};
    int count() const override { return static_cast<int>(visible.size()); }
    void setVisible(int index, bool v) override { visible[index] = v; }
};
} // namespace

TEST(ControlUtilities, GridHeadersFramesAndListViews) {
    Grid grid;
    // The old header is found without regard to case or surrounding spaces, and the new one is
    // stored trimmed.
    editHeaderInFlexGrid(&grid, " name ", " Product ");
    EXPECT_EQ(grid.rows[0], QStringList({"#", "Product", "Price"}));
    editHeaderInFlexGrid(&grid, "#", "No");
    EXPECT_EQ(grid.rows[0][0], "#") << "fixed columns keep their header";
    // A blank new name leaves the header as it was.
    editHeaderInFlexGrid(&grid, "Price", "  ");
    EXPECT_EQ(grid.rows[0][2], "Price");

    Frames frames;
    // Shows the frame at the index, counted from 0, and hides the others.
    setFrameVisibilityForIndex(&frames, 1);
    EXPECT_EQ(frames.visible, std::vector<bool>({false, true, false}));

    ListView view;
    // Items 1 and 3 are checked and item 2 is selected, so the results below tell which of the two
    // was used.
    view.set({true, false, true}, {false, true, false});
    view.current = 2;
    // The check marks are ignored until the view has check boxes.
    EXPECT_EQ(countCheckedListItems(&view), 0) << "no check boxes";
    EXPECT_FALSE(getCheckedListItems(&view).has_value());
    EXPECT_EQ(getChosenListItems(&view), QList<int>({2}));
    view.isMulti = true;
    EXPECT_EQ(getChosenListItems(&view), QList<int>({2}));
    view.hasCheckboxes = true;
    EXPECT_EQ(countCheckedListItems(&view), 2);
    // Once there are check boxes, the checked items are the chosen ones and the selection of item
    // 2 no longer counts.
    EXPECT_EQ(getChosenListItems(&view), QList<int>({1, 3}));
    ListView empty;
    // With no items the result holds no value at all, which callers must test before using the
    // list.
    EXPECT_FALSE(getSelectedListItems(&empty).has_value());
    EXPECT_FALSE(getChosenListItems(&empty).has_value());
}
