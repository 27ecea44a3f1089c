// Code 93 (AIM USS-93), code type 15: the 43 data characters with the two modulo-47 check
// characters C and K, always encoded; modules of one width.
#pragma once
#include "BarStreamMemo.h"
#include "clsLinearSymbology.h"

class clsBarcodeCode93 : public clsLinearSymbology {
public:
    clsBarcodeCode93();
    // Upper-cased, only the 43 data characters.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    // C and K, a shift character written as its three-character group.
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildBarStream(const QString &refined, bool includeCheckDigit) const;
    mutable BarStreamMemo m_lastStream;
};
