/*
 * Turns raw data into a Code 93 bar stream and its readable text. Both measuring and drawing
 * refine the data first, then call buildBarStream, which joins the check characters to it and
 * keeps the last stream in m_lastStream. There is no bar ratio on this path, since the modules
 * have one width.
 */
#include "clsBarcodeCode93.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcodeCode93.h"

namespace {
constexpr SymbologyAnswers kCode93Answers = {
    .identifier = "CODE 93",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .showCheckDigitInHRTextAvailable = true,
    .showStartStopBitInHRTextAvailable = true,
};
} // namespace

clsBarcodeCode93::clsBarcodeCode93() : clsLinearSymbology(kCode93Answers) {}

QString clsBarcodeCode93::getRefinedData(const QString &data, const clsBarcodeProperties &) const {
    return data.isEmpty() ? QString() : modBarcodeCode93::getRefinedData(data);
}

// The result can be longer than two characters, because a shift character is written as a group of
// three: a shift for C and a plain K give four. Don't cut it off by a fixed count.
QString clsBarcodeCode93::getCheckDigit(const QString &refinedData) const {
    return modBarcodeCode93::getCheckDigit(refinedData);
}

QString clsBarcodeCode93::buildBarStream(const QString &refined, bool includeCheckDigit) const {
    // The 0 fills the ratio's place in the key; the stream depends on the data and the flag alone.
    return m_lastStream.get(refined, includeCheckDigit, 0, [&] {
        return modBarcodeCode93::getBarStream(
            refined + (includeCheckDigit ? getCheckDigit(refined) : QString()));
    });
}

int32_t clsBarcodeCode93::getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                                     const clsBarcodeProperties &properties) const {
    return int32_t(buildBarStream(getRefinedData(data, properties), includeCheckDigit).size());
}

bool clsBarcodeCode93::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                     const QString &data, const clsBarcode &barcode) const {
    const QString refined = getRefinedData(data, barcode.getProperties());
    return modLinearSymbolDrawing::renderStreamAndText(
        device, x, y, barcode, buildBarStream(refined, barcode.isCheckDigitIncluded()),
        modLinearSymbolDrawing::composeText(refined, getCheckDigit(refined), barcode, true));
}
