// The initial values of new objects, settings and dialogs: the user's preference for each, or a
// fixed fallback while there is no preferences object (before start-up and after shut-down).
#pragma once
#include <QString>
#include <cstdint>

namespace modDefaults {
QString getDefaultFontName();    // fallback: the first name of the screen's font list
int32_t getDefaultFontSize();    // 8
int32_t getDefaultTextColor();   // black, through the reserved-colour correction
int32_t getDefaultTextStyle();   // 0
bool getDefaultFitToBox();       // false
int32_t getDefaultBarcodeType(); // 0 (UPC-A)
int32_t getDefaultEan13Ext();    // 0
QString getDefaultBarcodeFontName();
int32_t getDefaultBarcodeFontSize();   // 8
int32_t getDefaultFillPattern();       // 0 (solid)
int32_t getDefaultBackgroundColor();   // white, through the correction
int32_t getDefaultForegroundColor();   // black, through the correction
int32_t getDefaultDrawPattern();       // 0
int16_t getDefaultDrawWidth();         // 1; the preference rounded half to even
int32_t getDefaultRecordsPerPage();    // 1000
bool getDefaultThumbnailsVisibility(); // false
bool getDefaultPrintAsGraphics();      // false
bool getDefaultSpoolEachPage();        // false
int32_t getDefaultUndoRedoLevel();     // 10
int32_t getDefaultGridStyle();         // 1
int32_t getDefaultGridColor();         // 0xC0C0C0; the preference through the correction too
int32_t getDefaultGridSize();          // 100; the preference rounded half to even
bool getDefaultGridVisibility();       // true
double getDefaultAngle();              // always 0
int32_t getDefaultMeasuringUnit();     // 1 (inches)
int32_t getDefaultSaveAsDPI();         // 72
int32_t getDefaultCode128CodeSet();    // 0
double getDefaultBarRatio();           // 3.0
double getDefaultBarWidth();           // 10.0
int32_t getDefaultBarWidthOption();    // 0
double getDefaultBarReduction();       // 0.0
QString getDefaultAI();                // "00"

// The screen's font list lies above the foundation: start-up installs the source of its first
// name. Without one the fallback font is "Arial", the name every installation maps.
using FirstScreenFont = QString (*)();
void setFirstScreenFontSource(FirstScreenFont source);
} // namespace modDefaults
