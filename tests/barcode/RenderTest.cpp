// Bars and human-readable text drawn through the graphics layer onto a picture box.
#include "BarcodeTestSupport.h"

#include "barcode/modBarcode.h"
#include "platform/devices/PictureBox.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace bctest;
using modBarcode::TextPoint;

namespace {
// A picture one pixel a mil, white; mil x falls on pixel x (see drawStream).
struct Picture {
    Picture(int width, int height) : box(width, height, 1000) {
        box.setUserScale(0.5, 0.5, width, height);
    }
    bool dark(int x, int y) { return qGray(box.picture().pixel(x, y)) < 128; }
    // The dark pixels' bounding rectangle.
    QRect darkArea() {
        QRect area;
        const QImage img = box.picture();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) area |= QRect(x, y, 1, 1);
        return area;
    }
    devices::PictureBox box;
};
// Text of 3 points: about 42 mils from the top of "g" to the bottom of "M".
BarProps smallText() {
    BarProps properties;
    properties.text.fontSize = 3;
    properties.text.textHeight = 42;
    return properties;
}
} // namespace

namespace modBarcode {
void PrintTo(const TextPoint &p, std::ostream *os) {
    *os << "(" << p.x << ", " << p.y << ") at " << p.angle;
}
void PrintTo(const DeviceBar &b, std::ostream *os) {
    *os << "[" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}
} // namespace modBarcode

TEST(RenderBarStream, BarsCoverTheirWholeWidthOnTheDevice) {
    Picture picture(200, 100);
    BarProps properties;
    ASSERT_TRUE(modBarcode::renderBarStream(&picture.box, 0, 0, 200, 100, "1110111", 10, 10, 89, 10,
                                            properties));
    // Bars 10..39 and 50..79, rows 10..89, edges included.
    for (int x : {10, 39, 50, 79}) EXPECT_TRUE(picture.dark(x, 50)) << x;
    for (int x : {9, 40, 49, 80}) EXPECT_FALSE(picture.dark(x, 50)) << x;
    EXPECT_TRUE(picture.dark(20, 10));
    EXPECT_TRUE(picture.dark(20, 89));
    EXPECT_FALSE(picture.dark(20, 9));
    EXPECT_FALSE(picture.dark(20, 90));
}

TEST(RenderBarStream, RunsOfSpacesStepByTheirModulesOnTheDevice) {
    // Ten pixels a module from pixel 10; bars across from 10 to 89 (device edges 10 and 90).
    // Spaces alone and in runs of two, three and four, the last ones after the final bar.
    Picture picture(200, 100);
    using modBarcode::DeviceBar;
    struct Case {
        int orientation;
        std::vector<DeviceBar> bars;
    };
    const Case cases[] = {
        {0, {{10, 10, 20, 90}, {40, 10, 60, 90}, {90, 10, 110, 90}, {120, 10, 130, 90}}},
        // Half a turn: from the box's right edge (pixel 201) leftwards, across from the bottom
        // (pixels 11 to 90).
        {2, {{181, 11, 191, 91}, {141, 11, 161, 91}, {91, 11, 111, 91}, {71, 11, 81, 91}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modBarcode::getDeviceBars(&picture.box, 0, 0, 200, 100, "1001100011010000", 10,
                                            10, 89, 10, 0, 0, 1, c.orientation),
                  c.bars)
            << c.orientation;
}

TEST(RenderBarStream, PostnetBarsStepByTheirPitchAndLongRunsMakeOneBar) {
    // Ten pixels a module from pixel 10. A POSTNET bar steps by its module and 25 mils, a short
    // one ("3") 50 mils high and a tall one ("4") 125 above the bars' bottom (189); a run of
    // seventeen modules is one bar; an extended bar ("2") reaches half the text's 40 mils below.
    Picture picture(400, 250);
    using modBarcode::DeviceBar;
    struct Case {
        const char *stream;
        std::vector<DeviceBar> bars;
    };
    const Case cases[] = {
        {"3040", {{10, 139, 20, 190}, {55, 64, 65, 190}}},
        {"1111111111111111102", {{10, 10, 180, 190}, {190, 10, 200, 210}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modBarcode::getDeviceBars(&picture.box, 0, 0, 400, 250, c.stream, 10, 10, 189, 10,
                                            0, 40, 1, 0),
                  c.bars)
            << c.stream;
}

TEST(RenderBarStream, TurnedBarsLandInTheTurnedBox) {
    // A box 200 wide and 100 high turned by 90 degrees stands 100 wide and 200 high; the first
    // bar (10..39 along, 10..89 across) runs from bottom to top.
    Picture picture(101, 201);
    BarProps properties;
    properties.angle = 90;
    ASSERT_TRUE(modBarcode::renderBarStream(&picture.box, 0, 0, 200, 100, "111", 10, 10, 89, 10,
                                            properties));
    EXPECT_EQ(picture.darkArea(), QRect(QPoint(10, 161), QPoint(89, 190)));
}

TEST(RenderBarStream, EmptyStreamDrawsNothing) {
    Picture picture(50, 50);
    BarProps properties;
    EXPECT_TRUE(
        modBarcode::renderBarStream(&picture.box, 0, 0, 50, 50, "", 0, 10, 40, 0, properties));
    EXPECT_TRUE(picture.darkArea().isEmpty());
    EXPECT_FALSE(modBarcode::renderBarStream(nullptr, 0, 0, 50, 50, "1", 0, 10, 40, 0, properties));
}

TEST(HRTextPlacement, AlignmentCellsAndTurns) {
    EXPECT_EQ(modBarcode::getTextTop(1, 500, 35), 465);
    EXPECT_EQ(modBarcode::getTextTop(0, 500, 35), 0);
    EXPECT_EQ(modBarcode::getAlignedTextX(0, 20, 100, 37.4), 20);
    EXPECT_EQ(modBarcode::getAlignedTextX(2, 20, 100, 37.5), 82);
    // Wider than its area: starts left of it by half the excess, truncated toward zero.
    EXPECT_EQ(modBarcode::getCenteredTextX(0, 100, 105), -2);
    EXPECT_EQ(modBarcode::getCenteredTextX(10, 100, 40), 40);
    // Five characters in 100 mils: cells of 20; in 99 mils cells of 19, 4 mils left free.
    const std::vector<double> widths(5, 10.0);
    EXPECT_EQ(modBarcode::getJustifiedTextXs(0, 100, widths),
              (std::vector<int32_t>{5, 25, 45, 65, 85}));
    EXPECT_EQ(modBarcode::getJustifiedTextXs(0, 99, widths),
              (std::vector<int32_t>{4, 23, 42, 61, 80}));
    EXPECT_TRUE(modBarcode::getJustifiedTextXs(0, 99, {}).empty());
    EXPECT_EQ(modBarcode::rotateTextPoint(0, 0, 800, 500, 10, 0, 1), (TextPoint{0, 790, 90}));
    EXPECT_EQ(modBarcode::rotateTextPoint(100, 200, 800, 500, 10, 20, 0), (TextPoint{110, 220, 0}));
    EXPECT_EQ(modBarcode::rotateTextPoint(100, 200, 800, 500, 10, 20, 2),
              (TextPoint{890, 680, 180}));
    EXPECT_EQ(modBarcode::rotateTextPoint(100, 200, 800, 500, 10, 20, 3),
              (TextPoint{580, 210, 270}));
}

TEST(HRText, DrawnInTheTextBandOfTheBox) {
    const BarProps properties = smallText();
    for (int placement : {0, 1}) {
        Picture picture(401, 201);
        ASSERT_TRUE(modBarcode::renderHRText(&picture.box, 0, 0, 400, 200, 1, placement, 100, 200,
                                             "12345", properties));
        const QRect area = picture.darkArea();
        ASSERT_FALSE(area.isEmpty());
        if (placement == 1)
            EXPECT_GE(area.top(), 158);
        else
            EXPECT_LE(area.bottom(), 42);
        // Centred on the area 100..299.
        EXPECT_NEAR(area.center().x(), 200, 4);
    }
}

TEST(HRText, TurnedWithTheBarcode) {
    BarProps properties = smallText();
    properties.angle = 90;
    // Box 400 x 200 turned: 200 wide, 400 high; text at the bottom band becomes the right band.
    Picture picture(201, 401);
    ASSERT_TRUE(
        modBarcode::renderHRText(&picture.box, 0, 0, 400, 200, 0, 1, 0, 400, "12345", properties));
    const QRect area = picture.darkArea();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_GE(area.left(), 158);
    EXPECT_GT(area.height(), area.width()); // the text runs upwards
    EXPECT_GE(area.bottom(), 380);          // starting at the bottom (left-aligned)
}

TEST(HRText, JustifiedAndOtherAlignments) {
    const BarProps properties = smallText();
    Picture picture(401, 201);
    EXPECT_FALSE(
        modBarcode::renderHRText(&picture.box, 0, 0, 400, 200, 4, 1, 0, 400, "12", properties));
    EXPECT_FALSE(
        modBarcode::renderHRText(&picture.box, 0, 0, 400, 200, 3, 1, 0, 400, "", properties));
    EXPECT_TRUE(picture.darkArea().isEmpty());
    ASSERT_TRUE(
        modBarcode::renderHRText(&picture.box, 0, 0, 400, 200, 3, 1, 0, 400, "1111", properties));
    // Four characters in cells of 100: the ink spreads over the whole area.
    const QRect area = picture.darkArea();
    EXPECT_LT(area.left(), 100);
    EXPECT_GT(area.right(), 300);
}

TEST(HRText, TokenIsCentredAndLeavesTheTransparencyAsItWas) {
    const BarProps properties = smallText();
    for (bool transparent : {true, false}) {
        Picture picture(401, 201);
        picture.box.setFontTransparent(transparent);
        ASSERT_TRUE(
            modBarcode::printTokenOnBarcode(&picture.box, 0, 0, "Token", 400, 200, properties));
        EXPECT_EQ(picture.box.fontTransparent(), transparent);
        const QRect area = picture.darkArea();
        EXPECT_NEAR(area.center().x(), 200, 4);
        EXPECT_NEAR(area.center().y(), 100, 10);
    }
}

TEST(HRText, JustifiedCharactersStandWhereEachDrawnAloneStands) {
    // Justified text is drawn as one run when it can be (upright, on a picture, without a
    // background): every character must land on the pixels it covers drawn on its own.
    struct Case {
        const char *what;
        int dpi;
        int32_t x, y; // the box's corner in mils
        float fontSize;
        QString text;
        double angle;
        bool transparent;
    };
    const Case cases[] = {
        {"EAN digits", 300, 100, 100, 8, "5901234123457", 0, true},
        {"large letters", 300, 50, 40, 14, "AWgMjQ", 0, true},
        {"over the left edge", 300, -180, 100, 10, "0123456789", 0, true},
        {"over the right and bottom edges", 300, 600, 300, 12, "8675309", 0, true},
        {"203 dpi", 203, 100, 100, 8, "0123456789", 0, true},
        {"600 dpi", 600, 100, 100, 6, "4006381333931", 0, true},
        {"on a background", 300, 100, 100, 8, "5901234123457", 0, false},
        {"turned half round", 300, 100, 100, 8, "5901234123457", 180, true},
    };
    const int32_t width = 900, height = 600; // the box in mils
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        BarProps properties;
        properties.text.fontSize = k.fontSize;
        properties.angle = k.angle;
        const auto picture = [&] {
            auto box = std::make_unique<devices::PictureBox>(k.dpi * 5 / 4, k.dpi, k.dpi);
            box->setUserScale(0, 0, 1250, 1000);
            box->setFontTransparent(k.transparent);
            return box;
        };
        auto got = picture();
        ASSERT_TRUE(modBarcode::renderHRText(got.get(), k.x, k.y, width, height, 3, 1, 40, 820,
                                             k.text, properties));
        // Each character alone, at the x the justification gives it.
        auto expected = picture();
        expected->setFontName(properties.text.getFontName());
        std::vector<double> widths;
        for (QChar c : k.text) widths.push_back(expected->textWidth(QString(c)));
        const std::vector<int32_t> xs = modBarcode::getJustifiedTextXs(40, 820, widths);
        const int32_t top = modBarcode::getTextTop(1, height, properties.text.textHeight);
        for (qsizetype i = 0; i < k.text.size(); ++i)
            ASSERT_TRUE(modBarcode::drawTextAt(expected.get(), k.x, k.y, xs[size_t(i)], top,
                                               QString(k.text.at(i)), width, height, properties));
        EXPECT_TRUE(got->picture() == expected->picture());
        EXPECT_NE(got->picture(), picture()->picture()); // something was drawn
    }
}
