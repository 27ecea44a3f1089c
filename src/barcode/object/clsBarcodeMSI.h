// MSI, code type 16: digits as four bits each, always with the MSI modulo-10 check digit.
#pragma once
#include "BarStreamMemo.h"
#include "clsLinearSymbology.h"

class clsBarcodeMSI : public clsLinearSymbology {
public:
    clsBarcodeMSI();
    // The digits of the data; "" for empty data.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildBarStream(const QString &refined, bool includeCheckDigit, double ratio) const;
    mutable BarStreamMemo m_lastStream;
};
