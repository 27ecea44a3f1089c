/*
 * Checks that the bitmap section holds padded, bottom-up rows in blue, green, red order, whether
 * its pixels come from create or from Load. Tests build their own object, fill it from a size or a
 * fixture file, then look at the handles, the header and the raw bytes. A refused size or a failed
 * load must leave null handles and no pixel pointer. pixelAt turns top-down coordinates into an
 * address in the bottom-up memory, so it needs a section that has pixels.
 */
#include "graphics/clsDIBSection.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QString fixture(const char *name) {
    return lwtest::fixturePath(QStringLiteral("graphics/fixtures/") + QLatin1String(name));
}

// Blue, green, red of the pixel at (x, y) counted from the top row.
std::tuple<int, int, int> pixelAt(const clsDIBSection &dib, int x, int y) {
    // Memory starts with the bottom row, so the row index is flipped. In a 5 x 3 section of 24
    // bits, y = 0 is memory row 2, at byte 2 * 16 = 32.
    const uint8_t *row =
        dib.DIBSectionBitsPtr() + (dib.dib_height() - 1 - y) * dib.bytesPerScanLine();
    const uint8_t *p = row + x * dib.dib_channels();
    return {p[0], p[1], p[2]};
}

TEST(DIBSection, ScanLinesArePaddedToFourBytes) {
    struct Case {
        int width, height, channels, scanLine, imageSize;
    };
    // Five pixels of three bytes make 15, padded to 16, and two such rows make 32. Four pixels
    // make 12 and need no padding.
    const Case cases[] = {
        {5, 2, 3, 16, 32}, {5, 2, 4, 20, 40}, {1, 1, 3, 4, 4},
        {4, 3, 3, 12, 36}, {3, 1, 3, 12, 12}, {7, 1, 4, 28, 28},
    };
    for (const auto &c : cases) {
        clsDIBSection dib;
        ASSERT_TRUE(dib.create(c.width, c.height, c.channels));
        EXPECT_EQ(dib.bytesPerScanLine(), c.scanLine) << c.width << "x" << c.channels;
        EXPECT_EQ(static_cast<int>(dib.bitmapInfo().sizeImage), c.imageSize);
        EXPECT_EQ(dib.dib_channels(), c.channels);
        EXPECT_NE(dib.hdc(), 0);
        EXPECT_NE(dib.hDib(), 0);
        EXPECT_NE(dib.DIBSectionBitsPtr(), nullptr);
    }
}

TEST(DIBSection, SizesBeyondTwoGigabytesAreRefusedWithoutOverflow) {
    // Height times scan line leaves 32 bits here, though each fits on its own.
    struct Case {
        int width, height, channels;
    };
    // 20000 * 4 * 40000 is 3.2 billion, which an unsigned 32-bit number could still hold, so the
    // limit tested is the signed one. The last case is exactly 2^31 bytes, one more than that
    // limit.
    const Case cases[] = {{70000, 70000, 3}, {20000, 40000, 4}, {1 << 30, 2, 4}, {536870912, 1, 4}};
    for (const auto &c : cases) {
        clsDIBSection dib;
        EXPECT_FALSE(dib.create(c.width, c.height, c.channels)) << c.width << "x" << c.height;
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
        EXPECT_EQ(dib.hDib(), 0);
    }
}

TEST(DIBSection, LoadExpandsFourAndEightBitPalettesToTwentyFourBits) {
    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(fixture("four-bit-5x3.bmp")));
    EXPECT_EQ(dib.dib_width(), 5);
    EXPECT_EQ(dib.dib_height(), 3);
    EXPECT_EQ(dib.dib_channels(), 3);
    EXPECT_EQ(dib.bitmapInfo().bitCount, 24);
    // Top row red, red, green, green, blue; rows are stored bottom-up.
    EXPECT_EQ(pixelAt(dib, 0, 0), std::tuple(0, 0, 255));
    EXPECT_EQ(pixelAt(dib, 2, 0), std::tuple(0, 255, 0));
    EXPECT_EQ(pixelAt(dib, 4, 0), std::tuple(255, 0, 0));
    EXPECT_EQ(pixelAt(dib, 1, 1), std::tuple(255, 255, 255));
    EXPECT_EQ(pixelAt(dib, 0, 1), std::tuple(0, 0, 0));
    // The bottom row is the first row in memory.
    EXPECT_EQ(dib.DIBSectionBitsPtr()[0], 255);

    ASSERT_TRUE(dib.Load(fixture("eight-bit-5x3.bmp")));
    EXPECT_EQ(dib.dib_channels(), 3);
    // Expected colours follow one rule for n: blue 7n mod 256, green 255 - n, red n. For n = 251
    // that is 1757 mod 256 = 221, then 4 and 251.
    EXPECT_EQ(pixelAt(dib, 1, 0), std::tuple((10 * 7) % 256, 255 - 10, 10));
    EXPECT_EQ(pixelAt(dib, 4, 2), std::tuple((251 * 7) % 256, 255 - 251, 251));
}

TEST(DIBSection, FailedLoadLeavesTheObjectEmpty) {
    clsDIBSection dib;
    // The object must own a section first; otherwise the null handles below would not show that a
    // failed Load drops the old one.
    ASSERT_TRUE(dib.create(2, 2, 3));
    EXPECT_FALSE(dib.Load(fixture("no-such-file.bmp")));
    EXPECT_EQ(dib.hdc(), 0);
    EXPECT_EQ(dib.hDib(), 0);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.dib_width(), 0);
    EXPECT_FALSE(dib.create(0, 5, 3));
    EXPECT_EQ(dib.hdc(), 0);
}

TEST(DIBSection, SecondLoadReplacesTheFirstSection) {
    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(fixture("four-bit-5x3.bmp")));
    const intptr_t first = dib.hDib();
    ASSERT_TRUE(dib.Load(fixture("eight-bit-5x3.bmp")));
    EXPECT_NE(dib.hDib(), first);
    dib.cleanUp();
    EXPECT_EQ(dib.hDib(), 0);
    // cleanUp keeps the header's own size field at 40 while the bit count returns to 0.
    EXPECT_EQ(dib.bitmapInfo().size, 40u);
    EXPECT_EQ(dib.bitmapInfo().bitCount, 0);
}

TEST(DIBSection, PaintPictureCopiesABlockPixelForPixel) {
    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(fixture("four-bit-5x3.bmp")));
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        // The inner scope destroys the painter, which ends the painting before the target's pixels
        // are read.
        QPainter p(&target);
        // With -1 for both sizes the whole 5 x 3 picture is drawn, covering x 2 to 6 and y 3 to 5.
        // The black pixels checked at x = 1 and x = 7 lie just outside it.
        dib.PaintPicture(p, 2, 3, -1, -1, 0, 0);
    }
    EXPECT_EQ(target.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(6, 3), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(2, 5), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(1, 3), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(7, 3), qRgb(0, 0, 0));
}
} // namespace
