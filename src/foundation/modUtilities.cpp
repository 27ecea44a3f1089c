/*
 * Helpers for dialogs that work through the abstract control interfaces: they select and look up
 * list rows, filter and clamp typed numbers, manage lists of names and propose new ones. A null
 * control is taken as nothing to do and gives a neutral answer. Rows of list controls count from
 * 0, while list view items and getIndexInCollection count from 1. Typed numbers pass two stages,
 * filterKeyPressForDataType for each key and clampTextToDataTypeRange for the text, both driven by
 * the data type. The one state kept between calls is the installed input box, which
 * promptForUniqueName reaches through askInputBox.
 */
#include "modUtilities.h"

#include "modDBDataTypes.h"
#include "modMisc.h"
#include "platform/ui/MessageService.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

using controls::IListControl;
using controls::ListKind;

namespace modUtilities {
namespace {
// Null until setInputBox is called, and null means that askInputBox goes to the message service.
InputBox &installedInputBox() {
    static InputBox box = nullptr;
    return box;
}

QString askInputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) {
    // An installed box has its answer returned untouched, while the answer of the message service
    // is trimmed. A null text comes back when the service reports no answer.
    if (InputBox box = installedInputBox()) return box(prompt, title, defaultAnswer);
    QString answer;
    if (!ui::messageService().inputBox(prompt, title, defaultAnswer, answer)) return QString();
    return answer.trimmed();
}

bool equalsIgnoringCase(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool isListBox(const IListControl *list) {
    return list->kind() == ListKind::ListBox;
}

// The leading number of a text, "." as the decimal separator; 0 when it does not begin with one.
double leadingNumber(const QString &text) {
    // Compiled once and reused. Only the beginning of the text counts: "12.5 kg" gives 12.5, ".5"
    // gives 0.5, and "1e3" gives 1 because exponents are not part of the pattern.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// The limits are kept as numbers for comparing and as texts for writing into a field, so no double
// has to be formatted. The maximum comes first here, whereas dataTypeRange hands out the minimum
// first; mind the order when adding rows.
struct Range {
    int dataType;
    double maximum, minimum;
    const char *maximumText, *minimumText;
};
// Limits of the whole-number data types whose fields are clamped.
constexpr Range kRanges[] = {
    {2, 32767.0, -32768.0, "32767", "-32768"},
    {3, 2147483647.0, -2147483648.0, "2147483647", "-2147483648"},
    {16, 127.0, -128.0, "127", "-128"},
    {17, 255.0, 0.0, "255", "0"},
    {18, 65535.0, 0.0, "65535", "0"},
    {19, 4294967295.0, 0.0, "4294967295", "0"},
};

// Typing at the very start of "-5" would put the character before the sign. Moving the caret to 1
// makes a typed 3 give "-35" instead of "3-5". With a selection nothing is moved, since the typed
// key replaces it.
void moveCaretBehindSign(controls::ITextBox *textBox) {
    if (textBox->text().contains(QLatin1Char('-')) && textBox->selStart() == 0 &&
        textBox->selLength() == 0)
        textBox->setSelStart(1);
}
} // namespace

// Passing null brings back the prompt of the message service.
void setInputBox(InputBox inputBox) {
    installedInputBox() = inputBox;
}

int maxLong(int a, int b) {
    return a > b ? a : b;
}
double maxDouble(double a, double b) {
    return a > b ? a : b;
}
int minLong(int a, int b) {
    return a < b ? a : b;
}
double minDouble(double a, double b) {
    return a < b ? a : b;
}
bool isValidHandle(const void *handle) {
    return handle != nullptr;
}
// Both edges count as part of the rectangle, so left 0 and right 9 give a width of 10.
int getRectWidth(const RECT &r) {
    return r.right - r.left + 1;
}
int getRectHeight(const RECT &r) {
    return r.bottom - r.top + 1;
}

// A field reaching below the visible height is tested first and gets a position that leaves the
// margin under it; a field whose top is in view keeps the current value; otherwise the margin is
// left above it. With top 300, height 20, inner top 0, visible height 200 and margin 5 the
// candidate is 125.
int getFittedPosition(float fieldTop, float fieldHeight, float innerTop, float visibleHeight,
                      int margin, int currentValue, int minimum, int maximum) {
    double candidate;
    if (fieldTop + fieldHeight + innerTop > visibleHeight)
        candidate = double(fieldTop) + fieldHeight - visibleHeight + margin;
    else if (fieldTop + innerTop > 0)
        return currentValue;
    else
        candidate = double(fieldTop) - margin;
    // Under the default rounding mode halves go to the even number, so 2.5 becomes 2. The minimum
    // is applied last and therefore wins if it is greater than the maximum.
    const double limited = std::nearbyint(std::min(double(maximum), candidate));
    return static_cast<int>(std::max(limited, double(minimum)));
}

// Style 5 is the first row and the styles 0 to 4 follow it, so 1 becomes row 2. Style 6 shares row
// 1 with 0, and listIndexToPattern turns that row back into 0, so a 6 does not survive the round
// trip.
int patternToListIndex(int lineStyle) {
    switch (lineStyle) {
    case 5:
        return 0;
    case 0:
    case 6:
        return 1;
    default:
        return lineStyle + 1;
    }
}

int listIndexToPattern(int position) {
    switch (position) {
    case 0:
        return 5;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    // A position outside the list, such as -1 for no selection, falls back to style 0.
    default:
        return 0;
    }
}

bool isChecked(const controls::ICheckBox *checkBox) {
    // Only the value 1 counts as checked; a third state with another value does not.
    return checkBox && checkBox->value() == 1;
}
int toCheckBoxValue(bool checked) {
    return checked ? 1 : 0;
}

void selectAllText(controls::ITextBox *textBox) {
    if (!textBox) return;
    textBox->setSelStart(0);
    textBox->setSelLength(static_cast<int>(textBox->text().size()));
}

// The key code is both input and output: setting it to 0 rejects the key. The checks look at the
// text before the key takes effect, so they must also consider the selection the key is about to
// replace.
void filterKeyPressForDataType(int dataType, int &keyCode, controls::ITextBox *textBox) {
    if (!textBox || keyCode < 1) return;
    if (!modDBDataTypes::isNumericDataType(dataType)) {
        // Fields that are not numeric accept everything except these three characters.
        if (keyCode == '[' || keyCode == ']' || keyCode == '`') keyCode = 0;
        return;
    }
    const QString text = textBox->text();
    const QString selection = textBox->selText();
    if (keyCode >= '0' && keyCode <= '9') {
        moveCaretBehindSign(textBox);
    } else if (keyCode == '.' || keyCode == ',') {
        if (!modDBDataTypes::isFractionalDataType(dataType)) {
            keyCode = 0;
        } else {
            auto hasSeparator = [](const QString &s) {
                return s.contains(QLatin1Char('.')) || s.contains(QLatin1Char(','));
            };
            // A second separator is refused unless the selection holds the present one: in "1.5"
            // with ".5" selected a new separator is accepted. Point and comma count as the same
            // thing here.
            if (!text.isEmpty() && hasSeparator(text) && !hasSeparator(selection)) keyCode = 0;
        }
        moveCaretBehindSign(textBox);
    } else if (keyCode == '-') {
        if (!modDBDataTypes::isSignedDataType(dataType)) {
            keyCode = 0;
        } else if (text.isEmpty()) {
        } else if (text.contains(QLatin1Char('-'))) {
            // A second minus is accepted only when it replaces the one already there.
            if (!selection.contains(QLatin1Char('-'))) keyCode = 0;
        } else if (textBox->selStart() > 0) {
            // A minus typed anywhere in "12" is moved to the front, giving "-12".
            textBox->setSelStart(0);
        }
    } else if (keyCode != 8) {
        keyCode = 0;
    }
}

// Only a value outside the range changes the text: for type 17 "300" becomes "255" and "-4"
// becomes "0". A text without a leading number reads as 0, which lies in every range of the table,
// and is left alone. Types not in the table are not limited.
void clampTextToDataTypeRange(int dataType, controls::ITextBox *textBox) {
    if (!textBox) return;
    for (const Range &range : kRanges) {
        if (range.dataType != dataType) continue;
        const double value = leadingNumber(textBox->text());
        if (value > range.maximum)
            textBox->setText(QString::fromLatin1(range.maximumText));
        else if (value < range.minimum)
            textBox->setText(QString::fromLatin1(range.minimumText));
        return;
    }
}

// An empty result means that the type has no row in the table, not that its range is empty.
std::optional<DataTypeRange> dataTypeRange(int dataType) {
    for (const Range &range : kRanges)
        if (range.dataType == dataType)
            return DataTypeRange{range.minimum, range.maximum,
                                 QString::fromLatin1(range.minimumText),
                                 QString::fromLatin1(range.maximumText)};
    return std::nullopt;
}

void clearListBoxSelection(IListControl *listBox) {
    if (!listBox) return;
    for (int i = 0; i < listBox->listCount(); ++i) {
        // Mode 2 allows several selected rows, and each is switched off. In the other modes the
        // selection goes to the first row instead; being inside the loop, this does not happen for
        // an empty list.
        if (listBox->multiSelect() == 2)
            listBox->setSelected(i, false);
        else
            listBox->setListIndex(0);
    }
}

// The comparison is exact, including case. In mode 2 the row is added to the present selection and
// a miss changes nothing; in other modes a miss selects the first row, but only if no row was
// current.
void selectListBoxItemByText(IListControl *listBox, const QString &text) {
    if (!listBox) return;
    const bool extended = listBox->multiSelect() == 2;
    for (int i = 0; i < listBox->listCount(); ++i) {
        if (listBox->list(i) != text) continue;
        if (extended)
            listBox->setSelected(i, true);
        else
            listBox->setListIndex(i);
        break;
    }
    if (listBox->listCount() > 0 && listBox->listIndex() < 0 && !extended) listBox->setListIndex(0);
}

void selectListBoxItems(IListControl *listBox, const QStringList &texts) {
    if (!listBox || texts.isEmpty() || listBox->listCount() == 0) return;
    selectListBoxItemByText(listBox, texts.first());
    // Outside mode 2 only the first text is used, since each further one would move the selection
    // away from it.
    if (listBox->multiSelect() != 2) return;
    for (qsizetype i = 1; i < texts.size(); ++i) selectListBoxItemByText(listBox, texts[i]);
}

QStringList getSelectedItemsCollectionFromListBox(const IListControl *listBox) {
    QStringList result;
    if (!listBox || listBox->listCount() == 0 || listBox->selCount() == 0) return result;
    for (int i = 0; i < listBox->listCount(); ++i)
        if (listBox->selected(i)) result << listBox->list(i);
    return result;
}

QString getSelectedListText(const IListControl *listBox) {
    if (!listBox) return QString();
    // A plain single-selection list knows its text directly; for other styles and modes the first
    // selected row in list order is taken.
    if (listBox->style() == 0 && listBox->multiSelect() == 0) return listBox->text();
    for (int i = 0; i < listBox->listCount(); ++i)
        if (listBox->selected(i)) return listBox->list(i);
    return QString();
}

// In a plain single-selection list this is the row above the current one, so the first row gives
// -1. Otherwise the current row is kept if it is unselected, and -1 means that every row is
// selected.
int getNextSelectionIndex(const IListControl *listBox) {
    if (!listBox || listBox->listCount() == 0 || listBox->listIndex() < 0) return -1;
    const int count = listBox->listCount();
    const int current = listBox->listIndex();
    if (listBox->multiSelect() == 0 && listBox->style() == 0) return current - 1;
    if (listBox->selCount() == count) return -1;
    if (!listBox->selected(current)) return current;
    // The greater distance to either end, so that the search reaches all rows. With five rows, row
    // 2 current and rows 1 and 2 selected, distance 1 skips row 1 and returns row 3. At equal
    // distance the row above wins.
    const int farthest = std::max(current, count - 1 - current);
    for (int d = 1; d <= farthest; ++d) {
        if (current - d >= 0 && !listBox->selected(current - d)) return current - d;
        if (current + d <= count - 1 && !listBox->selected(current + d)) return current + d;
    }
    return current;
}

QString getNextSelectionText(const IListControl *listBox) {
    const int position = getNextSelectionIndex(listBox);
    return position < 0 ? QString() : listBox->list(position);
}

void selectListItemByText(IListControl *list, const QString &text) {
    if (!list) return;
    for (int i = 0; i < list->listCount(); ++i) {
        if (list->list(i) == text) {
            list->setListIndex(i);
            break;
        }
    }
    if (list->listCount() > 0 && list->listIndex() < 0) list->setListIndex(0);
}

void setComboText(IListControl *combo, const QString &text) {
    if (!combo) return;
    selectListItemByText(combo, text);
    // The row search is case-sensitive and may have ended on the first row, so the text is set
    // directly when the combo shows something else. A difference in case alone leaves the shown
    // spelling.
    if (!equalsIgnoringCase(combo->text(), text)) combo->setText(text);
}

bool isTextInList(const IListControl *list, const QString &text) {
    if (!list) return false;
    for (int i = 0; i < list->listCount(); ++i)
        if (equalsIgnoringCase(list->list(i), text)) return true;
    return false;
}

// In a list box with mode 2 the row joins the selection, elsewhere it becomes the current one. The
// position is handed on without a range check, so callers pass an existing row.
void selectListItem(IListControl *list, int position) {
    if (!list || list->listCount() == 0) return;
    if (isListBox(list) && list->multiSelect() == 2)
        list->setSelected(position, true);
    else if (list->kind() != ListKind::Other)
        list->setListIndex(position);
}

bool hasListSelection(const IListControl *list) {
    if (!list || list->listCount() == 0) return false;
    switch (list->kind()) {
    case ListKind::ListBox:
        // The current index decides only for single selection; with several selectable rows the
        // number of selected ones does.
        return list->multiSelect() == 0 ? list->listIndex() != -1 : list->selCount() > 0;
    case ListKind::ComboBox:
        return list->listIndex() != -1;
    default:
        return false;
    }
}

void selectListItemByItemData(IListControl *list, const QString &value) {
    if (!list) return;
    bool isNumber = false;
    const qlonglong wanted = value.trimmed().toLongLong(&isNumber);
    // A value that is no whole number skips the search but still reaches the fallback below, which
    // selects the first row when none is current.
    if (isNumber) {
        for (int i = 0; i < list->listCount(); ++i) {
            if (list->itemData(i) == wanted) {
                selectListItem(list, i);
                break;
            }
        }
    }
    if (list->listCount() > 0 && list->listIndex() < 0) selectListItem(list, 0);
}

bool isListIndexValid(const IListControl *list) {
    return list && list->listCount() > 0 && list->listIndex() >= 0;
}

void fillListFromCollection(IListControl *list, const QStringList &texts) {
    if (!list) return;
    list->clear();
    for (const QString &text : texts) list->addItem(text);
    list->setListIndex(0);
}

int countCheckedListItems(const controls::IListView *listView) {
    if (!listView || listView->count() == 0 || !listView->checkboxes()) return 0;
    int checked = 0;
    for (int i = 1; i <= listView->count(); ++i)
        if (listView->checked(i)) ++checked;
    return checked;
}

// No value means that the items cannot be checked or there are none; an empty list means that they
// can be, but none is. countCheckedListItems returns 0 for both.
std::optional<QList<int>> getCheckedListItems(const controls::IListView *listView) {
    if (!listView || listView->count() == 0 || !listView->checkboxes()) return std::nullopt;
    QList<int> items;
    for (int i = 1; i <= listView->count(); ++i)
        if (listView->checked(i)) items << i;
    return items;
}

std::optional<QList<int>> getSelectedListItems(const controls::IListView *listView) {
    if (!listView || listView->count() == 0 || !listView->multiSelect()) return std::nullopt;
    QList<int> items;
    for (int i = 1; i <= listView->count(); ++i)
        if (listView->selected(i)) items << i;
    return items;
}

std::optional<QList<int>> getChosenListItems(const controls::IListView *listView) {
    if (!listView) return std::nullopt;
    // Check boxes take precedence: in a view that also allows multiple selection, the checked
    // items are returned and the highlighted ones ignored.
    if (listView->checkboxes()) return getCheckedListItems(listView);
    if (listView->multiSelect()) return getSelectedListItems(listView);
    const int item = listView->selectedItem();
    if (item > 0 && listView->selected(item)) return QList<int>{item};
    return std::nullopt;
}

bool isInCollection(const QString &text, const QStringList *list) {
    // Trimming serves only to rule out blank texts. The comparison uses the text with its spaces,
    // unlike isKeyInCollection and getIndexInCollection, which compare the trimmed text.
    if (!list || text.trimmed().isEmpty()) return false;
    for (const QString &member : *list)
        if (equalsIgnoringCase(member, text)) return true;
    return false;
}

bool isKeyInCollection(const QString &key, const QStringList *keys) {
    const QString trimmed = key.trimmed();
    if (!keys || trimmed.isEmpty()) return false;
    for (const QString &k : *keys)
        if (equalsIgnoringCase(k, trimmed)) return true;
    return false;
}

// The result counts from 1 so that 0 can mean "not found"; subtract 1 before using it as an index
// into the list.
int getIndexInCollection(const QString &text, const QStringList *list) {
    const QString trimmed = text.trimmed();
    if (!list || trimmed.isEmpty()) return 0;
    for (qsizetype i = 0; i < list->size(); ++i)
        if (equalsIgnoringCase(list->at(i), trimmed)) return static_cast<int>(i + 1);
    return 0;
}

void renameInCollection(QStringList &list, const QString &oldName, const QString &newName) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (equalsIgnoringCase(list[i], oldName)) {
            list[i] = newName;
            return;
        }
    }
}

void removeFromCollection(QStringList &list, const QString &name) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (equalsIgnoringCase(list[i], name)) {
            // Only the first match goes. The immediate return also matters because the removal
            // shifts the later entries.
            list.removeAt(i);
            return;
        }
    }
}

void clearCollection(QStringList &list) {
    list.clear();
}

void editHeaderInFlexGrid(controls::IGrid *grid, const QString &oldHeader,
                          const QString &newHeader) {
    const QString oldText = oldHeader.trimmed(), newText = newHeader.trimmed();
    if (!grid || oldText.isEmpty() || newText.isEmpty()) return;
    // Fixed columns are skipped, and only the first matching header in row 0 is renamed.
    for (int col = grid->fixedCols(); col < grid->cols(); ++col) {
        if (equalsIgnoringCase(grid->textMatrix(0, col), oldText)) {
            grid->setTextMatrix(0, col, newText);
            return;
        }
    }
}

void setFrameVisibilityForIndex(controls::IControlArray *frames, int index) {
    if (!frames) return;
    // All frames are hidden before the index is checked, so after error 9 none of them is visible.
    for (int i = 0; i < frames->count(); ++i) frames->setVisible(i, false);
    if (index < 0 || index >= frames->count()) {
        modMisc::reportError(QStringLiteral("setFrameVisibilityForIndex"), 9);
        return;
    }
    frames->setVisible(index, true);
}

// The number is one above the highest in use, ignoring the case of the base name; gaps are not
// filled. With "Text1", "text7", "Text05" and "TextA" the result for "Text" is "Text8", and with
// no numbered item it is "Text1".
QString getUniqueName(const IListControl *listBox, const QString &baseName) {
    if (!listBox) return QString();
    qint64 highest = 0;
    for (int i = 0; i < listBox->listCount(); ++i) {
        const QString item = listBox->list(i);
        if (!equalsIgnoringCase(item.left(baseName.size()), baseName)) continue;
        const QString suffix = item.mid(baseName.size());
        if (suffix.isEmpty() || !std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            continue;
        bool fits = false;
        const qint64 value = suffix.toLongLong(&fits);
        // The suffix is read as 64 bits so that a number beyond the 32-bit range is noticed and
        // reported as error 6 instead of wrapping.
        if (!fits || value > std::numeric_limits<int>::max()) {
            modMisc::reportError(QStringLiteral("getUniqueName"), 6); // overflow
            return QString();
        }
        if (QString::number(value) != suffix) continue; // leading zeros do not count
        highest = std::max(highest, value);
    }
    // The largest 32-bit number is still accepted as an existing suffix, but it has no successor
    // within the range.
    if (highest == std::numeric_limits<int>::max()) {
        modMisc::reportError(QStringLiteral("getUniqueName"), 6);
        return QString();
    }
    return baseName + QString::number(highest + 1);
}

QString promptForUniqueName(const IListControl *listBox, const QString &baseName,
                            const QString &prompt, const QString &title, int maximumLength) {
    if (!listBox) return QString();
    const QString answer = askInputBox(prompt, title, getUniqueName(listBox, baseName));
    // Cutting comes before trimming, so a space left at the cut is removed too. A negative maximum
    // is raised to 0 because left would return the whole text for a negative length.
    return answer.left(std::max(0, maximumLength)).trimmed();
}
} // namespace modUtilities
