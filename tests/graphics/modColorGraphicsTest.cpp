/*
 * Checks colour conversions between RGB, HSV, CMYK and hex text, and the vertices and meshes that
 * describe gradient fills. The model conversions take components from 0 to 1 and hue in degrees,
 * and write their results through reference arguments. Packed colours keep red in the low byte and
 * blue in the third, the reverse of the order in hex text. For a gradient, the type fixes the
 * vertex count, the caller sizes the vector by it, computeGradientVertices fills it, and the
 * meshes refer to those vertices by index.
 */
#include "graphics/modColorGraphics.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace modColorGraphics;

namespace {
TEST(ColourModels, RgbToHsvFollowsTheHexconeModel) {
    struct Case {
        double r, g, b, hue, sat, val;
    };
    // For magenta the red formula gives 60 * (0 - 1) / 1 = -60, and adding 360 makes it 300. Black
    // yields hue -1 while grey yields 0, so a caller can tell the two apart.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 1},         // pure red
        {0, 0, 0, -1, 0, 0},        // black: hue undefined
        {0.5, 0.5, 0.5, 0, 0, 0.5}, // grey: no hue
        {0, 1, 0, 120, 1, 1},       {0, 0, 1, 240, 1, 1},
        {1, 0, 1, 300, 1, 1}, // red ties with blue: the red formula, made positive
        {1, 1, 0, 60, 1, 1},
    };
    for (const auto &c : cases) {
        // 99 is outside the expected results, so an output left unwritten fails the comparison.
        double h = 99, s = 99, v = 99;
        convertRGBToHSV(c.r, c.g, c.b, h, s, v);
        EXPECT_DOUBLE_EQ(h, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_DOUBLE_EQ(s, c.sat);
        EXPECT_DOUBLE_EQ(v, c.val);
    }
}

TEST(ColourModels, HsvToRgbCoversTheSectorsAndLeavesOutOfRangeHuesAlone) {
    double r = 0, g = 0, b = 0;
    convertHSVToRGB(360, 1, 1, r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(1.0, 0.0, 0.0)); // hue 360 is hue 0
    convertHSVToRGB(180, 1, 0.5, r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(0.0, 0.5, 0.5));
    convertHSVToRGB(30, 0, 0.25, r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(0.25, 0.25, 0.25));
    for (const double hue : {-10.0, 420.0}) {
        // These values are put back for each hue because the conversion must leave its outputs
        // untouched when the hue is below 0 or above 360.
        r = 0.1, g = 0.2, b = 0.3;
        convertHSVToRGB(hue, 1, 1, r, g, b);
        EXPECT_EQ(std::tuple(r, g, b), std::tuple(0.1, 0.2, 0.3)) << hue;
    }
    // Round trip of every sector's middle colour.
    for (int sector = 0; sector < 6; ++sector) {
        double h = 0, s = 0, v = 0;
        // Saturation 0.5 and value 0.8 put the components at 0.8, 0.6 and 0.4. With no ties
        // between them, the way back depends on picking the right largest component.
        convertHSVToRGB(sector * 60 + 30, 0.5, 0.8, r, g, b);
        convertRGBToHSV(r, g, b, h, s, v);
        EXPECT_NEAR(h, sector * 60 + 30, 1e-9);
        EXPECT_NEAR(s, 0.5, 1e-12);
        EXPECT_NEAR(v, 0.8, 1e-12);
    }
}

TEST(ColourModels, CmykIsDividedByWhatTheKeyLeavesAndConvertsBack) {
    double c = 0, m = 0, y = 0, k = 0;
    // The key is 1 - 0.8 = 0.2, leaving 0.8 to divide by: magenta is (1 - 0.4 - 0.2) / 0.8 = 0.5
    // and yellow (1 - 0.2 - 0.2) / 0.8 = 0.75.
    convertRGBToCMYK(0.8, 0.4, 0.2, c, m, y, k);
    EXPECT_NEAR(c, 0, 1e-12);
    EXPECT_NEAR(m, 0.5, 1e-12);
    EXPECT_NEAR(y, 0.75, 1e-12);
    EXPECT_NEAR(k, 0.2, 1e-12);
    double r = 0, g = 0, b = 0;
    convertCMYKToRGB(c, m, y, k, r, g, b);
    EXPECT_NEAR(r, 0.8, 1e-12);
    EXPECT_NEAR(g, 0.4, 1e-12);
    EXPECT_NEAR(b, 0.2, 1e-12);
    // Black: the key alone, no division by zero.
    c = m = y = 0.5;
    // The inks enter as 0.5, so the zeros expected below must be written by the call and cannot be
    // left over.
    convertRGBToCMYK(0, 0, 0, c, m, y, k);
    EXPECT_EQ(std::tuple(c, m, y, k), std::tuple(0.0, 0.0, 0.0, 1.0));
}

TEST(ColourModels, HexTextIsRedGreenBlue) {
    struct Case {
        const char *hex;
        int32_t color;
    };
    // Pairs are read from the left as red, green, blue, and a missing pair counts as 0: "FF" is
    // red alone and "00FF" is green alone. Text with no hex digits, such as "ZZ", also gives 0.
    const Case toColor[] = {
        {"FF8000", 0x0080FF}, {"FF", 255},        {"ZZ0000", 0},  {"", 0},
        {"ffffff", 0xFFFFFF}, {"00FF", 0x00FF00}, {"0000FG", 15}, // blue "FG" is read up to the G
    };
    for (const auto &c : toColor)
        EXPECT_EQ(convertHexToColor(QString::fromLatin1(c.hex)), c.color) << c.hex;
    EXPECT_EQ(convertColorToHex(0x0080FF), QStringLiteral("FF8000"));
    EXPECT_EQ(convertColorToHex(15 | 10 << 8 | 5 << 16), QStringLiteral("0F0A05"));
    EXPECT_EQ(convertColorToHex(0), QStringLiteral("000000"));
}

TEST(GradientVertices, ChannelsAreComponentTimes256AsSigned16Bit) {
    // 200 * 256 = 51200 does not fit a signed 16-bit number, so the same bits read as 51200 -
    // 65536 = -14336. The change of sign comes between 127 and 128.
    EXPECT_EQ(toColor16(200), -14336);
    EXPECT_EQ(toColor16(127), 32512);
    EXPECT_EQ(toColor16(128), -32768);
    EXPECT_EQ(toColor16(255), -256);
    int32_t r = 0, g = 0, b = 0;
    splitColor(0x123456, r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(0x56, 0x34, 0x12));
}

// Which vertices carry the end colour, by gradient type (corners listed by index).
TEST(GradientVertices, EachTypePutsTheEndColourWhereItsPictureShowsIt) {
    // Black and white differ in every channel, so reading red alone is enough to tell which end
    // colour a vertex has.
    const int32_t start = 0x000000, end = 0xFFFFFF;
    struct Case {
        int type;
        const char *ends; // one letter per vertex: E end colour, S start colour
    };
    const Case cases[] = {{0, "SEES"},  {1, "SEES"}, {2, "SESSES"}, {3, "SSESSE"},
                          {4, "SSSSE"}, {5, "SESE"}, {6, "ESES"},   {7, "SSES"},
                          {8, "SSSE"},  {9, "SESS"}, {10, "ESSS"}};
    for (const auto &c : cases) {
        std::vector<modColorGraphics::GradientVertex> v(getGradientVertexCount(c.type));
        // This must stop the test on a mismatch, as the loop below uses the vertex index to read
        // the letters.
        ASSERT_EQ(v.size(), strlen(c.ends)) << c.type;
        ASSERT_TRUE(computeGradientVertices(v, 0, 0, 100, 50, start, end, c.type));
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_EQ(v[i].red, c.ends[i] == 'E' ? toColor16(255) : 0) << c.type << " " << i;
    }
}

TEST(GradientVertices, MidpointsRoundHalfToEven) {
    std::vector<modColorGraphics::GradientVertex> v(6);
    // Type 2 has its midpoint in x and type 3 in y. The two cases are needed together: rounding
    // halves up would turn 50.5 into 51, and cutting the fraction off would turn 51.5 into 51.
    ASSERT_TRUE(computeGradientVertices(v, 0, 0, 101, 20, 0, 0xFF, 2));
    EXPECT_EQ(v[1].x, 50); // 50.5 goes to the even 50
    EXPECT_EQ(v[4].x, 50);
    ASSERT_TRUE(computeGradientVertices(v, 0, 0, 20, 103, 0, 0xFF, 3));
    EXPECT_EQ(v[2].y, 52); // 51.5 goes to 52
}

TEST(GradientVertices, CountsAndMeshesPerType) {
    for (int type = 0; type <= 10; ++type) {
        const int vertices = getGradientVertexCount(type);
        std::vector<TriangleMesh> tri;
        std::vector<RectangleMesh> rect;
        // The vectors are passed in empty, so the setters size them to suit the type.
        setTriangleMeshes(tri, type);
        setRectangleMeshes(rect, type);
        EXPECT_EQ(vertices, type == 2 || type == 3 ? 6 : type == 4 ? 5 : 4);
        EXPECT_EQ(static_cast<int>(tri.size()), type >= 2 && type <= 4 ? 4 : 2);
        EXPECT_EQ(static_cast<int>(rect.size()), type == 2 || type == 3 ? 2 : 1);
        // A mesh index at or past the vertex count would refer to a vertex that the fill does not
        // have.
        for (const auto &t : tri)
            for (const int i : {t.v1, t.v2, t.v3}) EXPECT_LT(i, vertices);
    }
    // These are the nearest values outside the valid types 0 to 10; a count of 0 marks them as
    // unknown.
    for (const int bad : {-1, 11}) {
        EXPECT_EQ(getGradientVertexCount(bad), 0);
        EXPECT_EQ(getTriangleMeshCount(bad), 0);
        EXPECT_EQ(getRectangleMeshCount(bad), 0);
    }
}
} // namespace
