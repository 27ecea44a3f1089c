// The names of the label-stock library that are the program's own words (the catalogue's groups,
// the custom library's group and its first stock), shown in the user's language while the
// library, the preferences and the documents keep them in English. A list shows the name in
// the language and keeps the English one under kNameRole; the user's own names stay as typed.
#pragma once
#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace modLibraryNames {
constexpr int kNameRole = Qt::UserRole + 1;

// A group's name as the lists show it: its row of the store, else as it is.
QString shownGroupName(const QString &group);
// A product's name as the lists show it: the custom library's first stock in the language.
QString shownProductName(const QString &product);
// The name a product is kept by for a name as shown or typed: the custom library's first stock
// for its name in the language, any other name as it is.
QString productNameOf(const QString &shown);

// Every item of the list shows its group's name in the language.
void showGroupNames(QListWidget *list);
// Every entry of the box, or item of the list, shows its product's name in the language.
void showProductNames(QComboBox *box);
void showProductNames(QListWidget *list);

// The English name of the item, the current item or entry, or the list's selected items in
// the list's order (the shown text where an item keeps none).
QString nameOf(const QListWidgetItem *item);
QString currentName(const QListWidget *list);
QString currentName(const QComboBox *box);
QStringList selectedNames(const QListWidget *list);
// Makes the item or entry of that English name current; false when none has it.
bool selectName(QListWidget *list, const QString &name);
} // namespace modLibraryNames
