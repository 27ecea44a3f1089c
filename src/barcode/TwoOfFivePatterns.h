// The ten digit patterns of the 2 of 5 family: five elements, two of them wide (ISO/IEC 16390).
#pragma once
#include "PatternChecks.h"

#include <array>

namespace twoOfFive {
inline constexpr std::array<const char *, 10> kDigitPatterns = {
    "NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN",
};
static_assert(patternChecks::all(kDigitPatterns,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 5, "NW") &&
                                            patternChecks::count(p, 'W') == 2;
                                 }),
              "ISO/IEC 16390: five elements, two of them wide");
} // namespace twoOfFive
