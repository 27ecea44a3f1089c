// POSTNET, code type 1: a ZIP code (5 digits), ZIP+4 (9) or delivery point (11) and its
// correction digit, as full and half bars of fixed size between two frame bars. The box is the
// symbol's own: bars 20 mils wide on a 45-mil pitch, 125 mils high, from the box's left edge.
#pragma once
#include "clsLinearSymbology.h"

class clsBarcodePostnet : public clsLinearSymbology {
public:
    clsBarcodePostnet();
    // The digits, cut to or filled with "0" on the right to 5, 9 or 11.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    // One a bar: 2 frame bars and 5 a digit.
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

    static constexpr int32_t kBarWidth = 20;
    static constexpr int32_t kBarSpace = 25;
    static constexpr int32_t kBarHeight = 125;

private:
    QString buildEncodedData(const QString &refined, bool includeCheckDigit) const;
    QString buildBarStream(const QString &refined, bool includeCheckDigit) const;
};
