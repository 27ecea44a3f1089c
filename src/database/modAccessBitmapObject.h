// Pictures in binary fields kept as Access keeps them in OLE Object fields: an object header
// naming "Bitmap Image" of class "Paint.Picture", then an OLE 1.0 object of class "PBrush"
// whose native data is the bitmap file. This is the reading side (and the wrapping of a bitmap
// file's bytes); a field that is not so wrapped is read as the bytes it holds.
#pragma once
#include <QByteArray>
#include <QString>

namespace ado {
class Field;
}

namespace modAccessBitmapObject {
// The bitmap file wrapped as an embedded OLE object: 78 bytes of headers, the file, a 12-byte
// trailer.
QByteArray wrapBitmapFile(const QByteArray &bitmapFile);
// Writes the field's picture into an existing file: the unwrapped bitmap when the field holds
// the wrapped form, else the field's bytes. False when the field is empty or the file missing.
bool saveFieldToFile(const ado::Field *field, const QString &path);
// Saves the native data of the wrapped form to the existing file; false (nothing written) when
// the bytes are not the wrapped form.
bool saveOleBitmapToFile(const QByteArray &stream, const QString &path);
} // namespace modAccessBitmapObject
