// The texts of the criteria grids' codes, the comparisons each kind of field is offered, and the
// cell that Tab, Shift+Tab and Enter lead to.
#include "L10Tables.h"

#include "lwdesigner/dbeditor/modCriteriaTexts.h"
#include "text/modL10.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace modCriteriaTexts;

// Codes 0 to 25 make the round trip from code to text and back, apart from 6 to 11, which have no
// text. Since 0 is a real comparison, an unknown text must read as -1.
TEST(CriteriaTexts, ComparisonTextsReadBackInAnyCaseAndUnofferedCodesHaveNone) {
    for (int32_t code = 0; code <= 25; ++code) {
        const QString text = getCompareMethodText(code);
        if (code >= 6 && code <= 11) {
            EXPECT_EQ(text, "") << code;
            continue;
        }
        EXPECT_EQ(readCompareMethod(text), code) << code;
        EXPECT_EQ(readCompareMethod(text.toUpper()), code) << code;
    }
    EXPECT_EQ(readCompareMethod("contains"), 13);
    EXPECT_EQ(readCompareMethod("Like"), -1);
    EXPECT_EQ(readCompareMethod(""), -1);
    EXPECT_EQ(getCompareMethodText(26), "");
}

TEST(CriteriaTexts, CombineAndOrderTextsAreComparedExactly) {
    // Holding the writer and reader as function pointers lets the three pairs share one set of
    // checks.
    struct Case {
        QString (*text)(int32_t);
        int32_t (*read)(const QString &);
        QStringList texts;
    };
    const Case cases[] = {
        {getFilterLogicalOperationText, readFilterLogicalOperation, {"END", "AND", "OR"}},
        {getSortLogicalOperationText, readSortLogicalOperation, {"END", "AND"}},
        {getSortOrderText, readSortOrder, {"Ascending", "Descending"}},
    };
    for (const Case &c : cases) {
        // These codes start at 1, so a code's text is at code - 1: "OR" is the third filter text
        // and has code 3. That leaves 0 free to mean no match.
        for (int32_t code = 1; code <= c.texts.size(); ++code) {
            EXPECT_EQ(c.text(code), c.texts[code - 1]);
            EXPECT_EQ(c.read(c.texts[code - 1]), code);
            EXPECT_EQ(c.read(c.texts[code - 1].toLower()), 0) << "letter case counts";
        }
        EXPECT_EQ(c.text(0), "");
        // One past the last code has no text: 4 for the filter operations, 3 for the other two
        // lists.
        EXPECT_EQ(c.text(int32_t(c.texts.size()) + 1), "");
        EXPECT_EQ(c.read(""), 0);
    }
}

TEST(CriteriaTexts, EachKindOfFieldIsOfferedItsComparisonsInListOrder) {
    // Turns the offered codes into their texts, so the expectations below check both the choice of
    // comparisons and their order.
    const auto texts = [](int type) {
        QStringList list;
        for (const int32_t code : getCompareMethodsForType(type))
            list << getCompareMethodText(code);
        return list;
    };
    const QStringList numeric = {"<", "=", ">", "<=", ">=", "<>"};
    EXPECT_EQ(texts(202), QStringList({"Starts With", "Not Starts With", "Contains", "Not Contains",
                                       "Matches", "Not Matches", "Ends With", "Not Ends With"}));
    EXPECT_EQ(texts(133),
              QStringList({"Before", "On", "After", "Not Before", "Not On", "Not After"}));
    EXPECT_EQ(texts(11), QStringList({"=", "<>"}));
    // Types without a list of their own get the six numeric comparisons, and so does 0.
    for (const int type : {3, 5, 131, 205, 0, 72}) EXPECT_EQ(texts(type), numeric) << type;
}

TEST(CriteriaTexts, NavigationWalksRowByRowAndWrapsBothWays) {
    struct Case {
        int key, shift;
        int32_t row, col, nextRow, nextCol;
    };
    // A grid of the header and three rows of six columns.
    const Case cases[] = {
        {kKeyTab, 0, 1, 2, 1, 3},   {kKeyTab, 0, 1, 5, 2, 0},   {kKeyTab, 0, 3, 5, 1, 0},
        {kKeyTab, 1, 1, 0, 3, 5},   {kKeyTab, 1, 2, 0, 1, 5},   {kKeyTab, 1, 2, 3, 2, 2},
        {kKeyEnter, 0, 2, 5, 3, 0}, {kKeyEnter, 1, 1, 1, 1, 2}, {kKeyEscape, 0, 2, 2, 2, 2},
    };
    // The position is passed by reference and changed in place. Row 0 is the header, so going
    // forward from the last cell 3,5 leads to 1,0 and going back from 1,0 leads to 3,5. A key that
    // does not navigate leaves it alone.
    for (const Case &c : cases) {
        int32_t row = c.row, col = c.col;
        getNextCellPosition(4, 6, c.key, c.shift, row, col);
        EXPECT_EQ(row, c.nextRow) << c.key << "/" << c.shift << " from " << c.row << "," << c.col;
        EXPECT_EQ(col, c.nextCol) << c.key << "/" << c.shift << " from " << c.row << "," << c.col;
    }
    EXPECT_TRUE(isCellNavigationKey(kKeyTab, 0));
    EXPECT_TRUE(isCellNavigationKey(kKeyTab, 1));
    // Shift states 2 and 4 take Tab out of the navigation keys, and Enter counts only without
    // Shift, although the function above also moves on for Enter with Shift.
    EXPECT_FALSE(isCellNavigationKey(kKeyTab, 2));
    EXPECT_FALSE(isCellNavigationKey(kKeyTab, 4));
    EXPECT_TRUE(isCellNavigationKey(kKeyEnter, 0));
    EXPECT_FALSE(isCellNavigationKey(kKeyEnter, 1));
}

// In another language the grids show that language's words, and read them back to their codes.
TEST(CriteriaTexts, ATranslatedTextReadsBackToItsCode) {
    lwtest::loadTranslations(modL10::Spanish, {{"Contains", "Contiene"},
                                               {"Not Matches", "No coincide con"},
                                               {"AND", "Y"},
                                               {"OR", "O"},
                                               {"Descending", "Descendente"}});
    EXPECT_EQ(getCompareMethodText(13), "Contiene");
    // Letter case is ignored for translated comparisons as well.
    EXPECT_EQ(readCompareMethod("contiene"), 13);
    EXPECT_EQ(readCompareMethod(getCompareMethodText(22)), 22);
    EXPECT_EQ(readCompareMethod("Contains"), -1) << "the English word is not this language's";
    EXPECT_EQ(getFilterLogicalOperationText(3), "O");
    // One translation of "AND" serves both the filter and the sort operations.
    EXPECT_EQ(readFilterLogicalOperation("Y"), 2);
    EXPECT_EQ(readSortLogicalOperation("Y"), 2);
    EXPECT_EQ(getSortOrderText(2), "Descendente");
    EXPECT_EQ(readSortOrder("Descendente"), 2);
    EXPECT_EQ(readSortOrder("Ascending"), 1) << "a word without a translation stays English";
    // The lookup tables outlive this test, so they are set back to English; otherwise later tests
    // that expect English words would meet Spanish ones.
    modL10::setLookupTables(modL10::English, {}, {});
}
