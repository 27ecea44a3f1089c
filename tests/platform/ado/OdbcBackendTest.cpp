// The ODBC backend over the SQLite ODBC driver, through data source names of the test's own
// ODBC configuration.
#include "platform/ado/OdbcBackend.h"
#include "AdoTestDatabase.h"
#include "OdbcTestConfig.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Recordset.h"

#include <QElapsedTimer>
#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Gives each test a database file and a data source name that leads to it. Connections and
// recordsets are locals of the test bodies, so they are gone before the fixture removes the
// directory.
class AdoOdbc : public ::testing::Test {
protected:
    // The two rows are opposites: O'Brien has an apostrophe in the name and a value in every
    // column, Ann has nulls in three of them. No ID is given, so SQLite numbers them 1 and 2, and
    // ordering by ID puts O'Brien first.
    void SetUp() override {
        path = adotest::makeDatabase(
            dir, {"create table People (ID INTEGER PRIMARY KEY, Name VARCHAR(20), Born DATE, "
                  "Member BOOLEAN, Score DOUBLE, Photo BLOB)",
                  "insert into People (Name, Born, Member, Score, Photo) values "
                  "('O''Brien', '2005-03-15', 1, 2.5, x'424d'), ('Ann', NULL, 0, NULL, NULL)",
                  "create view Members as select Name from People where Member = 1"});
        // The counter lives as long as the process, so the names run lite1, lite2 and so on, and
        // no test reaches an earlier test's file through a repeated name.
        static int count = 0;
        dsn = QStringLiteral("lite%1").arg(++count);
        config.addDataSource(dsn, "SQLite3", {{"Database", path}});
    }
    // A failed open is recorded, and the closed connection is returned all the same. The ASSERT
    // macros leave the function with a plain return, so they cannot be used where a value is
    // returned.
    std::shared_ptr<ado::Connection> open(int mode = ado::adModeReadWrite) {
        auto c = std::make_shared<ado::Connection>();
        c->setConnectionString("Provider=MSDASQL.1;Data Source=" + dsn);
        c->setMode(mode);
        EXPECT_TRUE(c->open()) << c->lastError().toStdString();
        return c;
    }
    // Asks for an optimistic lock unless told otherwise, so whether the rows can be written is
    // then up to the connection and the query. The command ends with this function while callers
    // go on to update the rows, so the recordset must not need that command object any more.
    std::unique_ptr<ado::Recordset> select(const std::shared_ptr<ado::Connection> &c,
                                           const QString &sql, int lock = ado::adLockOptimistic) {
        ado::Command command;
        command.activeConnection = c;
        command.commandText = sql;
        command.commandType = ado::adCmdText;
        auto rows = std::make_unique<ado::Recordset>();
        EXPECT_TRUE(rows->open(command, ado::adOpenStatic, lock))
            << rows->lastError().toStdString();
        return rows;
    }
    odbctest::Config config;
    QTemporaryDir dir;
    QString path;
    QString dsn;
};
} // namespace

TEST(OdbcTypes, SqlTypesMapToTheDataTypesWithTheirSizes) {
    // The first three fields are what a driver reports for a column; the last three are what the
    // data layer must make of them.
    struct Case {
        int sqlType;
        const char *typeName;
        int64_t size;
        int type;
        int32_t definedSize;
        int32_t attributes;
    };
    // Sizes follow the kind of type. Bounded text keeps the reported 20, but a reported 0 becomes
    // 255. Long text becomes 536870910 whether the driver says 8190 or 65536. Numbers get their
    // size in bytes, so an integer of 10 digits gives 4. The type name counts too: SQL_VARCHAR
    // named "bool" is a boolean, not text. A type without a counterpart gives adEmpty and keeps
    // its size.
    const Case cases[] = {
        {SQL_WVARCHAR, "varchar", 20, ado::adVarWChar, 20, 0},
        {SQL_VARCHAR, "varchar", 0, ado::adVarChar, 255, 0},
        {SQL_WCHAR, "bpchar", 6, ado::adWChar, 6, ado::adFldFixed},
        {SQL_WLONGVARCHAR, "text", 8190, ado::adLongVarWChar, 536870910, ado::adFldLong},
        {SQL_LONGVARCHAR, "memo", 65536, ado::adLongVarChar, 536870910, ado::adFldLong},
        {SQL_INTEGER, "int4", 10, ado::adInteger, 4, ado::adFldFixed},
        {SQL_SMALLINT, "int2", 5, ado::adSmallInt, 2, ado::adFldFixed},
        {SQL_BIGINT, "int8", 19, ado::adBigInt, 8, ado::adFldFixed},
        {SQL_TINYINT, "tinyint", 3, ado::adUnsignedTinyInt, 1, ado::adFldFixed},
        {SQL_REAL, "float4", 7, ado::adSingle, 4, ado::adFldFixed},
        {SQL_FLOAT, "float8", 17, ado::adDouble, 8, ado::adFldFixed},
        {SQL_DOUBLE, "double", 15, ado::adDouble, 8, ado::adFldFixed},
        {SQL_NUMERIC, "numeric", 10, ado::adNumeric, 19, ado::adFldFixed},
        {SQL_DECIMAL, "decimal", 10, ado::adNumeric, 19, ado::adFldFixed},
        {SQL_BIT, "bit", 1, ado::adBoolean, 2, ado::adFldFixed},
        {SQL_VARCHAR, "bool", 5, ado::adBoolean, 2, ado::adFldFixed}, // PostgreSQL's as text
        {SQL_TYPE_DATE, "date", 10, ado::adDBDate, 6, ado::adFldFixed},
        {SQL_DATE, "date", 10, ado::adDBDate, 6, ado::adFldFixed},
        {SQL_TYPE_TIME, "time", 8, ado::adDBTime, 6, ado::adFldFixed},
        {SQL_TIMESTAMP, "timestamp", 26, ado::adDBTimeStamp, 16, ado::adFldFixed},
        {SQL_LONGVARBINARY, "bytea", -1, ado::adLongVarBinary, 1073741823, ado::adFldLong},
        {SQL_VARBINARY, "varbinary", 16, ado::adVarBinary, 16, 0},
        {SQL_BINARY, "binary", 4, ado::adBinary, 4, ado::adFldFixed},
        {SQL_GUID, "uuid", 37, ado::adGUID, 16, ado::adFldFixed},
        {SQL_INTERVAL_DAY, "interval", 10, ado::adEmpty, 10, 0},
    };
    for (const Case &c : cases) {
        // Both are written through references. Starting from zero in each round keeps one case's
        // result from passing for the next one's.
        int32_t size = 0, attributes = 0;
        EXPECT_EQ(
            ado::OdbcBackend::typeOfOdbcColumn(c.sqlType, c.typeName, c.size, size, attributes),
            c.type)
            << c.typeName;
        EXPECT_EQ(size, c.definedSize) << c.typeName;
        EXPECT_EQ(attributes, c.attributes) << c.typeName;
    }
}

TEST_F(AdoOdbc, ADataSourceNameOpensWithItsCatalogueAndQuotes) {
    auto c = open();
    ASSERT_EQ(c->state(), ado::adStateOpen);
    // The cast shows which backend the connection chose and gives access to the driver's own name
    // and quotes. The driver quotes with a double quote, while the statements below write their
    // names in brackets.
    auto *backend = dynamic_cast<ado::OdbcBackend *>(c->backend());
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->dbmsName(), "SQLite");
    EXPECT_EQ(backend->quotePrefix(), "\"");
    EXPECT_EQ(backend->quoteSuffix(), "\"");

    ado::Catalog catalog;
    catalog.setActiveConnection(c);
    QString error;
    std::vector<std::pair<QString, QString>> tables;
    for (const auto &t : catalog.tables(error)) tables.emplace_back(t.name, t.type);
    EXPECT_EQ(tables,
              (std::vector<std::pair<QString, QString>>{{"People", "TABLE"}, {"Members", "VIEW"}}));
    // The table is asked for as "people" although it was created as People, so the lookup must
    // ignore letter case.
    const auto columns = catalog.columns("people", error);
    ASSERT_EQ(columns.size(), 6u) << error.toStdString();
    EXPECT_TRUE(columns[0].key);
    EXPECT_EQ(columns[1].name, "Name");
    // Narrow and wide text are both accepted: the test fixes the declared length of 20, not which
    // of the two the driver reports.
    EXPECT_TRUE(columns[1].type == ado::adVarChar || columns[1].type == ado::adVarWChar);
    EXPECT_EQ(columns[1].definedSize, 20);
    EXPECT_EQ(columns[3].type, ado::adBoolean);
    EXPECT_TRUE(columns[5].type == ado::adBinary || columns[5].type == ado::adLongVarBinary);
    EXPECT_FALSE(catalog.viewCommand("Members", error) == nullptr);

    // A filtered, sorted walk with an apostrophe in the value and a named parameter.
    ado::Command command;
    // The doubled apostrophe belongs to the literal, and the parameter behind it must still be
    // found. The marker ODBC itself defines is a plain "?", so names such as :other are the data
    // layer's to support.
    command.activeConnection = c;
    command.commandText = "select [Name], [Born], [Member], [Score], [Photo] from [People] "
                          "where [Name] like 'O''%' or [Name] = :other order by [Name]";
    command.commandType = ado::adCmdText;
    // The list is filled by hand, and the name is given without its colon.
    command.parameters.resize(1);
    command.parameters[0].name = "other";
    command.parameters[0].value = QStringLiteral("Ann");
    ado::Recordset rows;
    ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly))
        << rows.lastError().toStdString();
    // The pattern O'% finds O'Brien and the parameter finds Ann; ordered by name, Ann comes first.
    // Her empty Born must read as null.
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0), QVariant(QStringLiteral("Ann")));
    EXPECT_TRUE(ado::isNull(rows.value(1)));
    EXPECT_EQ(rows.value(2), QVariant(false));
    ASSERT_TRUE(rows.moveNext());
    EXPECT_EQ(rows.value(0), QVariant(QStringLiteral("O'Brien")));
    EXPECT_EQ(rows.value(2), QVariant(true));
    EXPECT_EQ(rows.value(3), QVariant(2.5));
    // The blob was written as x'424d', the bytes 0x42 and 0x4D, which are the letters BM.
    EXPECT_EQ(rows.value(4), QVariant(QByteArray("BM")));
}

TEST_F(AdoOdbc, RowsOfOneTableAreWrittenBack) {
    auto c = open();
    auto rows = select(c, "select * from [People] order by [ID]");
    ASSERT_TRUE(rows->supports(ado::adUpdate)) << "the driver names each column's table";
    // The values set after addNew reach the table with update(). The ID is left out, so the
    // database gives it: 3, after the two rows of the set-up.
    ASSERT_TRUE(rows->addNew());
    ASSERT_TRUE(rows->setValue(rows->fieldIndex("Name"), QStringLiteral("Cid")));
    ASSERT_TRUE(rows->setValue(rows->fieldIndex("Born"), QDate(2001, 2, 3)));
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    // The first row is O'Brien with ID 1, whose score changes from 2.5 to 7.25. The step after it
    // lands on Ann, who is then deleted.
    ASSERT_TRUE(rows->moveFirst());
    ASSERT_TRUE(rows->setValue(rows->fieldIndex("Score"), 7.25));
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    ASSERT_TRUE(rows->moveNext());
    ASSERT_TRUE(rows->deleteCurrent()) << rows->lastError().toStdString();

    // A new query reads the table itself instead of the recordset that made the changes. Of the
    // IDs 1, 2 and 3 the second is gone, which leaves O'Brien and then Cid.
    auto check = select(c, "select [Name], [Score], [Born] from [People] order by [ID]",
                        ado::adLockReadOnly);
    ASSERT_EQ(check->recordCount(), 2);
    EXPECT_EQ(check->value(0), QVariant(QStringLiteral("O'Brien")));
    EXPECT_EQ(check->value(1), QVariant(7.25));
    check->moveNext();
    EXPECT_EQ(check->value(0), QVariant(QStringLiteral("Cid")));
}

TEST_F(AdoOdbc, ReadOnlyAddressesOpenReadOnly) {
    auto c = open(ado::adModeRead);
    EXPECT_TRUE(c->backend()->isReadOnly());
    // The optimistic lock asked for by default does not make this fail: the rows open and can be
    // read, but not updated.
    auto rows = select(c, "select * from [People]");
    EXPECT_FALSE(rows->supports(ado::adUpdate));
    // The last statement begins with "with", as a plain query may, and still inserts. Its first
    // word alone therefore does not tell a write from a read.
    for (const char *sql :
         {"delete from People", "insert into People (Name) values ('x')", "drop table People",
          "with x as (select 1) insert into People (Name) select 'y' from x"}) {
        EXPECT_FALSE(c->execute(sql)) << sql;
        EXPECT_EQ(c->lastError(), "Cannot update. Database or object is read-only.");
    }
    ado::Catalog catalog;
    catalog.setActiveConnection(c);
    QString error;
    // Changes made through the catalogue bypass execute() here, so they need the same refusal,
    // with the same text.
    EXPECT_FALSE(catalog.appendTable("T", error));
    EXPECT_EQ(error, "Cannot update. Database or object is read-only.");
    // Still two rows: nothing was deleted or added by the statements above.
    EXPECT_EQ(select(c, "select count(*) from People")->value(0).toInt(), 2);
}

TEST_F(AdoOdbc, UnknownDataSourcesAreRefusedWithTheDriverManagersText) {
    ado::Connection c;
    // No such name is in the test's ODBC configuration. The message is the driver manager's own,
    // so only its prefix is checked.
    c.setConnectionString("Provider=MSDASQL.1;Data Source=nowhere");
    EXPECT_FALSE(c.open());
    EXPECT_TRUE(c.lastError().contains("[unixODBC]")) << c.lastError().toStdString();
    EXPECT_EQ(c.state(), ado::adStateClosed);
}

// The driver manager loads any library a driver's name leads to: a connection string, a file
// data source or a data-link file names only drivers the ODBC configuration registers.
TEST_F(AdoOdbc, OnlyRegisteredDriversAreLoaded) {
    const QString library = odbctest::driverLibrary("libsqlite3odbc.so");
    // Without a real library path the cases below would be refused for a file that does not exist
    // and would show nothing about registration.
    ASSERT_FALSE(library.isEmpty());
    // This file names the driver by its path. It is closed before use, so that its buffered text
    // is on disk when the connection reads it.
    QFile fileDsn(dir.filePath("path.dsn"));
    ASSERT_TRUE(fileDsn.open(QIODevice::WriteOnly));
    fileDsn.write(("[ODBC]\nDRIVER=" + library + "\nDatabase=" + path + "\n").toUtf8());
    fileDsn.close();
    QFile link(dir.filePath("path.udl"));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    // The quotes keep the ";" between DRIVER and Database inside Extended Properties. The text is
    // written as UTF-8 without a byte order mark, and the reader must take that form too.
    link.write(("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                "Provider=MSDASQL.1;Extended Properties=\"DRIVER=" +
                library + ";Database=" + path + "\"\r\n")
                   .toUtf8());
    link.close();
    // The second field is the driver as the message must name it: without braces, and for the two
    // files the path found inside them.
    struct Case {
        QString text;
        QString driver;
    };
    const Case refused[] = {
        {"DRIVER=" + library + ";Database=" + path, library},
        {"DRIVER={libsqlite3odbc.so};Database=" + path, "libsqlite3odbc.so"},
        {"DRIVER={No Such};X=1", "No Such"},
        {"Provider=MSDASQL.1;FILEDSN=" + fileDsn.fileName(), library},
        {"File Name=" + link.fileName(), library},
    };
    // The library exists and is the one the registered driver uses, yet its path is refused. What
    // counts is the name in the configuration, whichever way the string arrives.
    for (const Case &r : refused) {
        ado::Connection c;
        c.setConnectionString(r.text);
        EXPECT_FALSE(c.open()) << r.text.toStdString();
        EXPECT_EQ(c.lastError(), "The ODBC driver '" + r.driver +
                                     "' is not registered in odbcinst.ini; only registered "
                                     "drivers are used.")
            << c.lastError().toStdString();
    }
    // The same library under its registered name opens, letter case ignored.
    ado::Connection c;
    c.setConnectionString("DRIVER={sqlite3};Database=" + path);
    EXPECT_TRUE(c.open()) << c.lastError().toStdString();
}

// A server that takes the connection but never answers: opening gives up after the connection's
// time-out instead of hanging the program.
TEST(AdoOdbcTimeout, AServerThatNeverAnswersIsGivenUpAfterTheConnectionsTimeOut) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The address is zeroed, so its port is 0 and bind() picks a free one; a fixed port could
    // already be taken on the machine.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 4), 0); // connections wait in the backlog, never accepted
    // Overwrites the address with the port that was picked. This must come before the connection
    // string is built, which needs that port in host byte order.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);

    // Has to live until open() is done, since the driver's name is looked up in this
    // configuration.
    odbctest::Config config;
    ado::Connection c;
    c.setConnectionString(QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;"
                                         "Port=%1;Database=labels;UID=ann;PWD=x")
                              .arg(ntohs(address.sin_port)));
    // The time-out is in seconds, while the timer below counts milliseconds.
    c.setConnectionTimeout(1);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(c.open());
    const qint64 waited = timer.elapsed();
    ::close(listener);
    // The lower bound shows that open() really waited. A driver that could not be loaded, or a
    // refused port, would fail at once and pass the other checks.
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 10000) << "the time-out of 1 second was kept";
    EXPECT_FALSE(c.lastError().isEmpty());
    EXPECT_EQ(c.state(), ado::adStateClosed);
}
