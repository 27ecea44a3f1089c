// The names of the ASCII control codes 0 to 31 in code order, as special-character tags
// ("[[ESC]]") and the barcode character sets spell them; code 127 is "DEL".
#pragma once
#include <array>
#include <string_view>

namespace controlCharacters {
inline constexpr std::array<const char *, 32> kNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};
inline constexpr const char *kDeleteName = "DEL";

constexpr bool namesAreDistinctCapitals() {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view name = kNames[i];
        if (name.size() < 2 || name.size() > 3) return false;
        for (char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        for (size_t j = 0; j < i; ++j)
            if (name == std::string_view(kNames[j])) return false;
    }
    return true;
}
static_assert(namesAreDistinctCapitals(), "ASCII control names: two or three capitals, distinct");
} // namespace controlCharacters
