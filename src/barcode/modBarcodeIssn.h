// The input groups of an ISSN: how many digits each of the first three may hold.
#pragma once
#include <cstdint>

namespace modBarcodeIssn {
bool initializeIssnEncodingTable();
// The most digits of input group index + 1 (index 0 to 2); 0 for any other index.
int32_t getGroupLength(int32_t index);
} // namespace modBarcodeIssn
