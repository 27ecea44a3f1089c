/*
 * Presents a list widget or a combo box through one set of calls. Each constructor sets one of the
 * two pointers, and the methods branch on which is set, asking the list first. Positions count
 * from 0, and -1 means no current entry. Selection in a list depends on style(): with check boxes
 * the ticks count, otherwise the highlighted rows; in a combo box only the current entry is
 * selected.
 */
#include "QtListControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

controls::ListKind QtListControl::kind() const {
    if (m_list) return controls::ListKind::ListBox;
    if (m_combo) return controls::ListKind::ComboBox;
    return controls::ListKind::Other;
}

int QtListControl::listCount() const {
    if (m_list) return m_list->count();
    return m_combo ? m_combo->count() : 0;
}

int QtListControl::listIndex() const {
    if (m_list) return m_list->currentRow();
    return m_combo ? m_combo->currentIndex() : -1;
}

void QtListControl::setListIndex(int position) {
    // With three entries, -1 to 2 are accepted; -1 clears the current entry, and anything else
    // leaves it unchanged.
    if (position < -1 || position >= listCount()) return;
    if (m_list) m_list->setCurrentRow(position);
    if (m_combo) m_combo->setCurrentIndex(position);
}

QString QtListControl::list(int position) const {
    if (m_list) return m_list->item(position) ? m_list->item(position)->text() : QString();
    return m_combo ? m_combo->itemText(position) : QString();
}

void QtListControl::setList(int position, const QString &text) {
    if (m_list && m_list->item(position)) m_list->item(position)->setText(text);
    if (m_combo && position >= 0 && position < m_combo->count())
        m_combo->setItemText(position, text);
}

// A missing entry, an entry without data and a stored 0 all read as 0, so a caller can't tell them
// apart.
int QtListControl::itemData(int position) const {
    if (m_list)
        return m_list->item(position) ? m_list->item(position)->data(Qt::UserRole).toInt() : 0;
    return m_combo ? m_combo->itemData(position).toInt() : 0;
}

void QtListControl::setItemData(int position, int data) {
    // Qt::UserRole is also the role a combo box uses by default for item data, so both widgets
    // keep the number in the same place.
    if (m_list && m_list->item(position)) m_list->item(position)->setData(Qt::UserRole, data);
    if (m_combo && position >= 0 && position < m_combo->count())
        m_combo->setItemData(position, data);
}

bool QtListControl::sorted() const {
    return m_list && m_list->isSortingEnabled();
}

QString QtListControl::text() const {
    if (m_list) return m_list->currentItem() ? m_list->currentItem()->text() : QString();
    return m_combo ? m_combo->currentText() : QString();
}

void QtListControl::setText(const QString &text) {
    // Only an editable combo box shows a text of its own; a list's text is its current item.
    if (m_combo && m_combo->isEditable()) m_combo->setEditText(text);
}

void QtListControl::clear() {
    if (m_list) m_list->clear();
    if (m_combo) m_combo->clear();
}

void QtListControl::addItem(const QString &text) {
    if (m_list) m_list->addItem(text);
    if (m_combo) m_combo->addItem(text);
}

void QtListControl::insertItem(int position, const QString &text) {
    // Worked out before inserting, as listCount() grows afterwards. With three entries, -1, 3 and
    // 9 all append, while 1 inserts before the second.
    const int at = position < 0 || position > listCount() ? listCount() : position;
    if (m_list) m_list->insertItem(at, text);
    if (m_combo) m_combo->insertItem(at, text);
}

bool QtListControl::selected(int position) const {
    if (m_list) {
        const QListWidgetItem *item = m_list->item(position);
        if (!item) return false;
        return style() == 1 ? item->checkState() == Qt::Checked : item->isSelected();
    }
    // The check for 0 or more matters when nothing is current: position -1 would otherwise equal
    // the current index and count as selected.
    return m_combo && position >= 0 && position == m_combo->currentIndex();
}

void QtListControl::setSelected(int position, bool selected) {
    if (m_list) {
        QListWidgetItem *item = m_list->item(position);
        if (!item) return;
        if (style() == 1)
            item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        else
            item->setSelected(selected);
        // The current row follows the newly selected one, and NoUpdate keeps the other rows'
        // selection. In a list with check boxes this moves the current row without highlighting
        // it.
        if (selected) m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    } else if (m_combo && selected) {
        m_combo->setCurrentIndex(position);
    }
}

// Counts through selected(), so it gives ticks or highlighted rows as style() decides, and at most
// 1 for a combo box.
int QtListControl::selCount() const {
    int count = 0;
    for (int i = 0; i < listCount(); ++i)
        if (selected(i)) ++count;
    return count;
}

int QtListControl::multiSelect() const {
    if (!m_list) return 0;
    switch (m_list->selectionMode()) {
    case QAbstractItemView::MultiSelection:
        return 1;
    case QAbstractItemView::ExtendedSelection:
    // A contiguous selection also spans several rows, so it is reported like the extended mode.
    case QAbstractItemView::ContiguousSelection:
        return 2;
    default:
        return 0;
    }
}

// The first item decides for all: if it has no check state, ticks on later items are not counted
// as selected. An empty list gives 0 until an item is added.
int QtListControl::style() const {
    if (!m_list || m_list->count() == 0) return 0;
    // Every new list item may be checked by the user; a list with check boxes is one whose
    // items carry a check state.
    const QListWidgetItem *first = m_list->item(0);
    return (first->flags() & Qt::ItemIsUserCheckable) && first->data(Qt::CheckStateRole).isValid()
               ? 1
               : 0;
}
