#include "modPictureFiles.h"

#include "WindowsMetafile.h"
#include "text/modMSGFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace modPictureFiles {
namespace {
// The key under which a picture keeps the file it was read from (base64), for the kinds whose
// file is their own form: icons, cursors and metafiles.
const QString kFileImageKey = QStringLiteral("LabelwrightFileImage");

bool isIconFile(const QByteArray &bytes) {
    return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 &&
           (bytes[2] == 1 || bytes[2] == 2) && bytes[3] == 0;
}

// An uncompressed bitmap file that ends before its last row does. The platform's reader takes
// it, and the rows it never read keep whatever the memory held; a 70-byte file can so claim a
// picture of 255 MB. A row is read whole, with its padding, or not at all.
bool isCutShortBitmap(const QByteArray &bytes) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 header = qFromLittleEndian<quint32>(data + 14);
    qint64 width = 0, height = 0, bits = 0;
    if (header == 12) {
        width = qFromLittleEndian<quint16>(data + 18);
        height = qFromLittleEndian<quint16>(data + 20);
        bits = qFromLittleEndian<quint16>(data + 24);
    } else if (header >= 40 && bytes.size() >= 34) {
        const quint32 compression = qFromLittleEndian<quint32>(data + 30);
        if (compression != 0 && compression != 3 && compression != 6) return false; // packed
        width = qFromLittleEndian<qint32>(data + 18);
        height = std::abs(qint64(qFromLittleEndian<qint32>(data + 22)));
        bits = qFromLittleEndian<quint16>(data + 28);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0 || bits <= 0) return false;
    // The pixels start where the file header says, after the palette and colour masks, which
    // the platform's reader skips to.
    const qint64 start =
        std::max(qint64(qFromLittleEndian<quint32>(data + 10)), 14 + qint64(header));
    const qint64 stride = (width * bits + 31) / 32 * 4, room = bytes.size() - start;
    return room < 0 || height > room / stride;
}

// A GIF file that ends before the data of its (first) picture does. The platform's reader
// shows what it decoded and leaves the rest black. Its blocks are walked up to the end of that
// data; a file that lacks only its closing byte is whole.
bool isCutShortGif(const QByteArray &bytes) {
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")) return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    // The bytes of the colour table that the flags of a descriptor announce.
    const auto tableBytes = [](uchar flags) {
        return (flags & 0x80) ? qint64(3) << ((flags & 7) + 1) : qint64(0);
    };
    // Steps over a run of sub-blocks; false when the file ends before the run's empty one.
    const auto skipSubBlocks = [data, size](qint64 &at) {
        while (at < size) {
            const uchar length = data[at++];
            if (length == 0) return true;
            at += length;
        }
        return false;
    };
    if (size < 13) return false; // too short for its header: no picture to judge, as for bitmaps
    qint64 at = 13 + tableBytes(data[10]);
    while (at < size) {
        const uchar block = data[at++];
        if (block == 0x21) { // an extension: its label, then its sub-blocks
            ++at;
            if (!skipSubBlocks(at)) return true;
        } else if (block == 0x2C) { // the picture: its descriptor, colours, code size and data
            if (at + 9 > size) return true;
            at += 9 + tableBytes(data[at + 8]) + 1;
            return !skipSubBlocks(at);
        } else {
            return false; // the closing byte or a block no reader knows: no picture cut here
        }
    }
    return true;
}

// Whether any pixel of the picture lets what lies under it show through.
bool isTranslucent(const QImage &picture) {
    if (!picture.hasAlphaChannel()) return false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255) return true;
    }
    return false;
}

// A 32-bit bitmap file of the picture with its alpha: the version 4 header, whose masks name the
// fourth byte of each pixel as its alpha, rows from the bottom, colours not premultiplied.
QByteArray translucentBitmapFile(const QImage &picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const qint64 width = argb.width(), height = argb.height();
    constexpr quint32 kHeader = 108;
    const qint64 pixels = width * height * 4;
    if (pixels > qint64(UINT32_MAX) - 14 - kHeader) return {};
    QByteArray file(14 + kHeader + pixels, '\0');
    auto *out = reinterpret_cast<uchar *>(file.data());
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, out + at); };
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, out + at); };
    out[0] = 'B', out[1] = 'M';
    put32(2, quint32(file.size()));
    put32(10, 14 + kHeader);
    put32(14, kHeader);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);  // planes
    put16(28, 32); // bits a pixel
    put32(30, 3);  // the colours by the masks
    put32(34, quint32(pixels));
    put32(38, quint32(argb.dotsPerMeterX()));
    put32(42, quint32(argb.dotsPerMeterY()));
    put32(54, 0x00FF0000); // red
    put32(58, 0x0000FF00); // green
    put32(62, 0x000000FF); // blue
    put32(66, 0xFF000000); // alpha
    put32(70, 0x73524742); // the sRGB colour space
    uchar *row = out + 14 + kHeader;
    for (qint64 y = height - 1; y >= 0; --y, row += width * 4) {
        const auto *source = reinterpret_cast<const QRgb *>(argb.constScanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) qToLittleEndian(quint32(source[x]), row + x * 4);
    }
    return file;
}

QImage keepFileImage(QImage image, const QByteArray &bytes) {
    if (!image.isNull()) image.setText(kFileImageKey, QString::fromLatin1(bytes.toBase64()));
    return image;
}

// How many QuietReports live on this thread.
thread_local int quietReports = 0;
} // namespace

QuietReports::QuietReports() {
    ++quietReports;
}

QuietReports::~QuietReports() {
    --quietReports;
}

void reportPictureTooLarge(const QString &path, QSize pixels, qint64 bytes) {
    if (quietReports > 0) return;
    modMSGFile::showPictureTooLargeMsg(path, QString::number(pixels.width()),
                                       QString::number(pixels.height()),
                                       QString::number((bytes + kMegabyte - 1) / kMegabyte),
                                       QString::number(kMaxPictureBytes / kMegabyte));
}

void reportPictureFileTooLarge(const QString &path, qint64 bytes) {
    if (quietReports > 0) return;
    modMSGFile::showPictureFileTooLargeMsg(path,
                                           QString::number((bytes + kMegabyte - 1) / kMegabyte),
                                           QString::number(kMaxPictureBytes / kMegabyte));
}

void reportDamagedPicture(const QString &path) {
    if (quietReports > 0) return;
    modMSGFile::showDamagedPictureMsg(path);
}

QImage loadNativePicture(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (QFileInfo(path).suffix().compare(u"wmf", Qt::CaseInsensitive) == 0)
        return keepFileImage(WindowsMetafile::render(bytes), bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (isCutShortBitmap(bytes) || isCutShortGif(bytes)) {
        reportDamagedPicture(path);
        return {};
    }
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The platform's readers have a limit of their own for the whole program (128 MB), which
    // would drop a picture allowed here without a word: it is the one a picture may take.
    static const bool limited =
        (QImageReader::setAllocationLimit(int(kMaxPictureBytes / kMegabyte)), true);
    Q_UNUSED(limited);
    // The size is known from the header: a picture too large is refused before it is read.
    if (const QSize size = reader.size(); size.isValid()) {
        const qint64 held = qint64(size.width()) * size.height() * 4;
        if (held > kMaxPictureBytes) {
            reportPictureTooLarge(path, size, held);
            return {};
        }
    }
    QImage image = reader.read();
    // A metafile under another name (a temporary file, say) is known by its content.
    if (image.isNull()) return keepFileImage(WindowsMetafile::render(bytes), bytes);
    // Pictures are held at the screen's resolution whatever the file says.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                    : image.convertToFormat(QImage::Format_RGB32);
    return isIconFile(bytes) ? keepFileImage(image, bytes) : image;
}

QImage opaquePicture(const QImage &picture) {
    if (!picture.hasAlphaChannel()) return picture;
    QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    painter.end();
    return opaque;
}

QByteArray getPictureFileImage(const QImage &picture) {
    if (picture.isNull()) return {};
    const QString kept = picture.text(kFileImageKey);
    if (!kept.isEmpty()) return QByteArray::fromBase64(kept.toLatin1());
    // A picture that lets the label show through keeps its alpha: laid on white it covered what
    // lies under it (a logo over a barcode became a white box) in the document reopened and in
    // every print.
    if (isTranslucent(picture)) return translucentBitmapFile(picture);
    // Qt writes a picture without a palette as a 24-bit bitmap: its size is known, and the
    // buffer is made once rather than grown row by row.
    QByteArray file;
    file.reserve(54 + qsizetype((picture.width() * 3 + 3) & ~3) * picture.height());
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!opaquePicture(picture).convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        return {};
    buffer.close();
    return file;
}
} // namespace modPictureFiles
