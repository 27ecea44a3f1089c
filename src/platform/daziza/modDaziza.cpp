/*
 * Clips lines, moves picture blocks between contexts and packs pictures into one-bit rows. The
 * block functions share one path: sourceBlock copies the pixels out, the function mirrors, turns
 * or recolours that copy, and put draws it and turns the outcome into 0 or 1. A missing source
 * image or an empty size travels along that path as a null image and comes out as 1. Clipping and
 * packing stand apart and work on plain numbers and a QImage.
 */
#include "platform/daziza/modDaziza.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace modDaziza {

namespace {
// One bit per edge, so that codes can be combined: a point left of and above the rectangle has 1 |
// 4 = 5.
enum : int { kInside = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

int outCode(double x, double y, double xMin, double yMin, double xMax, double yMax) {
    int c = kInside;
    if (x < xMin)
        c |= kLeft;
    else if (x > xMax)
        c |= kRight;
    if (y < yMin)
        c |= kTop;
    else if (y > yMax)
        c |= kBottom;
    return c;
}

QImage sourceBlock(gdi::Dc &src, int sx, int sy, int width, int height) {
    if (!src.image() || width <= 0 || height <= 0) return QImage();
    src.end();
    // The result has the full width x height even where it reaches beyond the picture;
    // QImage::copy fills that part with zero pixels.
    return src.image()->copy(sx, sy, width, height);
}

int put(gdi::Dc &dest, int dx, int dy, const QImage &block) {
    if (block.isNull()) return 1;
    return dest.drawImage(QRect(QPoint(dx, dy), block.size()), block, block.rect()) ? 0 : 1;
}
} // namespace

int lbwClipLine(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, int32_t x1, int32_t y1,
                int32_t x2, int32_t y2, int32_t &outX1, int32_t &outY1, int32_t &outX2,
                int32_t &outY2) {
    // Cohen-Sutherland in floating point; the rectangle's edges belong to it.
    if (xMin > xMax) std::swap(xMin, xMax);
    if (yMin > yMax) std::swap(yMin, yMax);
    double ax = x1, ay = y1, bx = x2, by = y2;
    int ca = outCode(ax, ay, xMin, yMin, xMax, yMax), cb = outCode(bx, by, xMin, yMin, xMax, yMax);
    // Each pass moves one end onto one edge, so four passes normally do; the bound ends the loop
    // if rounding keeps an end outside.
    for (int guard = 0; guard < 8; ++guard) {
        if ((ca | cb) == 0) {
            outX1 = int32_t(std::lround(ax));
            outY1 = int32_t(std::lround(ay));
            outX2 = int32_t(std::lround(bx));
            outY2 = int32_t(std::lround(by));
            return 0;
        }
        // Both ends lie beyond the same edge, so no part can be inside. This test also keeps the
        // divisions below from a zero divisor: if one end is above the rectangle and the other is
        // not, their y values differ.
        if (ca & cb) return 1;
        const int c = ca ? ca : cb;
        double x = 0, y = 0;
        if (c & kTop) {
            x = ax + (bx - ax) * (yMin - ay) / (by - ay);
            y = yMin;
        } else if (c & kBottom) {
            x = ax + (bx - ax) * (yMax - ay) / (by - ay);
            y = yMax;
        } else if (c & kRight) {
            y = ay + (by - ay) * (xMax - ax) / (bx - ax);
            x = xMax;
        } else {
            // For x from 0 to 10, the segment (-5, 0) to (5, 10) gets y = 0 + 10 * 5 / 10 = 5, so
            // its first end moves to (0, 5).
            y = ay + (by - ay) * (xMin - ax) / (bx - ax);
            x = xMin;
        }
        // c equals ca only when the first end was chosen: if ca is 0, c is the other code, which
        // is not 0.
        if (c == ca) {
            ax = x;
            ay = y;
            ca = outCode(ax, ay, xMin, yMin, xMax, yMax);
        } else {
            bx = x;
            by = y;
            cb = outCode(bx, by, xMin, yMin, xMax, yMax);
        }
    }
    return 1;
}

int lbwFlipHorizontal(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                      int height) {
    QImage b = sourceBlock(src, sx, sy, width, height);
    return put(dest, dx, dy, b.isNull() ? b : b.mirrored(true, false));
}

int lbwFlipVertical(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                    int height) {
    QImage b = sourceBlock(src, sx, sy, width, height);
    return put(dest, dx, dy, b.isNull() ? b : b.mirrored(false, true));
}

namespace {
int turn(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width, int height,
         int degreesClockwise) {
    QImage b = sourceBlock(src, sx, sy, width, height);
    if (b.isNull()) return 1;
    // With y pointing down, a positive angle turns clockwise. A 100 x 40 block becomes 40 x 100
    // after a quarter turn, and put takes its size from the turned image.
    return put(dest, dx, dy, b.transformed(QTransform().rotate(degreesClockwise)));
}
} // namespace

int lbwRotate90(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                int height) {
    // A quarter turn counter-clockwise is 270 degrees clockwise; lbwRotate270 passes 90 for the
    // same reason.
    return turn(dest, dx, dy, src, sx, sy, width, height, 270);
}
int lbwRotate180(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                 int height) {
    return turn(dest, dx, dy, src, sx, sy, width, height, 180);
}
int lbwRotate270(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                 int height) {
    return turn(dest, dx, dy, src, sx, sy, width, height, 90);
}

int lbwBlendBlt(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width, int height,
                gdi::ColorRef transparent, int alpha) {
    QImage b = sourceBlock(src, sx, sy, width, height);
    if (b.isNull()) return 1;
    // Needed for the shift below, where 256 << 24 would wrap to 0 and make the block invisible
    // instead of solid.
    alpha = std::clamp(alpha, 0, 255);
    // The key colour becomes fully transparent, every other pixel takes the strength alpha.
    QImage over = b.convertToFormat(QImage::Format_ARGB32);
    // rgb() gives an opaque colour, so the pixel's own alpha is forced to 255 for the comparison
    // and only the colour decides.
    const QRgb key = gdi::toQColor(transparent).rgb();
    for (int y = 0; y < over.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(over.scanLine(y));
        for (int x = 0; x < over.width(); ++x)
            line[x] = (line[x] | 0xFF000000u) == key
                          ? 0u
                          : (line[x] & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
    }
    return put(dest, dx, dy, over);
}

} // namespace modDaziza

namespace modDaziza {

int32_t lbwGetDIBSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Rows are padded to 32 bits: 100 dots take 131 / 32 = 4 words, or 16 bytes, and 50 such rows
    // 800. 64-bit arithmetic lets a too large result be recognised.
    const int64_t size = (int64_t(width) + 31) / 32 * 4 * int64_t(height);
    return size > INT32_MAX ? 0 : int32_t(size);
}

int lbwGetDIBBits(const QImage &source, int32_t sx, int32_t sy, int32_t width, int32_t height,
                  QByteArray &buffer, int32_t &count) {
    count = 0;
    if (lbwGetDIBSize(width, height) == 0 || source.isNull()) return 1;
    const int64_t bytesPerRow = (int64_t(width) + 31) / 32 * 4;
    // Limited to whole rows that fit: a 100-byte buffer with 16-byte rows takes 6, and count
    // becomes 96.
    const int64_t rows = std::min<int64_t>(height, buffer.size() / bytesPerRow);
    if (rows <= 0) return 1;
    // The picture laid on white, so a transparent pixel leaves the paper blank.
    QImage rgb(source.size(), QImage::Format_RGB32);
    if (source.format() == QImage::Format_RGB32) {
        rgb = source;
    } else {
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, source);
    }
    auto *out = reinterpret_cast<uchar *>(buffer.data());
    // Computed in 64 bits because sx + width could overflow an int32_t.
    const int64_t xEnd = std::min<int64_t>(int64_t(sx) + width, rgb.width());
    for (int64_t row = 0; row < rows; ++row) {
        const int64_t y = int64_t(sy) + row;
        // A row above or below the picture is passed over but still counted in count.
        if (y < 0 || y >= rgb.height()) continue;
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(int(y)));
        uchar *bytes = out + row * bytesPerRow;
        // Starts inside the picture when sx is negative: with sx = -3, pixel 0 is dot 3 of the
        // row.
        for (int64_t x = std::max<int64_t>(sx, 0); x < xEnd; ++x) {
            if (qGray(line[x]) >= 128) continue;
            const int64_t dot = x - sx;
            // Bits are only cleared, never set, so the caller must fill the buffer with 1 bits
            // beforehand to get blank paper. Dot 3 clears 0x80 >> 3 = 0x10 in the first byte.
            bytes[dot / 8] &= uchar(~(0x80u >> (dot % 8)));
        }
    }
    count = int32_t(rows * bytesPerRow);
    return 0;
}

} // namespace modDaziza
