// What the renderers read of a barcode's bar settings. The barcode object's bar properties
// implement it; tests use a plain record.
#pragma once
#include "IHRTextProperties.h"

#include <cstdint>

class IBarcodeProperties {
public:
    virtual ~IBarcodeProperties() = default;
    // Degrees; drawing uses the nearest quarter turn.
    virtual double getAngle() const = 0;
    // Percent, 0 to 50.
    virtual double getBarReduction() const = 0;
    // RGB with red in the low byte.
    virtual uint32_t getForeColor() const = 0;
    virtual const IHRTextProperties &getHRTextProperties() const = 0;
};
