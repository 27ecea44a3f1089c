/*
 * Holds the digit limits of three ISSN input groups; a lookup gives 0 until the initializer has
 * copied them in.
 */
#include "modBarcodeIssn.h"

#include <array>

namespace modBarcodeIssn {
namespace {
constexpr std::array<int32_t, 3> kGroupLengths = {4, 3, 2};
std::array<int32_t, 3> groupLengths{};
} // namespace

bool initializeIssnEncodingTable() {
    groupLengths = kGroupLengths;
    return true;
}

int32_t getGroupLength(int32_t index) {
    return index >= 0 && index < int32_t(groupLengths.size()) ? groupLengths[index] : 0;
}
} // namespace modBarcodeIssn
