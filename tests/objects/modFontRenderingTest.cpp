#include "TestSupport.h"
#include "TextFixtures.h"

#include "graphics/clsPreciseRect.h"
#include "objects/clsRTFCtrlPts.h"
#include "objects/modFontRendering.h"
#include "objects/modRTB.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace texttest;

namespace {
struct Corners {
    QPoint p1, p2, p3, p4;
    bool operator==(const Corners &) const = default;
};

Corners cornersOf(const clsRTFCtrlPts &c) {
    auto q = [](const std::shared_ptr<clsPoint> &p) { return QPoint(p->getX(), p->getY()); };
    return {q(c.getP1()), q(c.getP2()), q(c.getP3()), q(c.getP4())};
}

std::ostream &operator<<(std::ostream &os, const Corners &c) {
    for (const QPoint &p : {c.p1, c.p2, c.p3, c.p4}) os << "(" << p.x() << ", " << p.y() << ") ";
    return os;
}
} // namespace

TEST(modFontRendering, MixedFormatsGoToTheMultiFormatRenderer) {
    FakeTextMetrics metrics;
    MilsDevice device;
    // The multi-format measure starts its height at 1, which tells the two renderers apart.
    struct Case {
        const char *body;
        int32_t height;
    };
    const Case cases[] = {
        {"AB\\par\\qc CD", 400},            // one format, paragraphs aligned differently
        {"A\\ul B\\ulnone C", 201},         // one character differs only in underline
        {"A\\cf1 B\\cf0 C", 201},           // ...or only in colour
        {"A\\fs22 B\\fs20 C", 1 + 20 * 11}, // ...or in size
    };
    for (const Case &c : cases) {
        richtext::RichTextBox b = box(rtf(QString::fromLatin1(c.body)));
        int32_t w = 0, h = 0;
        ASSERT_TRUE(modFontRendering::measureText(&device.picture, &b, 0, 1.0, w, h)) << c.body;
        EXPECT_EQ(h, c.height) << c.body;
    }
    // No box counts as one format.
    int32_t w = 0, h = 0;
    modFontRendering::measureText(&device.picture, nullptr, 0, 1.0, w, h);
    EXPECT_EQ(h, 0);
    // An empty box draws nothing.
    richtext::RichTextBox empty = box(rtf(""));
    EXPECT_TRUE(modFontRendering::drawText(&device.picture, 0, 0, &empty, 0, 0, 1.0));
    EXPECT_TRUE(metrics.drawn.empty());
}

TEST(modFontRendering, CornersTurnAboutTheRectanglesCentre) {
    // A rectangle of 1000 x 200 with inclusive edges: the centre is (499.5, 99.5).
    struct Case {
        double angle;
        Corners corners;
    };
    const Case cases[] = {
        {0, {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}},
        {90, {{400, 600}, {400, -400}, {600, -400}, {600, 600}}}, // top-left now bottom-left
        {450.4, {{400, 600}, {400, -400}, {600, -400}, {600, 600}}},
        {180, {{1000, 200}, {0, 200}, {0, 0}, {1000, 0}}},
        {-90, {{600, -400}, {600, 600}, {400, 600}, {400, -400}}},
        {270, {{600, -400}, {600, 600}, {400, 600}, {400, -400}}},
    };
    for (const Case &c : cases) {
        clsRTFCtrlPts points;
        modFontRendering::setRotatedCorners(clsPreciseRect(0, 0, 1000, 200), c.angle, points);
        EXPECT_EQ(cornersOf(points), c.corners) << c.angle;
    }
    EXPECT_EQ(modFontRendering::rotatePoint(std::numbers::pi / 2, 10, 0), QPoint(0, 10));
}

TEST(modFontRendering, FontsAndWidthsOfFontDescriptions) {
    MilsDevice device;
    StdFont font;
    font.Size = 0;
    EXPECT_EQ(modFontRendering::createLogFont(font, &device.picture).height, 0);
    richtext::RichTextBox b = box(rtf("\\fs1 x"));
    modRTB::selectCharacter(&b, 0);
    EXPECT_EQ(modRTB::getSelectionLogFont(&b, &device.picture).height, -1); // at least a pixel

    font.Size = 12;
    font.Bold = true;
    const gdi::LogFont f = modFontRendering::createLogFont(font, &device.picture);
    EXPECT_EQ(f.height, -16);
    EXPECT_EQ(f.weight, 700);
    EXPECT_FALSE(f.strikeOut);
    EXPECT_EQ(f.faceName, QStringLiteral("Arial"));

    // A tab after "A" reaches the next 500-mil stop, with the device's own fonts as well.
    const double a = modFontRendering::getTextWidth(&device.picture, font, "A");
    ASSERT_GT(a, 0);
    ASSERT_LT(a, 500);
    EXPECT_EQ(modFontRendering::getTextWidth(&device.picture, font, "A\t"), 500);
    EXPECT_EQ(modFontRendering::getTextWidth(nullptr, font, "A"), 0);
    EXPECT_GT(modFontRendering::getTextHeight(&device.picture, font, "A"), 0);
}
