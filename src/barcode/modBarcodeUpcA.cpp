/*
 * Draws UPC-A from the EAN-13 digit patterns, with the left half in set A and the right half in
 * set C. The check digit is computed apart from the stream, which draws it as the twelfth digit it
 * is given.
 */
#include "modBarcodeUpcA.h"

#include "BarcodeText.h"
#include "modBarcode.h"
#include "modBarcodeEan13.h"

#include "platform/ruvede/ruvedeCheckDigits.h"

namespace modBarcodeUpcA {
QString getCheckDigit(const QString &refinedData) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetUpcACheckDigit(barcodeText::toAnsi(refinedData)));
}

QString getBarStream(const QString &finalData, const IHRTextProperties &text) {
    using namespace modBarcodeEan13;
    static const QString kGuard = QStringLiteral("101");
    static const QString kCentre = QStringLiteral("01010");
    // Missing digits become null characters, which have no pattern and add no modules.
    const auto digit = [&](qsizetype i) {
        return i < finalData.size() ? finalData.at(i) : QChar();
    };
    QString stream;
    stream.reserve(95);
    stream += guard(kGuard, text);
    // Passing a digit through the guard function lets its bars lengthen together with the guards.
    stream += guard(pattern(digit(0), SetA), text);
    for (qsizetype i = 1; i < 6; ++i) stream += pattern(digit(i), SetA);
    stream += guard(kCentre, text);
    for (qsizetype i = 6; i < 11; ++i) stream += pattern(digit(i), SetC);
    stream += guard(pattern(digit(11), SetC), text);
    stream += guard(kGuard, text);
    return stream;
}
} // namespace modBarcodeUpcA
