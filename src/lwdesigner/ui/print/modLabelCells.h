// The label cells of one sheet, counted from 0: across then down a cell in row r and column c of
// R rows and C columns is r * C + c, down then across c * R + r; on the back of the sheet the
// columns are counted from the right (c becomes C - 1 - c). The print engine and the sheet
// picture number the cells the same way.
#pragma once
#include <cstdint>

class clsPageSettings;

namespace modLabelCells {
// -1 when the row or column is outside the sheet.
int32_t getCellIndex(int32_t row, int32_t column, int32_t rows, int32_t columns, bool verticalMajor,
                     bool backSide);
// The cell under a point of a picture of the whole sheet that is imageWidth by imageHeight
// (any unit, the point in the same one). A point in a margin or a gap picks the nearest cell;
// -1 without page settings, with an empty picture or a sheet without cells.
int32_t findCellAtPoint(const clsPageSettings *pageSettings, double x, double y, double imageWidth,
                        double imageHeight, bool verticalMajor, bool backSide);
} // namespace modLabelCells
