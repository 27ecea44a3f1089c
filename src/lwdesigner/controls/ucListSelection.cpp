#include "ucListSelection.h"

#include "foundation/modUtilities.h"
#include "text/widgets/QtListControl.h"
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
    connect(available, &QListWidget::itemDoubleClicked, this,
            [selected, available] { moveListItems(available, selected); });
    connect(selected, &QListWidget::itemDoubleClicked, this,
            [selected, available] { moveListItems(selected, available); });
}

QList<QWidget *> ucListSelection::getControls() {
    return modL10::getControls(this);
}

void ucListSelection::moveListItems(QListWidget *from, QListWidget *to) {
    QtListControl source(from), destination(to);
    modUtilities::clearListBoxSelection(&destination);
    for (int i = 0; i < source.listCount(); ++i) {
        if (!source.selected(i)) continue;
        destination.addItem(source.list(i));
        modUtilities::selectListBoxItemByText(&destination, source.list(i));
    }
    // Stay on the index after a removal, so the item that moved up is looked at too.
    int i = 0;
    while (i < from->count()) {
        if (from->item(i)->isSelected())
            delete from->takeItem(i);
        else
            ++i;
    }
}

void ucListSelection::moveAllListItems(QListWidget *from, QListWidget *to) {
    if (from->count() == 0) return;
    QtListControl source(from), destination(to);
    modUtilities::clearListBoxSelection(&destination);
    for (int i = 0; i < source.listCount(); ++i) {
        destination.addItem(source.list(i));
        modUtilities::selectListBoxItemByText(&destination, source.list(i));
    }
    from->clear();
    if (to->count() > 0) to->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}
