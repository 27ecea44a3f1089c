// The device-context wrappers: what they draw and what they put back.
#include "TestSupport.h"
#include "graphics/modGDI.h"
#include "platform/devices/PictureBox.h"

#include <gtest/gtest.h>

using namespace modGDI;

namespace {
// Callers pass negative heights, which in GDI ask for the height of the characters themselves; the
// whole line comes out taller, as the extent test checks with more than 20 for -20.
gdi::LogFont arial(int height) {
    gdi::LogFont f;
    f.height = height;
    f.faceName = QStringLiteral("Arial");
    return f;
}
// Unites a 1 x 1 rectangle for each pixel that is not white, which gives the bounding box of the
// ink. A blank picture gives a null rectangle. QRect's right() and bottom() are the last inked
// column and row, not one past them.
QRect inked(devices::PictureBox &pic) {
    const QImage img = pic.picture();
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
    return r;
}
} // namespace

TEST(GdiWrappers, DashedWideLineWithSquareCapsAndThePenPutBack) {
    devices::PictureBox pic(200, 40);
    gdi::Dc &dc = pic.dc();
    // Style, width and colour all differ from the pen the line needs, so a pen left behind by the
    // wrapper would show in the comparison.
    const gdi::Pen before{gdi::PS_DOT, 1, gdi::rgb(1, 1, 1)};
    dc.selectPen(before);
    ASSERT_TRUE(gdiDrawLine(&dc, 20, 20, 180, 20, gdi::PS_DASH, 10, 0, 256));
    EXPECT_EQ(dc.pen(), before);
    const QImage img = pic.picture();
    // Ten rows thick; dashes of 60 pixels with gaps of 20 along the line.
    EXPECT_EQ(inked(pic).height(), 10);
    EXPECT_EQ(img.pixel(25, 20) & 0xFFFFFF, 0u);
    // Counted from x = 20, the first dash ends at 80 and the gap at 100, so x = 90 falls in the
    // gap and x = 105 in the second dash.
    EXPECT_EQ(img.pixel(90, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(105, 20) & 0xFFFFFF, 0u);
    // Solid: square caps reach five pixels past both ends.
    pic.cls();
    ASSERT_TRUE(gdiDrawLine(&dc, 20, 20, 180, 20, gdi::PS_SOLID, 10, 0, 256));
    // The line is 160 pixels long and gains 5 at each end, so it covers 170 columns from x = 15.
    // Its 10 rows are centred on y = 20 and run from 15 to 24.
    EXPECT_EQ(inked(pic), QRect(15, 15, 170, 10));
}

TEST(GdiWrappers, TextExtentOfEmptyTextAndOfANarrowerFont) {
    devices::PictureBox pic(10, 10);
    gdi::Dc &dc = pic.dc();
    // Empty text has no width but still reports the full line height, the same as text with
    // ascenders and descenders, so callers can space blank lines.
    const QSize empty = gdiGetTextExtent(&dc, arial(-20), 1, QString());
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), gdiGetTextExtent(&dc, arial(-20), 1, QStringLiteral("gM")).height());
    EXPECT_GT(empty.height(), 20);
    EXPECT_LT(gdiGetTextExtent(&dc, arial(-20), 0.5, QStringLiteral("Label")).width(),
              gdiGetTextExtent(&dc, arial(-20), 1, QStringLiteral("Label")).width());
    const gdi::TextMetrics m = gdiGetTextMetrics(&dc, arial(-20));
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_FALSE(dc.font() == arial(-20)); // the context's own font is back
}

TEST(GdiWrappers, TextOutPutsBackFontAlignmentModeAndExtraButKeepsTheColour) {
    devices::PictureBox pic(200, 200);
    gdi::Dc &dc = pic.dc();
    const gdi::LogFont own = dc.font();
    // Alignment and background mode are set to something other than what the call below asks for,
    // so the checks can tell a restored value from one left behind.
    dc.setTextAlign(gdi::TA_RIGHT);
    dc.setBkMode(gdi::OPAQUE);
    dc.setTextCharacterExtra(2);
    ASSERT_TRUE(gdiTextOut(&dc, arial(-20), 100, 150, gdi::TA_LEFT, gdi::TA_BASELINE,
                           QStringLiteral("HI"), 90, 5, 1, gdi::TRANSPARENT, gdi::rgb(200, 0, 0),
                           0));
    EXPECT_EQ(dc.font(), own);
    EXPECT_EQ(dc.textAlign(), gdi::TA_RIGHT);
    EXPECT_EQ(dc.bkMode(), gdi::OPAQUE);
    EXPECT_EQ(dc.textCharacterExtra(), 2);
    EXPECT_EQ(dc.textColor(), gdi::rgb(200, 0, 0));
    // Angle 90 writes upwards from the reference point.
    const QRect r = inked(pic);
    // Turned by 90 degrees, the baseline is the vertical line x = 100 and the letters stand to its
    // left. "HI" has no descenders, so no ink crosses that line, and the text starts at y = 150
    // and runs up.
    EXPECT_LE(r.right(), 100);
    EXPECT_LE(r.bottom(), 150);
    EXPECT_GT(r.height(), r.width());

    pic.cls();
    // Two characters need three elements. With an advance of 30, the second "i" starts 30 pixels
    // after the first, so the ink must span at least 30 even though the letters themselves are
    // narrow.
    std::vector<int> widths = {0, 30, 30}; // 1-based: element 0 unused
    ASSERT_TRUE(gdiExtTextOut(&dc, arial(-20), 10, 10, gdi::TA_LEFT, gdi::TA_TOP,
                              QStringLiteral("ii"), 0, 1, gdi::TRANSPARENT, 0, widths));
    EXPECT_GE(inked(pic).width(), 30);
    // Three characters would need widths up to index 3, but the vector ends at index 2, so the
    // call is refused.
    EXPECT_FALSE(gdiExtTextOut(&dc, arial(-20), 10, 10, gdi::TA_LEFT, gdi::TA_TOP,
                               QStringLiteral("iii"), 0, 1, gdi::TRANSPARENT, 0, widths));
}

TEST(GdiWrappers, GradientWrappersCheckTheirCountsAndModes) {
    devices::PictureBox pic(20, 20);
    gdi::Dc &dc = pic.dc();
    // Each vertex holds x, y, then red, green, blue and alpha as 16-bit channels, where 0xFF00
    // gives 255. Red is at the top left, blue at the bottom right and green at the bottom left.
    std::vector<gdi::GradientVertex> v = {
        {0, 0, 0xFF00, 0, 0, 0}, {20, 20, 0, 0, 0xFF00, 0}, {0, 20, 0, 0xFF00, 0, 0}};
    // The index pair names two opposite corners, here red at the top and blue at the bottom, so
    // the first row is still pure red.
    EXPECT_TRUE(gdiGradientFillRect(&dc, v, 2, {{0, 1}}, 1, gdi::GRADIENT_FILL_RECT_V));
    EXPECT_EQ(dc.getPixel(5, 0), gdi::rgb(255, 0, 0));
    // The count claims five vertices while the vector holds three, which must be refused before
    // anything is read past its end.
    EXPECT_FALSE(gdiGradientFillRect(&dc, v, 5, {{0, 1}}, 1, gdi::GRADIENT_FILL_RECT_V));
    // A rectangle mode does not fit a triangle mesh, so the same data that succeeds on the next
    // line fails here.
    EXPECT_FALSE(gdiGradientFillTri(&dc, v, 3, {{0, 1, 2}}, 1, gdi::GRADIENT_FILL_RECT_H));
    EXPECT_TRUE(gdiGradientFillTri(&dc, v, 3, {{0, 1, 2}}, 1, gdi::GRADIENT_FILL_TRIANGLE));
    // Colours are laid out as 0x00BBGGRR, so shifting by 8 bits leaves green in the low byte.
    EXPECT_GT(int((dc.getPixel(0, 19) >> 8) & 0xFF), 200); // next to the green corner
}

// A width scale of 1 draws the font as it is: the same extent and the same pixels as the
// natural font, whatever the size and resolution rounded its average character width to.
TEST(GdiWrappers, WidthScaleOneIsTheNaturalFontOnEveryDevice) {
    struct Case {
        const char *face;
        double points;
    };
    const Case cases[] = {{"Arial", 6},  {"Arial", 8},           {"Arial", 8.25},
                          {"Arial", 10}, {"Times New Roman", 9}, {"Courier New", 11},
                          {"Arial", 24}};
    const QString text = QStringLiteral("Width scale 1 Narrow");
    for (int dpi : {96, 300, 600}) {
        for (const Case &c : cases) {
            devices::PictureBox natural(900, 120, dpi), scaled(900, 120, dpi);
            // Points become pixels at 72 points to the inch, rounded: 8.25 points give 11 pixels
            // at 96 DPI and 34 (from 34.375) at 300 DPI. The rounding varies with the device,
            // which is why several sizes and resolutions are tried.
            gdi::LogFont f = arial(-int(std::lround(c.points * dpi / 72.0)));
            f.faceName = QString::fromLatin1(c.face);
            const QString label =
                QStringLiteral("%1 %2 pt at %3 DPI").arg(c.face).arg(c.points).arg(dpi);
            natural.dc().selectFont(f);
            EXPECT_EQ(gdiGetTextExtent(&scaled.dc(), f, 1.0, text).width(),
                      natural.dc().textExtent(text).width())
                << label.toStdString();
            // The direct drawing needs the same alignment and background mode as the arguments
            // given to gdiTextOut below; otherwise the pictures would differ for reasons other
            // than the width scale.
            natural.dc().setTextAlign(gdi::TA_LEFT + gdi::TA_BASELINE);
            natural.dc().setBkMode(gdi::TRANSPARENT);
            natural.dc().textOut(10, 90, text);
            ASSERT_TRUE(gdiTextOut(&scaled.dc(), f, 10, 90, gdi::TA_LEFT, gdi::TA_BASELINE, text, 0,
                                   0, 1.0, gdi::TRANSPARENT, 0, 0));
            // Large sizes run past the picture's edges, for example 24 points at 600 DPI with a
            // height of 200 pixels. Both pictures are cut alike, and the extent check above covers
            // the full width.
            EXPECT_EQ(inked(scaled), inked(natural)) << label.toStdString();
        }
    }
}
