/*
 * Every button click or double-click ends in one of two static functions that take a source list
 * and a destination list. Both gather the texts first, add them to the destination and only then
 * remove the items from the source. The destination's old selection is dropped, so that what was
 * just moved stands out there.
 */
#include "ucListSelection.h"

#include "text/widgets/modL10Forms.h"

ucListSelection::ucListSelection(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    QListWidget *selected = ui.lstSelectedList, *available = ui.lstAvailableList;
    connect(ui.cmdAdd, &QPushButton::clicked, this,
            [selected, available] { moveListItems(available, selected); });
    connect(ui.cmdRemove, &QPushButton::clicked, this,
            [selected, available] { moveListItems(selected, available); });
    connect(ui.cmdAddAll, &QPushButton::clicked, this,
            [selected, available] { moveAllListItems(available, selected); });
    connect(ui.cmdRemoveAll, &QPushButton::clicked, this,
            [selected, available] { moveAllListItems(selected, available); });
    // Moves whatever is selected in the list, which may be more than the item double-clicked.
    connect(available, &QListWidget::itemDoubleClicked, this,
            [selected, available] { moveListItems(available, selected); });
    connect(selected, &QListWidget::itemDoubleClicked, this,
            [selected, available] { moveListItems(selected, available); });
}

QList<QWidget *> ucListSelection::getControls() {
    return modL10::getControls(this);
}

namespace {
void clearSelection(QListWidget *list) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(false);
}

// Adds the text (a sorted list puts it in its place) and selects the first item of that text.
void addSelected(QListWidget *list, const QString &text) {
    list->addItem(text);
    // addItem does not tell the row, and sorting may put the item anywhere, so it is looked up by
    // its text.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QListWidgetItem *first = nullptr;
    // Equal texts can stand in several rows: found at rows 4 and 2, row 2 is taken.
    for (QListWidgetItem *item : found)
        if (!first || list->row(item) < list->row(first)) first = item;
    if (first) first->setSelected(true);
}
} // namespace

void ucListSelection::moveListItems(QListWidget *from, QListWidget *to) {
    clearSelection(to);
    QStringList moved;
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected()) moved << from->item(i)->text();
    for (const QString &text : moved) addSelected(to, text);
    // Stay on the index after a removal, so the item that moved up is looked at too.
    int i = 0;
    while (i < from->count()) {
        // takeItem hands the item over to the caller, so the delete is what frees it.
        if (from->item(i)->isSelected())
            delete from->takeItem(i);
        else
            ++i;
    }
}

void ucListSelection::moveAllListItems(QListWidget *from, QListWidget *to) {
    if (from->count() == 0) return;
    clearSelection(to);
    QStringList moved;
    for (int i = 0; i < from->count(); ++i) moved << from->item(i)->text();
    for (const QString &text : moved) addSelected(to, text);
    from->clear();
    // NoUpdate moves only the current row to the top; the selection just made stays.
    if (to->count() > 0) to->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}
