/*
 * Describes EAN-8 as constants that the constructor hands to clsEanUpcSymbology. The 67 modules
 * are 3 + 28 + 5 + 28 + 3, guards and digit halves in turn, so the halves start at 3 and 36. The
 * second half's last digit is the check digit.
 */
#include "clsBarcodeEAN8.h"

#include "barcode/modBarcodeEan8.h"

namespace {
constexpr SymbologyAnswers kEAN8Answers = {
    .identifier = "EAN 8",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .textStyleAvailable = true,
    .defaultTextStyle = 1,
};
// Both halves' digits between the guards; an add-on from 75 in either style.
constexpr EanUpcLayout kLayout = {
    .mainDigits = 7,
    .mainModules = 67,
    .groups = {{0, 4, 3, 28}, {4, 4, 36, 28}},
    .groupCount = 2,
    .addOnOffsetExtended = 75,
    .addOnOffsetStandard = 75,
    .checkDigit = modBarcodeEan8::getCheckDigit,
    .barStream = modBarcodeEan8::getBarStream,
};
} // namespace

clsBarcodeEAN8::clsBarcodeEAN8() : clsEanUpcSymbology(kEAN8Answers, kLayout) {}
