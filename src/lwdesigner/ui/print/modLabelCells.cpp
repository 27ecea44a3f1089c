/*
 * Turns a row and column, or a point on a sheet picture, into a cell number. findCellAtPoint
 * scales the point to the page, divides by the cell pitch and leaves the numbering to
 * getCellIndex.
 */
#include "modLabelCells.h"

#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"

#include <algorithm>
#include <cmath>

namespace modLabelCells {

int32_t getCellIndex(int32_t row, int32_t column, int32_t rows, int32_t columns, bool verticalMajor,
                     bool backSide) {
    if (rows < 1 || columns < 1 || row < 0 || row >= rows || column < 0 || column >= columns)
        return -1;
    // With 4 rows and 3 columns, row 1 and column 0 on the back give c = 2, hence 1 * 3 + 2 = 5
    // across or 2 * 4 + 1 = 9 down.
    const int64_t c = backSide ? columns - 1 - column : column;
    // The 64-bit product lets an index too large for the result be answered with -1.
    const int64_t index = verticalMajor ? c * rows + row : int64_t(row) * columns + c;
    return index > INT32_MAX ? -1 : int32_t(index);
}

int32_t findCellAtPoint(const clsPageSettings *pageSettings, double x, double y, double imageWidth,
                        double imageHeight, bool verticalMajor, bool backSide) {
    if (!pageSettings) return -1;
    const auto info = pageSettings->getTemplateInfo();
    if (!info) return -1;
    if (!(imageWidth > 0) || !(imageHeight > 0)) return -1;
    // Every length is in mils; only their ratios matter.
    const double px = x * pageSettings->getPageWidth() / imageWidth;
    const double py = y * pageSettings->getPageHeight() / imageHeight;
    // The pitch includes the gap, so a point in a gap falls to the cell before it.
    const double columnPitch = pageSettings->getDocumentWidth() + info->getColumnSeparation();
    const double rowPitch = pageSettings->getDocumentHeight() + info->getRowSeparation();
    if (!(columnPitch > 0) || !(rowPitch > 0)) return -1;
    const double cf = std::floor((px - info->getLeftMargin()) / columnPitch);
    const double rf = std::floor((py - info->getTopMargin()) / rowPitch);
    if (!std::isfinite(cf) || !std::isfinite(rf)) return -1;
    const int32_t columns = info->getColumns();
    const int32_t rows = info->getRows();
    if (columns < 1 || rows < 1) return -1;
    // Limited while still a double, because converting an out-of-range value to an integer is
    // undefined.
    const int32_t c = int32_t(std::max(0.0, std::min(cf, double(columns - 1))));
    const int32_t r = int32_t(std::max(0.0, std::min(rf, double(rows - 1))));
    return getCellIndex(r, c, rows, columns, verticalMajor, backSide);
}

} // namespace modLabelCells
