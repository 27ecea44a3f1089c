// PDF417 text compaction: the four sub-mode tables of ISO/IEC 15438 and the latches between them.
// Every message starts in the alpha sub-mode; sub-modes change by latches only, never by shifts.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace modBarcode2dTextCompaction {
enum SubMode : int32_t { Alpha = 0, Lower = 1, Mixed = 2, Punctuation = 3 };

// The value 0 to 28 of a character code in the first of the alpha, lower-case, mixed and
// punctuation tables that holds it, and that table; false for a code none holds.
bool findTextValue(int32_t code, int32_t &subMode, int32_t &value);

// The latch values written before a character when the sub-mode changes from `from` to `to`
// (27 to lower case, 28 to mixed, 25 to punctuation, 29 and 28 back to alpha); none for the same
// sub-mode or a sub-mode outside 0 to 3.
std::span<const int32_t> getSubModeLatch(int32_t from, int32_t to);

// The sub-mode values of the codes in order, latches included, starting from alpha; a code
// that no table holds adds nothing.
std::vector<int32_t> getTextSubModeValues(std::span<const int32_t> codes);
} // namespace modBarcode2dTextCompaction
