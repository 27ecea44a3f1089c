// UPC-E, code type 13: a UPC-A number of number system 0 whose zeros can be suppressed, as six
// digits in 51 modules, the UPC-A check digit choosing their parity; an optional add-on. A number
// whose suppressed product digits are not zeros has no UPC-E form: its data is invalid and draws
// nothing (it is never changed into another number).
#pragma once
#include "clsBarcodeSupplement2.h"
#include "clsBarcodeSupplement5.h"
#include "clsLinearSymbology.h"

class clsBarcodeUpcE : public clsLinearSymbology {
public:
    clsBarcodeUpcE();

    QString getDefaultData(const clsBarcodeProperties &properties) const override;
    int32_t getMaximumLengthOfCode(const clsBarcodeProperties &properties) const override;
    // "0", the ten manufacturer and product digits, the add-on digits; "" when the number has no
    // UPC-E form.
    QString getRefinedData(const QString &data,
                           const clsBarcodeProperties &properties) const override;
    // The UPC-A check digit of the number (the add-on digits do not count).
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;
    // The six UPC-E digits and the add-on digits, for a thermal printer's UPC-E command; "" for
    // invalid data.
    QString getUpcEData(const QString &data, const clsBarcodeProperties &properties) const;

private:
    const clsBarcodeSupplement *getAddOn(const clsBarcodeProperties &properties) const;
    // The digits before they are checked for a UPC-E form.
    QString getDigits(const QString &data, const clsBarcodeProperties &properties) const;
    QString getNormalizedData(const QString &refined) const;
    QString getExtFinalData(const QString &refined, const clsBarcodeProperties &properties) const;
    QString getBarStream(const QString &refined, const clsBarcode &barcode) const;
    bool renderText(devices::Surface *device, int32_t x, int32_t y, int32_t moduleWidth,
                    int32_t modules, const clsBarcode &barcode, const QString &refined) const;

    clsBarcodeSupplement2 m_ext2;
    clsBarcodeSupplement5 m_ext5;
};
