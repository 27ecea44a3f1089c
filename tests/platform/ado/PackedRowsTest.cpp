/*
 * Packs rows into a PackedRows store and reads them back to compare with plain variants built
 * beside them. A row starts with beginRow, the add calls after it append its cells from left to
 * right, and readRow unpacks a row into a vector of cells that the caller reuses. raw turns a cell
 * into a variant by its kind alone, while the conversion to a column's type is checked through
 * valueOf. The later tests replace, erase, copy, drop and join rows, and check that the rows
 * around them keep their values.
 */
#include "platform/ado/PackedRows.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Backend.h"
#include "platform/ado/FieldValues.h"

#include <gtest/gtest.h>
#include <limits>

using ado::PackedRows;

namespace {
// The cell read back as a variant of its own kind, for comparison.
QVariant raw(const PackedRows::Cell &cell) {
    switch (cell.kind) {
    case PackedRows::Null:
        return ado::null();
    case PackedRows::Integer:
        // The cast fixes the type the variant holds. The expected rows are built with qlonglong
        // too, so both sides compare as the same type.
        return qlonglong(cell.integer);
    case PackedRows::Real:
        return cell.real;
    case PackedRows::Text8:
        return QString::fromUtf8(cell.data, cell.size);
    case PackedRows::Text16:
        // The size is in bytes, two to a UTF-16 unit: "Zoë ✓" is packed with size 10 and read back
        // as 5 characters.
        return QString(reinterpret_cast<const QChar *>(cell.data), cell.size / 2);
    case PackedRows::Blob:
        return QByteArray(cell.data, cell.size);
    case PackedRows::Value:
        return *cell.value;
    }
    // An invalid variant for a kind that no case handles.
    return {};
}
} // namespace

TEST(PackedRows, EveryKindOfCellReadsBackAsPacked) {
    const QString text16 = QStringLiteral("Zoë ✓");
    // Six bytes for five characters, so a size counted in characters would cut off the last
    // letter.
    const QByteArray utf8 = QStringLiteral("Émile").toUtf8();
    // A row longer than a chunk, after rows that have used part of one: it moves whole.
    const QByteArray huge(700 * 1024, 'x');
    PackedRows rows;
    std::vector<std::vector<QVariant>> expected;
    for (int r = 0; r < 3000; ++r) {
        rows.beginRow();
        // Even rows count down from the largest 64-bit value and odd rows up from the smallest:
        // row 0 holds max, row 1 holds min + 1. A detour through a double or a 32-bit integer
        // would lose the difference between them.
        rows.addInteger(r % 2 ? std::numeric_limits<int64_t>::min() + r
                              : std::numeric_limits<int64_t>::max() - r);
        rows.addInteger(-r);
        // A quarter is exact in binary, so the values can be compared for equality without a
        // tolerance.
        rows.addReal(r + 0.25);
        rows.addText8(utf8.constData(), utf8.size());
        rows.addText16(text16.utf16(), text16.size() * 2);
        rows.addNull();
        // Apart from row 1500 the blob has no bytes, and it is expected back as an empty byte
        // array, not as the null of the cell before it.
        rows.addBlob(r == 1500 ? huge.constData() : "", r == 1500 ? huge.size() : 0);
        expected.push_back({qlonglong(r % 2 ? std::numeric_limits<int64_t>::min() + r
                                            : std::numeric_limits<int64_t>::max() - r),
                            qlonglong(-r), r + 0.25, QString::fromUtf8(utf8), text16, ado::null(),
                            r == 1500 ? huge : QByteArray()});
    }
    // The loop below reads as many rows as were expected, so a wrong count has to stop the test
    // first.
    ASSERT_EQ(rows.rowCount(), expected.size());
    std::vector<PackedRows::Cell> cells;
    for (size_t r = 0; r < expected.size(); ++r) {
        // beginRow was given no column count, so the reader says how many cells to unpack.
        rows.readRow(r, expected[r].size(), cells);
        for (size_t c = 0; c < cells.size(); ++c)
            ASSERT_EQ(raw(cells[c]), expected[r][c]) << "row " << r << " column " << c;
    }
}

TEST(PackedRows, ReplacedErasedAndAddedRowsKeepTheOthersInPlace) {
    PackedRows rows;
    for (int r = 0; r < 4; ++r) {
        rows.beginRow();
        rows.addInteger(r);
        rows.addText8("old", 3);
    }
    const QDateTime when(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC);
    rows.beginRow(); // row 1 anew, its values whole
    rows.addValue(41);
    rows.addValue(when);
    // The row just packed, at index 4, takes the place of row 1, and the count goes back to 4.
    rows.moveLastRowTo(1);
    // The rows behind move up by one: the new row becomes row 0, the old rows 2 and 3 become 1 and
    // 2, and the row added next lands at 3.
    rows.eraseRow(0);
    rows.beginRow();
    rows.addValue(ado::null());
    rows.addValue(QStringLiteral("added"));

    const std::vector<std::vector<QVariant>> expected = {{41, when},
                                                         {qlonglong(2), QStringLiteral("old")},
                                                         {qlonglong(3), QStringLiteral("old")},
                                                         {ado::null(), QStringLiteral("added")}};
    ASSERT_EQ(rows.rowCount(), expected.size());
    std::vector<PackedRows::Cell> cells;
    for (size_t r = 0; r < expected.size(); ++r) {
        rows.readRow(r, 2, cells);
        EXPECT_EQ(raw(cells[0]), expected[r][0]) << r;
        EXPECT_EQ(raw(cells[1]), expected[r][1]) << r;
    }
}

TEST(PackedRows, CellsBecomeTheValuesOfTheirColumnsTypes) {
    struct Case {
        const char *what;
        // Filled by position: kind, integer, real, data, size, value. Members that the kind does
        // not use stay zero or null.
        PackedRows::Cell cell;
        int type;
        QVariant expected;
    };
    // Serves two cases: 19 bytes give date and time, 10 bytes the date alone. The size ends the
    // text, not its terminator.
    const char date[] = "2024-03-05 10:20:30";
    // The same kind of cell gives different values by column type: a whole number becomes an int,
    // a flag or a text. Month 13 makes no date, so that text is expected back unchanged. The empty
    // braces of the last case must mean a null cell.
    const Case cases[] = {
        {"whole number as integer",
         {PackedRows::Integer, 7, 0, nullptr, 0, nullptr},
         ado::adInteger,
         7},
        {"whole number as flag",
         {PackedRows::Integer, -1, 0, nullptr, 0, nullptr},
         ado::adBoolean,
         true},
        {"whole number as text",
         {PackedRows::Integer, 12, 0, nullptr, 0, nullptr},
         ado::adVarWChar,
         "12"},
        {"fraction as double", {PackedRows::Real, 0, 2.5, nullptr, 0, nullptr}, ado::adDouble, 2.5},
        {"stored date text",
         {PackedRows::Text8, 0, 0, date, 19, nullptr},
         ado::adDBTimeStamp,
         QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC)},
        {"stored date of a date field",
         {PackedRows::Text8, 0, 0, date, 10, nullptr},
         ado::adDBDate,
         QDate(2024, 3, 5)},
        {"text that is no date stays text",
         {PackedRows::Text8, 0, 0, "2024-13-05", 10, nullptr},
         ado::adDBTimeStamp,
         "2024-13-05"},
        {"null", {}, ado::adInteger, ado::null()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PackedRows::valueOf(c.cell, c.type), c.expected) << c.what;
}

TEST(PackedRows, ACopiedRowsetChangesOnlyItsOwnRows) {
    ado::RowsetData rows;
    rows.columns.resize(1);
    rows.columns[0].type = ado::adInteger;
    // The store is held by a shared pointer. If a copied rowset went on writing to the same store,
    // its changes would show in the original.
    rows.packed = std::make_shared<PackedRows>();
    for (int r = 1; r <= 3; ++r) {
        rows.packed->beginRow();
        rows.packed->addInteger(r);
    }
    ado::RowsetData copy = rows;
    // The copy goes from 1, 2, 3 to 2, 3, then 9, 3, then 9, 3, 4.
    copy.eraseRow(0);
    copy.replaceRow(0, {9});
    copy.appendRow({4});
    const auto column = [](const ado::RowsetData &data) {
        std::vector<int> values;
        for (size_t r = 0; r < data.rowCount(); ++r) values.push_back(data.value(r, 0).toInt());
        return values;
    };
    EXPECT_EQ(column(rows), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(column(copy), (std::vector<int>{9, 3, 4}));
}

TEST(PackedRows, RowsPackedIntoTheMemoryOfDroppedRowsKeepTheirOwnValues) {
    // Several chunks of rows, one row larger than a chunk among them.
    const auto pack = [](PackedRows &rows, char fill) {
        for (int r = 0; r < 20000; ++r) {
            rows.beginRow();
            rows.addInteger(r);
            const QByteArray text(r == 7 ? 300 * 1024 : 40, fill);
            rows.addText8(text.constData(), text.size());
        }
    };
    // The assertions leave just this lambda when they fail, so the second call still runs and
    // reports on its own rows.
    const auto check = [](const PackedRows &rows, char fill, const char *what) {
        ASSERT_EQ(rows.rowCount(), 20000u) << what;
        std::vector<PackedRows::Cell> cells;
        for (size_t r = 0; r < rows.rowCount(); ++r) {
            rows.readRow(r, 2, cells);
            ASSERT_EQ(raw(cells[0]), qlonglong(r)) << what << " row " << r;
            ASSERT_EQ(raw(cells[1]), QString(r == 7 ? 300 * 1024 : 40, QLatin1Char(fill)))
                << what << " row " << r;
        }
    };
    auto dropped = std::make_unique<PackedRows>();
    pack(*dropped, 'a');
    // Taken while the original still exists. After the reset the copy has to keep alive whatever
    // memory the two shared.
    const auto copy = dropped->copy();
    dropped.reset();
    PackedRows next;
    pack(next, 'b');
    // Checked after the second packing, since memory wrongly reused would show up here as 'b' in
    // place of 'a'.
    check(*copy, 'a', "copy of the dropped rows");
    check(next, 'b', "rows packed after the drop");
}

// Rows packed apart (on another thread, say) are taken over after the rows there: their kept
// values, a row that moved to a chunk of its own with kept values in its moved part, and rows
// added after them all read back as packed, in a copy too; the rows given up are gone there.
TEST(PackedRows, RowsTakenOverKeepTheirKeptValues) {
    const QByteArray huge(300 * 1024, 'h');
    std::vector<std::vector<QVariant>> expected;
    // Appends to the shared list of expected rows as it packs, so the calls must come in the order
    // in which the rows end up.
    const auto fill = [&](PackedRows &rows, int from, int count) {
        for (int r = from; r < from + count; ++r) {
            const QDate day = QDate(2000, 1, 1).addDays(r);
            rows.beginRow();
            rows.addInteger(r);
            rows.addValue(day);
            // A row that no longer fits its chunk moves whole, its kept value with it.
            const bool big = r % 1000 == 999;
            rows.addBlob(big ? huge.constData() : "b", big ? huge.size() : 1);
            rows.addValue(QStringLiteral("kept %1").arg(r));
            expected.push_back({qlonglong(r), day, big ? huge : QByteArray("b"),
                                QStringLiteral("kept %1").arg(r)});
        }
    };
    PackedRows rows;
    fill(rows, 0, 1500);
    for (int part = 0; part < 3; ++part) {
        PackedRows other;
        // The parts start at 1500, 2700 and 3900, and the last ends just before 5100, where the
        // final fill goes on.
        fill(other, 1500 + part * 1200, 1200);
        rows.append(std::move(other));
        EXPECT_EQ(other.rowCount(), 0u);
    }
    fill(rows, 5100, 10); // into the last chunk taken over
    const auto check = [&](const PackedRows &all) {
        ASSERT_EQ(all.rowCount(), expected.size());
        std::vector<PackedRows::Cell> cells;
        for (size_t r = 0; r < expected.size(); ++r) {
            all.readRow(r, 4, cells);
            for (size_t c = 0; c < 4; ++c)
                ASSERT_EQ(raw(cells[c]), expected[r][c]) << "row " << r << " column " << c;
        }
    };
    check(rows);
    check(*rows.copy());
}
