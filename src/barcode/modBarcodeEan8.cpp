/*
 * Draws EAN-8 as a string of modules by joining guards and seven-module digit patterns looked up
 * in the EAN-13 tables. The check digit comes from the ruvede library, and the bar stream draws
 * the digits it is given without computing or comparing it.
 */
#include "modBarcodeEan8.h"

#include "BarcodeText.h"
#include "modBarcode.h"
#include "modBarcodeEan13.h"

#include "platform/ruvede/ruvedeCheckDigits.h"

namespace modBarcodeEan8 {
QString getCheckDigit(const QString &refinedData) {
    return modBarcode::getCheckDigitText(
        ruvede::lbwGetEan8CheckDigit(barcodeText::toAnsi(refinedData)));
}

QString getBarStream(const QString &finalData, const IHRTextProperties &text) {
    using namespace modBarcodeEan13;
    static const QString kGuard = QStringLiteral("101");
    static const QString kCentre = QStringLiteral("01010");
    // Past the end of short data this gives a null character, which has no pattern and so adds no
    // modules.
    const auto digit = [&](qsizetype i) {
        return i < finalData.size() ? finalData.at(i) : QChar();
    };
    QString stream;
    // 3 + 4 x 7 + 5 + 4 x 7 + 3 = 67 modules.
    stream.reserve(67);
    stream += guard(kGuard, text);
    for (qsizetype i = 0; i < 4; ++i) stream += pattern(digit(i), SetA);
    stream += guard(kCentre, text);
    for (qsizetype i = 4; i < 8; ++i) stream += pattern(digit(i), SetC);
    stream += guard(kGuard, text);
    return stream;
}
} // namespace modBarcodeEan8
