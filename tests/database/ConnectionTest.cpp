/*
 * Drives a clsDBConnection against small databases made from SQL statements: opening, listing
 * tables, running stored queries, fetching, transactions and closing. The fixture builds a shop
 * database before each test, and some tests make further ones. Errors take two routes, which the
 * tests keep apart: text held by the connection until it is read, and messages shown to the user,
 * which are collected in messages. Table fetches on one connection share a recordset, so a later
 * fetch changes what an earlier result shows. A connection has to be open before it can fetch, run
 * a stored query or begin a transaction.
 */
#include "DatabaseFixture.h"
#include "ListFixtures.h"
#include "database/clsDBConnection.h"
#include "database/clsField.h"
#include "database/modDatabase.h"

using namespace dbtest;

namespace {
// Gives each test its own shop database on top of what DatabaseTest sets up. The tests count on
// its contents: three customers, two orders, one view and two stored queries.
class DBConnectionTest : public DatabaseTest {
protected:
    void SetUp() override {
        // This override replaces the base version, so without the call the base preparation would
        // be skipped.
        DatabaseTest::SetUp();
        // Each row of lwStoredQueries holds a query's name, its parameter declarations and its
        // SQL. The SQL refers to a parameter by its declared name after a colon, as in :name_.
        // Changing rows here shifts the record counts expected in the tests below.
        path = makeDatabase(
            dir.filePath("shop.mdb"),
            {"create table Customers (ID INTEGER PRIMARY KEY, Name VARCHAR(40), City VARCHAR(40))",
             "create table Orders (ID INTEGER, Customer INTEGER, Placed DATETIME)",
             "create view BigCities as select City from Customers",
             "insert into Customers (Name, City) values ('Ann', 'Oslo'), ('Bob', 'Rome'), "
             "('Cid', 'Oslo')",
             "insert into Orders values (1, 1, '2024-01-05'), (2, 3, '2024-02-01 10:00:00')",
             "create table lwStoredQueries (Name VARCHAR(64) PRIMARY KEY, Parameters TEXT, SQL "
             "TEXT)",
             "insert into lwStoredQueries values ('getCustomer', 'name_ TEXT', "
             "'select * from [Customers] where [Name] = :name_')",
             "insert into lwStoredQueries values ('addOrder', 'id_ INTEGER, customer_ INTEGER', "
             "'insert into [Orders] ([ID], [Customer]) values (:id_, :customer_)')"});
    }
    // The name of the database file, which the tests turn into an address with accessAddress.
    QString path;
};
} // namespace

// Takes one connection through its whole life: open, same address again, another address, close
// twice, reopen. The steps build on each other, so their order matters.
TEST_F(DBConnectionTest, OpensListsTablesAndViewsAndReadsTheQuotes) {
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)))
        << connection.peekErrorMessage().toStdString();
    // The view is listed like a table, while lwStoredQueries is treated as a system table: it is
    // absent here and doesTableExist denies it below, although the file contains it.
    EXPECT_EQ(connection.getTableList(), QStringList({"Customers", "Orders", "BigCities"}))
        << "tables and views in the catalogue's order; system tables left out";
    EXPECT_EQ(connection.getIdentifierPrefix(), "[");
    EXPECT_EQ(connection.getIdentifierSuffix(), "]");
    EXPECT_TRUE(connection.containsTables());
    // The lookup ignores surrounding blanks and letter case, so "  orders " finds Orders.
    EXPECT_TRUE(connection.doesTableExist("  orders "));
    EXPECT_FALSE(connection.doesTableExist("lwStoredQueries"));
    EXPECT_EQ(connection.getFirstUserTableName(), "Customers");
    EXPECT_EQ(connection.getSaveTag(), "DBConnection");

    // The box starts with one entry to show that filling replaces the contents: the count is 3,
    // not 4. "ORDERS" selects index 1 despite its case, and a name not in the list falls back to
    // index 0.
    lwtest::ListBox box({"stale"});
    connection.fillBoxWithTableList(&box, "ORDERS");
    EXPECT_EQ(box.listCount(), 3);
    EXPECT_EQ(box.listIndex(), 1);
    connection.fillBoxWithTableList(&box, "none");
    EXPECT_EQ(box.listIndex(), 0);

    // The same address again: nothing is read anew.
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    const QString other =
        makeDatabase(dir.filePath("other.mdb"), {"create table Solo (A INTEGER)"});
    // Another address is opened without closing first; the connection switches over and its table
    // list is replaced.
    ASSERT_TRUE(connection.openConnection(accessAddress(other)));
    EXPECT_EQ(connection.getTableList(), QStringList({"Solo"}));

    EXPECT_TRUE(connection.closeConnection());
    EXPECT_TRUE(connection.closeConnection()) << "closing a closed connection";
    // After closing, containsTables answers false even though the list still holds Solo, so the
    // list does not tell whether a connection is open.
    EXPECT_FALSE(connection.containsTables());
    EXPECT_EQ(connection.getTableList(), QStringList({"Solo"})) << "the list stays after closing";
    EXPECT_EQ(connection.getNumOfRecordsForTable("Solo"), 0);
    // No address is passed: the connection remembers the last one it opened.
    EXPECT_TRUE(connection.reOpenCurrentConnection());
    EXPECT_TRUE(connection.isConnectionOpen());
}

// Peeking leaves the error text in place, while reading returns it and clears it, so the second
// read gives an empty string.
TEST_F(DBConnectionTest, FailuresLeaveTheirTextOnce) {
    clsDBConnection connection;
    const QString missing = dir.filePath("gone.mdb");
    EXPECT_FALSE(connection.openConnection(accessAddress(missing)));
    EXPECT_EQ(connection.peekErrorMessage(), "Could not find file '" + missing + "'.");
    EXPECT_EQ(connection.readErrorMessage(), "Could not find file '" + missing + "'.");
    EXPECT_EQ(connection.readErrorMessage(), "");
    EXPECT_FALSE(connection.isConnectionOpen());
    // A null filter on a closed connection gives a null recordset.
    EXPECT_FALSE(connection.fetchDBRecordset(nullptr));
}

TEST_F(DBConnectionTest, StoredQueriesRunByNameWithNamedParameters) {
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    std::shared_ptr<clsDBRecordset> rows;
    // Names and values are parallel lists: the value at an index belongs to the name at the same
    // index. Here "Bob" goes to :name_, and the query finds the one customer, in Rome.
    const QStringList names{"name_"};
    const QVariantList values{"Bob"};
    // With true, the rows come back through the last argument; the addOrder call below passes
    // false and a null pointer because an insert has no rows to return.
    ASSERT_TRUE(connection.executeStoredProcedure("getCustomer", &names, &values, true, &rows))
        << connection.peekErrorMessage().toStdString();
    ASSERT_TRUE(rows);
    EXPECT_FALSE(rows->isEOF());
    EXPECT_EQ(rows->getFieldValue("City").toString(), "Rome");

    // The names come in the reverse of their declared order, so binding has to go by name:
    // customer_ is 2 and id_ is 3. The insert raises the order count from 2 to 3.
    const QStringList orderNames{"customer_", "id_"};
    const QVariantList orderValues{2, 3};
    EXPECT_TRUE(
        connection.executeStoredProcedure("addOrder", &orderNames, &orderValues, false, nullptr));
    EXPECT_EQ(connection.getNumOfRecordsForTable("Orders"), 3);

    // A query without parameters accepts null for both lists. The view returns 3 rows because it
    // repeats Oslo for two customers.
    ASSERT_TRUE(connection.executeStoredProcedure("BigCities", nullptr, nullptr, true, &rows));
    EXPECT_EQ(rows->getNumberOfRecords(), 3) << "a view is a stored query without parameters";

    // A stored query call that must fail, with the exact text it has to leave on the connection.
    struct Failing {
        QString name;
        QStringList names;
        QVariantList values;
        QString error;
    };
    // In turn: an unknown query, two names with only one value, a name the query does not declare,
    // and a declared parameter left without a value.
    const Failing failing[] = {
        {"noSuchQuery", {}, {}, "Check whether the query exists."},
        {"addOrder", {"id_", "customer_"}, {9}, "Subscript out of range"},
        {"addOrder",
         {"nobody_"},
         {1},
         "Item cannot be found in the collection corresponding to the requested name or ordinal."},
        {"getCustomer", {}, {}, "No value given for one or more required parameters."},
    };
    for (const auto &f : failing) {
        // Drops the text of the previous case, so that the peek below can only see what this call
        // left.
        connection.readErrorMessage();
        EXPECT_FALSE(connection.executeStoredProcedure(f.name, &f.names, &f.values, true, &rows))
            << f.name.toStdString();
        // Before the first case rows still holds the result of BigCities, so this also shows that
        // a failed call empties the caller's pointer.
        EXPECT_FALSE(rows);
        EXPECT_EQ(connection.peekErrorMessage(), f.error) << f.name.toStdString();
    }
    connection.closeConnection();
    // Clears the text of the last failing case; otherwise the empty text expected below would
    // prove nothing.
    connection.readErrorMessage();
    EXPECT_FALSE(connection.executeStoredProcedure("getCustomer", &names, &values, true, &rows));
    EXPECT_EQ(connection.peekErrorMessage(), "") << "a closed connection leaves no text";
}

TEST_F(DBConnectionTest, FetchesShareOneRecordsetAndRetryWithoutConditions) {
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    // Both fetches return the same object. It counts 3 customers first and 2 orders after the
    // second fetch, so a caller that needs the first rows must finish with them before fetching
    // again.
    const auto first = connection.getDBRecordsetForTable("Customers");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getNumberOfRecords(), 3);
    const auto second = connection.getDBRecordsetForTable("Orders");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getNumberOfRecords(), 2) << "the first result now shows the second fetch";
    // The field name is matched without regard to case: "placed" finds the DATETIME column Placed.
    EXPECT_EQ(connection.getFieldObjectFromTable("placed", "Orders")->getFieldType(), 7);

    // A filter that matches (or sorts) and fails is tried again switched off.
    clsDBFilter failing;
    failing.setTargetTable("Customers");
    // This flag is what permits the second attempt. The custom query fails on the column Nope,
    // then the fetch runs again without conditions and returns all 3 customers.
    failing.setApplyMatchCondition(true);
    failing.setUseCustomQuery(true);
    failing.setCustomQuery("select * from [Customers] where [Nope] = 1");
    const auto retried = connection.fetchDBRecordset(&failing);
    ASSERT_TRUE(retried);
    EXPECT_EQ(retried->getNumberOfRecords(), 3);
    // The fetch succeeded, yet the first failure stays readable with a note added. A non-null
    // result therefore does not mean that there is no error text.
    EXPECT_EQ(connection.readErrorMessage(), "no such column: Nope\r\nResetting query.");
    EXPECT_TRUE(failing.getUseCustomQuery()) << "the caller's filter is not changed";
    // The rows came from the switched-off variant of the filter, so the recordset does not count
    // as a match for the caller's own.
    EXPECT_FALSE(retried->hasSameDBFilter(&failing));

    failing.setApplyMatchCondition(false);
    EXPECT_FALSE(connection.fetchDBRecordset(&failing)) << "a custom query alone is not retried";
    EXPECT_EQ(connection.readErrorMessage(), "no such column: Nope");
    // A failing query counts as 0 records, which a caller cannot tell from an empty result by the
    // number alone.
    EXPECT_EQ(connection.getNumOfRecords(&failing), 0);
}

// Covers names that contain the quote characters themselves: a closing bracket would end a
// bracketed name early, and an apostrophe would end a text value.
TEST_F(DBConnectionTest, NamesAndValuesWithQuotesOpenTheRightRecords) {
    makeDatabase(
        path,
        {"create table \"Sales]2024\" (Who VARCHAR(20), Day DATETIME)",
         "insert into \"Sales]2024\" values ('O''Brien', '2024-03-15'), ('Smith', '2024-03-16')",
         "create table \"Bob's\" (A INTEGER)", "insert into \"Bob's\" values (7)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    EXPECT_EQ(connection.getNumOfRecordsForTable("Sales]2024"), 2);
    EXPECT_EQ(connection.getNumOfRecordsForTable("Bob's"), 1);

    clsDBFilter custom;
    custom.setTargetTable("Sales]2024");
    custom.setUseCustomQuery(true);
    // The bracket inside the name and the apostrophe inside the value are doubled to stand for
    // themselves. The date between # signs is read as month/day/year, so it matches 2024-03-15 and
    // selects one of the two rows.
    custom.setCustomQuery(
        "select * from [Sales]]2024] where [Who] = 'O''Brien' and [Day] = #3/15/2024#");
    const auto rows = connection.fetchDBRecordset(&custom);
    ASSERT_TRUE(rows) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(rows->getNumberOfRecords(), 1);
    EXPECT_EQ(rows->getFieldValue("Who").toString(), "O'Brien");

    // A name that cannot be written into a statement is refused and nothing runs.
    clsDBFilter bad;
    // The null character is added as a QChar because a plain string literal would end at it.
    bad.setTargetTable(QString("Sales") + QChar(0) + "; drop table x");
    EXPECT_EQ(bad.getSQLQuery("[", "]"), "");
    EXPECT_FALSE(connection.fetchDBRecordset(&bad));
    // The direct getSQLQuery call and the refused fetch leave one shown message between them.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains("cannot be used in a query"));
    clsDBFilter bare;
    // With an empty prefix and suffix nothing can enclose the name, so a space makes it unusable,
    // while Sales_2024 goes into the statement as it stands.
    bare.setTargetTable("Sales 2024");
    EXPECT_EQ(bare.getSQLQuery("", ""), "") << "without quote characters only plain names";
    bare.setTargetTable("Sales_2024");
    EXPECT_EQ(bare.getSQLQuery("", ""), "select * from Sales_2024");
}

// A statement is tried on the connection, so its validity depends on that database and its tables,
// not on syntax alone.
TEST_F(DBConnectionTest, StatementsAreCheckedByOpeningThem) {
    clsDBConnection connection;
    clsDBFilter filter;
    EXPECT_FALSE(filter.isSQLStatementValid(&connection, "select * from Customers")) << "closed";
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    EXPECT_TRUE(
        filter.isSQLStatementValid(&connection, "select * from [Customers] where [City] = 'Oslo'"));
    // Blank text is rejected quietly, as is the check on the closed connection above; only a
    // statement that fails when opened shows a message.
    EXPECT_FALSE(filter.isSQLStatementValid(&connection, "   "));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(filter.isSQLStatementValid(&connection, "select * from [Nowhere]"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "no such table: Nowhere");
    // The text has moved from the connection to the shown message, so a later reader will not
    // report it again.
    EXPECT_EQ(connection.peekErrorMessage(), "") << "shown and cleared";
}

TEST_F(DBConnectionTest, CreatedDatabasesOpenAsAccessDatabases) {
    const QString created = dir.filePath("new.mdb");
    ASSERT_TRUE(modDatabase::createAccessDatabase(created));
    clsDBConnection connection;
    EXPECT_TRUE(connection.openConnection(accessAddress(created)));
    EXPECT_FALSE(connection.containsTables());
    // The file exists by now, so a second creation at the same path is refused and the user is
    // told.
    EXPECT_FALSE(modDatabase::createAccessDatabase(created));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Database already exists.");
}

TEST_F(DBConnectionTest, ARolledBackTransactionUndoesItsQueriesAndForgetsItsRows) {
    clsDBConnection connection;
    EXPECT_FALSE(connection.beginTransaction()); // not open: no transaction, no text
    EXPECT_EQ(connection.peekErrorMessage(), "");
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    const QStringList names{"id_", "customer_"};
    const QVariantList values{7, 1};
    ASSERT_TRUE(connection.beginTransaction());
    // The insert runs inside the transaction, and the same connection sees it at once: 3 orders
    // now, 2 again after the rollback.
    ASSERT_TRUE(connection.executeStoredProcedure("addOrder", &names, &values, false, nullptr));
    const auto rows = connection.getDBRecordsetForTable("Orders");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->getNumberOfRecords(), 3);
    ASSERT_TRUE(connection.rollbackTransaction());
    // The rows read inside the transaction are not handed out again.
    EXPECT_FALSE(rows->isRecordsetOpen());
    EXPECT_EQ(connection.getNumOfRecordsForTable("Orders"), 2);
    // The rollback has already ended the transaction, so there is nothing left to commit. Unlike
    // beginTransaction on a closed connection, this failure does leave a text.
    EXPECT_FALSE(connection.commitTransaction());
    EXPECT_EQ(connection.readErrorMessage(), "No transaction is active.");
}
