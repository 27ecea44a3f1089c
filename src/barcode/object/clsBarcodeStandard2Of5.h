// Standard (Industrial) 2 of 5, code type 9: digits in the bars only, an optional check digit.
#pragma once
#include "clsLinearSymbology.h"

class clsBarcodeStandard2Of5 : public clsLinearSymbology {
public:
    clsBarcodeStandard2Of5();
    // The digits of the data.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildBarStream(const QString &refined, bool includeCheckDigit, double ratio) const;
};
