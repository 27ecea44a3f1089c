/*
 * Turns the numeric codes of filter and sort criteria into words in the user's language and back,
 * and works out which grid cell a navigation key leads to. Reading back never parses a word: it
 * builds the localized text of one code after another until one equals the given text, so both
 * directions stay in step through the same tables. Two lookups serve all this, one over the
 * compare-method array and one over short word lists passed in by the callers. Nothing here keeps
 * state.
 */
#include "modCriteriaTexts.h"

#include "foundation/modDBDataTypes.h"
#include "text/modL10.h"

#include <array>

namespace modCriteriaTexts {
namespace {
// The captions by compare-method code 0 to 25; 6 to 11 are never offered and have none. "On" is
// the date's ("Le" in French), not the word of a switch that "ON" translates.
constexpr std::array<const char *, 26> kCompareTexts{"<",
                                                     "<=",
                                                     "=",
                                                     "<>",
                                                     ">",
                                                     ">=",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "Starts With",
                                                     "Contains",
                                                     "Ends With",
                                                     "Matches",
                                                     "Before",
                                                     "On|date",
                                                     "After",
                                                     "Not Starts With",
                                                     "Not Contains",
                                                     "Not Ends With",
                                                     "Not Matches",
                                                     "Not Before",
                                                     "Not On",
                                                     "Not After"};

// The grids show the words in the user's language and read them back from it; the criteria
// keep the codes.
QString textOf(int32_t code, std::initializer_list<const char *> texts) {
    // Codes count from 1, the position in the list, so code 0 or one past the end finds no word
    // and gives a null text.
    int32_t i = 1;
    for (const char *t : texts) {
        if (i == code) return modL10::localizeString(QString::fromLatin1(t));
        ++i;
    }
    return {};
}

// The order of the words passed in is the coding itself: with END, AND, OR the localized "AND" is
// found at 2. Both directions must therefore be given the same list in the same order.
int32_t codeOf(const QString &text, std::initializer_list<const char *> texts) {
    for (int32_t code = 1; code <= int32_t(texts.size()); ++code)
        if (text == textOf(code, texts)) return code;
    return 0;
}
} // namespace

QString getCompareMethodText(int32_t code) {
    if (code < 0 || code >= int32_t(kCompareTexts.size())) return {};
    const QString text = QString::fromLatin1(kCompareTexts[size_t(code)]);
    // A bar splits a caption from its sense: "On|date" is looked up as "On" in the sense "date".
    // The part after the bar is not meant to be shown.
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? modL10::localizeString(text)
                   : modL10::localizeSense(text.left(bar), text.mid(bar + 1));
}

int32_t readCompareMethod(const QString &text) {
    // Starting at -1 makes an empty text match there first; starting at 0 it would match the
    // uncaptioned code 6.
    for (int32_t code = -1; code <= 25; ++code)
        if (getCompareMethodText(code).compare(text, Qt::CaseInsensitive) == 0) return code;
    return -1;
}

std::vector<int32_t> getCompareMethodsForType(int dataType) {
    // Each text comparison is followed by its negation, such as 12 "Starts With" and 19 "Not
    // Starts With".
    if (modDBDataTypes::isTextDataType(dataType)) return {12, 19, 13, 20, 15, 22, 14, 21};
    if (modDBDataTypes::isDateDataType(dataType)) return {16, 17, 18, 23, 24, 25};
    if (modDBDataTypes::isBooleanDataType(dataType)) return {2, 3};
    return {0, 2, 4, 1, 5, 3};
}

QString getFilterLogicalOperationText(int32_t code) {
    return textOf(code, {"END", "AND", "OR"});
}
int32_t readFilterLogicalOperation(const QString &text) {
    return codeOf(text, {"END", "AND", "OR"});
}
QString getSortOrderText(int32_t code) {
    return textOf(code, {"Ascending", "Descending"});
}
int32_t readSortOrder(const QString &text) {
    return codeOf(text, {"Ascending", "Descending"});
}
QString getSortLogicalOperationText(int32_t code) {
    return textOf(code, {"END", "AND"});
}
int32_t readSortLogicalOperation(const QString &text) {
    return codeOf(text, {"END", "AND"});
}

bool isCellNavigationKey(int keyCode, int shift) {
    return (keyCode == kKeyTab && (shift == 0 || shift == kShift)) ||
           (keyCode == kKeyEnter && shift == 0);
}

void getNextCellPosition(int32_t rows, int32_t cols, int keyCode, int shift, int32_t &row,
                         int32_t &col) {
    constexpr int kLeft = 37, kRight = 39;
    int key = keyCode;
    if (key == kKeyTab) key = shift == kShift ? kLeft : kRight;
    if (key == kLeft)
        --col;
    else if (key == kRight || key == kKeyEnter)
        ++col;
    if (row == rows) row = 1;
    if (row == 0) row = rows - 1;
    // With 4 rows and 3 columns, Tab from row 3, column 2 gives column 3, hence column 0 of row 1,
    // as row 0 is the header. Shift+Tab from there gives column -1 and leads back to row 3, column
    // 2.
    if (col == cols) {
        col = 0;
        row = row + 1 == rows ? 1 : row + 1;
    }
    if (col == -1) {
        col = cols - 1;
        row = row == 1 ? rows - 1 : row - 1;
    }
}
} // namespace modCriteriaTexts
