#include "DatabaseFixture.h"
#include "TestSupport.h"
#include "database/clsDBConnection.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"

#include <QFile>
#include <QLocale>

using namespace dbtest;

namespace {
std::shared_ptr<clsFilterCriteria> condition(const QString &field, int32_t method,
                                             const QString &value, int32_t link = 1,
                                             const QString &open = "(",
                                             const QString &close = ")") {
    auto c = std::make_shared<clsFilterCriteria>();
    c->setFieldName(field);
    c->setCompareMethod(method);
    c->setFieldValue(value);
    c->setLogicalOperation(link);
    c->setBegParanthesis(open);
    c->setEndParanthesis(close);
    return c;
}

std::shared_ptr<clsSortCriteria> key(const QString &field, int32_t order, int32_t link = 1) {
    auto k = std::make_shared<clsSortCriteria>();
    k->setSortOnField(field);
    k->setSortOrder(order);
    k->setLogicalOperation(link);
    return k;
}

// The Ids of the rows the filter selects, in its order, joined by commas; "failed: ..." when
// the rows could not be read.
std::string idsOf(clsDBConnection &connection, clsDBFilter &filter) {
    const auto rows = connection.fetchDBRecordset(&filter);
    if (!rows) return "failed: " + connection.peekErrorMessage().toStdString();
    QStringList ids;
    for (int32_t r = 1; r <= rows->getNumberOfRecords(); ++r) {
        rows->setRecordPosition(r);
        ids << rows->getFieldValue("Id").toString();
    }
    return ids.join(',').toStdString();
}

// The filter of the Customers example: Name starts with Sm AND Age > 30, by Name then Age
// descending, both lists on.
void customersExample(clsDBFilter &filter) {
    filter.setTargetTable("Customers");
    filter.getFilterCriteria()->add(condition("Name", 12, "Sm", 2));
    filter.getFilterCriteria()->add(condition("Age", 4, "30", 1));
    filter.getSortCriteria()->add(key("Name", 1, 2));
    filter.getSortCriteria()->add(key("Age", 2, 1));
    filter.setApplyMatchCondition(true);
    filter.setApplySortCondition(true);
}

// A copy of the sample database, opened as an Access file.
class SampleFilter : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        path = dir.filePath("LabelwrightSample.mdb");
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), path));
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
        filter.setTargetTable("Customers");
    }
    int32_t count() { return connection.getNumOfRecords(&filter); }
    QString path;
    clsDBConnection connection;
    clsDBFilter filter;
};
} // namespace

TEST_F(DatabaseTest, TheStatementOfTheCustomersExampleByteForByte) {
    clsDBFilter filter;
    customersExample(filter);
    EXPECT_EQ(filter.getSQLQuery("[", "]"),
              "select * from [Customers] where ([Name] like 'Sm%') AND ([Age] > 30) Order By "
              "[Name] ASC, [Age] DESC");
    EXPECT_TRUE(filter.isFilterOn());

    struct Case {
        bool match, sort;
        const char *statement;
    };
    const Case cases[] = {
        {false, false, "select * from [Customers]"},
        {true, false, "select * from [Customers] where ([Name] like 'Sm%') AND ([Age] > 30)"},
        {false, true, "select * from [Customers] Order By [Name] ASC, [Age] DESC"},
    };
    for (const Case &c : cases) {
        filter.setApplyMatchCondition(c.match);
        filter.setApplySortCondition(c.sort);
        EXPECT_EQ(filter.getSQLQuery("[", "]"), c.statement);
    }

    // Lists switched on but empty add nothing; a last condition linked by AND is written so.
    clsDBFilter empty;
    empty.setTargetTable("T");
    empty.setApplyMatchCondition(true);
    empty.setApplySortCondition(true);
    EXPECT_EQ(empty.getSQLQuery("[", "]"), "select * from [T]");
    empty.getSortCriteria()->add(key("F", 1));
    EXPECT_EQ(empty.getSQLQuery("[", "]"), "select * from [T] Order By [F] ASC");
    empty.getFilterCriteria()->add(condition("F", 4, "1", 2));
    EXPECT_EQ(empty.getSQLQuery("[", "]"),
              "select * from [T] where ([F] > 1) AND Order By [F] ASC");
}

TEST_F(DatabaseTest, AFilterThatCannotBeWrittenGivesNoStatement) {
    clsDBFilter filter;
    customersExample(filter);
    filter.getFilterCriteria()->add(condition("Age", 0, "1) or (1=1"));
    EXPECT_EQ(filter.getSQLQuery("[", "]"), "");
    EXPECT_FALSE(filter.readErrorMessage().isEmpty());
    // Switched off, the same criteria are no part of the statement.
    filter.setApplyMatchCondition(false);
    EXPECT_EQ(filter.getSQLQuery("[", "]"),
              "select * from [Customers] Order By [Name] ASC, [Age] DESC");

    clsDBFilter badKey;
    badKey.setTargetTable("Customers");
    badKey.setApplySortCondition(true);
    badKey.getSortCriteria()->add(key("", 1));
    EXPECT_EQ(badKey.getSQLQuery("[", "]"), "");
    // Two filters that cannot be written are never the same request.
    clsDBFilter other;
    other.assignObject(badKey);
    EXPECT_FALSE(badKey.isSameAs(&other));
}

TEST_F(DatabaseTest, FilterEdgeCases) {
    clsDBFilter filter;
    // No table: no statement and no command, without a message, also with a custom query.
    EXPECT_EQ(filter.getSQLQuery("[", "]"), "");
    filter.setUseCustomQuery(true);
    filter.setCustomQuery("select 1");
    EXPECT_EQ(filter.getCommandObject(nullptr), nullptr);
    EXPECT_TRUE(messages->shown().empty());

    // A custom query switched on but empty: the filter is off and the command shows why.
    filter.setTargetTable("T");
    filter.setUseCustomQuery(true);
    filter.setCustomQuery("");
    filter.setApplyMatchCondition(true);
    EXPECT_FALSE(filter.isFilterOn());
    EXPECT_EQ(filter.getCommandObject(nullptr), nullptr);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Please check the database connection settings.");
    clsDBFilter back;
    back.readObject(filter.writeObject());
    EXPECT_FALSE(back.getUseCustomQuery());
    EXPECT_TRUE(back.getApplyMatchCondition());

    // The target table: the same name in other letters changes nothing, another switches the
    // filter off and keeps its criteria.
    clsDBFilter example;
    customersExample(example);
    example.setTargetTable("CUSTOMERS");
    EXPECT_TRUE(example.getApplyMatchCondition());
    EXPECT_EQ(example.getTargetTable(), "Customers");
    example.setTargetTable("Orders");
    EXPECT_FALSE(example.isFilterOn());
    EXPECT_EQ(example.getFilterCriteria()->getNumberOfItems(), 2);

    // Sameness counts letter case; renaming follows tables and fields.
    clsDBFilter a, b;
    customersExample(a);
    customersExample(b);
    EXPECT_TRUE(a.isSameAs(&b));
    dynamic_cast<clsFilterCriteria *>(b.getFilterCriteria()->getItem(1).get())->setFieldValue("SM");
    EXPECT_FALSE(a.isSameAs(&b));
    a.renameTargetTable("Orders", "Sales");
    EXPECT_EQ(a.getTargetTable(), "Customers");
    a.renameTargetTable("customers", "Clients");
    EXPECT_EQ(a.getTargetTable(), "Clients");
    a.renameField("NAME", "FullName");
    EXPECT_EQ(a.getSQLQuery("[", "]"), "select * from [Clients] where ([FullName] like 'Sm%') AND "
                                       "([Age] > 30) Order By [FullName] ASC, [Age] DESC");
    EXPECT_TRUE(a.isSortFieldPresent("fullname"));
    EXPECT_FALSE(a.isSortFieldPresent("Name"));
}

TEST_F(DatabaseTest, FiltersAreStoredWithTheirCriteria) {
    clsDBFilter filter;
    customersExample(filter);
    filter.setCustomQuery("select * from [Customers] where [City] = 'Köln'");
    const QString text = filter.writeObject();
    EXPECT_TRUE(text.startsWith(
        "<DBFilter><TargetTable>Customers</TargetTable>\r\n<ApplyMatchCondition>True"
        "</ApplyMatchCondition>\r\n<ApplySortCondition>True</ApplySortCondition>\r\n"
        "<UseCustomQuery>False</UseCustomQuery>\r\n<CustomQuery>select * from [Customers] "
        "where [City] = 'Köln'</CustomQuery>\r\n<FilterCriteriaList><ArrayList>"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<TypeName>clsSortCriteria</TypeName>"));
    EXPECT_TRUE(text.endsWith("</ArrayList>\r\n</SortCriteriaList>\r\n\r\n</DBFilter>\r\n"));
    clsDBFilter back;
    back.readObject(text);
    EXPECT_EQ(back.writeObject(), text);
    EXPECT_EQ(back.getSQLQuery("[", "]"), filter.getSQLQuery("[", "]"));

    // A copy is deep: changing it leaves the original as it was.
    clsDBFilter copy;
    copy.assignObject(filter);
    dynamic_cast<clsSortCriteria *>(copy.getSortCriteria()->getItem(1).get())->setSortOrder(2);
    EXPECT_FALSE(copy.isSameAs(&filter));

    // A filter stored without its filter list does not take the sort list for it.
    QString noConditions = text;
    const qsizetype from = noConditions.indexOf("<FilterCriteriaList>");
    const qsizetype to = noConditions.indexOf("<SortCriteriaList>");
    noConditions.remove(from, to - from);
    clsDBFilter partial;
    partial.readObject(noConditions);
    EXPECT_EQ(partial.getFilterCriteria()->getNumberOfItems(), 0);
    EXPECT_EQ(partial.getSortCriteria()->getNumberOfItems(), 2);
}

TEST_F(DatabaseTest, ValidityOfParenthesesAndSortKeys) {
    makeDatabase(dir.filePath("t.mdb"), {"create table T (A INTEGER, Name VARCHAR(9), "
                                         "name2 VARCHAR(9), Photo OLEOBJECT)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(dir.filePath("t.mdb"))));
    struct Case {
        std::vector<std::pair<const char *, const char *>> parentheses;
        bool valid;
    };
    const Case cases[] = {
        {{{"((", ""}, {"", ""}, {"", ")"}, {"", ")"}}, true},
        {{{"(", "))"}}, false},
        {{{"(", ")"}, {"(", ""}}, false},
        {{{"", ")"}, {"(", ""}}, false}, // below zero on the way
        {{}, true},
    };
    for (const Case &c : cases) {
        clsDBFilter filter;
        filter.setTargetTable("T");
        for (const auto &[open, close] : c.parentheses)
            filter.getFilterCriteria()->add(condition("A", 4, "1", 2, open, close));
        EXPECT_EQ(filter.isFilterCriteriaValid(&connection), c.valid) << c.parentheses.size();
        EXPECT_EQ(filter.readErrorMessage(),
                  c.valid ? "" : "One or more of the parantheses do not match.");
    }
    clsDBFilter filter;
    filter.setTargetTable("T");
    filter.getFilterCriteria()->add(condition("Name", 4, "1"));
    EXPECT_FALSE(filter.isFilterCriteriaValid(&connection));
    EXPECT_EQ(filter.readErrorMessage(),
              "Either one or more of the fields are not present \r\n"
              "or the compare method is invalid.\r\nRow 1: the comparison does not suit the field "
              "Name; pick one from its Criteria list.");
    // A condition whose parentheses hold other characters (only a stored filter can) is named
    // by its row and field.
    filter.getFilterCriteria()->clear();
    filter.getFilterCriteria()->add(condition("A", 4, "1", 2, "(", ""));
    filter.getFilterCriteria()->add(condition("A", 4, "1", 1, "", ") or 1=1 --"));
    EXPECT_FALSE(filter.isFilterCriteriaValid(&connection));
    EXPECT_EQ(filter.readErrorMessage(),
              "Either one or more of the fields are not present \r\n"
              "or the compare method is invalid.\r\nRow 2: the condition was refused: its "
              "parentheses hold \" ... ) or 1=1 --\", and only ( before it and ) after it may "
              "stand there; anything else would be read as part of the query.");
    filter.getFilterCriteria()->clear();
    filter.getFilterCriteria()->add(key("A", 1)); // an item that is no condition
    EXPECT_FALSE(filter.isFilterCriteriaValid(&connection));
    EXPECT_EQ(filter.readErrorMessage(), "");

    // The duplicate test of sort keys counts letter case.
    filter.getSortCriteria()->add(key("Name", 1));
    filter.getSortCriteria()->add(key("name", 2));
    EXPECT_TRUE(filter.isSortCriteriaValid(&connection));
    filter.getSortCriteria()->add(key("Name", 2));
    EXPECT_FALSE(filter.isSortCriteriaValid(&connection));
    EXPECT_EQ(filter.readErrorMessage(), "The same field cannot be specified more than one time.");
    filter.getSortCriteria()->clear();
    filter.getSortCriteria()->add(key("Photo", 1));
    EXPECT_FALSE(filter.isSortCriteriaValid(&connection));
    EXPECT_EQ(filter.readErrorMessage(),
              "The sort criteria cannot be applied to the selected field.");
    connection.closeConnection();
    EXPECT_FALSE(filter.isFilterCriteriaValid(&connection));
}

TEST_F(SampleFilter, AnApostropheFiltersInsteadOfBreakingTheStatement) {
    struct Case {
        int32_t method;
        const char *value;
        int32_t records;
    };
    const Case cases[] = {
        {15, "O'Brien", 1},  // Matches
        {12, "O'B", 1},      // Starts With
        {13, "'", 1},        // Contains
        {22, "O'Brien", 49}, // Not Matches
    };
    for (const Case &c : cases) {
        filter.getFilterCriteria()->clear();
        filter.getFilterCriteria()->add(condition("LastName", c.method, c.value));
        filter.setApplyMatchCondition(true);
        EXPECT_TRUE(filter.synchronize(&connection, "Customers"));
        EXPECT_FALSE(filter.wasSwitchedOff()) << c.value;
        EXPECT_TRUE(filter.getApplyMatchCondition());
        EXPECT_EQ(count(), c.records) << c.method << " " << c.value;
        EXPECT_TRUE(connection.fetchDBRecordset(&filter)->hasSameDBFilter(&filter));
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(SampleFilter, SynchronisationSwitchesOffWhatTheDataSourceRefusesAndSaysSo) {
    // Sorting and matching that the source takes stay on.
    filter.getFilterCriteria()->add(condition("Quantity", 4, "3"));
    filter.getSortCriteria()->add(key("LastName", 2));
    filter.setApplyMatchCondition(true);
    filter.setApplySortCondition(true);
    EXPECT_TRUE(filter.synchronize(&connection, "customers"));
    EXPECT_EQ(filter.getTargetTable(), "Customers"); // the same table in other letters
    EXPECT_FALSE(filter.wasSwitchedOff());
    EXPECT_EQ(count(), 12);

    // A last condition linked by AND: valid criteria, a statement the source refuses. The
    // connection reads the table without the filter, and the filter is switched off.
    dynamic_cast<clsFilterCriteria *>(filter.getFilterCriteria()->getItem(1).get())
        ->setLogicalOperation(2);
    EXPECT_TRUE(filter.isFilterCriteriaValid(&connection));
    EXPECT_TRUE(filter.synchronize(&connection, "Customers"));
    EXPECT_TRUE(filter.wasSwitchedOff());
    EXPECT_FALSE(filter.isFilterOn());
    EXPECT_EQ(filter.getFilterCriteria()->getNumberOfItems(), 1); // kept for the user

    // A custom query the source refuses is switched off, the source's reason kept: whoever uses
    // the filter tells it once (the print run asks whether to clear it).
    messages->clear();
    filter.setUseCustomQuery(true);
    filter.setCustomQuery("select * from [Customers] where");
    EXPECT_TRUE(filter.synchronize(&connection, "Customers"));
    EXPECT_TRUE(filter.wasSwitchedOff());
    EXPECT_TRUE(filter.wasCustomQueryRefused());
    EXPECT_FALSE(filter.getUseCustomQuery());
    EXPECT_FALSE(filter.readErrorMessage().isEmpty());
    EXPECT_TRUE(messages->shown().empty());

    // A table that is gone switches the filter off; a closed connection changes nothing.
    filter.setApplySortCondition(true);
    EXPECT_TRUE(filter.synchronize(&connection, "Gone"));
    EXPECT_FALSE(filter.isFilterOn());
    EXPECT_TRUE(filter.wasSwitchedOff());
    filter.setApplySortCondition(true);
    connection.closeConnection();
    EXPECT_FALSE(filter.synchronize(&connection, "Customers"));
    EXPECT_TRUE(filter.getApplySortCondition());
    EXPECT_EQ(filter.getTargetTable(), "Gone");
}

TEST_F(DatabaseTest, TextsCompareAndSortWithoutRegardToLetterCaseInTheUsersLanguage) {
    // The same names in a SQLite file and a CSV file: "Matches", "Not Matches", the order
    // comparisons of a query and the sort treat capitals as their small letters and sort
    // accented letters beside their base letters.
    const QStringList names = {"Wolf", "de Vries", "Zürich", "apple", "Äpfel", "Banana"};
    QStringList inserts = {"create table Places (Id INTEGER, Name VARCHAR(20))"};
    QByteArray csv = "Id,Name\r\n";
    for (qsizetype i = 0; i < names.size(); ++i) {
        inserts << QStringLiteral("insert into Places values (%1, '%2')").arg(i + 1).arg(names[i]);
        csv += QByteArray::number(i + 1) + "," + names[i].toUtf8() + "\r\n";
    }
    const QString sqlite = makeDatabase(dir.filePath("places.mdb"), inserts);
    QFile text(dir.filePath("places.csv"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(csv);
    text.close();
    clsDBAddress textAddress;
    textAddress.setDataSourceType(3);
    textAddress.setConnectionSettings(text.fileName());

    // "Matches" and "Not Matches" from the filter dialog; the order comparisons of a query.
    struct Case {
        int32_t method;
        const char *value;
        const char *ids;
    };
    const Case cases[] = {
        {15, "zürich", "3"},
        {15, "WOLF", "1"},
        {22, "ZÜRICH", "1,2,4,5,6"},
        {15, "zurich", ""}, // accents still count
        {-1, "[Name] < 'b'", "4,5"},
        {-1, "[Name] > 'DE VRIES'", "1,3"},
        {-1, "'Wolf' >= [Name]", "1,2,4,5,6"},
    };
    for (const auto &[address, table] : {std::pair{accessAddress(sqlite), QString("Places")},
                                         std::pair{textAddress, QString("places.csv")}}) {
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(address)) << table.toStdString();
        for (const Case &c : cases) {
            clsDBFilter filter;
            filter.setTargetTable(table);
            if (c.method < 0) {
                filter.setUseCustomQuery(true);
                filter.setCustomQuery(QStringLiteral("select * from [%1] where %2 order by Id")
                                          .arg(table, QString::fromUtf8(c.value)));
            } else {
                filter.getFilterCriteria()->add(
                    condition("Name", c.method, QString::fromUtf8(c.value)));
                filter.getSortCriteria()->add(key("Id", 1));
                filter.setApplyMatchCondition(true);
                filter.setApplySortCondition(true);
            }
            EXPECT_EQ(idsOf(connection, filter), c.ids)
                << table.toStdString() << " " << c.method << " " << c.value;
        }
        clsDBFilter sorted;
        sorted.setTargetTable(table);
        sorted.getSortCriteria()->add(key("Name", 1));
        sorted.setApplySortCondition(true);
        const auto rows = connection.fetchDBRecordset(&sorted);
        ASSERT_TRUE(rows);
        QStringList order;
        for (int32_t r = 1; r <= rows->getNumberOfRecords(); ++r) {
            rows->setRecordPosition(r);
            order << rows->getFieldValue("Name").toString();
        }
        EXPECT_EQ(order, QStringList({"Äpfel", "apple", "Banana", "de Vries", "Wolf", "Zürich"}))
            << table.toStdString();
    }
}

TEST_F(DatabaseTest, DateConditionsFindDatesInEveryFormASqliteFileHolds) {
    // Other programs write a date into SQLite with a time of midnight or with "T" before the
    // time; the program itself writes a date alone. "On", "Before", "After" and their negations
    // take them all as the dates they are.
    const QString path =
        makeDatabase(dir.filePath("visits.mdb"),
                     {"create table Visits (Id INTEGER, Guest VARCHAR(20), Seen DATETIME)",
                      "insert into Visits values (1, 'Zoë', '2005-03-15 00:00:00')",
                      "insert into Visits values (2, 'Ana', '2005-03-16T14:30:00')",
                      "insert into Visits values (3, 'Łukasz', '2005-03-17')",
                      "insert into Visits values (4, 'Ève', '2005-03-15T00:00:00.000')"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    struct Case {
        int32_t method;
        const char *value;
        const char *ids;
    };
    const Case cases[] = {
        {17, "3/15/05", "1,4"},     {18, "3/15/2005", "2,3"},  {24, "3/15/05", "2,3"},
        {16, "3/16/05", "1,4"},     {23, "2005-03-16", "2,3"}, {25, "3/17/05", "1,2,3,4"},
        {17, "3/16/05 14:30", "2"},
    };
    for (const Case &c : cases) {
        clsDBFilter filter;
        filter.setTargetTable("Visits");
        filter.getFilterCriteria()->add(condition("Seen", c.method, c.value));
        filter.getSortCriteria()->add(key("Id", 1));
        filter.setApplyMatchCondition(true);
        filter.setApplySortCondition(true);
        EXPECT_EQ(idsOf(connection, filter), c.ids) << c.method << " " << c.value;
    }
}

// A date typed in the user's own short form, which the filter dialog takes, selects the records
// of that day: 15/03/2005 for a French user, 15-03-2005 for a Dutch one, 15/3/05 (of this
// century) for a Spanish one. Three numbers are read in the order of the user's locale whatever
// their size, so 05/03/2005 is the 5th of March in French, Spanish, Dutch and British English
// and the 3rd of May in American English. A date of the program's own forms keeps its reading.
TEST_F(DatabaseTest, DateConditionsTypedInTheUsersShortFormSelectThatDay) {
    const QString path =
        makeDatabase(dir.filePath("visits.mdb"),
                     {"create table Visits (Id INTEGER, Guest VARCHAR(20), Seen DATETIME)",
                      "insert into Visits values (1, 'Zoë', '2005-03-15 00:00:00')",
                      "insert into Visits values (2, 'Ana', '2005-03-16T14:30:00')",
                      "insert into Visits values (3, 'Łukasz', '2005-03-17')",
                      "insert into Visits values (4, 'Søren', '2005-03-05')",
                      "insert into Visits values (5, 'Ñoño', '2005-05-03')"});
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        int32_t method;
        const char *value;
        const char *ids;
    };
    const Case cases[] = {
        {QLocale::French, QLocale::France, 17, "15/03/2005", "1"},
        {QLocale::French, QLocale::France, 18, "16/03/2005", "2,3,5"},
        {QLocale::French, QLocale::France, 17, "16/03/2005 14:30", "2"},
        {QLocale::Dutch, QLocale::Netherlands, 16, "16-03-2005", "1,4"},
        {QLocale::Spanish, QLocale::Spain, 25, "15/3/05", "1,4"},
        {QLocale::Spanish, QLocale::Spain, 17, "2005-03-17", "3"},
        // The day at most 12.
        {QLocale::French, QLocale::France, 17, "05/03/2005", "4"},
        {QLocale::French, QLocale::France, 16, "05/03/2005", ""},
        {QLocale::French, QLocale::France, 18, "05/03/2005", "1,2,3,5"},
        {QLocale::Spanish, QLocale::Spain, 17, "5/3/2005", "4"},
        {QLocale::Spanish, QLocale::Spain, 24, "05/03/05", "1,2,3,5"},
        {QLocale::Dutch, QLocale::Netherlands, 17, "05/03/2005", "4"},
        {QLocale::Dutch, QLocale::Netherlands, 17, "5-3-05", "4"},
        {QLocale::English, QLocale::UnitedStates, 17, "05/03/2005", "5"},
        {QLocale::English, QLocale::UnitedKingdom, 17, "05/03/2005", "4"},
        {QLocale::English, QLocale::UnitedStates, 17, "3/5/05", "4"},
    };
    const QByteArray before = qgetenv("LC_ALL");
    for (const Case &c : cases) {
        SCOPED_TRACE(QLocale(c.language, c.territory).name().toStdString() + " " + c.value);
        // The user's locale, no language chosen: the environment's.
        qputenv("LC_ALL", QLocale(c.language, c.territory).name().toLatin1() + ".UTF-8");
        // A connection of its own: the same condition typed in another language is another day.
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
        clsDBFilter filter;
        filter.setTargetTable("Visits");
        filter.getFilterCriteria()->add(condition("Seen", c.method, c.value));
        filter.getSortCriteria()->add(key("Id", 1));
        filter.setApplyMatchCondition(true);
        filter.setApplySortCondition(true);
        EXPECT_TRUE(filter.isFilterCriteriaValid(&connection))
            << filter.peekErrorMessage().toStdString();
        EXPECT_EQ(idsOf(connection, filter), c.ids);
    }
    if (before.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", before);
}

// A date that is no day in the user's order is refused, and the refusal asks for the date in
// that order.
TEST_F(DatabaseTest, ADateThatIsNoDayIsRefusedAskingForTheUsersForm) {
    const QString path =
        makeDatabase(dir.filePath("visits.mdb"), {"create table Visits (Id INTEGER, Seen DATETIME)",
                                                  "insert into Visits values (1, '2005-03-15')"});
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *value, *form;
    } cases[] = {
        {QLocale::French, QLocale::France, "3/15/2005", "dd/mm/yyyy"},
        {QLocale::Spanish, QLocale::Spain, "12/31/05", "dd/mm/yyyy"},
        {QLocale::Dutch, QLocale::Netherlands, "03-15-2005", "dd-mm-yyyy"},
    };
    const QByteArray before = qgetenv("LC_ALL");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The user's locale, no language chosen: the environment's.
        qputenv("LC_ALL", QLocale(c.language, c.territory).name().toLatin1() + ".UTF-8");
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
        clsDBFilter filter;
        filter.setTargetTable("Visits");
        filter.getFilterCriteria()->add(condition("Seen", 17, c.value));
        filter.setApplyMatchCondition(true);
        EXPECT_FALSE(filter.isFilterCriteriaValid(&connection));
        EXPECT_TRUE(filter.peekErrorMessage().endsWith(
            QStringLiteral("Row 1: \"%1\" is not a date: type the field Seen as %2.")
                .arg(QString::fromLatin1(c.value), QString::fromLatin1(c.form))))
            << filter.peekErrorMessage().toStdString();
    }
    if (before.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", before);
}
