// The designer's grid control: a QTableView over a QStandardItemModel that answers with the
// members the grid operations and the data dialogs expect of a grid. Rows and columns are numbered
// from 0 over the whole grid, fixed ones included: the first fixed row is the column header, the
// first fixed column the row header; the current cell (Row, Col) and the far corner of the
// selection (RowSel, ColSel) are the grid's own and may name a fixed cell. Sizes are in twips
// (15 a pixel at 96 DPI). Every member ignores an index outside the grid; readers give "", 0 or
// an invalid value for one.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QTableView>
#include <QVariant>
#include <cstdint>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class FlexGridProxy;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    // Cell alignment codes: 0 left top, 1 left centre, 2 left bottom, 3 centre top, 4 centre,
    // 5 centre bottom, 6 right top, 7 right centre, 8 right bottom, 9 general (text left,
    // numbers right, centred vertically).
    static constexpr int kAlignGeneral = 9;

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    // At most the rows (columns) there are. Only the first fixed row (column) is shown, as the
    // header; the grids of the designer have one at most.
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // The current cell. Setting Row (Col) also sets RowSel (ColSel), collapsing the selection.
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    int rowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int colSel() const { return m_colSel; }
    void setColSel(int col);
    // The first scrollable row (column) in view.
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);
    // Painting on or off (bulk fills switch it off).
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    // Free text the callers keep with the grid ("NO FIELDS" in a field grid without fields).
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // Given a value other than 0, cell formats set through setCell* on the current cell apply to
    // the whole selection (setCurrentCell*).
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    // 0 flat; other values draw the header texts inset (greyed).
    int textStyleFixed() const { return m_textStyleFixed; }
    void setTextStyleFixed(int style);

    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int widthTwips() const { return width() * kTwipsPerPixel; }
    int heightTwips() const { return height() * kTwipsPerPixel; }
    // The height of the current cell's row.
    int cellHeight() const;

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &value);
    QVariant colData(int col) const;
    void setColData(int col, const QVariant &value);

    // Formats of one cell; a cell never given one shows the grid's (alignment: the column's).
    int cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);
    QFont cellFont(int row, int col) const;
    void setCellFont(int row, int col, const QFont &font);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QImage cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QImage &picture);
    int cellPictureAlignment(int row, int col) const;
    void setCellPictureAlignment(int row, int col, int alignment);
    // The current cell's formats, on the whole selection when FillStyle is not 0.
    void setCurrentCellAlignment(int alignment);
    void setCurrentCellFont(const QFont &font);
    void setCurrentCellForeColor(const QColor &color);
    void setCurrentCellBackColor(const QColor &color);

    // Moves a row (column) to another position, the others closing up (RowPosition, ColPosition).
    void moveRow(int row, int position);
    void moveCol(int col, int position);
    // Equal neighbouring texts shown as one cell: 0 never, 1 free, 2 within rows, 3 within
    // columns, 4 both; along the rows whose MergeRow and the columns whose MergeCol is set.
    int mergeCells() const { return m_mergeCells; }
    void setMergeCells(int mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // Texts, pictures and formats of every cell are cleared; rows, columns and line data stay.
    void clear();

    // The view's model row (column) of a grid row (column); -1 for a fixed or absent one.
    int viewRow(int row) const;
    int viewColumn(int col) const;

signals:
    // The user moved the current cell or the selection.
    void selectionMoved();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    // Pixels the caption of the column needs in the header (0 without fixed rows).
    int captionWidth(int col) const;
    friend class FlexGridProxy;
    QStandardItem *cell(int row, int col, bool create) const;
    bool isCell(int row, int col) const;
    void refreshFixed();
    void showSelection();
    void updateSpans();
    void layoutHeaders();

    QStandardItemModel *m_model;
    FlexGridProxy *m_proxy;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    bool m_redraw = true;
    QString m_tag;
    int m_fillStyle = 0;
    int m_textStyleFixed = 0;
    int m_mergeCells = 0;
    std::vector<int> m_colAlignment;
    std::vector<QVariant> m_rowData;
    std::vector<QVariant> m_colData;
    std::vector<bool> m_mergeRow;
    std::vector<bool> m_mergeCol;
    bool m_showingSelection = false;
};
