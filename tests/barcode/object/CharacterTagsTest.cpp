// Special characters of barcode data: the mnemonic table and the list the user picks from.
#include "BarcodeObjectTestSupport.h"

#include "barcode/object/modCharacterTags.h"
#include "foundation/modStringHandler.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(SpecialChars, MnemonicsCodesAndDescriptions) {
    // Zero is both the code of NUL and the answer for an unknown mnemonic, so the result alone
    // cannot tell them apart. Matching is case-sensitive, and a number is taken for an extended
    // code such as 200 but not for 127, which is reached only as DEL.
    const std::pair<const char *, int32_t> codes[] = {
        {"FNC1", -1}, {"fnc1", 0}, {"GS", 29}, {"DEL", 127}, {"FNC4", -4}, {"200", 200},
        {"127", 0},   {"256", 0},  {"", 0},    {"XYZ", 0},   {"NUL", 0},   {"US", 31},
    };
    for (const auto &[mnemonic, code] : codes)
        EXPECT_EQ(modCharacterTags::getSpecialCharCode(mnemonic), code) << mnemonic;
    // Codes go in as text here; a plain character, an unused number and a non-number all give
    // empty strings.
    const std::tuple<const char *, const char *, const char *> rows[] = {
        {"13", "CR", "Carriage Return"},
        {"-1", "FNC1", "Function 1"},
        {"127", "DEL", "Delete"},
        {"200", "200", "Extended Code 200"},
        {"128", "128", "Extended Code 128"},
        {"32", "", ""},
        {"-5", "", ""},
        {"x", "", ""},
    };
    for (const auto &[code, mnemonic, description] : rows) {
        EXPECT_EQ(modCharacterTags::getSpecialCharMnemonic(code), mnemonic) << code;
        EXPECT_EQ(modCharacterTags::getSpecialCharDescription(code), description) << code;
    }
    // The string helpers read tags through this table once the library is registered.
    EXPECT_EQ(modStringHandler::toCharCodeList("A[[200]][[GS]]"), "65 200 29");
}

TEST(SpecialChars, TheListShowsTheControlFunctionAndExtendedCodesInThisOrder) {
    int special = 0;
    // The range runs past both ends so that a stray code would raise the count. The 165 are 32
    // control codes, DEL, four function codes and 128 extended ones.
    for (int32_t code = -10; code <= 300; ++code) special += modCharacterTags::isSpecialChar(code);
    EXPECT_EQ(special, 165);
    for (int32_t code = 32; code <= 126; ++code)
        EXPECT_FALSE(modCharacterTags::isSpecialChar(code));
    botest::MemoryGrid grid;
    modCharacterTags::fillSpecialCharGrid(&grid);
    // One heading row comes on top of the 165 entries. Control code n is in row n + 1, and
    // extended code c in row c - 90, so 128 is in row 38 and 255 in row 165.
    EXPECT_EQ(grid.rows, 166);
    EXPECT_EQ(grid.text(0, 0), "Character");
    EXPECT_EQ(grid.text(1, 0), "NUL");
    EXPECT_EQ(grid.text(32, 0), "US");
    EXPECT_EQ(grid.text(33, 0), "DEL");
    EXPECT_EQ(grid.text(34, 0), "FNC1");
    EXPECT_EQ(grid.text(37, 0), "FNC4");
    EXPECT_EQ(grid.text(38, 0), "128");
    EXPECT_EQ(grid.text(165, 0), "255");
    EXPECT_EQ(grid.text(165, 1), "Extended Code 255");
    EXPECT_EQ(grid.widths[0], 900);
    // MemoryGrid starts these at -1, so a 1 shows that filling the grid selected the first entry.
    EXPECT_EQ(grid.row, 1);
    EXPECT_EQ(grid.rowSel, 1);
    EXPECT_EQ(grid.colSel, 1);
}
