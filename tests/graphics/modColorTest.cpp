#include "graphics/modColor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Each test sets the screen depth it needs; the suite leaves the default 32 bits behind.
class ReservedColor : public ::testing::Test {
protected:
    void useDepth(int depth) {
        modColor::setScreenBitsPerPixel(depth);
        modColor::initializeReservedColors();
    }
    void TearDown() override { useDepth(32); }
};

TEST_F(ReservedColor, DepthTablesGiveReservedAndReplacementColours) {
    struct Case {
        int depth;
        int32_t reserved, replacement;
    };
    const Case cases[] = {
        {1, 0xFF0000, 0x800000},  {8, 0xFF0000, 0x800000},  {9, 0xFF0000, 0xF40000},
        {16, 0xFF0000, 0xF40000}, {17, 0x000100, 0x000101}, {24, 256, 257},
        {32, 256, 257},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(modColor::getReservedColorForDepth(c.depth), c.reserved) << c.depth;
        EXPECT_EQ(modColor::getReplacementColorForDepth(c.depth), c.replacement) << c.depth;
        useDepth(c.depth);
        EXPECT_EQ(modColor::reservedColor, c.reserved) << c.depth;
        EXPECT_EQ(modColor::replacementColor, c.replacement) << c.depth;
    }
}

TEST_F(ReservedColor, OnlyColoursTheScreenCannotTellFromTheReservedOneAreReplaced) {
    struct Case {
        int depth;
        int32_t color, expected;
    };
    const Case cases[] = {
        {32, 256, 257},           // the reserved colour itself
        {32, 255, 255},           // pure red is kept
        {32, 0x000200, 0x000200}, // a neighbour of the reserved colour is told apart
        {24, 256, 257},           {16, 0xFF0000, 0xF40000}, // pure blue
        {16, 0xF90302, 0xF40000},                           // shown as pure blue in 5-6-5 bits
        {16, 0xF90402, 0xF90402},                           // its green survives the 6 bits
        {16, 0xF40000, 0xF40000},                           // the replacement survives its own test
        {16, 0x000100, 0x000100}, {8, 0xFF0000, 0x800000},
        {8, 0xE60A0A, 0x800000}, // nearest palette entry is pure blue
        {8, 0x800000, 0x800000},  {8, 0xFFFFFF, 0xFFFFFF},
    };
    for (const auto &c : cases) {
        useDepth(c.depth);
        EXPECT_EQ(modColor::replaceReservedColor(c.color), c.expected)
            << "depth " << c.depth << " colour " << std::hex << c.color;
    }
}

TEST_F(ReservedColor, ShadesDeriveFromTheBaseShade) {
    useDepth(32);
    EXPECT_EQ(modColor::getLighterShadeColor(), 0xF0F8FC);
    EXPECT_EQ(modColor::getLightShadeColor(), 0xD2DADE);
    EXPECT_EQ(modColor::getBaseShadeColor(), 0xB4BCC0);
    EXPECT_EQ(modColor::getDarkShadeColor(), 0x969EA2);
    EXPECT_EQ(modColor::getDarkerShadeColor(), 0x788084);
    EXPECT_EQ(modColor::getDarkestShadeColor(), 0x5A6266);
}

TEST(CustomColors, AreSixteenGreysFromLightToDark) {
    int32_t colors[16] = {};
    modColor::initializeCustomColors(colors);
    const int greys[] = {241, 227, 213, 199, 185, 171, 157, 143, 129, 115, 101, 87, 73, 59, 45, 31};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(colors[i], greys[i] * 0x010101) << i;
}

TEST(TranslateColor, ResolvesSystemColoursAndFallsBackToTheDefault) {
    EXPECT_EQ(modColor::translateColor(0x123456, 7), 0x123456);
    EXPECT_EQ(modColor::translateColor(0x8000000F, 7), modColor::getButtonFaceColor());
    EXPECT_EQ(modColor::translateColor(0x80000005, 7), 0xFFFFFF); // window background
    EXPECT_EQ(modColor::translateColor(0x800000FF, 7), 7);        // no such system colour
    EXPECT_EQ(modColor::translateColor(0x40000000, 7), 7);
}
} // namespace
