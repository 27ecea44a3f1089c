// What UPC-A, EAN-13 and EAN-8 (ISO/IEC 15420) share: the main digits padded or cut to their
// count, the check digit, an optional 2- or 5-digit add-on eight modules to the right of the main
// symbol (its bars shortened by the text band when the text is shown, its digits on the other
// side of the bars), and the readable digits in the standard or the extended style (where the
// outer digits stand beside the guard bars). Each class gives its layout in one table row. The
// steps are public: the ISBN and ISSN symbologies draw through an inner EAN-13 object.
#pragma once
#include "clsBarcodeSupplement2.h"
#include "clsBarcodeSupplement5.h"
#include "clsLinearSymbology.h"

class IHRTextProperties;

// One piece of the readable text: characters of the final data, where they stand (modules from
// the symbol's left margin) and how wide they are.
struct EanTextGroup {
    int32_t first = 0; // 0-based index into the final data
    int32_t count = 0;
    int32_t offset = 0;
    int32_t width = 0;
};

struct EanUpcLayout {
    int32_t mainDigits = 12;  // without check digit
    int32_t mainModules = 95; // the main symbol
    // Modules the extended style adds for the outer digits, without and with an add-on.
    int32_t extendedWithoutAddOn = 0;
    int32_t extendedWithAddOn = 0;
    // Where the bars start in the extended style, in modules from the margin.
    int32_t extendedStart = 0;
    EanTextGroup groups[4] = {};
    int32_t groupCount = 0;
    int32_t addOnOffsetExtended = 0;
    int32_t addOnOffsetStandard = 0;
    // EAN-13 shortens its add-on bars only as a barcode of its own code type, so the inner
    // EAN-13 of ISBN and ISSN keeps them whole.
    int32_t shortenAddOnOnlyForCodeType = -1;
    QString (*checkDigit)(const QString &) = nullptr;
    QString (*barStream)(const QString &, const IHRTextProperties &) = nullptr;
};

class clsEanUpcSymbology : public clsLinearSymbology {
public:
    // The main digits and add-on zeros.
    QString getDefaultData(const clsBarcodeProperties &properties) const override;
    int32_t getMaximumLengthOfCode(const clsBarcodeProperties &properties) const override;
    // The digits, padded with "0" on the right or cut to the maximum length.
    QString getRefinedData(const QString &data,
                           const clsBarcodeProperties &properties) const override;
    QString getCheckDigit(const QString &digits) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

    // ---- Steps ----
    // Draws the readable digits of refined data for a symbol of n modules of m mils.
    bool renderTextForCodeString(devices::Surface *device, int32_t x, int32_t y,
                                 int32_t moduleWidth, int32_t modules, const clsBarcode &barcode,
                                 const QString &refined) const;
    // The main symbol and the add-on.
    QString getBarStream(const QString &refined, const clsBarcode &barcode) const;
    // The gap and the add-on's modules; "" without an add-on.
    QString getExtBarStream(const QString &addOnDigits, const clsBarcode &barcode) const;
    // The main digits and their check digit.
    QString getFinalData(const QString &refined, const clsBarcodeProperties &properties) const;
    // The add-on digits; "" without an add-on.
    QString getExtFinalData(const QString &refined, const clsBarcodeProperties &properties) const;
    const clsBarcodeSupplement2 &getExt2Barcode() const { return m_ext2; }
    const clsBarcodeSupplement5 &getExt5Barcode() const { return m_ext5; }

protected:
    clsEanUpcSymbology(const SymbologyAnswers &answers, const EanUpcLayout &layout);

private:
    // The add-on of the extension type: none, or the 2- or 5-digit one.
    const clsBarcodeSupplement *getAddOn(const clsBarcodeProperties &properties) const;

    const EanUpcLayout &m_layout;
    clsBarcodeSupplement2 m_ext2;
    clsBarcodeSupplement5 m_ext5;
};
