/*
 * Turns a ZIP code into POSTNET bars: the input is fitted to a fixed number of digits, a
 * correction digit is computed, and each digit becomes five full or half bars between two frame
 * bars. These steps do not call one another, so the caller chains them and must append the
 * correction digit before asking for patterns. The shared pattern table is empty until the
 * initializer runs.
 */
#include "modBarcodePostnet.h"

#include "BarcodeText.h"
#include "PatternChecks.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "platform/ruvede/ruvedeCheckDigits.h"
#include "platform/vb/VbError.h"

#include <array>

namespace modBarcodePostnet {
namespace {
// USPS POSTNET: bar weights 7, 4, 2, 1, 0; "1" a full bar, "0" a half bar.
constexpr std::array<const char *, 10> kDigitBars = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};
// Two full bars out of five give exactly ten combinations, one for each digit. The weights of the
// full bars add up to the digit, as in "01010" = 4 + 1 = 5, except that 0 is "11000" = 11. An
// entry of the wrong shape stops the build.
static_assert(patternChecks::all(kDigitBars,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 5, "01") &&
                                            patternChecks::count(p, '1') == 2;
                                 }),
              "POSTNET: five bars a digit, two of them full");
std::array<QString, 10> patterns;
} // namespace

bool initializePostNetEncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        patterns[digit] = QString::fromLatin1(kDigitBars[digit]);
        if (patterns[digit].count(u'1') != 2) {
            modMisc::reportError(QStringLiteral("initializePostNetEncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

QString getRefinedData(const QString &data) {
    const QString digits = modStringHandler::filterNumbers(data);
    const qsizetype n = digits.size();
    // Six digits already count as a ZIP+4, so "123456" becomes "123456000"; more than eleven are
    // cut to eleven.
    const int target = n <= 5 ? 5 : n <= 9 ? 9 : 11;
    return modStringHandler::padString(digits, 1, target, modStringHandler::PadZeros);
}

QString getCheckDigit(const QString &digits) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetPostnetCheckDigit(barcodeText::toAnsi(digits)));
}

QString getCharacterPatterns(const QString &digits) {
    return barcodeText::digitPatterns(digits, patterns);
}

QString getBarStream(const QString &characterPatterns) {
    QString stream;
    stream.reserve(characterPatterns.size() + 2);
    stream += u'4';
    for (QChar bar : characterPatterns) stream += bar == u'1' ? u'4' : u'3';
    stream += u'4';
    return stream;
}
} // namespace modBarcodePostnet
