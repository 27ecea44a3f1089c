/*
 * Presents a grid with fixed rows and columns on top of a table view that knows only data cells
 * and headers. The item model holds the whole grid; a filtering proxy hides the fixed lines from
 * the view and answers header requests from them, so view indexes are grid indexes less the fixed
 * counts. Per-line data, alignments and merge flags live in vectors beside the model and must keep
 * its row and column counts. Current cell and selection are kept as grid numbers, pushed to the
 * view after a change in code and read back when the view reports a move of its own.
 */
#include "FlexGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {
// Item role holding a cell's own alignment code. An item without it takes the alignment of its
// column.
constexpr int kAlignmentCodeRole = Qt::UserRole + 1;
// Item role holding the picture's alignment code, kept apart from the text's so that the two can
// differ within one cell.
constexpr int kPictureAlignmentRole = Qt::UserRole + 2;

// Surrounding blanks are ignored and the number is read in C notation, whatever the user's locale:
// " 12.5 " and "1e3" count as numbers, "12,5" and an empty text do not.
bool looksNumeric(const QString &text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Qt::Alignment toQtAlignment(int code, const QString &text) {
    if (code < 0 || code > 8) // general, and anything unknown
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // The codes run down the three vertical places of one side before moving to the next side, so
    // the quotient by 3 gives the side and the remainder the height: code 5 gives 5 / 3 = 1,
    // centre, and 5 % 3 = 2, bottom.
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// Shows a cell's picture where its picture alignment puts it.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Works on the option the base class has already filled, so the base call must come first or
    // it would overwrite the placement. A cell without a picture alignment keeps the placement the
    // base class gave it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant code = index.data(kPictureAlignmentRole);
        if (!code.isValid()) return;
        const int value = code.toInt();
        // A code outside 0 to 8 becomes 4, centred; passed on as it is, it would reach the general
        // rule, which decides by a text, and there is none here.
        option->decorationAlignment = toQtAlignment(value >= 0 && value <= 8 ? value : 4, {});
        // Codes 6 to 8 are the right-hand ones, so the picture goes to the right of the text; with
        // the others it goes to the left.
        option->decorationPosition =
            value >= 6 && value <= 8 ? QStyleOptionViewItem::Right : QStyleOptionViewItem::Left;
    }
};
} // namespace

// The data cells of the whole grid (the model holds every cell, fixed ones included); the first
// fixed row and column are handed to the view as its headers.
class FlexGridProxy : public QSortFilterProxyModel {
public:
    // The filter depends on the grid's fixed counts and not on cell contents, so edits need no new
    // filtering; a change of the counts has to ask for it through refilter().
    explicit FlexGridProxy(FlexGrid *grid) : QSortFilterProxyModel(grid), m_grid(grid) {
        setDynamicSortFilter(false);
    }

    // Takes grid numbers, not view numbers, and serves data cells and headers alike. The cell's
    // own code wins over the column's; the displayed text is passed along because the general
    // alignment depends on it.
    QVariant alignmentOf(int row, int col) const {
        const QModelIndex source = sourceModel()->index(row, col);
        const QVariant code = source.data(kAlignmentCodeRole);
        const int value = code.isValid() ? code.toInt() : m_grid->colAlignment(col);
        return QVariant::fromValue(toQtAlignment(value, source.data(Qt::DisplayRole).toString()));
    }

    // Alignment is worked out on each request instead of being stored in the items, so a new
    // column alignment or a text that turns numeric shows without touching the cells.
    QVariant data(const QModelIndex &index, int role) const override {
        if (role == Qt::TextAlignmentRole && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            return alignmentOf(source.row(), source.column());
        }
        return QSortFilterProxyModel::data(index, role);
    }

    // Horizontal captions come from grid row 0 and vertical ones from grid column 0, with the
    // section shifted past the fixed lines: with one fixed column, horizontal section 0 reads cell
    // (0, 1).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        int row = 0;
        int col = 0;
        if (orientation == Qt::Horizontal) {
            if (m_grid->m_fixedRows < 1) return {};
            col = section + m_grid->m_fixedCols;
        } else {
            if (m_grid->m_fixedCols < 1) return {};
            row = section + m_grid->m_fixedRows;
        }
        // A section can lie outside the model when the grid has no rows or columns, and
        // sourceModel()->index() would then give an invalid index.
        if (row >= sourceModel()->rowCount() || col >= sourceModel()->columnCount()) return {};
        if (role == Qt::TextAlignmentRole) return alignmentOf(row, col);
        // This comes before the cell's own colour is read, so a text style other than 0 overrides
        // a foreground colour set on a fixed cell.
        if (role == Qt::ForegroundRole && m_grid->m_textStyleFixed != 0)
            return m_grid->palette().brush(QPalette::Disabled, QPalette::ButtonText);
        return sourceModel()->index(row, col).data(role);
    }

    // Runs both filters again; needed whenever m_fixedRows or m_fixedCols changes, since the proxy
    // cannot notice that itself.
    void refilter() { invalidate(); }

    // Changes in fixed cells are filtered out before they reach the view, so they are passed on
    // here as header changes. With one fixed column, a change of cells (0, 0) to (0, 3) announces
    // horizontal sections 0 to 2; a change of (0, 0) alone gives last = -1 and announces nothing
    // horizontally.
    void announceHeaders(const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        const int fixedRows = m_grid->m_fixedRows;
        const int fixedCols = m_grid->m_fixedCols;
        if (fixedRows > 0 && topLeft.row() == 0) {
            const int first = std::max(topLeft.column() - fixedCols, 0);
            const int last = bottomRight.column() - fixedCols;
            if (last >= first) emit headerDataChanged(Qt::Horizontal, first, last);
        }
        if (fixedCols > 0 && topLeft.column() == 0) {
            const int first = std::max(topLeft.row() - fixedRows, 0);
            const int last = bottomRight.row() - fixedRows;
            if (last >= first) emit headerDataChanged(Qt::Vertical, first, last);
        }
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override {
        return sourceRow >= m_grid->m_fixedRows;
    }
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex &) const override {
        return sourceColumn >= m_grid->m_fixedCols;
    }

private:
    FlexGrid *m_grid;
};

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent), m_model(new QStandardItemModel(this)), m_proxy(new FlexGridProxy(this)) {
    // Attaching the source makes the proxy ask its filters, which read the grid's fixed counts, so
    // it is done here, once all members are initialised. setModel() then creates the selection
    // model that showSelection() needs.
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    setItemDelegate(new FlexGridDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by whole items makes a scroll bar's value a row or column number, on which
    // topRow(), leftCol() and their setters rely.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // Tab and Shift+Tab go to the window's next and previous controls, not the next cell.
    setTabKeyNavigation(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Without this link a caption changed in the model would not be redrawn in the header.
    connect(m_model, &QStandardItemModel::dataChanged, m_proxy, &FlexGridProxy::announceHeaders);
    // A column shows its caption whole, whatever the language made of it.
    connect(m_model, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Captions stand in grid row 0, so only changes that include it matter. The column
                // is widened when the caption needs it and never narrowed, which keeps a width the
                // user or the code has set.
                if (topLeft.row() != 0) return;
                for (int col = topLeft.column(); col <= bottomRight.column(); ++col)
                    if (const int view = viewColumn(col); view >= 0)
                        setColumnWidth(view, std::max(columnWidth(view), captionWidth(col)));
            });
    // Two by two is the smallest grid that holds one fixed row and column and the initial current
    // cell (1, 1).
    setRows(2);
    setCols(2);
    refreshFixed();
}

FlexGrid::~FlexGrid() = default;

// Takes a grid column. The text is measured in the header's font, then the header margin is added
// on both sides and 2 pixels to spare. Fixed columns and empty captions need nothing and give 0.
int FlexGrid::captionWidth(int col) const {
    if (m_fixedRows == 0 || col < m_fixedCols || col >= cols()) return 0;
    const QString caption = m_model->index(0, col).data(Qt::DisplayRole).toString();
    if (caption.isEmpty()) return 0;
    return horizontalHeader()->fontMetrics().horizontalAdvance(caption) +
           2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
}

int FlexGrid::rows() const {
    return m_model->rowCount();
}

int FlexGrid::cols() const {
    return m_model->columnCount();
}

// The model is resized first because rows() reads its count, then the vectors follow it. New rows
// start without data and unmerged; in a smaller grid the fixed count, the current cell and the
// selection corner are pulled back inside.
void FlexGrid::setRows(int rows) {
    if (rows < 0) return;
    m_model->setRowCount(rows);
    m_rowData.resize(size_t(rows));
    m_mergeRow.resize(size_t(rows), false);
    if (m_fixedRows > rows) {
        m_fixedRows = rows;
        refreshFixed();
    }
    // With no rows left the current row becomes 0, although no such row exists; showSelection()
    // then finds an empty range and selects nothing.
    const int last = std::max(rows - 1, 0);
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    if (m_mergeCells != 0) updateSpans();
    showSelection();
}

// Mirrors setRows(), with one more vector: a new column starts with the general alignment.
void FlexGrid::setCols(int cols) {
    if (cols < 0) return;
    m_model->setColumnCount(cols);
    m_colAlignment.resize(size_t(cols), kAlignGeneral);
    m_colData.resize(size_t(cols));
    m_mergeCol.resize(size_t(cols), false);
    if (m_fixedCols > cols) {
        m_fixedCols = cols;
        refreshFixed();
    }
    const int last = std::max(cols - 1, 0);
    m_col = std::min(m_col, last);
    m_colSel = std::min(m_colSel, last);
    if (m_mergeCells != 0) updateSpans();
    showSelection();
}

void FlexGrid::setFixedRows(int rows) {
    if (rows < 0 || rows > this->rows() || rows == m_fixedRows) return;
    m_fixedRows = rows;
    refreshFixed();
}

void FlexGrid::setFixedCols(int cols) {
    if (cols < 0 || cols > this->cols() || cols == m_fixedCols) return;
    m_fixedCols = cols;
    refreshFixed();
}

// The proxy is filtered again first, because the spans and the selection are then set with view
// indexes computed from the new fixed counts.
void FlexGrid::refreshFixed() {
    m_proxy->refilter();
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    if (m_mergeCells != 0) updateSpans();
    showSelection();
}

// A fixed row is allowed. With one fixed row, row 0 leaves no data row in the range, so the view
// shows no selection while row() still answers 0.
void FlexGrid::setRow(int row) {
    if (row < 0 || row >= rows()) return;
    m_row = row;
    m_rowSel = row;
    showSelection();
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= cols()) return;
    m_col = col;
    m_colSel = col;
    showSelection();
}

void FlexGrid::setRowSel(int row) {
    if (row < 0 || row >= rows()) return;
    m_rowSel = row;
    showSelection();
}

void FlexGrid::setColSel(int col) {
    if (col < 0 || col >= cols()) return;
    m_colSel = col;
    showSelection();
}

int FlexGrid::topRow() const {
    return verticalScrollBar()->value() + m_fixedRows;
}

void FlexGrid::setTopRow(int row) {
    if (row < m_fixedRows || row >= rows()) return;
    // Brings the scroll bar's range up to date first; after rows have just been added, setValue()
    // would otherwise be cut to the old maximum. A row too near the end still stops at the
    // maximum, so topRow() may answer less than was asked.
    const_cast<FlexGrid *>(this)->updateGeometries();
    verticalScrollBar()->setValue(row - m_fixedRows);
}

int FlexGrid::leftCol() const {
    return horizontalScrollBar()->value() + m_fixedCols;
}

void FlexGrid::setLeftCol(int col) {
    if (col < m_fixedCols || col >= cols()) return;
    updateGeometries();
    horizontalScrollBar()->setValue(col - m_fixedCols);
}

void FlexGrid::setRedraw(bool on) {
    m_redraw = on;
    setUpdatesEnabled(on);
}

// The style is read by the proxy's headerData(), so both headers are told to ask again; an empty
// header is left out, as its last section would be -1.
void FlexGrid::setTextStyleFixed(int style) {
    m_textStyleFixed = style;
    if (m_proxy->columnCount() > 0)
        emit m_proxy->headerDataChanged(Qt::Horizontal, 0, m_proxy->columnCount() - 1);
    if (m_proxy->rowCount() > 0)
        emit m_proxy->headerDataChanged(Qt::Vertical, 0, m_proxy->rowCount() - 1);
}

int FlexGrid::viewRow(int row) const {
    return row >= m_fixedRows && row < rows() ? row - m_fixedRows : -1;
}

int FlexGrid::viewColumn(int col) const {
    return col >= m_fixedCols && col < cols() ? col - m_fixedCols : -1;
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols()) return 0;
    // The row header shows fixed column 0 alone; further fixed columns are not displayed and so
    // have width 0.
    if (col < m_fixedCols) return col == 0 ? verticalHeader()->width() * kTwipsPerPixel : 0;
    return columnWidth(viewColumn(col)) * kTwipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols() || twips < 0) return;
    // Rounded to the nearest pixel: 100 twips / 15 = 6.67 gives 7 pixels, which colWidth() reads
    // back as 105 twips.
    const int pixels = int(std::lround(double(twips) / kTwipsPerPixel));
    if (col < m_fixedCols) {
        if (col == 0) verticalHeader()->setFixedWidth(pixels);
        return;
    }
    // The caption sets a lower limit: 100 twips for a column whose caption needs 40 pixels gives
    // 40, and colWidth() then answers 600.
    setColumnWidth(viewColumn(col), std::max(pixels, captionWidth(col)));
}

int FlexGrid::colAlignment(int col) const {
    if (col < 0 || col >= cols()) return 0;
    return m_colAlignment[size_t(col)];
}

void FlexGrid::setColAlignment(int col, int alignment) {
    if (col < 0 || col >= cols()) return;
    m_colAlignment[size_t(col)] = alignment;
    // The signal covers the column from row 0 down, so the view redraws the data cells and
    // announceHeaders() also refreshes the caption, which follows the same alignment.
    if (rows() > 0)
        emit m_model->dataChanged(m_model->index(0, col), m_model->index(rows() - 1, col),
                                  {Qt::TextAlignmentRole});
}

int FlexGrid::cellHeight() const {
    const int view = viewRow(m_row);
    if (view >= 0) return rowHeight(view) * kTwipsPerPixel;
    // The current cell may stand in a fixed row, shown as the horizontal header. The default
    // height below remains for a grid without rows.
    if (m_row < m_fixedRows) return horizontalHeader()->height() * kTwipsPerPixel;
    return verticalHeader()->defaultSectionSize() * kTwipsPerPixel;
}

bool FlexGrid::isCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < rows() && col < cols();
}

// Items are made on first need. Readers pass false, so that reading does not fill the model, and
// must expect null for an untouched cell; writers pass true and get null only outside the grid.
// The model owns the item once it is set.
QStandardItem *FlexGrid::cell(int row, int col, bool create) const {
    if (!isCell(row, col)) return nullptr;
    QStandardItem *item = m_model->item(row, col);
    if (!item && create) {
        item = new QStandardItem;
        m_model->setItem(row, col, item);
    }
    return item;
}

QString FlexGrid::textMatrix(int row, int col) const {
    const QStandardItem *item = cell(row, col, false);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text) {
    QStandardItem *item = cell(row, col, true);
    if (!item) return;
    item->setText(text);
    // A new text can start, lengthen or break a run of equal texts, but only where its row or
    // column may merge. Each such write rebuilds all spans.
    if (m_mergeCells != 0 && (m_mergeRow[size_t(row)] || m_mergeCol[size_t(col)])) updateSpans();
}

QVariant FlexGrid::rowData(int row) const {
    return row >= 0 && row < rows() ? m_rowData[size_t(row)] : QVariant();
}

void FlexGrid::setRowData(int row, const QVariant &value) {
    if (row >= 0 && row < rows()) m_rowData[size_t(row)] = value;
}

QVariant FlexGrid::colData(int col) const {
    return col >= 0 && col < cols() ? m_colData[size_t(col)] : QVariant();
}

void FlexGrid::setColData(int col, const QVariant &value) {
    if (col >= 0 && col < cols()) m_colData[size_t(col)] = value;
}

// Follows the same order as the proxy's alignmentOf(), so the answer matches what is drawn; an own
// code hides later changes of the column's alignment.
int FlexGrid::cellAlignment(int row, int col) const {
    if (!isCell(row, col)) return 0;
    const QStandardItem *item = cell(row, col, false);
    const QVariant code = item ? item->data(kAlignmentCodeRole) : QVariant();
    return code.isValid() ? code.toInt() : m_colAlignment[size_t(col)];
}

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    if (QStandardItem *item = cell(row, col, true)) item->setData(alignment, kAlignmentCodeRole);
}

QFont FlexGrid::cellFont(int row, int col) const {
    const QStandardItem *item = cell(row, col, false);
    const QVariant value = item ? item->data(Qt::FontRole) : QVariant();
    return value.isValid() ? value.value<QFont>() : font();
}

void FlexGrid::setCellFont(int row, int col, const QFont &font) {
    if (QStandardItem *item = cell(row, col, true)) item->setData(font, Qt::FontRole);
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    const QStandardItem *item = cell(row, col, false);
    const QVariant value = item ? item->data(Qt::ForegroundRole) : QVariant();
    return value.isValid() ? value.value<QBrush>().color() : palette().color(QPalette::Text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color) {
    if (QStandardItem *item = cell(row, col, true)) item->setForeground(color);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    const QStandardItem *item = cell(row, col, false);
    const QVariant value = item ? item->data(Qt::BackgroundRole) : QVariant();
    return value.isValid() ? value.value<QBrush>().color() : palette().color(QPalette::Base);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color) {
    if (QStandardItem *item = cell(row, col, true)) item->setBackground(color);
}

QImage FlexGrid::cellPicture(int row, int col) const {
    const QStandardItem *item = cell(row, col, false);
    return item ? item->data(Qt::DecorationRole).value<QImage>() : QImage();
}

void FlexGrid::setCellPicture(int row, int col, const QImage &picture) {
    QStandardItem *item = cell(row, col, true);
    if (!item) return;
    // A null picture is stored as an invalid value, which removes the decoration.
    item->setData(picture.isNull() ? QVariant() : QVariant(picture), Qt::DecorationRole);
}

// A cell never given a picture alignment answers 0, the code for left top, although the delegate
// treats such a cell as having no code.
int FlexGrid::cellPictureAlignment(int row, int col) const {
    const QStandardItem *item = cell(row, col, false);
    return item ? item->data(kPictureAlignmentRole).toInt() : 0;
}

void FlexGrid::setCellPictureAlignment(int row, int col, int alignment) {
    if (QStandardItem *item = cell(row, col, true)) item->setData(alignment, kPictureAlignmentRole);
}

namespace {
// The cells a current-cell format reaches: the current cell, or the selection with FillStyle.
template <typename Apply> void forFillCells(const FlexGrid &grid, Apply apply) {
    if (grid.fillStyle() == 0) {
        apply(grid.row(), grid.col());
        return;
    }
    // The selection corner may lie above or left of the current cell, so the bounds are ordered
    // first: Row 5 with RowSel 2 covers rows 2 to 5.
    const int top = std::min(grid.row(), grid.rowSel());
    const int bottom = std::max(grid.row(), grid.rowSel());
    const int left = std::min(grid.col(), grid.colSel());
    const int right = std::max(grid.col(), grid.colSel());
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) apply(r, c);
}
} // namespace

void FlexGrid::setCurrentCellAlignment(int alignment) {
    forFillCells(*this, [&](int r, int c) { setCellAlignment(r, c, alignment); });
}

void FlexGrid::setCurrentCellFont(const QFont &font) {
    forFillCells(*this, [&](int r, int c) { setCellFont(r, c, font); });
}

void FlexGrid::setCurrentCellForeColor(const QColor &color) {
    forFillCells(*this, [&](int r, int c) { setCellForeColor(r, c, color); });
}

void FlexGrid::setCurrentCellBackColor(const QColor &color) {
    forFillCells(*this, [&](int r, int c) { setCellBackColor(r, c, color); });
}

namespace {
// Here "to" counts after the removal, as it does for the model's take and insert, so both end in
// the same order: moving entry 0 of a, b, c, d to 2 gives b, c, a, d. The value is copied first,
// since erasing overwrites its place.
template <typename T> void moveEntry(std::vector<T> &values, int from, int to) {
    T value = values[size_t(from)];
    values.erase(values.begin() + from);
    values.insert(values.begin() + to, value);
}

// A taken row or column holds null where a cell never got an item; blank items fill those places
// before it is inserted again.
QList<QStandardItem *> filled(QList<QStandardItem *> items) {
    for (QStandardItem *&item : items)
        if (!item) item = new QStandardItem;
    return items;
}
} // namespace

void FlexGrid::moveRow(int row, int position) {
    if (row < 0 || row >= rows() || position < 0 || position >= rows() || row == position) return;
    // The taken items belong to the caller until they are inserted again. The row is out of the
    // model by then, so it ends exactly at "position", whether it moves up or down.
    m_model->insertRow(position, filled(m_model->takeRow(row)));
    // Row data and merge flag travel with the cells; leaving one out would attach it to a
    // different row.
    moveEntry(m_rowData, row, position);
    moveEntry(m_mergeRow, row, position);
    if (m_mergeCells != 0) updateSpans();
    showSelection();
}

void FlexGrid::moveCol(int col, int position) {
    if (col < 0 || col >= cols() || position < 0 || position >= cols() || col == position) return;
    m_model->insertColumn(position, filled(m_model->takeColumn(col)));
    // Columns carry three vectors, and each must make the same move as the model.
    moveEntry(m_colAlignment, col, position);
    moveEntry(m_colData, col, position);
    moveEntry(m_mergeCol, col, position);
    if (m_mergeCells != 0) updateSpans();
    showSelection();
}

void FlexGrid::setMergeCells(int mode) {
    if (mode < 0 || mode > 4) return;
    m_mergeCells = mode;
    updateSpans();
}

bool FlexGrid::mergeRow(int row) const {
    return row >= 0 && row < rows() && m_mergeRow[size_t(row)];
}

void FlexGrid::setMergeRow(int row, bool merge) {
    if (row < 0 || row >= rows()) return;
    m_mergeRow[size_t(row)] = merge;
    updateSpans();
}

bool FlexGrid::mergeCol(int col) const {
    return col >= 0 && col < cols() && m_mergeCol[size_t(col)];
}

void FlexGrid::setMergeCol(int col, bool merge) {
    if (col < 0 || col >= cols()) return;
    m_mergeCol[size_t(col)] = merge;
    updateSpans();
}

// Rebuilds the spans from nothing and must run after any change of texts, merge flags, mode, line
// order or fixed counts. Rows are merged before columns, so where both could claim a cell the row
// wins.
void FlexGrid::updateSpans() {
    clearSpans();
    if (m_mergeCells == 0) return;
    const int rowCount = rows();
    const int colCount = cols();
    // One flag for each cell of the whole grid, row after row: cell (r, c) stands at r * colCount
    // + c. It records what the row pass has taken.
    std::vector<bool> covered(size_t(rowCount) * size_t(colCount), false);
    const auto spanRun = [&](int row, int col, int rowSpan, int colSpan) {
        for (int r = row; r < row + rowSpan; ++r)
            for (int c = col; c < col + colSpan; ++c)
                covered[size_t(r) * size_t(colCount) + size_t(c)] = true;
        // The flags use grid numbers, the view its own; both passes start after the fixed lines,
        // so viewRow() and viewColumn() cannot give -1 here.
        setSpan(viewRow(row), viewColumn(col), rowSpan, colSpan);
    };
    // Along rows (modes 1, 2 and 4): equal, non-empty neighbours in a row whose MergeRow is set.
    if (m_mergeCells != 3) {
        for (int r = m_fixedRows; r < rowCount; ++r) {
            if (!m_mergeRow[size_t(r)]) continue;
            for (int c = m_fixedCols; c < colCount;) {
                const QString text = textMatrix(r, c);
                // "end" is one past the run. Texts A, A, B in columns 1 to 3 stop it at 3: columns
                // 1 and 2 become one cell and the next run starts at 3. An empty text gives a run
                // of one, which gets no span.
                int end = c + 1;
                while (end < colCount && !text.isEmpty() && textMatrix(r, end) == text) ++end;
                if (end - c > 1) spanRun(r, c, 1, end - c);
                c = end;
            }
        }
    }
    // Along columns (modes 1, 3 and 4), around the cells already merged along a row.
    if (m_mergeCells == 1 || m_mergeCells >= 3) {
        for (int c = m_fixedCols; c < colCount; ++c) {
            if (!m_mergeCol[size_t(c)]) continue;
            for (int r = m_fixedRows; r < rowCount;) {
                const QString text = textMatrix(r, c);
                const auto free = [&](int row) {
                    return !covered[size_t(row) * size_t(colCount) + size_t(c)];
                };
                int end = r + 1;
                // A cell taken by the row pass neither starts nor continues a run, which keeps
                // spans from overlapping: equal texts in rows 1 to 4 with row 3 taken merge rows 1
                // and 2 and leave row 4 alone.
                if (free(r))
                    while (end < rowCount && free(end) && !text.isEmpty() &&
                           textMatrix(end, c) == text)
                        ++end;
                if (end - r > 1) spanRun(r, c, end - r, 1);
                r = end;
            }
        }
    }
}

void FlexGrid::clear() {
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (QStandardItem *item = m_model->item(r, c)) item->clearData();
    // All texts are empty by now, so this removes every span; the mode and the merge flags stay
    // for the next filling.
    if (m_mergeCells != 0) updateSpans();
}

// Carries the grid's own numbers to the view. The flag stops currentChanged() and
// selectionChanged() from taking the echo for a user's move: with Row 2 and RowSel 5, making row 2
// current would otherwise collapse RowSel to 2.
void FlexGrid::showSelection() {
    QItemSelectionModel *selection = selectionModel();
    if (!selection) return;
    m_showingSelection = true;
    // The view can select data cells only, so the range is cut to them: with one fixed row, Row 0
    // and RowSel 3 select rows 1 to 3.
    const int top = std::max(std::min(m_row, m_rowSel), m_fixedRows);
    const int bottom = std::min(std::max(m_row, m_rowSel), rows() - 1);
    const int left = std::max(std::min(m_col, m_colSel), m_fixedCols);
    const int right = std::min(std::max(m_col, m_colSel), cols() - 1);
    const int row = viewRow(m_row);
    const int col = viewColumn(m_col);
    // If the current cell is a fixed one, the view's current index stays where it was. NoUpdate
    // leaves the selection to the step below.
    if (row >= 0 && col >= 0)
        selection->setCurrentIndex(m_proxy->index(row, col), QItemSelectionModel::NoUpdate);
    if (top <= bottom && left <= right)
        selection->select(QItemSelection(m_proxy->index(viewRow(top), viewColumn(left)),
                                         m_proxy->index(viewRow(bottom), viewColumn(right))),
                          QItemSelectionModel::ClearAndSelect);
    else
        selection->clearSelection();
    m_showingSelection = false;
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (m_showingSelection || !current.isValid()) return;
    // A move in the view starts a new selection, so the far corner is set to the same cell;
    // selectionChanged() stretches it again when a range is selected.
    m_row = m_rowSel = current.row() + m_fixedRows;
    m_col = m_colSel = current.column() + m_fixedCols;
    emit selectionMoved();
}

void FlexGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (m_showingSelection || !selectionModel()) return;
    const QItemSelection all = selectionModel()->selection();
    // An emptied selection leaves the far corner as it was.
    if (all.isEmpty()) return;
    // Contiguous selection mode keeps the user's selection to one block, so the first range stands
    // for all of it.
    const QItemSelectionRange range = all.first();
    const int top = range.top() + m_fixedRows;
    const int bottom = range.bottom() + m_fixedRows;
    const int left = range.left() + m_fixedCols;
    const int right = range.right() + m_fixedCols;
    // The far corner is the edge opposite the current cell: with Row 4, a range of rows 4 to 7
    // gives RowSel 7, and one of rows 2 to 4 gives RowSel 2.
    m_rowSel = m_row == top ? bottom : top;
    m_colSel = m_col == left ? right : left;
    emit selectionMoved();
}
