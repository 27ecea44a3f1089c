// The rows of a statement kept as the database gave them, packed one after another: for each
// cell a tag byte and the value's bytes (whole numbers as zigzag varints, fractions as 8 bytes,
// texts and binary data as a varint length and their bytes). A rowset of a million rows so holds
// its data about once, not as one variant object for every value; a cell becomes the value a
// field of its column's type holds only when it is read. A row a rowset adds or changes is
// packed anew at the end with its values kept whole (they are field values already); the old
// row's bytes stay unused until the rows are dropped.
#pragma once
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace ado {
class PackedRows {
public:
    enum Kind : uint8_t { Null, Integer, Real, Text8, Text16, Blob, Value };
    struct Cell {
        Kind kind = Null;
        int64_t integer = 0;
        double real = 0;
        const char *data = nullptr;      // texts (UTF-8 or UTF-16) and binary data
        qsizetype size = 0;              // in bytes
        const QVariant *value = nullptr; // a field value kept whole (Value)
    };

    PackedRows() = default;
    ~PackedRows();
    PackedRows(const PackedRows &) = delete;
    PackedRows &operator=(const PackedRows &) = delete;

    // Cells are added to the row begun last.
    void beginRow();
    void addNull();
    void addInteger(int64_t value);
    void addReal(double value);
    void addText8(const char *text, qsizetype bytes);
    void addText16(const void *text, qsizetype bytes);
    void addBlob(const void *data, qsizetype bytes);
    void addValue(const QVariant &value);

    // A copy of its own, the rows' bytes copied.
    std::shared_ptr<PackedRows> copy() const;
    // The rows of other added after these, its memory taken over (other is left empty).
    void append(PackedRows &&other);

    // The last row begun, moved to the place of an existing row (which it replaces).
    void moveLastRowTo(size_t row);
    void eraseRow(size_t row);
    // Drops every row (a rowset read forward only has walked them); their memory serves the
    // rows read next.
    void clear();

    size_t rowCount() const { return m_rows.size(); }
    // The first count cells of a row.
    void readRow(size_t row, size_t count, std::vector<Cell> &cells) const;

    // The value of a cell as a field of that data type holds it (FieldValues' forms).
    static QVariant valueOf(const Cell &cell, int type);

private:
    char *room(qsizetype bytes);
    void addBytes(Kind kind, const void *data, qsizetype bytes);

    struct Chunk {
        std::unique_ptr<char[]> bytes;
        qsizetype capacity = 0;
        qsizetype used = 0;
        size_t keptBase = 0; // where the kept values its Value cells count from begin
    };
    std::vector<Chunk> m_chunks;
    std::vector<uint64_t> m_rows; // the chunk in the high 32 bits, the offset in the low 32
    qsizetype m_rowStart = 0;     // of the row being added, in the last chunk
    std::vector<QVariant> m_kept; // the values of Value cells
};
} // namespace ado
