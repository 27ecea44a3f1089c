#include "PackedRows.h"

#include "AdoTypes.h"
#include "Backend.h"
#include "FieldValues.h"

#include <cstring>
#include <mutex>

namespace ado {
namespace {
constexpr qsizetype kChunk = 256 * 1024;

// Chunks of rows that were dropped, kept for the rows read next: memory fresh from the system
// costs a page fault for every page first written, more than packing the rows into it does.
// Up to 64 chunks (16 MB) are kept, the rows of a table of about 100,000 records.
constexpr size_t kSpareChunks = 64;
struct SpareChunks {
    std::mutex lock;
    std::vector<std::unique_ptr<char[]>> chunks;
};
SpareChunks &spareChunks() {
    // Never destroyed: rows held by static objects may be dropped after it would be.
    static auto *spare = new SpareChunks;
    return *spare;
}

std::unique_ptr<char[]> takeChunk(qsizetype capacity) {
    if (capacity == kChunk) {
        SpareChunks &spare = spareChunks();
        const std::lock_guard<std::mutex> guard(spare.lock);
        if (!spare.chunks.empty()) {
            std::unique_ptr<char[]> chunk = std::move(spare.chunks.back());
            spare.chunks.pop_back();
            return chunk;
        }
    }
    return std::unique_ptr<char[]>(new char[size_t(capacity)]);
}

void giveBackChunk(std::unique_ptr<char[]> chunk, qsizetype capacity) {
    if (capacity != kChunk || !chunk) return;
    SpareChunks &spare = spareChunks();
    const std::lock_guard<std::mutex> guard(spare.lock);
    if (spare.chunks.size() < kSpareChunks) spare.chunks.push_back(std::move(chunk));
}

// The value as 7-bit groups, the lowest first, each but the last with its top bit set; the
// number of bytes written (at most 10).
qsizetype putVarint(char *out, uint64_t value) {
    qsizetype n = 0;
    do {
        out[n++] = char((value & 0x7F) | (value > 0x7F ? 0x80 : 0));
        value >>= 7;
    } while (value);
    return n;
}

bool isDate(int t) {
    return t == adDate || t == adDBTimeStamp || t == adDBDate || t == adDBTime || t == 64;
}

uint64_t readVarint(const char *&at) {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
}
} // namespace

PackedRows::~PackedRows() {
    for (Chunk &chunk : m_chunks) giveBackChunk(std::move(chunk.bytes), chunk.capacity);
}

void PackedRows::beginRow() {
    if (m_chunks.empty()) {
        Chunk chunk;
        chunk.capacity = kChunk;
        chunk.bytes = takeChunk(kChunk);
        m_chunks.push_back(std::move(chunk));
    }
    m_rowStart = m_chunks.back().used;
    m_rows.push_back(uint64_t(m_chunks.size() - 1) << 32 | uint64_t(m_rowStart));
}

// Room for more bytes of the row being added. Every row stays in one chunk: when the last chunk
// is full, the part of the row added so far moves to a new one.
char *PackedRows::room(qsizetype bytes) {
    Chunk &last = m_chunks.back();
    if (last.capacity - last.used >= bytes) return last.bytes.get() + last.used;
    const qsizetype begun = last.used - m_rowStart;
    Chunk chunk;
    chunk.capacity = qMax(kChunk, 2 * (begun + bytes));
    chunk.keptBase = last.keptBase; // of the Value cells of the part of the row that moves
    chunk.bytes = takeChunk(chunk.capacity);
    std::memcpy(chunk.bytes.get(), last.bytes.get() + m_rowStart, size_t(begun));
    last.used = m_rowStart;
    chunk.used = begun;
    m_chunks.push_back(std::move(chunk));
    m_rows.back() = uint64_t(m_chunks.size() - 1) << 32;
    m_rowStart = 0;
    return m_chunks.back().bytes.get() + begun;
}

void PackedRows::addNull() {
    *room(1) = char(Null);
    ++m_chunks.back().used;
}

void PackedRows::addInteger(int64_t value) {
    char *out = room(11);
    out[0] = char(Integer);
    m_chunks.back().used += 1 + putVarint(out + 1, (uint64_t(value) << 1) ^ uint64_t(value >> 63));
}

void PackedRows::addReal(double value) {
    char *out = room(9);
    out[0] = char(Real);
    std::memcpy(out + 1, &value, 8);
    m_chunks.back().used += 9;
}

void PackedRows::addBytes(Kind kind, const void *data, qsizetype bytes) {
    bytes = qMax(bytes, qsizetype(0));
    char *out = room(11 + bytes);
    out[0] = char(kind);
    const qsizetype head = 1 + putVarint(out + 1, uint64_t(bytes));
    if (bytes > 0) std::memcpy(out + head, data, size_t(bytes));
    m_chunks.back().used += head + bytes;
}

void PackedRows::addText8(const char *text, qsizetype bytes) {
    addBytes(Text8, text, bytes);
}
void PackedRows::addText16(const void *text, qsizetype bytes) {
    addBytes(Text16, text, bytes);
}
void PackedRows::addBlob(const void *data, qsizetype bytes) {
    addBytes(Blob, data, bytes);
}

void PackedRows::addValue(const QVariant &value) {
    char *out = room(11);
    out[0] = char(Value);
    Chunk &last = m_chunks.back();
    last.used += 1 + putVarint(out + 1, uint64_t(m_kept.size() - last.keptBase));
    m_kept.push_back(value);
}

std::shared_ptr<PackedRows> PackedRows::copy() const {
    auto other = std::make_shared<PackedRows>();
    for (const Chunk &chunk : m_chunks) {
        Chunk same;
        same.capacity = chunk.capacity;
        same.used = chunk.used;
        same.keptBase = chunk.keptBase;
        same.bytes = takeChunk(chunk.capacity);
        std::memcpy(same.bytes.get(), chunk.bytes.get(), size_t(chunk.used));
        other->m_chunks.push_back(std::move(same));
    }
    other->m_rows = m_rows;
    other->m_rowStart = m_rowStart;
    other->m_kept = m_kept;
    return other;
}

void PackedRows::append(PackedRows &&other) {
    // The other's chunks come after these, their kept values after these kept values; a row
    // begun here but not ended stays the last one begun only when other has no rows.
    const uint64_t chunkShift = uint64_t(m_chunks.size()) << 32;
    const size_t keptShift = m_kept.size();
    const bool adding = !other.m_rows.empty();
    for (Chunk &chunk : other.m_chunks) {
        chunk.keptBase += keptShift;
        m_chunks.push_back(std::move(chunk));
    }
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    for (const uint64_t place : other.m_rows) m_rows.push_back(place + chunkShift);
    m_kept.insert(m_kept.end(), std::make_move_iterator(other.m_kept.begin()),
                  std::make_move_iterator(other.m_kept.end()));
    if (adding) m_rowStart = other.m_rowStart;
    other.m_chunks.clear();
    other.m_rows.clear();
    other.m_kept.clear();
    other.m_rowStart = 0;
}

void PackedRows::moveLastRowTo(size_t row) {
    if (row + 1 >= m_rows.size()) return;
    m_rows[row] = m_rows.back();
    m_rows.pop_back();
}

void PackedRows::clear() {
    for (Chunk &chunk : m_chunks) giveBackChunk(std::move(chunk.bytes), chunk.capacity);
    m_chunks.clear();
    m_rows.clear();
    m_kept.clear();
    m_rowStart = 0;
}

void PackedRows::eraseRow(size_t row) {
    if (row < m_rows.size()) m_rows.erase(m_rows.begin() + ptrdiff_t(row));
}

void PackedRows::readRow(size_t row, size_t count, std::vector<Cell> &cells) const {
    cells.resize(count);
    const uint64_t place = m_rows[row];
    const Chunk &chunk = m_chunks[size_t(place >> 32)];
    const char *at = chunk.bytes.get() + (place & 0xFFFFFFFFu);
    for (Cell &cell : cells) {
        cell = Cell();
        cell.kind = static_cast<Kind>(*at++);
        switch (cell.kind) {
        case Null:
            break;
        case Integer: {
            const uint64_t zigzag = readVarint(at);
            cell.integer = int64_t(zigzag >> 1) ^ -int64_t(zigzag & 1);
            break;
        }
        case Real:
            std::memcpy(&cell.real, at, 8);
            at += 8;
            break;
        case Value:
            cell.value = &m_kept[chunk.keptBase + size_t(readVarint(at))];
            break;
        default:
            cell.size = qsizetype(readVarint(at));
            cell.data = at;
            at += cell.size;
        }
    }
}

QVariant PackedRows::valueOf(const Cell &cell, int type) {
    switch (cell.kind) {
    case Null:
        return null();
    case Integer: {
        const qint64 v = cell.integer;
        // A number too large for the field's 32 bits stays whole, never wrapped.
        if (isWholeType(type))
            return v < INT32_MIN || v > INT32_MAX ? QVariant(v) : QVariant(int(v));
        if (type == adBoolean) return v != 0;
        // A whole number a double cannot hold exactly keeps its digits.
        constexpr qint64 exact = qint64(1) << 53;
        if (isFractionType(type))
            return v >= -exact && v <= exact ? QVariant(double(v)) : QVariant(qlonglong(v));
        if (isTextType(type)) return QString::number(v);
        return toFieldValue(type, qlonglong(v));
    }
    case Real: {
        const double v = cell.real;
        if (isFractionType(type)) return v;
        if (type == adBoolean) return v != 0;
        if (isTextType(type)) return QString::number(v, 'g', 15);
        return toFieldValue(type, v);
    }
    case Text8:
        if (isDate(type)) {
            // A stored date read from its bytes, without a text made first.
            bool recognised = false;
            const QDateTime date =
                parseStoredDate(QLatin1StringView(cell.data, cell.size), recognised);
            if (recognised && date.isValid())
                return type == adDBDate   ? QVariant(date.date())
                       : type == adDBTime ? QVariant(date.time())
                                          : QVariant(date);
        }
        Q_FALLTHROUGH();
    case Text16: {
        QString text = cell.kind == Text8
                           ? QString::fromUtf8(cell.data, cell.size)
                           : QString(reinterpret_cast<const QChar *>(cell.data), cell.size / 2);
        return isTextType(type) ? QVariant(std::move(text)) : toFieldValue(type, text);
    }
    case Blob:
        return toFieldValue(type, QVariant(QByteArray(cell.data, cell.size)));
    case Value:
        return *cell.value;
    }
    return null();
}

} // namespace ado
