// Code 39 (ISO/IEC 16388), code type 5: the 43 data characters between start/stop "*", an
// optional modulo-43 check character, narrow and wide elements at the barcode's ratio.
#pragma once
#include "BarStreamMemo.h"
#include "clsLinearSymbology.h"

class clsBarcodeCode39 : public clsLinearSymbology {
public:
    clsBarcodeCode39();
    // Upper-cased, only the data characters (a "*" would end the symbol inside it).
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildEncodedData(const QString &refined, bool includeCheckDigit) const;
    QString buildBarStream(const QString &refined, bool includeCheckDigit, double ratio) const;
    mutable BarStreamMemo m_lastStream;
};
