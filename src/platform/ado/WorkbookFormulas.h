// The values an Excel 97-2003 workbook (".xls") keeps for its formula cells: the spreadsheet
// program writes each formula's last result beside it (a number in the FORMULA record, a text in
// the STRING record that follows it). The workbook reader (freexl) skips formula records, so
// these are read here from the compound file's "Workbook" stream.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace ado {
class WorkbookFormulas {
public:
    // Reads the formula results of every sheet; false (and no results) for a file that is no
    // BIFF8 workbook in a compound file, or is damaged.
    bool read(const QString &path);
    // The result of the formula at (row, column) of the sheet with that 0-based index, in the
    // workbook's sheet order: a QString, a double or a bool; an invalid QVariant for a cell
    // without a formula, or a formula whose result is an error.
    QVariant result(int sheet, uint32_t row, uint16_t column) const;

private:
    // By sheet index; the cells of a sheet by (row, column).
    std::vector<std::map<std::pair<uint32_t, uint16_t>, QVariant>> m_sheets;
};
} // namespace ado
