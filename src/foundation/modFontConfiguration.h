// foundation/modFontConfiguration.h: the font configuration the programs start with.
#pragma once

namespace modFilePaths {
// Points the font configuration at the shipped "fonts.conf" of the Data tree (the fonts
// documents name mapped to free fonts of the same metrics) unless FONTCONFIG_FILE already
// names one; each program calls it before its application object exists. True when the
// shipped file is in force.
bool useShippedFontConfiguration();
} // namespace modFilePaths
