/*
 * Checks the conversions between numeric codes and their texts for text data sources, currency
 * samples and date patterns. The functions are called directly and compared with tables that also
 * cover codes outside the known range. List boxes are filled and then read back by index, which
 * ties list position to code. The date test sets a user locale that its calls share and clears it
 * at the end.
 */
#include "ListFixtures.h"
#include "database/modDataSourceText.h"
#include "database/modDate.h"
#include "objects/modDateFormat.h"

#include <gtest/gtest.h>

TEST(TextValues, SchemaValues) {
    // The delimiter shows up only in the text for code 2, and the unknown code 7 gives an empty
    // text.
    EXPECT_EQ(modDataSourceText::getFormatValue(0, ","), "CSVDelimited");
    EXPECT_EQ(modDataSourceText::getFormatValue(1, ","), "TabDelimited");
    EXPECT_EQ(modDataSourceText::getFormatValue(2, ";"), "Delimited(;)");
    EXPECT_EQ(modDataSourceText::getFormatValue(3, ","), "FixedLength");
    EXPECT_EQ(modDataSourceText::getFormatValue(7, ","), "");
    EXPECT_EQ(modDataSourceText::getFixedFormatValue(1), "TrueFixedLength");
    EXPECT_EQ(modDataSourceText::getFixedFormatValue(0), "RaggedEdge");
    const char *charsets[] = {"ANSI", "OEM", "UNICODE", "1252", "OEM"};
    // Code 9 is unknown and falls back to OEM, kept at index 4 of the table.
    for (int code : {0, 1, 2, 3, 9})
        EXPECT_EQ(modDataSourceText::getCharacterSetValue(code, "1252"),
                  charsets[code == 9 ? 4 : code]);
}

TEST(TextValues, ColumnTypesBothWays) {
    struct Named {
        const char *name;
        int type;
    };
    // Names match in any case and several share a code, so "SHORT" gives 2 but 2 is named
    // "Integer" below. Unknown and empty names count as Text, 202.
    const Named byName[] = {{"Bit", 11},     {"BYTE", 17},    {"Integer", 2},    {"SHORT", 2},
                            {"Single", 4},   {"long", 3},     {"Double", 5},     {"Float", 5},
                            {"Currency", 6}, {"DateTime", 7}, {"date", 7},       {"Text", 202},
                            {"char", 202},   {"Memo", 203},   {"LongChar", 203}, {"", 202},
                            {"Varchar", 202}};
    for (const auto &n : byName)
        EXPECT_EQ(modDataSourceText::getDataTypeFromColumnType(n.name), n.type) << n.name;
    const Named byType[] = {{"Integer", 2},  {"Long", 3},     {"Single", 4}, {"Double", 5},
                            {"Currency", 6}, {"DateTime", 7}, {"Bit", 11},   {"Byte", 17},
                            {"Text", 129},   {"Text", 130},   {"Text", 200}, {"Text", 202},
                            {"Memo", 201},   {"Memo", 203},   {"Text", 135}};
    for (const auto &n : byType)
        EXPECT_EQ(modDataSourceText::getColumnTypeName(n.type), n.name) << n.type;
    // The box starts with an entry to show that filling replaces what was there.
    lwtest::ListBox box({"x"}, 0, 0, controls::ListKind::ComboBox);
    modDataSourceText::fillBoxWithColumnTypes(&box);
    QStringList names;
    for (int i = 0; i < box.listCount(); ++i) names << box.list(i);
    EXPECT_EQ(names, QStringList({"Text", "Long", "Double", "Currency", "DateTime", "Memo", "Bit",
                                  "Byte", "Integer", "Single"}));
    EXPECT_EQ(box.text(), "Text");
    // This set does not follow from the names above: 7, 202 and 203 have column names but are
    // absent here, while 135, 200 and 201 are present.
    std::vector<int> supported;
    for (int code = 0; code < 300; ++code)
        if (modDataSourceText::isSupportedDataType(code)) supported.push_back(code);
    EXPECT_EQ(supported, (std::vector<int>{2, 3, 4, 5, 6, 11, 17, 135, 200, 201}));
    EXPECT_EQ(modDataSourceText::getDataSourceTypeName(), "Text File (*.txt,*.csv,*.tab)");
}

TEST(TextValues, CurrencySamples) {
    // The position in each table is the code, so negative code 8 gives "-1 $". The symbol is
    // trimmed first: " $ " still gives "$1". Codes just past the tables, 4 and 16, give an empty
    // text.
    const char *positive[] = {"$1", "1$", "$ 1", "1 $"};
    const char *negative[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                              "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ(modDataSourceText::getCurrencyPositiveFormatSample(code, " $ "), positive[code]);
    for (int code = 0; code < 16; ++code)
        EXPECT_EQ(modDataSourceText::getCurrencyNegativeFormatSample(code, "$"), negative[code]);
    EXPECT_EQ(modDataSourceText::getCurrencyNegativeFormatSample(3, "EUR"), "EUR1-");
    EXPECT_EQ(modDataSourceText::getCurrencyPositiveFormatSample(4, "$"), "");
    EXPECT_EQ(modDataSourceText::getCurrencyNegativeFormatSample(16, "$"), "");

    lwtest::ListBox positiveBox, negativeBox({"kept"});
    modDataSourceText::fillBoxWithCurrencyPositiveFormats(&positiveBox, "", 2);
    EXPECT_EQ(positiveBox.listCount(), 4) << "four empty entries for an empty symbol";
    EXPECT_EQ(positiveBox.list(0), "");
    modDataSourceText::fillBoxWithCurrencyPositiveFormats(&positiveBox, "$", 9);
    EXPECT_EQ(positiveBox.listIndex(), 0) << "a code outside the list selects the first";
    negativeBox.setListIndex(0);
    modDataSourceText::fillBoxWithCurrencyNegativeFormats(&negativeBox, "  ", 3);
    EXPECT_EQ(negativeBox.listCount(), 1) << "a blank symbol keeps the list";
    modDataSourceText::fillBoxWithCurrencyNegativeFormats(&negativeBox, "$", 3);
    EXPECT_EQ(negativeBox.listCount(), 16);
    EXPECT_EQ(negativeBox.list(negativeBox.listIndex()), "$1-");
}

TEST(TextValues, DatePatterns) {
    const DateTimeLocale english = DateTimeLocale::english();
    // Fixes the language of the month and day names that the expected texts contain.
    modDateFormat::setUserLocale(&english);
    EXPECT_EQ(modDate::getDateFormat(12), "yyyy-MM-dd");
    // The list built below has entries 0 to 12, so 13 and -1 both fall back to the pattern of
    // entry 0.
    EXPECT_EQ(modDate::getDateFormat(13), "M/d/yy");
    EXPECT_EQ(modDate::getDateFormat(-1), "M/d/yy");
    EXPECT_EQ(modDate::getDateFormat(11), "dddd, MMMM dd, yyyy");
    EXPECT_EQ(modDate::formatDate("2005-03-07", "dddd, MMMM dd, yyyy", false),
              "Monday, March 07, 2005");
    // The slash date is read month first, and passing true puts the month name in capitals.
    EXPECT_EQ(modDate::formatDate("3/7/2005", "dd-MMM-yy", true), "07-MAR-05");

    lwtest::ListBox box;
    modDate::fillBoxWithDateFormats(&box, "2005-03-07", 14);
    // Stops the test on a wrong count, because entries up to index 12 are read next.
    ASSERT_EQ(box.listCount(), 13);
    EXPECT_EQ(box.listIndex(), 0);
    EXPECT_EQ(box.itemData(11), 11);
    EXPECT_EQ(box.list(12), "2005-03-07");
    EXPECT_EQ(box.list(2), "3/7/2005");
    modDate::fillBoxWithDateFormats(&box, "2005-03-07", 7);
    EXPECT_EQ(box.list(box.listIndex()), "07/03/2005");

    EXPECT_TRUE(modDate::selectDateFormat(&box, "M/d/yy"));
    EXPECT_EQ(box.listIndex(), 0);
    // Moves the selection off 0 so that the fallback to the first entry can be seen. "m/d/yy"
    // finds no match because the comparison respects case.
    box.setListIndex(5);
    EXPECT_FALSE(modDate::selectDateFormat(&box, "m/d/yy"));
    EXPECT_EQ(box.listIndex(), 0);
    EXPECT_FALSE(modDate::selectDateFormat(nullptr, "M/d/yy"));

    // Case is corrected only outside double quotes. An unclosed quote protects the rest of the
    // text, so the leading "DD" becomes "dd" while the final "Dd" stays.
    EXPECT_EQ(modDate::normalizeDateFormat("mm/DD/YYYY"), "MM/dd/yyyy");
    EXPECT_EQ(modDate::normalizeDateFormat("dd \"de\" mmmm yyyy"), "dd \"de\" MMMM yyyy");
    EXPECT_EQ(modDate::normalizeDateFormat("DD \"unclosed Dd"), "dd \"unclosed Dd");
    const QString pattern = "dd \"de\" MMMM";
    EXPECT_EQ(modDate::replaceApostrophesWithQuotes(modDate::replaceQuotesWithApostrophes(pattern)),
              pattern);
    EXPECT_EQ(modDate::replaceQuotesWithApostrophes(pattern), "dd 'de' MMMM");
    modDateFormat::setUserLocale(nullptr);
}
