/*
 * Moves pictures between record fields and files, and builds or takes apart the OLE wrapping that
 * such a field may carry. Storing runs through writePictureToField: the value becomes bytes by way
 * of a temporary file, is redrawn as a bitmap when the wrapping needs one, and goes to the field
 * wrapped or bare. Saving runs through saveFieldToFile, which tries the wrapped form first and
 * falls back to the raw bytes. wrapBitmapFile and unwrapOleBitmap have to agree on the byte
 * layout, so a change to one needs the same change in the other.
 */
#include "modAccessBitmapObject.h"

#include "foundation/clsTmpFile.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"
#include "objects/clsFieldValue.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Field.h"
#include "platform/ui/MessageService.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <optional>

namespace modAccessBitmapObject {
namespace {
// The lengths of these names enter the sizes and offsets of the header. unwrapOleBitmap compares
// the last one with a literal of its own, so both have to change together.
const QByteArray kObjectName("Bitmap Image");
const QByteArray kClassName("Paint.Picture");
const QByteArray kOleClassName("PBrush");

// Appends the low 16 bits, low byte first whatever the machine's byte order: 0x1C15 goes out as 15
// 1C.
void put16(QByteArray &out, int value) {
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(bytes, 2);
}
void put32(QByteArray &out, quint32 value) {
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// Reads of the stream that fail when they fall outside it, as the stream's reads would.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}
    // The result is signed: a stored length of 0x8000 or more comes out negative, and bytes() then
    // refuses it.
    std::optional<int16_t> int16At(qsizetype at) const {
        if (at < 0 || at + 2 > m_bytes.size()) return std::nullopt;
        return qFromLittleEndian<qint16>(m_bytes.constData() + at);
    }
    // Reads at the current position and moves it on by four; a failed read leaves it where it was.
    std::optional<int32_t> int32() {
        if (position < 0 || position + 4 > m_bytes.size()) return std::nullopt;
        const int32_t v = qFromLittleEndian<qint32>(m_bytes.constData() + position);
        position += 4;
        return v;
    }
    std::optional<QByteArray> bytes(qsizetype at, qsizetype count) const {
        if (at < 0 || count < 0 || at + count > m_bytes.size()) return std::nullopt;
        return m_bytes.mid(at, count);
    }
    qsizetype position = 0;

private:
    // A reference, not a copy: the array has to outlive the reader.
    const QByteArray &m_bytes;
};
} // namespace

// Both lengths count a closing zero, giving 13 and 14. The object header is thus 20 + 13 + 14 = 47
// bytes, with the name at offset 20 and the class at 33. The OLE part adds 12 + 7 + 12 bytes, so
// the bitmap starts at 78.
QByteArray wrapBitmapFile(const QByteArray &bitmapFile) {
    const int nameLength = int(kObjectName.size()) + 1;
    const int classLength = int(kClassName.size()) + 1;
    QByteArray out;
    put16(out, 0x1C15);                        // signature of the object header
    put16(out, 20 + nameLength + classLength); // header size
    put32(out, 2);                             // embedded
    put16(out, nameLength);
    put16(out, classLength);
    put16(out, 20);
    put16(out, 20 + nameLength);
    put16(out, 0xFFFF);
    put16(out, 0xFFFF);
    out += kObjectName + '\0' + kClassName + '\0';
    put32(out, 0x501);
    put32(out, 2);
    put32(out, quint32(kOleClassName.size() + 1));
    out += kOleClassName + '\0';
    put32(out, 0);
    put32(out, 0);
    // unwrapOleBitmap needs this size to cut the bitmap off before the trailer.
    put32(out, quint32(bitmapFile.size()));
    out += bitmapFile;
    put32(out, 0x501);
    put32(out, 0);
    put32(out, 0xFE05AD00);
    return out;
}

// Follows the layout in the order wrapBitmapFile writes it. The output is assigned after the last
// check, so on false the caller's array keeps its content.
bool unwrapOleBitmap(const QByteArray &stream, QByteArray &bitmap) {
    // With more than 20 bytes the five reads below, the last of which ends at byte 16, stay inside
    // the stream.
    if (stream.size() <= 20) return false;
    Reader reader(stream);
    const auto headerSize = reader.int16At(2);
    const auto nameLength = reader.int16At(8);
    const auto classLength = reader.int16At(10);
    const auto nameOffset = reader.int16At(12);
    const auto classOffset = reader.int16At(14);
    if (!headerSize || !nameLength || !classLength || !nameOffset || !classOffset) return false;
    if (*headerSize + 12 >= stream.size()) return false;
    // Negative lengths fail here too, so the sum below cannot drop under 20.
    if (!reader.bytes(*classOffset, *classLength) || !reader.bytes(*nameOffset, *nameLength))
        return false;
    // The OLE part is located by the two name lengths, not by the stored header size: 47 for a
    // stream of wrapBitmapFile.
    const int sum = 20 + *nameLength + *classLength;
    if (sum > 32767) return false; // the 16-bit sum overflows
    reader.position = sum;
    const auto version = reader.int32();
    const auto format = reader.int32();
    const auto oleClassLength = reader.int32();
    if (!version || !format || !oleClassLength) return false;
    auto oleClass = reader.bytes(reader.position, *oleClassLength);
    if (!oleClass) return false;
    // Steps over the class name and its closing zero, from 59 to 66 for "PBrush". The zeros are
    // then chopped, since they would make the comparison fail.
    reader.position += *oleClassLength;
    while (oleClass->endsWith('\0')) oleClass->chop(1);
    if (QString::fromLatin1(*oleClass).compare(QLatin1String("PBrush"), Qt::CaseInsensitive) != 0)
        return false;
    const auto topicLength = reader.int32();
    const auto itemLength = reader.int32();
    const auto nativeSize = reader.int32();
    if (!topicLength || !itemLength || !nativeSize || *nativeSize < 0) return false;
    // At least one byte has to follow the size. A stored size of 0 then gives an empty bitmap and
    // still true.
    if (reader.position >= stream.size()) return false;
    // A copy asked for more than the stream holds copies what there is.
    bitmap = stream.mid(reader.position, *nativeSize);
    return true;
}

// The conditions run left to right, so the file is not written before the unwrapping has
// succeeded.
bool saveOleBitmapToFile(const QByteArray &stream, const QString &path) {
    QByteArray bitmap;
    return modFileOperations::doesFileExist(path) && unwrapOleBitmap(stream, bitmap) &&
           modFileOperations::writeBytesToFile(path, bitmap);
}

bool saveFieldToFile(const ado::Field *field, const QString &path) {
    if (!field || field->actualSize() <= 0 || !modFileOperations::doesFileExist(path)) return false;
    const QVariant value = field->value();
    // A value that is no byte array is taken by its text, as UTF-8.
    const QByteArray stream =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    if (stream.isEmpty()) return false;
    if (saveOleBitmapToFile(stream, path)) return true;
    return modFileOperations::writeBytesToFile(path, stream);
}

bool isBitmapStream(const QByteArray &stream) {
    return stream.startsWith("BM");
}

QByteArray createStreamFromValue(const QVariant &value) {
    const clsTmpFile file;
    if (file.getFileName().isEmpty()) return {};
    clsFieldValue fieldValue;
    fieldValue.setValue(value);
    fieldValue.saveToFile(file.getFileName());
    return modFileOperations::readBytesFromFile(file.getFileName());
}

// The stream is replaced in the last step, so after an earlier return writePictureToField still
// has the original bytes to store bare.
bool convertStreamToBitmap(QByteArray &stream) {
    const clsTmpFile file;
    if (file.getFileName().isEmpty() ||
        !modFileOperations::writeBytesToFile(file.getFileName(), stream))
        return false;
    // Bytes that cannot be drawn are stored bare, without a message naming the temporary file.
    const modPictureFiles::QuietReports quiet;
    const QImage picture = modPictureBox::loadPictureFromPath(file.getFileName());
    if (!modPictureBox::isValidPicture(picture)) return false;
    // RGB32 keeps no transparency and a new QImage has undefined pixels, so the white fill has to
    // come before the drawing.
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        // The block ends the painter, and with it the painting, before the image is saved.
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, picture);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A picture without a palette is written as a 24-bit bitmap file.
    if (!onWhite.save(&buffer, "BMP")) return false;
    stream = buffer.data();
    return true;
}

// With 10 bytes in the stream, position 4 and a 3-byte value, 7 bytes remain. A position equal to
// the size appends. A Null field adds nothing but still cuts the stream, while an invalid value is
// refused before the cut.
bool writeFieldToStream(QByteArray &stream, const ado::Field *field, int32_t position) {
    if (!field || position < 0 || position > stream.size()) return false;
    const QVariant value = field->value();
    if (!value.isValid()) return false;
    const QByteArray bytes = ado::isNull(value)                        ? QByteArray()
                             : value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                       : value.toString().toUtf8();
    stream.truncate(position);
    stream += bytes;
    return true;
}

bool writeStreamToField(const QByteArray &stream, ado::Field *field, int32_t position) {
    if (!field || position < 0 || position > stream.size()) return false;
    return field->setValue(stream.mid(position));
}

bool writeAccessOleHeaderToPictureField(ado::Field *field, const QByteArray &stream) {
    if (!field) return false;
    if (writeStreamToField(wrapBitmapFile(stream), field, 0)) return true;
    // A plain box, not localised: the text is the data source's own.
    modMisc::showMessage(QStringLiteral("writeAccessOleHeaderToPictureField: ") +
                             field->rowset()->lastError(),
                         ui::MB_OK, QString(), false);
    return false;
}

bool writePictureToField(const QVariant &value, ado::Field *field, bool wrap) {
    if (!field) return false;
    clsFieldValue fieldValue;
    fieldValue.setValue(value);
    if (fieldValue.isBlank()) return field->setValue(ado::null());
    QByteArray stream = createStreamFromValue(value);
    // A stream that starts with "BM" is wrapped without being decoded. When the drawing fails,
    // clearing the flag sends the unchanged bytes to the field without headers.
    if (wrap && !isBitmapStream(stream) && !convertStreamToBitmap(stream)) wrap = false;
    return wrap ? writeAccessOleHeaderToPictureField(field, stream)
                : writeStreamToField(stream, field, 0);
}
} // namespace modAccessBitmapObject
