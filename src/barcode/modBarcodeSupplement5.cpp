/*
 * Encodes the five-digit add-on. A check value from 0 to 9 picks a five-letter parity, which says
 * whether each digit is drawn in set A or set B, so a reader recovers the check value from the
 * sets and not from a printed digit. The initializer fills the shared tables, taking digit
 * patterns from the EAN-13 code, and must run before a stream is built.
 */
#include "modBarcodeSupplement5.h"

#include "BarcodeText.h"
#include "PatternChecks.h"
#include "modBarcode.h"
#include "modBarcodeEan13.h"

#include "foundation/modMisc.h"
#include "platform/ruvede/ruvedeCheckDigits.h"
#include "platform/vb/VbError.h"

#include <array>

namespace modBarcodeSupplement5 {
namespace {
// 5-digit add-on parity patterns by check value (ISO/IEC 15420 annex on add-ons).
constexpr std::array<const char *, 10> kParity = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
};
// Two B out of five give exactly ten arrangements, one for each check value; an entry of another
// shape stops the build.
static_assert(patternChecks::all(kParity,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 5, "AB") &&
                                            patternChecks::count(p, 'B') == 2;
                                 }),
              "Five-digit add-on: five sets, two of them B");
std::array<QString, 10> setA;
std::array<QString, 10> setB;
std::array<QString, 10> parity;
} // namespace

bool initializeSupplement5EncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        setA[digit] = modBarcodeEan13::numberSetPattern(digit, modBarcodeEan13::SetA);
        setB[digit] = modBarcodeEan13::numberSetPattern(digit, modBarcodeEan13::SetB);
        parity[digit] = QString::fromLatin1(kParity[digit]);
    }
    if (setA[9].size() != 7 || setB[9].size() != 7) {
        modMisc::reportError(QStringLiteral("initializeSupplement5EncodingTable"),
                             vb::errSubscriptOutOfRange);
        return false;
    }
    return true;
}

QString getCharacterPattern(int32_t digit, int32_t table) {
    // The caller passes the result of a digit conversion, so the -1 for a character that is no
    // digit ends here as an empty pattern.
    if (digit < 0 || digit > 9) return {};
    switch (table) {
    case SetA:
        return setA[digit];
    case SetB:
        return setB[digit];
    case Parity:
        return parity[digit];
    default:
        return {};
    }
}

QString getCheckDigit(const QString &digits) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetSupp5CheckDigit(barcodeText::toAnsi(digits)));
}

QString getBarStream(const QString &digits) {
    const QString check = getCheckDigit(digits);
    // A check value exists only for five digits, so this test also keeps the reads of the digits
    // in the loop within range.
    if (check.isEmpty()) return {};
    // Check value 1 gives "BABAA": the first and third digits use set B, the others set A. The
    // loop reads five letters without a length test, so the parity table must be filled by now.
    const QString parityText = getCharacterPattern(check.toInt(), Parity);
    QString stream = QStringLiteral("1011");
    for (qsizetype i = 0; i < 5; ++i) {
        const int value = barcodeText::digitValue(digits.at(i));
        stream += getCharacterPattern(value, parityText.at(i) == u'A' ? SetA : SetB);
        // Four separators give 4 + 5 x 7 + 4 x 2 = 47 modules.
        if (i < 4) stream += QStringLiteral("01");
    }
    return stream;
}
} // namespace modBarcodeSupplement5
