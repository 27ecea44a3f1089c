// What every linear symbology answers: its name, which data it takes and how it cleans it, its
// check digit, the defaults of the readable text, whether bar width, height and ratio are free,
// how many modules its symbol has, and how it draws itself into a barcode's box. The barcode
// object holds one for its code type; the barcode dialog and the thermal printers' command
// writer reach the same object through clsBarcode::getBarcodeObject.
//
// Data forms: input data (as typed or merged for the label), refined data (reduced to what the
// symbology encodes; empty when nothing remains), formatted data (what the dialog shows).
#pragma once
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace devices {
class Surface;
}
class clsBarcode;
class clsBarcodeProperties;

class IBarcodeSymbology {
public:
    virtual ~IBarcodeSymbology() = default;

    // ---- Own state (Code 128's code set; nothing for the others) ----
    // Copies the state of another object of the same class; nothing for another class.
    virtual void assignObject(const IBarcodeSymbology &other) = 0;
    // The raw content of the element named by getSaveTag, invalid when the barcode has none.
    virtual void readObject(const QVariant &element) = 0;
    // The class's own element; empty for a class without state.
    virtual QString writeObject() const = 0;
    virtual QString getSaveTag() const = 0;
    // The enumerated fields of its element (Code 128's code set); none for the others.
    virtual std::vector<modEnumeratedFields::Field> getEnumeratedFields() const { return {}; }

    // ---- Data ----
    virtual QString getRefinedData(const QString &data,
                                   const clsBarcodeProperties &properties) const = 0;
    virtual QString getFormattedData(const QString &data, const QString &separator,
                                     const clsBarcodeProperties &properties) const = 0;
    // The name in the dialog's list of symbologies.
    virtual QString getBarcodeIdentifier() const = 0;
    // The check character(s) of refined data; "" for a symbology without one.
    virtual QString getCheckDigit(const QString &refinedData) const = 0;
    // Sample data: the variable data's default after every code type change.
    virtual QString getDefaultData(const clsBarcodeProperties &properties) const = 0;
    virtual int32_t getMinimumLengthOfCode() const = 0;
    virtual int32_t getMaximumLengthOfCode(const clsBarcodeProperties &properties) const = 0;
    // The modules renderBarcode draws for the data (for ratio symbologies in units of
    // 1/denominator of a narrow element): the barcode sizes its box from it.
    virtual int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                               const clsBarcodeProperties &properties) const = 0;

    // ---- Fixed answers ----
    virtual bool isCheckDigitAvailable() const = 0;
    virtual bool isCheckDigitIncludedInHRText() const = 0;
    virtual bool isCheckDigitOptional() const = 0;
    virtual bool isCheckDigitPresentByDefault() const = 0;
    virtual bool isSeparatorCharacterPresent() const = 0;
    virtual bool isShowCheckDigitInHRTextAvailable() const = 0;
    virtual bool isShowStartStopBitInHRTextAvailable() const = 0;
    virtual bool isTextStyleAvailable() const = 0;
    virtual bool isTextPlacementAvailable() const = 0;
    virtual bool isTextAlignmentAvailableForExtendedStyle() const = 0;
    virtual bool isBarRatioAllowed() const = 0;
    virtual bool isBarWidthConstant() const = 0;
    virtual bool isBarHeightConstant() const = 0;
    virtual int32_t getDefaultTextAlignment() const = 0;
    virtual int32_t getDefaultTextPlacement() const = 0;
    virtual int32_t getDefaultTextStyle() const = 0;

    // Draws the symbol and its readable text into the barcode's unrotated box, whose top-left
    // corner is (x, y) and whose size is the barcode's width and height (mils); true when
    // everything was drawn.
    virtual bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                               const clsBarcode &barcode) const = 0;
};
