// The names of the label-stock library that are the program's own words (the catalogue's groups,
// the custom library's group and its first stock), shown in the user's language while the
// library, the preferences and the documents keep them in English. A list shows the name in
// the language and keeps the English one under kNameRole; the user's own names stay as typed.
#pragma once
#include <QString>
#include <Qt>

class QComboBox;
class QListWidget;

namespace modLibraryNames {
constexpr int kNameRole = Qt::UserRole + 1;

// A group's name as the lists show it: its row of the store, else as it is.
QString shownGroupName(const QString &group);
// A product's name as the lists show it: the custom library's first stock in the language.
QString shownProductName(const QString &product);

// Every item of the list shows its group's name in the language.
void showGroupNames(QListWidget *list);
// Every entry of the box shows its product's name in the language.
void showProductNames(QComboBox *box);

// The English name of the current item or entry (its shown text where it keeps none).
QString currentName(const QListWidget *list);
QString currentName(const QComboBox *box);
// Makes the item or entry of that English name current; false when none has it.
bool selectName(QListWidget *list, const QString &name);
} // namespace modLibraryNames
