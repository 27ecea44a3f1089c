// The data layer on a real PostgreSQL server, through the PostgreSQL ODBC driver.
#include "../TypedNumbers.h"
#include "PostgresFixture.h"
#include "database/clsField.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"
#include "foundation/clsArrayList.h"
#include "platform/ado/Command.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "text/modMSGDB.h"

using pgtest::PostgresTest;

namespace {
// Record positions start at 1. The walk ends with the recordset past its last record, so a caller
// that wants a field afterwards has to call setRecordPosition again. Values are compared as text
// in the order the recordset hands them out, so the expected lists below check the sorting as well
// as the selection.
QStringList walk(clsDBRecordset &records, const QString &field) {
    QStringList values;
    for (records.setRecordPosition(1); !records.isEOF(); records.moveToNextRecord())
        values << records.getFieldValue(field).toString();
    return values;
}
} // namespace

// One table holds a column for each type under test. The view and the name with a space are there
// to show that the table list is not limited to plain tables with simple names.
TEST_F(PostgresTest, TablesAreListedAndColumnTypesMapped) {
    // The tables stay on the server after a run, so each is dropped before it is created. The view
    // depends on lw_types, and PostgreSQL refuses to drop a table that a view uses unless cascade
    // is given.
    run({"drop table if exists lw_types cascade", "drop table if exists \"Order Lines\"",
         "create table lw_types (id serial primary key, name varchar(20), code char(4), "
         "notes text, qty int4, small int2, big int8, price float8, weight real, "
         "amount numeric(10,2), born date, at time, stamp timestamp, member boolean, "
         "photo bytea, tag uuid)",
         "create view lw_types_named as select id, name from lw_types",
         "create table \"Order Lines\" (\"Line No\" int)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()))
        << connection.peekErrorMessage().toStdString();
    for (const char *table : {"lw_types", "lw_types_named", "Order Lines"})
        EXPECT_TRUE(connection.getTableList().contains(table)) << table;
    // PostgreSQL folds a name without quotes to lower case and ends it at a space, so "Order
    // Lines" can be reached only between these marks.
    EXPECT_EQ(connection.getIdentifierPrefix(), "\"");
    EXPECT_EQ(connection.getIdentifierSuffix(), "\"");

    // What one column must report. The rows of the table below stand in the order of the columns
    // in the create statement, because the loop pairs them by position and not by name.
    struct Expect {
        const char *name;
        int type;
        // The declared length for short texts, so varchar(20) gives 20, and the width in bytes for
        // the integers, so int8 gives 8. It is not the precision of a numeric: amount is
        // numeric(10,2) and reports 19.
        int32_t size;
    };
    const Expect expected[] = {
        {"id", ado::adInteger, 4},
        {"name", ado::adVarWChar, 20},
        {"code", ado::adWChar, 4},
        {"notes", ado::adLongVarWChar, 536870910},
        {"qty", ado::adInteger, 4},
        {"small", ado::adSmallInt, 2},
        {"big", ado::adBigInt, 8},
        {"price", ado::adDouble, 8},
        {"weight", ado::adSingle, 4},
        {"amount", ado::adNumeric, 19},
        {"born", ado::adDBDate, 6},
        {"at", ado::adDBTime, 6},
        {"stamp", ado::adDBTimeStamp, 16},
        {"member", ado::adBoolean, 2},
        {"photo", ado::adLongVarBinary, 1073741823},
        {"tag", -1, 16}, // a type the labels do not use
    };
    const auto records = connection.getDBRecordsetForTable("lw_types");
    ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
    const auto fields = records->getFieldList();
    // The loop indexes the expected rows and the field list together, so a difference in length
    // has to stop the test here, before either is read past its end.
    ASSERT_EQ(fields->getNumberOfItems(), int(std::size(expected)));
    // The array counts from 0 and the field list from 1, hence getItem(i + 1): i = 0 compares "id"
    // with item 1.
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const auto field = std::dynamic_pointer_cast<clsField>(fields->getItem(i + 1));
        EXPECT_EQ(field->getFieldName(), expected[i].name);
        EXPECT_EQ(field->getFieldType(), expected[i].type) << expected[i].name;
        EXPECT_EQ(field->getFieldSize(), expected[i].size) << expected[i].name;
    }
    EXPECT_TRUE(records->isRecordsetUpdatable()) << "one table with a key";
    EXPECT_FALSE(records->isFieldUpdatable("id")) << "numbered by the server";
    EXPECT_TRUE(connection.getDBRecordsetForTable("Order Lines"));
}

// The statements use square brackets around names and # around dates, which PostgreSQL does not
// understand, so they can succeed only if the data layer rewrites them before they reach the
// server.
TEST_F(PostgresTest, AFilteredSortedWalkFindsApostrophesAndIgnoresLetterCase) {
    QStringList statements{"drop table if exists lw_walk",
                           "create table lw_walk (id serial primary key, name varchar(30), "
                           "qty int, born date)"};
    for (int i = 0; i < 40; ++i)
        statements << QStringLiteral("insert into lw_walk (name, qty, born) values ('Name %1', "
                                     "%1, date '1990-01-01' + %1 * 400)")
                          .arg(i);
    statements << "insert into lw_walk (name, qty, born) values ('O''Brien', 7, '2005-03-15'), "
                  "('o''hara', 9, '1999-12-31'), ('Otto', 8, '2010-06-01')";
    run(statements);
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()));
    // 40 numbered names from the loop and the three added after it.
    EXPECT_EQ(connection.getNumOfRecordsForTable("lw_walk"), 43);

    clsDBFilter filter;
    filter.setTargetTable("lw_walk");
    filter.setUseCustomQuery(true);
    // Both O'Brien and o'hara must match the pattern, although like in PostgreSQL tells upper from
    // lower case. Otto has no apostrophe and stays out. The descending qty, 9 before 7, puts
    // o'hara first.
    filter.setCustomQuery("select [name], [qty] from [lw_walk] where [name] like 'o''%' "
                          "order by [qty] desc");
    auto records = connection.fetchDBRecordset(&filter);
    ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(walk(*records, "name"), (QStringList{"o'hara", "O'Brien"}));

    // Name i is born i * 400 days after 1 January 1990, and 1 January 2005 is day 5479. Name 13
    // (day 5200) is too early and Name 14 (day 5600) is in, which leaves 26 of the numbered names.
    // O'Brien's date would fit, but his name is excluded, and Otto makes 27.
    filter.setCustomQuery("select * from [lw_walk] where [born] >= #1/1/2005# and [name] <> "
                          "'O''Brien' order by [born], [name]");
    records = connection.fetchDBRecordset(&filter);
    ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(records->getNumberOfRecords(), 27) << "Name 14 to Name 39, and Otto";
    // Position 27 is the last record. Name 39 has the latest date, day 15600, so finding it there
    // shows that born was sorted as a date over the whole result.
    ASSERT_TRUE(records->setRecordPosition(27));
    EXPECT_EQ(records->getFieldValue("name"), QVariant("Name 39"));
    EXPECT_EQ(records->getFieldValue("born"), QVariant(QDate(1990, 1, 1).addDays(39 * 400)));

    filter.setCustomQuery("select [nothing] from [lw_walk]");
    EXPECT_FALSE(connection.fetchDBRecordset(&filter));
    EXPECT_TRUE(connection.readErrorMessage().contains("nothing")) << "the server's own text";
}

// The user's own filter: conditions and sort keys as the filter dialog makes them, values with
// apostrophes, a date condition, written for the server and walked.
TEST_F(PostgresTest, FilterConditionsWithApostrophesAndDatesSelectAndSortOnTheServer) {
    // Four of the six names contain an apostrophe, one of them twice, and o'neil begins with a
    // small letter. The qty values all differ, so sorting by qty gives one possible order and the
    // expected lists need no tie rule.
    run({"drop table if exists lw_customers",
         "create table lw_customers (id serial primary key, last_name varchar(30), qty int, "
         "joined date)",
         "insert into lw_customers (last_name, qty, joined) values ('O''Brien', 7, '2005-03-15'), "
         "('o''neil', 9, '2001-02-03'), ('O''Hara', 3, '1999-12-31'), ('Otto', 8, '2010-06-01'), "
         "('Smith', 5, '2003-01-01'), ('D''Arcy''s', 1, '2004-04-04')"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()));
    // Builds one condition inside its own pair of parentheses. The value is passed as a user would
    // type it, with single apostrophes and the date as plain text, so doubling the apostrophes and
    // writing the date for the server are left to the data layer.
    const auto condition = [](const QString &field, int32_t method, const QString &value,
                              int32_t link) {
        auto c = std::make_shared<clsFilterCriteria>();
        c->setFieldName(field);
        c->setCompareMethod(method);
        c->setFieldValue(value);
        c->setLogicalOperation(link);
        c->setBegParanthesis("(");
        c->setEndParanthesis(")");
        return c;
    };
    struct Case {
        std::vector<std::shared_ptr<clsFilterCriteria>> conditions;
        QStringList names; // by qty, highest first
    };
    // In the first case three names begin with O' in either letter case, but O'Hara joined in
    // 1999, so o'neil (qty 9) and O'Brien (qty 7) remain. The third case finds the four names with
    // an apostrophe. The last one keeps all six customers and so checks the full order 9, 8, 7, 5,
    // 3, 1.
    const Case cases[] = {
        {{condition("last_name", 12, "O'", 2), condition("joined", 23, "1/1/2000", 1)},
         {"o'neil", "O'Brien"}},
        {{condition("last_name", 15, "O'Brien", 1)}, {"O'Brien"}},
        {{condition("last_name", 13, "'", 1)}, {"o'neil", "O'Brien", "O'Hara", "D'Arcy's"}},
        {{condition("last_name", 14, "y's", 1)}, {"D'Arcy's"}},
        {{condition("last_name", 22, "O'Brien", 3), condition("qty", 4, "6", 1)},
         {"o'neil", "Otto", "O'Brien", "Smith", "O'Hara", "D'Arcy's"}},
    };
    for (const Case &c : cases) {
        // A new filter for each case: conditions and sort keys are added to its lists, so a shared
        // filter would carry those of the case before.
        clsDBFilter filter;
        filter.setTargetTable("lw_customers");
        for (const auto &criteria : c.conditions) filter.getFilterCriteria()->add(criteria);
        auto key = std::make_shared<clsSortCriteria>();
        key->setSortOnField("qty");
        key->setSortOrder(2);
        key->setLogicalOperation(1);
        filter.getSortCriteria()->add(key);
        filter.setApplyMatchCondition(true);
        filter.setApplySortCondition(true);
        ASSERT_TRUE(filter.synchronize(&connection, "lw_customers"))
            << connection.peekErrorMessage().toStdString();
        // A true result from synchronize is not enough, since it also returns true for statements
        // that are refused, as UserStatementsNeverChangeTheRows shows. A filter that was switched
        // off has to be ruled out separately before its rows are compared.
        ASSERT_FALSE(filter.wasSwitchedOff()) << c.names.join(",").toStdString();
        // The count is asked for apart from the rows, so the conditions are checked on both ways
        // to the server.
        EXPECT_EQ(connection.getNumOfRecords(&filter), c.names.size());
        auto records = connection.fetchDBRecordset(&filter);
        ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
        EXPECT_EQ(walk(*records, "last_name"), c.names);
    }
    // None of the conditions may have led to a message for the user.
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PostgresTest, RecordsAreAddedChangedAndDeleted) {
    // The columns are chosen for the conversions below: a short unique name, a qty and a member
    // that refuse Null, a date beside a timestamp, and two columns without a length limit for the
    // long values.
    run({"drop table if exists lw_people",
         "create table lw_people (id serial primary key, name varchar(10) unique, "
         "qty int not null default 0, price numeric(8,2), born date, seen timestamp, "
         "member boolean not null default false, photo bytea, notes text)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()));
    // In the order of their numbers: a server may hand changed rows out last.
    clsDBFilter byNumber;
    byNumber.setTargetTable("lw_people");
    byNumber.setUseCustomQuery(true);
    byNumber.setCustomQuery("select * from [lw_people] order by [id]");
    auto rows = connection.fetchDBRecordset(&byNumber);
    // The custom query has an order by, yet it still selects from one table and includes its key,
    // so its records must stay open to changes.
    ASSERT_TRUE(rows && rows->isRecordsetUpdatable());

    // Long values are read back in parts: every byte and character arrives.
    QByteArray picture("BM\x01\x02\x03\x00\xff", 7);
    // The picture becomes 7 + 10000 = 10007 bytes long. Steps of 7 modulo 256 pass through every
    // byte value, zero included, so a reading that stopped at a zero byte or mixed up its parts
    // would show in the comparison.
    for (int i = 0; i < 10000; ++i) picture += char(i * 7);
    // Each repeat takes 11 UTF-16 units, because the last sign needs a pair of them, so the text
    // is 9900 units long. A part that ended between the two halves of a pair and was converted by
    // itself would damage that character.
    const QString notes = QStringLiteral("Grüße € 😀 ").repeated(900);
    const QStringList names{"name", "qty", "price", "born", "seen", "member", "photo", "notes"};
    QVariantList values{"Bartholomew Smith", "12",   "3.75",  "3/15/2005 14:30",
                        "3/15/2005 14:30",   "True", picture, notes};
    // Names and values are matched by position. addRecord puts the converted values back into the
    // list it is given, so the texts typed above are replaced by what was stored: "12" becomes the
    // number 12 and the name is cut from 17 characters to 10.
    ASSERT_TRUE(rows->addRecord(names, values)) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(values[0], QVariant("Bartholome")) << "cut to the field's size";
    EXPECT_EQ(values[1], QVariant(12));
    EXPECT_EQ(values[2].toDouble(), 3.75);
    EXPECT_EQ(values[3], QVariant(QDate(2005, 3, 15))) << "a date field keeps the date alone";
    EXPECT_EQ(values[4], QVariant(QDateTime(QDate(2005, 3, 15), QTime(14, 30), Qt::UTC)));
    EXPECT_EQ(values[5], QVariant(true));
    // The new record is in the open recordset at once, without fetching the query again, and it
    // already carries the number the server gave it.
    ASSERT_EQ(rows->getNumberOfRecords(), 1);
    ASSERT_TRUE(rows->setRecordPosition(1));
    EXPECT_GT(rows->getFieldValue("id").toInt(), 0) << "the server numbered the record";
    EXPECT_EQ(rows->getField("photo")->value().toByteArray(), picture);
    EXPECT_EQ(rows->getFieldValue("notes").toString(), notes);
    EXPECT_EQ(rows->getFieldValue("born"), QVariant(QDate(2005, 3, 15)));

    // An empty text has two meanings here. qty does not accept Null and gets 0, while born accepts
    // it and gets Null.
    QVariantList second{"Ann", "", ""};
    ASSERT_TRUE(rows->addRecord({"name", "qty", "born"}, second));
    EXPECT_EQ(second[1], QVariant(0)) << "not nullable: the number 0";
    ASSERT_TRUE(rows->setRecordPosition(2));
    // The field's own value is tested because getFieldValue can replace a Null with a neutral
    // value, as the Null in a numeric column further down that reads as 0.
    EXPECT_TRUE(ado::isNull(rows->getField("born")->value()));

    // A change the server refuses is not saved and says so.
    QVariantList taken{"Ann"};
    // Record 2 already holds "Ann" and the column is unique. The recordset stood on record 2
    // before this call, and the name read afterwards is that of record 1: editRecord moves to the
    // record it is given, and after a refusal that record shows its old value again.
    EXPECT_FALSE(rows->editRecord(1, {"name"}, taken));
    EXPECT_TRUE(rows->readErrorMessage().contains("duplicate key")) << "the server's text";
    EXPECT_EQ(rows->getFieldValue("name"), QVariant("Bartholome"));

    QVariantList renamed{"Bart", "0"};
    ASSERT_TRUE(rows->editRecord(1, {"name", "qty"}, renamed));
    EXPECT_EQ(rows->getFieldValue("name"), QVariant("Bart"));
    EXPECT_EQ(rows->getFieldValue("qty"), QVariant(0));
    // Record 2 is Ann. The count comes from a new request to the server, so the deletion is
    // confirmed there and not just in the open recordset.
    ASSERT_TRUE(rows->deleteRecord(2));
    EXPECT_EQ(connection.getNumOfRecordsForTable("lw_people"), 1);
}

// A number typed for a field is stored on the server as typed when the column's type holds it,
// else refused naming the field and what it takes; what the server holds is read back through a
// connection of its own. Once "7 boxes" was stored as 7, "1,000" as 1 and "1.5" of an integer
// column as 2, and a number past the integer's range was told only as "Overflow".
TEST_F(PostgresTest, TypedNumbersAreStoredAsTypedOrRefusedNamingTheField) {
    // The column types set the limits tested below. numeric(6,2) leaves four digits before the
    // point, so amount ends at 9999.99 and 10000 is refused, although it has fewer digits than the
    // column can hold.
    run({"drop table if exists lw_numbers",
         "create table lw_numbers (id serial primary key, qty int, small smallint, "
         "amount numeric(6,2), price double precision, big bigint)",
         "insert into lw_numbers (qty, small, amount, price, big) values (1, 1, 1.25, 1.5, 1)"});
    using namespace dbtest;
    // Each case gives a field, the text typed and then either the text stored or the refusal
    // expected, with the other left empty. " -4.0 " is accepted for an integer because its
    // fraction is zero. 2147483648 fits price but is one too many for qty. 9007199254740995 is odd
    // and lies past 2^53, where a double can hold only even numbers, so it must not pass through
    // one.
    std::vector<Typed> cases = {
        {"qty", "12", "12", {}},
        {"qty", " -4.0 ", "-4", {}},
        {"price", "2.5", "2.5", {}},
        {"price", "2147483648", "2147483648", {}},
        {"amount", "9999.99", "9999.99", {}},
        {"amount", "-0.5", "-0.5", {}},
        // Past 2^53: every digit (9007199254740995 was stored as ...996).
        {"big", "9007199254740995", "9007199254740995", {}},
        {"big", "-999999999999999999", "-999999999999999999", {}},
        {"qty", "1.5", {}, notWhole("1.5", "qty")},
        {"small", "32768", {}, outOfRange("32768", "small", "-32768", "32767")},
        {"qty", "2147483648", {}, outOfRange("2147483648", "qty", "-2147483648", "2147483647")},
        {"amount", "1.005", {}, tooManyDecimals("1.005", "amount", 2)},
        {"amount", "10000", {}, outOfRange("10000", "amount", "-9999.99", "9999.99")},
    };
    // Six texts for three fields add 18 refusals. Some of them are numbers to common parsers,
    // which read 1e3 as 1000, 0x10 as 16 or the 7 at the start of "7 boxes". Here the whole text
    // has to be a plain decimal number.
    for (const char *text : {"7 boxes", "1,000", "12abc", "1.2.3", "1e3", "0x10"})
        for (const char *field : {"qty", "amount", "price"})
            cases.push_back({field, text, {}, notANumber(text, field, ".")});
    typeEach(address(), "lw_numbers", QString(), cases);
}

TEST_F(PostgresTest, TablesAndFieldsAreEditedOnTheServer) {
    // Inside a quoted name a doubled quote stands for one, so the second table is called lw
    // Q"uoted. The test deletes its tables at the end, but a run that stopped early can leave them
    // behind, and addTable would then fail.
    run({"drop table if exists \"lw Parcels\"", "drop table if exists \"lw Q\"\"uoted\"",
         "drop table if exists lw_renamed"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()));
    // The spaces around the name are removed and the one inside it stays.
    ASSERT_TRUE(connection.addTable(" lw Parcels ")) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList().last(), "lw Parcels");
    struct Case {
        const char *name;
        // The type asked for, the length and the type that results. The last two types differ
        // where PostgreSQL has no column of the kind asked for: adCurrency ends up as a numeric.
        int32_t asked, size, stored;
    };
    const Case cases[] = {
        {"Label", ado::adVarWChar, 30, ado::adVarWChar},
        {"Code", ado::adChar, 4, ado::adWChar},
        {"Sent", ado::adDate, 0, ado::adDBTimeStamp}, // stored as another type
        {"Paid", ado::adBoolean, 0, ado::adBoolean},
        {"Weight", ado::adNumeric, 0, ado::adNumeric},
        {"Cost", ado::adCurrency, 0, ado::adNumeric},
        {"Photo", ado::adLongVarBinary, 0, ado::adLongVarBinary},
    };
    for (const Case &c : cases) {
        // addField writes the resulting type back into this argument, so it needs a variable of
        // its own and the case keeps what was asked.
        int32_t type = c.asked;
        ASSERT_TRUE(connection.addField("lw Parcels", c.name, type, c.size))
            << c.name << ": " << connection.peekErrorMessage().toStdString();
        EXPECT_EQ(type, c.stored) << c.name;
    }
    QString error;
    const auto weight = connection.getCatalogObject()->findColumn("lw Parcels", "Weight", error);
    ASSERT_TRUE(weight);
    // Weight was added with size 0, so the case sets no precision or scale, and these are the ones
    // addField settles on. They are read from the catalog, which shows what the server really
    // created.
    EXPECT_EQ(weight->precision, 5);
    EXPECT_EQ(weight->scale, 5);
    const auto paid = connection.getCatalogObject()->findColumn("lw Parcels", "Paid", error);
    // A yes/no field is created without room for Null, so the nullable bit must be missing from
    // its attributes.
    EXPECT_FALSE(paid->attributes & ado::adFldIsNullable);
    const auto label = connection.getCatalogObject()->findColumn("lw Parcels", "Label", error);
    EXPECT_EQ(label->definedSize, 30);

    // The order of the arguments changes between these calls: addField takes the table first,
    // while editField and deleteField take it last. All of them are strings, so the compiler does
    // not notice a swap.
    ASSERT_TRUE(connection.editField("Label", "Title", "lw Parcels"));
    ASSERT_TRUE(connection.deleteField("Code", "lw Parcels"));
    // The new name contains the quote character itself, which has to be doubled in each statement
    // that uses it. The list, the recordset and the deletion below all go through that name.
    ASSERT_TRUE(connection.editTable("lw Parcels", "lw Q\"uoted"));
    EXPECT_EQ(connection.getTableList().last(), "lw Q\"uoted");
    auto rows = connection.getDBRecordsetForTable("lw Q\"uoted");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->doesFieldExist("Title"));
    EXPECT_FALSE(rows->doesFieldExist("Code"));

    ASSERT_TRUE(connection.addTable("lw_renamed"));
    int32_t type = ado::adInteger;
    ASSERT_TRUE(connection.addField("lw_renamed", "only", type, 0));
    // "only" is the one field of the table, since addTable creates none by itself. PostgreSQL
    // would accept a table without columns, so this refusal is the program's own and carries its
    // own message.
    EXPECT_FALSE(connection.deleteField("only", "lw_renamed"));
    EXPECT_EQ(connection.readErrorMessage(), modMSGDB::getCannotDeleteLastFieldMsg());
    EXPECT_FALSE(connection.addTable("lw_renamed"));
    EXPECT_TRUE(connection.readErrorMessage().contains("already exists"));
    ASSERT_TRUE(connection.deleteTable("lw Q\"uoted"));
    ASSERT_TRUE(connection.deleteTable("lw_renamed"));
    EXPECT_FALSE(connection.doesTableExist("lw_renamed"));
}

TEST_F(PostgresTest, ReadOnlyAddressesCannotWriteEvenThroughTheServer) {
    // lw_sneak inserts a row although it is called from a select, so nothing in the text of the
    // query gives the write away.
    run({"drop table if exists lw_guarded cascade",
         "create table lw_guarded (id serial primary key, name varchar(10))",
         "insert into lw_guarded (name) values ('Ann')",
         "create or replace function lw_sneak() returns int language sql as "
         "$$ insert into lw_guarded (name) values ('Sneak') returning id $$"});
    clsDBAddress guarded = address();
    guarded.setIsReadOnly(true);
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(guarded));
    auto rows = connection.getDBRecordsetForTable("lw_guarded");
    QVariantList values{"Bob"};
    // Writing is stopped at three levels, told apart by their texts: the recordset refuses
    // addRecord, the connection refuses the delete statement, and the server refuses what looks
    // like a query.
    EXPECT_FALSE(rows->addRecord({"name"}, values));
    EXPECT_EQ(rows->readErrorMessage(), "The records cannot be modified.");
    EXPECT_FALSE(connection.getConnection()->execute("delete from lw_guarded"));
    EXPECT_EQ(connection.getConnection()->lastError(),
              "Cannot update. Database or object is read-only.");
    // A query that writes is refused by the server.
    EXPECT_FALSE(connection.getConnection()->execute("select lw_sneak()"));
    EXPECT_TRUE(connection.getConnection()->lastError().contains("read-only transaction"));
    // Still one record: the delete did not remove Ann, and neither Bob nor Sneak was added.
    EXPECT_EQ(connection.getNumOfRecordsForTable("lw_guarded"), 1);
}

TEST_F(PostgresTest, FileDataSourcesDataLinksAndConnectionStringsReachTheServer) {
    run({"drop table if exists lw_kinds", "create table lw_kinds (n int)",
         "insert into lw_kinds values (1), (2)"});
    // The same three settings serve the file data source and both connection strings. User and
    // password are left out, because each address brings them separately.
    const QString server = QStringLiteral("Servername=%1;Port=%2;Database=%3")
                               .arg(pg["LW_PG_HOST"], pg["LW_PG_PORT"], pg["LW_PG_DATABASE"]);
    QFile fileDsn(dir.filePath("server.dsn"));
    ASSERT_TRUE(fileDsn.open(QIODevice::WriteOnly));
    // A file data source has one setting on each line, so the semicolons become line ends. replace
    // changes the string it is called on, so it works on a copy and the original stays usable for
    // the cases below.
    fileDsn.write(
        ("[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\n" + QString(server).replace(';', "\r\n") + "\r\n")
            .toUtf8());
    // Closing writes out what QFile still holds in its buffer. The object lives until the end of
    // the test, so without this the driver could find an empty or partial file.
    fileDsn.close();
    QString error;
    ASSERT_TRUE(ado::writeDataLinkFile(dir.filePath("server.udl"),
                                       "Provider=MSDASQL.1;Persist Security Info=False;"
                                       "Extended Properties=\"DSN=" +
                                           dsn + "\"",
                                       error));
    struct Case {
        int type;
        QString settings;
    };
    // Each type number goes with one form of settings: the path of a file data source, a data
    // source name, the path of a data link file, or a connection string. The string comes twice,
    // once for the driver directly and once wrapped in the extended properties of the ODBC
    // provider.
    const Case cases[] = {
        {7, dir.filePath("server.dsn")},
        {8, dsn},
        {9, dir.filePath("server.udl")},
        {10, "DRIVER={PostgreSQL Unicode};" + server},
        {10,
         "Provider=MSDASQL.1;Extended Properties=\"DRIVER={PostgreSQL Unicode};" + server + "\""},
    };
    for (const Case &c : cases) {
        clsDBAddress a = address();
        a.setDataSourceType(c.type);
        a.setConnectionSettings(c.settings);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(a))
            << c.type << ": " << connection.peekErrorMessage().toStdString();
        EXPECT_EQ(connection.getNumOfRecordsForTable("lw_kinds"), 2) << c.type;
    }

    struct Refusal {
        int type;
        QString settings, password, text;
    };
    // The three refusals arise in different places: the server rejects the password, the provider
    // named is not one that can be used, and the file does not exist. Each text must name its own
    // cause.
    const Refusal refusals[] = {
        {8, dsn, "wrong", "password authentication failed"},
        {10, "Provider=SQLOLEDB.1;Data Source=server", pg["LW_PG_PASSWORD"], "'SQLOLEDB.1'"},
        {7, dir.filePath("missing.dsn"), pg["LW_PG_PASSWORD"], "Could not find file"},
    };
    for (const Refusal &r : refusals) {
        clsDBAddress a = address();
        a.setDataSourceType(r.type);
        a.setConnectionSettings(r.settings);
        a.setUserPassword(r.password);
        clsDBConnection connection;
        EXPECT_FALSE(connection.openConnection(a));
        const QString text = connection.readErrorMessage();
        EXPECT_TRUE(text.contains(r.text)) << text.toStdString();
        EXPECT_FALSE(text.contains(pg["LW_PG_PASSWORD"])) << "no password in the text";
    }
}

// beginTrans returns the depth reached, so 1 and then 2 show that the second call opened a level
// inside the first. After the outer commit the depth starts at 1 again.
TEST_F(PostgresTest, TransactionsNestAndUndoWhatTheyHold) {
    run({"drop table if exists lw_steps", "create table lw_steps (n int)"});
    ado::Connection c;
    c.setConnectionString(
        QStringLiteral("DSN=%1;UID=%2;PWD=%3").arg(dsn, pg["LW_PG_USER"], pg["LW_PG_PASSWORD"]));
    ASSERT_TRUE(c.open());
    ASSERT_EQ(c.beginTrans(), 1) << c.lastError().toStdString();
    ASSERT_TRUE(c.execute("insert into lw_steps values (1)"));
    ASSERT_EQ(c.beginTrans(), 2) << c.lastError().toStdString();
    ASSERT_TRUE(c.execute("insert into lw_steps values (2)"));
    // Undoes the inner level alone: row 2 goes, while row 1 waits for the outer commit. Row 3 is
    // undone later by a transaction of its own, so 1 is what remains.
    ASSERT_TRUE(c.rollbackTrans()) << c.lastError().toStdString();
    ASSERT_TRUE(c.commitTrans()) << c.lastError().toStdString();
    ASSERT_EQ(c.beginTrans(), 1);
    ASSERT_TRUE(c.execute("insert into lw_steps values (3)"));
    ASSERT_TRUE(c.rollbackTrans());

    // A second connection sees only what was committed, so the result cannot come from work still
    // open on the first.
    clsDBConnection reader;
    ASSERT_TRUE(reader.openConnection(address()));
    clsDBFilter filter;
    filter.setTargetTable("lw_steps");
    filter.setUseCustomQuery(true);
    filter.setCustomQuery("select [n] from [lw_steps] order by [n]");
    auto rows = reader.fetchDBRecordset(&filter);
    ASSERT_TRUE(rows);
    EXPECT_EQ(walk(*rows, "n"), QStringList{"1"}) << "only what the outer level kept";
}

// A user's statement never changes the server's rows: refused unrun when it is not one query
// (a data-changing "with" list, a function that writes, two statements), and a query that
// reaches the server runs read-only, so a write hidden inside it fails there.
TEST_F(PostgresTest, UserStatementsNeverChangeTheRows) {
    // lw_wipe deletes the whole table while it looks like a function that returns a number. It is
    // created without "or replace", so one left by an earlier run has to be dropped first.
    run({"drop table if exists lw_kept cascade", "drop function if exists lw_wipe()",
         "create table lw_kept (id int primary key, name varchar(20))",
         "insert into lw_kept values (1, 'Ann'), (2, 'Bob')",
         "create function lw_wipe() returns bigint language sql as "
         "'with d as (delete from lw_kept returning 1) select count(*) from d'"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()))
        << connection.peekErrorMessage().toStdString();
    // Reads the table anew at each call, so a change on the server cannot hide behind an older
    // recordset. The list is sorted because the table is read without an order. If the reading
    // fails, the error text takes the place of the rows and appears in the failed comparison.
    const auto rows = [&] {
        QStringList list;
        const auto records = connection.getDBRecordsetForTable("lw_kept");
        if (!records) return QStringList{connection.readErrorMessage()};
        for (records->setRecordPosition(1); !records->isEOF(); records->moveToNextRecord())
            list << records->getFieldValue("id").toString() +
                        records->getFieldValue("name").toString();
        list.sort();
        return list;
    };
    const QStringList before{"1Ann", "2Bob"};
    ASSERT_EQ(rows(), before);
    // The last entries do not change data in PostgreSQL's own terms, apart from truncate: "for
    // update" locks the rows it reads, and a select with no columns is accepted there. Both are
    // still refused here.
    for (const char *statement :
         {"delete from [lw_kept]", "update [lw_kept] set [name] = 'x'",
          "insert into [lw_kept] values (3, 'Eve')", "drop table [lw_kept]",
          "with d as (delete from [lw_kept] returning *) select * from d",
          "select * from [lw_kept]; delete from [lw_kept]", "select lw_wipe()",
          "select * from [lw_kept] for update", "truncate [lw_kept]", "select from [lw_kept]"}) {
        SCOPED_TRACE(statement);
        clsDBFilter filter;
        filter.setTargetTable("lw_kept");
        filter.setUseCustomQuery(true);
        filter.setCustomQuery(statement);
        // The result is true for the refused statements too, so it says nothing about whether a
        // statement was accepted. The fetch and the comparison of the rows below decide that.
        EXPECT_TRUE(filter.synchronize(&connection, "lw_kept"));
        // Fetched with no check before it, it fails too.
        filter.setUseCustomQuery(true);
        EXPECT_FALSE(connection.fetchDBRecordset(&filter));
        EXPECT_EQ(rows(), before);
    }
    // A plain query is accepted and reads its rows; the session can still write afterwards.
    clsDBFilter query;
    // Clears what the statements above may have shown, so the check after the next call concerns
    // the accepted query alone.
    messages->clear();
    EXPECT_TRUE(
        query.isSQLStatementValid(&connection, "select [name] from [lw_kept] where [id] = 2"));
    EXPECT_TRUE(messages->shown().empty());
    query.setTargetTable("lw_kept");
    query.setUseCustomQuery(true);
    query.setCustomQuery("select [name] from [lw_kept] where [id] = 2");
    const auto records = connection.fetchDBRecordset(&query);
    ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(walk(*records, "name"), QStringList{"Bob"});
    EXPECT_TRUE(connection.getConnection()->execute("update lw_kept set name = 'Bo' where id = 2"))
        << connection.getConnection()->lastError().toStdString();
    EXPECT_EQ(rows(), (QStringList{"1Ann", "2Bo"}));
}

// The rows of a query are fetched a few hundred at a time into columns bound once: the last
// block ends inside the table, Nulls fall anywhere in a block, and a text or binary value
// longer than its bound room (a long note, five characters of a varchar(5) that take ten
// UTF-16 units, a long picture) is read again whole. Every value comes with the type and value
// a value-by-value reading gives.
TEST_F(PostgresTest, RowsReadInBlocksKeepNullsTypesAndLongValuesWhole) {
    constexpr int kRows = 600; // blocks of 256, 256 and 88 rows
    // The remainders of i decide which rows hold Nulls and long values, and the first matching
    // branch wins: row 35 has a Null note although it is a multiple of 5, and row 44 a Null photo
    // although it is a multiple of 4. A long note repeats five UTF-16 units 100 + i times, so row
    // 45 has 725 of them. A long photo is 1400 hex digits, or 700 bytes.
    run({"drop table if exists lw_blocks",
         "create table lw_blocks (id int, big int8, amount numeric(10,2), code varchar(5), "
         "note text, photo bytea, born date, at time, stamp timestamp, member boolean)",
         QStringLiteral(
             "insert into lw_blocks select i, i * 10000000000, i + 0.25, "
             "case when i % 9 = 0 then repeat(U&'\\+01D11E', 5) else 'c' || i end, "
             "case when i % 7 = 0 then null when i % 5 = 0 then repeat(U&'\\00E9\\20AC\\+01D11Ex', "
             "100 + i) else 'n' || i end, "
             "case when i % 11 = 0 then null when i % 4 = 0 then decode(repeat(lpad(to_hex(i % "
             "256), 2, '0'), 700), 'hex') else decode(lpad(to_hex(i % 256), 2, '0'), 'hex') end, "
             "case when i % 13 = 0 then null else date '2000-01-01' + i end, "
             "time '08:00' + i * interval '1 minute', "
             "timestamp '2020-02-29 10:00:00.250' + i * interval '1 hour', "
             "case when i % 17 = 0 then null else i % 2 = 0 end "
             "from generate_series(1, %1) as i")
             .arg(kRows)});
    const auto connection = connect();
    // connect returns the connection even when it could not be opened and records a failure that
    // does not stop the test, so the state is checked before it is used.
    ASSERT_EQ(connection->state(), ado::adStateOpen);
    ado::Recordset rows;
    ASSERT_TRUE(
        openRows(rows, connection, "select * from lw_blocks order by id", ado::adLockReadOnly));
    ASSERT_EQ(rows.recordCount(), kRows);
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    int i = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ++i;
        SCOPED_TRACE(i);
        // An invalid QVariant stands for an expected Null. The type is compared separately because
        // QVariant can find numbers of different types equal, so a value that came back as the
        // wrong number type would pass on its value alone.
        const auto expect = [&](int column, const QVariant &value) {
            const QVariant got = rows.value(column);
            if (!value.isValid()) {
                EXPECT_TRUE(ado::isNull(got)) << column;
                return;
            }
            EXPECT_EQ(got.typeId(), value.typeId()) << column;
            EXPECT_EQ(got, value) << column;
        };
        expect(0, i);
        expect(1, qlonglong(i) * 10000000000LL);
        // A quarter is exact in binary, so this value and the stored decimal can be compared
        // without a tolerance.
        expect(2, i + 0.25);
        expect(3, i % 9 == 0 ? clef.repeated(5) : QStringLiteral("c%1").arg(i));
        // The same branches in the same order as in the insert statement. A change to one has to
        // be made in the other, or rows that fit two branches, such as 35, will differ.
        const QString longNote =
            (QString::fromUtf8("\xC3\xA9\xE2\x82\xAC") + clef + QLatin1Char('x')).repeated(100 + i);
        expect(4, i % 7 == 0   ? QVariant()
                  : i % 5 == 0 ? QVariant(longNote)
                               : QVariant(QStringLiteral("n%1").arg(i)));
        expect(5, i % 11 == 0 ? QVariant()
                              : QVariant(QByteArray(i % 4 == 0 ? 700 : 1, char(i % 256))));
        expect(6, i % 13 == 0 ? QVariant() : QVariant(QDate(2000, 1, 1).addDays(i)));
        // Row 600 reaches 18:00, so the time never passes midnight.
        expect(7, QTime(8, 0).addSecs(60 * i));
        expect(8, QDateTime(QDate(2020, 2, 29), QTime(10, 0, 0, 250), Qt::UTC).addSecs(3600 * i));
        expect(9, i % 17 == 0 ? QVariant() : QVariant(i % 2 == 0));
    }
    // The loop ends quietly at the end of the rowset, so a block that was lost would show only in
    // this count.
    EXPECT_EQ(i, kRows);
}

// A flag comes as true, false or Null whichever way the driver writes it (as a text with
// BoolsAsChar, as a bit without), and a one-character text "0" or "1" beside it stays a text:
// the same values whether the rows are read in blocks or one at a time.
TEST_F(PostgresTest, FlagsReadInBlocksStayFlagsAndDigitTextsStayTexts) {
    // The texts are picked to look like flags: "1", "0", "true" and "f" stand beside a real flag.
    // A conversion that went by the content instead of the column type would change them.
    run({"drop table if exists lw_flags",
         "create table lw_flags (id int, member boolean, digit varchar(1), word text)",
         "insert into lw_flags values (1, true, '1', '1'), (2, false, '0', 'true'), "
         "(3, null, null, '0'), (4, true, '', 'f'), (5, false, 'x', '')"});
    // A second data source name for the same database that differs in one driver setting, so both
    // readings below see the same rows.
    const QString bitDsn = dsn + QStringLiteral("Bits");
    config.addDataSource(bitDsn, "PostgreSQL Unicode",
                         {{"Servername", pg["LW_PG_HOST"]},
                          {"Port", pg["LW_PG_PORT"]},
                          {"Database", pg["LW_PG_DATABASE"]},
                          {"BoolsAsChar", "0"}});
    // A default QVariant means Null, while an empty QString makes a valid value. Row 4 therefore
    // expects an empty digit and row 3 a Null one, and the two must not be confused.
    const struct {
        QVariant member, digit, word;
    } expected[] = {
        {true, QStringLiteral("1"), QStringLiteral("1")},
        {false, QStringLiteral("0"), QStringLiteral("true")},
        {QVariant(), QVariant(), QStringLiteral("0")},
        {true, QString(), QStringLiteral("f")},
        {false, QStringLiteral("x"), QString()},
    };
    for (const QString &source : {dsn, bitDsn}) {
        SCOPED_TRACE(source.toStdString());
        const auto connection = connect(source);
        ASSERT_EQ(connection->state(), ado::adStateOpen);
        ado::Recordset rows;
        // The fourth column is a flag calculated by the query and belongs to no table column, so
        // its type can come only from the result itself.
        ASSERT_TRUE(openRows(rows, connection,
                             "select member, digit, word, member or id > 4 from lw_flags "
                             "order by id",
                             ado::adLockReadOnly));
        ASSERT_EQ(rows.recordCount(), int(std::size(expected)));
        int i = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++i) {
            SCOPED_TRACE(i + 1);
            // A Null flag or a false condition gives Null, so row 3 (i == 2) has no value. Rows 1
            // and 4 are true through member, row 5 through id > 4, and row 2 is false on both
            // sides.
            const QVariant want[] = {expected[i].member, expected[i].digit, expected[i].word,
                                     i == 2 ? QVariant() : QVariant(i == 4 || i == 0 || i == 3)};
            for (int c = 0; c < 4; ++c) {
                const QVariant got = rows.value(c);
                if (!want[c].isValid()) {
                    EXPECT_TRUE(ado::isNull(got)) << c;
                    continue;
                }
                EXPECT_EQ(got.typeId(), want[c].typeId()) << c;
                EXPECT_EQ(got, want[c]) << c;
            }
        }
        EXPECT_EQ(i, int(std::size(expected)));
    }
}

// A whole number of up to 18 digits in a numeric column (an SSCC, an article number) is read
// with every digit, as a label prints it; numbers with a fraction stay numbers with a fraction.
TEST_F(PostgresTest, NumericColumnsOfWholeNumbersKeepEveryDigit) {
    run({"drop table if exists \"Codes_ü\"",
         "create table \"Codes_ü\" (id int, \"Paleta\" numeric(18,0), \"Precio\" numeric(12,2))",
         "insert into \"Codes_ü\" values (1, 340123450000000018, 1234.5), (2, -999999999999999999, "
         "null), (3, null, 0.1)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address()));
    clsDBFilter filter;
    filter.setTargetTable(QString::fromUtf8("Codes_ü"));
    filter.setUseCustomQuery(true);
    filter.setCustomQuery(QString::fromUtf8("select * from [Codes_ü] order by [id]"));
    const auto records = connection.fetchDBRecordset(&filter);
    ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
    // Doubles near 340123450000000018 lie 64 apart, so a value that passed through one would come
    // back with other last digits. Comparing as text makes each digit count.
    EXPECT_EQ(walk(*records, "Paleta"),
              QStringList({"340123450000000018", "-999999999999999999", "0"}))
        << "a Null reads as the neutral 0";
    ASSERT_TRUE(records->setRecordPosition(1));
    EXPECT_EQ(records->getFieldValue("Precio").toDouble(), 1234.5);
    ASSERT_TRUE(records->setRecordPosition(3));
    // 0.1 has no exact binary form, so an equal result means the decimal was converted to the
    // nearest double, the same one the compiler chose.
    EXPECT_EQ(records->getFieldValue("Precio").toDouble(), 0.1);
}

// A query's rows after its first block are fetched on a thread of their own while the first
// ones are read, in parts. Every value comes as a value-by-value reading gives it, whatever part
// it came in (dates, texts read again whole, Nulls); and nothing of a rowset is lost whatever
// the connection does while its rows are still coming: another query, a change of one of its
// own rows, a transaction, the connection closing. A rowset dropped halfway leaves the
// connection working.
TEST_F(PostgresTest, RowsComingWhileTheFirstAreReadAllArriveWhateverTheConnectionDoes) {
    constexpr int kRows = 20000;
    // Rows divisible by 997 get a note of 400 characters or more, and this branch comes before the
    // Null for multiples of 3. The long values are therefore scattered thinly over the later parts
    // of the rowset.
    run({"drop table if exists lw_ahead", "drop table if exists lw_other",
         "create table lw_other (id int)",
         "create table lw_ahead (id int primary key, name varchar(20), born date, note text)",
         QStringLiteral("insert into lw_ahead select i, 'Name ' || i, "
                        "case when i % 7 = 0 then null else date '1950-01-01' + i end, "
                        "case when i % 997 = 0 then repeat('long note ', 40 + i % 13) "
                        "when i % 3 = 0 then null else 'note ' || i end "
                        "from generate_series(1, %1) as i")
             .arg(kRows)});
    const auto connection = connect();
    ASSERT_EQ(connection->state(), ado::adStateOpen);
    const auto open = [&](ado::Recordset &rows, const char *sql) {
        ASSERT_TRUE(openRows(rows, connection, QString::fromLatin1(sql)));
    };
    // ASSERT inside a lambda leaves only the lambda. The walk therefore asks HasFatalFailure after
    // each row, or one wrong id could be followed by thousands of further failures.
    const auto expectRow = [&](ado::Recordset &rows, int i, const QString &name) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows.value(0), i);
        EXPECT_EQ(rows.value(1), name);
        const QVariant born = rows.value(2);
        if (i % 7 == 0)
            EXPECT_TRUE(ado::isNull(born));
        else
            EXPECT_EQ(born, QVariant(QDate(1950, 1, 1).addDays(i)));
        const QVariant note = rows.value(3);
        if (i % 997 == 0)
            EXPECT_EQ(note, QVariant(QStringLiteral("long note ").repeated(40 + i % 13)));
        else if (i % 3 == 0)
            EXPECT_TRUE(ado::isNull(note));
        else
            EXPECT_EQ(note, QVariant(QStringLiteral("note %1").arg(i)));
    };
    const char *const all = "select id, name, born, note from lw_ahead order by id";

    // A walk that, halfway, reads another query, writes one of its own rows and another table,
    // and runs a transaction.
    ado::Recordset rows;
    open(rows, all);
    // An opened recordset already stands on its first row, so the walk starts without moveFirst.
    int i = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++i;
        // Row 5000 lies well past the first block and far before the end, so the connection is
        // used for other work in the middle of the walk.
        if (i == 5000) {
            ado::Recordset count;
            open(count, "select count(*) from lw_ahead");
            EXPECT_EQ(count.value(0).toLongLong(), kRows);
            // The row is changed through the rowset being walked. expectRow then finds the new
            // name in the current row, and the rest of the walk must go on from the same place.
            ASSERT_TRUE(rows.setValue(1, QStringLiteral("Changed")))
                << rows.lastError().toStdString();
            ASSERT_TRUE(rows.update()) << rows.lastError().toStdString();
            ASSERT_TRUE(connection->execute(QStringLiteral("insert into lw_other values (1)")));
            ASSERT_EQ(connection->beginTrans(), 1);
            ASSERT_TRUE(connection->execute(QStringLiteral("insert into lw_other values (2)")));
            ASSERT_TRUE(connection->rollbackTrans());
        }
        expectRow(rows, i,
                  i == 5000 ? QStringLiteral("Changed") : QStringLiteral("Name %1").arg(i));
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(i, kRows);
    EXPECT_EQ(rows.recordCount(), kRows);
    EXPECT_TRUE(rows.lastError().isEmpty()) << rows.lastError().toStdString();

    // A rowset dropped after a few rows, then one read a little before the connection closes:
    // it still holds every row.
    {
        // The inner block destroys this rowset after ten rows, while most of its 20000 may still
        // be on their way. The next query on the same connection must work all the same.
        ado::Recordset dropped;
        open(dropped, all);
        for (int k = 0; k < 10 && !dropped.eof(); ++k) dropped.moveNext();
    }
    ado::Recordset kept;
    open(kept, all);
    kept.moveNext();
    ado::Recordset others;
    open(others, "select id from lw_other");
    // The row inserted inside the transaction was rolled back, so one remains.
    EXPECT_EQ(others.recordCount(), 1);
    connection->close();
    // The connection is closed by now, so a full count shows that the outstanding rows were
    // brought in and not abandoned.
    ASSERT_EQ(kept.recordCount(), kRows);
    ASSERT_TRUE(kept.moveLast());
    expectRow(kept, kRows, QStringLiteral("Name %1").arg(kRows));
    ASSERT_TRUE(kept.setAbsolutePosition(5000));
    // This rowset comes from a new query, so the changed name shows that the update reached the
    // server.
    expectRow(kept, 5000, QStringLiteral("Changed"));
    // Row 2991 is a multiple of 997 and its note repeats ten characters 41 times. With the
    // connection closed it cannot be fetched again, so the long text must have been completed
    // beforehand.
    ASSERT_TRUE(kept.setAbsolutePosition(997 * 3));
    expectRow(kept, 997 * 3, QStringLiteral("Name %1").arg(997 * 3));
}

// A query's columns take the primary key of the table they come from, in that table's own
// schema, where another schema has a table of the same name with another key; and their rows
// are written to that table.
TEST_F(PostgresTest, AQueryTakesTheKeyOfItsOwnTableWhereTwoSchemasShareItsName) {
    // The two tables share a name and their columns, but the key is id in one and code in the
    // other. A lookup of the key by table name alone would mix them up.
    run({"drop schema if exists lw_annex cascade", "drop table if exists lw_twin",
         "create table lw_twin (id int primary key, code varchar(10))", "create schema lw_annex",
         "create table lw_annex.lw_twin (code varchar(10) primary key, id int)",
         "insert into lw_twin values (1, 'A')", "insert into lw_annex.lw_twin values ('A', 1)"});
    const auto connection = connect();
    const auto open = [&](ado::Recordset &rows, const char *sql) {
        ASSERT_TRUE(openRows(rows, connection, QString::fromLatin1(sql)));
    };
    struct Case {
        const char *sql;
        bool idIsKey, codeIsKey;
    };
    // The plain name is found through the server's search path and means the table in public, so
    // the first and last queries must report the same key.
    for (const Case &c : {Case{"select id, code from lw_twin", true, false},
                          Case{"select id, code from lw_annex.lw_twin", false, true},
                          Case{"select id, code from public.lw_twin", true, false}}) {
        SCOPED_TRACE(c.sql);
        ado::Recordset rows;
        open(rows, c.sql);
        EXPECT_EQ(rows.fieldInfo(0).key, c.idIsKey);
        EXPECT_EQ(rows.fieldInfo(1).key, c.codeIsKey);
    }
    // Rows are written to that table, not to the one of the same name the server finds first.
    const auto ids = [&](const char *sql) {
        ado::Recordset rows;
        open(rows, sql);
        QStringList list;
        for (; !rows.eof(); rows.moveNext()) list << rows.value(0).toString();
        return list.join(QLatin1Char(','));
    };
    ado::Recordset annex;
    open(annex, "select id, code from lw_annex.lw_twin");
    ASSERT_FALSE(annex.eof());
    // In this schema id is an ordinary column, so it can be changed while code "A" identifies the
    // row. The table in public also has a row with id 1 and code A, which a statement without the
    // schema would hit.
    ASSERT_TRUE(annex.setValue(0, 7) && annex.update()) << annex.lastError().toStdString();
    ASSERT_TRUE(annex.addNew() && annex.setValue(0, 8) && annex.setValue(1, QStringLiteral("B")) &&
                annex.update())
        << annex.lastError().toStdString();
    // Ordered by code, A comes first with its new id 7 and the added B follows with 8.
    EXPECT_EQ(ids("select id from lw_annex.lw_twin order by code"), "7,8");
    EXPECT_EQ(ids("select id from lw_twin order by id"), "1");
    // The row just added is left as the current one, so the move back makes sure that the deletion
    // takes A and leaves B.
    annex.moveFirst();
    ASSERT_TRUE(annex.deleteCurrent()) << annex.lastError().toStdString();
    EXPECT_EQ(ids("select id from lw_annex.lw_twin order by code"), "8");
    EXPECT_EQ(ids("select id from lw_twin order by id"), "1");
}

// Every statement of a session, a user's query as much as the program's own, has its time on
// the server, on a connection that writes and on a read-only one.
TEST_F(PostgresTest, EveryStatementOfASessionHasItsTimeOnTheServer) {
    // The table is only the filter's target and its rows do not matter, so one from an earlier run
    // can stay.
    run({"create table if not exists lw_limits (id int)"});
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "read and write");
        clsDBAddress a = address();
        a.setIsReadOnly(readOnly);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(a)) << connection.peekErrorMessage().toStdString();
        clsDBFilter filter;
        filter.setTargetTable("lw_limits");
        filter.setUseCustomQuery(true);
        // The session reports its own limit, and the question takes the same path as a user's
        // query. The alias gives the column the name that walk looks up.
        filter.setCustomQuery("select current_setting('statement_timeout') as limit_set");
        const auto rows = connection.fetchDBRecordset(&filter);
        ASSERT_TRUE(rows) << connection.peekErrorMessage().toStdString();
        EXPECT_EQ(walk(*rows, "limit_set"), QStringList{"30s"});
    }
}
