#include "platform/ruvede/ruvedeCodeLists.h"

#include <algorithm>

namespace ruvede {
namespace {
bool isTextCompactionCode(int32_t code) {
    return code == 9 || code == 10 || code == 13 || (code >= 32 && code <= 126);
}
} // namespace

int32_t lbwContainsSpecialChars(std::span<const int32_t> codes) {
    return std::ranges::any_of(codes, [](int32_t c) { return !isTextCompactionCode(c); }) ? 1 : 0;
}

int32_t lbwContainsTextChars(std::span<const int32_t> codes) {
    return std::ranges::any_of(codes, [](int32_t c) { return c < '0' || c > '9'; }) ? 1 : 0;
}

} // namespace ruvede
