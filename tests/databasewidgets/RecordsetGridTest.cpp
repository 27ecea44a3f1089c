// Pages of records shown in a record grid, and the report of how many records a filter keeps,
// on real SQLite tables.
#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/clsDBRecordset.h"
#include "database/clsFilterCriteria.h"
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"
#include "database/widgets/modRecordsetGrid.h"
#include "foundation/clsArrayList.h"

#include "DatabaseFixture.h"

#include <QBuffer>
#include <QImage>

namespace {
// Column 0 is included, so the first entry is the record number and the field texts follow from
// index 1.
QStringList recordRowTexts(const FlexGrid &grid, int r) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c) texts << grid.textMatrix(r, c);
    return texts;
}

// A small red picture as the hex literal of its PNG file.
QString pngLiteral() {
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open before save, which then encodes the
    // PNG in memory without a file.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

class RecordsetGrid : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Each field kind appears with a value, and the nulls are spread out: Bob lacks a photo
        // and a visit count, Chloé lacks the member flag.
        QStringList statements = {
            "CREATE TABLE Cards (Name VARCHAR(30), Member BOOLEAN, Photo BLOB, Visits INTEGER, "
            "Code GUID)",
            "INSERT INTO Cards VALUES ('Ann', 1, " + pngLiteral() + ", 3, 'a')",
            "INSERT INTO Cards VALUES ('Bob', 0, NULL, NULL, 'b')",
            "INSERT INTO Cards VALUES ('Chloé', NULL, NULL, 12, 'c')",
            "CREATE TABLE Numbers (N INTEGER)",
            "CREATE TABLE Empty (N INTEGER)"};
        // N runs from 1 to 120 in insertion order, so a record's value equals its number and a
        // wrongly placed page shows at once.
        for (int n = 1; n <= 120; ++n)
            statements << QStringLiteral("INSERT INTO Numbers VALUES (%1)").arg(n);
        const QString path = dbtest::makeDatabase(dir.filePath("cards.db"), statements);
        address = dbtest::accessAddress(path);
        ASSERT_TRUE(connection.openConnection(address));
        grid.resize(600, 300);
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After
    // a failed open the test is marked as failed but still gets the pointer.
    clsDBRecordset *open(const QString &table) {
        filter.setTargetTable(table);
        EXPECT_TRUE(records.openDBFilterRecordset(&connection, &filter, &address));
        return &records;
    }
    // Adds to the criteria the filter already holds and replaces none of them. The criterion works
    // only with the match condition switched on, which is why the last line does so.
    void keepBelow(int32_t limit) {
        auto criteria = std::make_shared<clsFilterCriteria>();
        criteria->setFieldName("N");
        criteria->setCompareMethod(0); // <
        criteria->setFieldValue(QString::number(limit));
        filter.getFilterCriteria()->add(criteria);
        filter.setApplyMatchCondition(true);
    }
    clsDBAddress address;
    // Members are destroyed in reverse order, so the recordset goes before the filter and the
    // connection it was opened with.
    clsDBConnection connection;
    clsDBFilter filter;
    clsDBRecordset records;
    FlexGrid grid;
};
} // namespace

TEST_F(RecordsetGrid, AnEditablePageCarriesRecordNumbersAndEndsWithTheNewRecordRow) {
    // Records 11 to 20, both ends included, make ten rows; the header and the row for a new record
    // bring the grid to 12.
    ASSERT_TRUE(modRecordsetGrid::fillGridWithRecords(open("Numbers"), &grid, 11, 20, false, true));
    ASSERT_EQ(grid.rows(), 12);
    EXPECT_EQ(recordRowTexts(grid, 0), QStringList({"", "N"}));
    // Grid row r holds record r + 10, so row 1 is record 11. The number stands in the fixed
    // column, again as the value of N, and once more as row data.
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(recordRowTexts(grid, r),
                  QStringList({QString::number(r + 10), QString::number(r + 10)}));
        EXPECT_EQ(modFlexGrid::getRowData(&grid, r), r + 10);
        EXPECT_EQ(grid.cellAlignment(r, 0), 1);
        EXPECT_EQ(grid.cellAlignment(r, 1), 1);
    }
    // No record has the number -1, so it marks the row that stands for a record not yet stored.
    EXPECT_EQ(modFlexGrid::getRowData(&grid, 11), -1);
    EXPECT_EQ(recordRowTexts(grid, 11), QStringList({"", ""}));
    EXPECT_TRUE(grid.redraw());
}

TEST_F(RecordsetGrid, AReadOnlyPageHasNoRowDataAndNoNewRecordRow) {
    ASSERT_TRUE(modRecordsetGrid::fillGridWithRecords(open("Numbers"), &grid, 1, 1, false, false));
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(recordRowTexts(grid, 1), QStringList({"1", "1"}));
    // 0 is what a row without data gives, so a read-only row cannot be taken for an editable
    // record, whose numbers start at 1.
    EXPECT_EQ(modFlexGrid::getRowData(&grid, 1), 0);
}

TEST_F(RecordsetGrid, CellsShowEachKindOfFieldWithNullsAsTheirNeutralText) {
    ASSERT_TRUE(modRecordsetGrid::fillGridWithRecords(open("Cards"), &grid, 1, 3, false, false));
    EXPECT_EQ(recordRowTexts(grid, 0),
              QStringList({"", "Name", "Member", "Photo", "Visits", "Code"}));
    // With thumbnails off, a stored picture is only named as binary data. The GUID column shows
    // its fixed text whatever it holds.
    EXPECT_EQ(recordRowTexts(grid, 1),
              QStringList({"1", "Ann", "True", "Binary Data", "3", "Unsupported Data"}));
    EXPECT_EQ(recordRowTexts(grid, 2),
              QStringList({"2", "Bob", "False", "", "", "Unsupported Data"}));
    // A null flag reads "False" just like Bob's stored 0, so the grid's text cannot tell the two
    // apart, while a null number or picture is left blank.
    EXPECT_EQ(recordRowTexts(grid, 3),
              QStringList({"3", "Chloé", "False", "", "12", "Unsupported Data"}));
    EXPECT_TRUE(grid.cellPicture(1, 3).isNull());
}

TEST_F(RecordsetGrid, ThumbnailsShowTheStoredPictureAndNothingForANullOne) {
    ASSERT_TRUE(modRecordsetGrid::fillGridWithRecords(open("Cards"), &grid, 1, 2, true, true));
    const QImage thumbnail = grid.cellPicture(1, 3);
    // Fatal, because the middle pixel is read below and a null image has none.
    ASSERT_FALSE(thumbnail.isNull());
    // The picture takes the place of the "Binary Data" text that the same cell shows without
    // thumbnails.
    EXPECT_EQ(grid.textMatrix(1, 3), "");
    EXPECT_EQ(grid.cellPictureAlignment(1, 3), 4);
    // The red picture scaled into the 300-twip box keeps its colour in the middle.
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2), QColor(Qt::red));
    EXPECT_TRUE(grid.cellPicture(2, 3).isNull());
    EXPECT_EQ(grid.textMatrix(2, 3), "");
}

TEST_F(RecordsetGrid, AnEmptyTableLeavesTheHeaderAndOneRowThatTakesANewRecord) {
    // Ten records are asked for and none exist; that still counts as success, and the only data
    // row becomes the one for a new record.
    ASSERT_TRUE(modRecordsetGrid::fillGridWithRecords(open("Empty"), &grid, 1, 10, false, true));
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(modFlexGrid::getRowData(&grid, 1), -1);
}

TEST_F(RecordsetGrid, AClosedRecordsetResetsTheGridAndSaysSo) {
    // Planted so that the check below can tell a grid that was reset from one that was merely left
    // alone.
    modFlexGrid::setCellText(&grid, 1, 1, "stale");
    // This test never opens the recordset. The call fails, yet it still clears the grid and turns
    // redraw back on.
    EXPECT_FALSE(modRecordsetGrid::fillGridWithRecords(&records, &grid, 1, 5, false, true));
    EXPECT_EQ(records.readErrorMessage(), "The recordset is not open.");
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.textMatrix(1, 1), "");
    EXPECT_TRUE(grid.redraw());
    EXPECT_FALSE(modRecordsetGrid::fillGridWithRecords(&records, nullptr, 1, 5, false, true));
}

TEST_F(RecordsetGrid, TheFilterReportCountsWithAndWithoutTheCondition) {
    filter.setTargetTable("Numbers");
    // N < 8 keeps 1 to 7, which gives the 7 of 120 in the report.
    keepBelow(8);
    EXPECT_EQ(modRecordsetGrid::getFilterResultMessage(&records, &connection, &filter, &address),
              "Filtered 7 of 120");
    EXPECT_TRUE(filter.getApplyMatchCondition()); // switched back on
    EXPECT_EQ(records.getNumberOfRecords(), 7);   // left open through the filter

    // The criterion is still in the filter; the switch alone decides whether the report counts
    // anything.
    filter.setApplyMatchCondition(false);
    EXPECT_EQ(modRecordsetGrid::getFilterResultMessage(&records, &connection, &filter, &address),
              "No filter applied");

    // The total is what matters here: with no records in the table, the report says so even though
    // a condition is switched on.
    clsDBFilter empty;
    empty.setTargetTable("Empty");
    auto criteria = std::make_shared<clsFilterCriteria>();
    criteria->setFieldName("N");
    criteria->setCompareMethod(2);
    criteria->setFieldValue("1");
    empty.getFilterCriteria()->add(criteria);
    empty.setApplyMatchCondition(true);
    EXPECT_EQ(modRecordsetGrid::getFilterResultMessage(&records, &connection, &empty, &address),
              "No records to filter");

    EXPECT_EQ(modRecordsetGrid::getFilterResultMessage(&records, &connection, nullptr, &address),
              "Invalid database/filter");
    // A table that cannot be opened gives the same report as a null filter, so callers cannot tell
    // the two apart by the text.
    clsDBFilter missing;
    missing.setTargetTable("NoSuchTable");
    EXPECT_EQ(modRecordsetGrid::getFilterResultMessage(&records, &connection, &missing, &address),
              "Invalid database/filter");
}
