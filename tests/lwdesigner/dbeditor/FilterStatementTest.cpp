// The statement the filter dialog shows for a table of criteria (every comparison, combinations
// and parentheses), and the records it selects on SQLite, on a CSV file and on PostgreSQL:
// apostrophes, closing brackets, a decimal comma and non-ASCII values included.
#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/clsDBRecordset.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"
#include "foundation/clsArrayList.h"
#include "lwdesigner/dbeditor/frmDBFilter.h"

#include "DatabaseFixture.h"
#include "FileSourceFixture.h"
#include "PostgresFixture.h"

#include <QRegularExpression>

namespace {
// One row of a filter as a user would enter it. The cases fix the meaning of the numbers: a
// compare of 0 to 5 gives <, <=, =, <>, > and >=; 12 to 15 are starts with, contains, ends with
// and matches; 16 to 18 are before, on and after. Adding 7 to a code from 12 to 18 negates it, so
// 12 (like 'O''%') becomes 19 (not like 'O''%').
struct Criterion {
    const char *begin;
    const char *field;
    int32_t compare;
    // The value as typed, before any quoting: "7,5" is expected in the statement as 7.5, and O' as
    // 'O''%'.
    const char *value;
    const char *end;
    // How this row joins the next one: 2 is AND, 3 is OR, and 1 ends the list, so the last row of
    // each case carries 1.
    int32_t link;
};

// One table entry drives both checks in checkStatements, the text of the statement and the records
// it keeps. The names depend on the five People rows, which each data source creates for itself,
// so a change to a row has to be made in all three tests and in the cases it affects.
struct StatementCase {
    const char *name;
    std::vector<Criterion> criteria;
    const char *where; // after "select * from [People] where"
    QStringList names; // the Name of every record kept, in any order
};

// Records: Ann, O'Brien, Zoë, Bob, Smith].
const StatementCase kCases[] = {
    {"less", {{"", "Age", 0, "34", "", 1}}, " [Age] < 34", {"Zoë"}},
    {"at most", {{"", "Age", 1, "34", "", 1}}, " [Age] <= 34", {"Ann", "Zoë", "Smith]"}},
    {"equal", {{"", "Age", 2, "34", "", 1}}, " [Age] = 34", {"Ann", "Smith]"}},
    {"unequal", {{"", "Age", 3, "34", "", 1}}, " [Age] <> 34", {"O'Brien", "Zoë", "Bob"}},
    {"more", {{"", "Age", 4, "40", "", 1}}, " [Age] > 40", {"O'Brien"}},
    {"at least", {{"", "Age", 5, "40", "", 1}}, " [Age] >= 40", {"O'Brien", "Bob"}},
    {"decimal comma", {{"", "Score", 2, "7,5", "", 1}}, " [Score] = 7.5", {"Ann"}},
    {"negative number",
     {{"", "Score", 4, "-1", "", 1}},
     " [Score] > -1",
     {"Ann", "O'Brien", "Zoë", "Bob", "Smith]"}},
    {"yes", {{"", "Member", 2, "True", "", 1}}, " [Member] = True", {"Ann", "Zoë", "Smith]"}},
    {"not yes", {{"", "Member", 3, "True", "", 1}}, " [Member] <> True", {"O'Brien", "Bob"}},
    {"starts with an apostrophe",
     {{"", "Name", 12, "O'", "", 1}},
     " [Name] like 'O''%'",
     {"O'Brien"}},
    {"not starts with",
     {{"", "Name", 19, "O'", "", 1}},
     " [Name] not like 'O''%'",
     {"Ann", "Zoë", "Bob", "Smith]"}},
    {"contains non-ASCII", {{"", "City", 13, "ü", "", 1}}, " [City] like '%ü%'", {"Ann"}},
    {"not contains",
     {{"", "City", 20, "or", "", 1}},
     " [City] not like '%or%'",
     {"Ann", "Zoë", "Bob", "Smith]"}},
    {"ends with", {{"", "Name", 14, "ë", "", 1}}, " [Name] like '%ë'", {"Zoë"}},
    {"not ends with",
     {{"", "Name", 21, "n", "", 1}},
     " [Name] not like '%n'",
     {"Zoë", "Bob", "Smith]"}},
    {"matches a closing bracket",
     {{"", "Name", 15, "Smith]", "", 1}},
     " [Name] = 'Smith]'",
     {"Smith]"}},
    {"matches an apostrophe",
     {{"", "Name", 15, "O'Brien", "", 1}},
     " [Name] = 'O''Brien'",
     {"O'Brien"}},
    {"not matches",
     {{"", "City", 22, "Köln", "", 1}},
     " [City] <> 'Köln'",
     {"Ann", "O'Brien", "Bob", "Smith]"}},
    {"before",
     {{"", "Born", 16, "1990-03-15", "", 1}},
     " [Born] < #1990-03-15#",
     {"O'Brien", "Bob"}},
    {"on, typed the US way",
     {{"", "Born", 17, "3/15/1990", "", 1}},
     " [Born] = #3/15/1990#",
     {"Ann", "Smith]"}},
    {"after", {{"", "Born", 18, "1990-03-15", "", 1}}, " [Born] > #1990-03-15#", {"Zoë"}},
    {"not before",
     {{"", "Born", 23, "1990-03-15", "", 1}},
     " [Born] >= #1990-03-15#",
     {"Ann", "Zoë", "Smith]"}},
    {"not on",
     {{"", "Born", 24, "1990-03-15", "", 1}},
     " [Born] <> #1990-03-15#",
     {"O'Brien", "Zoë", "Bob"}},
    {"not after",
     {{"", "Born", 25, "1984-01-09", "", 1}},
     " [Born] <= #1984-01-09#",
     {"O'Brien", "Bob"}},
    {"a closing bracket in the field's name",
     {{"", "Nick]Name", 12, "A", "", 1}},
     " [Nick]]Name] like 'A%'",
     {"Ann"}},
    {"parentheses decide",
     {{"(", "Age", 2, "34", "", 3},
      {"", "Name", 12, "O'", ")", 2},
      {"", "Member", 2, "False", "", 1}},
     " ([Age] = 34 OR [Name] like 'O''%') AND [Member] = False",
     {"O'Brien"}},
    {"without them AND binds first",
     {{"", "Age", 2, "34", "", 3},
      {"", "Name", 12, "O'", "", 2},
      {"", "Member", 2, "False", "", 1}},
     " [Age] = 34 OR [Name] like 'O''%' AND [Member] = False",
     {"Ann", "O'Brien", "Smith]"}},
    {"nested",
     {{"((", "Age", 4, "30", "", 2},
      {"", "Age", 0, "45", ")", 3},
      {"", "City", 15, "Köln", ")", 1}},
     " (([Age] > 30 AND [Age] < 45) OR [City] = 'Köln')",
     {"Ann", "Zoë", "Bob", "Smith]"}},
};

// Appends the rows in the order given, which matters because each link refers to the row after it.
// Rows already in the filter stay.
void addCriteria(clsDBFilter &filter, const std::vector<Criterion> &criteria) {
    for (const Criterion &c : criteria) {
        auto item = std::make_shared<clsFilterCriteria>();
        // The literals hold characters such as ü and ë, so they are decoded as UTF-8 and not as
        // Latin-1.
        item->setBegParanthesis(QString::fromUtf8(c.begin));
        item->setFieldName(QString::fromUtf8(c.field));
        item->setCompareMethod(c.compare);
        item->setFieldValue(QString::fromUtf8(c.value));
        item->setEndParanthesis(QString::fromUtf8(c.end));
        item->setLogicalOperation(c.link);
        filter.getFilterCriteria()->add(item);
    }
}

// The statement with the data source's identifier quotes in place of the brackets.
QString quotedFor(const QString &statement, const QString &prefix, const QString &suffix) {
    // The expected statements are written with brackets, so a source that quotes with brackets
    // needs no rewriting.
    if (prefix == QLatin1String("[")) return statement;
    // Inside a name a closing bracket is written twice, so the pattern takes "]]" as part of the
    // name and stops at a single "]". In [Nick]]Name] it captures Nick]]Name. It knows nothing of
    // string literals: 'Smith]' is left alone because it has no opening bracket, but a case whose
    // value held a bracketed word would have it rewritten as a name.
    static const QRegularExpression name(QStringLiteral("\\[((?:[^\\]]|\\]\\])*)\\]"));
    QString out = statement;
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = name.match(out, from)).hasMatch()) {
        // The name is first brought back to its plain form, then escaped for the new quotes. With
        // double quotes, Nick]]Name becomes Nick]Name, and has nothing left to double.
        QString inner = m.captured(1).replace(QStringLiteral("]]"), QStringLiteral("]"));
        inner.replace(suffix, suffix + suffix);
        const QString quoted = prefix + inner + suffix;
        out.replace(m.capturedStart(), m.capturedLength(), quoted);
        // The search goes on after the text just inserted, whose length can differ from what it
        // replaced: [Nick]]Name] has 12 characters, "Nick]Name" has 11. The match keeps its own
        // offsets, so its start is still valid after the replacement.
        from = m.capturedStart() + quoted.size();
    }
    return out;
}

// Reads the Name column from the first record on, in the order the recordset delivers, and leaves
// the recordset's position moved.
QStringList names(clsDBRecordset &records) {
    QStringList list;
    // A first position that cannot be set, the end of the records or a failed move ends the loop,
    // so no records give an empty list.
    for (bool ok = records.setRecordPosition(1); ok && !records.isEOF();
         ok = records.moveToNextRecord())
        list << records.getFieldValue("Name").toString();
    return list;
}

// The match cases have no Order By, so the source may deliver their records in any order; both
// sides are sorted before they are compared.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Every case through the dialog on the connection's table People: the statement it shows, and
// the records its filter keeps.
void checkStatements(std::shared_ptr<clsDBConnection> connection) {
    // The quotes come from the connection, so one set of expected statements serves every data
    // source.
    const QString prefix = connection->getIdentifierPrefix();
    const QString suffix = connection->getIdentifierSuffix();
    for (const StatementCase &c : kCases) {
        // Each case gets a new filter and a new dialog, so nothing carries over from the one
        // before. The filter is declared first and so outlives the dialog that is given its
        // address.
        clsDBFilter filter;
        filter.setTargetTable("People");
        filter.setApplyMatchCondition(true);
        addCriteria(filter, c.criteria);
        frmDBFilter form;
        form.initializeFilterData(connection, &filter);
        form.synchronizeSQLStatement(); // as the first edit or check-box click does
        // No space is added here: each where text begins with its own.
        const QString golden =
            QStringLiteral("select * from [People] where") + QString::fromUtf8(c.where);
        EXPECT_EQ(form.ui.txtCustomQuery->toPlainText().toStdString(),
                  quotedFor(golden, prefix, suffix).toStdString())
            << c.name;

        // The records are fetched with the filter the dialog hands back, not the one put in, so
        // its way through the dialog is tested too.
        const auto result = form.getDBFilter();
        const auto records = connection->fetchDBRecordset(result.get());
        // A failed assertion leaves this whole function, so the remaining cases and the sort check
        // are skipped.
        ASSERT_TRUE(records) << c.name << ": " << connection->readErrorMessage().toStdString();
        // A fetch can succeed and still have dropped the conditions. The names alone would not
        // always show it: "negative number" keeps all five records, just as an unfiltered read
        // does.
        EXPECT_TRUE(records->hasSameDBFilter(result.get()))
            << c.name
            << " was read without its conditions: " << connection->readErrorMessage().toStdString();
        EXPECT_EQ(sorted(names(*records)).join('|').toStdString(),
                  sorted(c.names).join('|').toStdString())
            << c.name;
    }

    // Sort keys: descending age, then name.
    clsDBFilter filter;
    filter.setTargetTable("People");
    filter.setApplySortCondition(true);
    // Order 2 is descending and 1 ascending; link 2 says another key follows and 1 ends the list.
    for (const auto &[field, order, link] : {std::tuple{"Age", 2, 2}, std::tuple{"Name", 1, 1}}) {
        auto key = std::make_shared<clsSortCriteria>();
        key->setSortOnField(field);
        key->setSortOrder(order);
        key->setLogicalOperation(link);
        filter.getSortCriteria()->add(key);
    }
    frmDBFilter form;
    form.initializeFilterData(connection, &filter);
    form.synchronizeSQLStatement();
    EXPECT_EQ(form.ui.txtCustomQuery->toPlainText().toStdString(),
              quotedFor("select * from [People] Order By [Age] DESC, [Name] ASC", prefix, suffix)
                  .toStdString());
    const auto result = form.getDBFilter();
    const auto records = connection->fetchDBRecordset(result.get());
    ASSERT_TRUE(records);
    // Here the order itself is checked, so the names are not sorted: 51, 40, then the two aged 34
    // by name, Ann before Smith], and last 28.
    EXPECT_EQ(names(*records).join('|').toStdString(), "O'Brien|Bob|Ann|Smith]|Zoë");
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class FilterStatements : public dbtest::DatabaseTest {};
} // namespace

TEST_F(FilterStatements, SelectTheExpectedRecordsOnSQLite) {
    // Member is stored as 1 and 0 while the cases compare it with True and False, and the dates
    // are inserted as text while the cases write them between # signs.
    const QString path = dbtest::makeDatabase(
        dir.filePath("people.db"),
        {"CREATE TABLE People (Name VARCHAR(30), City VARCHAR(30), Age INTEGER, Score DOUBLE, "
         "Born DATE, Member BOOLEAN, \"Nick]Name\" VARCHAR(10))",
         "INSERT INTO People VALUES ('Ann', 'Zürich', 34, 7.5, '1990-03-15', 1, 'Annie')",
         "INSERT INTO People VALUES ('O''Brien', 'Cork', 51, 6.25, '1973-11-02', 0, 'Ob')",
         "INSERT INTO People VALUES ('Zoë', 'Köln', 28, 9, '1996-07-30', 1, 'Zo')",
         "INSERT INTO People VALUES ('Bob', 'Boston', 40, 5.5, '1984-01-09', 0, 'Bobby')",
         "INSERT INTO People VALUES ('Smith]', 'Paris', 34, 8, '1990-03-15', 1, 'Smitty')"});
    auto connection = std::make_shared<clsDBConnection>();
    ASSERT_TRUE(connection->openConnection(dbtest::accessAddress(path)));
    checkStatements(connection);
}

TEST_F(FilterStatements, SelectTheExpectedRecordsOnACsvFile) {
    // A CSV file carries no types, so the schema declares them, along with the UTF-8 code page
    // (65001) that names such as Zoë need. Its section name has to equal the data file's name.
    dbtest::writeFile(dir.filePath("schema.ini"),
                      "[People]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                      "CharacterSet=65001\r\nDateTimeFormat=yyyy-MM-dd\r\n"
                      "Col1=Name Text Width 30\r\nCol2=City Text Width 30\r\nCol3=Age Long\r\n"
                      "Col4=Score Double\r\nCol5=Born DateTime\r\nCol6=Member Bit\r\n"
                      "Col7=\"Nick]Name\" Text Width 10\r\n");
    // The file has no extension, so that its name is exactly the table name the filters use.
    dbtest::writeFile(dir.filePath("People"), "Name,City,Age,Score,Born,Member,Nick]Name\r\n"
                                              "Ann,Zürich,34,7.5,1990-03-15,True,Annie\r\n"
                                              "O'Brien,Cork,51,6.25,1973-11-02,False,Ob\r\n"
                                              "Zoë,Köln,28,9,1996-07-30,True,Zo\r\n"
                                              "Bob,Boston,40,5.5,1984-01-09,False,Bobby\r\n"
                                              "Smith],Paris,34,8,1990-03-15,True,Smitty\r\n");
    auto connection = std::make_shared<clsDBConnection>();
    ASSERT_TRUE(connection->openConnection(dbtest::textAddress(dir.filePath("People"))))
        << connection->peekErrorMessage().toStdString();
    checkStatements(connection);
}

using FilterStatementsOnServer = pgtest::PostgresTest;

TEST_F(FilterStatementsOnServer, SelectTheExpectedRecordsOnPostgreSQL) {
    // Tables on a server outlast a test run, hence the drop first. The names are quoted because
    // PostgreSQL folds unquoted ones to lower case, and the statements ask for "People" and "Age".
    run({"drop table if exists \"People\"",
         "create table \"People\" (\"Name\" varchar(30), \"City\" varchar(30), \"Age\" int4, "
         "\"Score\" float8, \"Born\" date, \"Member\" boolean, \"Nick]Name\" varchar(10))",
         "insert into \"People\" values ('Ann', 'Zürich', 34, 7.5, '1990-03-15', true, 'Annie'), "
         "('O''Brien', 'Cork', 51, 6.25, '1973-11-02', false, 'Ob'), "
         "('Zoë', 'Köln', 28, 9, '1996-07-30', true, 'Zo'), "
         "('Bob', 'Boston', 40, 5.5, '1984-01-09', false, 'Bobby'), "
         "('Smith]', 'Paris', 34, 8, '1990-03-15', true, 'Smitty')"});
    auto connection = std::make_shared<clsDBConnection>();
    ASSERT_TRUE(connection->openConnection(address()))
        << connection->peekErrorMessage().toStdString();
    checkStatements(connection);
}

// The server cannot compare a whole number with True: the connection reads the table without
// the conditions, and the dialog switches them off before it says that the filter was reset.
TEST_F(FilterStatementsOnServer, ConditionsTheServerRefusesAreSwitchedOffBeforeTheResetIsReported) {
    // This replaces the People table with a smaller one; Age has to be a whole number for the
    // condition below to be refused.
    run({"drop table if exists \"People\"",
         "create table \"People\" (\"Name\" varchar(30), \"Age\" int4)",
         "insert into \"People\" values ('Ann', 34), ('Bob', 40)"});
    auto connection = std::make_shared<clsDBConnection>();
    ASSERT_TRUE(connection->openConnection(address()));
    clsDBFilter filter;
    filter.setTargetTable("People");
    filter.setApplyMatchCondition(true);
    // Compare 2 with the value True asks for Age = True, which PostgreSQL rejects because it has
    // no such comparison between an integer and a boolean.
    addCriteria(filter, {{"", "Age", 2, "True", "", 1}});
    frmDBFilter form;
    form.initializeFilterData(connection, &filter);
    // Cleared so that the count below covers only what the OK click reports.
    messages->clear();
    form.cmdOk_Click();
    // Status 0 means the dialog has not been accepted, although OK was clicked.
    EXPECT_EQ(form.getExitStatus(), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.endsWith("The filter has been reset."));
    EXPECT_FALSE(form.ui.chkApplyMatchCondition->isChecked());
    // The grid has to follow the check box, and the statement has to lose its where part, so that
    // all three agree on the conditions being off.
    EXPECT_FALSE(form.ui.msgFilterCriteria->isEnabled());
    EXPECT_EQ(form.ui.txtCustomQuery->toPlainText().toStdString(), "select * from \"People\"");
    // A second OK takes the filter with its conditions off and its rows kept.
    form.cmdOk_Click();
    EXPECT_EQ(form.getExitStatus(), -1);
    const auto result = form.getDBFilter();
    EXPECT_FALSE(result->getApplyMatchCondition());
    EXPECT_EQ(result->getFilterCriteria()->getNumberOfItems(), 1);
}
