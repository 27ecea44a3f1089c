// The texts the criteria grids show for the codes of filter and sort criteria, and back, in the
// user's language; the comparisons offered for each kind of field; the cell that Tab, Shift+Tab
// and Enter lead to.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace modCriteriaTexts {
// Compare methods: "<" 0 ... ">=" 5, "Starts With" 12 ... "Not After" 25; "" for -1, 6 to 11
// and any other code.
QString getCompareMethodText(int32_t code);
// The first code from -1 to 25 whose text equals the text in any letter case; -1 for none.
int32_t readCompareMethod(const QString &text);
// The comparisons offered for a field of the ADO type, in list order (without the empty item):
// text, date, Boolean, and the numeric ones for every other type.
std::vector<int32_t> getCompareMethodsForType(int dataType);
// Combine of a filter row: 1 "END", 2 "AND", 3 "OR"; texts compared exactly; 0 otherwise.
QString getFilterLogicalOperationText(int32_t code);
int32_t readFilterLogicalOperation(const QString &text);
// Sort order 1 "Ascending", 2 "Descending"; combine of a sort row 1 "END", 2 "AND"; texts
// compared exactly; 0 otherwise.
QString getSortOrderText(int32_t code);
int32_t readSortOrder(const QString &text);
QString getSortLogicalOperationText(int32_t code);
int32_t readSortLogicalOperation(const QString &text);

// Key codes and shift states of the cell navigation: Tab 9, Enter 13, Escape 27, Space 32;
// Shift 1, Ctrl 2, Alt 4 added up.
inline constexpr int kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32;
inline constexpr int kShift = 1;
// Tab alone or with Shift alone; Enter alone.
bool isCellNavigationKey(int keyCode, int shift);
// The cell that the key leads to in a grid of rows rows (the header included) and cols columns:
// Tab and Enter go right, Shift+Tab left, wrapping over the rows of data and from the last cell
// to the first and back.
void getNextCellPosition(int32_t rows, int32_t cols, int keyCode, int shift, int32_t &row,
                         int32_t &col);
} // namespace modCriteriaTexts
