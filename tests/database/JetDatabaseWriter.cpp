#include "JetDatabaseWriter.h"

#include <QDateTime>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>

namespace jetfile {
namespace {
constexpr int kPage = 4096;
constexpr int kDataHeader = 14; // type, 1, free space, owner, 4 unknown bytes, row count
constexpr int kInlineLimit = 64;
constexpr int kMapBytes = 64; // a usage map of 512 pages
constexpr uint32_t kSystemFlags = 0x80000002;
constexpr uint32_t kTablesContainer = 0x0F000001;

void put16(QByteArray &page, int at, uint32_t value) {
    qToLittleEndian<quint16>(quint16(value), page.data() + at);
}
void put32(QByteArray &page, int at, uint32_t value) {
    qToLittleEndian<quint32>(value, page.data() + at);
}
void append16(QByteArray &out, uint32_t value) {
    char b[2];
    qToLittleEndian<quint16>(quint16(value), b);
    out.append(b, 2);
}
void append32(QByteArray &out, uint32_t value) {
    char b[4];
    qToLittleEndian<quint32>(value, b);
    out.append(b, 4);
}
void append64(QByteArray &out, uint64_t value) {
    char b[8];
    qToLittleEndian<quint64>(value, b);
    out.append(b, 8);
}
void appendDouble(QByteArray &out, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    append64(out, bits);
}

// A row's place: its page in the high three bytes, its number on the page in the low byte.
uint32_t rowPointer(int page, int row) {
    return uint32_t(page) << 8 | uint32_t(row);
}

QByteArray utf16(const QString &text) {
    QByteArray out;
    for (const QChar c : text) append16(out, c.unicode());
    return out;
}

// Text of a column with Unicode compression: a string of characters below 256 (and no NUL) is
// kept one byte a character after the marker FF FE; any other string as plain UCS-2.
QByteArray compressedText(const QString &text) {
    const bool narrow = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() > 0 && c.unicode() < 256;
    });
    if (!narrow) return utf16(text);
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) out.append(char(c.unicode()));
    return out;
}

// The day count from 30 December 1899, the time of day as its fraction; before that day the
// fraction still counts forwards from midnight (-1.25 is 29 December 1899, 06:00).
double dateSerial(const QDateTime &when) {
    const qint64 days = when.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    const double time = double(when.time().msecsSinceStartOfDay()) / 86400000.0;
    return days < 0 ? double(days) - time : double(days) + time;
}

bool isFixed(ColumnType type) {
    return type != Text && type != Memo && type != OleObject;
}

int fixedLength(ColumnType type) {
    switch (type) {
    case Boolean:
    case Byte:
        return 1;
    case Integer:
        return 2;
    case LongInteger:
    case Single:
        return 4;
    default:
        return 8;
    }
}

// A page of rows stored from its end towards its header, each row found through the offset
// table after the header. The owner is the page of the table's definition, or "LVAL".
class DataPage {
public:
    DataPage(uint32_t owner) : m_bytes(kPage, '\0') {
        m_bytes[0] = 0x01;
        m_bytes[1] = 0x01;
        put32(m_bytes, 4, owner);
        update();
    }
    bool fits(qsizetype length) const { return kDataHeader + 2 * (m_rows + 1) + length <= m_top; }
    int add(const QByteArray &row) {
        m_top -= int(row.size());
        std::copy(row.begin(), row.end(), m_bytes.begin() + m_top);
        put16(m_bytes, kDataHeader + 2 * m_rows, uint32_t(m_top));
        ++m_rows;
        update();
        return m_rows - 1;
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    void update() {
        put16(m_bytes, 2, uint32_t(m_top - kDataHeader - 2 * m_rows));
        put16(m_bytes, 12, uint32_t(m_rows));
    }
    QByteArray m_bytes;
    int m_rows = 0;
    int m_top = kPage;
};

const uint32_t kLongValueOwner = qFromLittleEndian<quint32>("LVAL");

// A column as the table definition places it.
struct Placed {
    Column column;
    int number = 0;
    bool fixed = false;
    int fixedOffset = 0;
    int varIndex = 0;
    int byteLength = 0;
};

struct TablePlan {
    QString name;
    bool system = false;
    std::vector<Placed> columns;
    int fixedSize = 0;
    int varCount = 0;
    int definitionPage = 0;
    std::vector<int> dataPages;
    int rowCount = 0;
};

TablePlan plan(const QString &name, const std::vector<Column> &columns, bool system) {
    TablePlan p;
    p.name = name;
    p.system = system;
    for (const Column &c : columns) {
        Placed placed;
        placed.column = c;
        placed.number = int(p.columns.size());
        placed.fixed = isFixed(c.type);
        if (c.type == Boolean) {
            placed.byteLength = 1; // the value lives in the row's null mask
        } else if (placed.fixed) {
            placed.byteLength = fixedLength(c.type);
            placed.fixedOffset = p.fixedSize;
            p.fixedSize += placed.byteLength;
        } else {
            placed.varIndex = p.varCount++;
            placed.byteLength = c.type == Text ? 2 * c.length : 0;
        }
        p.columns.push_back(placed);
    }
    return p;
}

class Writer {
public:
    explicit Writer(Engine engine) : m_engine(engine) {}
    QByteArray run(const std::vector<Table> &tables);

private:
    int newPage(const QByteArray &bytes = QByteArray(kPage, '\0')) {
        m_pages.push_back(bytes);
        return int(m_pages.size()) - 1;
    }
    QByteArray longValue(const QByteArray &data);
    QByteArray row(const TablePlan &table, const std::vector<QVariant> &values);
    bool addRows(TablePlan &table, const std::vector<std::vector<QVariant>> &rows);
    bool definition(const TablePlan &table, int usedMapRow);
    QByteArray header() const;

    Engine m_engine;
    std::vector<QByteArray> m_pages;
    std::vector<DataPage> m_longValuePages; // with their page numbers below
    std::vector<int> m_longValuePageNumbers;
};

// The 12-byte reference of a memo or OLE value: its length with the storage kind in the top
// byte (0x80 in the row, 0x40 one record of a long-value page, 0x00 a chain of pages), the
// record's place, and 4 unused bytes; a value kept in the row follows it.
QByteArray Writer::longValue(const QByteArray &data) {
    QByteArray out;
    const auto length = uint32_t(data.size());
    if (data.size() <= kInlineLimit) {
        append32(out, length | 0x80000000u);
        append32(out, 0);
        append32(out, 0);
        return out + data;
    }
    if (kDataHeader + 2 + data.size() <= kPage) {
        if (m_longValuePages.empty() || !m_longValuePages.back().fits(data.size())) {
            m_longValuePages.emplace_back(kLongValueOwner);
            m_longValuePageNumbers.push_back(newPage());
        }
        const int record = m_longValuePages.back().add(data);
        append32(out, length | 0x40000000u);
        append32(out, rowPointer(m_longValuePageNumbers.back(), record));
        append32(out, 0);
        return out;
    }
    // A chain: each page one record, the next record's place first, then the next part.
    constexpr qsizetype part = kPage - kDataHeader - 2 - 4;
    const qsizetype count = (data.size() + part - 1) / part;
    std::vector<int> pages;
    for (qsizetype i = 0; i < count; ++i) pages.push_back(newPage());
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray record;
        append32(record, i + 1 < count ? rowPointer(pages[size_t(i) + 1], 0) : 0);
        record += data.mid(i * part, part);
        DataPage page(kLongValueOwner);
        page.add(record);
        m_pages[size_t(pages[size_t(i)])] = page.bytes();
    }
    append32(out, length);
    append32(out, rowPointer(pages.front(), 0));
    append32(out, 0);
    return out;
}

// A row: the column count, the fixed columns, the variable ones; then, from the end, the null
// mask (1 for a value, and a Boolean's value itself), the count of variable columns, their
// offsets last first, and the offset where the variable data ends.
QByteArray Writer::row(const TablePlan &table, const std::vector<QVariant> &values) {
    const auto count = table.columns.size();
    QByteArray out;
    append16(out, uint32_t(count));
    QByteArray fixed(table.fixedSize, '\0');
    QByteArray mask((count + 7) / 8, '\0');
    std::vector<QByteArray> variable(size_t(table.varCount));
    for (const Placed &c : table.columns) {
        const QVariant v = size_t(c.number) < values.size() ? values[size_t(c.number)] : QVariant();
        const auto setBit = [&] {
            mask[c.number / 8] = char(mask[c.number / 8] | 1 << c.number % 8);
        };
        if (c.column.type == Boolean) {
            if (v.toBool()) setBit();
            continue;
        }
        if (!v.isValid()) continue;
        setBit();
        QByteArray bytes;
        switch (c.column.type) {
        case Byte:
            bytes.append(char(v.toInt()));
            break;
        case Integer:
            append16(bytes, uint32_t(v.toInt()));
            break;
        case LongInteger:
            append32(bytes, uint32_t(v.toInt()));
            break;
        case Currency: // ten-thousandths, counted from the decimal digits, not by a product
            append64(
                bytes,
                uint64_t(
                    QString::number(v.toDouble(), 'f', 4).remove(QLatin1Char('.')).toLongLong()));
            break;
        case Single: {
            const float f = v.toFloat();
            uint32_t bits = 0;
            std::memcpy(&bits, &f, 4);
            append32(bytes, bits);
            break;
        }
        case Double:
            appendDouble(bytes, v.toDouble());
            break;
        case DateTime:
            appendDouble(bytes, dateSerial(v.toDateTime()));
            break;
        case Text:
            bytes = compressedText(v.toString());
            break;
        case Memo:
            bytes = longValue(compressedText(v.toString()));
            break;
        case OleObject:
            bytes = longValue(v.toByteArray());
            break;
        default:
            break;
        }
        if (c.fixed)
            std::copy(bytes.begin(), bytes.end(), fixed.begin() + c.fixedOffset);
        else
            variable[size_t(c.varIndex)] = bytes;
    }
    out += fixed;
    std::vector<int> offsets;
    for (const QByteArray &v : variable) {
        offsets.push_back(int(out.size()));
        out += v;
    }
    append16(out, uint32_t(out.size())); // the end of the variable data
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) append16(out, uint32_t(*it));
    append16(out, uint32_t(offsets.size()));
    return out + mask;
}

bool Writer::addRows(TablePlan &table, const std::vector<std::vector<QVariant>> &rows) {
    std::vector<DataPage> pages;
    for (const auto &values : rows) {
        const QByteArray bytes = row(table, values);
        if (kDataHeader + 2 + bytes.size() > kPage) return false;
        if (pages.empty() || !pages.back().fits(bytes.size())) {
            pages.emplace_back(uint32_t(table.definitionPage));
            table.dataPages.push_back(newPage());
        }
        pages.back().add(bytes);
        ++table.rowCount;
    }
    for (size_t i = 0; i < pages.size(); ++i)
        m_pages[size_t(table.dataPages[i])] = pages[i].bytes();
    return true;
}

// The table definition: its header and counts, the columns (type, number, place in the row,
// sort order or precision, flags, length), their names, and the end of the (empty) list of
// long-value usage maps. usedMapRow is the row of the usage maps page that lists its data pages.
bool Writer::definition(const TablePlan &table, int usedMapRow) {
    QByteArray page(kPage, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    put32(page, 16, uint32_t(table.rowCount));
    page[40] = table.system ? 0x53 : 0x4E;
    put16(page, 41, uint32_t(table.columns.size()));
    put16(page, 43, uint32_t(table.varCount));
    put16(page, 45, uint32_t(table.columns.size()));
    put32(page, 55, rowPointer(1, usedMapRow));
    put32(page, 59, rowPointer(1, usedMapRow + 1));
    int at = 63;
    for (const Placed &c : table.columns) {
        page[at] = char(c.column.type);
        put16(page, at + 5, uint32_t(c.number));
        put16(page, at + 7, uint32_t(c.varIndex));
        put16(page, at + 9, uint32_t(c.number));
        const bool textual = c.column.type == Text || c.column.type == Memo;
        if (textual) put16(page, at + 11, 0x409); // the general sort order
        page[at + 15] = char((c.fixed ? 0x01 : 0x00) | 0x02);
        if (textual) page[at + 16] = 0x01; // Unicode compression
        put16(page, at + 21, uint32_t(c.fixedOffset));
        put16(page, at + 23, uint32_t(c.byteLength));
        at += 25;
    }
    for (const Placed &c : table.columns) {
        const QByteArray name = utf16(c.column.name);
        if (at + 2 + name.size() + 2 > kPage) return false;
        put16(page, at, uint32_t(name.size()));
        std::copy(name.begin(), name.end(), page.begin() + at + 2);
        at += 2 + int(name.size());
    }
    put16(page, at, 0xFFFF);
    at += 2;
    put16(page, 2, uint32_t(kPage - at - 8));
    put32(page, 8, uint32_t(at - 8));
    m_pages[size_t(table.definitionPage)] = page;
    return true;
}

// RC4, with which the header page hides its settings.
void rc4(QByteArray &data, int from, int length, const std::array<uint8_t, 4> &key) {
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) s[size_t(i)] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + key[size_t(i) % key.size()]) & 0xFF;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[size_t(i)]) & 0xFF;
        std::swap(s[size_t(i)], s[size_t(j)]);
        data[from + n] =
            char(uint8_t(data[from + n]) ^ s[size_t((s[size_t(i)] + s[size_t(j)]) & 0xFF)]);
    }
}

// The database definition page: the engine's name and version, then, hidden under the format's
// fixed RC4 key, the code page, a database key of 0 (pages not encoded), no password and the
// general sort order.
QByteArray Writer::header() const {
    QByteArray page(kPage, '\0');
    page[1] = 0x01;
    const QByteArray engine(m_engine == Engine::Jet4 ? "Standard Jet DB" : "Standard ACE DB");
    std::copy(engine.begin(), engine.end(), page.begin() + 4);
    put32(page, 0x14, m_engine == Engine::Jet4 ? 1 : 2);
    put16(page, 0x3C, 1252);
    put32(page, 0x6E, 0x409);
    rc4(page, 0x18, 128, {0xC7, 0xDA, 0x39, 0x6B});
    return page;
}

QByteArray Writer::run(const std::vector<Table> &tables) {
    newPage(); // the header
    newPage(); // the usage maps
    newPage(); // the catalogue's definition
    const std::vector<Column> catalogColumns = {
        {QStringLiteral("Id"), LongInteger},        {QStringLiteral("ParentId"), LongInteger},
        {QStringLiteral("Name"), Text, 128},        {QStringLiteral("Type"), Integer},
        {QStringLiteral("DateCreate"), DateTime},   {QStringLiteral("DateUpdate"), DateTime},
        {QStringLiteral("Flags"), LongInteger},     {QStringLiteral("LvProp"), OleObject},
        {QStringLiteral("Database"), Memo},         {QStringLiteral("Connect"), Memo},
        {QStringLiteral("ForeignName"), Text, 128},
    };
    std::vector<TablePlan> plans;
    plans.push_back(plan(QStringLiteral("MSysObjects"), catalogColumns, true));
    plans.back().definitionPage = 2;
    for (const Table &t : tables) {
        plans.push_back(plan(t.name, t.columns, false));
        TablePlan &p = plans.back();
        p.definitionPage = newPage();
        m_longValuePages.clear();
        m_longValuePageNumbers.clear();
        if (!addRows(p, t.rows)) return {};
        for (size_t i = 0; i < m_longValuePages.size(); ++i)
            m_pages[size_t(m_longValuePageNumbers[i])] = m_longValuePages[i].bytes();
    }

    const QDateTime created(QDate(2024, 3, 1), QTime(9, 30));
    std::vector<std::vector<QVariant>> catalog;
    const auto entry = [&](uint32_t id, uint32_t parent, const QString &name, int type,
                           uint32_t flags) {
        catalog.push_back({qint64(id), qint64(parent), name, type, created, created, qint64(flags),
                           QVariant(), QVariant(), QVariant(), QVariant()});
    };
    entry(0x0F000000, 0, QStringLiteral("Tables"), 3, 0);
    entry(kTablesContainer, 0x0F000000, QStringLiteral("Tables"), 3, 0);
    for (const TablePlan &p : plans)
        entry(uint32_t(p.definitionPage), kTablesContainer, p.name, 1, p.system ? kSystemFlags : 0);
    m_longValuePages.clear();
    m_longValuePageNumbers.clear();
    if (!addRows(plans.front(), catalog)) return {};

    // The usage maps: the whole file, then for each table the pages of its rows (and the same
    // pages again as those with room to spare).
    if (m_pages.size() > size_t(kMapBytes) * 8) return {};
    DataPage maps(0);
    const auto map = [](const std::vector<int> &pages) {
        QByteArray bytes(5 + kMapBytes, '\0');
        for (int p : pages) bytes[5 + p / 8] = char(bytes[5 + p / 8] | 1 << p % 8);
        return bytes;
    };
    std::vector<int> all(m_pages.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    maps.add(map(all));
    for (const TablePlan &p : plans) {
        const int used = maps.add(map(p.dataPages));
        maps.add(map(p.dataPages));
        if (!definition(p, used)) return {};
    }
    m_pages[1] = maps.bytes();
    m_pages[0] = header();

    QByteArray file;
    file.reserve(qsizetype(m_pages.size()) * kPage);
    for (const QByteArray &p : m_pages) file += p;
    return file;
}
} // namespace

QByteArray write(const std::vector<Table> &tables, Engine engine) {
    return Writer(engine).run(tables);
}
} // namespace jetfile
