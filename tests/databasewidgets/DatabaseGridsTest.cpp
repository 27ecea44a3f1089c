// The database routines that build grids, on fields of a real SQLite table: the field grid with
// its message row, adding fields to it, and the record grid's columns.
#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/clsField.h"
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modDatabaseGrids.h"
#include "database/widgets/modFlexGrid.h"
#include "foundation/clsArrayList.h"

#include "DatabaseFixture.h"

#include "WaitBounds.h"

#include <QTest>

namespace {
// Starts at column 0 and row r as given, so fixed cells count too: an expected list needs exactly
// cols() entries, with "" for an empty cell.
QStringList row(const FlexGrid &grid, int r) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c) texts << grid.textMatrix(r, c);
    return texts;
}

// Builds a field in memory, with no table behind it. Callers pass the get() of a temporary, and
// that object lives only until the end of the calling statement.
std::shared_ptr<clsField> field(const QString &name, int16_t type, int32_t size) {
    auto f = std::make_shared<clsField>();
    f->setFieldName(name);
    f->setFieldType(type);
    f->setFieldSize(size);
    return f;
}

class DatabaseGrids : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        const QString path = dbtest::makeDatabase(
            dir.filePath("grids.db"),
            {"CREATE TABLE Customers (Name VARCHAR(50), Visits INTEGER, Joined DATE)",
             "INSERT INTO Customers VALUES ('Ann', 3, '2024-01-02')"});
        // A fatal failure here leaves SetUp at once, and the test framework then skips the test
        // body, so no test runs on a closed connection.
        ASSERT_TRUE(connection.openConnection(dbtest::accessAddress(path)));
        // The size comes before the grid is initialized because the column widths are shares of
        // it: 480 pixels x 15 twips = 7200.
        grid.resize(480, 200); // 7200 twips wide
        modDatabase::initializeFieldsGrid(&grid);
    }
    clsDBConnection connection;
    FlexGrid grid;
};
} // namespace

TEST_F(DatabaseGrids, FieldGridHasThreeHeadedColumnsOverTheGridsWidth) {
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 0);
    EXPECT_EQ(row(grid, 0), QStringList({"Name", "Type", "Size"}));
    // (7200 - 360) twips: one half, one third and one sixth, in whole pixels of 15 twips.
    EXPECT_EQ(grid.colWidth(0), 3420);
    // 6840 / 3 = 2280 twips, or 152 pixels. With 3420 (228 pixels) and 1140 (76 pixels) the three
    // widths add up to the 6840 available.
    EXPECT_EQ(grid.colWidth(1), 2280);
    EXPECT_EQ(grid.colWidth(2), 1140);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.cellAlignment(1, c), 1) << c;
}

TEST_F(DatabaseGrids, FieldsOfATableOneARowWithTheSizeOfSizedTypesOnly) {
    clsDBFilter filter;
    filter.setTargetTable("Customers");
    modDatabase::fillFieldsGrid(&grid, &connection, &filter);
    // One header row and one row for each of the table's three columns.
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(row(grid, 1), QStringList({"Name", "VarWChar", "50"}));
    EXPECT_EQ(row(grid, 2)[2], ""); // a whole number has no size
    EXPECT_EQ(grid.tag(), "");
    // Spans are asked in view indexes, which leave out the fixed row: view cell (0, 0) is grid
    // cell (1, 0). A span of 1 means the row is an ordinary field row.
    EXPECT_EQ(grid.columnSpan(0, 0), 1);
    EXPECT_TRUE(grid.redraw());
}

TEST_F(DatabaseGrids, NoFieldsShowOneCentredMessageRowThatTheFirstAddedFieldReuses) {
    clsDBFilter filter;
    filter.setTargetTable("NoSuchTable"); // its records cannot be opened
    modDatabase::fillFieldsGrid(&grid, &connection, &filter);
    // A table that cannot be opened ends like one without fields: the header and a single message
    // row.
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.tag(), "NO FIELDS");
    const QString message = "There are no fields present in the table.";
    // The text stands in all three cells, although the span shows them as one.
    EXPECT_EQ(row(grid, 1), QStringList({message, message, message}));
    EXPECT_EQ(grid.columnSpan(0, 0), 3); // shown as one cell across the grid
    EXPECT_EQ(grid.cellAlignment(1, 0), 4);
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_TRUE(grid.redraw());

    // The row count stays at 2 because the field overwrites the message row. The tag, the span and
    // the centring must go with the message, or the field would be drawn as one centred cell.
    modDatabase::addFieldToGrid(&grid, field("Code", 202, 20).get());
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.tag(), "");
    EXPECT_EQ(row(grid, 1), QStringList({"Code", "VarWChar", "20"}));
    EXPECT_EQ(grid.columnSpan(0, 0), 1);
    EXPECT_EQ(grid.cellAlignment(1, 0), 1);

    // With the tag now empty, the next field gets a row of its own. Its size of 4 is not shown,
    // since type 3 is not a sized type.
    modDatabase::addFieldToGrid(&grid, field("Count", 3, 4).get());
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(row(grid, 2), QStringList({"Count", "Integer", ""}));
    // The new row is selected whole.
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.colSel(), 2);
}

TEST_F(DatabaseGrids, AnAddedFieldBelowTheVisibleRowsIsScrolledIntoView) {
    // At 90 pixels high the grid cannot show twelve rows, so adding them has to scroll it. It is
    // shown first so that the view has a real layout to measure.
    grid.resize(480, 90);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, lwtest::kStateWaitMs));
    for (int i = 0; i < 12; ++i)
        modDatabase::addFieldToGrid(&grid, field("F" + QString::number(i), 202, 10).get());
    // Row 1 is the first row below the fixed one, so a top row above 1 proves that the grid
    // scrolled.
    EXPECT_GT(grid.topRow(), 1);
    // The last grid row is rows() - 1, and the model does not count the fixed row, hence rows() -
    // 2.
    const QRect last = grid.visualRect(grid.model()->index(grid.rows() - 2, 0));
    EXPECT_TRUE(grid.viewport()->rect().intersects(last));
    EXPECT_EQ(grid.leftCol(), 0);
}

TEST_F(DatabaseGrids, RecordGridHasAColumnPerFieldWithItsTypeAsColumnData) {
    modDatabase::initializeFieldsGrid(&grid); // whatever the grid showed before
    const auto records = connection.fetchDBRecordset([] {
        // Being static, the filter outlives the lambda that returns its address; a plain local
        // would leave the pointer dangling.
        static clsDBFilter filter;
        filter.setTargetTable("Customers");
        return &filter;
    }());
    ASSERT_TRUE(records);
    const auto fields = records->getFieldList();
    modDatabase::initializeRecordsGrid(&grid, fields.get());
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    // Three fields and the fixed column in front, so field i (from 0) stands in grid column i + 1.
    ASSERT_EQ(grid.cols(), 4);
    EXPECT_EQ(row(grid, 0), QStringList({"", "Name", "Visits", "Joined"}));
    EXPECT_EQ(modFlexGrid::getColData(&grid, 1), 202);
    EXPECT_EQ(modFlexGrid::getColData(&grid, 2), 3);
    EXPECT_EQ(modFlexGrid::getColData(&grid, 3), 7);
    for (int c = 1; c < 4; ++c) {
        EXPECT_EQ(grid.cellAlignment(0, c), 1) << c;
        EXPECT_EQ(grid.cellAlignment(1, c), 1) << c;
    }
    EXPECT_EQ(grid.row(), 0);

    modDatabase::initializeRecordsGrid(&grid, nullptr); // no list: an empty record grid
    // Two by two is the smallest record grid: the fixed row and column and one blank data cell.
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(row(grid, 0), QStringList({"", ""}));
}

TEST_F(DatabaseGrids, ResetCellFormatsGivesEveryDataCellTheGridsLook) {
    FlexGrid records;
    records.setRows(4);
    records.setCols(4);
    records.setCellForeColor(2, 3, Qt::red);
    // Starting from the grid's own font makes boldness the only difference that the reset has to
    // undo.
    QFont bold = records.font();
    bold.setBold(true);
    records.setCellFont(3, 1, bold);
    records.setCellForeColor(0, 2, Qt::blue); // a header cell keeps its format
    modDatabase::resetCellFormats(&records, 7);
    // Both loops start at 1 to pass over the fixed row and column, whose formats the reset leaves
    // alone.
    for (int r = 1; r < 4; ++r) {
        for (int c = 1; c < 4; ++c) {
            EXPECT_EQ(records.cellAlignment(r, c), 7);
            EXPECT_EQ(records.cellForeColor(r, c), records.palette().color(QPalette::Text));
            EXPECT_FALSE(records.cellFont(r, c).bold());
        }
    }
    EXPECT_EQ(records.cellForeColor(0, 2), QColor(Qt::blue));

    // Goes further than the format reset: the size shrinks too, and cell (1, 1) loses the
    // alignment 7 it was just given.
    modDatabase::resetGrid(&records);
    EXPECT_EQ(records.rows(), 2);
    EXPECT_EQ(records.cols(), 2);
    EXPECT_EQ(records.cellAlignment(1, 1), FlexGrid::kAlignGeneral); // formats cleared

    FlexGrid *none = nullptr; // no grid: nothing happens
    modDatabase::initializeFieldsGrid(none);
    modDatabase::fillFieldsGrid(none, &connection, nullptr);
    modDatabase::addFieldToGrid(none, field("x", 3, 4).get());
    modDatabase::resetCellFormats(none, 1);
}
