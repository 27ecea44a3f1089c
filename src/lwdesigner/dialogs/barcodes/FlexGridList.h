// The designer's grid control as the list grid the barcode layer fills (the AI list): sizes in
// twips, row 0 the header.
#pragma once
#include "barcode/object/IFlexGrid.h"

class FlexGrid;

class FlexGridList : public IFlexGrid {
public:
    explicit FlexGridList(FlexGrid *grid) : m_grid(grid) {}
    void setRows(int rows) override;
    void setCols(int cols) override;
    void setFixedRows(int rows) override;
    void setFixedCols(int cols) override;
    void setTextMatrix(int row, int col, const QString &text) override;
    void setColAlignment(int col, int alignment) override;
    void setColWidth(int col, int twips) override;
    int width() const override;
    int height() const override;
    int rowHeight(int row) const override;
    void setRow(int row) override;
    void setCol(int col) override;
    void setRowSel(int row) override;
    void setColSel(int col) override;
    void setTopRow(int row) override;

private:
    FlexGrid *m_grid;
};
