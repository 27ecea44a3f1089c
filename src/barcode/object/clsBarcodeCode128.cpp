/*
 * Supplies Code 128 to the linear barcode code and keeps its one setting, the code set. Raw data
 * is refined for that code set, and the refined text is turned into symbol values, a check value
 * or a bar stream. The last refined text and, where allowed, the last stream are kept, so
 * measuring and then drawing the same data need not repeat the work.
 */
#include "clsBarcodeCode128.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/BarcodeText.h"
#include "barcode/modBarcodeCode128.h"
#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"

#include <cmath>

namespace {
constexpr SymbologyAnswers kCode128Answers = {
    .identifier = "CODE 128",
    .checkDigitAvailable = true,
    .checkDigitPresentByDefault = true,
};
} // namespace

clsBarcodeCode128::clsBarcodeCode128() : clsBarcodeCode128(kCode128Answers) {}

clsBarcodeCode128::clsBarcodeCode128(const SymbologyAnswers &answers)
    : clsLinearSymbology(answers), m_codeSet(modDefaults::getDefaultCode128CodeSet()) {}

void clsBarcodeCode128::assignObject(const IBarcodeSymbology &other) {
    // Another kind of symbology has no code set to offer, so it is ignored and the present one
    // stays.
    if (const auto *source = dynamic_cast<const clsBarcodeCode128 *>(&other))
        m_codeSet = source->m_codeSet;
}

void clsBarcodeCode128::readObject(const QVariant &element) {
    if (!element.isValid()) {
        m_codeSet = 0;
        return;
    }
    // Set before reading, so a code set left from earlier use cannot survive an element that lacks
    // the value.
    m_codeSet = 0;
    const auto fields = getEnumeratedFields();
    modEnumeratedFields::read(element.toString(), fields.front(), m_codeSet);
}

std::vector<modEnumeratedFields::Field> clsBarcodeCode128::getEnumeratedFields() const {
    // readObject takes the first entry as the code set, so that entry must stay in front.
    return {{u"Code 128", u"Code128CodeSet", 0, 3}};
}

QString clsBarcodeCode128::writeObject() const {
    return modStringHandler::writeTaggedObject(
        getSaveTag(), modStringHandler::writeTaggedValue(u"Code128CodeSet", m_codeSet));
}

QString clsBarcodeCode128::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    if (data.isEmpty()) return QString();
    // The code set is part of the test because the same data can refine differently under another
    // one.
    if (m_lastRefined && m_lastRefined->codeSet == m_codeSet && m_lastRefined->data == data)
        return m_lastRefined->refined;
    QString refined = modBarcodeCode128::getRefinedData(data, m_codeSet);
    // An empty result is not kept, so such data is refined afresh on the next call.
    if (refined.isEmpty())
        m_lastRefined.reset();
    else
        m_lastRefined = Refined{data, m_codeSet, refined};
    return refined;
}

QString clsBarcodeCode128::getSymbolValues(const QString &refined) const {
    return modBarcodeCode128::getSymbolValues(refined, m_codeSet);
}

QString clsBarcodeCode128::getCheckDigit(const QString &refinedData) const {
    const int32_t check = modBarcodeCode128::getCheckValue(getSymbolValues(refinedData));
    // The check value is turned into the character code of its symbol, giving one character and
    // not the digits of the number.
    return barcodeText::fromAnsi(QByteArray(1, char(modBarcodeCode128::getSymbolCharCode(check))));
}

QString clsBarcodeCode128::buildEncodedData(const QString &refined, bool includeCheckDigit) const {
    QString values = getSymbolValues(refined);
    if (values.isEmpty()) return {};
    // The check value is computed before it is appended. For values 104 33 it is (104 + 1 x 33)
    // mod 103 = 34, which gives 104 33 34 106, where 106 is the Code 128 stop symbol.
    if (includeCheckDigit)
        values += u' ' + QString::number(modBarcodeCode128::getCheckValue(values));
    return values + QStringLiteral(" 106");
}

QString clsBarcodeCode128::makeBarStream(const QString &refined, bool includeCheckDigit) const {
    return modBarcodeCode128::getSymbolBarStreamOfData(refined, m_codeSet, includeCheckDigit);
}

QString clsBarcodeCode128::buildBarStream(const QString &refined, bool includeCheckDigit) const {
    const auto make = [&] { return makeBarStream(refined, includeCheckDigit); };
    // A stream that depends on more than these arguments is made anew each time, since the memo's
    // key could not tell two such streams apart. The code set fills the key's last place.
    return isStreamOfItsArgumentsAlone()
               ? m_lastStream.get(refined, includeCheckDigit, m_codeSet, make)
               : make();
}

int32_t
clsBarcodeCode128::getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                              const clsBarcodeProperties &properties) const {
    const QString refined = getRefinedData(data, properties);
    // Kept for the drawing where it can be; else measured without being made.
    if (isStreamOfItsArgumentsAlone())
        return int32_t(buildBarStream(refined, includeCheckDigit).size());
    // The length is worked out from the symbol values, stop symbol included.
    return int32_t(
        modBarcodeCode128::getBarStreamLength(buildEncodedData(refined, includeCheckDigit)));
}

QString clsBarcodeCode128::getReadableText(const QString &refined, const clsBarcode &) const {
    return refined;
}

bool clsBarcodeCode128::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                      const QString &data, const clsBarcode &barcode) const {
    // The same refined text feeds the bars and getReadableText, so the two cannot come from
    // different refinements.
    const QString refined = getRefinedData(data, barcode.getProperties());
    // The check value is always in the bars, whatever the barcode's setting.
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, true), getReadableText(refined, barcode));
}
