// objects/ITextMetricsProvider.h: how the text renderers measure and draw one string of one
// font. Everything above it (tab stops, alignment, lines, runs, wrapping, ellipses) is worked
// out in mils from these three answers; the device's own GDI text is the provider unless
// another one is installed (modSTF::setTextMetricsProvider), which is how the layout rules are
// checked with metrics of known values.
#pragma once
#include "platform/gdi/GdiObjects.h"

#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}

// A width and height in mils.
struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const TextExtent &) const = default;
};

class ITextMetricsProvider {
public:
    virtual ~ITextMetricsProvider() = default;
    // The metrics of the font on the device, distances in mils.
    virtual gdi::TextMetrics getTextMetricsInMils(devices::Surface *device,
                                                  const gdi::LogFont &font) = 0;
    // The extent of a string without tabs, in mils; spacing is added once per character.
    virtual TextExtent getTextExtent(devices::Surface *device, const gdi::LogFont &font,
                                     double spacing, double widthScaling, const QString &text) = 0;
    // Draws a string (not blank) with its reference point at (x, y) in the device's scale;
    // alignment is the sum of a horizontal and a vertical text-alignment flag, angle in degrees
    // counter-clockwise.
    virtual bool outputText(devices::Surface *device, const gdi::LogFont &font, int32_t x,
                            int32_t y, int alignment, const QString &text, double angle,
                            double spacing, double widthScaling, gdi::ColorRef color) = 0;
};
