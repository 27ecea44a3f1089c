// Small operations the forms and user controls share: minimum and maximum, check boxes, list
// boxes, combo boxes and list views, ordered lists of texts, grid headers, frame pages, unique
// names, the numeric entry filter of database fields and the line-pattern picker's map.
// Controls are reached through the adapters of ControlAdapters.h; a null control does nothing.
#pragma once
#include "ControlAdapters.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modUtilities {
struct RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

int maxLong(int a, int b);
double maxDouble(double a, double b);
int minLong(int a, int b);
double minDouble(double a, double b);
bool isValidHandle(const void *handle);
int getRectWidth(const RECT &r);  // right - left + 1
int getRectHeight(const RECT &r); // bottom - top + 1
// Any box with getXMin, getYMin, getXMax and getYMax in mils.
template <typename Box> RECT getRectFromBoundingBox(const Box &box) {
    return {box.getXMin(), box.getYMin(), box.getXMax(), box.getYMax()};
}
// The scroll value that brings an entry field of a scrolled panel into view.
int getFittedPosition(float fieldTop, float fieldHeight, float innerTop, float visibleHeight,
                      int margin, int currentValue, int minimum, int maximum);
int patternToListIndex(int lineStyle);
int listIndexToPattern(int position);

bool isChecked(const controls::ICheckBox *checkBox); // only Value 1
int toCheckBoxValue(bool checked);
void selectAllText(controls::ITextBox *textBox);
// Sets keyCode to 0 when the key must not reach a field of the given data type.
void filterKeyPressForDataType(int dataType, int &keyCode, controls::ITextBox *textBox);
// Replaces a value outside the data type's range by its limit.
void clampTextToDataTypeRange(int dataType, controls::ITextBox *textBox);
// The least and the greatest value of a whole-number data type, as numbers and as texts; none
// for a type without such limits.
struct DataTypeRange {
    double minimum, maximum;
    QString minimumText, maximumText;
};
std::optional<DataTypeRange> dataTypeRange(int dataType);

void clearListBoxSelection(controls::IListControl *listBox);
void selectListBoxItemByText(controls::IListControl *listBox, const QString &text);
void selectListBoxItems(controls::IListControl *listBox, const QStringList &texts);
QStringList getSelectedItemsCollectionFromListBox(const controls::IListControl *listBox);
QString getSelectedListText(const controls::IListControl *listBox);
int getNextSelectionIndex(const controls::IListControl *listBox);
QString getNextSelectionText(const controls::IListControl *listBox);
void selectListItemByText(controls::IListControl *list, const QString &text);
void setComboText(controls::IListControl *combo, const QString &text);
bool isTextInList(const controls::IListControl *list, const QString &text);
void selectListItem(controls::IListControl *list, int position);
bool hasListSelection(const controls::IListControl *list);
void selectListItemByItemData(controls::IListControl *list, const QString &value);
bool isListIndexValid(const controls::IListControl *list);
void fillListFromCollection(controls::IListControl *list, const QStringList &texts);

// List-view items are given by their position (from 1); "no list" is an empty optional.
int countCheckedListItems(const controls::IListView *listView);
std::optional<QList<int>> getCheckedListItems(const controls::IListView *listView);
std::optional<QList<int>> getSelectedListItems(const controls::IListView *listView);
std::optional<QList<int>> getChosenListItems(const controls::IListView *listView);

bool isInCollection(const QString &text, const QStringList *list);
// Whether the key, trimmed, is one of the keys of a keyed collection (any case); false for a
// blank key or no collection.
bool isKeyInCollection(const QString &key, const QStringList *keys);
// The position (from 1) of the first member equal to the trimmed text in any case; members are
// compared as they stand. 0 for a blank text, no list or no such member.
int getIndexInCollection(const QString &text, const QStringList *list);
void renameInCollection(QStringList &list, const QString &oldName, const QString &newName);
void removeFromCollection(QStringList &list, const QString &name);
void clearCollection(QStringList &list);
void editHeaderInFlexGrid(controls::IGrid *grid, const QString &oldHeader,
                          const QString &newHeader);
void setFrameVisibilityForIndex(controls::IControlArray *frames, int index);
// The base name followed by the number after the highest numeric suffix in the list.
QString getUniqueName(const controls::IListControl *listBox, const QString &baseName);
QString promptForUniqueName(const controls::IListControl *listBox, const QString &baseName,
                            const QString &prompt, const QString &title, int maximumLength);

// The general input box (prompt, title, default answer) that returns the trimmed answer, empty
// on Cancel. The text library installs its localising one; until then the message service's
// input box is asked directly.
using InputBox = QString (*)(const QString &prompt, const QString &title,
                             const QString &defaultAnswer);
void setInputBox(InputBox inputBox);
} // namespace modUtilities
