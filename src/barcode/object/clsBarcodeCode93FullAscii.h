// Code 93 Full ASCII, code type 18: every ASCII character (control characters written as their
// special-character tags) through the four Code 93 shift characters, with C and K.
#pragma once
#include "clsLinearSymbology.h"

class clsBarcodeCode93FullAscii : public clsLinearSymbology {
public:
    clsBarcodeCode93FullAscii();
    // The printable ASCII characters, unchanged; tags pass whole and are read when translated.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    // C and K of the translation.
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildBarStream(const QString &refined, bool includeCheckDigit) const;
};
