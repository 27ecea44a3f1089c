// The designer's cursor table against what the cursor pictures hold.
#include "TestSupport.h"

#include "lwdesigner/common/modCursors.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// The table and this list are held against each other both ways: the sizes must agree, and each
// name listed here must load. A cursor added to the table therefore needs its row here, and a
// changed picture may need a new hot spot.
TEST(Cursors, FourteenNamedCursorsWithTheirHotSpotsOnThePicture) {
    const std::pair<const char *, QPoint> kHotSpots[] = {
        {"LINE", {9, 17}},        {"RECTANGLE", {9, 17}},  {"ELLIPSE", {9, 17}},
        {"ZOOMP", {13, 14}},      {"ZOOMM", {13, 14}},     {"ZOOM", {13, 14}},
        {"COLORPICKER", {8, 19}}, {"IMAGE", {10, 20}},     {"TEXT", {15, 16}},
        {"BARCODE", {11, 21}},    {"BARCODE2D", {10, 20}}, {"PROHIBIT", {12, 7}},
        {"LOCK", {16, 17}},       {"HAND", {12, 7}},
    };
    EXPECT_EQ(modCursors::cursorTable().size(), std::size(kHotSpots));
    for (const auto &[name, hotSpot] : kHotSpots) {
        QCursor cursor;
        // Ends the whole test at the first name that does not load, since the checks below would
        // only describe the default cursor.
        ASSERT_TRUE(modCursors::loadCursor(name, cursor)) << name;
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << name;
        EXPECT_EQ(cursor.hotSpot(), hotSpot) << name;
        const QImage picture = cursor.pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(32, 32)) << name;
        // Two colours on a transparent ground, and something drawn near the hot spot.
        int ink = 0, near = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Fully transparent pixels are ground: they count neither as ink nor for the
                // colour check.
                if (qAlpha(pixel) == 0) continue;
                EXPECT_TRUE(qRed(pixel) == qGreen(pixel) &&
                            (qRed(pixel) == 0 || qRed(pixel) == 255));
                ++ink;
                // Near means a square of 13 by 13 pixels around the hot spot: for LINE at (9, 17),
                // x from 3 to 15 and y from 11 to 23.
                if (std::abs(x - hotSpot.x()) <= 6 && std::abs(y - hotSpot.y()) <= 6) ++near;
            }
        EXPECT_GT(ink, 20) << name;
        EXPECT_GT(near, 0) << name;
    }
    QCursor unknown;
    EXPECT_FALSE(modCursors::loadCursor("BARCODE 2D", unknown)); // the key, not the cursor name
    // A default QCursor is the arrow, so this shows that the failed load left the caller's cursor
    // as it was.
    EXPECT_EQ(unknown.shape(), Qt::ArrowCursor);
}
} // namespace
