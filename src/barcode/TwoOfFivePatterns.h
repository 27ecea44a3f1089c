// The ten digit patterns of the 2 of 5 family: five elements, two of them wide (ISO/IEC 16390).
#pragma once
#include <array>

namespace twoOfFive {
inline constexpr std::array<const char *, 10> kDigitPatterns = {
    "NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN",
};
} // namespace twoOfFive
