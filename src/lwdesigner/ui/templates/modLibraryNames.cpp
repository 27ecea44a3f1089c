/*
 * Swaps the visible text of list and combo entries for a localized one and stashes the original
 * text in the entry's own data, so that reading a name back does not depend on the language. The
 * show functions run after a box has been filled; the reading and selecting functions then work on
 * the stashed name and fall back to the visible text.
 */
#include "modLibraryNames.h"

#include "text/modL10.h"

#include <QComboBox>
#include <QListWidget>

namespace modLibraryNames {
namespace {
// The custom library's stock made with it, named as the template library names it.
const QString kCustomProduct = QStringLiteral("Custom Template1");

// Each item not shown yet keeps its English name and shows it as shown() gives it.
void showNames(QListWidget *list, QString (*shown)(const QString &)) {
    if (!list) return;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // A stored name marks the item as done. Without this check a second run would take the
        // localized text for the English name; with it, the function can run again after new items
        // were appended.
        if (item->data(modLibraryNames::kNameRole).isValid()) continue;
        const QString name = item->text();
        item->setData(modLibraryNames::kNameRole, name);
        item->setText(shown(name));
    }
}
} // namespace

QString shownGroupName(const QString &group) {
    return modL10::localizeString(group);
}

QString shownProductName(const QString &product) {
    return product == kCustomProduct ? modL10::localizeString(product) : product;
}

QString productNameOf(const QString &shown) {
    return shown == shownProductName(kCustomProduct) ? kCustomProduct : shown;
}

void showGroupNames(QListWidget *list) {
    showNames(list, shownGroupName);
}

void showProductNames(QComboBox *box) {
    if (!box) return;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, kNameRole).isValid()) continue;
        const QString name = box->itemText(i);
        box->setItemData(i, name, kNameRole);
        box->setItemText(i, shownProductName(name));
    }
}

void showProductNames(QListWidget *list) {
    showNames(list, shownProductName);
}

QString nameOf(const QListWidgetItem *item) {
    if (!item) return QString();
    const QVariant name = item->data(kNameRole);
    return name.isValid() ? name.toString() : item->text();
}

QString currentName(const QListWidget *list) {
    return nameOf(list ? list->currentItem() : nullptr);
}

QStringList selectedNames(const QListWidget *list) {
    QStringList names;
    if (!list) return names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) names << nameOf(list->item(i));
    return names;
}

QString currentName(const QComboBox *box) {
    // With no current entry there is no item data to read, so the box's own text is the answer; a
    // null box gives an empty string.
    if (!box || box->currentIndex() < 0) return box ? box->currentText() : QString();
    const QVariant name = box->currentData(kNameRole);
    return name.isValid() ? name.toString() : box->currentText();
}

// Compares the kept names exactly, case included, and takes the first match. Without a match the
// current row stays where it was.
bool selectName(QListWidget *list, const QString &name) {
    if (!list) return false;
    for (int i = 0; i < list->count(); ++i) {
        if (nameOf(list->item(i)) == name) {
            list->setCurrentRow(i);
            return true;
        }
    }
    return false;
}
} // namespace modLibraryNames
