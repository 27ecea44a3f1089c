// The properties of list boxes, combo boxes, list views, grids, check boxes, text boxes and
// control arrays that the control utilities use. The designer's widgets implement them through
// small adapters, so the list logic works the same on any widget and without a window.
#pragma once
#include <QString>

namespace controls {
enum class ListKind { ListBox, ComboBox, Other };

// A list box or combo box. Positions count from 0; listIndex is -1 when no item is current.
class IListControl {
public:
    virtual ~IListControl() = default;
    virtual ListKind kind() const = 0;
    virtual int listCount() const = 0;
    virtual int listIndex() const = 0;
    virtual void setListIndex(int position) = 0;
    virtual QString list(int position) const = 0;
    virtual void setList(int position, const QString &text) = 0;
    virtual int itemData(int position) const = 0;
    virtual void setItemData(int position, int data) = 0;
    // A sorted list keeps its items in the order of their texts.
    virtual bool sorted() const { return false; }
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void clear() = 0;
    virtual void addItem(const QString &text) = 0;
    // Before the item at the position; at the end for a position past it. A sorted list puts it
    // in its place among the others.
    virtual void insertItem(int position, const QString &text) = 0;
    // List boxes only. multiSelect: 0 single, 1 simple, 2 extended selection. style: 0 plain,
    // 1 with check boxes, where a checked item counts as selected.
    virtual bool selected(int position) const = 0;
    virtual void setSelected(int position, bool selected) = 0;
    virtual int selCount() const = 0;
    virtual int multiSelect() const = 0;
    virtual int style() const = 0;
};

// A list view. Items count from 1.
class IListView {
public:
    virtual ~IListView() = default;
    virtual int count() const = 0;
    virtual bool checkboxes() const = 0;
    virtual bool multiSelect() const = 0;
    virtual bool checked(int item) const = 0;
    virtual bool selected(int item) const = 0;
    virtual int selectedItem() const = 0; // 0 when there is none
    virtual void clear() = 0;
    // A new item at the end with the text of its first column; answers its number.
    virtual int addItem(const QString &text) = 0;
    virtual QString text(int item) const = 0;
    // The text of a further column (sub-item 1 the second column).
    virtual QString subItem(int item, int index) const = 0;
    virtual void setSubItem(int item, int index, const QString &text) = 0;
    virtual void setSelected(int item, bool selected) = 0;
    virtual void setChecked(int item, bool checked) = 0;
};

// A flex grid: columns from 0, row 0 holds the headers.
class IGrid {
public:
    virtual ~IGrid() = default;
    virtual int cols() const = 0;
    virtual int fixedCols() const = 0;
    virtual QString textMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString &text) = 0;
};

// A check box: 0 unchecked, 1 checked, 2 grey.
class ICheckBox {
public:
    virtual ~ICheckBox() = default;
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
};

// A text box with its caret and selection (positions from 0).
class ITextBox {
public:
    virtual ~ITextBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual int selStart() const = 0;
    virtual void setSelStart(int position) = 0;
    virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0;
    QString selText() const { return text().mid(selStart(), selLength()); }
};

// A control array: members from 0 to count - 1.
class IControlArray {
public:
    virtual ~IControlArray() = default;
    virtual int count() const = 0;
    virtual void setVisible(int index, bool visible) = 0;
};
} // namespace controls
