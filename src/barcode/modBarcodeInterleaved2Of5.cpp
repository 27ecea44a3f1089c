/*
 * Turns digits into an Interleaved 2 of 5 module string in two stages: each digit becomes five
 * narrow or wide elements, then the stream takes ten elements at a time and alternates bars from
 * the first five with spaces from the last five. The pattern table is shared and stays empty until
 * the initializer runs. The check digit is drawn only if the caller has put it among the digits.
 */
#include "modBarcodeInterleaved2Of5.h"

#include "BarcodeText.h"
#include "TwoOfFivePatterns.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace modBarcodeInterleaved2Of5 {
namespace {
std::array<QString, 10> patterns;
} // namespace

bool initializeInt2Of5EncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        patterns[digit] = QString::fromLatin1(twoOfFive::kDigitPatterns[digit]);
        if (patterns[digit].size() != 5) {
            modMisc::reportError(QStringLiteral("initializeInt2Of5EncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

QString getCheckDigit(const QString &digits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        // A character that is no digit adds nothing to the sum but still uses up a weight
        // position.
        sum += std::max(0, barcodeText::digitValue(digits.at(i))) * weight;
        // Swaps 3 and 1. For "1234" the sum is 4x3 + 3x1 + 2x3 + 1x1 = 22, so the check digit is
        // 8.
        weight = 4 - weight;
    }
    // The outer modulo turns a result of 10 into 0 when the sum is already a multiple of 10.
    return QString::number((10 - sum % 10) % 10);
}

QString getCharacterPatterns(const QString &digits) {
    QString result;
    result.reserve(digits.size() * 5);
    for (QChar c : digits) {
        const int value = barcodeText::digitValue(c);
        if (value >= 0) result += patterns[value];
    }
    return result;
}

QString getBarStream(const QString &characterPatterns, double ratio) {
    using modBarcode::appendPatternToBarStream;
    const modBarcode::ElementWidths widths = modBarcode::getElementWidths(ratio);
    const QStringView pairs(characterPatterns);
    QString stream;
    // The 7 counts the four start and three stop elements; taking the larger width for each
    // element gives an upper bound.
    stream.reserve((pairs.size() + 7) * std::max(widths.wide, widths.narrow));
    appendPatternToBarStream(stream, u"NNNN", widths, u'1');
    for (qsizetype pair = 0; pair < pairs.size(); pair += 10) {
        for (qsizetype k = 0; k < 5; ++k) {
            // A bar of the pair's first digit, then a space of its second.
            appendPatternToBarStream(stream, pairs.mid(pair + k, 1), widths, u'1');
            appendPatternToBarStream(stream, pairs.mid(pair + 5 + k, 1), widths, u'0');
        }
    }
    appendPatternToBarStream(stream, u"WNN", widths, u'1');
    return stream;
}
} // namespace modBarcodeInterleaved2Of5
