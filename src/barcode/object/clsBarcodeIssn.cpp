/*
 * Describes ISSN as constants and a check function that the constructor hands to
 * clsStandardNumberSymbology. The prefix 977 and the nine digits, grouped 4, 3 and 2, make up the
 * 12 main digits of an EAN-13 symbol.
 */
#include "clsBarcodeIssn.h"

#include "barcode/modBarcodeIssn.h"
#include "foundation/modNumericHandler.h"

namespace {
constexpr SymbologyAnswers kIssnAnswers = {
    .identifier = "ISSN",
    .defaultData = "0000-000-00",
    .maximumLength = 9,
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .separatorCharacterPresent = true,
    .textStyleAvailable = true,
    .textAlignmentAvailableForExtendedStyle = true,
    .defaultTextAlignment = 0,
    .defaultTextStyle = 1,
};

// The ISSN check character (ISO 3297): the first seven digits weighted 8 down to 2, modulo 11,
// "X" for 10.
QChar issnCheck(const QString &digits) {
    int32_t sum = 0;
    // p counts from 1, so the weight 9 - p runs from 8 to 2; the last two of the nine digits stay
    // out of the sum. For "0378595" the sum is 160, the remainder 6 and the check character "5".
    for (qsizetype p = 1; p <= std::min<qsizetype>(7, digits.size()); ++p)
        sum += int32_t(9 - p) * modNumericHandler::getLongFromString(digits.mid(p - 1, 1));
    const int32_t check = (11 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

constexpr StandardNumberRules kRules = {
    .prefix = "977",
    .title = "ISSN ",
    .groupLength = modBarcodeIssn::getGroupLength,
    .bookGroups = false,
    .titleCharacters = 8,
    .dashBeforeCheck = false,
    .titleCheck = issnCheck,
};
} // namespace

clsBarcodeIssn::clsBarcodeIssn() : clsStandardNumberSymbology(kIssnAnswers, kRules) {}
