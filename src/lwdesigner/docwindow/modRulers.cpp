/*
 * Draws the marks, value labels and unit name of a window's two rulers. drawRulers turns each
 * visible length into display units, picks a labelled step for it and passes that step on in mils
 * and in units. The two draw functions then walk the marks by whole number, so depth and label
 * text follow from the mark's number, not from its position. Marks and labels come from two
 * separate walks, which must share the same rounded step and the same start, or labels would drift
 * off their marks. No state is kept between calls.
 */
#include "modRulers.h"

#include "foundation/modMeasurements.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/controls/modLengthText.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"

#include <cmath>
#include <cstdlib>

namespace {
// Marks and labels both start from this rounding, so they agree on the spacing: a step of 1 mm,
// 39.37007874 mils, becomes 39.3701 in both.
double fourDecimals(double value) {
    return vb::roundHalfEven(value * 10000) / 10000;
}

constexpr double kFontSize = 7;
const QString kFontName = QStringLiteral("Arial");

// Has to run before any text is measured, because textWidth and textHeight depend on the font set
// here.
void prepare(devices::Surface *ruler) {
    ruler->cls();
    ruler->setFontName(kFontName);
    ruler->setFontSize(kFontSize);
    ruler->setDrawWidth(1);
    ruler->setDrawStyle(0);
}
} // namespace

namespace modRulers {
// Works by powers of the base, upwards for long lengths and downwards for short ones. With base
// 10, a length of 119 gives step 10 (11.9 steps), while 125 gives 100 (1.25 steps).
double getRulerStep(double length, int32_t base) {
    // Written as a negated test so that NaN is turned away as well.
    if (!(length > 0)) return 1;
    // A base of 1 would never change the length and the loops below would not end; a base of 0
    // would divide by zero.
    if (base <= 1) return length;
    double step = 1;
    if (length >= 12) {
        while (length >= 12) {
            step *= base;
            // This is an integer division: 125 becomes 12, which is still 12 or more, so one
            // further pass makes it 1 and the step 100.
            length = double(int64_t(vb::roundHalfEven(length)) / base);
        }
        return step;
    }
    // Starts one power too high because the first pass always divides. Length 5 in base 10 gives
    // 1; length 1 goes through 1 to 0.1, which makes 10 steps.
    step = base;
    while (length < 12) {
        step /= base;
        length *= base;
    }
    return step;
}

// With 16 ticks, marks 0, 8, 4 and 1 get 0.4, 0.3, 0.2 and 0.1.
double getMarkDepth(int32_t markNumber, int32_t ticks) {
    if (ticks <= 0) return 0.1;
    // The remainder takes the sign of the mark number, so abs makes marks before zero mirror those
    // after it.
    const int32_t r = std::abs(markNumber % ticks);
    if (r == 0) return 0.4;
    // A half or quarter that is no whole tick has no mark of its own. The rounded number may still
    // match, so divisibility is tested too: with 10 ticks a quarter is 2.5, rounded to 2, and mark
    // 2 stays at 0.1.
    if (r == vb::cLng(ticks / 2.0)) return ticks % 2 == 0 ? 0.3 : 0.1;
    if (r == vb::cLng(ticks / 4.0) || r == vb::cLng(3.0 * ticks / 4.0))
        return ticks % 4 == 0 ? 0.2 : 0.1;
    return 0.1;
}

QString formatRulerLabel(double value) {
    // The sign below is judged on the rounded value, so -0.0004 reads as zero with a blank, not
    // with a minus.
    const double rounded = vb::roundHalfEven(value * 1000) / 1000;
    QString digits = vb::numberToText(std::fabs(rounded));
    if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);
    digits.replace(QLatin1Char('.'), modLengthText::decimalSeparator());
    return (rounded < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

// With a step of 1000 mils for 1 unit and 16 ticks, marks lie 62.5 mils apart and mark 16 is
// labelled " 1" at 1000.
std::vector<RulerLabel> getRulerLabels(double start, double end, double stepMils, double stepUnits,
                                       int32_t ticks) {
    std::vector<RulerLabel> labels;
    if (ticks <= 0) return labels;
    const double t = fourDecimals(stepMils) / ticks;
    if (!(t > 0)) return labels;
    // Takes the mark nearest the start, which may lie just before it: from 130 with marks 62.5
    // apart, the walk begins at mark 2, at 125.
    int32_t i = vb::cLng(start / t);
    for (double at = i * t; at <= end; at += t, ++i)
        if (std::abs(i % ticks) == 0)
            labels.push_back({at, formatRulerLabel(double(i) / ticks * stepUnits)});
    return labels;
}

void drawHorizontalRuler(devices::Surface *ruler, double stepMils, double stepUnits, int32_t ticks,
                         const QString &unitName) {
    // Returns before the surface is cleared, so the old picture stays when there are no ticks.
    if (!ruler || ticks <= 0) return;
    const double t = fourDecimals(stepMils) / ticks;
    if (!(t > 0)) return;
    modResumeNext::step([&] { prepare(ruler); });
    const double left = ruler->scaleLeft(), width = ruler->scaleWidth();
    const double top = ruler->scaleTop(), height = ruler->scaleHeight();
    const double bottom = top + height;
    const gdi::ColorRef colour = ruler->foreColor();
    int32_t i = vb::cLng(left / t);
    // The same start and spacing as in getRulerLabels, which keeps the mark numbers of both walks
    // in step. Lines grow upwards from the bottom edge.
    for (double x = i * t; x <= left + width; x += t, ++i) {
        const double depth = getMarkDepth(i, ticks) * height;
        modResumeNext::step([&] { ruler->line(x, bottom, x, bottom - depth, colour); });
    }
    // Each label with its bottom at the top of its (labelled, 0.4 deep) mark, centred on it.
    const double labelBottom = bottom - getMarkDepth(0, ticks) * height;
    for (const RulerLabel &label : getRulerLabels(left, left + width, stepMils, stepUnits, ticks))
        modResumeNext::step([&] {
            ruler->print(label.position - ruler->textWidth(label.text) / 2,
                         labelBottom - ruler->textHeight(label.text), label.text);
        });
    modResumeNext::step(
        [&] { ruler->print(left + width - ruler->textWidth(unitName), top, unitName); });
}

// The horizontal ruler turned on its side: marks grow leftwards from the right edge and their
// depth is a share of the width.
void drawVerticalRuler(devices::Surface *ruler, double stepMils, double stepUnits, int32_t ticks) {
    if (!ruler || ticks <= 0) return;
    const double t = fourDecimals(stepMils) / ticks;
    if (!(t > 0)) return;
    modResumeNext::step([&] { prepare(ruler); });
    const double left = ruler->scaleLeft(), width = ruler->scaleWidth();
    const double top = ruler->scaleTop(), height = ruler->scaleHeight();
    const double right = left + width;
    const gdi::ColorRef colour = ruler->foreColor();
    int32_t i = vb::cLng(top / t);
    for (double y = i * t; y <= top + height; y += t, ++i) {
        const double depth = getMarkDepth(i, ticks) * width;
        modResumeNext::step([&] { ruler->line(right, y, right - depth, y, colour); });
    }
    // Each label's right edge at its mark's left end, its bottom on the mark, never left of the
    // ruler.
    const double depth = getMarkDepth(0, ticks) * width;
    for (const RulerLabel &label : getRulerLabels(top, top + height, stepMils, stepUnits, ticks))
        modResumeNext::step([&] {
            const double labelLeft =
                std::max(vb::roundHalfEven(left),
                         vb::roundHalfEven(right - depth - ruler->textWidth(label.text)));
            ruler->print(labelLeft, label.position - ruler->textHeight(label.text), label.text);
        });
}

// Both surfaces are required; with one missing, neither is drawn.
void drawRulers(devices::Surface *horizontal, devices::Surface *vertical, int32_t unit) {
    if (!horizontal || !vertical) return;
    // Stays 0 until the lookup sets it, and at 0 both draw functions return without touching their
    // surface.
    int32_t ticks = 0;
    modResumeNext::step([&] { ticks = modMeasurements::getRulerTicksPerUnit(unit); });
    modResumeNext::step([&] {
        const double length = modMeasurements::convertFromMils(horizontal->scaleWidth(), unit);
        const double step = getRulerStep(length, modMeasurements::getRulerStepBase(unit));
        drawHorizontalRuler(horizontal, modMeasurements::convertToMils(unit, step), step, ticks,
                            modL10::localizeString(modMeasurements::getUnitName(unit)));
    });
    // The step is chosen anew from the height, so the two rulers may differ: in base 10, 15 units
    // across are labelled every 10 and 8 units down every 1.
    modResumeNext::step([&] {
        const double length = modMeasurements::convertFromMils(vertical->scaleHeight(), unit);
        const double step = getRulerStep(length, modMeasurements::getRulerStepBase(unit));
        drawVerticalRuler(vertical, modMeasurements::convertToMils(unit, step), step, ticks);
    });
}
} // namespace modRulers
