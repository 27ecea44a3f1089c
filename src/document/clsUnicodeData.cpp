#include "clsUnicodeData.h"

#include "foundation/modRegularFiles.h"
#include "foundation/modStringHandler.h"
#include "modCompression.h"
#include "platform/files/CheckedWrite.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The most characters of room made for a document's text before its stream is unpacked (64 MB).
constexpr int64_t kLargestFirstRoom = int64_t(32) * 1024 * 1024;

uint32_t readLittleEndian(const QByteArray &bytes, qsizetype at) {
    // Bytes the file lacks count as 0.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | (at + i < bytes.size() ? uint8_t(bytes[at + i]) : 0u);
    return value;
}

void appendLittleEndian(QByteArray &bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray clsUnicodeData::toFileBytes() const {
    const QByteArray text = modStringHandler::stringToBytes(m_data);
    QByteArray out;
    appendLittleEndian(out, kTag);
    appendLittleEndian(out, uint32_t(text.size()));
    QByteArray packed;
    // An empty text packs to nothing: the file is the tag and the length 0.
    if (modCompression::compressBytes(packed, text)) out += packed;
    return out;
}

bool clsUnicodeData::fromFileBytes(const QByteArray &bytes) {
    if (bytes.isEmpty()) {
        m_data.clear();
        return true;
    }
    if (readLittleEndian(bytes, 0) != kTag) {
        m_data = modStringHandler::bytesToString(bytes);
        return true;
    }
    int32_t length = int32_t(readLittleEndian(bytes, 4));
    const QByteArray packed = bytes.size() > 8
                                  ? QByteArray::fromRawData(bytes.constData() + 8, bytes.size() - 8)
                                  : QByteArray();
    // A stated size past the cap is refused before any room is made for it.
    if (length < 0 || length > modCompression::kMaxUnpackedBytes) return false;
    if (packed.isEmpty()) {
        if (length != 0) return false;
        m_data.clear();
        return true;
    }
    // Each piece becomes text as it is unpacked: a document's bytes are never held whole beside
    // its text. The room made at first is what the stream may unpack to, up to a bound: a length
    // stated large over a small stream takes no more than that before the stream shows what it
    // holds; much more than it held is given back.
    QString text;
    text.reserve(qsizetype(
        std::min(modCompression::unpackedLimit(length, packed.size()), kLargestFirstRoom)));
    const auto convert = [&](QByteArrayView piece) {
        text +=
            modStringHandler::bytesToString(QByteArray::fromRawData(piece.data(), piece.size()));
    };
    if (!modCompression::uncompressInPieces(length, packed, convert)) return false;
    if (text.isEmpty())
        text = QString();
    else if (text.capacity() - text.size() > text.size() / 8)
        text.squeeze();
    m_data = text;
    return true;
}

bool clsUnicodeData::writeToFile(const QString &path) const {
    if (path.isEmpty()) return false;
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    if (QFileInfo(target).isDir()) return false;
    return files::replaceFile(target, toFileBytes());
}

bool clsUnicodeData::readFromFile(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        m_data.clear();
        return true;
    }
    // Only a regular file is read, and one larger than any text we would unpack is not ours.
    QByteArray bytes;
    if (!modFileOperations::readRegularFile(path, modCompression::kMaxUnpackedBytes, bytes))
        return false;
    return fromFileBytes(bytes);
}
