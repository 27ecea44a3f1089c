// A small reader of Windows metafiles (".wmf", with or without the placeable header): the
// drawing records pictures and clip art use (lines, polylines, polygons, rectangles, rounded
// rectangles, ellipses, pens, brushes, fonts and text) played into a picture.
#pragma once
#include <QByteArray>
#include <QImage>

namespace WindowsMetafile {
// The metafile drawn at its natural size (the placeable header's box at its units per inch,
// otherwise its window extent as pixels) on a transparent background; a null image when the
// data is no metafile.
QImage render(const QByteArray &data);
} // namespace WindowsMetafile
