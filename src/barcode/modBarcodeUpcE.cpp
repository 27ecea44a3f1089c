/*
 * Squeezes a UPC-A number of number system 0 into the six digits of UPC-E and draws them. The
 * number is split into manufacturer and product codes, and their zeros decide which of four forms
 * applies; without one, each later step returns an empty string. The check digit is that of the
 * full UPC-A number and is not drawn as a digit: it selects the parity row that puts each digit in
 * set A or B. The initializer must fill that table first.
 */
#include "modBarcodeUpcE.h"

#include "BarcodeText.h"
#include "PatternChecks.h"
#include "modBarcodeEan13.h"
#include "modBarcodeUpcA.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

#include <array>

namespace modBarcodeUpcE {
namespace {
// Parity of the six UPC-E digits chosen by the check digit, number system 0 (ISO/IEC 15420
// table 5): "E" even parity (set B), "O" odd parity (set A).
constexpr std::array<const char *, 10> kNumberSystem0Parity = {
    "EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
    "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE",
};
// Three even parities out of six keep the rows balanced; an entry of another shape stops the
// build.
static_assert(patternChecks::all(kNumberSystem0Parity,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 6, "EO") &&
                                            patternChecks::count(p, 'E') == 3;
                                 }),
              "UPC-E: six parities, three of them even");
std::array<QString, 10> parityTable;

// A leading 0 is taken as the number system digit, so data passed without that digit must not have
// a manufacturer code that begins with 0.
bool hasNumberSystemDigit(const QString &data) {
    return data.startsWith(u'0');
}

// Zeros go on the right. The callers pass at most five characters, so the result has exactly five,
// which the fixed positions used later depend on.
QString padWithZeros(QString code) {
    if (code.size() < 5) code.resize(5, u'0');
    return code;
}

bool isAllDigits(const QString &text) {
    for (QChar c : text)
        if (barcodeText::digitValue(c) < 0) return false;
    return true;
}

// Manufacturer and product codes give six digits, the last telling a reader how to restore the
// zeros. Form 1: 12100 and 00345 give 123451. Form 2: 12300 and 00045 give 123453. Form 3: 12340
// and 00005 give 123454. Form 4: 12345 and 00006 give 123456.
QString compressCodes(const QString &m, const QString &p, int32_t form) {
    switch (form) {
    case 1:
        return m.first(2) + p.sliced(2, 3) + m.at(2);
    case 2:
        return m.first(3) + p.sliced(3, 2) + u'3';
    case 3:
        return m.first(4) + p.at(4) + u'4';
    case 4:
        return m + p.at(4);
    default:
        return {};
    }
}
} // namespace

bool initializeUpcEEncodingTable() {
    for (int digit = 0; digit < 10; ++digit) {
        parityTable[digit] = QString::fromLatin1(kNumberSystem0Parity[digit]);
        if (parityTable[digit].size() != 6) {
            modMisc::reportError(QStringLiteral("initializeUpcEEncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

QString getManufacturerCode(const QString &upcAData) {
    return padWithZeros(upcAData.mid(hasNumberSystemDigit(upcAData) ? 1 : 0, 5));
}

QString getProductCode(const QString &upcAData) {
    return padWithZeros(upcAData.mid(hasNumberSystemDigit(upcAData) ? 6 : 5, 5));
}

int32_t getCompressionCase(const QString &upcAData) {
    const QString m = getManufacturerCode(upcAData);
    const QString p = getProductCode(upcAData);
    if (!isAllDigits(m) || !isAllDigits(p)) return 0;
    const QStringView tail3 = QStringView(m).sliced(2);
    // The forms overlap, so the order decides: 12100 with 00045 fits forms 1 and 2 and takes form
    // 1.
    if ((tail3 == u"000" || tail3 == u"100" || tail3 == u"200") && p.startsWith(u"00")) return 1;
    if (m.endsWith(u"00") && p.startsWith(u"000")) return 2;
    if (m.endsWith(u'0') && p.startsWith(u"0000")) return 3;
    // The last product digit becomes the last symbol digit here, and 0 to 4 already mark the other
    // forms. With product 00003, 12345 would give 123453, which reads as 12300 and 00045.
    if (!m.endsWith(u'0') && p.startsWith(u"0000") && p.at(4) >= u'5') return 4;
    return 0;
}

QString compressUpcAData(const QString &upcAData) {
    const int32_t form = getCompressionCase(upcAData);
    if (form == 0) return {};
    return u'0' + compressCodes(getManufacturerCode(upcAData), getProductCode(upcAData), form);
}

QString normalizeUpcAData(const QString &upcAData) {
    if (getCompressionCase(upcAData) == 0) return {};
    // Rebuilds eleven digits with the leading 0 and the zero padding, the length the UPC-A check
    // digit needs.
    return u'0' + getManufacturerCode(upcAData) + getProductCode(upcAData);
}

QString getCheckDigit(const QString &upcAData) {
    const QString normalized = normalizeUpcAData(upcAData);
    return normalized.isEmpty() ? QString() : modBarcodeUpcA::getCheckDigit(normalized);
}

QString getBarStream(const QString &upcAData, const IHRTextProperties &text) {
    const QString check = getCheckDigit(upcAData);
    const int checkValue = check.size() == 1 ? barcodeText::digitValue(check.front()) : -1;
    // A check digit exists only when a form applies, so the compressed text below is not empty and
    // its leading 0 can be cut off.
    if (checkValue < 0) return {};
    const QString &parity = parityTable[checkValue];
    const QString digits = compressUpcAData(upcAData).sliced(1);
    // An unfilled parity table is caught here, before the loop reads six letters from it.
    if (parity.size() != 6 || digits.size() != 6) return {};
    QString stream;
    // 3 + 6 x 7 + 6 = 51 modules.
    stream.reserve(51);
    stream += modBarcodeEan13::guard(QStringLiteral("101"), text);
    for (int i = 0; i < 6; ++i) {
        // Check digit 1 selects "EEOEOO", so the first, second and fourth digits are drawn in set
        // B and the others in set A.
        stream += modBarcodeEan13::pattern(
            digits.at(i), parity.at(i) == u'E' ? modBarcodeEan13::SetB : modBarcodeEan13::SetA);
    }
    stream += modBarcodeEan13::guard(QStringLiteral("010101"), text);
    return stream;
}
} // namespace modBarcodeUpcE
