/*
 * Translates text box, check box, grid, list view and control array calls into calls on Qt
 * widgets, converting numbering and state codes on the way. The adapters cache nothing, so every
 * answer reflects the widget at that moment. They hold plain pointers and never delete them, so a
 * widget must outlive its adapter. List view lookups tolerate a number without an item: reads then
 * give false or an empty string, and writes do nothing.
 */
#include "QtControlAdapters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

QString QtTextBox::text() const {
    return m_edit->text();
}
void QtTextBox::setText(const QString &text) {
    m_edit->setText(text);
}
int QtTextBox::selStart() const {
    // Qt reports a selection start of -1 when nothing is selected, so the cursor position stands
    // in for it.
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}
void QtTextBox::setSelStart(int position) {
    m_edit->setCursorPosition(position);
}
int QtTextBox::selLength() const {
    return m_edit->hasSelectedText() ? m_edit->selectionLength() : 0;
}
// Moving the cursor drops a selection, so a caller sets the start before the length. In "abcdef",
// start 2 and length 3 select "cde"; a length of 0 or less leaves just the cursor at the start.
void QtTextBox::setSelLength(int length) {
    const int start = selStart();
    if (length > 0)
        m_edit->setSelection(start, length);
    else
        m_edit->setCursorPosition(start);
}

int QtCheckBox::value() const {
    // Qt's own values are 1 for partially checked and 2 for checked, the reverse of the numbers
    // used here, so a plain cast would swap the two.
    switch (m_box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}
void QtCheckBox::setValue(int value) {
    m_box->setCheckState(value == 1   ? Qt::Checked
                         : value == 2 ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
}

int QtGrid::cols() const {
    return m_table->columnCount();
}
QString QtGrid::textMatrix(int row, int col) const {
    if (row == 0) {
        const QTableWidgetItem *header = m_table->horizontalHeaderItem(col);
        return header ? header->text() : QString();
    }
    // Row 3 here is row 2 of the table widget, because the header takes number 0. A cell that was
    // never filled has no item and reads as empty.
    const QTableWidgetItem *item = m_table->item(row - 1, col);
    return item ? item->text() : QString();
}
// A new item replaces the old one, so formatting or data kept on the previous item is lost along
// with its text.
void QtGrid::setTextMatrix(int row, int col, const QString &text) {
    if (row == 0)
        m_table->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    else
        m_table->setItem(row - 1, col, new QTableWidgetItem(text));
}

int QtListView::count() const {
    return m_tree->topLevelItemCount();
}
bool QtListView::checkboxes() const {
    // The first item answers for the whole list; an empty list has no check boxes.
    return count() > 0 && (m_tree->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
}
bool QtListView::multiSelect() const {
    return m_tree->selectionMode() == QAbstractItemView::MultiSelection ||
           m_tree->selectionMode() == QAbstractItemView::ExtendedSelection;
}
bool QtListView::checked(int item) const {
    const QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    return i && i->checkState(0) == Qt::Checked;
}
bool QtListView::selected(int item) const {
    const QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    return i && i->isSelected();
}
int QtListView::selectedItem() const {
    QTreeWidgetItem *current = m_tree->currentItem();
    // A current item nested below another has top-level index -1, so it gives 0, just as no
    // current item does.
    return current ? m_tree->indexOfTopLevelItem(current) + 1 : 0;
}

void QtListView::clear() {
    m_tree->clear();
}
int QtListView::addItem(const QString &text) {
    // Constructing the item with the tree as parent appends it and hands over ownership. In an
    // unsorted tree the new count is therefore its number: after two items, the third returns 3.
    auto *item = new QTreeWidgetItem(m_tree);
    item->setText(0, text);
    return count();
}
QString QtListView::text(int item) const {
    const QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    return i ? i->text(0) : QString();
}
QString QtListView::subItem(int item, int index) const {
    const QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    return i && index > 0 ? i->text(index) : QString();
}
void QtListView::setSubItem(int item, int index, const QString &text) {
    QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    // Index 0 is refused since column 0 holds the item's own text, which text() reads.
    if (!i || index < 1) return;
    if (m_tree->columnCount() <= index) m_tree->setColumnCount(index + 1);
    i->setText(index, text);
}
void QtListView::setSelected(int item, bool selected) {
    QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    if (!i) return;
    i->setSelected(selected);
    // NoUpdate moves the current item without touching the selection, so selectedItem() follows
    // while other selected items stay selected.
    if (selected) m_tree->setCurrentItem(i, 0, QItemSelectionModel::NoUpdate);
}
void QtListView::setChecked(int item, bool checked) {
    QTreeWidgetItem *i = m_tree->topLevelItem(item - 1);
    if (i) i->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void QtControlArray::setVisible(int index, bool visible) {
    // Positions count from 0 here, unlike the list view's items; null members are skipped.
    if (index >= 0 && index < m_members.size() && m_members[index])
        m_members[index]->setVisible(visible);
}
