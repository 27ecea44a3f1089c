// The grid operations on the grid control: only changed values are written, formatting a cell
// never moves the current cell, rows and columns leave the grid in order, and no grid or an index
// outside it changes nothing.
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// A grid of rows x cols with one fixed row and column, cell (r, c) holding "r.c".
void fill(FlexGrid &grid, int rows, int cols) {
    // The fixed row and column are the control's defaults; only the size is set here. It must be
    // set first, because the loop writes up to cell (rows - 1, cols - 1).
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r, c, QString::number(r) + QLatin1Char('.') + QString::number(c));
}

// Includes the header cell, so the list has rows() entries and its index is the grid row.
QStringList column(const FlexGrid &grid, int col) {
    QStringList texts;
    for (int r = 0; r < grid.rows(); ++r) texts << grid.textMatrix(r, col);
    return texts;
}

QStringList rowTexts(const FlexGrid &grid, int r) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c) texts << grid.textMatrix(r, c);
    return texts;
}
} // namespace

TEST(GridOperations, SettingTheCurrentRowAgainKeepsTheSelectionTheControlWouldCollapse) {
    FlexGrid grid;
    fill(grid, 10, 4);
    // The current row is set before the far end of the selection: writing a new row pulls rowSel
    // onto it, so the other order would lose the 5.
    modFlexGrid::setRow(&grid, 2);
    modFlexGrid::setRowSel(&grid, 5);
    modFlexGrid::setCol(&grid, 1);
    modFlexGrid::setColSel(&grid, 3);

    modFlexGrid::setRow(&grid, 2); // the same row: nothing is written
    modFlexGrid::setCol(&grid, 1);
    EXPECT_EQ(grid.rowSel(), 5);
    EXPECT_EQ(grid.colSel(), 3);
    // The view shows that selection: rows 2 to 5 (view rows 1 to 4), columns 1 to 3.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4 * 3);
    // View rows do not count the fixed row, so grid row 2 is view row 1.
    EXPECT_EQ(grid.currentIndex().row(), 1);

    grid.setRow(2); // the control's own write collapses the selection
    EXPECT_EQ(grid.rowSel(), 2);
    // 7 differs from the current 2, so the write reaches the control and collapses the selection
    // as a direct write does.
    modFlexGrid::setRow(&grid, 7); // a different row is written
    EXPECT_EQ(grid.row(), 7);
    EXPECT_EQ(grid.rowSel(), 7);
}

TEST(GridOperations, FormattingACellLeavesTheCurrentCellAndSelection) {
    FlexGrid grid;
    fill(grid, 8, 4);
    modFlexGrid::setRow(&grid, 1);
    modFlexGrid::setCol(&grid, 1);
    modFlexGrid::setRowSel(&grid, 2);
    // The pixels are left unset, since only the picture's size and presence are checked.
    const QImage thumbnail(8, 8, QImage::Format_RGB32);

    modFlexGrid::setCellForeColor(&grid, 5, 2, Qt::red);
    modFlexGrid::setCellFontBold(&grid, 5, 2, true);
    modFlexGrid::setCellAlignment(&grid, 5, 2, 7);
    modFlexGrid::setCellPicture(&grid, 6, 3, thumbnail);
    modFlexGrid::setCellPictureAlignment(&grid, 6, 3, 4);

    // The formatted cells (5, 2) and (6, 3) lie outside the selection, so a helper that moved the
    // current cell there and did not return would show up here.
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.cellForeColor(5, 2), QColor(Qt::red));
    EXPECT_TRUE(grid.cellFont(5, 2).bold());
    EXPECT_FALSE(grid.cellFont(1, 1).bold());
    EXPECT_EQ(grid.cellAlignment(5, 2), 7);
    EXPECT_EQ(grid.cellPicture(6, 3).size(), thumbnail.size());
    EXPECT_EQ(grid.cellPictureAlignment(6, 3), 4);
    // The neighbour in the same row shows that the colour went to one cell and not to the row.
    EXPECT_NE(grid.cellForeColor(5, 1), QColor(Qt::red));
    // What the view paints: the cell's alignment code as Qt alignment, the picture beside it.
    const QModelIndex cell = grid.model()->index(5 - 1, 2 - 1);
    EXPECT_EQ(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // The picture reaches the view through the decoration role, separate from the cell's text.
    EXPECT_FALSE(grid.model()->index(6 - 1, 3 - 1).data(Qt::DecorationRole).isNull());
}

TEST(GridOperations, AlignmentsOfColumnsAndCellsAs16BitCodes) {
    FlexGrid grid;
    fill(grid, 3, 3);
    grid.setTextMatrix(1, 2, "12.5");
    // General alignment: numbers right, texts left.
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // Grid cell (1, 1) is view cell (0, 0), as fill leaves one fixed row and one fixed column.
    grid.setTextMatrix(1, 1, "Smith");
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    // The cell has no alignment of its own, so the column's code replaces the general rule and
    // "Smith" moves from left to centre.
    modFlexGrid::setColAlignment(&grid, 1, 4);
    EXPECT_EQ(grid.colAlignment(1), 4);
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    // 65536 + 7 = 65543 is 0x10007; cutting it to 16 bits drops the leading 1 and leaves 7.
    modFlexGrid::setColAlignment(&grid, 2, 65536 + 7); // kept as its low 16 bits
    EXPECT_EQ(grid.colAlignment(2), 7);
    // The header cell takes a cell alignment too.
    modFlexGrid::setCellAlignment(&grid, 0, 1, 6);
    // Header section 0 is grid column 1. That column was given code 4 above, so the result also
    // shows that a cell's own code wins over its column's.
    EXPECT_EQ(
        grid.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::AlignRight | Qt::AlignTop);
}

TEST(GridOperations, RowsAndColumnsLeaveTheGridInOrder) {
    FlexGrid grid;
    fill(grid, 10, 4);
    // Each row gets a number tied to its first position, so after a removal the number tells which
    // row has moved where.
    for (int r = 0; r < 10; ++r) modFlexGrid::setRowData(&grid, r, 100 + r);
    modFlexGrid::removeRow(&grid, 3);
    ASSERT_EQ(grid.rows(), 9);
    EXPECT_EQ(column(grid, 0),
              QStringList({"0.0", "1.0", "2.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0"}));
    EXPECT_EQ(modFlexGrid::getRowData(&grid, 3), 104); // the row data moves with its row
    // The old last row, 9, now sits at index 8 and still carries 100 + 9.
    EXPECT_EQ(modFlexGrid::getRowData(&grid, 8), 109);

    // Column data behaves like row data: once column 1 is gone, old column 2 takes index 1 and
    // brings its 202 along.
    for (int c = 0; c < 4; ++c) modFlexGrid::setColData(&grid, c, 200 + c);
    modFlexGrid::removeColumn(&grid, 1);
    ASSERT_EQ(grid.cols(), 3);
    EXPECT_EQ(rowTexts(grid, 0), QStringList({"0.0", "0.2", "0.3"}));
    EXPECT_EQ(modFlexGrid::getColData(&grid, 1), 202);

    // Clearing blanks every text of the row, the fixed cell included, but the row itself stays and
    // its neighbours keep their texts.
    modFlexGrid::clearRow(&grid, 2);
    EXPECT_EQ(rowTexts(grid, 2), QStringList({"", "", ""}));
    EXPECT_EQ(rowTexts(grid, 1), QStringList({"1.0", "1.2", "1.3"}));
}

TEST(GridOperations, RemoveColumnWithHeaderTakesTheFirstScrollableMatch) {
    struct Case {
        const char *name;
        QStringList headers;
        QString text;
        QStringList left; // the headers that stay
    };
    const QStringList cities = {"City", "Name", "City", "Zip", "City"};
    const QStringList towns = {"City", "Name", "Town", "Zip"};
    // In the first case the text is trimmed and compared without regard to case. Column 0 matches
    // but is fixed and is passed over; column 2 goes and the later match in column 4 stays, so one
    // call removes at most one column. Text that is empty after trimming matches nothing.
    const Case cases[] = {
        {"blanks and another case", cities, "  cITY ", {"City", "Name", "Zip", "City"}},
        {"only the fixed column matches", towns, "city", towns},
        {"no match", cities, "Street", cities},
        {"empty text", cities, "   ", cities},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case, because a removal would change the headers the next case
        // starts from.
        FlexGrid grid;
        grid.setRows(2);
        // The columns must exist before their headers are written, as a write outside the grid is
        // dropped.
        grid.setCols(int(c.headers.size()));
        for (int i = 0; i < c.headers.size(); ++i)
            modFlexGrid::setColumnHeader(&grid, i, c.headers[i]);
        modFlexGrid::removeColumnWithHeader(&grid, c.text);
        EXPECT_EQ(rowTexts(grid, 0), c.left);
    }
}

TEST(GridOperations, SelectRowSpansTheScrollableColumns) {
    FlexGrid grid;
    fill(grid, 5, 4);
    modFlexGrid::selectRow(&grid, 0); // a fixed row: the first scrollable row
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.rowSel(), 1);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.colSel(), 3);
    // Only the scrollable cells count: one row of columns 1 to 3.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 3);
    modFlexGrid::selectRow(&grid, 3);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.colSel(), 3);

    FlexGrid headerOnly;
    headerOnly.setRows(1); // every row fixed: nothing to select
    headerOnly.setCols(3);
    // The current row is put on the header explicitly, so that the checks below can only pass if
    // selectRow leaves it there and does not stretch the selection to the last column.
    modFlexGrid::setRow(&headerOnly, 0);
    modFlexGrid::selectRow(&headerOnly, 0);
    EXPECT_EQ(headerOnly.row(), 0);
    EXPECT_EQ(headerOnly.colSel(), headerOnly.col());
}

TEST(GridOperations, RowHeaderNumbersAndColumnHeaders) {
    FlexGrid grid;
    fill(grid, 4, 3);
    struct Case {
        QString text;
        int32_t number;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The whole text has to be a
    // number, so "7x" gives 0 and not 7, the same as an empty header.
    const Case cases[] = {{"12", 12}, {"", 0}, {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {"7x", 0}};
    for (const Case &c : cases) {
        grid.setTextMatrix(2, 0, c.text);
        EXPECT_EQ(modFlexGrid::getRowHeaderNumber(&grid, 2), c.number) << c.text.toStdString();
    }
    // The number is written as bare digits with no thousands separator, so that getRowHeaderNumber
    // can read it back.
    modFlexGrid::setRowHeaderNumber(&grid, 3, 1234);
    EXPECT_EQ(modFlexGrid::getCellText(&grid, 3, 0), "1234");
    // The row header and the column header are what the view's headers show.
    EXPECT_EQ(grid.model()->headerData(3 - 1, Qt::Vertical).toString(), "1234");
    modFlexGrid::setColumnHeader(&grid, 2, "Amount");
    EXPECT_EQ(modFlexGrid::getColumnHeader(&grid, 2), "Amount");
    EXPECT_EQ(grid.model()->headerData(2 - 1, Qt::Horizontal).toString(), "Amount");
    // The inset look of a disabled grid's headers greys their texts; flat shows them plainly.
    modFlexGrid::setTextStyleFixed(&grid, 4);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>(),
              grid.palette().brush(QPalette::Disabled, QPalette::ButtonText));
    modFlexGrid::setTextStyleFixed(&grid, 0);
    // An invalid value means that the model names no colour, and the header falls back to its own.
    EXPECT_FALSE(grid.model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).isValid());
}

TEST(GridOperations, RedrawOffKeepsTheScrollPosition) {
    FlexGrid grid;
    grid.resize(300, 200);
    // Far more rows and columns than 300 x 200 pixels can show, so that row 50 and column 10 can
    // really be scrolled to the top left.
    fill(grid, 200, 30);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, lwtest::kStateWaitMs));
    modFlexGrid::setTopRow(&grid, 50);
    modFlexGrid::setLeftCol(&grid, 10);
    // Fatal, because the checks after the refill would mean nothing if the grid had never reached
    // this position.
    ASSERT_EQ(grid.topRow(), 50);
    ASSERT_EQ(grid.leftCol(), 10);
    modFlexGrid::setRedraw(&grid, false);
    EXPECT_FALSE(grid.updatesEnabled());
    // Row 50 still exists among the 150, so the old position can be kept; the change comes while
    // painting is off.
    grid.setRows(150); // a bulk refill meanwhile
    modFlexGrid::setRedraw(&grid, true);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.topRow(), 50);
    EXPECT_EQ(grid.leftCol(), 10);
}

TEST(GridOperations, NoGridAndIndexesOutsideTheGridChangeNothing) {
    FlexGrid *none = nullptr;
    modFlexGrid::setRow(none, 1);
    modFlexGrid::setRedraw(none, false);
    modFlexGrid::setCellForeColor(none, 1, 1, Qt::red);
    modFlexGrid::removeRow(none, 1);
    modFlexGrid::removeColumnWithHeader(none, "x");
    modFlexGrid::selectRow(none, 1);
    // Without a grid the getters answer with neutral values, "" for texts and 0 for numbers, so
    // callers need no null check of their own.
    EXPECT_EQ(modFlexGrid::getCellText(none, 0, 0), "");
    EXPECT_EQ(modFlexGrid::getRowHeaderNumber(none, 0), 0);
    EXPECT_EQ(modFlexGrid::getRowData(none, 0), 0);
    EXPECT_EQ(modFlexGrid::getColData(none, 0), 0);

    FlexGrid grid;
    fill(grid, 3, 3);
    // Column 1 is the target of the text write below, so comparing it before and after would
    // reveal a value that landed in a wrong row.
    const QStringList before = column(grid, 1);
    modFlexGrid::setCellText(&grid, 7, 1, "x");
    modFlexGrid::setCellForeColor(&grid, -1, 1, Qt::red);
    modFlexGrid::setRow(&grid, 9);
    modFlexGrid::setColWidth(&grid, 9, 1500);
    // Valid indexes run from 0 to 2; 3 equals the row count and is the first one outside.
    modFlexGrid::removeRow(&grid, 3);
    modFlexGrid::removeColumn(&grid, -1);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(column(grid, 1), before);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(modFlexGrid::getCellText(&grid, 3, 0), "");
    EXPECT_EQ(modFlexGrid::getRowData(&grid, 5), 0);
}

TEST(GridOperations, ColumnWidthsInTwipsAndTheUsersClicksMoveTheCurrentCell) {
    FlexGrid grid;
    grid.resize(400, 300);
    fill(grid, 6, 4);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, lwtest::kStateWaitMs));
    modFlexGrid::setColWidth(&grid, 2, 1500); // 100 pixels
    // columnWidth takes a view column and answers in pixels: grid column 2 is view column 1, and
    // 1500 / 15 = 100.
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.colWidth(2), 1500);

    // Created after the grid is filled and shown, so that only signals from the two clicks are
    // counted.
    QSignalSpy moved(&grid, &FlexGrid::selectionMoved);
    const QRect cell = grid.visualRect(grid.model()->index(3, 2));
    // visualRect answers in viewport coordinates, so the click goes to the viewport. View cell (3,
    // 2) is grid cell (4, 3).
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 3);
    const QRect further = grid.visualRect(grid.model()->index(4, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, further.center());
    // At least one signal for each click; the test leaves room for more.
    EXPECT_GE(moved.count(), 2);
    // The Shift click on grid cell (5, 1) extends the block from (4, 3). Taking the smaller and
    // larger ends checks its extent without fixing which corner is the current cell.
    EXPECT_EQ(std::min(grid.row(), grid.rowSel()), 4);
    EXPECT_EQ(std::max(grid.row(), grid.rowSel()), 5);
    EXPECT_EQ(std::min(grid.col(), grid.colSel()), 1);
    EXPECT_EQ(std::max(grid.col(), grid.colSel()), 3);
}

// Tab and Shift+Tab move from the grid to the window's next and previous controls, never from
// cell to cell, so a keyboard user gets past a grid of any size.
TEST(GridOperations, TabMovesToTheNextControlNotTheNextCell) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Qt's default tab order follows the order in which the widgets are created, so the grid must
    // be made between the two line edits. The window owns all three and deletes them.
    auto *before = new QLineEdit(&window);
    auto *grid = new FlexGrid(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    fill(*grid, 4, 4);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget has keyboard focus only in an active window; without this wait the hasFocus checks
    // could fail for reasons outside the grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));
    grid->setFocus();
    modFlexGrid::setRow(grid, 1);
    // Cell (1, 1) has neighbours to its right and below, so a Tab that moved between cells would
    // have somewhere to go and would change the row or column.
    modFlexGrid::setCol(grid, 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
    // The Tab above took the focus away, so the grid needs it back before the reverse direction is
    // tried.
    grid->setFocus();
    // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier set.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
}
