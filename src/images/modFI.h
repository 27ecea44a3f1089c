// Which loader reads a picture file, and reading through the picture library (FreeImage) every
// file the platform's own loader does not get: that one reads Windows bitmaps, GIF files,
// metafiles, icons and cursors; everything else, JPEG included, goes through the library. The
// extension decides first, then the content. Format codes are the library's own (0 BMP, 2 JPEG,
// 13 PNG, 18 TIFF ...; -1 unknown).
#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

namespace modFI {
// Makes loadPicture the graphics core's picture loader (modPictureBox::loadPictureFromPath).
void install();

// The platform's loader is to read the file: by its extension ("bmp", "gif", "wmf", "ico",
// "cur"), else by a content the library takes for a bitmap, an icon or a GIF, or does not know.
bool isNativePictureFormat(const QString &path);
// The format code of the extension table, else of the content; -1 when neither tells.
int32_t getImageFileType(const QString &path);
// The format code of a lower-case extension ("jpg" 2, "pbm" 8, "tif" 18 ...); -1 when the table
// does not list it ("jpeg" is not listed: such files are known by their content).
int32_t getImageFormatFromExtension(const QString &extension);
// The file read by the library with the format code of getImageFileType, laid on white at one
// screen pixel per picture pixel; a null image when the library cannot read it.
QImage fiLoadPicture(const QString &path);

// The picture of the file by the way isNativePictureFormat chooses. When that way cannot read
// it, the file is read by what its content is (a PNG named "logo.gif", say); a null image
// when nothing reads it.
QImage loadPicture(const QString &path);
} // namespace modFI
