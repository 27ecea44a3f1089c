// Interleaved 2 of 5 (ISO/IEC 16390), code type 10: digit pairs, the first in the bars and the
// second in the spaces, an optional modulo-10 check digit and a leading "0" for an odd count.
#pragma once
#include "BarStreamMemo.h"
#include "clsLinearSymbology.h"

class clsBarcodeInterleaved2Of5 : public clsLinearSymbology {
public:
    clsBarcodeInterleaved2Of5();
    // The digits of the data.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;
    // The digits the symbol carries (its leading "0" included), without the check digit when the
    // text does not show it.
    QString getReadableText(const QString &data, const clsBarcode &barcode) const;

private:
    QString buildEncodedData(const QString &refined, bool includeCheckDigit) const;
    mutable BarStreamMemo m_lastStream;
};
