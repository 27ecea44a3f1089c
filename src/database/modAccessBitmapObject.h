// Pictures in binary fields, bare (the picture file's bytes) or as Access keeps them in OLE
// Object fields: an object header naming "Bitmap Image" of class "Paint.Picture", then an OLE
// 1.0 object of class "PBrush" whose native data is the bitmap file. Writing wraps when the data
// source's address asks for OLE bitmaps (a picture that is no bitmap file is first drawn into
// one); reading unwraps what it recognises and takes any other field as the bytes it holds.
// Streams are byte arrays here; no operation throws.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>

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
// The native data of the wrapped form (the bitmap file); false when the bytes are not the
// wrapped form. Every field of the headers is bounded by the stream: nothing is read outside it.
bool unwrapOleBitmap(const QByteArray &stream, QByteArray &bitmap);
// Saves the native data of the wrapped form to the existing file; false (nothing written) when
// the bytes are not the wrapped form.
bool saveOleBitmapToFile(const QByteArray &stream, const QString &path);

// Stores the picture file's bytes in the field of the caller's record: Null for a blank value;
// with wrap, the bitmap file (the picture drawn into one when it is none) wrapped as an OLE
// bitmap object; otherwise, or when the picture cannot be drawn, the bytes as they are.
bool writePictureToField(const QVariant &value, ado::Field *field, bool wrap);
// The wrapped form of the bitmap file in the stream becomes the field's value; when the field
// refuses it the user is told and the field keeps its value.
bool writeAccessOleHeaderToPictureField(ado::Field *field, const QByteArray &stream);
// The field's whole value written into the stream at the position, the stream ended there.
bool writeFieldToStream(QByteArray &stream, const ado::Field *field, int32_t position);
// The stream's bytes from the position to its end become the field's value.
bool writeStreamToField(const QByteArray &stream, ado::Field *field, int32_t position);
// A Windows bitmap file: "BM" at its start.
bool isBitmapStream(const QByteArray &stream);
// The bytes of the value as its field-value object writes them to a file.
QByteArray createStreamFromValue(const QVariant &value);
// Replaces the stream's picture by a Windows bitmap file of it on white; false, the stream
// unchanged, when the stream holds no picture that can be read.
bool convertStreamToBitmap(QByteArray &stream);
} // namespace modAccessBitmapObject
