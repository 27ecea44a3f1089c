// The bar and readable-text properties: setter limits, persistence in both file formats, the
// colour repair and the sharing of the text properties.
#include "BarcodeObjectTestSupport.h"

#include "barcode/object/clsBarcodeProperties.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modColor.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

TEST(BarcodeProperties, SettersKeepTheirLimits) {
    clsBarcodeProperties p;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> widths[] = {{0.5, 1}, {250, 200}, {7.5, 7.5}, {nan, 1}};
    for (const auto &[given, stored] : widths) {
        p.setBarWidth(given);
        EXPECT_EQ(p.getBarWidth(), stored) << given;
    }
    const std::pair<double, double> reductions[] = {{-5, 0}, {nan, 0}, {75, 50}, {12.5, 12.5}};
    for (const auto &[given, stored] : reductions) {
        p.setBarReduction(given);
        EXPECT_EQ(p.getBarReduction(), stored) << given;
    }
    clsHRTextProperties &hr = p.getHRTextProperties();
    hr.setFontSize(12);
    for (float ignored : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        hr.setFontSize(ignored);
        EXPECT_EQ(hr.getFontSize(), 12.0f) << ignored;
    }
    hr.setFontSize(8.5f);
    EXPECT_EQ(hr.getFontSize(), 8.0f); // halves to even
    hr.setFontSize(9.5f);
    EXPECT_EQ(hr.getFontSize(), 10.0f);
    hr.setFontName("Courier New");
    hr.setFontName("");
    EXPECT_EQ(hr.getFontName(), "Courier New");
}

TEST(BarcodeProperties, ARatioOfOneOrBelowTakesTheDefault) {
    // Older files have no ratio: read as 0 it would make every wide bar zero modules wide.
    clsBarcodeProperties older;
    older.readObject("<BarcodeProperties><BarWidth>10</BarWidth>\r\n</BarcodeProperties>");
    EXPECT_EQ(older.getBarRatio(), 3.0);
    for (double ratio : {0.0, 1.0, -2.5, std::numeric_limits<double>::quiet_NaN()}) {
        clsBarcodeProperties p;
        p.setBarRatio(ratio);
        EXPECT_EQ(p.getBarRatio(), 3.0) << ratio;
    }
    clsBarcodeProperties p;
    p.setBarRatio(2.5);
    EXPECT_EQ(p.getBarRatio(), 2.5);
    // A Code 39 barcode of such a file draws wide bars wider than narrow ones.
    auto barcode = botest::makeBarcode(5, "AB");
    barcode->getBarcodeProperties()->readObject(
        "<BarcodeProperties><BackColor>16777215</BackColor><BarWidthOption>1</BarWidthOption>"
        "<BarWidth>10</BarWidth>\r\n</BarcodeProperties>");
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    const auto runs = botest::barRuns(botest::drawOnPicture(*barcode, 1000).image, 0);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(*std::max_element(runs.begin(), runs.end()), 30);
    EXPECT_EQ(*std::min_element(runs.begin(), runs.end()), 10);
}

TEST(BarcodeProperties, OlderAnglesAreQuarterTurns) {
    const std::pair<const char *, double> angles[] = {
        {"3", 270}, {"0.5", 45}, {"2.5", 225}, {"4", 4}, {"90", 90}, {"0", 0}, {"-1", -1}};
    for (const auto &[stored, angle] : angles) {
        clsBarcodeProperties p;
        p.readObject(QStringLiteral("<BarcodeProperties><Angle>%1</Angle>\r\n</BarcodeProperties>")
                         .arg(stored));
        EXPECT_EQ(p.getAngle(), angle) << stored;
    }
}

TEST(BarcodeProperties, AnAngleTheFileWouldReadAsQuarterTurnsIsWrittenAsTheTurnItIsDrawnAt) {
    // Angles above 0 and below 4 read as quarter turns of older files: one the symbol holds (a
    // degree typed in the angle box) is written as the turn it is drawn at, not turned by up
    // to three quarters when the document is opened again, pasted or undone.
    const std::pair<double, double> angles[] = {{1, 0}, {0.5, 0}, {2.5, 0},  {3.99, 0},
                                                {4, 4}, {45, 45}, {44, 44},  {90, 90},
                                                {0, 0}, {-1, -1}, {271, 271}};
    for (const auto &[held, read] : angles) {
        auto barcode = botest::makeBarcode(5, "AB");
        barcode->getBarcodeProperties()->setAngle(held);
        const QImage drawn = botest::drawOnPicture(*barcode, 300).image;
        auto again = botest::makeBarcode(5, "AB");
        again->getBarcodeProperties()->readObject(barcode->getBarcodeProperties()->writeObject());
        EXPECT_EQ(again->getBarcodeProperties()->getAngle(), read) << held;
        EXPECT_TRUE(botest::drawOnPicture(*again, 300).image == drawn) << held;
    }
}

TEST(BarcodeProperties, FirstFormatKeysAreRead) {
    clsBarcodeProperties p;
    p.readObject("<#FILLCOLOR#>255<##FILLCOLOR##><#FORECOLOR#>65280<##FORECOLOR##>"
                 "<#BCRA#>1<##BCRA##><#BCBARRED#>10<##BCBARRED##><#FONTSIZE#>12<##FONTSIZE##>"
                 "<#SHOWTEXT#>False<##SHOWTEXT##><#BRCDTXTPLC#>0<##BRCDTXTPLC##>");
    EXPECT_EQ(p.getBackColor(), 255);
    EXPECT_EQ(p.getForeColor(), 65280u);
    EXPECT_EQ(p.getAngle(), 90);
    EXPECT_EQ(p.getBarReduction(), 10);
    EXPECT_EQ(p.getHRTextProperties().getFontSize(), 12.0f);
    EXPECT_FALSE(p.getHRTextProperties().isTextDisplayed());
    EXPECT_EQ(p.getHRTextProperties().getTextPlacement(), 0);
}

TEST(BarcodeProperties, EveryFieldSurvivesWritingAndReading) {
    clsBarcodeProperties p;
    p.setBackColor(0x123456);
    p.setForeColor(0x654321);
    p.setAngle(270);
    p.setBarReduction(12.5);
    p.setBarRatio(2.5);
    p.setBarWidthOption(1);
    p.setBarWidth(7.5);
    p.setEan13Ext(2);
    clsHRTextProperties &hr = p.getHRTextProperties();
    hr.setFontName("A <name>");
    hr.setFontSize(11);
    hr.setTextDisplayed(false);
    hr.setShowCheckdigit(false);
    hr.setShowStartStopBit(false);
    hr.setTextStyle(0);
    hr.setTextAlignment(3);
    hr.setTextPlacement(0);
    const QString text = p.writeObject();
    EXPECT_TRUE(text.contains("<FontName>A &LT;name&GT;</FontName>"));
    EXPECT_TRUE(text.contains("<IsTextDisplayed>False</IsTextDisplayed>"));
    clsBarcodeProperties read;
    read.readObject(text);
    EXPECT_EQ(read.writeObject(), text);
    EXPECT_EQ(read.getHRTextProperties().getFontName(), "A <name>");
    EXPECT_EQ(read.getBarWidth(), 7.5);
    EXPECT_EQ(read.getAngle(), 270);
}

TEST(BarcodeProperties, TextPropertiesAreSharedWhileTheBarcodeCopies) {
    clsBarcodeProperties p;
    auto text = std::make_shared<clsHRTextProperties>();
    p.setHRTextProperties(text);
    text->setTextAlignment(2);
    EXPECT_EQ(p.getHRTextProperties().getTextAlignment(), 2);
    p.setHRTextProperties(nullptr);
    EXPECT_EQ(p.getHRTextProperties().getTextAlignment(), 1); // a new object's

    clsBarcode barcode;
    p.getHRTextProperties().setTextAlignment(3);
    barcode.setBarcodeProperties(&p);
    p.getHRTextProperties().setTextAlignment(0);
    EXPECT_EQ(barcode.getProperties().getHRTextProperties().getTextAlignment(), 3);
}

// The readable text's band, which places the bars, is the line height of its font in mils,
// whether text is measured on the screen's measure (Use WYSIWYG) or on the device's own: the
// scratch box it is measured on is the screen.
TEST(BarcodeProperties, TextBandIsTheLineOfItsFontWithOrWithoutUseWysiwyg) {
    ASSERT_TRUE(modMisc::createPreferences());
    const struct {
        bool wysiwyg;
        int points;
    } cases[] = {{true, 12}, {false, 14}, {false, 9}, {true, 9}};
    for (const auto &c : cases) {
        modMisc::getPreferences()->setUseWYSIWYG(c.wysiwyg);
        clsHRTextProperties text;
        text.setFontName(QStringLiteral("Arial"));
        text.setFontSize(float(c.points));
        const double em = c.points * 1000.0 / 72;
        const int32_t band = text.computeTextHeight();
        EXPECT_GT(band, em) << c.points << (c.wysiwyg ? " WYSIWYG" : "");
        EXPECT_LT(band, 1.5 * em) << c.points << (c.wysiwyg ? " WYSIWYG" : "");
    }
    modMisc::releasePreferences();
}

TEST(BarcodeProperties, ColourRepairKeepsATransparentBackground) {
    clsBarcodeProperties p;
    p.setBackColor(0xFF0000);
    p.setForeColor(modColor::reservedColor);
    p.correctColors(0xFF0000, modColor::reservedColor);
    EXPECT_EQ(p.getBackColor(), modColor::reservedColor);
    EXPECT_EQ(int32_t(p.getForeColor()), modColor::replacementColor);
    p.setBackColor(0x00FF00);
    p.correctColors(0xFF0000, modColor::reservedColor);
    EXPECT_EQ(p.getBackColor(), 0x00FF00);
}
