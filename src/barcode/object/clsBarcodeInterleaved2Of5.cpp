/*
 * Encodes digits as Interleaved 2 of 5, where the symbol needs an even number of them. Measuring,
 * drawing and the readable text all take their digits from buildEncodedData, which adds the check
 * digit and the leading "0", so the three agree on what the symbol carries. The bars then come
 * from barStream by way of m_lastStream, which measuring and drawing share.
 */
#include "clsBarcodeInterleaved2Of5.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeInterleaved2Of5.h"
#include "foundation/modStringHandler.h"

namespace {
constexpr SymbologyAnswers kInterleaved2Of5Answers = {
    .identifier = "2/5 INTERLEAVED",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitOptional = true,
    .checkDigitPresentByDefault = true,
    .showCheckDigitInHRTextAvailable = true,
    .barRatioAllowed = true,
};

// Expects an even number of digits, as buildEncodedData returns them, since each pattern
// interleaves two.
QString barStream(const QString &encoded, double ratio) {
    return modBarcodeInterleaved2Of5::getBarStream(
        modBarcodeInterleaved2Of5::getCharacterPatterns(encoded), ratio);
}
} // namespace

clsBarcodeInterleaved2Of5::clsBarcodeInterleaved2Of5()
    : clsLinearSymbology(kInterleaved2Of5Answers) {}

QString clsBarcodeInterleaved2Of5::getRefinedData(const QString &data,
                                                  const clsBarcodeProperties &) const {
    return modStringHandler::filterNumbers(data);
}

QString clsBarcodeInterleaved2Of5::getCheckDigit(const QString &refinedData) const {
    return modBarcodeInterleaved2Of5::getCheckDigit(refinedData);
}

// The check digit is added before the length is tested, because it changes whether a "0" is
// needed. "12" with a check digit has three digits and gets the "0"; without one it stays "12".
// "123" is the other way round: it becomes "0123" only without the check digit.
QString clsBarcodeInterleaved2Of5::buildEncodedData(const QString &refined,
                                                    bool includeCheckDigit) const {
    QString encoded = refined + (includeCheckDigit ? getCheckDigit(refined) : QString());
    if (encoded.size() % 2 != 0) encoded.prepend(u'0');
    return encoded;
}

int32_t clsBarcodeInterleaved2Of5::getTotalBarsInOriginalData(
    const QString &data, bool includeCheckDigit, const clsBarcodeProperties &properties) const {
    const QString encoded = buildEncodedData(getRefinedData(data, properties), includeCheckDigit);
    const double ratio = properties.getBarRatio();
    // The key's flag is a constant false because the encoded digits already contain the check
    // digit and the "0". renderBarcode must use the same form of key to share the stream.
    return int32_t(
        m_lastStream.get(encoded, false, ratio, [&] { return barStream(encoded, ratio); }).size());
}

QString clsBarcodeInterleaved2Of5::getReadableText(const QString &data,
                                                   const clsBarcode &barcode) const {
    const bool include = barcode.isCheckDigitIncluded();
    // Taken from the digits encoded, the text never gains or lacks the leading "0".
    QString text = buildEncodedData(getRefinedData(data, barcode.getProperties()), include);
    // The check digit is the last character, so chopping one removes it and leaves the "0" that
    // was added for it: "12" reads "012". Without a check digit in the symbol nothing may be cut,
    // or a data digit would be lost.
    if (include && !barcode.getProperties().getHRTextProperties().getShowCheckdigit()) text.chop(1);
    return text;
}

bool clsBarcodeInterleaved2Of5::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                              const QString &data,
                                              const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const QString encoded =
        buildEncodedData(getRefinedData(data, properties), barcode.isCheckDigitIncluded());
    const double ratio = properties.getBarRatio();
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode,
        m_lastStream.get(encoded, false, ratio, [&] { return barStream(encoded, ratio); }),
        getReadableText(data, barcode));
}
