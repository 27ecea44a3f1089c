#include "modBarcodeMSI.h"

#include "BarcodeText.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>

namespace modBarcodeMSI {
namespace {
std::array<QString, 10> patterns;
std::array<QChar, 10> characters;
} // namespace

bool initializeMSIEncodingTable() {
    // MSI: the digit's four bits, most significant first; a 0 bit is a narrow bar and a wide
    // space, a 1 bit a wide bar and a narrow space.
    for (int digit = 0; digit < 10; ++digit) {
        QString pattern;
        for (int bit = 3; bit >= 0; --bit) pattern += (digit >> bit) & 1 ? u"WN" : u"NW";
        patterns[digit] = pattern;
        characters[digit] = QChar(u'0' + digit);
        if (pattern.size() != 8) {
            modMisc::reportError(QStringLiteral("initializeMSIEncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

int32_t getCharacterIndex(QChar character) {
    for (int32_t i = 0; i < int32_t(characters.size()); ++i)
        if (characters[i] == character) return i;
    return -1;
}

QString getRefinedData(const QString &data) {
    return modStringHandler::filterNumbers(data);
}

void getCheckDigitSums(const QString &digits, int32_t &evenSum, int32_t &oddDigitSum) {
    evenSum = 0;
    oddDigitSum = 0;
    // The odd-position digits in order form N; doubling N from its last digit with carries
    // gives the digits of 2 x N, whose digit sum is wanted.
    int carry = 0;
    for (qsizetype i = digits.size() - 1, position = 1; i >= 0; --i, ++position) {
        const int d = std::max(0, barcodeText::digitValue(digits.at(i)));
        if (position % 2 == 0) {
            evenSum += d;
        } else {
            const int doubled = 2 * d + carry;
            oddDigitSum += doubled % 10;
            carry = doubled / 10;
        }
    }
    oddDigitSum += carry;
}

QString getCheckDigit(const QString &digits) {
    if (digits.isEmpty()) return {};
    int32_t evenSum = 0;
    int32_t oddDigitSum = 0;
    getCheckDigitSums(digits, evenSum, oddDigitSum);
    return QString::number((10 - (evenSum + oddDigitSum) % 10) % 10);
}

QString getCharacterPatterns(const QString &digits) {
    QString result;
    result.reserve(digits.size() * 8);
    for (QChar c : digits) {
        const int32_t index = getCharacterIndex(c);
        if (index >= 0) result += patterns[index];
    }
    return result;
}

QString getBarStream(const QString &characterPatterns, double ratio) {
    using modBarcode::appendPatternToBarStream;
    const modBarcode::ElementWidths widths = modBarcode::getElementWidths(ratio);
    QString stream;
    stream.reserve((characterPatterns.size() + 5) * std::max(widths.wide, widths.narrow));
    appendPatternToBarStream(stream, u"WN", widths, u'1');
    appendPatternToBarStream(stream, characterPatterns, widths, u'1');
    appendPatternToBarStream(stream, u"NWN", widths, u'1');
    return stream;
}
} // namespace modBarcodeMSI
