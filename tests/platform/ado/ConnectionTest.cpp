/*
 * Opens small databases through ado::Connection and checks what a program then sees: the backend
 * chosen, the state, the error text, the schema and the rows. Each test makes its file in a
 * temporary directory, gives the connection its string, properties and mode, and then opens it,
 * since those settings have to be in place by then. Commands, recordsets and the catalogue all
 * work through the connection handed to them. Failures are reported by a false or null result plus
 * a text, and most texts are compared whole, so a changed wording fails here.
 */
#include "AdoTestDatabase.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StoredQueries.h"

#include <QFile>

using namespace adotest;

namespace {
// The test library builds a new fixture object for each test, so each has a directory of its own,
// removed with its files when the test ends.
class AdoConnection : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Returns the full path rather than the name passed in. The file is closed by its destructor
    // on return, so the bytes are on disk before a caller opens the path.
    QString writeFile(const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};
} // namespace

TEST_F(AdoConnection, BackendIsChosenByTheFilesFirstBytes) {
    // The content is SQLite while one name ends in .mdb and the other in .xls. Both must reach the
    // SQLite backend, so the extension cannot be what decides.
    const QString sqlite =
        makeDatabase(dir, {"create table T (A INTEGER)"}, "named like access.mdb");
    const QString renamed = dir.filePath("data.xls");
    ASSERT_TRUE(QFile::copy(sqlite, renamed));
    for (const QString &path : {sqlite, renamed}) {
        ado::Connection c;
        c.setConnectionString(jetString(path));
        EXPECT_TRUE(c.open()) << c.lastError().toStdString();
        EXPECT_EQ(c.state(), ado::adStateOpen);
        EXPECT_EQ(c.backend()->providerName(), "SQLite");
    }

    // The 15 characters of the text replace 15 zero bytes from offset 4 on, so the array keeps its
    // length of 512.
    QByteArray jet(512, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    struct Refused {
        QString connectionString;
        QString error;
    };
    const QString jetFile = writeFile("old.mdb", jet);
    const QString textFile = writeFile("notes.mdb", "just some text, not a database");
    const QString missing = dir.filePath("missing.mdb");
    // A file that exists but is not understood, a missing file, a provider not served and a string
    // without a source each have their own text. The Jet file and the plain text file share one
    // message.
    const Refused refused[] = {
        {jetString(jetFile), "Unrecognized database format '" + jetFile + "'."},
        {jetString(textFile), "Unrecognized database format '" + textFile + "'."},
        {jetString(missing), "Could not find file '" + missing + "'."},
        {"Provider=SQLOLEDB.1;Data Source=Orders",
         "The provider 'SQLOLEDB.1' is not available here: connect through an ODBC data source "
         "or an ODBC connection string instead."},
        {"", "The connection string names no data source."},
    };
    for (const auto &r : refused) {
        ado::Connection c;
        c.setConnectionString(r.connectionString);
        EXPECT_FALSE(c.open()) << r.connectionString.toStdString();
        EXPECT_EQ(c.lastError(), r.error);
        // A failed open must leave the connection closed, not half open with an error set.
        EXPECT_EQ(c.state(), ado::adStateClosed);
    }
}

TEST_F(AdoConnection, PropertiesAreThoseOfTheProviderNamed) {
    // Nothing is opened in this test: the properties exist as soon as the string names a provider,
    // so x.mdb need not be there.
    ado::Connection c;
    c.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source='x.mdb'");
    EXPECT_TRUE(c.setProperty("Jet OLEDB:Database Password", "secret"));
    EXPECT_TRUE(c.setProperty("User ID", "admin"));
    // Set as "User ID" and read as "user id": letter case does not count in property names.
    EXPECT_EQ(c.property("user id")->toString(), "admin");
    // Another provider brings another set of properties. The Jet password set above is then
    // unknown, and property() answers with an empty optional, not with an empty value.
    c.setConnectionString("Provider=MSDASQL.1;Data Source=Orders");
    EXPECT_FALSE(c.hasProperty("Jet OLEDB:Database Password"));
    EXPECT_FALSE(c.setProperty("Jet OLEDB:Database Password", "secret"));
    EXPECT_FALSE(c.property("Jet OLEDB:Database Password").has_value());
    // A property the provider has but nobody set reads as an empty string, which keeps "unset"
    // apart from "unknown".
    EXPECT_EQ(c.property("Password")->toString(), "");
}

TEST_F(AdoConnection, ReadOnlyModeRefusesWritesAndPasswordsAreIgnored) {
    const QString path =
        makeDatabase(dir, {"create table T (A INTEGER)", "insert into T values (1)"});
    ado::Connection c;
    c.setConnectionString(jetString(path));
    c.setProperty("Jet OLEDB:Database Password", "the program's own");
    // The mode is set before open. The insert is then refused by the database engine itself, so
    // the test looks for one word of its message, not the whole text.
    c.setMode(ado::adModeRead);
    ASSERT_TRUE(c.open()) << c.lastError().toStdString();
    EXPECT_TRUE(c.backend()->isReadOnly());
    EXPECT_FALSE(c.execute("insert into T values (2)"));
    EXPECT_TRUE(c.lastError().contains("readonly")) << c.lastError().toStdString();

    ado::Command command;
    // The connection is a local variable, so the pointer gets a deleter that does nothing; the
    // default one would call delete on the stack object. The command and the rows are declared
    // after it and so are destroyed before it.
    command.activeConnection = std::shared_ptr<ado::Connection>(&c, [](ado::Connection *) {});
    command.commandText = "select * from T";
    command.commandType = ado::adCmdText;
    ado::Recordset rows;
    // An optimistic lock asks for rows that can be written. On a read-only connection the open
    // still succeeds, and the rows merely do not support updates.
    ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockOptimistic));
    EXPECT_FALSE(rows.supports(ado::adUpdate)) << "a read-only connection gives read-only rows";
}

TEST_F(AdoConnection, CatalogueListsTablesViewsAndStoredQueries) {
    // AUTOINCREMENT makes SQLite add sqlite_sequence by itself, which is why that table is
    // expected below. The bracket in Old]Orders is also the character that ends a bracketed name,
    // and the listing must give it back unchanged.
    const QString path = makeDatabase(
        dir,
        {"create table People (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(30) NOT NULL)",
         "create table \"Old]Orders\" (N INTEGER)", "create view Adults as select * from People",
         "insert into People (Name) values ('Ann')"});
    auto connection = open(path);
    // The parameter decides where a stored query shows up: allPeople has none and is listed as a
    // view, while getPerson has one, is missing from the tables and is found as a procedure.
    ASSERT_TRUE(ado::defineStoredQuery(*connection, "getPerson", "name_ TEXT",
                                       "select * from People where Name = :name_"));
    ASSERT_TRUE(ado::defineStoredQuery(*connection, "allPeople", "", "select Name from People"));

    ado::Catalog catalog;
    catalog.setActiveConnection(connection);
    QString error;
    std::vector<std::pair<QString, QString>> listed;
    for (const auto &t : catalog.tables(error)) listed.emplace_back(t.name, t.type);
    const std::vector<std::pair<QString, QString>> expected{
        {"People", "TABLE"}, {"sqlite_sequence", "SYSTEM TABLE"}, {"Old]Orders", "TABLE"},
        {"Adults", "VIEW"},  {"lwStoredQueries", "SYSTEM TABLE"}, {"allPeople", "VIEW"}};
    // The vectors are compared element by element, so the order of the listing counts as well as
    // its content.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(catalog.findTable("people", error)->name, "People");

    const auto columns = catalog.columns("People", error);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_TRUE(columns[0].autoIncrement && columns[0].key);
    EXPECT_EQ(columns[1].type, ado::adVarWChar);
    EXPECT_EQ(columns[1].definedSize, 30);
    // NOT NULL in the create statement must come back as a cleared nullable bit.
    EXPECT_FALSE(columns[1].attributes & ado::adFldIsNullable);

    // The lookup ignores letter case. The stored declaration "name_ TEXT" becomes the command's
    // one parameter, with TEXT mapped to the long text type.
    const auto procedure = catalog.procedureCommand("GETPERSON", error);
    ASSERT_TRUE(procedure);
    EXPECT_EQ(procedure->commandType, ado::adCmdStoredProc);
    ASSERT_EQ(procedure->parameters.size(), 1u);
    EXPECT_EQ(procedure->parameters[0].name, "name_");
    EXPECT_EQ(procedure->parameters[0].type, ado::adLongVarWChar);
    EXPECT_FALSE(catalog.procedureCommand("allPeople", error)) << "a view is no procedure";
    // The command text is built from the view's name in brackets; the query behind the view is not
    // copied into it.
    EXPECT_EQ(catalog.viewCommand("allPeople", error)->commandText, "select * from [allPeople]");
    // Earlier calls were given the same string, so a text left over from one of them could pass
    // for the error expected next.
    error.clear();
    EXPECT_FALSE(catalog.viewCommand("nothing", error));
    EXPECT_FALSE(error.isEmpty());

    // The assignment goes through the pointer into the command itself, so the execute below runs
    // with "Ann" and finds the one matching row.
    procedure->findParameter("NAME_")->value = "Ann";
    QString runError;
    const auto rows = procedure->execute(runError);
    ASSERT_TRUE(rows) << runError.toStdString();
    EXPECT_EQ(rows->recordCount(), 1);
    EXPECT_FALSE(rows->supports(ado::adUpdate)) << "stored procedures give read-only rows";
    // An invalid QVariant counts as no value given. The command fails then, where a comparison
    // with null would quietly find no rows.
    procedure->findParameter("name_")->value = QVariant();
    EXPECT_FALSE(procedure->execute(runError));
    EXPECT_EQ(runError, "No value given for one or more required parameters.");
}

TEST_F(AdoConnection, SchemaRowsetsAnswerLiteralsAndTables) {
    auto connection = open(makeDatabase(dir, {"create table T (A INTEGER)"}));
    const auto literals = connection->openSchema(ado::adSchemaDBInfoLiterals);
    ASSERT_TRUE(literals);
    QMap<int, QString> found;
    // Turns the rowset, one row for each literal, into a map from the literal's number to its
    // text. Unsupported literals are left out, so a bracket marked unsupported would read as an
    // empty string and fail below.
    for (; !literals->eof(); literals->moveNext())
        if (literals->value(literals->fieldIndex("Supported")).toBool())
            found[literals->value(literals->fieldIndex("Literal")).toInt()] =
                literals->value(literals->fieldIndex("LiteralValue")).toString();
    EXPECT_EQ(found.value(ado::DBLITERAL_QUOTE_PREFIX), "[");
    EXPECT_EQ(found.value(ado::DBLITERAL_QUOTE_SUFFIX), "]");
    const auto tables = connection->openSchema(ado::adSchemaTables);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->value(tables->fieldIndex("TABLE_NAME")).toString(), "T");
    // A schema number the connection does not answer gives null and sets lastError, so a caller
    // has to test the pointer before using it.
    EXPECT_FALSE(connection->openSchema(99));
    EXPECT_EQ(connection->lastError(),
              "Object or provider is not capable of performing requested operation.");
}

TEST_F(AdoConnection, CreatedDatabasesOpenAndAreNeverOverwritten) {
    const QString path = dir.filePath("new.mdb");
    const QString create =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + path + "\";Jet OLEDB:Engine Type=5";
    QString error;
    // Creating leaves no open connection behind: the test opens the new file itself in the next
    // step. The error comes back through the argument.
    ASSERT_TRUE(ado::Catalog::create(create, error)) << error.toStdString();
    auto connection = open(path);
    EXPECT_TRUE(connection->execute("create table T (A INTEGER)"));
    EXPECT_FALSE(ado::Catalog::create(create, error));
    EXPECT_EQ(error, "Database already exists.");
}

TEST_F(AdoConnection, StatementsAfterTheFirstAreRefusedNotRun) {
    auto connection =
        open(makeDatabase(dir, {"create table T (A INTEGER)", "insert into T values (1)"}));
    // Neither half may run. The delete below still finds the table and its one row, which shows
    // that both the drop and the first delete were held back.
    EXPECT_FALSE(connection->execute("delete from T; drop table T"));
    EXPECT_EQ(connection->lastError(), "Characters found after end of SQL statement.");
    int64_t affected = 0;
    EXPECT_TRUE(connection->execute("delete from T;", &affected));
    EXPECT_EQ(affected, 1) << "one trailing semicolon is allowed";
}

TEST_F(AdoConnection, TransactionsNestAndEachLevelKeepsOrUndoesItsOwnChanges) {
    const QString path = makeDatabase(dir, {"create table T (A INTEGER)"});
    auto connection = open(path);
    // Reads the table through whatever connection points to at the time of the call, as it is
    // captured by reference. A command that fails gives an empty list.
    const auto values = [&] {
        ado::Command command;
        command.activeConnection = connection;
        command.commandText = "select A from T order by A";
        command.commandType = ado::adCmdText;
        QString error;
        QStringList out;
        const auto rows = command.execute(error);
        for (; rows && !rows->eof(); rows->moveNext()) out << rows->value(0).toString();
        return out;
    };
    EXPECT_FALSE(connection->commitTrans());
    EXPECT_EQ(connection->lastError(), "No transaction is active.");
    // beginTrans returns the level it has just opened, so a nested call returns 2.
    EXPECT_EQ(connection->beginTrans(), 1);
    EXPECT_TRUE(connection->execute("insert into T values (1)"));
    EXPECT_EQ(connection->beginTrans(), 2);
    EXPECT_TRUE(connection->execute("insert into T values (2)"));
    EXPECT_TRUE(connection->rollbackTrans()); // the inner level only
    EXPECT_EQ(connection->transactionLevel(), 1);
    EXPECT_EQ(connection->beginTrans(), 2);
    EXPECT_TRUE(connection->execute("insert into T values (3)"));
    EXPECT_TRUE(connection->commitTrans());
    // Row 2 went with its own level, row 3 was kept by the inner commit, and row 1 belongs to the
    // outer level. That level is still open here: a connection sees its own uncommitted rows.
    EXPECT_EQ(values(), QStringList({"1", "3"}));
    EXPECT_TRUE(connection->commitTrans());
    EXPECT_EQ(connection->transactionLevel(), 0);

    // What a closed connection left open is undone; another connection never saw it.
    EXPECT_EQ(connection->beginTrans(), 1);
    EXPECT_TRUE(connection->execute("insert into T values (4)"));
    connection->close();
    EXPECT_EQ(connection->transactionLevel(), 0);
    // On a closed connection the result is -1, which cannot be mistaken for a level.
    EXPECT_EQ(connection->beginTrans(), -1);
    auto again = open(path);
    // From here on values() reads through the new connection. Row 4 was inserted but not committed
    // before the close, so it must be missing.
    connection = again;
    EXPECT_EQ(values(), QStringList({"1", "3"}));
}
