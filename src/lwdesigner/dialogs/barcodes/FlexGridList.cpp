/*
 * Adapts the designer's grid control to the list interface that the barcode layer fills. Calls are
 * handed on to the wrapped grid, column settings by way of modFlexGrid, and sizes are reported in
 * twips. The grid is borrowed: it has to outlive the adapter, which never deletes it.
 */
#include "FlexGridList.h"

#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"

#include <QHeaderView>

void FlexGridList::setRows(int rows) {
    m_grid->setRows(rows);
}
void FlexGridList::setCols(int cols) {
    m_grid->setCols(cols);
}
void FlexGridList::setFixedRows(int rows) {
    m_grid->setFixedRows(rows);
}
void FlexGridList::setFixedCols(int cols) {
    m_grid->setFixedCols(cols);
}
void FlexGridList::setTextMatrix(int row, int col, const QString &text) {
    m_grid->setTextMatrix(row, col, text);
}
void FlexGridList::setColAlignment(int col, int alignment) {
    modFlexGrid::setColAlignment(m_grid, col, alignment);
}
void FlexGridList::setColWidth(int col, int twips) {
    modFlexGrid::setColWidth(m_grid, col, twips);
}
int FlexGridList::width() const {
    return m_grid->widthTwips();
}
int FlexGridList::height() const {
    return m_grid->heightTwips();
}
int FlexGridList::rowHeight(int row) const {
    // Fixed rows are drawn by the header widget, so their height comes from there; other rows are
    // first translated to the view's own numbering. The pixels then become twips.
    const int pixels = row < m_grid->fixedRows() ? m_grid->horizontalHeader()->height()
                                                 : m_grid->rowHeight(m_grid->viewRow(row));
    return pixels * FlexGrid::kTwipsPerPixel;
}
void FlexGridList::setRow(int row) {
    m_grid->setRow(row);
}
void FlexGridList::setCol(int col) {
    m_grid->setCol(col);
}
void FlexGridList::setRowSel(int row) {
    m_grid->setRowSel(row);
}
void FlexGridList::setColSel(int col) {
    m_grid->setColSel(col);
}
void FlexGridList::setTopRow(int row) {
    m_grid->setTopRow(row);
}
