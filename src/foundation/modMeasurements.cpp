/*
 * Converts lengths between mils and the other measuring units through one constant table, whose
 * row index is the unit code. Lookups by a caller's code go through unitOf, so an unknown code
 * ends in 0 or an empty text instead of a read outside the table. Formatting and the pixel
 * conversions build on the two mil conversions; a typed abbreviation is matched against the same
 * table.
 */
#include "modMeasurements.h"

#include "modLocale.h"
#include "modMisc.h"
#include "platform/vb/VbNumber.h"

namespace modMeasurements {
namespace {
struct Unit {
    const char *abbreviation;
    const char *name;
    const char *singularName;
    double perInch; // exact decimal factors; the cicero is not the didot times 12
    int32_t rulerTicks;
    int32_t rulerStepBase;
};
// The order of the rows is the numbering of the units: moving a row changes what a stored code
// means, and the conversions test for codes 0 and 1 literally.
constexpr Unit kUnits[] = {
    {"ml", "mils", "mil", 1000, 10, 10},
    {"in", "inches", "inch", 1, 16, 2},
    {"cm", "centimeters", "centimeter", 2.54, 10, 10},
    {"mm", "millimeters", "millimeter", 25.4, 10, 10},
    {"pt", "points", "point", 72, 12, 6},
    {"pc", "picas", "pica", 6, 6, 6},
    {"cc", "ciceros", "cicero", 5.7555, 10, 10},
    {"dd", "didots", "didot", 67.568, 10, 10},
    {"ag", "agates", "agate", 14, 14, 7},
    {"dm", "diamonds", "diamond", 16, 8, 8},
    {"tw", "twips", "twip", 1440, 12, 6},
    {"hm", "himetrics", "himetric", 2540, 10, 10},
};
constexpr int32_t kUnitCount = std::size(kUnits);
constexpr double kScreenDotsPerInch = 96;

const Unit *unitOf(int32_t code) {
    return code >= 0 && code < kUnitCount ? &kUnits[code] : nullptr;
}
} // namespace

QString formatLength(double mils, int32_t unit) {
    // Scaling by 1000 puts the third decimal in the units place for the rounding: 500 mils in
    // centimeters is 1.27, then 1270, and shows as "1.270".
    const double value = vb::roundHalfEven(convertFromMils(mils, unit) * 1000) / 1000;
    QString text = QString::number(value, 'f', 3);
    // A small negative length rounds to negative zero, which prints as "-0.000": -0.0004 mils
    // becomes "0.000" here.
    if (text.startsWith(u'-') && vb::roundHalfEven(value * 1000) == 0) text.remove(0, 1);
    // QString::number writes a point in any locale, so the point is the one character to exchange.
    return text.replace(u'.', modLocale::getDecimalSeparator());
}

double convertFromMils(double mils, int32_t unit) {
    const Unit *u = unitOf(unit);
    if (!u) return 0;
    // Mils pass through untouched, which spares them the rounding error of dividing and
    // multiplying again.
    if (unit == 0) return mils;
    return mils / 1000 * u->perInch; // the division first, as the stored values expect
}

double convertToMils(int32_t unit, double value) {
    const Unit *u = unitOf(unit);
    if (!u) return 0;
    if (unit == 0) return value;
    if (unit == 1) return value * 1000;
    // The inverse of convertFromMils, by way of inches: 36 points / 72 is 0.5 inch, so 500 mils.
    return value / u->perInch * 1000;
}

QString getUnitAbbreviation(int32_t unit) {
    const Unit *u = unitOf(unit);
    return u ? modMisc::localize(QString::fromLatin1(u->abbreviation)) : QString();
}

int32_t getMeasuringUnitForCaption(const QString &text) {
    return findMeasuringUnitForCaption(text).value_or(1);
}

std::optional<int32_t> findMeasuringUnitForCaption(const QString &text) {
    // The English abbreviation, or the one the user's language shows.
    const QString caption = text.trimmed();
    // The lowest code wins when a localised abbreviation equals another unit's English one.
    for (int32_t code = 0; code < kUnitCount; ++code)
        if (caption.compare(QLatin1String(kUnits[code].abbreviation), Qt::CaseInsensitive) == 0 ||
            caption.compare(getUnitAbbreviation(code), Qt::CaseInsensitive) == 0)
            return code;
    return std::nullopt;
}

QString getUnitName(int32_t unit) {
    const Unit *u = unitOf(unit);
    return u ? QString::fromLatin1(u->name) : QString();
}

QString getUnitSingularName(int32_t unit) {
    const Unit *u = unitOf(unit);
    return u ? QString::fromLatin1(u->singularName) : QString();
}

int32_t getRulerTicksPerUnit(int32_t unit) {
    const Unit *u = unitOf(unit);
    return u ? u->rulerTicks : 0;
}

int32_t getRulerStepBase(int32_t unit) {
    const Unit *u = unitOf(unit);
    return u ? u->rulerStepBase : 0;
}

double convertMilsToPixels(double mils) {
    // Unit 1 is inches: 250 mils are 0.25 inch, so 24 pixels.
    return convertFromMils(mils, 1) * kScreenDotsPerInch;
}

double convertPixelsToMils(double pixels) {
    return convertToMils(1, pixels / kScreenDotsPerInch);
}
} // namespace modMeasurements
