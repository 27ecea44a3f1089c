// The preferred drawing defaults the graphics records start from. Until the preferences are
// reachable from here these are the values the system uses without a preferences object.
#pragma once
#include <QString>
#include <cstdint>

namespace graphicsDefaults {
int16_t getDefaultDrawWidth();
int32_t getDefaultDrawPattern();
int32_t getDefaultForegroundColor();
int32_t getDefaultFillPattern();
int32_t getDefaultBackgroundColor();
QString getDefaultFontName();
int32_t getDefaultFontSize();
int32_t getDefaultTextColor();
} // namespace graphicsDefaults
