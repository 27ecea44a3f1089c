// Solid rectangles written straight into a picture's pixels, the areas filled at once and the
// held-back ground: each must leave the very pixels the painter leaves.
#include "PdfContents.h"
#include "PictureDifference.h"
#include "platform/gdi/Dc.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <vector>

using namespace gdi;

namespace {
constexpr ColorRef kInk = rgb(20, 90, 200);
constexpr ColorRef kGround = rgb(250, 240, 10);

QImage blank(QImage::Format format) {
    QImage image(64, 48, format);
    image.fill(QColor(Qt::white));
    // Something already drawn, so that a fill that spills or falls short shows.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = y % 7; x < image.width(); x += 5) image.setPixel(x, y, 0xFF112233u);
    return image;
}

// The painter's own drawing of a rectangle given by its corners: without a pen the fill stops a
// pixel short each way; with a one-pixel pen in the brush's colour the outline covers the edges.
void paintReference(QImage &image, QRect corners, bool withPen, ColorRef color,
                    const QRegion *clip) {
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    // The rectangle from one corner point up to, not including, the other.
    const QRect r(
        std::min(corners.left(), corners.right()), std::min(corners.top(), corners.bottom()),
        std::abs(corners.right() - corners.left()), std::abs(corners.bottom() - corners.top()));
    if (r.width() <= 1 || r.height() <= 1) {
        if (!withPen || r.width() < 1 || r.height() < 1) return;
    }
    if (withPen) {
        p.setPen(QPen(toQColor(color), 1));
        p.setBrush(toQColor(color));
        p.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    } else {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), toQColor(color));
    }
}

struct Case {
    const char *what;
    QRect corners; // left, top as given; right and bottom are the rectangle's corner point
    int penStyle;  // PS_NULL: no outline
};

const Case kCases[] = {
    {"inside, no pen", QRect(QPoint(5, 6), QPoint(30, 20)), PS_NULL},
    {"inside, solid pen", QRect(QPoint(5, 6), QPoint(30, 20)), PS_SOLID},
    {"inside, inside-frame pen", QRect(QPoint(5, 6), QPoint(30, 20)), PS_INSIDEFRAME},
    {"over the left and top edges", QRect(QPoint(-10, -4), QPoint(8, 9)), PS_SOLID},
    {"over the right and bottom edges", QRect(QPoint(50, 40), QPoint(90, 70)), PS_NULL},
    {"over the right and bottom edges, solid pen", QRect(QPoint(50, 40), QPoint(90, 70)), PS_SOLID},
    {"filling the picture, solid pen", QRect(QPoint(0, 0), QPoint(64, 48)), PS_SOLID},
    {"wholly outside", QRect(QPoint(70, 5), QPoint(90, 20)), PS_SOLID},
    {"one pixel wide, no pen", QRect(QPoint(10, 10), QPoint(11, 30)), PS_NULL},
    {"one pixel wide, solid pen", QRect(QPoint(10, 10), QPoint(11, 30)), PS_SOLID},
    {"two pixels wide, no pen", QRect(QPoint(10, 10), QPoint(12, 30)), PS_NULL},
};
} // namespace

TEST(DcSolidFill, RectanglesMatchThePainterInEveryFormatAndClip) {
    const QRegion ellipse(QRect(8, 4, 40, 36), QRegion::Ellipse);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB16}) {
        for (const QRegion *clip : {static_cast<const QRegion *>(nullptr), &ellipse}) {
            for (const Case &c : kCases) {
                SCOPED_TRACE(testing::Message()
                             << c.what << ", format " << int(format) << (clip ? ", clipped" : ""));
                QImage expected = blank(format);
                paintReference(expected, c.corners, c.penStyle != PS_NULL, kInk, clip);
                QImage got = blank(format);
                {
                    Dc dc(&got);
                    const Region region = clip ? Region(*clip) : Region();
                    if (clip) dc.selectClipRegion(&region);
                    dc.selectPen(Pen{c.penStyle, 1, kInk});
                    dc.selectBrush(Brush::solid(kInk));
                    // Given from its right-bottom corner: the corners may come either way.
                    EXPECT_TRUE(dc.rectangle(c.corners.right(), c.corners.bottom(),
                                             c.corners.left(), c.corners.top()));
                }
                EXPECT_TRUE(got == expected) << firstDifference(got, expected);
            }
        }
    }
}

TEST(DcSolidFill, RegionsMatchThePainterInEveryFormatClipAndMix) {
    // Written straight into the pixels where it can be (32-bit pictures, the copy mix), else
    // through the painter: either way the painter's own fill of the region's rectangles.
    const QRegion ellipse(QRect(8, 4, 40, 36), QRegion::Ellipse);
    const std::pair<const char *, Region> regions[] = {
        {"rectangle", Region::rect(3, 5, 30, 20)},
        {"ellipse", Region(ellipse)},
        {"over the edges", Region::rect(-10, -10, 100, 12)},
        {"empty", Region()},
    };
    const QRegion clip = QRegion(0, 0, 30, 48) + QRegion(35, 8, 20, 20);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
        for (const int mix : {int(R2_COPYPEN), int(R2_XORPEN)}) {
            for (const bool clipped : {false, true}) {
                for (const auto &[what, region] : regions) {
                    SCOPED_TRACE(testing::Message()
                                 << what << ", format " << int(format) << ", mix " << mix
                                 << (clipped ? ", clipped" : ""));
                    QImage expected = blank(format);
                    {
                        QPainter p(&expected);
                        if (mix == R2_XORPEN)
                            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                        if (clipped) p.setClipRegion(clip);
                        for (const QRect &r : region.qregion()) p.fillRect(r, toQColor(kInk));
                    }
                    QImage got = blank(format);
                    {
                        Dc dc(&got);
                        const Region clipRegion(clip);
                        if (clipped) dc.selectClipRegion(&clipRegion);
                        dc.setROP2(mix);
                        EXPECT_TRUE(dc.fillRegion(region, Brush::solid(kInk)));
                    }
                    EXPECT_TRUE(got == expected) << firstDifference(got, expected);
                }
            }
        }
    }
}

TEST(DcSolidFill, AreasFilledAtOnceAreExactlyTheirPixelsUnderMixesAndClips) {
    // Overlapping, touching, empty and outlying areas; a second colour over a ground.
    const std::vector<QRect> areas = {
        QRect(2, 2, 3, 40),   QRect(4, 10, 6, 6),  QRect(10, 10, 1, 1), QRect(20, -5, 4, 100),
        QRect(60, 30, 20, 5), QRect(30, 30, 0, 5), QRect(33, 1, 2, 0),  QRect(40, 5, 9, 30)};
    const QRegion clip = QRegion(0, 0, 30, 48) + QRegion(35, 8, 20, 20);
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "unclipped");
        QImage expected = blank(QImage::Format_RGB32);
        {
            QPainter p(&expected);
            if (clipped) p.setClipRegion(clip);
            for (const QRect &a : areas)
                if (!a.isEmpty()) p.fillRect(a, toQColor(kInk));
        }
        QImage got = blank(QImage::Format_RGB32);
        {
            Dc dc(&got);
            const Region region = Region(clip);
            if (clipped) dc.selectClipRegion(&region);
            dc.selectBrush(Brush::solid(kInk));
            EXPECT_TRUE(dc.fillRects(areas));
        }
        EXPECT_EQ(got, expected);
        // A pen mix other than the copy goes through the painter, and mixes.
        QImage mixed = blank(QImage::Format_RGB32);
        {
            Dc dc(&mixed);
            dc.setROP2(R2_XORPEN);
            dc.selectBrush(Brush::solid(kInk));
            EXPECT_TRUE(dc.fillRects({QRect(4, 4, 8, 8)}));
            EXPECT_TRUE(dc.fillRects({QRect(4, 4, 8, 8)}));
        }
        EXPECT_EQ(mixed, blank(QImage::Format_RGB32)); // twice the same xor: as it was
    }
}

TEST(DcSolidFill, AHeldBackGroundIsPaintedBeforeWhateverFollows) {
    // The same drawing with and without a ground scope: a background, then what comes after it.
    const auto draw = [](Dc &dc, int next) {
        dc.selectPen(Pen{PS_SOLID, 0, kGround});
        dc.selectBrush(Brush::solid(kGround));
        dc.rectangle(6, 4, 58, 40); // the ground
        switch (next) {
        case 0: // bars over it, some past its edges
            dc.selectBrush(Brush::solid(kInk));
            dc.fillRects({QRect(8, 6, 3, 30), QRect(14, 2, 2, 44), QRect(50, 10, 12, 10)});
            break;
        case 1: // a framed rectangle drawn by the painter
            dc.selectPen(Pen{PS_SOLID, 3, kInk});
            dc.selectBrush(Brush::hollow());
            dc.rectangle(2, 2, 30, 30);
            break;
        case 2: // a pixel read and one set
            EXPECT_EQ(dc.getPixel(20, 20), kGround);
            dc.setPixel(20, 21, kInk);
            break;
        case 3: // a second ground, then bars
            dc.rectangle(30, 20, 62, 46);
            dc.selectBrush(Brush::solid(kInk));
            dc.fillRects({QRect(31, 0, 2, 48)});
            break;
        default: // nothing: the scope's end paints it
            break;
        }
    };
    for (int next = 0; next <= 4; ++next) {
        SCOPED_TRACE(next);
        QImage expected = blank(QImage::Format_RGB32);
        {
            Dc dc(&expected);
            draw(dc, next);
        }
        QImage got = blank(QImage::Format_RGB32);
        {
            Dc dc(&got);
            {
                Dc::GroundScope scope(dc);
                draw(dc, next);
            }
            // Drawn after the scope, over what it held.
            dc.selectPen(Pen{PS_NULL, 0, 0});
            dc.selectBrush(Brush::solid(kInk));
            dc.rectangle(0, 44, 64, 49);
        }
        {
            Dc dc(&expected);
            dc.selectPen(Pen{PS_NULL, 0, 0});
            dc.selectBrush(Brush::solid(kInk));
            dc.rectangle(0, 44, 64, 49);
        }
        EXPECT_EQ(got, expected);
    }
    // The picture handed out while the ground is held shows it.
    QImage picture = blank(QImage::Format_RGB32);
    Dc dc(&picture);
    Dc::GroundScope scope(dc);
    dc.selectPen(Pen{PS_SOLID, 1, kGround});
    dc.selectBrush(Brush::solid(kGround));
    dc.rectangle(0, 0, 10, 10);
    EXPECT_EQ(dc.image()->pixel(5, 5), toQColor(kGround).rgba());
}

TEST(DcSolidFill, BarsOverAGroundMatchThePainterRowByRow) {
    // A ground with bars over it, written in one pass in which a row that repeats the one above
    // is copied (several such rows at once): bars starting and ending on every kind of row, one
    // row tall, ending where another starts, on the ground's first and last rows and past them,
    // and sticking out at the side.
    const QRect ground(6, 4, 50, 36); // rows 4-39
    struct Case {
        const char *what;
        std::vector<QRect> bars;
    };
    const Case cases[] = {
        {"full-height bars", {QRect(8, 4, 3, 36), QRect(20, 4, 5, 36), QRect(54, 4, 2, 36)}},
        {"staggered starts and ends",
         {QRect(8, 6, 3, 30), QRect(14, 10, 2, 5), QRect(20, 15, 2, 20), QRect(30, 39, 4, 1)}},
        {"one row tall, ending where another starts",
         {QRect(8, 12, 3, 1), QRect(12, 12, 3, 8), QRect(16, 20, 3, 8), QRect(20, 13, 2, 1)}},
        {"past the ground's top and bottom", {QRect(10, 0, 2, 48), QRect(16, 30, 3, 18)}},
        {"sticking out at the side for a few rows",
         {QRect(8, 4, 3, 36), QRect(50, 18, 12, 4), QRect(2, 30, 6, 2)}},
        {"no bars", {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        QImage expected = blank(QImage::Format_RGB32);
        {
            QPainter p(&expected);
            p.fillRect(ground, toQColor(kGround));
            for (const QRect &bar : k.bars) p.fillRect(bar, toQColor(kInk));
        }
        QImage got = blank(QImage::Format_RGB32);
        {
            Dc dc(&got);
            Dc::GroundScope scope(dc);
            dc.selectPen(Pen{PS_NULL, 0, 0});
            dc.selectBrush(Brush::solid(kGround));
            // The rectangle's corner points: the fill stops a pixel short of the second.
            dc.rectangle(ground.left(), ground.top(), ground.right() + 2, ground.bottom() + 2);
            dc.selectBrush(Brush::solid(kInk));
            EXPECT_TRUE(dc.fillRects(k.bars));
        }
        EXPECT_TRUE(got == expected) << firstDifference(got, expected);
    }
}

namespace {
// A grid of cells with runs that start and end on and across every eight-cell boundary, rows
// all dark and all light, and one row that repeats the row above.
std::vector<uint8_t> cellsOf(int columns, int rows) {
    std::vector<uint8_t> cells(size_t(columns) * size_t(rows));
    uint32_t state = 7;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            state = state * 1103515245u + 12345u;
            uint8_t value = (state >> 16) % 3 != 0 ? 1 : 0;
            if (r == 1) value = 1;
            if (r == 2) value = 0;
            if (r == 4 && rows > 4) value = cells[size_t(3 * columns + c)];
            if (r == 5) value = c % 9 < 5 ? 2 : 0; // any non-zero value is dark
            cells[size_t(r * columns + c)] = value;
        }
    return cells;
}

struct CellsCase {
    const char *what;
    QPoint origin;
    QSize cell;
    int columns, rows;
    QRect ground; // drawn first as a held-back ground; empty: none
    QRegion clip; // empty: no clip
    QImage::Format format = QImage::Format_RGB32;
};
} // namespace

// A grid written cell by cell must leave exactly the pixels of its dark cells filled one by one,
// over the ground held back before it.
TEST(DcSolidFill, CellGridsLeaveThePixelsOfTheirCellsFilledOneByOne) {
    const QRegion twoBands = QRegion(0, 0, 64, 14) + QRegion(10, 20, 30, 20);
    const QRegion ellipse(QRect(4, 2, 50, 40), QRegion::Ellipse);
    const CellsCase cases[] = {
        {"modules on a ground around them", {6, 4}, {3, 9}, 17, 4, QRect(2, 1, 58, 44), {}},
        {"no ground", {6, 4}, {3, 9}, 17, 4, {}, {}},
        {"one-pixel cells", {1, 2}, {1, 1}, 61, 40, QRect(0, 0, 64, 48), {}},
        {"rows of more than 64 cells", {-70, 3}, {1, 2}, 131, 20, QRect(0, 0, 64, 48), {}},
        {"rows of two whole 64-cell words", {-66, 3}, {1, 2}, 128, 20, {}, {}},
        {"tall cells, one column", {30, 0}, {4, 7}, 1, 6, QRect(20, 0, 30, 48), {}},
        {"ground only under part of the grid", {4, 4}, {3, 3}, 19, 12, QRect(10, 8, 20, 20), {}},
        {"ground beside the grid", {4, 4}, {3, 3}, 9, 12, QRect(40, 2, 20, 40), {}},
        {"over the left and top edges", {-7, -5}, {3, 3}, 20, 14, QRect(-9, -9, 40, 40), {}},
        {"over the right and bottom edges", {40, 30}, {3, 4}, 16, 8, QRect(38, 28, 40, 40), {}},
        {"wholly outside", {70, 10}, {3, 3}, 8, 8, QRect(2, 2, 10, 10), {}},
        {"clipped to two bands", {2, 2}, {3, 3}, 20, 14, QRect(0, 0, 64, 48), twoBands},
        {"clipped to an ellipse, no ground", {2, 2}, {2, 5}, 29, 9, {}, ellipse},
        {"premultiplied picture",
         {6, 4},
         {3, 9},
         17,
         4,
         QRect(2, 1, 58, 44),
         {},
         QImage::Format_ARGB32_Premultiplied},
    };
    for (const CellsCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> cells = cellsOf(c.columns, c.rows);
        const auto draw = [&](QImage &image, bool byCells) {
            Dc dc(&image);
            const Region region(c.clip);
            if (!c.clip.isEmpty()) dc.selectClipRegion(&region);
            Dc::GroundScope scope(dc);
            if (!c.ground.isEmpty()) {
                dc.selectPen(Pen{PS_SOLID, 1, kGround});
                dc.selectBrush(Brush::solid(kGround));
                dc.rectangle(c.ground.left(), c.ground.top(), c.ground.right() + 1,
                             c.ground.bottom() + 1);
            }
            dc.selectBrush(Brush::solid(kInk));
            if (byCells) return dc.fillCells(c.origin, c.cell, cells.data(), c.columns, c.rows);
            std::vector<QRect> areas;
            for (int r = 0; r < c.rows; ++r)
                for (int col = 0; col < c.columns; ++col)
                    if (cells[size_t(r * c.columns + col)])
                        areas.emplace_back(c.origin.x() + col * c.cell.width(),
                                           c.origin.y() + r * c.cell.height(), c.cell.width(),
                                           c.cell.height());
            return dc.fillRects(areas);
        };
        QImage expected = blank(c.format);
        ASSERT_TRUE(draw(expected, false));
        QImage got = blank(c.format);
        ASSERT_TRUE(draw(got, true));
        EXPECT_TRUE(got == expected) << firstDifference(got, expected);
    }
}

// Where the pixels cannot be written straight, nothing is drawn and the caller is told so; the
// held-back ground stays held for what the caller draws instead.
TEST(DcSolidFill, CellGridsTheContextCannotWriteAreLeftToTheCaller) {
    const std::vector<uint8_t> cells = cellsOf(8, 4);
    const struct {
        const char *what;
        QImage::Format format;
        int mix;
        Brush brush;
        QPoint origin;
        QSize cell;
    } cases[] = {
        {"a 16-bit picture", QImage::Format_RGB16, R2_COPYPEN, Brush::solid(kInk), {2, 2}, {3, 3}},
        {"the xor mix", QImage::Format_RGB32, R2_XORPEN, Brush::solid(kInk), {2, 2}, {3, 3}},
        {"a hatched brush",
         QImage::Format_RGB32,
         R2_COPYPEN,
         Brush::hatched(HS_CROSS, kInk),
         {2, 2},
         {3, 3}},
        {"past the 32-bit plane",
         QImage::Format_RGB32,
         R2_COPYPEN,
         Brush::solid(kInk),
         {INT32_MAX - 10, 2},
         {3, 3}},
        {"ending on the 32-bit plane's last pixel", // one past it is not a 32-bit number
         QImage::Format_RGB32,
         R2_COPYPEN,
         Brush::solid(kInk),
         {INT32_MAX - 23, 2},
         {3, 3}},
        {"cells of no size", QImage::Format_RGB32, R2_COPYPEN, Brush::solid(kInk), {2, 2}, {0, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = blank(c.format);
        Dc dc(&image);
        dc.setROP2(c.mix);
        dc.selectBrush(c.brush);
        EXPECT_FALSE(dc.fillCells(c.origin, c.cell, cells.data(), 8, 4));
        EXPECT_TRUE(*dc.image() == blank(c.format));
    }
    // The ground held before a refused grid is still painted, once.
    QImage image = blank(QImage::Format_RGB32);
    QImage expected = blank(QImage::Format_RGB32);
    {
        Dc dc(&expected);
        dc.selectPen(Pen{PS_SOLID, 1, kGround});
        dc.selectBrush(Brush::solid(kGround));
        dc.rectangle(4, 4, 40, 30);
    }
    {
        Dc dc(&image);
        Dc::GroundScope scope(dc);
        dc.selectPen(Pen{PS_SOLID, 1, kGround});
        dc.selectBrush(Brush::solid(kGround));
        dc.rectangle(4, 4, 40, 30);
        dc.selectBrush(Brush::hatched(HS_CROSS, kInk));
        EXPECT_FALSE(dc.fillCells({6, 6}, {3, 3}, cells.data(), 8, 4));
    }
    EXPECT_EQ(image, expected);
}

TEST(DcSolidFill, AreasOnAPageAreFilledOneByOneInAColourSetOnce) {
    // Bars on a page: each a rectangle of its own (readers place lone rectangles on whole
    // pixels), the colour and the state written once for all of them, nothing for empty areas.
    const std::vector<QRect> areas = {QRect(10, 20, 3, 50), QRect(16, 20, 6, 50),
                                      QRect(30, 20, 0, 50), QRect(40, 20, 9, 50)};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        Dc dc(&writer, 300, 300);
        dc.selectBrush(Brush::solid(rgb(0, 0, 0)));
        ASSERT_TRUE(dc.fillRects(areas));
        dc.selectBrush(Brush::solid(kInk));
        ASSERT_TRUE(dc.fillRects({QRect(60, 20, 4, 4)}));
    }
    const QByteArray contents = pageContents(buffer.data());
    EXPECT_EQ(contents.count(" re\nf\n"), 4) << contents.constData();
    for (const char *rect :
         {"10 20 3 50 re\nf\n", "16 20 6 50 re\nf\n", "40 20 9 50 re\nf\n", "60 20 4 4 re\nf\n"})
        EXPECT_TRUE(contents.contains(rect)) << rect << " in\n" << contents.constData();
    // One colour for the three bars, one for the last area.
    EXPECT_EQ(contents.count(" scn\n"), 2) << contents.constData();
}

namespace {
// Where a picture holds pixels of a colour.
QRect areaOf(const QImage &image, ColorRef color) {
    const QRgb wanted = toQColor(color).rgb();
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted) area |= QRect(x, y, 1, 1);
    return area;
}
constexpr ColorRef kFrame = rgb(0, 0, 0);
} // namespace

TEST(DcSolidFill, OnAPageAnOutlineInTheBrushsColourIsTheRectangleFilled) {
    // The rectangle's every pixel, as on a picture, filled without a pen (whose change would
    // write the page's graphics state again); an outline of another colour stays a stroke.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        Dc dc(&writer, 300, 300);
        dc.selectBrush(Brush::solid(kInk));
        dc.selectPen(Pen{PS_SOLID, 1, kInk});
        ASSERT_TRUE(dc.rectangle(100, 120, 400, 300));
        dc.selectBrush(Brush::solid(kGround));
        dc.selectPen(Pen{PS_SOLID, 1, kFrame});
        ASSERT_TRUE(dc.rectangle(500, 120, 700, 300));
    }
    const QByteArray contents = pageContents(buffer.data());
    EXPECT_TRUE(contents.contains("100 120 300 180 re\nf\n")) << contents.constData();
    EXPECT_EQ(contents.count(" SCN\n"), 1) << contents.constData(); // the frame's
    const QImage page = renderedPage(buffer.data(), 300);
    ASSERT_FALSE(page.isNull());
    const QRect framed = areaOf(page, kFrame); // the page's device origin, found from it
    ASSERT_EQ(framed.size(), QSize(200, 180));
    EXPECT_EQ(areaOf(page, kInk),
              QRect(100, 120, 300, 180).translated(framed.topLeft() - QPoint(500, 120)));
}

TEST(DcSolidFill, OnAPageOnlyDrawingsThatCrossTheClipWriteIt) {
    // Drawings wholly inside a clip rectangle go to the page without a clip (each change of it
    // writes the graphics state again); one that crosses the clip's edge is still cut there.
    for (const bool crossing : {false, true}) {
        SCOPED_TRACE(crossing ? "crossing" : "inside");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(300);
            Dc dc(&writer, 300, 300);
            const Region frame = Region::rect(500, 120, 700, 300); // outside every clip below
            dc.selectClipRegion(&frame);
            dc.selectBrush(Brush::solid(kGround));
            dc.selectPen(Pen{PS_SOLID, 1, kFrame});
            ASSERT_TRUE(dc.rectangle(500, 120, 700, 300));
            for (int label = 0; label < 3; ++label) {
                const int top = 400 + 200 * label;
                const Region clip = Region::rect(100, top, 400, top + 150);
                dc.selectClipRegion(&clip);
                dc.selectPen(Pen{PS_SOLID, 1, kInk});
                dc.selectBrush(Brush::solid(kInk));
                ASSERT_TRUE(dc.rectangle(110, top + 10, crossing ? 450 : 390, top + 60));
                ASSERT_TRUE(
                    dc.fillRects({QRect(120, top + 80, 6, 60), QRect(130, top + 80, 3, 60)}));
            }
        }
        const QByteArray contents = pageContents(buffer.data());
        // The frame's clip; crossing, each label's too.
        EXPECT_EQ(contents.count("W* n\n") + contents.count("W n\n"), crossing ? 4 : 1)
            << contents.constData();
        const QImage page = renderedPage(buffer.data(), 300);
        ASSERT_FALSE(page.isNull());
        const QRect framed = areaOf(page, kFrame);
        ASSERT_EQ(framed.size(), QSize(200, 180));
        const QPoint origin = framed.topLeft() - QPoint(500, 120);
        const QRect inked = areaOf(page, kInk).translated(-origin);
        EXPECT_EQ(inked.topLeft(), QPoint(110, 410));
        EXPECT_EQ(inked.bottom(), 939);
        // Crossing, cut at the clip's edge (399; the reader may ink the pixel on the edge).
        if (crossing)
            EXPECT_NEAR(inked.right(), 399, 1);
        else
            EXPECT_EQ(inked.right(), 389);
    }
}
