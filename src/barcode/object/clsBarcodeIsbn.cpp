/*
 * Describes ISBN as constants and a check function that the constructor hands to
 * clsStandardNumberSymbology. The prefix 978 and the nine digits make up the 12 main digits of an
 * EAN-13 symbol.
 */
#include "clsBarcodeIsbn.h"

#include "barcode/modBarcodeISBN.h"
#include "foundation/modNumericHandler.h"

namespace {
constexpr SymbologyAnswers kIsbnAnswers = {
    .identifier = "ISBN",
    .defaultData = "000-000-000",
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

// The ISBN-10 check character: weights 10 down to 2, modulo 11, "X" for 10.
QChar isbnCheck(const QString &digits) {
    // The weights fit nine digits, the last one weighted 2. For "030640615" the sum is 130, the
    // remainder 9 and the check character "2".
    int32_t sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += int32_t(10 - i) * modNumericHandler::getLongFromString(digits.mid(i, 1));
    // The outer modulo turns 11 into 0 when the sum divides evenly, as it does for nine zeros.
    const int32_t check = (11 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

constexpr StandardNumberRules kRules = {
    .prefix = "978",
    .title = "ISBN ",
    .groupLength = modBarcodeISBN::getGroupLength,
    .bookGroups = true,
    .titleCharacters = 11,
    .dashBeforeCheck = true,
    .titleCheck = isbnCheck,
};
} // namespace

clsBarcodeIsbn::clsBarcodeIsbn() : clsStandardNumberSymbology(kIsbnAnswers, kRules) {}
