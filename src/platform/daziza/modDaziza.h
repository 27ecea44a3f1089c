// platform/daziza/modDaziza.h: the imaging helpers the graphics core calls: line clipping,
// mirroring and quarter turns of picture blocks, and blending through a key colour.
// Positions and sizes are pixels; contexts are raster contexts (pictures).
#pragma once
#include "platform/gdi/Dc.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace modDaziza {

// Clips the segment to the rectangle (edges inside). 0 when part of the segment lies in the
// rectangle (out holds the clipped segment), 1 when none of it does.
int lbwClipLine(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, int32_t x1, int32_t y1,
                int32_t x2, int32_t y2, int32_t &outX1, int32_t &outY1, int32_t &outX2,
                int32_t &outY2);

// The width x height block of the source at (sx, sy) copied to (dx, dy) of the destination,
// mirrored or turned. Quarter turns give a height x width block; lbwRotate90 turns
// counter-clockwise as seen on the picture, lbwRotate270 clockwise. 0 on success.
int lbwFlipHorizontal(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                      int height);
int lbwFlipVertical(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                    int height);
int lbwRotate90(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width, int height);
int lbwRotate180(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                 int height);
int lbwRotate270(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width,
                 int height);

// Lays the source block over the destination with the strength alpha / 255; source pixels of
// the transparent colour leave the destination as it is. 0 on success.
int lbwBlendBlt(gdi::Dc &dest, int dx, int dy, gdi::Dc &src, int sx, int sy, int width, int height,
                gdi::ColorRef transparent, int alpha);

} // namespace modDaziza

// One-bit rows of a picture block for a thermal printer's bitmap command: rows of
// ((width + 31) / 32) x 4 bytes, top row first, the leftmost dot in a byte's most significant
// bit, a 0 bit for a printed dot and a 1 bit for blank paper.
namespace modDaziza {

// The bytes width x height dots need; 0 for an empty or too large block.
int32_t lbwGetDIBSize(int32_t width, int32_t height);

// Packs the width x height block of the picture at (sx, sy) into the buffer: a pixel darker than
// middle grey (after laying the picture on white) prints. Bytes the block does not reach, and
// dots outside the picture, stay as the buffer had them. count is set to the bytes written
// (whole rows only, as many as the buffer holds). 0 on success, 1 when nothing could be written.
int lbwGetDIBBits(const QImage &source, int32_t sx, int32_t sy, int32_t width, int32_t height,
                  QByteArray &buffer, int32_t &count);

} // namespace modDaziza
