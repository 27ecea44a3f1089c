/*
 * Answers three yes-or-no questions about character codes with 1 or 0: two look for a matching
 * code in a list, so an empty list gives 0, and one judges a single code given as decimal text.
 */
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

int32_t lbwIsSpecialChar(QByteArrayView decimalCode) {
    bool ok = false;
    const int code = decimalCode.trimmed().toByteArray().toInt(&ok);
    // Text that is not a whole number counts as not special.
    if (!ok) return 0;
    return (code >= -4 && code <= 31) || code == 127 || (code >= 128 && code <= 255) ? 1 : 0;
}

} // namespace ruvede
