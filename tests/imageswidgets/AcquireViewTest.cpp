// The working picture's operations on a small picture whose every pixel has its own colour.
#include "images/widgets/modAcquireView.h"

#include <QColor>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {
constexpr int kW = 5, kH = 3;

QRgb colourAt(int x, int y) {
    return qRgb(40 * x + 10, 90 * y + 20, 200);
}

QImage asymmetricPicture() {
    QImage picture(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) picture.setPixel(x, y, colourAt(x, y));
    return picture;
}

TEST(AcquireView, EditsMovePixelsWhereTheyBelong) {
    const QImage picture = asymmetricPicture();
    using Op = std::function<QImage(const QImage &)>;
    // Each case: the new picture's size and, for each of its pixels, the pixel of the picture it
    // came from (none: white).
    struct Case {
        const char *what;
        Op op;
        QSize size;
        std::function<std::optional<QPoint>(int x, int y)> from;
    };
    const Case cases[] = {
        {"rotate: a quarter turn counter-clockwise",
         modAcquireView::rotateSelection,
         {kH, kW},
         [](int x, int y) { return QPoint(kW - 1 - y, x); }},
        {"rotate twice: a half turn",
         [](const QImage &p) {
             return modAcquireView::rotateSelection(modAcquireView::rotateSelection(p));
         },
         {kW, kH},
         [](int x, int y) { return QPoint(kW - 1 - x, kH - 1 - y); }},
        {"rotate four times: unchanged",
         [](const QImage &p) {
             QImage r = p;
             for (int i = 0; i < 4; ++i) r = modAcquireView::rotateSelection(r);
             return r;
         },
         {kW, kH},
         [](int x, int y) { return QPoint(x, y); }},
        {"flip horizontally",
         modAcquireView::hFlipSelection,
         {kW, kH},
         [](int x, int y) { return QPoint(kW - 1 - x, y); }},
        {"flip vertically",
         modAcquireView::vFlipSelection,
         {kW, kH},
         [](int x, int y) { return QPoint(x, kH - 1 - y); }},
        {"rotate, then flip vertically: rows become columns",
         [](const QImage &p) {
             return modAcquireView::vFlipSelection(modAcquireView::rotateSelection(p));
         },
         {kH, kW},
         [](int x, int y) { return QPoint(y, x); }},
        // A snapshot of 3000 x 1800 mils shows the 5 x 3 picture: 600 mils a pixel.
        {"crop: a frame over columns 1..3 and rows 1..2",
         [](const QImage &p) {
             return modAcquireView::getCroppedSection(p, clsBoundingBox(600, 600, 1800, 1200), 3000,
                                                      1800);
         },
         {3, 2},
         [](int x, int y) { return QPoint(x + 1, y + 1); }},
        {"crop: a frame past the picture's corner gives white beyond it",
         [](const QImage &p) {
             return modAcquireView::getCroppedSection(p, clsBoundingBox(2400, 1200, 1200, 1200),
                                                      3000, 1800);
         },
         {2, 2},
         [](int x, int y) -> std::optional<QPoint> {
             if (x == 0 && y == 0) return QPoint(4, 2);
             return std::nullopt;
         }},
        {"crop: a frame rounded onto the pixels",
         [](const QImage &p) {
             return modAcquireView::getCroppedSection(p, clsBoundingBox(299, 0, 1210, 899), 3000,
                                                      1800);
         },
         {2, 1},
         [](int x, int y) { return QPoint(x, y); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage result = c.op(picture);
        ASSERT_EQ(result.size(), c.size);
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x) {
                const std::optional<QPoint> from = c.from(x, y);
                const QRgb want = from ? colourAt(from->x(), from->y()) : qRgb(255, 255, 255);
                EXPECT_EQ(QColor(result.pixel(x, y)).name(), QColor(want).name())
                    << "at " << x << "," << y;
            }
    }
    EXPECT_TRUE(
        modAcquireView::getCroppedSection(QImage(), clsBoundingBox(0, 0, 10, 10), 10, 10).isNull());
    EXPECT_TRUE(
        modAcquireView::getCroppedSection(picture, clsBoundingBox(0, 0, 100, 100), 3000, 1800)
            .isNull())
        << "a frame smaller than a pixel of the picture crops nothing";
}

TEST(AcquireView, SnapshotFitsThePictureIntoTheView) {
    const struct {
        const char *what;
        double left, top, width, height;
        int pw, ph;
        bool ok;
        clsBoundingBox box;
    } cases[] = {
        {"wide picture", 0, 0, 4120, 2620, 640, 480, true, {393, 60, 3334, 2500}},
        {"a smaller picture is enlarged", 0, 0, 4120, 2620, 64, 48, true, {393, 60, 3334, 2500}},
        {"tall picture, view off the origin",
         100,
         -50,
         4120,
         2620,
         300,
         600,
         true,
         {1535, 10, 1250, 2500}},
        {"picture of the area's own shape", 0, 0, 4120, 2620, 400, 250, true, {60, 60, 4000, 2500}},
        {"no picture", 0, 0, 4120, 2620, 0, 480, false, {7, 7, 7, 7}},
        {"no room", 0, 0, 120, 2620, 640, 480, false, {7, 7, 7, 7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clsBoundingBox box(7, 7, 7, 7);
        EXPECT_EQ(modAcquireView::fitSnapshot(c.left, c.top, c.width, c.height, c.pw, c.ph, box),
                  c.ok);
        EXPECT_EQ(modAcquireView::cropSizeText(box), modAcquireView::cropSizeText(c.box));
    }
    EXPECT_EQ(modAcquireView::imageSizeText(QImage(640, 480, QImage::Format_RGB32)), "640x480");
    EXPECT_EQ(modAcquireView::cropSizeText(clsBoundingBox(10, 20, 300, 200)), "10,20 300x200");
}

TEST(AcquireView, CropFrameTakesOnlyBoxesInsideTheSnapshot) {
    const struct {
        const char *what;
        double xMin, yMin, xMax, yMax;
        bool taken;
        QString frame;
    } cases[] = {
        {"inside", 100, 200, 1099, 699, true, "100,200 1000x500"},
        {"on the edges", 0, 0, 3000, 2000, true, "0,0 3001x2001"},
        {"past the right edge", 2100, 200, 3001, 699, false, "5,5 50x50"},
        {"above the top", 100, -1, 1099, 699, false, "5,5 50x50"},
        {"grip dragged past the opposite edge", 800, 200, 800, 699, false, "5,5 50x50"},
        {"upside down", 100, 700, 1099, 699, false, "5,5 50x50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clsBoundingBox frame(5, 5, 50, 50);
        EXPECT_EQ(
            modAcquireView::applyCropFrameBounds(c.xMin, c.yMin, c.xMax, c.yMax, 3000, 2000, frame),
            c.taken);
        EXPECT_EQ(modAcquireView::cropSizeText(frame), c.frame);
    }

    // Nothing stored yet: the frame covers the whole snapshot. A frame stored for a larger
    // snapshot is pulled inside.
    clsBoundingBox stored(0, 0, 32767, 32767);
    modAcquireView::constrainCropFrame(stored, 3000, 2000);
    EXPECT_EQ(modAcquireView::cropSizeText(stored), "0,0 3000x2000");
    clsBoundingBox outside(2800, 1900, 1000, 500);
    modAcquireView::constrainCropFrame(outside, 3000, 2000);
    // Moved in to the snapshot's last unit less the width, as the box rule has it.
    EXPECT_EQ(modAcquireView::cropSizeText(outside), "1999,1499 1000x500");

    const clsBoundingBox frame(100, 200, 1000, 500);
    EXPECT_TRUE(modAcquireView::isInsideCropFrame(100, 200, frame));
    EXPECT_TRUE(modAcquireView::isInsideCropFrame(1100, 700, frame));
    EXPECT_FALSE(modAcquireView::isInsideCropFrame(1100.5, 700, frame));
    EXPECT_FALSE(modAcquireView::isInsideCropFrame(99, 300, frame));
}
} // namespace
