/*
 * Refines add-on data, brings it to exactly the symbol's digits and draws the resulting stream.
 * The digit count given at construction also picks the encoder: 2 takes the two-digit module, any
 * other value the five-digit one.
 */
#include "clsBarcodeSupplement.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcode.h"
#include "barcode/modBarcodeSupplement2.h"
#include "barcode/modBarcodeSupplement5.h"
#include "foundation/modStringHandler.h"

clsBarcodeSupplement::clsBarcodeSupplement(const SymbologyAnswers &answers, int32_t digits,
                                           int32_t modules)
    : clsLinearSymbology(answers), m_digits(digits), m_modules(modules) {}

QString clsBarcodeSupplement::getRefinedData(const QString &data,
                                             const clsBarcodeProperties &) const {
    using namespace modStringHandler;
    // The test counts characters, not digits. For five digits "12-45" passes it and filters to
    // "1245", which getSymbolDigits fills to "12450"; a short "7" becomes "00007" below.
    if (data.size() >= m_digits) return filterNumbers(data).left(m_digits);
    return padString(data, 0, m_digits, PadZeros);
}

QString clsBarcodeSupplement::getSymbolDigits(const QString &refined) const {
    return modStringHandler::padString(refined, 1, m_digits, modStringHandler::PadZeros);
}

QString clsBarcodeSupplement::getCheckDigit(const QString &digits) const {
    return m_digits == 2 ? modBarcodeSupplement2::getCheckDigit(digits)
                         : modBarcodeSupplement5::getCheckDigit(digits);
}

QString clsBarcodeSupplement::getBarStream(const QString &refined) const {
    const QString digits = getSymbolDigits(refined);
    return m_digits == 2 ? modBarcodeSupplement2::getBarStream(digits)
                         : modBarcodeSupplement5::getBarStream(digits);
}

bool clsBarcodeSupplement::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                         const QString &data, const clsBarcode &barcode) const {
    const QString refined = getRefinedData(data, barcode.getProperties());
    const QString stream = getBarStream(refined);
    // The class reports a fixed module count whatever the data, so a stream of another length is
    // refused before anything is drawn.
    if (stream.size() != m_modules) return false;
    return modLinearSymbolDrawing::renderStreamAndText(device, x, y, barcode, stream,
                                                       getSymbolDigits(refined));
}
