/*
 * Checks how clsDBConnection changes the structure of an Access database: adding, renaming and
 * deleting tables and fields. Each test starts from a freshly made shop.mdb with two tables, one
 * view and one record, edits it through the connection, then compares the table list, the
 * catalog's columns and the error text with what is expected. Error text is part of the contract:
 * some refusals return false with no message, others leave one to be read, so the order of edits
 * and message reads matters.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "platform/ado/Catalog.h"

using namespace dbtest;

namespace {
const char *const kLastFieldText =
    "This field cannot be deleted. At least one field must be present in the table.";

class TableEditingTest : public DatabaseTest {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests can use the
    // connection without checking that it is open.
    void SetUp() override {
        DatabaseTest::SetUp();
        path = makeDatabase(dir.filePath("shop.mdb"),
                            {"create table Customers (ID INTEGER PRIMARY KEY, Name VARCHAR(40))",
                             "create table Notes (Body MEMO)",
                             "create view Names as select Name from Customers",
                             "insert into Customers (Name) values ('Ann')"});
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    }
    // Asks the catalog, not the connection's table list. The error text is dropped, so an empty
    // result means just that no column was returned. The connection must be open, as the catalog
    // pointer is used unchecked.
    std::optional<ado::ColumnInfo> column(const QString &table, const QString &field) {
        QString error;
        return connection.getCatalogObject()->findColumn(table, field, error);
    }
    QString path;
    clsDBConnection connection;
};
} // namespace

TEST_F(TableEditingTest, TablesAreAddedTrimmedRenamedInPlaceAndDeleted) {
    const QStringList before = connection.getTableList();
    // A null string and one of blanks are both refused silently, unlike a taken name below, which
    // leaves a message.
    for (const QString &blank : {QString(), QString("   ")}) {
        EXPECT_FALSE(connection.addTable(blank));
        EXPECT_EQ(connection.peekErrorMessage(), "");
    }
    EXPECT_EQ(connection.getTableList(), before);

    ASSERT_TRUE(connection.addTable("  Parcels  ")) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), before + QStringList{"Parcels"});
    EXPECT_TRUE(connection.doesTableExist("parcels"));

    // Differs from the existing Customers in case alone, so this holds only while names are
    // compared without case.
    EXPECT_FALSE(connection.addTable("customers")) << "the name is taken";
    EXPECT_TRUE(connection.readErrorMessage().contains("already exists"));
    EXPECT_EQ(connection.getTableList(), before + QStringList{"Parcels"});

    ASSERT_TRUE(connection.editTable("notes", "Remarks"));
    // The view Names is listed along with the tables. Remarks keeps the second place that Notes
    // had, and Parcels stays last, where it was added.
    EXPECT_EQ(connection.getTableList(), (QStringList{"Customers", "Remarks", "Names", "Parcels"}))
        << "renamed where it stood";
    EXPECT_FALSE(connection.editTable("Remarks", ""));
    EXPECT_FALSE(connection.editTable("Missing", "Other"));
    EXPECT_FALSE(connection.readErrorMessage().isEmpty());

    ASSERT_TRUE(connection.deleteTable("PARCELS"));
    EXPECT_EQ(connection.getTableList(), (QStringList{"Customers", "Remarks", "Names"}));

    // After reopening, the data source holds what the list shows.
    connection.closeConnection();
    // A second connection has no list carried over from the edits, so what it shows must come from
    // the file.
    clsDBConnection again;
    ASSERT_TRUE(again.openConnection(accessAddress(path)));
    EXPECT_EQ(again.getTableList(), (QStringList{"Customers", "Remarks", "Names"}));
}

TEST_F(TableEditingTest, NamesHoldingQuotesAreWrittenAsNamesNeverAsStatements) {
    // The bracket would end a name quoted as [name] if it were not escaped, and the rest would
    // then run as a statement dropping Customers.
    const QString table = "Q] ; drop table Customers; --";
    ASSERT_TRUE(connection.addTable(table)) << connection.peekErrorMessage().toStdString();
    int32_t type = ado::adVarWChar;
    ASSERT_TRUE(connection.addField(table, "it's [x]]", type, 10))
        << connection.peekErrorMessage().toStdString();
    ASSERT_TRUE(connection.editField("IT'S [X]]", "y]", table));
    ASSERT_TRUE(connection.editTable(table, "Quoted]]"));
    EXPECT_TRUE(connection.doesTableExist("Customers"));
    EXPECT_TRUE(column("Quoted]]", "y]"));
    // The count shows that Ann's record is still there, which the table's existence alone would
    // not prove.
    EXPECT_EQ(connection.getNumOfRecordsForTable("Customers"), 1);
    EXPECT_FALSE(connection.addTable("two\nlines"));
    EXPECT_FALSE(connection.readErrorMessage().isEmpty());
}

TEST_F(TableEditingTest, FieldsAreAddedWithTheTypeTheSourceStores) {
    ASSERT_TRUE(connection.addTable("Parcels"));
    struct Case {
        const char *name;
        // asked goes into addField and stored is what must come back through the same variable;
        // definedSize is read from the catalog. A size of 0 is passed where the type brings its
        // own: adDBDate with 0 comes back as adDate with size 8.
        int32_t asked, size, stored, definedSize;
        bool nullable;
    };
    const Case cases[] = {
        {"Label", ado::adVarWChar, 30, ado::adVarWChar, 30, true},
        {"Code", ado::adChar, 4, ado::adWChar, 4, true}, // stored as another type
        {"Sent", ado::adDBDate, 0, ado::adDate, 8, true},
        {"Paid", ado::adBoolean, 0, ado::adBoolean, 2, false},
        {"Weight", ado::adNumeric, 0, ado::adNumeric, 19, true},
        {"Photo", ado::adLongVarBinary, 0, ado::adLongVarBinary, 1073741823, true},
    };
    for (const Case &c : cases) {
        // addField overwrites its type argument with the stored type, so each case needs a
        // variable of its own: Code goes in as adChar and comes out as adWChar.
        int32_t type = c.asked;
        ASSERT_TRUE(connection.addField("Parcels", c.name, type, c.size))
            << c.name << connection.peekErrorMessage().toStdString();
        EXPECT_EQ(type, c.stored) << c.name;
        const auto stored = column("Parcels", c.name);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->definedSize, c.definedSize) << c.name;
        EXPECT_EQ(bool(stored->attributes & ado::adFldIsNullable), c.nullable) << c.name;
    }
    // Dereferenced unchecked below; the loop has already asserted that this column exists.
    const auto weight = column("Parcels", "Weight");
    EXPECT_EQ(weight->precision, 5);
    EXPECT_EQ(weight->scale, 5);
    EXPECT_TRUE(connection.isConnectionOpen()) << "reopened to read the stored type";
    EXPECT_TRUE(messages->shown().empty());

    // A code that is no data type fails at once, and is shown; one the source cannot make is
    // the source's refusal, left for the caller.
    int32_t bad = 99;
    EXPECT_FALSE(connection.addField("Parcels", "Bad", bad, 0));
    // The list was empty just above, so this one message belongs to the bad type code.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(connection.peekErrorMessage(), "") << "read when shown";
    int32_t dispatch = 9;
    EXPECT_FALSE(connection.addField("Parcels", "Bad", dispatch, 0));
    EXPECT_EQ(connection.readErrorMessage(), "Type is invalid.");
    int32_t text = ado::adVarWChar;
    EXPECT_FALSE(connection.addField("Parcels", "", text, 10));
    EXPECT_FALSE(connection.addField("Nowhere", "X", text, 10));
    EXPECT_FALSE(connection.readErrorMessage().isEmpty());
}

TEST_F(TableEditingTest, FieldsAreRenamedAndDeletedButNeverTheLastOne) {
    // Holding the recordset here keeps it alive through the edit, so its closed state can still be
    // examined.
    auto held = connection.getDBRecordsetForTable("Customers");
    ASSERT_TRUE(held && held->isRecordsetOpen());
    ASSERT_TRUE(connection.editField("name", "FullName", "Customers"));
    EXPECT_FALSE(held->isRecordsetOpen()) << "the cached recordset is closed by every edit";
    EXPECT_TRUE(column("Customers", "FullName"));
    EXPECT_FALSE(connection.editField("Name", "X", "")) << "no table";
    EXPECT_FALSE(connection.editField("FullName", "", "Customers"));
    EXPECT_EQ(connection.peekErrorMessage(), "");

    EXPECT_FALSE(connection.deleteField("Body", "Notes"));
    EXPECT_EQ(connection.readErrorMessage(), kLastFieldText);
    EXPECT_FALSE(connection.deleteField("Body", ""));
    // The last-field message was read just before, so an empty text here shows that a missing
    // table name adds none.
    EXPECT_EQ(connection.peekErrorMessage(), "");
    ASSERT_TRUE(connection.deleteField("fullname", "Customers"));
    EXPECT_FALSE(column("Customers", "FullName"));
    // With FullName gone, ID is the one field left in Customers, so the same rule now applies to a
    // table that began with two.
    EXPECT_FALSE(connection.deleteField("ID", "Customers"));
    EXPECT_EQ(connection.readErrorMessage(), kLastFieldText);
}

TEST_F(TableEditingTest, EveryUserTableIsDeletedButViewsStay) {
    ASSERT_TRUE(connection.deleteAllUserTables());
    EXPECT_TRUE(connection.getTableList().isEmpty());
    QString error;
    std::vector<QString> left;
    // The connection's list is empty by now although the view remains, so the survivors have to be
    // read from the catalog, leaving out its system tables.
    for (const auto &t : connection.getCatalogObject()->tables(error))
        if (t.type != "SYSTEM TABLE") left.push_back(t.name);
    EXPECT_EQ(left, std::vector<QString>{"Names"});
    EXPECT_FALSE(connection.deleteAllUserTables()) << "nothing listed";
}

TEST_F(TableEditingTest, ClosedAndReadOnlySourcesRefuse) {
    // This connection is never opened: its edits return false and leave no message, whereas the
    // read-only one below reports a reason for each refusal.
    clsDBConnection closed;
    int32_t type = ado::adInteger;
    EXPECT_FALSE(closed.addTable("T"));
    EXPECT_FALSE(closed.addField("Customers", "X", type, 0));
    EXPECT_FALSE(closed.deleteTable("Customers"));
    EXPECT_EQ(closed.peekErrorMessage(), "");

    clsDBAddress readOnly = accessAddress(path);
    readOnly.setIsReadOnly(true);
    clsDBConnection guarded;
    ASSERT_TRUE(guarded.openConnection(readOnly));
    EXPECT_FALSE(guarded.addTable("T"));
    EXPECT_EQ(guarded.readErrorMessage(), "Cannot update. Database or object is read-only.");
    EXPECT_FALSE(guarded.deleteTable("Customers"));
    EXPECT_EQ(guarded.readErrorMessage(), "Cannot update. Database or object is read-only.");
    EXPECT_TRUE(guarded.doesTableExist("Customers"));
}
