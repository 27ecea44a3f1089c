/*
 * Checks that tables and columns can be added, found, renamed and deleted through a catalog, on a
 * small SQLite file made for each test. The fixture makes the file, opens a connection to it and
 * hands that to the catalog. Changes go through the catalog, and the results are read back either
 * through it or by a query on the same connection. Refusals are checked by their exact message
 * where the text matters.
 */
#include "platform/ado/Catalog.h"
#include "AdoTestDatabase.h"
#include "platform/ado/Recordset.h"

namespace {
// The test framework builds a new fixture for each test, so a table changed or dropped by one test
// does not reach the next.
class AdoCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        // The file is written and closed before the connection opens it. The two rows matter
        // later: a column added to People has to give them a value.
        path = adotest::makeDatabase(
            dir, {"create table People (ID INTEGER PRIMARY KEY, Name VARCHAR(20))",
                  "insert into People (Name) values ('Ann'), ('Bob')"});
        connection = adotest::open(path);
        catalog.setActiveConnection(connection);
    }
    // Describes a column to be added. Size 0 leaves the size open, and the only attribute set is
    // whether the column may hold null.
    ado::ColumnInfo column(const QString &name, int type, int32_t size = 0, bool nullable = true) {
        ado::ColumnInfo c;
        c.name = name;
        c.type = type;
        c.definedSize = size;
        c.attributes = nullable ? ado::adFldIsNullable : 0;
        return c;
    }
    // Gives the field names as a query reports them, to set against what the catalog lists. It
    // returns a value, so it can only use EXPECT checks: the ASSERT ones return without a value.
    QStringList fieldsOf(const QString &sql) {
        ado::Command command;
        command.activeConnection = connection;
        command.commandText = sql;
        command.commandType = ado::adCmdText;
        ado::Recordset rows;
        EXPECT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly))
            << rows.lastError().toStdString();
        QStringList names;
        for (int i = 0; i < rows.fieldCount(); ++i) names << rows.fieldInfo(i).name;
        return names;
    }
    // The error text stays in here, so a caller sees only the names.
    QStringList columnsOf(const QString &table) {
        QString error;
        QStringList names;
        for (const auto &c : catalog.columns(table, error)) names << c.name;
        return names;
    }
    // Members are destroyed from the last to the first, so the catalog and the connection go
    // before the folder that holds the file.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<ado::Connection> connection;
    ado::Catalog catalog;
};
} // namespace

TEST_F(AdoCatalog, ATableWithoutColumnsShowsNoneUntilItsFirstIsAdded) {
    QString error;
    ASSERT_TRUE(catalog.appendTable("Empty One", error)) << error.toStdString();
    // Names are found whatever their case, here and for the column below.
    ASSERT_TRUE(catalog.findTable("empty one", error));
    EXPECT_TRUE(columnsOf("Empty One").isEmpty());
    // SQLite has no tables without columns, so a query must hide this just as the catalog does.
    EXPECT_TRUE(fieldsOf("select * from [Empty One]").isEmpty());

    ASSERT_TRUE(catalog.appendColumn("EMPTY ONE", column("Label", ado::adVarWChar, 40), error))
        << error.toStdString();
    EXPECT_EQ(columnsOf("Empty One"), QStringList{"Label"});
    EXPECT_EQ(fieldsOf("select * from [Empty One]"), QStringList{"Label"});
    const auto label = catalog.findColumn("Empty One", "label", error);
    // Stops the test here, since the next lines look into the result.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->type, ado::adVarWChar);
    EXPECT_EQ(label->definedSize, 40);
}

TEST_F(AdoCatalog, ColumnsTakeTheirTypeAndAFlagColumnFillsExistingRows) {
    struct Case {
        int asked;
        int32_t size;
        int stored;
        int32_t definedSize;
    };
    // What is stored can differ from what was asked: adVarChar becomes adVarWChar and, without a
    // size, gets 255; adChar becomes adWChar and adDBDate becomes adDate.
    const Case cases[] = {{ado::adVarWChar, 12, ado::adVarWChar, 12},
                          {ado::adVarChar, 0, ado::adVarWChar, 255},
                          {ado::adChar, 3, ado::adWChar, 3},
                          {ado::adLongVarWChar, 0, ado::adLongVarWChar, 536870910},
                          {ado::adInteger, 0, ado::adInteger, 4},
                          {ado::adCurrency, 0, ado::adCurrency, 8},
                          {ado::adNumeric, 0, ado::adNumeric, 19},
                          {ado::adDBDate, 0, ado::adDate, 8},
                          {ado::adLongVarBinary, 0, ado::adLongVarBinary, 1073741823}};
    QString error;
    int n = 0;
    for (const Case &c : cases) {
        // The columns pile up in the same table, so each row needs a name of its own, C1 to C9.
        const QString name = QStringLiteral("C%1").arg(++n);
        ASSERT_TRUE(catalog.appendColumn("People", column(name, c.asked, c.size), error))
            << c.asked << error.toStdString();
        const auto stored = catalog.findColumn("People", name, error);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, c.stored) << c.asked;
        EXPECT_EQ(stored->definedSize, c.definedSize) << c.asked;
    }
    // This column may not be null although People already has rows, so they must be given a value.
    ASSERT_TRUE(catalog.appendColumn("People", column("Member", ado::adBoolean, 0, false), error));
    const auto member = catalog.findColumn("People", "Member", error);
    EXPECT_FALSE(member->attributes & ado::adFldIsNullable);
    ado::Command count;
    count.activeConnection = connection;
    count.commandText = "select count(*) from People where Member = 0";
    ado::Recordset rows;
    ASSERT_TRUE(rows.open(count, ado::adOpenStatic, ado::adLockReadOnly));
    EXPECT_EQ(rows.value(0), QVariant(2)) << "existing rows hold False";

    EXPECT_FALSE(catalog.appendColumn("People", column("Bad", 9), error)) << "IDispatch";
    EXPECT_EQ(error, "Type is invalid.");
}

TEST_F(AdoCatalog, NamesGoBetweenQuotesWhateverTheyHold) {
    QString error;
    // Holds the characters that end a name in brackets or in double quotes, followed by a
    // statement that would do damage if the name were run as SQL.
    const QString table = "Sales]] 2024\"; drop table People; --";
    ASSERT_TRUE(catalog.appendTable(table, error)) << error.toStdString();
    ASSERT_TRUE(catalog.appendColumn(table, column("a]b", ado::adInteger), error));
    ASSERT_TRUE(catalog.appendColumn(table, column("c", ado::adInteger), error));
    // The column is found as A]B although it was added as a]b, and it keeps its place before c.
    ASSERT_TRUE(catalog.renameColumn(table, "A]B", "x]]y", error)) << error.toStdString();
    EXPECT_EQ(columnsOf(table), (QStringList{"x]]y", "c"}));
    ASSERT_TRUE(catalog.deleteColumn(table, "c", error));
    ASSERT_TRUE(catalog.renameTable(table, "Renamed [1]", error)) << error.toStdString();
    // People would be gone if the text in the table name had been run.
    EXPECT_TRUE(catalog.findTable("People", error)) << "nothing else ran";
    EXPECT_EQ(columnsOf("Renamed [1]"), QStringList{"x]]y"});
    ASSERT_TRUE(catalog.deleteTable("renamed [1]", error));
    EXPECT_FALSE(catalog.findTable("Renamed [1]", error));

    // An empty name and one with a line break are refused.
    for (const QString &bad : {QString(), QString("two\nlines")}) {
        EXPECT_FALSE(catalog.appendTable(bad, error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Cleared so that the message below can only come from the next call.
    error.clear();
    EXPECT_FALSE(catalog.renameTable("Nowhere", "Else", error));
    EXPECT_EQ(error, "Item cannot be found in the collection corresponding to the requested name "
                     "or ordinal.");
    error.clear();
    EXPECT_FALSE(catalog.deleteColumn("People", "Nothing", error));
    EXPECT_EQ(error, "Item cannot be found in the collection corresponding to the requested name "
                     "or ordinal.");
}

TEST_F(AdoCatalog, ReadOnlyDatabasesRefuseStructureChanges) {
    // A second connection to the same file, for reading only, while the fixture's own can still
    // write.
    auto readOnly = adotest::open(path, ado::adModeRead);
    ado::Catalog guarded;
    guarded.setActiveConnection(readOnly);
    QString error;
    EXPECT_FALSE(guarded.appendTable("T2", error));
    EXPECT_EQ(error, "Cannot update. Database or object is read-only.");
    error.clear();
    EXPECT_FALSE(guarded.appendColumn("People", column("X", ado::adInteger), error));
    EXPECT_EQ(error, "Cannot update. Database or object is read-only.");
    // Read through the fixture's catalog, which shows that the refused column was not added.
    EXPECT_EQ(columnsOf("People"), (QStringList{"ID", "Name"}));
}
