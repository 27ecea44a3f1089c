// What the encoders read of a barcode's human-readable-text settings. The barcode object's
// text properties implement it; tests use a plain record.
#pragma once
#include <QString>
#include <cstdint>

class IHRTextProperties {
public:
    virtual ~IHRTextProperties() = default;
    virtual bool isTextDisplayed() const = 0;
    // 0 "Standard", 1 "Extended".
    virtual int32_t getTextStyle() const = 0;
    // 0 left, 1 centre, 2 right, 3 justified.
    virtual int32_t getTextAlignment() const = 0;
    // 0 above the bars, 1 below them.
    virtual int32_t getTextPlacement() const = 0;
    virtual QString getFontName() const = 0;
    virtual float getFontSize() const = 0;
    // Height of "gM" in the text font, in whole mils.
    virtual int32_t computeTextHeight() const = 0;
};
