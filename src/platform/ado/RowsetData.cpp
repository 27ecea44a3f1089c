/*
 * Rows are held in one of two layouts, a flat row-by-row vector or a packed store that may be
 * shared, and callers get the same QVariants from either. Reading a packed row converts each cell
 * to the type its column declares. Changes settle the rowset first and copy a shared packed store
 * before touching it, so its other holders keep the rows they had.
 */
#include "Backend.h"
#include "FieldValues.h"
#include "PackedRows.h"

namespace ado {
void RowsetData::readRow(size_t row, std::vector<QVariant> &rowValues) const {
    const size_t width = columns.size();
    rowValues.resize(width);
    if (!packed) {
        std::copy(values.begin() + ptrdiff_t(row * width),
                  values.begin() + ptrdiff_t((row + 1) * width), rowValues.begin());
        return;
    }
    // One buffer for each thread, so reading row after row reuses its allocation.
    thread_local std::vector<PackedRows::Cell> cells;
    // The packed store counts from firstRow: with firstRow 100, row 103 is its row 3.
    packed->readRow(row - firstRow, width, cells);
    for (size_t c = 0; c < width; ++c) {
        if (cells[c].kind == PackedRows::Value) {
            rowValues[c] = *cells[c].value;
            continue;
        }
        const int type = columns[c].type;
        // A column without an entry in packedTypes counts as stored in its declared type and needs
        // no conversion.
        const int stored = c < packedTypes.size() ? packedTypes[c] : type;
        QVariant v = PackedRows::valueOf(cells[c], stored);
        rowValues[c] = stored == type ? std::move(v) : toFieldValue(type, v);
    }
}

QVariant RowsetData::value(size_t row, size_t column) const {
    if (!packed) return values[row * columns.size() + column];
    // Decodes the whole row for one value; for several columns of a row, readRow does that work
    // once.
    std::vector<QVariant> rowValues;
    readRow(row, rowValues);
    return rowValues[column];
}

void RowsetData::appendRow(const std::vector<QVariant> &rowValues) {
    settle(); // a row changed is among all the rows, none still coming
    if (!packed) {
        values.insert(values.end(), rowValues.begin(), rowValues.end());
        return;
    }
    if (packed.use_count() > 1) packed = packed->copy();
    packed->beginRow();
    for (size_t c = 0; c < columns.size(); ++c)
        packed->addValue(c < rowValues.size() ? rowValues[c] : null());
}

void RowsetData::replaceRow(size_t row, const std::vector<QVariant> &rowValues) {
    settle(); // a row changed is among all the rows, none still coming
    if (!packed) {
        std::copy(rowValues.begin(), rowValues.begin() + ptrdiff_t(columns.size()),
                  values.begin() + ptrdiff_t(row * columns.size()));
        return;
    }
    // appendRow has already replaced a shared store by a copy, so the move below reorders only
    // this rowset's rows.
    appendRow(rowValues);
    packed->moveLastRowTo(row);
}

void RowsetData::eraseRow(size_t row) {
    settle(); // a row changed is among all the rows, none still coming
    if (packed) {
        if (packed.use_count() > 1) packed = packed->copy();
        return packed->eraseRow(row);
    }
    const size_t width = columns.size();
    values.erase(values.begin() + ptrdiff_t(row * width),
                 values.begin() + ptrdiff_t((row + 1) * width));
}
} // namespace ado
