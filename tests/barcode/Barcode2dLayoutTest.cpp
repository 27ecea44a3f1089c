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
// A grid with its size and module width set; the other properties keep their defaults, among them
// the quiet zone of 2 modules and the rows of 3 modules that the expected sizes below build on.
Barcode2dProps grid(int rows, int columns, double moduleWidth = 15) {
    Barcode2dProps p;
    p.rows = rows;
    p.columns = columns;
    p.moduleWidth = moduleWidth;
    return p;
}

// The threshold splits the grey scale in half, so a pixel counts as dark or light and nothing
// between. The coordinates must lie inside the image, as QImage::pixel requires.
bool isDark(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}
// Dark pixels in the rectangle (right and bottom exclusive).
int darkIn(const QImage &image, int x1, int y1, int x2, int y2) {
    // Each dark pixel adds 1, so a fully dark rectangle gives its width times its height and a
    // light or empty one gives 0. The tests below compare against both extremes.
    int dark = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) dark += isDark(image, x, y);
    return dark;
}

// A PDF417 symbology whose start pattern has no width, and a Data Matrix one whose tokens have
// a render type no barcode knows.
struct NoStartPdf417 : clsBarcode2dPdf417 {
    // The class still reports a separately drawn start pattern, so only the zero width can make
    // the drawing leave it out.
    int32_t getStartCodewordLenInModules() const override { return 0; }
};
struct UnknownRenderType : clsBarcode2dDataMatrix {
    int32_t getBarcodeRenderType() const override { return 2; }
};
} // namespace

// Each size is checked three ways: in modules with the quiet zone, in mils with it, and in mils
// without it. The last is derived from the second, so the table needs no extra columns.
TEST(Barcode2dLayout, SymbolSizesFollowTheGridAndTheModuleGeometry) {
    clsBarcode2dPdf417 pdf;
    clsBarcode2dDataMatrix dm;
    clsBarcode2dPdf417 truncated;
    truncated.setTruncated(true);
    // In automatic mode a row counts as one module of its own height: 3 rows and 4 quiet modules
    // make 7, and 7 x 71 = 497. The default of 3 modules a row would give 13 instead.
    Barcode2dProps automatic = grid(3, 2, 19);
    automatic.dimensionsOption = 1;
    automatic.rowHeight = 71;
    const Barcode2dProps fixedDm = [] {
        Barcode2dProps p = grid(10, 10, 30);
        p.rowHeightInModules = 1;
        return p;
    }();
    // The table refers to the symbologies instead of copying them, since they are used through
    // their interface. They are declared above it and outlive it.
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
        // The last argument adds the quiet zone on both sides. For 3 x 2 PDF417 that is 4 + 17 + 4
        // x 17 + 18 = 107 across, as the two row indicators take a codeword's width each, and 3 x
        // 3 + 4 = 13 down.
        EXPECT_EQ(calculateWidthInModules(c.props, c.symbology, true), c.widthModules) << c.what;
        EXPECT_EQ(calculateHeightInModules(c.props, c.symbology, true), c.heightModules) << c.what;
        EXPECT_DOUBLE_EQ(calculateWidth(c.props, c.symbology), c.width) << c.what;
        EXPECT_DOUBLE_EQ(calculateHeight(c.props, c.symbology), c.height) << c.what;
        // Left and right, or top and bottom, together: the default PDF417 loses 4 x 15 = 60 mils
        // of its 1350 and keeps 1290.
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
    // Zero columns leaves the grid to the encoder, which settles on 12 rows of 1 column for this
    // data. The numbers below hold for that grid only. The picture has one pixel a mil.
    const Drawn2d d = drawSymbol2d(pdf, "12345", 2, 0, 3);
    ASSERT_TRUE(d.drawn);
    // Quiet zone 4 modules of 2 mils; 12 rows of 6 mils; start bar 8 modules, stop's last 2.
    const int top = 8, bottom = 8 + 72, left = 8, right = 8 + 2 * (17 + 3 * 17 + 18);
    // Both outer bars must be dark over the full height, without light seams between rows. The
    // four strips checked after them are the quiet zone, which must stay empty on each side.
    EXPECT_EQ(darkIn(d.image, left, top, left + 16, bottom), 16 * 72);
    EXPECT_EQ(darkIn(d.image, right - 2, top, right, bottom), 2 * 72);
    EXPECT_EQ(darkIn(d.image, 0, 0, d.image.width(), top), 0);
    EXPECT_EQ(darkIn(d.image, 0, bottom, d.image.width(), d.image.height()), 0);
    EXPECT_EQ(darkIn(d.image, 0, 0, left, d.image.height()), 0);
    EXPECT_EQ(darkIn(d.image, right, 0, d.image.width(), d.image.height()), 0);

    // Turned a quarter counter-clockwise the start pattern lies along the bottom.
    const Drawn2d turned = drawSymbol2d(pdf, "12345", 2, 0, 3, 1);
    ASSERT_TRUE(turned.drawn);
    // The picture is one pixel larger than the box. Turned, a symbol column x lies at height w -
    // x, so a range from x1 to x2 becomes w - x2 to w - x1. With w = 188 the start bar, 8 to 24
    // across, covers 164 to 180 down.
    const int w = turned.image.height() - 1; // the symbol's Width
    EXPECT_EQ(darkIn(turned.image, top, w - left - 16, bottom, w - left), 16 * 72);
    EXPECT_EQ(darkIn(turned.image, top, w - right, bottom, w - right + 2), 2 * 72);
}

// A truncated symbol drops the 18 modules of the stop pattern from its width too: 2 x (8 + 76) =
// 168 would keep them only by counting them, so the box must end right after the last codeword and
// quiet zone.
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
    // Draws any text with any symbology into the box of the symbol above, at the same scale, so
    // the pictures can be compared with d.image pixel by pixel. The result of the drawing goes to
    // ok.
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
    // The start pattern is 17 modules wide, 8 to 42 in pixels, and its bars of 8, 1, 1 and 1
    // modules make 11 dark modules or 22 pixels a line.
    EXPECT_EQ(darkIn(partial, 8, 8, 42, 80), 22 * 72); // the start pattern came first
    draw(pdf, QString(), ok);
    EXPECT_FALSE(ok);
    // No start pattern where its width is 0, though it is drawn separately.
    NoStartPdf417 noStart;
    const QImage without = draw(noStart, d.moduleText, ok);
    EXPECT_TRUE(ok);
    // Without the 34 pixels of the start pattern the first codeword moves from 42 to 8, so its
    // first module must show the same dark pixels there.
    EXPECT_EQ(darkIn(without, 8, 8, 10, 80), darkIn(d.image, 42, 8, 44, 80));

    // A render type no barcode knows paints nothing but succeeds.
    UnknownRenderType unknown;
    Barcode2dProps q = p;
    // One token for each of the 10 x 10 cells, so the text is long enough and only the render type
    // can keep the picture empty.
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
    // With no quiet zone the symbol begins at pixel 0, which keeps the positions below free of an
    // offset. It must be set before the width and height are calculated from it.
    p.quietZone = 0;
    p.width = int(calculateWidth(p, pdf));
    p.height = int(calculateHeight(p, pdf));
    devices::PictureBox picture(p.width + 1, p.height + 1, 1000);
    picture.setUserScale(0.5, 0.5, p.width + 1, p.height + 1);
    // Three rows of three tokens: left indicator, one data codeword and right indicator.
    ASSERT_TRUE(drawSymbol(&picture, p, pdf, QStringLiteral("2 ").repeated(9)));
    const QImage image = picture.picture();
    const int rowHeight = 2 * 3;
    for (int token = 0; token < 3; ++token) {
        // The start pattern takes the first 34 pixels, so the tokens begin at 34, 68 and 102.
        const int x = 2 * 17 * (token + 1); // after the start pattern
        // Two modules of 2 pixels over all 18 lines give 72 dark pixels. The next 30 pixels are
        // the 15 light modules, up to where the following token or the stop pattern begins.
        EXPECT_EQ(darkIn(image, x, 0, x + 4, 3 * rowHeight), 4 * 3 * rowHeight) << token;
        EXPECT_EQ(darkIn(image, x + 4, 0, x + 34, 3 * rowHeight), 0) << token;
    }
}

// Ties getModuleRows to drawSymbol: every module it returns is compared with every pixel line of
// that module's row, for a full, a truncated and a Data Matrix symbol.
TEST(Barcode2dLayout, ModuleRowsAreWhatTheDrawingPaints) {
    clsBarcode2dPdf417 pdf, truncated;
    truncated.setTruncated(true);
    clsBarcode2dDataMatrix dm;
    for (IBarcode2dSymbology *symbology :
         std::initializer_list<IBarcode2dSymbology *>{&pdf, &truncated, &dm}) {
        const Drawn2d d = drawSymbol2d(*symbology, "Module rows 0123", 1, 0, 3);
        ASSERT_TRUE(d.drawn);
        const auto rows = getModuleRows(d.props, *symbology, d.moduleText);
        // Fatal, as the loops below index the picture by these rows and would otherwise run past
        // it.
        ASSERT_EQ(int(rows.size()), d.props.rows);
        const int rowHeight = d.props.rowHeightInModules; // one mil a module, one pixel a mil
        const int quiet = d.props.quietZone;
        for (size_t r = 0; r < rows.size(); ++r) {
            // The rows hold the start and stop patterns but not the quiet zone, hence false here
            // and the offset by quiet in the pixel positions.
            ASSERT_EQ(int(rows[r].size()), calculateWidthInModules(d.props, *symbology, false));
            for (size_t m = 0; m < rows[r].size(); ++m)
                for (int y = 0; y < rowHeight; ++y)
                    ASSERT_EQ(isDark(d.image, quiet + int(m), quiet + int(r) * rowHeight + y),
                              rows[r][m] == 1)
                        << symbology->getBarcodeIdentifier().toStdString() << " row " << r
                        << " module " << m;
        }
        // A text short of the grid has no rows.
        EXPECT_TRUE(
            getModuleRows(d.props, *symbology, d.moduleText.left(d.moduleText.size() / 2)).empty());
        EXPECT_TRUE(getModuleRows(d.props, *symbology, QString()).empty());
    }
}

// Every module is the whole number of pixels that fits in its mils (rounded down): 10 mils are
// 2, 3 and 6 pixels at 203, 300 and 600 DPI, 13 mils 2, 3 and 7; the symbol stays in its box.
TEST(Barcode2dLayout, ModulesAreWholeDevicePixelsAtEveryQuarterTurn) {
    clsBarcode2dPdf417 pdf;
    clsBarcode2dDataMatrix dm;
    for (IBarcode2dSymbology *symbology : std::initializer_list<IBarcode2dSymbology *>{&pdf, &dm})
        for (int dpi : {203, 300, 600})
            for (int orientation = 0; orientation < 4; ++orientation)
                for (int moduleMils : {10, 13}) {
                    const std::string what = symbology->getBarcodeIdentifier().toStdString() +
                                             " at " + std::to_string(dpi) + " DPI, turn " +
                                             std::to_string(orientation) + ", " +
                                             std::to_string(moduleMils) + " mils";
                    Barcode2dProps p;
                    QString message;
                    // The encoder also sets p.rows and p.columns to the grid of this text, so it
                    // has to run before the box is sized from them.
                    const QString text =
                        symbology->encodeSymbol(p.rows, p.columns, 0, 3, "Whole pixels", message);
                    p.moduleWidth = moduleMils;
                    p.rowHeightInModules = symbology == &pdf ? 3 : 1;
                    p.angle = 90.0 * orientation;
                    // An offset that falls between pixels, 123 mils being 36.9 pixels at 300 DPI,
                    // so rounding of the box's corner takes part in the check.
                    p.left = 123;
                    p.top = 77;
                    p.width = int(calculateWidth(p, *symbology));
                    p.height = int(calculateHeight(p, *symbology));
                    const bool turned = orientation % 2 == 1;
                    // The extra 300 mils hold the offset and leave room beyond the far edges, so
                    // ink outside the box would be seen and not cut off by the picture.
                    const double wMils = (turned ? p.height : p.width) + 300;
                    const double hMils = (turned ? p.width : p.height) + 300;
                    devices::PictureBox picture(int(wMils * dpi / 1000), int(hMils * dpi / 1000),
                                                dpi);
                    // The scale comes from the picture's size after rounding to whole pixels.
                    // Taken from wMils and hMils, a mil would no longer be exactly dpi / 1000
                    // pixels.
                    picture.setUserScale(0, 0, picture.picture().width() * 1000.0 / dpi,
                                         picture.picture().height() * 1000.0 / dpi);
                    ASSERT_TRUE(drawSymbol(&picture, p, *symbology, text)) << what;
                    const QImage image = picture.picture();
                    const auto rows = getModuleRows(p, *symbology, text);
                    const int modulePx = moduleMils * dpi / 1000;
                    // The module is rounded first and then multiplied: 13 mils at 600 DPI are 7
                    // pixels, so a PDF417 row is 21 and not the 23 that 39 mils would give.
                    const int rowPx = modulePx * p.rowHeightInModules;
                    const int symbolW = int(rows[0].size()) * modulePx;
                    const int symbolH = int(rows.size()) * rowPx;
                    // The dark pixels' extent is the symbol's, the start pattern and finder
                    // included, turned with it.
                    int left = image.width(), top = image.height(), right = -1, bottom = -1;
                    // On a blank picture right and bottom stay at -1 and the extent comes out
                    // negative or zero, so the size checks below fail.
                    for (int y = 0; y < image.height(); ++y)
                        for (int x = 0; x < image.width(); ++x)
                            if (isDark(image, x, y)) {
                                left = std::min(left, x), right = std::max(right, x);
                                top = std::min(top, y), bottom = std::max(bottom, y);
                            }
                    // These two stop the test on a wrong size, because symbolDark has no range
                    // check and relies on the extent matching the rows exactly.
                    ASSERT_EQ(right - left + 1, turned ? symbolH : symbolW) << what;
                    ASSERT_EQ(bottom - top + 1, turned ? symbolW : symbolH) << what;
                    // Takes a pixel of the upright symbol and finds its module by whole division.
                    // The switch below turns each picture pixel back into such a position.
                    const auto symbolDark = [&](int sx, int sy) {
                        return rows[size_t(sy / rowPx)][size_t(sx / modulePx)] == 1;
                    };
                    int wrong = 0;
                    for (int y = 0; y <= bottom - top; ++y)
                        for (int x = 0; x <= right - left; ++x) {
                            bool expected = false;
                            switch (orientation) {
                            case 0:
                                expected = symbolDark(x, y);
                                break;
                            case 1: // counter-clockwise: the symbol's top along the left side
                                expected = symbolDark(symbolW - 1 - y, x);
                                break;
                            case 2:
                                expected = symbolDark(symbolW - 1 - x, symbolH - 1 - y);
                                break;
                            default:
                                // The opposite quarter turn: the symbol's top lies along the right
                                // side, so its first pixel is found at the picture's top right.
                                expected = symbolDark(y, symbolH - 1 - x);
                                break;
                            }
                            wrong += isDark(image, left + x, top + y) != expected;
                        }
                    EXPECT_EQ(wrong, 0) << what;
                    // Nothing of it outside its box (the box's far edges included).
                    const QRect box(picture.pixelX(p.left), picture.pixelY(p.top),
                                    picture.pixelWidth(turned ? p.height : p.width) + 1,
                                    picture.pixelHeight(turned ? p.width : p.height) + 1);
                    EXPECT_TRUE(box.contains(QRect(QPoint(left, top), QPoint(right, bottom))))
                        << what << ": ink " << left << "," << top << " to " << right << ","
                        << bottom << ", box " << box.x() << "," << box.y() << " " << box.width()
                        << "x" << box.height();
                    // The symbol is centred in its box, to a row's height.
                    EXPECT_NEAR(left - box.left(), box.right() - right, rowPx) << what;
                    EXPECT_NEAR(top - box.top(), box.bottom() - bottom, rowPx) << what;
                }
}

// Module counts that exceed the 32-bit range must stop at its ends instead of wrapping round to
// the other sign.
TEST(Barcode2dLayout, BoxesAndGridsOfAnySizeStayWithin32Bits) {
    clsBarcode2dPdf417 pdf;
    Barcode2dProps p = grid(INT32_MAX, INT32_MAX, 1000);
    p.quietZone = INT32_MAX;
    EXPECT_EQ(calculateWidthInModules(p, pdf, true), INT32_MAX);
    EXPECT_EQ(calculateHeightInModules(p, pdf, true), INT32_MAX);
    p.quietZone = INT32_MIN;
    p.rows = INT32_MIN;
    EXPECT_EQ(calculateHeightInModules(p, pdf, true), INT32_MIN);
    // A box at the edge of the plane draws where it can without overflowing.
    Barcode2dProps edge = grid(3, 1, 1000);
    // The far edge, left + width, is 4294967284 and does not fit 32 bits, while top + height comes
    // back to 9. Each turn is tried, since it can swap which side is added to which corner.
    edge.left = INT32_MAX - 10;
    edge.top = INT32_MIN + 10;
    edge.width = INT32_MAX;
    edge.height = INT32_MAX;
    for (int orientation = 0; orientation < 4; ++orientation) {
        edge.angle = 90.0 * orientation;
        devices::PictureBox picture(10, 10, 96);
        EXPECT_TRUE(drawModule(&picture, edge, 0, 0, 1000, 1000)) << orientation;
    }
}
