/*
 * Supplies initial values by asking modMisc::getPreferences at each call that depends on a
 * preference, so a preferences object that appears or goes away takes effect at the next call.
 * Plain values go through preferred and most colours through preferredColor; getters that round,
 * or whose fallback is itself a call, test for the object themselves. The only state held here is
 * the font source, which matters just for the fallback font names.
 */
#include "modDefaults.h"

#include "clsPreferences.h"
#include "modColorHooks.h"
#include "modMiscObjects.h"
#include "platform/vb/VbNumber.h"

namespace modDefaults {
namespace {
// Null until setFirstScreenFontSource is called; firstScreenFont checks for that.
FirstScreenFont g_firstScreenFont = nullptr;

// An installed source that returns an empty name is treated like a missing one, so the result is
// never empty.
QString firstScreenFont() {
    const QString name = g_firstScreenFont ? g_firstScreenFont() : QString();
    return name.isEmpty() ? QStringLiteral("Arial") : name;
}

// The preference read by the getter, or the fallback without a preferences object.
template <class T, class Getter> T preferred(Getter getter, T fallback) {
    // Callers name T and leave Getter, a pointer to a member function of clsPreferences, to be
    // deduced. The getter's result and the fallback both become T, so the two branches have one
    // type.
    const auto preferences = modMisc::getPreferences();
    return preferences ? T(((*preferences).*getter)()) : fallback;
}

// Only the fallback passes through the reserved-colour correction here; a preference is returned
// just as its getter gives it.
template <class Getter> int32_t preferredColor(Getter getter, int32_t fallback) {
    const auto preferences = modMisc::getPreferences();
    return preferences ? ((*preferences).*getter)() : modColorHooks::replaceReservedColor(fallback);
}
} // namespace

void setFirstScreenFontSource(FirstScreenFont source) {
    g_firstScreenFont = source;
}

// The test is written out because an argument to preferred is worked out before the call: the font
// source would run even when a preference exists. A preference is returned as it stands, without
// the check for an empty name that firstScreenFont makes.
QString getDefaultFontName() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getFontName() : firstScreenFont();
}
int32_t getDefaultFontSize() {
    return preferred<int32_t>(&clsPreferences::getFontSize, 8);
}
// Reads the foreground colour preference, with the same fallback as getDefaultForegroundColor, so
// changing that preference changes both defaults.
int32_t getDefaultTextColor() {
    return preferredColor(&clsPreferences::getForegroundColor, 0x000000);
}
int32_t getDefaultTextStyle() {
    return preferred<int32_t>(&clsPreferences::getTextStyle, 0);
}
bool getDefaultFitToBox() {
    return preferred<bool>(&clsPreferences::getFitToBox, false);
}
int32_t getDefaultBarcodeType() {
    return preferred<int32_t>(&clsPreferences::getBarcodeType, 0);
}
int32_t getDefaultEan13Ext() {
    return preferred<int32_t>(&clsPreferences::getEan13Ext, 0);
}
QString getDefaultBarcodeFontName() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getBarcodeFontName() : firstScreenFont();
}
int32_t getDefaultBarcodeFontSize() {
    return preferred<int32_t>(&clsPreferences::getBarcodeFontSize, 8);
}
int32_t getDefaultFillPattern() {
    return preferred<int32_t>(&clsPreferences::getFillPattern, 0);
}
int32_t getDefaultBackgroundColor() {
    return preferredColor(&clsPreferences::getBackgroundColor, 0xFFFFFF);
}
int32_t getDefaultForegroundColor() {
    return preferredColor(&clsPreferences::getForegroundColor, 0x000000);
}
int32_t getDefaultDrawPattern() {
    return preferred<int32_t>(&clsPreferences::getDrawPattern, 0);
}
int16_t getDefaultDrawWidth() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return 1;
    bool overflow = false;
    // Rounding half to even turns 2.5 into 2 and 3.5 into 4. A width that doesn't fit 16 bits,
    // such as 40000, sets overflow and gives the fallback 1.
    const int16_t width = vb::cInt(preferences->getDrawWidth(), &overflow);
    return overflow ? 1 : width;
}
int32_t getDefaultRecordsPerPage() {
    return preferred<int32_t>(&clsPreferences::getRecordsPerPage, 1000);
}
bool getDefaultThumbnailsVisibility() {
    return preferred<bool>(&clsPreferences::getThumbnailsVisibility, false);
}
bool getDefaultPrintAsGraphics() {
    return preferred<bool>(&clsPreferences::getPrintAsGraphics, false);
}
bool getDefaultSpoolEachPage() {
    return preferred<bool>(&clsPreferences::getSpoolEachPage, false);
}
int32_t getDefaultUndoRedoLevel() {
    return preferred<int32_t>(&clsPreferences::getUndoRedoLevel, 10);
}
int32_t getDefaultGridStyle() {
    return preferred<int32_t>(&clsPreferences::getGridStyle, 1);
}
int32_t getDefaultGridColor() {
    // Uses preferred rather than preferredColor, since the correction wraps the whole result and
    // so covers the preference as well as the fallback. With preferredColor the fallback would be
    // corrected twice.
    return modColorHooks::replaceReservedColor(
        preferred<int32_t>(&clsPreferences::getGridColor, 0xC0C0C0));
}
int32_t getDefaultGridSize() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return 100;
    bool overflow = false;
    // Rounds as the draw width does, but to 32 bits: 100.5 gives 100 and 101.5 gives 102. A value
    // out of range gives the same 100 as a missing preferences object.
    const int32_t size = vb::cLng(preferences->getGridSize(), &overflow);
    return overflow ? 100 : size;
}
// The one Boolean default here that falls back to true.
bool getDefaultGridVisibility() {
    return preferred<bool>(&clsPreferences::isGridVisible, true);
}
double getDefaultAngle() {
    return 0;
}
int32_t getDefaultMeasuringUnit() {
    return preferred<int32_t>(&clsPreferences::getMeasuringUnit, 1);
}
int32_t getDefaultSaveAsDPI() {
    return preferred<int32_t>(&clsPreferences::getSaveAsDPI, 72);
}
int32_t getDefaultCode128CodeSet() {
    return preferred<int32_t>(&clsPreferences::getCode128CodeSet, 0);
}
double getDefaultBarRatio() {
    return preferred<double>(&clsPreferences::getBarRatio, 3.0);
}
double getDefaultBarWidth() {
    return preferred<double>(&clsPreferences::getBarWidth, 10.0);
}
int32_t getDefaultBarWidthOption() {
    return preferred<int32_t>(&clsPreferences::getBarWidthOption, 0);
}
double getDefaultBarReduction() {
    return preferred<double>(&clsPreferences::getBarReduction, 0.0);
}
QString getDefaultAI() {
    return preferred<QString>(&clsPreferences::getAI, QStringLiteral("00"));
}
} // namespace modDefaults
