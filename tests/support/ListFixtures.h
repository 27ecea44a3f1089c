// In-memory list boxes, combo boxes, list views, grids, check boxes and text boxes with the
// behaviour of the designer's controls, for testing the control utilities without a window.
#pragma once
#include "foundation/ControlAdapters.h"

#include <QStringList>
#include <vector>

namespace lwtest {
// A list or combo box held in three parallel lists: texts, selection marks and item data. Whatever
// adds or removes items must change all three together, since one position indexes each of them.
// The current item (m_index, -1 for none) is kept apart from the marks, as a multiple-selection
// list needs.
class ListBox : public controls::IListControl {
public:
    explicit ListBox(QStringList items = {}, int multiSelect = 0, int style = 0,
                     controls::ListKind kind = controls::ListKind::ListBox)
        : m_items(std::move(items)), m_selected(m_items.size(), false), m_data(m_items.size(), 0),
          m_multiSelect(multiSelect), m_style(style), m_kind(kind) {}

    controls::ListKind kind() const override { return m_kind; }
    int listCount() const override { return static_cast<int>(m_items.size()); }
    int listIndex() const override { return m_index; }
    // Accepts -1, which leaves no item current; other positions outside the list change nothing.
    void setListIndex(int position) override {
        if (position < -1 || position >= listCount()) return;
        m_index = position;
        // With single selection and style 0 the mark follows the current item, and -1 clears every
        // mark. Otherwise the marks stay as setSelected left them.
        if (m_multiSelect == 0 && m_style == 0)
            for (int i = 0; i < listCount(); ++i) m_selected[i] = i == position;
        // At -1 the text stays as it was.
        if (position >= 0) m_text = m_items[position];
    }
    QString list(int position) const override { return m_items.value(position); }
    void setList(int position, const QString &text) override {
        if (position >= 0 && position < listCount()) m_items[position] = text;
    }
    int itemData(int position) const override {
        return position < listCount() ? m_data[position] : 0;
    }
    void setItemData(int position, int value) override {
        if (position >= 0 && position < listCount()) m_data[position] = value;
    }
    bool sorted() const override { return m_sorted; }
    // Items added later go to their place in the order of the texts.
    void setSorted(bool on) { m_sorted = on; }
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    void clear() override {
        m_items.clear();
        m_selected.clear();
        m_data.clear();
        m_index = -1;
        m_text.clear();
    }
    void addItem(const QString &text) override { insertItem(listCount(), text); }
    // A position outside the list means the end, and a sorted list ignores the position
    // altogether. The new item starts unselected, with item data 0.
    void insertItem(int position, const QString &text) override {
        qsizetype at = position < 0 || position > listCount() ? listCount() : position;
        // Walks past the texts that are smaller or equal without regard to case, so an equal text
        // lands after those already there: "A" put into "a", "B" goes to position 1. This relies
        // on the items already being in order.
        if (m_sorted)
            for (at = 0;
                 at < m_items.size() && m_items[at].compare(text, Qt::CaseInsensitive) <= 0;)
                ++at;
        m_items.insert(at, text);
        m_selected.insert(m_selected.begin() + at, false);
        m_data.insert(m_data.begin() + at, 0);
        // The current item stays the same item.
        if (m_index >= at) ++m_index;
    }
    QStringList items() const { return m_items; }
    bool selected(int position) const override {
        return position >= 0 && position < listCount() && m_selected[position];
    }
    // Marks one item and leaves the other marks alone, whatever the selection mode. Selecting also
    // makes the item current, without touching the text as setListIndex does; deselecting leaves
    // the current item as it is.
    void setSelected(int position, bool selected) override {
        if (position < 0 || position >= listCount()) return;
        m_selected[position] = selected;
        if (selected) m_index = position;
    }
    int selCount() const override {
        int n = 0;
        for (bool s : m_selected) n += s ? 1 : 0;
        return n;
    }
    int multiSelect() const override { return m_multiSelect; }
    int style() const override { return m_style; }

private:
    // Declared before the two vectors because members are initialised in this order: the
    // constructor sizes both from m_items, after the argument has been moved into it.
    QStringList m_items;
    std::vector<bool> m_selected;
    std::vector<int> m_data;
    int m_index = -1;
    QString m_text;
    int m_multiSelect, m_style;
    controls::ListKind m_kind;
    bool m_sorted = false;
};

// A list view: items from 1, each with its text, sub-items, check mark and selection.
class ListView : public controls::IListView {
public:
    struct Item {
        QStringList columns; // the text, then the sub-items
        bool checked = false;
        bool selected = false;
    };
    bool hasCheckboxes = false, isMulti = false;
    // An item number counted from 1, or 0 when there is none.
    int current = 0;
    std::vector<Item> rows;

    int count() const override { return static_cast<int>(rows.size()); }
    bool checkboxes() const override { return hasCheckboxes; }
    bool multiSelect() const override { return isMulti; }
    bool checked(int item) const override { return valid(item) && rows[item - 1].checked; }
    bool selected(int item) const override { return valid(item) && rows[item - 1].selected; }
    int selectedItem() const override { return current; }
    void clear() override {
        rows.clear();
        current = 0;
    }
    // The new item is the last, so the count after adding is its number: 3 when two were there.
    int addItem(const QString &text) override {
        rows.push_back({{text}});
        return count();
    }
    QString text(int item) const override { return subItem(item, 0); }
    // An unknown item and a column never set both give an empty string.
    QString subItem(int item, int index) const override {
        return valid(item) ? rows[item - 1].columns.value(index) : QString();
    }
    // Index 0 is refused, so the item's own text cannot be changed here. Missing columns before
    // the index are filled with empty strings: setting index 3 on an item with just its text adds
    // three, then writes the last.
    void setSubItem(int item, int index, const QString &text) override {
        if (!valid(item) || index < 1) return;
        QStringList &columns = rows[item - 1].columns;
        while (columns.size() <= index) columns << QString();
        columns[index] = text;
    }
    // With single selection the other rows lose their mark before this one gets it; with multiple
    // selection marks add up and the item selected last is the current one. Taking a mark away
    // does not reset the current item.
    void setSelected(int item, bool on) override {
        if (!valid(item)) return;
        if (on && !isMulti)
            for (Item &row : rows) row.selected = false;
        rows[item - 1].selected = on;
        if (on) current = item;
    }
    void setChecked(int item, bool on) override {
        if (valid(item)) rows[item - 1].checked = on;
    }
    // "category|product" per item, in order.
    QStringList lines() const {
        QStringList out;
        for (const Item &row : rows) out << row.columns.join(QLatin1Char('|'));
        return out;
    }

private:
    // Guards each access by item number, since rows[item - 1] would reach outside the vector for 0
    // or a number past the count. It also lets the 0 of selectedItem() be passed back in
    // harmlessly.
    bool valid(int item) const { return item >= 1 && item <= count(); }
};

// Stores the text and the selection independently: positions are kept as given, without being
// fitted to the text, and setText leaves the selection where it was.
class TextBox : public controls::ITextBox {
public:
    explicit TextBox(QString text = {}, int selStart = 0, int selLength = 0)
        : m_text(std::move(text)), m_start(selStart), m_length(selLength) {}
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    int selStart() const override { return m_start; }
    void setSelStart(int position) override { m_start = position; }
    int selLength() const override { return m_length; }
    void setSelLength(int length) override { m_length = length; }

private:
    QString m_text;
    int m_start, m_length;
};
} // namespace lwtest
