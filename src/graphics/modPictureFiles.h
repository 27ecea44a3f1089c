// Reading picture files: the formats the platform's own picture loader reads (bitmaps, GIF,
// icons and cursors), everything else through FreeImage.
#pragma once
#include <QImage>
#include <QString>

namespace modPictureFiles {
// True when the file is read by the native route: by its extension ("bmp", "gif", "wmf", "ico",
// "cur"), or when FreeImage recognises its content as BMP, ICO or GIF, or not at all (a missing
// file included).
bool isNativePictureFormat(const QString &path);
// The file through the native route, transparency kept; a null image when it cannot be read.
// Icons, cursors and metafiles keep the file they were read from, for getPictureFileImage.
QImage loadNativePicture(const QString &path);
// What saving the picture writes: the original file of an icon, cursor or metafile, any other
// picture as a 24-bit bitmap file. Empty for no picture.
QByteArray getPictureFileImage(const QImage &picture);
// The file decoded by FreeImage and laid on white, as a picture of its own size; a null image
// (after a report under "fiLoadPicture") when it cannot be read.
QImage fiLoadPicture(const QString &path);
} // namespace modPictureFiles
