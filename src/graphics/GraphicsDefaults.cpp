/*
 * Supplies fixed starting values for line, fill, colour and font settings; the colours go through
 * modColor::replaceReservedColor, so callers get its answer for 0 or 0xFFFFFF, not the raw number.
 */
#include "GraphicsDefaults.h"

#include "modColor.h"

namespace graphicsDefaults {
int16_t getDefaultDrawWidth() {
    return 1;
}
int32_t getDefaultDrawPattern() {
    return 0;
}
int32_t getDefaultForegroundColor() {
    return modColor::replaceReservedColor(0);
}
int32_t getDefaultFillPattern() {
    return 0;
}
int32_t getDefaultBackgroundColor() {
    return modColor::replaceReservedColor(0xFFFFFF);
}
QString getDefaultFontName() {
    return QStringLiteral("Arial");
}
int32_t getDefaultFontSize() {
    return 8;
}
int32_t getDefaultTextColor() {
    return modColor::replaceReservedColor(0);
}
} // namespace graphicsDefaults
