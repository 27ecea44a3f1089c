/*
 * Sets up the shared add-on code for two digits and 20 modules, with "00" as default data.
 */
#include "clsBarcodeSupplement2.h"

namespace {
constexpr SymbologyAnswers kSupplement2Answers = {
    .identifier = "UPC/EAN EXT 2",
    .defaultData = "00",
    .defaultTextAlignment = 0,
    .defaultTextPlacement = 0,
};
} // namespace

clsBarcodeSupplement2::clsBarcodeSupplement2() : clsBarcodeSupplement(kSupplement2Answers, 2, 20) {}
