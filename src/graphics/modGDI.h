// graphics/modGDI.h: thin wrappers over the device context: each creates the objects it needs,
// draws, puts back what it changed and answers whether it drew. Coordinates are device pixels.
#pragma once
#include "platform/gdi/Dc.h"

#include <QSize>
#include <QString>
#include <vector>

namespace modGDI {

// One line with a geometric pen: mitre joins plus the extra style flags (callers pass 256,
// square end caps).
bool gdiDrawLine(gdi::Dc *dc, int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                 gdi::ColorRef color, int extraStyleFlags);
bool gdiRoundRect(gdi::Dc *dc, int left, int top, int right, int bottom, int cornerWidth,
                  int cornerHeight);
bool gdiFillRegion(gdi::Dc *dc, const gdi::Region *region, bool hatched, int hatchIndex,
                   gdi::ColorRef color);
bool gdiFrameRegion(gdi::Dc *dc, const gdi::Region *region, bool hatched, int hatchIndex,
                    gdi::ColorRef color, int frameWidth, int frameHeight);
bool gdiEllipse(gdi::Dc *dc, int left, int top, int right, int bottom);
bool gdiArc(gdi::Dc *dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
            int yEnd);
bool gdiRectangle(gdi::Dc *dc, int left, int top, int right, int bottom);

gdi::TextMetrics gdiGetTextMetrics(gdi::Dc *dc, const gdi::LogFont &font);
// The size of the text in the font stretched by the width scale; an empty text answers width 0
// and the line height.
QSize gdiGetTextExtent(gdi::Dc *dc, const gdi::LogFont &font, double widthScale,
                       const QString &text);
// The advance of every character of the text in the font, as gdiGetTextExtent measures them:
// the extent of the first n characters is the sum of the first n.
std::vector<int> gdiGetCharacterAdvances(gdi::Dc *dc, const gdi::LogFont &font, double widthScale,
                                         const QString &text);
// One run of text: alignments are the text-alignment flags (added together), the angle in
// degrees counter-clockwise, background mode 1 transparent or 2 opaque.
bool gdiTextOut(gdi::Dc *dc, const gdi::LogFont &font, int x, int y, int horizontalAlignment,
                int verticalAlignment, const QString &text, double angle, double characterExtra,
                double widthScale, int backgroundMode, gdi::ColorRef color,
                double justificationExtra);
// The same with an explicit advance for every character: characterWidths[1] is the first
// character's (the array is 1-based; element 0 is not used).
bool gdiExtTextOut(gdi::Dc *dc, const gdi::LogFont &font, int x, int y, int horizontalAlignment,
                   int verticalAlignment, const QString &text, double angle, double widthScale,
                   int backgroundMode, gdi::ColorRef color,
                   const std::vector<int> &characterWidths);

bool gdiGradientFillRect(gdi::Dc *dc, const std::vector<gdi::GradientVertex> &vertices,
                         int vertexCount, const std::vector<gdi::GradientRect> &meshes,
                         int meshCount, int mode);
bool gdiGradientFillTri(gdi::Dc *dc, const std::vector<gdi::GradientVertex> &vertices,
                        int vertexCount, const std::vector<gdi::GradientTriangle> &meshes,
                        int meshCount, int mode);

} // namespace modGDI
