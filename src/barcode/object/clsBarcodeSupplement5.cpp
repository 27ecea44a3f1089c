#include "clsBarcodeSupplement5.h"

namespace {
constexpr SymbologyAnswers kAnswers = {
    .identifier = "UPC/EAN EXT 5",
    .defaultData = "00000",
    .defaultTextAlignment = 0,
    .defaultTextPlacement = 0,
};
} // namespace

clsBarcodeSupplement5::clsBarcodeSupplement5() : clsBarcodeSupplement(kAnswers, 5, 47) {}
