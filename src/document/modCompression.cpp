/*
 * Packs and unpacks byte arrays with zlib, and pictures as packed file images. Unpacking runs
 * through uncompressInPieces, which limits the output and hands it on in pieces; uncompressBytes
 * gathers these into one array, and uncompressPicture writes that array to a temporary file for
 * the picture loader. The length parameter works both ways: the most the caller accepts going in,
 * the size really unpacked coming out on success.
 */
#include "modCompression.h"

#include "foundation/clsTmpFile.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"
#include "platform/vb/VbNumber.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <zlib.h>

namespace modCompression {
namespace {
// zlib's deflate expands nothing by more than about 1032 times.
constexpr int64_t kMaxExpansion = 1032;
// The output buffer of one inflate call, and so the largest piece a receiver is given.
constexpr int kChunk = 64 * 1024;

// The file name extension the picture loader knows a file image by, from its first bytes.
QString extensionFor(const QByteArray &bytes) {
    // A byte past the end reads as 0xFF, a value none of the tests below looks for, so short input
    // matches nothing and needs no length check.
    auto at = [&](int i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0xFFu; };
    if (at(0) == 'B' && at(1) == 'M') return QStringLiteral("bmp");
    if (at(0) == 0 && at(1) == 0 && at(2) == 1 && at(3) == 0) return QStringLiteral("ico");
    if (at(0) == 0 && at(1) == 0 && at(2) == 2 && at(3) == 0) return QStringLiteral("cur");
    if (at(0) == 0xD7 && at(1) == 0xCD && at(2) == 0xC6 && at(3) == 0x9A)
        return QStringLiteral("wmf");
    // A metafile can also start directly with its own header, without the one tested above; both
    // forms get the same extension.
    if ((at(0) == 1 || at(0) == 2) && at(1) == 0 && at(2) == 9 && at(3) == 0)
        return QStringLiteral("wmf");
    return QString();
}
} // namespace

bool compressBytes(QByteArray &packed, const QByteArray &source) {
    if (source.isEmpty()) return false;
    const double n = double(source.size());
    // Room for data that does not shrink: 1000 bytes get 1023. compress reads capacity as the room
    // available and replaces it with the bytes written, which the resize below relies on.
    uLongf capacity = uLongf(vb::roundHalfEven(n * 1.01 + 13));
    QByteArray out(qsizetype(capacity), '\0');
    const int result =
        compress(reinterpret_cast<Bytef *>(out.data()), &capacity,
                 reinterpret_cast<const Bytef *>(source.constData()), uLong(source.size()));
    if (result != Z_OK) {
        packed = out;
        return false;
    }
    out.resize(qsizetype(capacity));
    packed = out;
    return true;
}

// Packs with the caller's deflate settings and ends a block at each usable source offset in
// blockEnds. packed is only changed once the stream is complete.
bool compressBytesWith(QByteArray &packed, const QByteArray &source, const Packing &packing) {
    if (source.isEmpty()) return false;
    z_stream stream{};
    if (deflateInit2(&stream, packing.level, Z_DEFLATED, packing.windowBits, packing.memLevel,
                     packing.strategy) != Z_OK)
        return false;
    // Room for the stream and an empty block at every block end asked for.
    QByteArray out(
        qsizetype(deflateBound(&stream, uLong(source.size())) + 6 * packing.blockEnds.size() + 16),
        '\0');
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    auto *in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData()));
    qsizetype done = 0;
    int result = Z_OK;
    std::vector<qsizetype> ends = packing.blockEnds;
    std::sort(ends.begin(), ends.end());
    // The source size goes last so that the final slice is finished. For 100 bytes and ends 60,
    // 30, 60, 200 the order is 30, 60, 60, 200, 100: the second 60 and the 200 are skipped,
    // leaving slices 0-30, 30-60 and 60-100.
    ends.push_back(source.size());
    for (const qsizetype end : ends) {
        if (end <= done || end > source.size()) continue;
        stream.next_in = in + done;
        stream.avail_in = uInt(end - done);
        // A full flush closes the block on a byte boundary and forgets earlier data, so the next
        // slice does not refer back to it; Z_FINISH writes the end of the stream.
        result = deflate(&stream, end == source.size() ? Z_FINISH : Z_FULL_FLUSH);
        done = end;
        if (result == Z_STREAM_ERROR || stream.avail_in != 0) break;
    }
    const auto written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return false;
    out.resize(written);
    packed = out;
    return true;
}

// The smallest of three bounds wins. 100 packed bytes cannot yield more than 103,200, so a stated
// length of 1,000,000 is not believed. The length must not be negative; uncompressInPieces checks
// that first.
int64_t unpackedLimit(int32_t length, qsizetype packedSize) {
    return std::min({int64_t(length), int64_t(packedSize) * kMaxExpansion, kMaxUnpackedBytes});
}

// Pieces are handed over before the stream is known to be whole, so the receiver must be ready to
// discard them on false. Each view is valid only during the call, as the buffer is used again.
// Fewer bytes than the stated length is a success.
bool uncompressInPieces(int32_t &length, const QByteArray &source,
                        const std::function<void(QByteArrayView piece)> &take) {
    if (source.isEmpty() || length < 0) return false;
    const int64_t limit = unpackedLimit(length, source.size());
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData()));
    stream.avail_in = uInt(source.size());
    // Inflated a piece at a time: nothing grows to a size read from a file.
    QByteArray piece(kChunk, Qt::Uninitialized);
    int64_t done = 0;
    int result = Z_OK;
    // A stream cut short ends the loop too: with no input left inflate makes no progress and
    // returns Z_BUF_ERROR, and only Z_STREAM_END counts as success.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_out = uInt(kChunk);
        result = inflate(&stream, Z_NO_FLUSH);
        const qsizetype got = kChunk - qsizetype(stream.avail_out);
        done += got;
        // Tested before the piece is handed on, so the receiver never gets more than the limit.
        // This also keeps done within 32 bits for the cast at the end.
        if (done > limit) {
            result = Z_BUF_ERROR; // more than may be unpacked
            break;
        }
        if (got > 0) take(QByteArrayView(piece.constData(), got));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return false;
    length = int32_t(done);
    return true;
}

bool uncompressBytes(QByteArray &unpacked, int32_t &length, const QByteArray &source) {
    // Gathered in a local array so that unpacked keeps its old content when the stream fails.
    QByteArray out;
    if (!uncompressInPieces(length, source, [&](QByteArrayView piece) { out.append(piece); }))
        return false;
    unpacked = out;
    return true;
}

// The caller must keep fileLength with the packed bytes, because uncompressPicture needs it as the
// limit for unpacking.
bool compressPicture(QByteArray &packed, const QImage &picture, int32_t &fileLength) {
    fileLength = 0;
    const QByteArray fileImage = modPictureFiles::getPictureFileImage(picture);
    if (fileImage.isEmpty() || fileImage.size() > INT32_MAX) return false;
    fileLength = int32_t(fileImage.size());
    return compressBytes(packed, fileImage);
}

// True means that the bytes were unpacked and written out, not that they made a picture; the
// caller has to test the picture for null.
bool uncompressPicture(QImage &picture, int32_t fileLength, const QByteArray &packed) {
    picture = QImage();
    QByteArray bytes;
    int32_t length = fileLength;
    if (!uncompressBytes(bytes, length, packed)) return false;
    clsTmpFile file; // deleted when it goes, on every path
    const QString extension = extensionFor(bytes);
    // This comes before the name is read, since the loader goes by the extension of the final
    // name.
    if (!extension.isEmpty()) file.changeExtension(extension);
    QFile out(file.getFileName());
    if (file.getFileName().isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = out.write(bytes) == bytes.size();
    // Closed before loading, so that buffered bytes are in the file when the loader opens it by
    // name.
    out.close();
    if (!written) return false;
    picture = modPictureBox::loadPictureFromPath(file.getFileName());
    // A picture larger than the image reader accepts could be written but never read back: it
    // would be lost at the next save. It is none here already, whichever loader read it.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Counted at 4 bytes a pixel against a limit in megabytes, where 0 means no limit. With a
    // limit of 256, 8192 x 8192 is exactly 268,435,456 bytes and passes; one more column does not.
    if (limit > 0 && qint64(picture.width()) * picture.height() * 4 > limit) picture = QImage();
    return true;
}
} // namespace modCompression
