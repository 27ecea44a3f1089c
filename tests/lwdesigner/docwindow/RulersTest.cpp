// The rulers: the labelled step for each display unit, the depth of each mark, the text of the
// labels, and a ruler drawn with its marks where the document's mils are.
#include "L10Tables.h"
#include "TestSupport.h"

#include "foundation/modMeasurements.h"
#include "lwdesigner/docwindow/modRulers.h"
#include "platform/devices/PictureBox.h"
#include "text/modL10.h"

#include <gtest/gtest.h>

namespace {
struct UnitCase {
    int32_t unit;
    double step; // labelled step for 10 visible inches
    int32_t ticks;
};
// 10,000 visible mils in each unit: fewer than 12 labelled steps, each a power of the unit's base.
const UnitCase kUnits[] = {
    {0, 1000, 10},  // 10,000 mils
    {1, 1, 16},     // 10 inches, base 2: a step of 1 (20 half-inch steps would be too many)
    {2, 10, 10},    // 25.4 centimeters
    {3, 100, 10},   // 254 millimeters
    {4, 216, 12},   // 720 points, base 6
    {5, 6, 6},      // 60 picas, base 6
    {6, 10, 10},    // 57.6 ciceros
    {7, 100, 10},   // 675.7 didots
    {8, 49, 14},    // 140 agates, base 7
    {9, 64, 8},     // 160 diamonds, base 8
    {10, 1296, 12}, // 14,400 twips, base 6
    {11, 10000, 10} // 25,400 himetrics
};

TEST(Rulers, EachUnitLabelsFewerThanTwelveStepsOfAPowerOfItsBase) {
    for (const UnitCase &c : kUnits) {
        const double length = modMeasurements::convertFromMils(10000, c.unit);
        const double step =
            modRulers::getRulerStep(length, modMeasurements::getRulerStepBase(c.unit));
        EXPECT_DOUBLE_EQ(step, c.step) << modMeasurements::getUnitName(c.unit).toStdString();
        EXPECT_LT(length / step, 12) << c.unit;
        EXPECT_EQ(modMeasurements::getRulerTicksPerUnit(c.unit), c.ticks) << c.unit;
    }
    struct Step {
        double length;
        int32_t base;
        double step;
    };
    const Step kEdges[] = {
        {0, 10, 1},        {-4, 2, 1},     // nothing visible: a step of 1
        {12, 10, 10},      {12, 2, 2},     // exactly 12 takes one step up
        {11.9, 10, 1},     {30, 2, 4},     // 30 inches: 2, then 4
        {8, 2, 1},         {0.5, 10, 0.1}, // under 12: down by the base
        {1.9, 6, 1.0 / 6},                 // a sixth of a point
    };
    for (const Step &s : kEdges)
        EXPECT_DOUBLE_EQ(modRulers::getRulerStep(s.length, s.base), s.step) << s.length;
}

TEST(Rulers, MarksAreDeepestAtLabelsThenHalvesThenQuarters) {
    struct Depth {
        int32_t mark, ticks;
        double depth;
    };
    const Depth kDepths[] = {
        {0, 16, 0.4},  {32, 16, 0.4},  {8, 16, 0.3}, {-8, 16, 0.3}, {4, 16, 0.2}, // inches
        {12, 16, 0.2}, {-20, 16, 0.2}, {1, 16, 0.1}, {6, 16, 0.1},  {5, 10, 0.3},
        {2, 10, 0.1},  {3, 10, 0.1},   {8, 10, 0.1},               // tens: only the half
        {6, 12, 0.3},  {3, 12, 0.2},   {9, 12, 0.2}, {1, 12, 0.1}, // points and twips
        {3, 6, 0.3},   {2, 6, 0.1},    {7, 14, 0.3}, {4, 14, 0.1}, // picas and agates
        {4, 8, 0.3},   {2, 8, 0.2},    {6, 8, 0.2},  {1, 8, 0.1},  // diamonds
    };
    for (const Depth &d : kDepths)
        EXPECT_DOUBLE_EQ(modRulers::getMarkDepth(d.mark, d.ticks), d.depth)
            << d.mark << " of " << d.ticks;
}

TEST(Rulers, LabelsHaveABlankOrMinusNoLeadingZeroAndAtMostThreeDecimals) {
    const std::pair<double, const char *> kLabels[] = {
        {2, " 2"},       {0, " 0"},          {0.5, " .5"},       {-0.25, "-.25"},
        {-1, "-1"},      {1.0 / 6, " .167"}, {2.0 / 6, " .333"}, {12.5, " 12.5"},
        {1296, " 1296"}, {-0.0004, " 0"},    {0.0125, " .012"},  {1.0005, " 1"},
    };
    for (const auto &[value, text] : kLabels)
        EXPECT_EQ(modRulers::formatRulerLabel(value), QString::fromLatin1(text)) << value;
}

// The rulers write a fraction with the decimal sign of the user's language.
TEST(Rulers, LabelsTakeTheLanguagesDecimalSign) {
    const struct {
        int language;
        double value;
        const char *text;
    } cases[] = {
        {modL10::French, 0.5, " ,5"},     {modL10::French, -0.25, "-,25"},
        {modL10::Spanish, 12.5, " 12,5"}, {modL10::Dutch, 1.0 / 6, " ,167"},
        {modL10::French, 2, " 2"},        {modL10::English, 0.5, " .5"},
    };
    for (const auto &c : cases) {
        lwtest::loadTranslations(c.language, {});
        EXPECT_EQ(modRulers::formatRulerLabel(c.value), QString::fromLatin1(c.text))
            << c.language << " " << c.value;
    }
    modL10::setLookupTables(modL10::English, {}, {});
}

// Dark pixels of a column counted up from the ruler's bottom edge.
int markDepthPixels(const QImage &ruler, int x) {
    int depth = 0;
    for (int y = ruler.height() - 1; y >= 0 && qGray(ruler.pixel(x, y)) < 128; --y) ++depth;
    return depth;
}

bool anyDark(const QImage &ruler, const QRect &area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(ruler.pixel(x, y)) < 128) return true;
    return false;
}

TEST(Rulers, LabelsOfSmallStepsCountWholeStepsOfTheExactStep) {
    struct Case {
        int32_t unit;
        double step;  // in the unit
        int32_t mark; // labelled mark from the origin
        const char *text;
    };
    const Case kCases[] = {
        {1, 1.0 / 32, 16, " .5"}, // inches zoomed in: a thirty-second of an inch a step
        {1, 1.0 / 32, 32, " 1"},  {1, 1.0 / 32, 3, " .094"}, {1, 1.0 / 32, -16, "-.5"},
        {4, 1.0 / 36, 18, " .5"}, // points, base 6
        {4, 1.0 / 36, 36, " 1"},  {3, 0.01, 50, " .5"},      {3, 0.01, 100, " 1"},
    };
    for (const Case &c : kCases) {
        const double stepMils = modMeasurements::convertToMils(c.unit, c.step);
        const int32_t ticks = modMeasurements::getRulerTicksPerUnit(c.unit);
        const double at = stepMils * c.mark;
        const auto labels = modRulers::getRulerLabels(at - stepMils / 2, at + stepMils / 2,
                                                      stepMils, c.step, ticks);
        ASSERT_EQ(labels.size(), 1u) << c.unit << " " << c.mark;
        EXPECT_EQ(labels.front().text, QString::fromLatin1(c.text)) << c.unit << " " << c.mark;
        EXPECT_NEAR(labels.front().position, at, 0.01) << c.unit << " " << c.mark;
    }
}

TEST(Rulers, AHorizontalRulerInInchesPutsItsMarksAtTheDocumentsMils) {
    // 4 inches from -0.5 inch, 100 pixels an inch, 30 pixels deep.
    devices::PictureBox ruler(400, 30, 96);
    ruler.setBackColor(0xFFFFFF);
    ruler.setForeColor(0);
    ruler.setUserScale(-500, 0, 4000, 300);
    modRulers::drawHorizontalRuler(&ruler, 1000, 1, 16, QStringLiteral("inches"));
    const QImage picture = ruler.picture();
    auto column = [&](double mils) { return ruler.pixelX(mils); };
    EXPECT_NEAR(markDepthPixels(picture, column(1000)), 12, 1);  // labelled: 0.4
    EXPECT_NEAR(markDepthPixels(picture, column(1500)), 9, 1);   // half: 0.3
    EXPECT_NEAR(markDepthPixels(picture, column(1250)), 6, 1);   // quarter: 0.2
    EXPECT_NEAR(markDepthPixels(picture, column(1062.5)), 3, 1); // sixteenth: 0.1
    EXPECT_EQ(markDepthPixels(picture, column(1031)), 0);        // between marks
    // The labels " 1", " 0" and "-.5"... stand above the labelled marks only; the unit's name
    // at the top right.
    const int x1 = column(1000), xHalf = column(1500);
    EXPECT_TRUE(anyDark(picture, QRect(x1 - 4, 5, 9, 12)));
    EXPECT_FALSE(anyDark(picture, QRect(xHalf - 4, 9, 9, 10)));
    EXPECT_TRUE(anyDark(picture, QRect(360, 0, 40, 10)));
}

TEST(Rulers, AVerticalRulerMarksDownwardsAndKeepsLabelsInsideItsLeftEdge) {
    devices::PictureBox ruler(30, 400, 96);
    ruler.setBackColor(0xFFFFFF);
    ruler.setForeColor(0);
    ruler.setUserScale(0, -20000, 300, 40000); // mils: wide labels such as "-20000"
    modRulers::drawVerticalRuler(&ruler, 10000, 10000, 10);
    const QImage picture = ruler.picture();
    // The labelled mark at 0 reaches 0.4 of the width in from the right edge.
    int depth = 0;
    for (int x = 29; x >= 0 && qGray(picture.pixel(x, ruler.pixelY(0))) < 128; --x) ++depth;
    EXPECT_NEAR(depth, 12, 1);
    // The label of 0 ends above its mark.
    EXPECT_TRUE(anyDark(picture, QRect(0, ruler.pixelY(0) - 12, 30, 11)));
}
} // namespace
