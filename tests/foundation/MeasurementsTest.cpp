/*
 * Checks the unit conversions, unit names and ruler figures, and the text localisation that the
 * abbreviations pass through. Tables of cases run each conversion in both directions, so that the
 * two functions stay inverse to each other. The localizer is shared by the program, so a test that
 * installs one removes it again.
 */
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace modMeasurements;

TEST(Measurements, ConvertsBetweenMilsAndEveryUnit) {
    struct Case {
        int unit;
        double mils, units;
    };
    // Each row holds one length in both measures: 1000 mils are an inch, hence 2.54 in unit 2.
    const Case cases[] = {
        {0, 500, 500}, {0, 17.3, 17.3},  {1, 500, 0.5},     {2, 1000, 2.54},   {3, 1000, 25.4},
        {4, 1000, 72}, {5, 1000, 6},     {6, 1000, 5.7555}, {7, 1000, 67.568}, {8, 1000, 14},
        {9, 1000, 16}, {10, 1000, 1440}, {11, 1000, 2540},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(convertFromMils(c.mils, c.unit), c.units) << c.unit;
        EXPECT_DOUBLE_EQ(convertToMils(c.unit, c.units), c.mils) << c.unit;
    }
    EXPECT_EQ(convertToMils(2, 2.54), 1000.0); // exactly, not merely nearly
    EXPECT_EQ(convertFromMils(1000, 10), 1440.0);
}

TEST(Measurements, DescribesEachUnitAndRejectsOthers) {
    EXPECT_EQ(getUnitAbbreviation(2), "cm");
    EXPECT_EQ(getUnitName(2), "centimeters");
    EXPECT_EQ(getUnitName(11), "himetrics");
    EXPECT_EQ(getRulerTicksPerUnit(1), 16);
    EXPECT_EQ(getRulerStepBase(1), 2);
    EXPECT_EQ(getRulerTicksPerUnit(8), 14);
    EXPECT_EQ(getRulerStepBase(8), 7);
    // These lie just outside the units 0 to 11; an unknown unit gives zero or an empty text.
    for (int unit : {12, -1}) {
        EXPECT_EQ(convertFromMils(1000, unit), 0);
        EXPECT_EQ(convertToMils(unit, 1), 0);
        EXPECT_EQ(getRulerTicksPerUnit(unit), 0);
        EXPECT_EQ(getRulerStepBase(unit), 0);
        EXPECT_EQ(getUnitAbbreviation(unit), "");
        EXPECT_EQ(getUnitName(unit), "");
    }
}

TEST(Measurements, AbbreviationsGoThroughTheLocalisation) {
    modMisc::setLocalizer([](const QString &text, const QVariantList &) {
        return text == "in" ? QStringLiteral("po") : text;
    });
    EXPECT_EQ(getUnitAbbreviation(1), "po");
    EXPECT_EQ(getUnitName(1), "inches"); // names are the caller's to localise
    // Without this the "po" translation would stay installed for the tests that follow.
    modMisc::setLocalizer(nullptr);
}

// Without a language store the English text has its places filled as the store fills them
// (the cases are the fill's own, in the platform tests): in order, places left over dropped.
TEST(Localisation, WithoutALanguageStoreThePlacesAreFilledInOrder) {
    modMisc::setLocalizer(nullptr);
    EXPECT_EQ(modMisc::localize("The PDF file was written to {%s}.", {"/tmp/a.pdf"}),
              "The PDF file was written to /tmp/a.pdf.");
    // One value for two places: the second place vanishes, but the blank before it stays.
    EXPECT_EQ(modMisc::localize("{%s} left {%s}", {"one"}), "one left ");
}

TEST(Measurements, ScreenPixelsAreAt96DotsPerInch) {
    // 1000 mils are one inch, so 5 mils are 5 * 96 / 1000 = 0.48 pixels.
    EXPECT_DOUBLE_EQ(convertMilsToPixels(1000), 96);
    EXPECT_DOUBLE_EQ(convertMilsToPixels(5), 0.48);
    EXPECT_DOUBLE_EQ(convertPixelsToMils(48), 500);
}
