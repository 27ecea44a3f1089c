#include "modBarcode2dTextCompaction.h"

#include <array>

namespace modBarcode2dTextCompaction {
namespace {
// ISO/IEC 15438 Table 2: the characters of each sub-mode at their values. Alpha and lower case
// hold a blank at 26; mixed holds 25 characters and punctuation 29.
constexpr char kAlpha[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr char kLower[] = "abcdefghijklmnopqrstuvwxyz ";
constexpr char kMixed[] = "0123456789&\r\t,:#-.$/+%*=^";
constexpr char kPunctuation[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
constexpr const char *kTables[] = {kAlpha, kLower, kMixed, kPunctuation};
static_assert(sizeof kAlpha - 1 == 27 && sizeof kLower - 1 == 27 && sizeof kMixed - 1 == 25 &&
                  sizeof kPunctuation - 1 == 29,
              "ISO/IEC 15438 text sub-modes");

struct Entry {
    int8_t subMode; // -1: in no table
    int8_t value;
};
// The first table holding each byte, so a blank is alpha 26 and the characters mixed and
// punctuation share are taken from mixed.
constexpr std::array<Entry, 256> kLookup = [] {
    std::array<Entry, 256> lookup{};
    lookup.fill({-1, 0});
    for (int t = 3; t >= 0; --t)
        for (int v = 0; kTables[t][v] != '\0'; ++v)
            lookup[static_cast<unsigned char>(kTables[t][v])] = {int8_t(t), int8_t(v)};
    return lookup;
}();

// ISO/IEC 15438 5.4.1: 27 latches to lower case, 28 to mixed, 25 from mixed to punctuation,
// 29 from punctuation to alpha; 28 from mixed to alpha.
constexpr std::array<std::array<std::array<int32_t, 2>, 4>, 4> kLatches = {{
    {{{}, {27}, {28}, {28, 25}}},
    {{{28, 28}, {}, {28}, {28, 25}}},
    {{{28}, {27}, {}, {25}}},
    {{{29}, {29, 27}, {29, 28}, {}}},
}};
constexpr std::array<std::array<int, 4>, 4> kLatchLengths = {{
    {0, 1, 1, 2},
    {2, 0, 1, 2},
    {1, 1, 0, 1},
    {1, 2, 2, 0},
}};
} // namespace

bool findTextValue(int32_t code, int32_t &subMode, int32_t &value) {
    if (code < 0 || code > 255 || kLookup[code].subMode < 0) return false;
    subMode = kLookup[code].subMode;
    value = kLookup[code].value;
    return true;
}

std::span<const int32_t> getSubModeLatch(int32_t from, int32_t to) {
    if (from < 0 || from > 3 || to < 0 || to > 3) return {};
    return std::span<const int32_t>(kLatches[from][to].data(), kLatchLengths[from][to]);
}

std::vector<int32_t> getTextSubModeValues(std::span<const int32_t> codes) {
    std::vector<int32_t> values;
    values.reserve(codes.size() + codes.size() / 2);
    int32_t current = Alpha;
    for (int32_t code : codes) {
        int32_t subMode = 0, value = 0;
        if (!findTextValue(code, subMode, value)) continue;
        if (subMode != current) {
            for (int32_t latch : getSubModeLatch(current, subMode)) values.push_back(latch);
            current = subMode;
        }
        values.push_back(value);
    }
    return values;
}
} // namespace modBarcode2dTextCompaction
