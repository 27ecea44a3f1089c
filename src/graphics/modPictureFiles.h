// The platform's own picture files: reading bitmaps, GIF files, icons, cursors and metafiles
// (the native route; every other format is read by the picture library of the images layer),
// and what saving a picture writes.
#pragma once
#include <QImage>
#include <QString>

namespace modPictureFiles {
// The most memory one picture may take, held at four bytes a pixel (8192 x 8192 pixels). A
// larger picture is refused with a message before its pixels are read.
constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024;
constexpr qint64 kMegabyte = 1024 * 1024;
// The messages of a refused picture: the file with its size in pixels and the bytes it would
// take, or with the bytes of the file; a file that ends before its pixels do.
void reportPictureTooLarge(const QString &path, QSize pixels, qint64 bytes);
void reportPictureFileTooLarge(const QString &path, qint64 bytes);
void reportDamagedPicture(const QString &path);
// While one lives, the messages above are not shown on its thread: a picture read from bytes
// that were written to a temporary file (a record's, a prompt's answer) is then simply none,
// rather than told by a file name that means nothing to the user, once for every label printed.
class QuietReports {
public:
    QuietReports();
    ~QuietReports();
    QuietReports(const QuietReports &) = delete;
    QuietReports &operator=(const QuietReports &) = delete;
};

// The file through the native route, transparency kept, the format told by the content (a
// metafile also by its extension); a null image when it cannot be read.
// Icons, cursors and metafiles keep the file they were read from, for getPictureFileImage.
QImage loadNativePicture(const QString &path);
// The picture as a bitmap file holds it: without transparency, a transparent part (a GIF's, say)
// laid on the white of the label it was seen on, not left in the colour the reader put under it.
// A picture without transparency comes back as it is.
QImage opaquePicture(const QImage &picture);
// What saving the picture writes: the original file of an icon, cursor or metafile, a picture
// with transparent or translucent parts as a 32-bit bitmap file with its alpha, any other
// picture as a 24-bit bitmap file. Empty for no picture.
QByteArray getPictureFileImage(const QImage &picture);
} // namespace modPictureFiles
