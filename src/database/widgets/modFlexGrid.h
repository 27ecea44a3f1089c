// The grid operations every data grid of the designer goes through (record grids, field grids,
// the record range selector, the filter criteria, the application-identifier list, the layers
// window). Three rules hold for all of them: a property is written only when its value differs
// (so refills do not repaint what did not change, and a selection is not collapsed by setting
// the row it starts on again); formatting one cell never moves the user's current cell; no
// failure reaches the caller: no grid, or an index outside it, leaves the grid as it was and a
// reader gives "" or 0. Rows and columns are numbered from 0 as the grid numbers them.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

class FlexGrid;

namespace modFlexGrid {
// 0 flat; the filter dialog sets 4 (inset light) while its grid is disabled.
void setTextStyleFixed(FlexGrid *grid, int32_t style);
void setRow(FlexGrid *grid, int32_t row);
void setCol(FlexGrid *grid, int32_t col);
void setRowSel(FlexGrid *grid, int32_t row);
void setColSel(FlexGrid *grid, int32_t col);
void setTopRow(FlexGrid *grid, int32_t row);
void setLeftCol(FlexGrid *grid, int32_t col);
// Switches painting on or off, keeping the first visible row and column across the switch.
void setRedraw(FlexGrid *grid, bool on);
void setColWidth(FlexGrid *grid, int32_t col, int32_t twips);
void setColAlignment(FlexGrid *grid, int32_t col, int32_t alignment);
// Cell formats: the cell changes, the current cell stays where it was.
void setCellAlignment(FlexGrid *grid, int32_t row, int32_t col, int32_t alignment);
void setCellFontBold(FlexGrid *grid, int32_t row, int32_t col, bool bold);
void setCellForeColor(FlexGrid *grid, int32_t row, int32_t col, const QColor &color);
void setCellPictureAlignment(FlexGrid *grid, int32_t row, int32_t col, int32_t alignment);
// The record grids show a picture field's thumbnail this way.
void setCellPicture(FlexGrid *grid, int32_t row, int32_t col, const QImage &picture);
void setCellText(FlexGrid *grid, int32_t row, int32_t col, const QString &text);
QString getCellText(const FlexGrid *grid, int32_t row, int32_t col);
// The record number shown in column 0 of a row.
void setRowHeaderNumber(FlexGrid *grid, int32_t row, int32_t number);
// The number in column 0 of a row, to the nearest whole number; 0 when it is no number.
int32_t getRowHeaderNumber(const FlexGrid *grid, int32_t row);
void setColumnHeader(FlexGrid *grid, int32_t col, const QString &text);
QString getColumnHeader(const FlexGrid *grid, int32_t col);
// A record grid's row holds the record's position (-1 for a row that is no record); its column
// the field's data type.
void setRowData(FlexGrid *grid, int32_t row, int32_t value);
int32_t getRowData(const FlexGrid *grid, int32_t row);
void setColData(FlexGrid *grid, int32_t col, int32_t value);
int32_t getColData(const FlexGrid *grid, int32_t col);
void clearRow(FlexGrid *grid, int32_t row);
// The row leaves the grid, the rows below moving up one.
void removeRow(FlexGrid *grid, int32_t row);
void removeColumn(FlexGrid *grid, int32_t col);
// Removes the first scrollable column headed by the trimmed text (any letter case); nothing for
// an empty text or no such column. Fixed columns are never removed.
void removeColumnWithHeader(FlexGrid *grid, const QString &header);
// Selects the row from the first scrollable column to the last; a row among the fixed ones
// selects the first scrollable row; nothing when the grid has no scrollable row or column.
void selectRow(FlexGrid *grid, int32_t row);
} // namespace modFlexGrid
