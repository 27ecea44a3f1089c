// Codabar, code type 11: the 20 characters of the Codabar table between start and stop letters
// A to D, which refinement supplies; no check character.
#pragma once
#include "BarStreamMemo.h"
#include "clsLinearSymbology.h"

class clsBarcodeCodabar : public clsLinearSymbology {
public:
    clsBarcodeCodabar();
    // Start letter, at least two data characters, stop letter; "" for empty data.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &) const override { return {}; }
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildBarStream(const QString &refined, double ratio) const;
    mutable BarStreamMemo m_lastStream;
};
