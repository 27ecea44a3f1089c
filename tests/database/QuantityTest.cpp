/*
 * Reads the number of labels to print for each selected record and maps label numbers back to
 * records. A filter names the table, the connection fetches its records, a selection list picks
 * some of them, and the quantity object keeps one whole number per selected record. Tests give the
 * selection its limits before its range text, and set the quantity field before reading. Later
 * checks cover oversized values, fields unfit for a quantity, renaming, and the text form the
 * settings are saved in.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/clsDBQuantity.h"
#include "database/clsSelectionList.h"

using namespace dbtest;

namespace {
// GoogleTest builds a new fixture object for each test, so the connection, filter and quantity
// start fresh every time.
class Quantities : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Six records; the quantity field as a number and as text, a date and a picture.
        makeDatabase(dir.filePath("labels.mdb"),
                     {"create table Labels (ID INTEGER PRIMARY KEY, Qty INTEGER, "
                      "QtyText VARCHAR(10), Shipped DATETIME, Photo OLEOBJECT)",
                      "insert into Labels (Qty, QtyText) values (7, '1')",
                      "insert into Labels (Qty, QtyText) values (2, '4 boxes')",
                      "insert into Labels (Qty, QtyText) values (9, '')",
                      "insert into Labels (Qty, QtyText) values (0, 'none')",
                      "insert into Labels (Qty, QtyText) values (3, '2.5')",
                      "insert into Labels (Qty, QtyText) values (-4, '-1')"});
        // An ASSERT here ends SetUp at once and GoogleTest then skips the test body, so the tests
        // can take the connection as open.
        ASSERT_TRUE(connection.openConnection(accessAddress(dir.filePath("labels.mdb"))));
        filter.setTargetTable("Labels");
    }
    // Returns the quantities in the order of the selected records. The member object keeps them
    // after the return, which lets a test look at its state later. A successful read is expected
    // even when the range text selects nothing.
    std::vector<int32_t> read(const QString &field, const QString &selected) {
        clsSelectionList selection;
        selection.setLimits(1, 6);
        selection.selectRangeList(selected);
        quantity.setQuantityField(field);
        EXPECT_TRUE(
            quantity.readQuantities(connection.fetchDBRecordset(&filter).get(), &selection));
        return quantity.getQuantities();
    }
    clsDBConnection connection;
    clsDBFilter filter;
    clsDBQuantity quantity;
};
} // namespace

// Range "2,4-5" picks records 2, 4 and 5, whose Qty values are 2, 0 and 3.
TEST_F(Quantities, TwoZeroThreeMapLabelsToTheirRecords) {
    clsSelectionList selection;
    selection.setLimits(1, 6);
    selection.selectRangeList("2,4-5");
    quantity.setQuantityField("Qty");
    ASSERT_TRUE(quantity.readQuantities(connection.fetchDBRecordset(&filter).get(), &selection));
    ASSERT_EQ(quantity.getQuantities(), (std::vector<int32_t>{2, 0, 3}));
    EXPECT_EQ(quantity.getTotalQuantity(), 5);
    EXPECT_EQ(quantity.getNumOfQuantities(), 3);
    // Quantities are asked for by place among the selected records, counted from 1, not by record
    // number. Places 0 and 4 lie outside the three and answer 0.
    EXPECT_EQ(quantity.getQuantity(3), 3);
    EXPECT_EQ(quantity.getQuantity(4), 0);
    EXPECT_EQ(quantity.getQuantity(0), 0);

    // Label n of the run: its index among the selected records, then the record number.
    struct Label {
        int64_t n;
        int32_t index;
        int32_t record;
    };
    // The running totals are 2, 2 and 5. Labels 1 and 2 fall to index 1, record 2; index 2 has
    // quantity 0 and is passed over; labels 3 to 5 fall to index 3, record 5. Label 6 is beyond
    // the total and gives index 4, one past the last, for which the selection answers record 0.
    const Label labels[] = {{1, 1, 2}, {2, 1, 2}, {3, 3, 5}, {4, 3, 5}, {5, 3, 5}, {6, 4, 0}};
    for (const Label &l : labels) {
        EXPECT_EQ(quantity.getRecordIndex(l.n), l.index) << l.n;
        EXPECT_EQ(selection.getItem(quantity.getRecordIndex(l.n)), l.record) << l.n;
    }
}

TEST_F(Quantities, ValuesAreWholeNumbersNeverNegative) {
    // The -4 of record 6 becomes 0, so it cannot lower the total or disturb the mapping of labels
    // to records.
    EXPECT_EQ(read("Qty", "1-6"), (std::vector<int32_t>{7, 2, 9, 0, 3, 0}));
    // A text field gives its leading number; a half rounds to even.
    EXPECT_EQ(read("QtyText", "1-6"), (std::vector<int32_t>{1, 4, 0, 0, 2, 0}));
    // Selecting no record is a successful read with an empty result, unlike an empty field name,
    // which makes the read fail.
    EXPECT_EQ(read("Qty", ""), std::vector<int32_t>{});
}

TEST_F(DatabaseTest, QuantitiesBeyondARunAreLimitedAndSaidNeverWrapped) {
    // 3000000000 and 4294967297 do not fit 32 bits: read as 32-bit numbers they would come back
    // as -1294967296 (no label) and 1. They are limited to the largest quantity, as 40000 is,
    // and the first so limited is named in a message.
    makeDatabase(dir.filePath("big.mdb"),
                 {"create table Labels (ID INTEGER PRIMARY KEY, Qty INTEGER)",
                  "insert into Labels (Qty) values (2)",
                  "insert into Labels (Qty) values (3000000000)",
                  "insert into Labels (Qty) values (4294967297)",
                  "insert into Labels (Qty) values (40000)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(dir.filePath("big.mdb"))));
    clsDBFilter filter;
    filter.setTargetTable("Labels");
    const auto rows = connection.fetchDBRecordset(&filter);
    // Reading the raw value first shows that the limit is applied by the quantity object, not by
    // the recordset. It also leaves the recordset on record 3, yet the read below must still
    // return all four records from the first.
    ASSERT_TRUE(rows && rows->setRecordPosition(3));
    EXPECT_EQ(rows->getFieldValue("Qty"), QVariant(qlonglong(4294967297))) << "held as it is";

    clsSelectionList selection;
    selection.setLimits(1, 4);
    selection.selectRangeList("1-4");
    clsDBQuantity quantity;
    quantity.setQuantityField("Qty");
    ASSERT_TRUE(quantity.readQuantities(rows.get(), &selection));
    EXPECT_EQ(quantity.getQuantities(), (std::vector<int32_t>{2, 32767, 32767, 32767}));
    // Three of the four values are limited, but one message appears, and it names record 2 as the
    // first of them.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              "The quantity 3000000000 of record 2 is more than 32767 labels: 32767 labels are "
              "printed for it.");

    // Quantities within the limit say nothing.
    messages->clear();
    // The new range replaces the old one: the result is the single quantity of record 1.
    selection.selectRangeList("1");
    ASSERT_TRUE(quantity.readQuantities(rows.get(), &selection));
    EXPECT_EQ(quantity.getQuantities(), std::vector<int32_t>{2});
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Quantities, NothingReadMeansOneRecordForEveryLabel) {
    EXPECT_EQ(quantity.getTotalQuantity(), 0);
    // With no quantities there is no mapping to follow, so every label number tried, 0 included,
    // answers index 1.
    for (const int64_t n : {0, 1, 7, 1000000}) EXPECT_EQ(quantity.getRecordIndex(n), 1) << n;
    EXPECT_EQ(quantity.getQuantity(1), 0);

    // An empty quantity field reads nothing and empties what was read before.
    read("Qty", "1-3");
    ASSERT_EQ(quantity.getNumOfQuantities(), 3);
    clsSelectionList selection;
    quantity.setQuantityField("");
    // The result is false and the three quantities read before are gone, so labels cannot be
    // counted from a field no longer chosen.
    EXPECT_FALSE(quantity.readQuantities(connection.fetchDBRecordset(&filter).get(), &selection));
    EXPECT_EQ(quantity.getNumOfQuantities(), 0);
    quantity.setQuantityField("Qty");
    // A null recordset or a null selection makes the read answer false.
    EXPECT_FALSE(quantity.readQuantities(nullptr, &selection));
    EXPECT_FALSE(quantity.readQuantities(connection.fetchDBRecordset(&filter).get(), nullptr));
}

// A number or text field is kept; a date, a picture, a missing field and an empty name are not.
// Dropping a field also switches off its use in printing.
TEST_F(Quantities, TheFieldIsCheckedAgainstTheRecords) {
    struct Case {
        const char *field;
        bool kept;
    };
    const Case cases[] = {{"Qty", true},    {"QtyText", true}, {"Shipped", false},
                          {"Photo", false}, {"Gone", false},   {"", false}};
    for (const Case &c : cases) {
        // Both settings are made anew for each case because a rejected field clears them.
        quantity.setQuantityField(c.field);
        quantity.setApplyToPrinting(true);
        // True is expected for rejected fields too: the result says that the records could be
        // examined, not that the field was accepted.
        EXPECT_TRUE(quantity.synchronize(&connection, &filter)) << c.field;
        EXPECT_EQ(quantity.getQuantityField(), c.kept ? QString(c.field) : QString()) << c.field;
        EXPECT_EQ(quantity.getApplyToPrinting(), c.kept) << c.field;
    }
    // Without records nothing changes.
    quantity.setQuantityField("Shipped");
    quantity.setApplyToPrinting(true);
    // "Shipped" would be dropped if the records could be examined. Without a filter, or with the
    // connection closed, it stays, so an unreachable database does not cost the user the setting.
    EXPECT_FALSE(quantity.synchronize(&connection, nullptr));
    connection.closeConnection();
    EXPECT_FALSE(quantity.synchronize(&connection, &filter));
    EXPECT_EQ(quantity.getQuantityField(), "Shipped");
    EXPECT_TRUE(quantity.getApplyToPrinting());
}

TEST(Quantity, RenamesAndStoresItsField) {
    clsDBQuantity quantity;
    quantity.setQuantityField("Qty");
    // Field names match without regard to case: "QTY" renames "Qty". The next call names a field
    // not in use and must leave "Copies" alone.
    quantity.renameField("QTY", "Copies");
    EXPECT_EQ(quantity.getQuantityField(), "Copies");
    quantity.renameField("Other", "Count");
    EXPECT_EQ(quantity.getQuantityField(), "Copies");

    clsDBQuantity unnamed;
    // The flag is written out even when no field is named.
    unnamed.setApplyToPrinting(true);
    const QString text = unnamed.writeObject();
    EXPECT_EQ(text, "<DBQuantity><QuantityField></QuantityField>\r\n"
                    "<ApplyToPrinting>True</ApplyToPrinting>\r\n</DBQuantity>\r\n");
    clsDBQuantity back;
    back.readObject(text);
    EXPECT_EQ(back.writeObject(), text);

    // Angle brackets in a field name must survive the tagged text without being taken for tags.
    quantity.setQuantityField("<Qty>");
    // The object still holds True from the earlier text, so this reading must overwrite the flag
    // with False as well as replace the name.
    back.readObject(quantity.writeObject());
    EXPECT_EQ(back.getQuantityField(), "<Qty>");
    EXPECT_FALSE(back.getApplyToPrinting());
}
