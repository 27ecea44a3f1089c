// Picture files the image panels are given: PNG and JPEG written by Qt, TIFF by the picture
// library, each of its own size and in four quadrants of their own colours.
#pragma once
#include <QImage>
#include <QString>

namespace edtest {
// Top left red, top right blue, bottom left green, bottom right yellow.
QImage quadrants(int width, int height);
// Writes the picture as PNG, JPEG (quality 95) or TIFF by the path's extension.
bool writePicture(const QImage &picture, const QString &path);
// The colour at a quadrant's centre is near the expected one (JPEG loses a little).
bool nearColour(QRgb a, QRgb b, int tolerance = 24);
} // namespace edtest
