/*
 * Holds the lengths of three ISBN input groups; a lookup gives 0 until the initializer has copied
 * them in.
 */
#include "modBarcodeISBN.h"

#include <array>

namespace modBarcodeISBN {
namespace {
constexpr std::array<int32_t, 3> kGroupLengths = {5, 7, 6};
std::array<int32_t, 3> groupLengths{};
} // namespace

bool initializeIsbnEncodingTable() {
    groupLengths = kGroupLengths;
    return true;
}

int32_t getGroupLength(int32_t index) {
    return index >= 0 && index < int32_t(groupLengths.size()) ? groupLengths[index] : 0;
}
} // namespace modBarcodeISBN
