// The twelve measuring units in which lengths are shown and typed, and their conversions to and
// from mils (thousandths of an inch), in which all geometry is held. Unit codes: 0 mils,
// 1 inches, 2 centimeters, 3 millimeters, 4 points, 5 picas, 6 ciceros, 7 didots, 8 agates,
// 9 diamonds, 10 twips, 11 himetrics; any other code gives 0 or the empty text.
// Conversions on a drawing surface's own scale are the surface's (platform/devices).
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace modMeasurements {
// The unit list offers the first eight units, mils to didots.
inline constexpr int32_t kOfferedUnitCount = 8;
double convertFromMils(double mils, int32_t unit);
double convertToMils(int32_t unit, double value); // note the argument order
QString getUnitAbbreviation(int32_t unit);        // localised
// "#0.000" of the length in the unit, three decimals rounded halves to even, with the user's
// decimal separator (no minus before a zero).
QString formatLength(double mils, int32_t unit);
QString getUnitName(int32_t unit);         // English
QString getUnitSingularName(int32_t unit); // English: "inch"
// The unit code of a two-letter abbreviation as typed ("mm" or "MM" -> 3), compared in any case
// after trimming blanks; any other text, the empty one included, means inches (1).
int32_t getMeasuringUnitForCaption(const QString &text);
// The same, but none for a text that names no unit.
std::optional<int32_t> findMeasuringUnitForCaption(const QString &text);
int32_t getRulerTicksPerUnit(int32_t unit);
int32_t getRulerStepBase(int32_t unit);
// Screen pixels at the screen's horizontal resolution (96 dots per inch), not rounded.
double convertMilsToPixels(double mils);
double convertPixelsToMils(double pixels);
} // namespace modMeasurements
