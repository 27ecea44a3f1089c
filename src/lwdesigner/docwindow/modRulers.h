// The two rulers of a document window: marks and value labels in the window's display unit,
// a labelled step that suits the visible length, the unit's name on the horizontal ruler. Each
// ruler box is a picture whose scale along the ruler is the view area's, so a position on it is
// a document mil.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace devices {
class Surface;
}

namespace modRulers {
// Redraws both ruler pictures of a window in its display unit, each with the labelled step that
// suits its visible length.
void drawRulers(devices::Surface *horizontal, devices::Surface *vertical, int32_t displayUnit);
// Clears and draws one ruler picture: the step in mils (taken to four decimals) and in display
// units, the subdivisions of a step; the horizontal one writes the unit's name at its top right.
void drawHorizontalRuler(devices::Surface *ruler, double stepMils, double stepUnits, int32_t ticks,
                         const QString &unitName);
void drawVerticalRuler(devices::Surface *ruler, double stepMils, double stepUnits, int32_t ticks);

// The labelled step for a visible length: an integer power of the base, fewer than 12 steps in
// the length; 1 for a length not above 0.
double getRulerStep(double visibleLength, int32_t stepBase);
// The depth of mark number i as a fraction of the ruler's depth (n subdivisions a step).
double getMarkDepth(int32_t markNumber, int32_t ticks);
// A mark's label: the value to 3 decimals, a blank before 0 and positive values, "-" before
// negative ones, the user's decimal sign (" .5", " ,5" in French), no zero before it and no
// trailing zeros (" 2", "-.25").
QString formatRulerLabel(double value);
// The labelled marks of a ruler from start to end (mils along it): each mark's place and its
// label, the value of the exact step in display units (so 16 steps of 1/32 inch read " .5").
struct RulerLabel {
    double position = 0;
    QString text;
};
std::vector<RulerLabel> getRulerLabels(double start, double end, double stepMils, double stepUnits,
                                       int32_t ticks);
} // namespace modRulers
