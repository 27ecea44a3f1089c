// platform/daziza/modDaziza.h: the imaging helpers the graphics core calls: line clipping,
// mirroring and quarter turns of picture blocks, and blending through a key colour.
// Positions and sizes are pixels; contexts are raster contexts (pictures).
#pragma once
#include "platform/gdi/Dc.h"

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
