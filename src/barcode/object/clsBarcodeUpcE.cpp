/*
 * Turns input into a UPC-E symbol by way of a UPC-A number: the input is refined to 11 main digits
 * plus any add-on digits, and the short form, the bars and the text are all derived from that
 * refined string. Drawing stops if refining gives an empty string; otherwise it builds the module
 * stream, sizes a module from the total count, draws the bars and then the text. The total count,
 * the bar start and the text offsets describe one layout in separate constants, so they have to
 * change together. Refined data must be used with the same extension type it was made for.
 */
#include "clsBarcodeUpcE.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcode.h"
#include "barcode/modBarcodeUpcE.h"
#include "foundation/modStringHandler.h"

namespace {
constexpr SymbologyAnswers kUpcEAnswers = {
    .identifier = "UPC E",
    .checkDigitAvailable = true,
    .checkDigitIncludedInHRText = true,
    .checkDigitPresentByDefault = true,
    .separatorCharacterPresent = true,
    .textStyleAvailable = true,
    .defaultTextStyle = 1,
};
} // namespace

clsBarcodeUpcE::clsBarcodeUpcE() : clsLinearSymbology(kUpcEAnswers) {}

// Null means no add-on, which is the answer for every extension type other than 1 and 2, and
// callers test for it. Otherwise the result points to a member of this object, so it must not be
// deleted or kept longer than the symbology.
const clsBarcodeSupplement *clsBarcodeUpcE::getAddOn(const clsBarcodeProperties &properties) const {
    switch (properties.getEan13Ext()) {
    case 1:
        return &m_ext2;
    case 2:
        return &m_ext5;
    default:
        return nullptr;
    }
}

QString clsBarcodeUpcE::getDefaultData(const clsBarcodeProperties &properties) const {
    return QString(getMaximumLengthOfCode(properties), u'0');
}

int32_t clsBarcodeUpcE::getMaximumLengthOfCode(const clsBarcodeProperties &properties) const {
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    return 11 + (addOn ? addOn->getDigits() : 0);
}

// The zero goes in before padding, so it counts towards the length: without an add-on "123"
// becomes "0123" and then "01230000000", while 11 digits starting with 1 become 12 and are cut
// back to 11. Empty input ends as all zeros.
QString clsBarcodeUpcE::getDigits(const QString &data,
                                  const clsBarcodeProperties &properties) const {
    QString digits = modStringHandler::filterNumbers(data);
    // Number system 0 always: another leading digit becomes the first manufacturer digit.
    if (!digits.startsWith(u'0')) digits.prepend(u'0');
    return modStringHandler::padString(digits, 1, getMaximumLengthOfCode(properties),
                                       modStringHandler::PadZeros);
}

// The normalized form serves only as a test here: the digits returned are the ones before
// normalizing, add-on included, and later steps normalize them again.
QString clsBarcodeUpcE::getRefinedData(const QString &data,
                                       const clsBarcodeProperties &properties) const {
    const QString digits = getDigits(data, properties);
    return getNormalizedData(digits).isEmpty() ? QString() : digits;
}

// Only the first 11 characters take part, so add-on digits have no influence on whether the number
// has a UPC-E form.
QString clsBarcodeUpcE::getNormalizedData(const QString &refined) const {
    return modBarcodeUpcE::normalizeUpcAData(refined.left(11));
}

QString clsBarcodeUpcE::getExtFinalData(const QString &refined,
                                        const clsBarcodeProperties &properties) const {
    return getAddOn(properties) ? refined.mid(11) : QString();
}

QString clsBarcodeUpcE::getCheckDigit(const QString &refinedData) const {
    return modBarcodeUpcE::getCheckDigit(refinedData.left(11));
}

QString clsBarcodeUpcE::getUpcEData(const QString &data,
                                    const clsBarcodeProperties &properties) const {
    const QString refined = getRefinedData(data, properties);
    if (refined.isEmpty()) return {};
    // The compressed form begins with the number-system digit, which mid(1) drops to leave the six
    // digits. The add-on digits follow without a separator.
    return modBarcodeUpcE::compressUpcAData(getNormalizedData(refined)).mid(1) +
           getExtFinalData(refined, properties);
}

// Works from the properties alone; the data and the check digit flag are ignored. In the extended
// style 51 becomes 51 + 14 = 65, seven modules on each side for the outer digits. With an add-on
// only the left seven are added, because the check digit fits into the 8-module gap before the
// add-on.
int32_t clsBarcodeUpcE::getTotalBarsInOriginalData(const QString &, bool,
                                                   const clsBarcodeProperties &properties) const {
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    int32_t modules = 51;
    if (properties.getHRTextProperties().getTextStyle() == 1) modules += addOn ? 7 : 14;
    if (addOn) modules += 8 + addOn->getModules();
    return modules;
}

QString clsBarcodeUpcE::getBarStream(const QString &refined, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    QString stream = modBarcodeUpcE::getBarStream(getNormalizedData(refined), hr);
    if (const clsBarcodeSupplement *addOn = getAddOn(properties)) {
        QString addOnStream =
            QString(8, u'0') + addOn->getBarStream(getExtFinalData(refined, properties));
        // Code 5 marks bars that are shortened by the text band. The replacement is done before
        // joining, so the main symbol's own codes stay as they are.
        if (hr.isTextDisplayed()) addOnStream.replace(u'1', u'5');
        stream += addOnStream;
    }
    return stream;
}

bool clsBarcodeUpcE::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                   const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    const QString refined = getRefinedData(data, properties);
    // Nothing has been drawn yet, so invalid data leaves the device untouched.
    if (refined.isEmpty()) return false;
    const QString stream = getBarStream(refined, barcode);
    const int32_t n = getTotalBarsInOriginalData(data, true, properties);
    const int32_t width = barcode.getWidth();
    const int32_t height = barcode.getHeight();
    const int32_t m = modLinearSymbolDrawing::getModuleWidth(width, n);
    int32_t start = modLinearSymbolDrawing::getLeftMargin(width, n, m);
    // The bars begin after the seven modules of the number-system digit, even while the text is
    // hidden, because the total count includes them then too.
    if (hr.getTextStyle() == 1) start = modLinearSymbolDrawing::offsetBy(start, 7, m);
    const auto band = modLinearSymbolDrawing::getBarBand(height, hr, hr.computeTextHeight());
    if (!modBarcode::renderBarStream(device, x, y, width, height, stream, start, m, band.bottom,
                                     band.top, properties))
        return false;
    return renderText(device, x, y, m, n, barcode, refined);
}

bool clsBarcodeUpcE::renderText(devices::Surface *device, int32_t x, int32_t y, int32_t moduleWidth,
                                int32_t modules, const clsBarcode &barcode,
                                const QString &refined) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    if (!hr.isTextDisplayed()) return true;
    const QString normalized = getNormalizedData(refined);
    // Number system, the six digits and the check digit.
    const QString t =
        modBarcodeUpcE::compressUpcAData(normalized) + modBarcodeUpcE::getCheckDigit(normalized);
    const int32_t width = barcode.getWidth();
    // This is the margin without the extended shift, and the offsets below count from it. It
    // matches the bars only if modules and moduleWidth are the values they were drawn with.
    const int32_t margin = modLinearSymbolDrawing::getLeftMargin(width, modules, moduleWidth);
    const auto draw = [&](const QString &text, int32_t offset, int32_t span, int32_t alignment,
                          int32_t placement) {
        return modBarcode::renderHRText(
            device, x, y, width, barcode.getHeight(), alignment, placement,
            modLinearSymbolDrawing::offsetBy(margin, offset, moduleWidth),
            modLinearSymbolDrawing::offsetBy(0, span, moduleWidth), text, properties);
    };
    const int32_t placement = hr.getTextPlacement();
    const bool extended = hr.getTextStyle() == 1;
    if (extended) {
        // The bars start at 7 and the start guard takes three modules, so the six digits stand at
        // 10 and span 6 x 7 = 42. The end guard fills 52 to 57 and the check digit follows at 58.
        // A failed draw skips the remaining pieces.
        if (!draw(t.mid(0, 1), 0, 7, 3, placement) || !draw(t.mid(1, 6), 10, 42, 3, placement) ||
            !draw(t.mid(7, 1), 58, 7, 3, placement))
            return false;
    } else if (!draw(t, 0, 51, hr.getTextAlignment(), placement)) {
        return false;
    }
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    if (!addOn) return true;
    // The add-on starts after the main symbol and the gap: 51 + 8 = 59, or 7 + 51 + 8 = 66 in the
    // extended style. Its digits go above the bars when the main text is below, and below them
    // otherwise.
    return draw(getExtFinalData(refined, properties), extended ? 66 : 59, addOn->getModules(),
                hr.getTextAlignment(), placement == 1 ? 0 : 1);
}
