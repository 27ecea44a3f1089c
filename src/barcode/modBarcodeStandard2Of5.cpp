/*
 * Draws Standard 2 of 5, where the bars alone carry the data and the spaces merely separate them.
 * Digits become five narrow or wide elements each, from a shared table the initializer must fill
 * first, and the stream draws each element as a bar. The check digit comes from the ruvede library
 * and is drawn only if the caller includes it in the digits.
 */
#include "modBarcodeStandard2Of5.h"

#include "BarcodeText.h"
#include "TwoOfFivePatterns.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "platform/ruvede/ruvedeCheckDigits.h"
#include "platform/vb/VbError.h"

namespace modBarcodeStandard2Of5 {
namespace {
std::array<QString, 10> patterns;
} // namespace

bool initializeStd2Of5EncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        patterns[digit] = QString::fromLatin1(twoOfFive::kDigitPatterns[digit]);
        if (patterns[digit].size() != 5) {
            modMisc::reportError(QStringLiteral("initializeStd2Of5EncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

QString getCheckDigit(const QString &digits) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetStd2Of5CheckDigit(barcodeText::toAnsi(digits)));
}

QString getCharacterPatterns(const QString &digits) {
    return barcodeText::digitPatterns(digits, patterns);
}

QString getBarStream(const QString &characterPatterns, double ratio) {
    const QString gap = modBarcode::getCharacterGap(ratio);
    // Start (wide, wide, narrow bar) and stop (wide, narrow, wide bar) are bars and narrow
    // spaces like the digits, at the symbol's own ratio.
    QString stream = modBarcode::convertPatternToBarStream(QStringLiteral("WNWNNN"), ratio, u'1');
    // Elements are converted one at a time so that each starts as a bar; converting the whole
    // pattern in one call would alternate bars and spaces.
    for (QChar element : characterPatterns) {
        stream += modBarcode::convertPatternToBarStream(QString(element), ratio, u'1');
        stream += gap;
    }
    // The gap after the last element already separates the stop, which itself ends on a bar.
    stream += modBarcode::convertPatternToBarStream(QStringLiteral("WNNNW"), ratio, u'1');
    return stream;
}
} // namespace modBarcodeStandard2Of5
