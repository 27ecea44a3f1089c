/*
 * Draws a four-coloured picture, writes it to disk through Qt or, for the tif suffix, through
 * FreeImage, and compares two colours channel by channel.
 */
#include "PictureFiles.h"

#include <FreeImage.h>
#include <QFileInfo>
#include <cstdlib>

namespace edtest {
QImage quadrants(int width, int height) {
    const QRgb colours[2][2] = {{qRgb(220, 0, 0), qRgb(0, 0, 220)},
                                {qRgb(0, 170, 0), qRgb(250, 210, 0)}};
    QImage picture(width, height, QImage::Format_RGB32);
    // Halves round down, so an odd size gives its middle row and column to the bottom and right:
    // at width 5, x 0 and 1 are left, 2 to 4 right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, colours[y < height / 2 ? 0 : 1][x < width / 2 ? 0 : 1]);
    return picture;
}

bool writePicture(const QImage &picture, const QString &path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext != QLatin1String("tif")) return picture.save(path, nullptr, 95);
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // TRUE says that the first row is the top one, as QImage stores it; otherwise the quadrants
    // would be saved upside down.
    FIBITMAP *bits = FreeImage_ConvertFromRawBits(rgb.bits(), rgb.width(), rgb.height(),
                                                  int(rgb.bytesPerLine()), 32, FI_RGBA_RED_MASK,
                                                  FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE);
    FIBITMAP *bits24 = FreeImage_ConvertTo24Bits(bits);
    const bool saved =
        FreeImage_Save(FIF_TIFF, bits24, path.toLocal8Bit().constData(), TIFF_DEFAULT) != 0;
    FreeImage_Unload(bits24);
    FreeImage_Unload(bits);
    return saved;
}

bool nearColour(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
} // namespace edtest
