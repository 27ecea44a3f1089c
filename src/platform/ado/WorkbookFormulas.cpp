/*
 * Pulls the stored formula values out of an .xls file and keeps them for lookup by sheet and cell.
 * The bytes pass through two layers: CompoundFile::open rebuilds the sector tables and the stream
 * directory, then stream joins the sectors of the workbook stream into one run of bytes. read cuts
 * that run into records, ties BOF offsets to sheet indexes and stores the FORMULA values, with
 * biffText decoding those that are text. result only looks into m_sheets, so it has nothing to
 * give until a read has succeeded.
 */
#include "WorkbookFormulas.h"

#include <QFile>
#include <cstring>

namespace ado {
namespace {
// 0xFFFFFFFE ends a chain and 0xFFFFFFFF marks a free sector, so the single test sector <
// kEndOfChain rules out both.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr qint64 kLargestFile = qint64(1) << 30;

// Both readers are little-endian and give 0 past the end of the data, so a short record yields
// zeros rather than a read out of bounds. at must not be negative.
uint16_t u16(const QByteArray &b, qsizetype at) {
    return at + 2 <= b.size() ? uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8) : 0;
}
uint32_t u32(const QByteArray &b, qsizetype at) {
    return at + 4 <= b.size() ? uint32_t(u16(b, at)) | uint32_t(u16(b, at + 2)) << 16 : 0;
}

// The compound file (OLE2 structured storage) around the workbook's records.
class CompoundFile {
public:
    // To be called once, before stream: it appends to m_fat and m_streams without emptying them.
    // The FAT has to be complete before the directory and the mini FAT are read, because chain
    // follows it.
    bool open(const QByteArray &file) {
        m_file = file;
        if (!file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || file.size() < 512)
            return false;
        const uint16_t shift = u16(file, 0x1E), miniShift = u16(file, 0x20);
        // Sizes are stored as powers of two: 9 means 512-byte sectors, 6 means 64-byte small ones.
        if (shift < 7 || shift > 16 || miniShift > shift) return false;
        m_sector = qsizetype(1) << shift;
        m_miniSector = qsizetype(1) << miniShift;
        m_miniCutoff = u32(file, 0x38);
        // The FAT: the sectors the header lists, then those of the DIFAT chain.
        std::vector<uint32_t> fatSectors;
        const uint32_t fatCount = u32(file, 0x2C);
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32(file, 0x4C + 4 * i));
        uint32_t difat = u32(file, 0x44);
        for (size_t guard = 0; difat < kEndOfChain && fatSectors.size() < fatCount; ++guard) {
            // More links than the file has sectors means that the chain runs in a circle.
            if (guard > size_t(file.size() / m_sector)) return false;
            const qsizetype at = offsetOf(difat);
            // The last slot of a DIFAT sector is the number of the next one, so a 512-byte sector
            // lists 512 / 4 - 1 = 127 FAT sectors.
            const int perSector = int(m_sector / 4) - 1;
            for (int i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(file, at + 4 * i));
            difat = u32(file, at + 4 * perSector);
        }
        for (const uint32_t s : fatSectors) {
            const qsizetype at = offsetOf(s);
            // Skipping a bad FAT sector instead would shift all later entries, and m_fat[n] must
            // stay the successor of sector n.
            if (at < 0 || at + m_sector > file.size()) return false;
            for (qsizetype i = 0; i < m_sector; i += 4) m_fat.push_back(u32(file, at + i));
        }
        const QByteArray directory = chain(u32(file, 0x30), -1);
        m_miniFat = chain(u32(file, 0x3C), -1);
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            // The length counts bytes including the closing zero: "Workbook" is stored as 18,
            // which gives 18 / 2 - 1 = 8 characters.
            const uint16_t nameBytes = qMin<uint16_t>(u16(directory, at + 0x40), 64);
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at),
                                   qMax(0, nameBytes / 2 - 1));
            const uint8_t type = uint8_t(directory[at + 0x42]);
            const uint32_t start = u32(directory, at + 0x74), size = u32(directory, at + 0x78);
            // Type 5 is the root entry, whose chain holds the area that small streams are cut
            // from; type 2 is a stream.
            if (type == 5) m_miniStream = chain(start, size);
            if (type == 2) m_streams.push_back({name, start, size});
        }
        return true;
    }

    // The stream of that name (its letter case ignored); empty when there is none.
    QByteArray stream(const QString &name) const {
        for (const Stream &s : m_streams) {
            if (s.name.compare(name, Qt::CaseInsensitive) != 0) continue;
            // The size alone decides where a stream lies: with a cutoff of 4096, one of 4096 bytes
            // is in normal sectors and one of 4095 in small ones.
            if (s.size >= m_miniCutoff) return chain(s.start, s.size);
            QByteArray out; // in the small-stream area, by the mini FAT
            uint32_t sector = s.start;
            for (size_t guard = 0; sector < kEndOfChain && out.size() < qsizetype(s.size);
                 ++guard) {
                const qsizetype at = qsizetype(sector) * m_miniSector;
                if (guard > size_t(m_miniStream.size()) || at + m_miniSector > m_miniStream.size())
                    return {};
                out += m_miniStream.mid(at, m_miniSector);
                sector = u32(m_miniFat, qsizetype(sector) * 4);
            }
            // Whole small sectors were gathered: 100 bytes take two of 64, and the 28 surplus
            // bytes go here.
            return out.left(s.size);
        }
        return {};
    }

private:
    struct Stream {
        QString name;
        uint32_t start, size;
    };
    qsizetype offsetOf(uint32_t sector) const {
        // The header takes up the first sector's place, hence the + 1: with 512-byte sectors,
        // sector 0 starts at byte 512.
        return sector >= kEndOfChain ? -1 : (qsizetype(sector) + 1) * m_sector;
    }
    // The sectors of a chain in order, cut to size (-1: whole sectors).
    QByteArray chain(uint32_t sector, qint64 size) const {
        QByteArray out;
        for (size_t guard = 0; sector < kEndOfChain; ++guard) {
            const qsizetype at = offsetOf(sector);
            // A chain that circles or leaves the file ends here, and the caller gets the bytes
            // gathered so far.
            if (guard > m_fat.size() || at < 0 || at + m_sector > m_file.size()) break;
            out += m_file.mid(at, m_sector);
            if (size >= 0 && out.size() >= size) break;
            sector = sector < m_fat.size() ? m_fat[sector] : kEndOfChain;
        }
        return size >= 0 ? out.left(size) : out;
    }

    QByteArray m_file, m_miniStream, m_miniFat;
    qsizetype m_sector = 512, m_miniSector = 64;
    uint32_t m_miniCutoff = 4096;
    std::vector<uint32_t> m_fat;
    std::vector<Stream> m_streams;
};

// A BIFF8 text: its characters one byte (Latin-1) or two (UTF-16) each, as the flags say; the
// text may go on in CONTINUE records, each starting with its own flags.
QString biffText(const std::vector<QByteArray> &parts, qsizetype at) {
    if (parts.empty()) return {};
    const QByteArray &first = parts[0];
    // Counts characters, not bytes, over the whole text: it carries on from part to part, while
    // the position and the character width are set anew.
    qsizetype left = u16(first, at);
    uint8_t flags = at + 2 < first.size() ? uint8_t(first[at + 2]) : 0;
    at += 3;
    // Both fields only move the start of the characters: offset 3 with neither, 9 with both.
    if (flags & 0x08) at += 2; // rich-text runs
    if (flags & 0x04) at += 4; // phonetic data
    QString text;
    for (size_t p = 0; p < parts.size() && left > 0; ++p) {
        const QByteArray &part = parts[p];
        if (p > 0) {
            flags = part.isEmpty() ? 0 : uint8_t(part[0]);
            at = 1;
        }
        const bool wide = flags & 0x01;
        while (left > 0 && at + (wide ? 2 : 1) <= part.size()) {
            text += wide ? QChar(u16(part, at)) : QChar(uchar(part[at]));
            at += wide ? 2 : 1;
            --left;
        }
    }
    return text;
}
} // namespace

bool WorkbookFormulas::read(const QString &path) {
    // Emptied before the first check, so a failed read leaves no results of an earlier file.
    m_sheets.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return false;
    CompoundFile compound;
    if (!compound.open(file.readAll())) return false;
    QByteArray book = compound.stream(QStringLiteral("Workbook"));
    if (book.isEmpty()) book = compound.stream(QStringLiteral("Book"));
    // The stream must begin with a BOF record, whose data starts at offset 4 with the version;
    // 0x0600 is BIFF8. A "Book" stream has to pass this too.
    if (book.size() < 8 || u16(book, 0) != 0x0809 || u16(book, 4) != 0x0600) return false;

    struct Record {
        uint16_t type;
        qsizetype offset;
        QByteArray data;
    };
    // Split completely before any record is interpreted, since BOF records are matched by offset
    // and a text formula looks ahead to later records.
    std::vector<Record> records;
    for (qsizetype at = 0; at + 4 <= book.size();) {
        const uint16_t type = u16(book, at), size = u16(book, at + 2);
        records.push_back({type, at, book.mid(at + 4, size)});
        at += 4 + size;
    }
    // The sheets in their order, by the offset of their BOF record.
    std::map<qsizetype, int> sheetAt;
    for (const Record &r : records)
        if (r.type == 0x0085) {
            const int index = int(sheetAt.size());
            sheetAt[qsizetype(u32(r.data, 0))] = index;
        }
    m_sheets.resize(sheetAt.size());
    int sheet = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        const Record &r = records[i];
        if (r.type == 0x0809) {
            const auto it = sheetAt.find(r.offset);
            // A BOF that no sheet entry points to, such as that of the workbook globals at offset
            // 0, sets -1, and the formulas after it are skipped.
            sheet = it == sheetAt.end() ? -1 : it->second;
            continue;
        }
        // Row, column and format take 6 bytes and the value 8, hence the minimum of 14.
        if (r.type != 0x0006 || sheet < 0 || r.data.size() < 14) continue;
        const auto cell = std::make_pair(uint32_t(u16(r.data, 0)), u16(r.data, 2));
        const QByteArray value = r.data.mid(6, 8);
        // A value ending in FF FF would be a NaN as a double, so the format uses that pattern to
        // mark results that are not numbers; the first byte then tells the kind.
        if (uint8_t(value[6]) != 0xFF || uint8_t(value[7]) != 0xFF) {
            double number = 0;
            std::memcpy(&number, value.constData(), 8);
            m_sheets[size_t(sheet)][cell] = number;
            continue;
        }
        switch (uint8_t(value[0])) {
        case 0: // a text, in the next STRING record (shared or array formulas may come first)
            // Stops at the next FORMULA record, so a formula without a STRING record cannot take
            // the text of a later cell.
            for (size_t j = i + 1; j < records.size() && records[j].type != 0x0006; ++j) {
                if (records[j].type != 0x0207) continue;
                std::vector<QByteArray> parts{records[j].data};
                for (size_t c = j + 1; c < records.size() && records[c].type == 0x003C; ++c)
                    parts.push_back(records[c].data);
                m_sheets[size_t(sheet)][cell] = biffText(parts, 0);
                break;
            }
            break;
        case 1:
            m_sheets[size_t(sheet)][cell] = uint8_t(value[2]) != 0;
            break;
        case 3:
            // An empty text is stored as a valid QVariant, which keeps it apart from an error or a
            // cell without a formula.
            m_sheets[size_t(sheet)][cell] = QString();
            break;
        default: // an error value: no result
            break;
        }
    }
    return true;
}

QVariant WorkbookFormulas::result(int sheet, uint32_t row, uint16_t column) const {
    if (sheet < 0 || size_t(sheet) >= m_sheets.size()) return {};
    const auto &cells = m_sheets[size_t(sheet)];
    const auto it = cells.find({row, column});
    return it == cells.end() ? QVariant() : it->second;
}
} // namespace ado
