/*
 * Describes EAN-13 as constants that the constructor hands to clsEanUpcSymbology. In the extended
 * layout the symbol starts at 7, so its halves start at 7 + 3 = 10 and 10 + 42 + 5 = 57. The
 * add-on offsets differ by the same 7 modules, 110 against 103, and must move together with
 * extendedStart.
 */
#include "clsBarcodeEan13.h"

#include "barcode/modBarcodeEan13.h"

namespace {
constexpr SymbologyAnswers kEan13Answers = {
    .identifier = "EAN 13",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .separatorCharacterPresent = true,
    .textStyleAvailable = true,
    .defaultTextStyle = 1,
};
// Extended layout in modules: first digit 0-6, symbol 7-101, three empty modules; an add-on from
// 110.
constexpr EanUpcLayout kLayout = {
    .mainDigits = 12,
    .mainModules = 95,
    .extendedWithoutAddOn = 10,
    .extendedWithAddOn = 10,
    .extendedStart = 7,
    .groups = {{0, 1, 0, 7}, {1, 6, 10, 42}, {7, 6, 57, 42}},
    .groupCount = 3,
    .addOnOffsetExtended = 110,
    .addOnOffsetStandard = 103,
    .shortenAddOnOnlyForCodeType = 2,
    .checkDigit = modBarcodeEan13::getCheckDigit,
    .barStream = modBarcodeEan13::getBarStream,
};
} // namespace

clsBarcodeEan13::clsBarcodeEan13() : clsEanUpcSymbology(kEan13Answers, kLayout) {}
