/*
 * Wraps FlexGrid's setters and readers so that callers need no null test of their own. Position,
 * scroll, width and column alignment setters compare before they write; cell formats pass through
 * formatCell, which checks the indexes; text and data calls test only the grid and hand the index
 * on. Removing and selecting rows or columns is built from these pieces, and the order of their
 * steps matters.
 */
#include "modFlexGrid.h"

#include "FlexGrid.h"
#include "platform/vb/VbNumber.h"

namespace modFlexGrid {
namespace {
// Formats one cell directly: the grid's current cell and selection are never moved for it.
template <typename Apply> void formatCell(FlexGrid *grid, int32_t row, int32_t col, Apply apply) {
    // Leaving before apply is called is what lets the lambdas below use the grid without a test. A
    // grid of 5 rows accepts rows 0 to 4 and ignores row 5.
    if (!grid || row < 0 || col < 0 || row >= grid->rows() || col >= grid->cols()) return;
    apply();
}

// Alignment codes are small enough to pass unchanged; a value beyond the 16-bit range would not.
// setColAlignment compares in this narrowed form too, so that it tests the value it would store.
int16_t to16(int32_t value) {
    return static_cast<int16_t>(value);
}
} // namespace

void setTextStyleFixed(FlexGrid *grid, int32_t style) {
    if (grid) grid->setTextStyleFixed(style);
}

void setRow(FlexGrid *grid, int32_t row) {
    if (grid && grid->row() != row) grid->setRow(row);
}

void setCol(FlexGrid *grid, int32_t col) {
    if (grid && grid->col() != col) grid->setCol(col);
}

void setRowSel(FlexGrid *grid, int32_t row) {
    if (grid && grid->rowSel() != row) grid->setRowSel(row);
}

void setColSel(FlexGrid *grid, int32_t col) {
    if (grid && grid->colSel() != col) grid->setColSel(col);
}

void setTopRow(FlexGrid *grid, int32_t row) {
    if (grid && grid->topRow() != row) grid->setTopRow(row);
}

void setLeftCol(FlexGrid *grid, int32_t col) {
    if (grid && grid->leftCol() != col) grid->setLeftCol(col);
}

void setRedraw(FlexGrid *grid, bool on) {
    if (!grid || grid->redraw() == on) return;
    // Both positions must be read before the switch; read afterwards they would only confirm
    // wherever the switch left the view.
    const int32_t leftCol = grid->leftCol();
    const int32_t topRow = grid->topRow();
    grid->setRedraw(on);
    setLeftCol(grid, leftCol);
    setTopRow(grid, topRow);
}

void setColWidth(FlexGrid *grid, int32_t col, int32_t twips) {
    if (grid && grid->colWidth(col) != twips) grid->setColWidth(col, twips);
}

void setColAlignment(FlexGrid *grid, int32_t col, int32_t alignment) {
    if (grid && grid->colAlignment(col) != to16(alignment))
        grid->setColAlignment(col, to16(alignment));
}

void setCellAlignment(FlexGrid *grid, int32_t row, int32_t col, int32_t alignment) {
    formatCell(grid, row, col, [&] { grid->setCellAlignment(row, col, to16(alignment)); });
}

void setCellFontBold(FlexGrid *grid, int32_t row, int32_t col, bool bold) {
    formatCell(grid, row, col, [&] {
        // Starting from the cell's present font keeps its family, size and slant; only the weight
        // changes.
        QFont font = grid->cellFont(row, col);
        font.setBold(bold);
        grid->setCellFont(row, col, font);
    });
}

void setCellForeColor(FlexGrid *grid, int32_t row, int32_t col, const QColor &color) {
    formatCell(grid, row, col, [&] { grid->setCellForeColor(row, col, color); });
}

void setCellPictureAlignment(FlexGrid *grid, int32_t row, int32_t col, int32_t alignment) {
    formatCell(grid, row, col, [&] { grid->setCellPictureAlignment(row, col, to16(alignment)); });
}

void setCellPicture(FlexGrid *grid, int32_t row, int32_t col, const QImage &picture) {
    formatCell(grid, row, col, [&] { grid->setCellPicture(row, col, picture); });
}

void setCellText(FlexGrid *grid, int32_t row, int32_t col, const QString &text) {
    if (grid) grid->setTextMatrix(row, col, text);
}

QString getCellText(const FlexGrid *grid, int32_t row, int32_t col) {
    return grid ? grid->textMatrix(row, col) : QString();
}

void setRowHeaderNumber(FlexGrid *grid, int32_t row, int32_t number) {
    setCellText(grid, row, 0, QString::number(number));
}

int32_t getRowHeaderNumber(const FlexGrid *grid, int32_t row) {
    double value = 0;
    // Text that is no number gives 0, so a caller cannot tell it from a header that reads 0.
    if (!vb::toNumber(getCellText(grid, row, 0), value)) return 0;
    bool overflow = false;
    const int32_t number = vb::cLng(value, &overflow);
    // A number too large for 32 bits, such as 3000000000, gives 0 rather than a wrong record
    // number.
    return overflow ? 0 : number;
}

void setColumnHeader(FlexGrid *grid, int32_t col, const QString &text) {
    setCellText(grid, 0, col, text);
}

QString getColumnHeader(const FlexGrid *grid, int32_t col) {
    return getCellText(grid, 0, col);
}

void setRowData(FlexGrid *grid, int32_t row, int32_t value) {
    if (grid) grid->setRowData(row, value);
}

int32_t getRowData(const FlexGrid *grid, int32_t row) {
    // Data that does not convert to an integer also reads as 0, so a stored 0 cannot be told apart
    // from it.
    return grid ? grid->rowData(row).toInt() : 0;
}

void setColData(FlexGrid *grid, int32_t col, int32_t value) {
    if (grid) grid->setColData(col, value);
}

int32_t getColData(const FlexGrid *grid, int32_t col) {
    return grid ? grid->colData(col).toInt() : 0;
}

void clearRow(FlexGrid *grid, int32_t row) {
    if (!grid) return;
    // Starts at column 0, so the row header is emptied as well. Only texts go; cell formats,
    // pictures and the row's data are not touched.
    for (int32_t col = 0; col < grid->cols(); ++col) setCellText(grid, row, col, QString());
}

void removeRow(FlexGrid *grid, int32_t row) {
    if (!grid || row < 0 || row >= grid->rows()) return;
    // The row is moved to the end and then cut off by the smaller row count. Removing row 2 of 5
    // moves it to row 4, old rows 3 and 4 become 2 and 3, and setRows(4) drops the last. Reversing
    // the two steps would drop the wrong row.
    grid->moveRow(row, grid->rows() - 1);
    grid->setRows(grid->rows() - 1);
}

void removeColumn(FlexGrid *grid, int32_t col) {
    if (!grid || col < 0 || col >= grid->cols()) return;
    // Works like removeRow, sideways. Fixed columns are not excluded here; removeColumnWithHeader
    // spares them by starting its search after them.
    grid->moveCol(col, grid->cols() - 1);
    grid->setCols(grid->cols() - 1);
}

void removeColumnWithHeader(FlexGrid *grid, const QString &header) {
    // Only the wanted text is trimmed; a header in the grid is compared with any blanks it has.
    const QString wanted = header.trimmed();
    if (!grid || wanted.isEmpty()) return;
    for (int32_t col = grid->fixedCols(); col < grid->cols(); ++col) {
        if (getColumnHeader(grid, col).compare(wanted, Qt::CaseInsensitive) == 0) {
            // The search must end here, since the removal has changed the column count and the
            // indexes of the columns that followed.
            removeColumn(grid, col);
            return;
        }
    }
}

void selectRow(FlexGrid *grid, int32_t row) {
    // With every row or every column fixed there is no scrollable cell to start the selection in.
    if (!grid || grid->fixedRows() == grid->rows() || grid->fixedCols() == grid->cols()) return;
    if (row < grid->fixedRows()) row = grid->fixedRows();
    // The start cell is set before the end, as setting it later could collapse the selection. With
    // one fixed column out of four, the selection runs from column 1 to column 3.
    setRow(grid, row);
    setCol(grid, grid->fixedCols());
    setRowSel(grid, row);
    setColSel(grid, grid->cols() - 1);
}
} // namespace modFlexGrid
