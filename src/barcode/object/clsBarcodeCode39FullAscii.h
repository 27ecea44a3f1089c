// Code 39 Full ASCII, code type 14: every ASCII character (control characters written as their
// special-character tags) as one or two Code 39 characters, with the Code 39 check character of
// the translation.
#pragma once
#include "clsLinearSymbology.h"

class clsBarcodeCode39FullAscii : public clsLinearSymbology {
public:
    clsBarcodeCode39FullAscii();
    // The printable ASCII characters, unchanged; tags pass whole and are read when translated.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

private:
    QString buildEncodedData(const QString &refined, bool includeCheckDigit) const;
    QString buildBarStream(const QString &refined, bool includeCheckDigit, double ratio) const;
};
