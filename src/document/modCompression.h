// Packing byte arrays with zlib (the zlib stream format), and pictures as their packed file
// images. Every failure answers false; nothing is reported.
#pragma once
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace modCompression {
// The largest unpacked size accepted, whatever a file claims.
constexpr int64_t kMaxUnpackedBytes = int64_t(512) * 1024 * 1024;

// Packs the source at zlib's default level. False for an empty source (packed untouched).
bool compressBytes(QByteArray &packed, const QByteArray &source);
// Other ways of packing the same bytes into a stream every zlib reader unpacks alike: zlib's
// level (0 to 9), strategy (Z_DEFAULT_STRATEGY ...), memory level (1 to 9, which sets where
// blocks end) and window bits (8 to 15), and source positions at which a block must end.
struct Packing {
    explicit Packing(int level_ = 6, int strategy_ = 0, int memLevel_ = 8, int windowBits_ = 15,
                     std::vector<qsizetype> blockEnds_ = {})
        : level(level_), strategy(strategy_), memLevel(memLevel_), windowBits(windowBits_),
          blockEnds(std::move(blockEnds_)) {}
    int level;
    int strategy;
    int memLevel;
    int windowBits;
    std::vector<qsizetype> blockEnds;
};
bool compressBytesWith(QByteArray &packed, const QByteArray &source, const Packing &packing);
// Unpacks a zlib stream. length gives the expected size and receives the real one; a stream
// that unpacks to more than length fails. The output grows with what the stream really holds,
// never beyond what zlib can expand the source to nor kMaxUnpackedBytes, so a damaged length
// cannot ask for more memory than that.
bool uncompressBytes(QByteArray &unpacked, int32_t &length, const QByteArray &source);
// The same a piece at a time: each piece unpacked is handed to take in order and none is kept,
// so a caller converting the bytes (a document's text) never holds them whole. False as above,
// possibly after some pieces were handed over; length is changed only on success.
bool uncompressInPieces(int32_t &length, const QByteArray &source,
                        const std::function<void(QByteArrayView piece)> &take);
// The most a stream of packedSize bytes said to unpack to length may unpack to.
int64_t unpackedLimit(int32_t length, qsizetype packedSize);
// The picture's file image packed; fileLength receives the file image's length (0 on failure).
bool compressPicture(QByteArray &packed, const QImage &picture, int32_t &fileLength);
// Unpacks a packed file image and loads it through a temporary file (gone afterwards). True
// once the bytes are unpacked, even when they are no picture (picture is then null); a picture
// beyond the image reader's allocation limit counts as none.
bool uncompressPicture(QImage &picture, int32_t fileLength, const QByteArray &packed);
} // namespace modCompression
