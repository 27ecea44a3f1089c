/*
 * Sets up the shared add-on code for five digits and 47 modules, with "00000" as default data.
 */
#include "clsBarcodeSupplement5.h"

namespace {
constexpr SymbologyAnswers kSupplement5Answers = {
    .identifier = "UPC/EAN EXT 5",
    .defaultData = "00000",
    .defaultTextAlignment = 0,
    .defaultTextPlacement = 0,
};
} // namespace

clsBarcodeSupplement5::clsBarcodeSupplement5() : clsBarcodeSupplement(kSupplement5Answers, 5, 47) {}
