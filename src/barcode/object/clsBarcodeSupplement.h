// What the 2- and 5-digit add-on symbols of the EAN/UPC family (ISO/IEC 15420) share: drawn on
// their own, or placed by the EAN and UPC symbologies eight modules to the right of their main
// symbol. clsBarcodeSupplement2 and clsBarcodeSupplement5 differ only in their digits (2 or 5)
// and modules (20 or 47).
#pragma once
#include "clsLinearSymbology.h"

class clsBarcodeSupplement : public clsLinearSymbology {
public:
    int32_t getDigits() const { return m_digits; }
    // 20 or 47, whatever the data.
    int32_t getModules() const { return m_modules; }

    // With as many characters as digits or more: its digits, cut to that many; with fewer: the
    // data as it is, "0" in front.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    // The parity value of the digits.
    QString getCheckDigit(const QString &digits) const override;
    int32_t getMaximumLengthOfCode(const clsBarcodeProperties &) const override { return m_digits; }
    int32_t getTotalBarsInOriginalData(const QString &, bool,
                                       const clsBarcodeProperties &) const override {
        return m_modules;
    }
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;
    // The add-on's modules ("1" bar, "0" space) for refined data.
    QString getBarStream(const QString &refined) const;

protected:
    clsBarcodeSupplement(const SymbologyAnswers &answers, int32_t digits, int32_t modules);

private:
    // The refined data as exactly the symbol's digits (cut, or "0" behind).
    QString getSymbolDigits(const QString &refined) const;

    int32_t m_digits;
    int32_t m_modules;
};
