#include "BarcodeTestSupport.h"

#include "barcode/modBarcode.h"
#include "foundation/modMisc.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using modBarcode::BarRect;

TEST(BarRatio, FractionComesFromTheFirstDecimal) {
    struct Case {
        double ratio;
        int32_t numerator, denominator;
    };
    const Case cases[] = {
        {2.0, 2, 1},
        {2.5, 5, 2},
        {3.0, 3, 1},
        {2.2, 11, 5},
        {2.25, 11, 5},
        {2.1, 21, 10},
        {2.75, 14, 5},
        {0.0, 0, 1},
        {1.5, 3, 2},
        {2.95, 3, 1},
        {-2.5, 3, 1}, // a negative ratio
                      // falls back to the
                      // default 3:1
        {1e12, 3, 1}, // as does one whose wide element would run to millions of modules
    };
    for (const Case &c : cases) {
        int32_t numerator = -7, denominator = -7;
        EXPECT_TRUE(modBarcode::getBarRatioFraction(c.ratio, numerator, denominator));
        EXPECT_EQ(numerator, c.numerator) << c.ratio;
        EXPECT_EQ(denominator, c.denominator) << c.ratio;
    }
}

TEST(BarRatio, PatternsBecomeModulesByTheFraction) {
    using modBarcode::convertPatternToBarStream;
    EXPECT_EQ(convertPatternToBarStream("NWN", 3.0, u'1'), "10001");
    EXPECT_EQ(convertPatternToBarStream("WN", 2.5, u'1'), "1111100");
    EXPECT_EQ(convertPatternToBarStream("NW", 2.5, u'1'), "1100000");
    EXPECT_EQ(convertPatternToBarStream("NW", 3.0, u'1'), "1000");
    EXPECT_EQ(convertPatternToBarStream("WN", 2.0, u'0'), "001");
    // Any other letter writes nothing but still flips bar and space.
    EXPECT_EQ(convertPatternToBarStream("NxN", 2.0, u'1'), "11");
    EXPECT_EQ(modBarcode::getCharacterGap(2.5), "00");
    EXPECT_EQ(modBarcode::getCharacterGap(3.0), "0");
}

TEST(BarcodeUtilities, CheckDigitTextFieldsAndCaptions) {
    EXPECT_EQ(modBarcode::getCheckDigitText(-1), "");
    EXPECT_EQ(modBarcode::getCheckDigitText(0), "0");
    EXPECT_EQ(modBarcode::getCheckDigitText(7), "7");
    EXPECT_EQ(modBarcode::getDelimitedField("978-3-16", "-", 2), "3");
    EXPECT_EQ(modBarcode::getDelimitedField("978-3-16", "-", 3), "16");
    EXPECT_EQ(modBarcode::getDelimitedField("978-3-16", "-", 4), "");
    EXPECT_EQ(modBarcode::getDelimitedField("978-3-16", "-", 0), "");
    EXPECT_EQ(modBarcode::getDelimitedField("a--b", "-", 2), "");
    EXPECT_EQ(modBarcode::getDelimitedField("", "-", 1), "");
    EXPECT_EQ(modBarcode::getDelimitedField("abc", "", 1), "abc");
    EXPECT_EQ(modBarcode::getExtensionCaption(0), "");
    EXPECT_EQ(modBarcode::getExtensionCaption(1), "+ 2-Digit Extension");
    EXPECT_EQ(modBarcode::getExtensionCaption(2), "+ 5-Digit Extension");
    EXPECT_EQ(modBarcode::getExtensionCaption(3), "");
}

namespace {
std::vector<BarRect> bars(const QString &stream, int32_t moduleWidth, double reduction = 0,
                          int32_t placement = 1, int32_t textHeight = 35) {
    return modBarcode::getBarRectangles(stream, 0, moduleWidth, 400, 100, reduction, textHeight,
                                        placement);
}
} // namespace

TEST(BarStreamGeometry, RunsOfBarsBecomeOneBarEach) {
    EXPECT_EQ(bars("1110111", 10), (std::vector<BarRect>{{0, 100, 29, 400}, {40, 100, 69, 400}}));
    // 20% of one module comes off each run, half on either side.
    EXPECT_EQ(bars("1110111", 10, 20),
              (std::vector<BarRect>{{1, 100, 28, 400}, {41, 100, 68, 400}}));
    // Never narrower than one mil.
    EXPECT_EQ(bars("101", 1, 50), (std::vector<BarRect>{{0, 100, 0, 400}, {2, 100, 2, 400}}));
    EXPECT_TRUE(bars("", 10).empty());
    EXPECT_TRUE(bars("  ", 10).empty());
    // Leading blanks are not modules.
    EXPECT_EQ(bars(" 01 ", 10), (std::vector<BarRect>{{10, 100, 19, 400}}));
}

TEST(BarStreamGeometry, GuardAndAddOnBarsFollowTheTextBand) {
    // Text below: a guard bar reaches half the text height (35 \ 2 = 17) further down, an add-on
    // bar starts a full text height lower.
    EXPECT_EQ(bars("2", 10, 0, 1), (std::vector<BarRect>{{0, 100, 9, 417}}));
    EXPECT_EQ(bars("5", 10, 0, 1), (std::vector<BarRect>{{0, 135, 9, 400}}));
    // Text above: the guard bar reaches up, the add-on bar ends a text height higher.
    EXPECT_EQ(bars("2", 10, 0, 0), (std::vector<BarRect>{{0, 83, 9, 400}}));
    EXPECT_EQ(bars("5", 10, 0, 0), (std::vector<BarRect>{{0, 100, 9, 365}}));
    // Different codes are separate bars even when they touch.
    EXPECT_EQ(bars("1221", 10).size(), 3u);
}

TEST(BarStreamGeometry, PostnetBarsStandOnTheBottomAtTheirOwnPitch) {
    EXPECT_EQ(bars("343", 10),
              (std::vector<BarRect>{{0, 350, 9, 400}, {35, 275, 44, 400}, {70, 350, 79, 400}}));
    // A space between POSTNET codes steps by one module only.
    EXPECT_EQ(bars("303", 10), (std::vector<BarRect>{{0, 350, 9, 400}, {45, 350, 54, 400}}));
}

TEST(BarStreamGeometry, QuarterTurnsTurnBarsInsideTheBox) {
    const BarRect bar{10, 20, 29, 99};
    // Box at (1000, 2000), 800 wide and 500 high before turning.
    EXPECT_EQ(modBarcode::rotateBar(bar, 1000, 2000, 800, 500, 0),
              (BarRect{1010, 2020, 1029, 2099}));
    EXPECT_EQ(modBarcode::rotateBar(bar, 1000, 2000, 800, 500, 1),
              (BarRect{1020, 2790, 1099, 2771}));
    EXPECT_EQ(modBarcode::rotateBar(bar, 1000, 2000, 800, 500, 2),
              (BarRect{1790, 2480, 1771, 2401}));
    EXPECT_EQ(modBarcode::rotateBar(bar, 1000, 2000, 800, 500, 3),
              (BarRect{1480, 2010, 1401, 2029}));
}

namespace {
int calls = 0;
bool succeeds() {
    return ++calls, true;
}
bool fails() {
    return ++calls, false;
}
} // namespace

TEST(EncoderStartUp, BuildsEveryTableAndGoesOnAfterAFailure) {
    EXPECT_TRUE(modBarcode::initializeBarcodeEncodingTables());
    calls = 0;
    EXPECT_TRUE(modBarcode::runTableInitializers({succeeds, succeeds, succeeds}));
    EXPECT_EQ(calls, 3);
    calls = 0;
    std::vector<modBarcode::TableInitializer> sixteen(16, succeeds);
    sixteen[4] = fails;
    EXPECT_FALSE(modBarcode::runTableInitializers(sixteen));
    EXPECT_EQ(calls, 16);
}
