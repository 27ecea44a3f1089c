/*
 * Draws a family of symbols with one procedure, whose measures and two encoding functions come
 * from the layout table given to the constructor. Input is reduced to refined digits; the main
 * digits with their check digit, and the add-on digits, are split from these again wherever bars
 * or text need them. Bars are drawn first and text second, both placed from the same left margin
 * and module width. The add-on, the style and the text's visibility are read from the barcode's
 * properties at each step, so refined data must be used with the extension type it was made for.
 */
#include "clsEanUpcSymbology.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcode.h"
#include "foundation/modStringHandler.h"

// The layout is kept by reference and not copied, so it must outlive this object; a constant at
// namespace scope, like the UPC-A table, does.
clsEanUpcSymbology::clsEanUpcSymbology(const SymbologyAnswers &answers, const EanUpcLayout &layout)
    : clsLinearSymbology(answers), m_layout(layout) {}

// Types other than 1 and 2 give null, meaning no add-on. The objects pointed to are members and
// stay owned by this symbology.
const clsBarcodeSupplement *
clsEanUpcSymbology::getAddOn(const clsBarcodeProperties &properties) const {
    switch (properties.getEan13Ext()) {
    case 1:
        return &m_ext2;
    case 2:
        return &m_ext5;
    default:
        return nullptr;
    }
}

QString clsEanUpcSymbology::getDefaultData(const clsBarcodeProperties &properties) const {
    return QString(getMaximumLengthOfCode(properties), u'0');
}

// The check digit is not counted, since it is computed and not taken from the input. UPC-A with a
// 5-digit add-on gives 11 + 5 = 16.
int32_t clsEanUpcSymbology::getMaximumLengthOfCode(const clsBarcodeProperties &properties) const {
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    return m_layout.mainDigits + (addOn ? addOn->getDigits() : 0);
}

// Filtering comes first, so other characters take up no place in the length. For UPC-A without an
// add-on "12-3" becomes "12300000000", and a typed twelfth digit is cut off. With an add-on that
// twelfth digit is read as the first add-on digit.
QString clsEanUpcSymbology::getRefinedData(const QString &data,
                                           const clsBarcodeProperties &properties) const {
    return modStringHandler::padString(modStringHandler::filterNumbers(data), 1,
                                       getMaximumLengthOfCode(properties),
                                       modStringHandler::PadZeros);
}

// The layout's function pointers default to null, so a table has to set both checkDigit and
// barStream before its symbology is used.
QString clsEanUpcSymbology::getCheckDigit(const QString &digits) const {
    return m_layout.checkDigit(digits);
}

// With an add-on its digits are cut away first, because they must not enter the check digit.
// Without one the string is taken whole, so a caller has to pass exactly the main digits.
QString clsEanUpcSymbology::getFinalData(const QString &refined,
                                         const clsBarcodeProperties &properties) const {
    const QString main = getAddOn(properties) ? refined.left(m_layout.mainDigits) : refined;
    return main + getCheckDigit(main);
}

QString clsEanUpcSymbology::getExtFinalData(const QString &refined,
                                            const clsBarcodeProperties &properties) const {
    return getAddOn(properties) ? refined.mid(m_layout.mainDigits) : QString();
}

QString clsEanUpcSymbology::getExtBarStream(const QString &addOnDigits,
                                            const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    if (!addOn) return {};
    QString stream = QString(8, u'0') + addOn->getBarStream(addOnDigits);
    // A negative value in the layout lifts the restriction to one code type; UPC-A leaves the
    // default of -1, so its add-on bars are shortened whenever the text is shown.
    const bool ownCodeType = m_layout.shortenAddOnOnlyForCodeType < 0 ||
                             barcode.getCodeType() == m_layout.shortenAddOnOnlyForCodeType;
    if (properties.getHRTextProperties().isTextDisplayed() && ownCodeType)
        stream.replace(u'1', u'5');
    return stream;
}

QString clsEanUpcSymbology::getBarStream(const QString &refined, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    return m_layout.barStream(getFinalData(refined, properties), properties.getHRTextProperties()) +
           getExtBarStream(getExtFinalData(refined, properties), barcode);
}

// The data and the check digit flag are ignored. UPC-A takes 95 modules, or 95 + 14 = 109 in the
// extended style. With an add-on, its own modules come after 95 + 8 = 103, or 95 + 7 + 8 = 110
// when extended; these sums equal the layout's two add-on offsets and must stay equal to them, or
// the digits would no longer line up with the bars.
int32_t
clsEanUpcSymbology::getTotalBarsInOriginalData(const QString &, bool,
                                               const clsBarcodeProperties &properties) const {
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    // The style counts even while the text is hidden.
    int32_t modules = m_layout.mainModules;
    if (properties.getHRTextProperties().getTextStyle() == 1)
        modules += addOn ? m_layout.extendedWithAddOn : m_layout.extendedWithoutAddOn;
    if (addOn) modules += 8 + addOn->getModules();
    return modules;
}

bool clsEanUpcSymbology::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                       const QString &data, const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    const QString refined = getRefinedData(data, properties);
    const QString stream = getBarStream(refined, barcode);
    const int32_t n = getTotalBarsInOriginalData(data, barcode.isCheckDigitIncluded(), properties);
    const int32_t width = barcode.getWidth();
    const int32_t height = barcode.getHeight();
    const int32_t m = modLinearSymbolDrawing::getModuleWidth(width, n);
    int32_t start = modLinearSymbolDrawing::getLeftMargin(width, n, m);
    // n already contains the modules for the outer digits, so the bars move right by the left
    // digit's share, 7 modules for UPC-A.
    if (hr.getTextStyle() == 1)
        start = modLinearSymbolDrawing::offsetBy(start, m_layout.extendedStart, m);
    const auto band = modLinearSymbolDrawing::getBarBand(height, hr, hr.computeTextHeight());
    if (!modBarcode::renderBarStream(device, x, y, width, height, stream, start, m, band.bottom,
                                     band.top, properties))
        return false;
    // Passing on the same m and n lets the text step arrive at the margin used for the bars.
    return renderTextForCodeString(device, x, y, m, n, barcode, refined);
}

bool clsEanUpcSymbology::renderTextForCodeString(devices::Surface *device, int32_t x, int32_t y,
                                                 int32_t moduleWidth, int32_t modules,
                                                 const clsBarcode &barcode,
                                                 const QString &refined) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    // Hidden text counts as success, because renderBarcode returns this result as its own.
    if (!hr.isTextDisplayed()) return true;
    const QString final = getFinalData(refined, properties);
    const QString addOnDigits = getExtFinalData(refined, properties);
    const int32_t width = barcode.getWidth();
    const int32_t height = barcode.getHeight();
    // The extended shift is left out here because the offsets in the layout are counted from the
    // unshifted margin.
    const int32_t margin = modLinearSymbolDrawing::getLeftMargin(width, modules, moduleWidth);
    // Offsets and spans arrive in modules. Converting the span from 0 gives a plain length, while
    // the offset is added to the margin.
    const auto draw = [&](const QString &text, int32_t offset, int32_t span, int32_t alignment,
                          int32_t placement) {
        return modBarcode::renderHRText(
            device, x, y, width, height, alignment, placement,
            modLinearSymbolDrawing::offsetBy(margin, offset, moduleWidth),
            modLinearSymbolDrawing::offsetBy(0, span, moduleWidth), text, properties);
    };
    const bool extended = hr.getTextStyle() == 1;
    if (extended) {
        // For UPC-A the final string has 12 characters: index 0 goes to module 0, 1 to 5 start at
        // 17, 6 to 10 at 57, and index 11, the check digit, at 102, just past bars that fill 7 to
        // 101. Each group is justified in its width; the user's alignment applies only to the
        // standard style and the add-on.
        for (int32_t i = 0; i < m_layout.groupCount; ++i) {
            const EanTextGroup &g = m_layout.groups[i];
            if (!draw(final.mid(g.first, g.count), g.offset, g.width, 3, hr.getTextPlacement()))
                return false;
        }
    } else if (!draw(final, 0, m_layout.mainModules, hr.getTextAlignment(),
                     hr.getTextPlacement())) {
        return false;
    }
    const clsBarcodeSupplement *addOn = getAddOn(properties);
    if (!addOn) return true;
    // The add-on's digits stand on the other side of the bars.
    return draw(addOnDigits, extended ? m_layout.addOnOffsetExtended : m_layout.addOnOffsetStandard,
                addOn->getModules(), hr.getTextAlignment(), hr.getTextPlacement() == 1 ? 0 : 1);
}
