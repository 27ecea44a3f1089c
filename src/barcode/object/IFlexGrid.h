// The list grid the application-identifier and special-character lists are filled into: rows
// and columns from 0, fixed rows at the top, sizes in twips, one selected range. The barcode
// dialogs implement it over their table widgets; tests use a grid in memory.
#pragma once
#include <QString>

class IFlexGrid {
public:
    virtual ~IFlexGrid() = default;
    virtual void setRows(int rows) = 0;
    virtual void setCols(int cols) = 0;
    virtual void setFixedRows(int rows) = 0;
    virtual void setFixedCols(int cols) = 0;
    virtual void setTextMatrix(int row, int col, const QString &text) = 0;
    // 1: left and vertically centred.
    virtual void setColAlignment(int col, int alignment) = 0;
    virtual void setColWidth(int col, int twips) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int rowHeight(int row) const = 0;
    // The current cell and the far corner of the selection.
    virtual void setRow(int row) = 0;
    virtual void setCol(int col) = 0;
    virtual void setRowSel(int row) = 0;
    virtual void setColSel(int col) = 0;
    // The first row shown below the fixed rows.
    virtual void setTopRow(int row) = 0;
};
