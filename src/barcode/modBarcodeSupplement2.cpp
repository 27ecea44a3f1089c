/*
 * Encodes the two-digit add-on. The value modulo 4 picks a two-letter parity, which says whether
 * each digit is drawn in set A or set B, and that choice is the only trace the check value leaves
 * in the symbol. The shared tables copy their digit patterns from the EAN-13 code, and the
 * initializer must fill them before a stream is built.
 */
#include "modBarcodeSupplement2.h"

#include "BarcodeText.h"
#include "modBarcode.h"
#include "modBarcodeEan13.h"

#include "foundation/modMisc.h"
#include "platform/ruvede/ruvedeCheckDigits.h"
#include "platform/vb/VbError.h"

#include <array>

namespace modBarcodeSupplement2 {
namespace {
// 2-digit add-on parity patterns by value modulo 4 (ISO/IEC 15420 annex on add-ons).
constexpr std::array<const char *, 4> kParity = {"AA", "AB", "BA", "BB"};
std::array<QString, 10> setA;
std::array<QString, 10> setB;
std::array<QString, 4> parity;
} // namespace

bool initializeSupplement2EncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        setA[digit] = modBarcodeEan13::numberSetPattern(digit, modBarcodeEan13::SetA);
        setB[digit] = modBarcodeEan13::numberSetPattern(digit, modBarcodeEan13::SetB);
    }
    for (int i = 0; i < 4; ++i) parity[i] = QString::fromLatin1(kParity[i]);
    if (setA[9].size() != 7 || setB[9].size() != 7) {
        modMisc::reportError(QStringLiteral("initializeSupplement2EncodingTable"),
                             vb::errSubscriptOutOfRange);
        return false;
    }
    return true;
}

QString getCharacterPattern(const QString &digit, int32_t table) {
    // Text that is not exactly one character long counts as no digit and so gives an empty
    // pattern.
    const int value = digit.size() == 1 ? barcodeText::digitValue(digit.front()) : -1;
    if (value < 0) return {};
    switch (table) {
    case SetA:
        return setA[value];
    case SetB:
        return setB[value];
    case Parity:
        // Only four parities exist, so the digits 4 to 9 are turned away here before they index
        // past the array.
        return value < 4 ? parity[value] : QString();
    default:
        return {};
    }
}

QString getCheckDigit(const QString &digits) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetSupp2CheckDigit(barcodeText::toAnsi(digits)));
}

QString getBarStream(const QString &digits) {
    // For "34" the selector is 34 mod 4 = 2 and the parity "BA", so 3 is drawn in set B and 4 in
    // set A.
    const QString parityText = getCharacterPattern(getCheckDigit(digits), Parity);
    QString stream = QStringLiteral("1011");
    for (qsizetype i = 0; i < 2; ++i) {
        const QString digit = digits.mid(i, 1);
        stream += getCharacterPattern(digit, parityText.mid(i, 1) == u"A" ? SetA : SetB);
        // The separator stands only between the digits, which gives 4 + 7 + 2 + 7 = 20 modules.
        if (i == 0) stream += QStringLiteral("01");
    }
    return stream;
}
} // namespace modBarcodeSupplement2
