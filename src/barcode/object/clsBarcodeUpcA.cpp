#include "clsBarcodeUpcA.h"

#include "barcode/modBarcodeUpcA.h"

namespace {
constexpr SymbologyAnswers kUpcAAnswers = {
    .identifier = "UPC A",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .separatorCharacterPresent = true,
    .textStyleAvailable = true,
    .defaultTextStyle = 1,
};
// Extended layout in modules: number-system digit 0-6, guard 7-9, digits 2-6 at 17, centre,
// digits 7-11 at 57, guard 99-101, check digit 102-108; an add-on from 110.
constexpr EanUpcLayout kLayout = {
    .mainDigits = 11,
    .mainModules = 95,
    .extendedWithoutAddOn = 14,
    .extendedWithAddOn = 7,
    .extendedStart = 7,
    .groups = {{0, 1, 0, 7}, {1, 5, 17, 35}, {6, 5, 57, 35}, {11, 1, 102, 7}},
    .groupCount = 4,
    .addOnOffsetExtended = 110,
    .addOnOffsetStandard = 103,
    .checkDigit = modBarcodeUpcA::getCheckDigit,
    .barStream = modBarcodeUpcA::getBarStream,
};
} // namespace

clsBarcodeUpcA::clsBarcodeUpcA() : clsEanUpcSymbology(kUpcAAnswers, kLayout) {}
