// The layout of two-dimensional symbols in their barcode's box: sizes in modules and mils in
// fixed and automatic mode, and the drawing of start pattern, grid and stop pattern.
#include "Barcode2dTestSupport.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode2d.h"
#include "platform/devices/PictureBox.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace bctest;
using namespace modBarcode2d;

namespace {
Barcode2dProps grid(int rows, int columns, double moduleWidth = 15) {
    Barcode2dProps p;
    p.rows = rows;
    p.columns = columns;
    p.moduleWidth = moduleWidth;
    return p;
}

bool isDark(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}
// Dark pixels in the rectangle (right and bottom exclusive).
int darkIn(const QImage &image, int x1, int y1, int x2, int y2) {
    int dark = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) dark += isDark(image, x, y);
    return dark;
}

// A PDF417 symbology whose start pattern has no width, and a Data Matrix one whose tokens have
// a render type no barcode knows.
struct NoStartPdf417 : clsBarcode2dPdf417 {
    int32_t getStartCodewordLenInModules() const override { return 0; }
};
struct UnknownRenderType : clsBarcode2dDataMatrix {
    int32_t getBarcodeRenderType() const override { return 2; }
};
} // namespace

TEST(Barcode2dLayout, SymbolSizesFollowTheGridAndTheModuleGeometry) {
    clsBarcode2dPdf417 pdf;
    clsBarcode2dDataMatrix dm;
    clsBarcode2dPdf417 truncated;
    truncated.setTruncated(true);
    Barcode2dProps automatic = grid(3, 2, 19);
    automatic.dimensionsOption = 1;
    automatic.rowHeight = 71;
    const Barcode2dProps fixedDm = [] {
        Barcode2dProps p = grid(10, 10, 30);
        p.rowHeightInModules = 1;
        return p;
    }();
    const struct {
        const char *what;
        const IBarcode2dSymbology &symbology;
        Barcode2dProps props;
        int widthModules, heightModules;
        double width, height;
    } cases[] = {
        // The default data: 12 rows of 1 column, 4 + 17 + 3 x 17 + 18 modules across.
        {"default PDF417", pdf, grid(12, 1), 90, 40, 1350, 600},
        {"3 x 2 PDF417", pdf, grid(3, 2), 107, 13, 1605, 195},
        {"automatic PDF417", pdf, automatic, 107, 7, 2033, 497},
        {"truncated PDF417", truncated, grid(3, 2), 89, 13, 1335, 195},
        {"10 x 10 Data Matrix", dm, fixedDm, 14, 14, 420, 420},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(calculateWidthInModules(c.props, c.symbology, true), c.widthModules) << c.what;
        EXPECT_EQ(calculateHeightInModules(c.props, c.symbology, true), c.heightModules) << c.what;
        EXPECT_DOUBLE_EQ(calculateWidth(c.props, c.symbology), c.width) << c.what;
        EXPECT_DOUBLE_EQ(calculateHeight(c.props, c.symbology), c.height) << c.what;
        const int quiet = 2 * c.props.quietZone;
        EXPECT_DOUBLE_EQ(calculateSymbolWidth(c.props, c.symbology),
                         c.width - quiet * c.props.moduleWidth)
            << c.what;
        EXPECT_DOUBLE_EQ(calculateSymbolHeight(c.props, c.symbology),
                         c.height - quiet * c.props.getRowHeight())
            << c.what;
    }
}

TEST(Barcode2dLayout, StartAndStopPatternsSpanTheRowsInsideTheQuietZone) {
    clsBarcode2dPdf417 pdf;
    const Drawn2d d = drawSymbol2d(pdf, "12345", 2, 0, 3);
    ASSERT_TRUE(d.drawn);
    // Quiet zone 4 modules of 2 mils; 12 rows of 6 mils; start bar 8 modules, stop's last 2.
    const int top = 8, bottom = 8 + 72, left = 8, right = 8 + 2 * (17 + 3 * 17 + 18);
    EXPECT_EQ(darkIn(d.image, left, top, left + 16, bottom), 16 * 72);
    EXPECT_EQ(darkIn(d.image, right - 2, top, right, bottom), 2 * 72);
    EXPECT_EQ(darkIn(d.image, 0, 0, d.image.width(), top), 0);
    EXPECT_EQ(darkIn(d.image, 0, bottom, d.image.width(), d.image.height()), 0);
    EXPECT_EQ(darkIn(d.image, 0, 0, left, d.image.height()), 0);
    EXPECT_EQ(darkIn(d.image, right, 0, d.image.width(), d.image.height()), 0);

    // Turned a quarter counter-clockwise the start pattern lies along the bottom.
    const Drawn2d turned = drawSymbol2d(pdf, "12345", 2, 0, 3, 1);
    ASSERT_TRUE(turned.drawn);
    const int w = turned.image.height() - 1; // the symbol's Width
    EXPECT_EQ(darkIn(turned.image, top, w - left - 16, bottom, w - left), 16 * 72);
    EXPECT_EQ(darkIn(turned.image, top, w - right, bottom, w - right + 2), 2 * 72);
}

TEST(Barcode2dLayout, TruncatedSymbolsHaveNoStopPattern) {
    clsBarcode2dPdf417 pdf;
    pdf.setTruncated(true);
    const Drawn2d d = drawSymbol2d(pdf, "12345", 2, 0, 3);
    ASSERT_TRUE(d.drawn);
    EXPECT_EQ(d.props.width, 2 * (8 + 17 + 3 * 17));
}

TEST(Barcode2dLayout, ModuleTextsAreDrawnTokenByToken) {
    clsBarcode2dPdf417 pdf;
    const Drawn2d d = drawSymbol2d(pdf, "12345", 2, 0, 3);
    ASSERT_TRUE(d.drawn);
    const Barcode2dProps &p = d.props;
    const auto draw = [&p](const IBarcode2dSymbology &symbology, const QString &text, bool &ok) {
        devices::PictureBox picture(p.width + 1, p.height + 1, 1000);
        picture.setUserScale(0.5, 0.5, p.width + 1, p.height + 1);
        ok = drawSymbol(&picture, p, symbology, text);
        return picture.picture();
    };
    bool ok = false;
    // A trailing blank draws the same symbol.
    EXPECT_EQ(draw(pdf, d.moduleText.chopped(1), ok), d.image);
    EXPECT_TRUE(ok);
    // A missing token stops the drawing there: the stop pattern stays light.
    const QString short_ = d.moduleText.left(d.moduleText.lastIndexOf(u' ', -2) + 1);
    const QImage partial = draw(pdf, short_, ok);
    EXPECT_FALSE(ok);
    const int right = 8 + 2 * (17 + 3 * 17 + 18);
    EXPECT_EQ(darkIn(partial, right - 2, 8, right, 80), 0);
    EXPECT_EQ(darkIn(partial, 8, 8, 42, 80), 22 * 72); // the start pattern came first
    draw(pdf, QString(), ok);
    EXPECT_FALSE(ok);
    // No start pattern where its width is 0, though it is drawn separately.
    NoStartPdf417 noStart;
    const QImage without = draw(noStart, d.moduleText, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(darkIn(without, 8, 8, 10, 80), darkIn(d.image, 42, 8, 44, 80));

    // A render type no barcode knows paints nothing but succeeds.
    UnknownRenderType unknown;
    Barcode2dProps q = p;
    q.rows = q.columns = 10;
    q.rowHeightInModules = 1;
    devices::PictureBox picture(300, 300, 1000);
    EXPECT_TRUE(drawSymbol(&picture, q, unknown, QStringLiteral("1 ").repeated(100)));
    EXPECT_EQ(darkIn(picture.picture(), 0, 0, 300, 300), 0);
}

TEST(Barcode2dLayout, ShortTokensLeaveTheRestOfTheirPlaceLight) {
    // Every token a single bar two modules wide: each still takes 17 modules, the other 15 light.
    clsBarcode2dPdf417 pdf;
    Barcode2dProps p = grid(3, 1, 2);
    p.quietZone = 0;
    p.width = int(calculateWidth(p, pdf));
    p.height = int(calculateHeight(p, pdf));
    devices::PictureBox picture(p.width + 1, p.height + 1, 1000);
    picture.setUserScale(0.5, 0.5, p.width + 1, p.height + 1);
    ASSERT_TRUE(drawSymbol(&picture, p, pdf, QStringLiteral("2 ").repeated(9)));
    const QImage image = picture.picture();
    const int rowHeight = 2 * 3;
    for (int token = 0; token < 3; ++token) {
        const int x = 2 * 17 * (token + 1); // after the start pattern
        EXPECT_EQ(darkIn(image, x, 0, x + 4, 3 * rowHeight), 4 * 3 * rowHeight) << token;
        EXPECT_EQ(darkIn(image, x + 4, 0, x + 34, 3 * rowHeight), 0) << token;
    }
}
