// The helper library's tests of barcode character codes.
#include "platform/ruvede/ruvedeCodeLists.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ruvede;

// The two answers are independent: 65 with 127 sets both, and digits alone set neither. Tab, line
// feed, carriage return and 32 to 126 are not special; codes outside these, negative ones
// included, are.
TEST(RuvedeCodeLists, SpecialCharactersAreThoseTextCompactionLacks) {
    const struct {
        std::vector<int32_t> codes;
        bool special, text;
    } cases[] = {
        {{65, 32, 126, 9, 10, 13}, false, true},
        {{48, 57, 53}, false, false}, // digits alone
        {{}, false, false},
        {{65, 127}, true, true},
        {{0}, true, true},
        {{233}, true, true},
        {{-1, 48}, true, true}, // a function character
        {{256}, true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lbwContainsSpecialChars(c.codes) != 0, c.special) << c.codes.size();
        EXPECT_EQ(lbwContainsTextChars(c.codes) != 0, c.text) << c.codes.size();
    }
}
