/*
 * Builds the EAN-13 module stream from thirteen digits. The first digit gets no bars of its own:
 * it selects a row of six set letters, which decides whether each of the next six digits is drawn
 * from set A or set B. The last six digits use set C. Lookups go through one array of tables that
 * initializeEan13EncodingTable must fill beforehand, and the text properties affect only the guard
 * bars.
 */
#include "modBarcodeEan13.h"

#include "BarcodeText.h"
#include "IHRTextProperties.h"
#include "PatternChecks.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "platform/ruvede/ruvedeCheckDigits.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>

namespace modBarcodeEan13 {
namespace {
// Number set A (odd parity), ISO/IEC 15420 table 1: seven modules a digit, "1" a bar.
constexpr std::array<const char *, 10> kNumberSetA = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};
// Sets of the six left-hand digits chosen by the leading digit, ISO/IEC 15420 table 3.
constexpr std::array<const char *, 10> kLeadingDigitParity = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};
static_assert(patternChecks::all(kNumberSetA,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 7, "01") && p[0] == '0' &&
                                            p[6] == '1' && patternChecks::bars(p) == 2 &&
                                            patternChecks::count(p, '1') % 2 == 1;
                                 }),
              "ISO/IEC 15420: seven modules, two bars, odd parity in set A");
static_assert(patternChecks::all(kLeadingDigitParity,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 6, "AB") && p[0] == 'A';
                                 }),
              "ISO/IEC 15420 table 3: six sets, the first always A");

// Indexed by table, then digit. The parity rows share the array with the three number sets, so the
// table constants have to stay within 0-3.
std::array<std::array<QString, 10>, 4> tables;
// Lets pattern() return a reference even when there is no match.
const QString kNone;
} // namespace

QString numberSetPattern(int32_t digit, int32_t set) {
    if (digit < 0 || digit > 9 || set < SetA || set > SetC) return {};
    // Digit 0 is 0001101 in set A, 1110010 in set C and, reversed, 0100111 in set B.
    QString modules = QString::fromLatin1(kNumberSetA[digit]);
    if (set == SetA) return modules;
    // Set C is set A with bars and spaces exchanged; set B is set C read backwards.
    for (QChar &module : modules) module = module == u'1' ? u'0' : u'1';
    if (set == SetC) return modules;
    std::reverse(modules.begin(), modules.end());
    return modules;
}

bool initializeEan13EncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        for (int32_t set : {SetA, SetB, SetC}) tables[set][digit] = numberSetPattern(digit, set);
        tables[LeadingDigitParity][digit] = QString::fromLatin1(kLeadingDigitParity[digit]);
        if (tables[SetA][digit].size() != 7 || tables[LeadingDigitParity][digit].size() != 6) {
            modMisc::reportError(QStringLiteral("initializeEan13EncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

const QString &pattern(QChar digit, int32_t table) {
    const int value = barcodeText::digitValue(digit);
    if (table < SetA || table > LeadingDigitParity || value < 0) return kNone;
    return tables[table][value];
}

QString getCharacterPattern(const QString &digit, int32_t table) {
    return digit.size() == 1 ? pattern(digit.front(), table) : QString();
}

QString getCheckDigit(const QString &refinedData) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetEan13CheckDigit(barcodeText::toAnsi(refinedData)));
}

bool isExtended(const IHRTextProperties &text) {
    return text.isTextDisplayed() && text.getTextStyle() == 1;
}

QString guard(const QString &plain, const IHRTextProperties &text) {
    if (!isExtended(text)) return plain;
    QString extended = plain;
    // "101" becomes "202" and "01010" becomes "02020". The length is unchanged, but whoever reads
    // the stream must take "2" as a bar too.
    extended.replace(u'1', u'2');
    return extended;
}

QString getBarStream(const QString &finalData, const IHRTextProperties &text) {
    static const QString kGuard = QStringLiteral("101");
    static const QString kCentre = QStringLiteral("01010");
    const auto digit = [&](qsizetype i) {
        // Data shorter than thirteen digits yields a null character here, not an index out of
        // range.
        return i < finalData.size() ? finalData.at(i) : QChar();
    };
    const QString &parity = pattern(digit(0), LeadingDigitParity);
    QString stream;
    // 3 + 6 x 7 + 5 + 6 x 7 + 3 = 95 modules.
    stream.reserve(95);
    stream += guard(kGuard, text);
    // A leading 4 selects "ABAABB", so digits 1, 3 and 4 use set A and digits 2, 5 and 6 use set
    // B. The size test keeps at() off the empty text returned when the leading character is not a
    // digit.
    for (qsizetype i = 1; i <= 6; ++i)
        stream += pattern(digit(i), parity.size() == 6 && parity.at(i - 1) == u'A' ? SetA : SetB);
    stream += guard(kCentre, text);
    for (qsizetype i = 7; i <= 12; ++i) stream += pattern(digit(i), SetC);
    stream += guard(kGuard, text);
    return stream;
}
} // namespace modBarcodeEan13
