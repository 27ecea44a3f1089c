#include "platform/ado/OdbcConnectionString.h"
#include "AdoTestDatabase.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/DataLinkFile.h"

#include <QFile>

namespace {
ado::OpenRequest request(const QString &text, const QString &user = {},
                         const QString &password = {}) {
    ado::OpenRequest r;
    r.connectionString = text;
    r.keys = ado::parseConnectionString(text);
    r.userId = user;
    r.password = password;
    return r;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QByteArray utf16(const QString &text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}
} // namespace

TEST(OdbcConnectionString, BridgeAndPlainFormsBecomeOneOdbcString) {
    struct Case {
        QString text, user, password, odbc;
    };
    const Case cases[] = {
        // A data source name with the address's user and password as properties.
        {"Provider=MSDASQL.1;Data Source=Orders", "ann", "p;w}", "DSN=Orders;UID=ann;PWD={p;w}}};"},
        {"Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=pg;"
         "Database=lw;UID=x\"",
         "", "", "DSN=pg;Database=lw;UID=x;"},
        // Properties win over the string's own user; the bridge's ADO keys are translated.
        {"Provider=MSDASQL;Initial Catalog=lw;User ID=u;Password=p;Data Source=pg", "", "",
         "DSN=pg;DATABASE=lw;UID=u;PWD=p;"},
        {"DSN=pg;UID=x;PWD=y", "ann", "", "DSN=pg;UID=ann;PWD=y;"},
        // A plain ODBC string passes as it is, its data source first.
        {"Port=5432;Driver={PostgreSQL Unicode};Server=h", "", "",
         "Driver={PostgreSQL Unicode};Port=5432;Server=h;"},
        {"DRIVER={SQLite3};Database= /data/a;b.db ", "", "", "DRIVER={SQLite3};Database=/data/a;"},
        {"DRIVER={SQLite3};Database={ /data/a;b.db }", "", "",
         "DRIVER={SQLite3};Database={ /data/a;b.db };"},
    };
    for (const Case &c : cases) {
        QString odbc, error;
        const auto r = request(c.text, c.user, c.password);
        EXPECT_TRUE(ado::isOdbcRequest(r)) << c.text.toStdString();
        ASSERT_TRUE(ado::odbcConnectionString(r, odbc, error))
            << c.text.toStdString() << error.toStdString();
        EXPECT_EQ(odbc.toStdString(), c.odbc.toStdString());
    }
    QString odbc, error;
    EXPECT_FALSE(
        ado::odbcConnectionString(request("Provider=MSDASQL.1;Data Source="), odbc, error));
    EXPECT_EQ(error, "The connection string names no ODBC data source.");
}

TEST(OdbcConnectionString, DesktopDriversAndOtherProvidersAreNotOdbcRequests) {
    const char *const others[] = {
        "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DBQ=/d/Book.xls;"
        "Driver={Microsoft Excel Driver (*.xls)};DriverId=790\"",
        "Provider=MSDASQL.1;Extended Properties=\"DBQ=/d;Driver={Microsoft Text Driver (*.txt; "
        "*.csv)};\"",
        "Provider=MSDASQL.1;Extended Properties=\"Driver={Microsoft Visual FoxPro Driver};"
        "SourceDB=/d/a.dbc\"",
        "Driver={microsoft dbase driver (*.dbf)};DBQ=/d",
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source='/d/a.mdb'",
        "Provider=SQLOLEDB.1;Data Source=server",
        "Data Source=/d/a.db",
    };
    for (const char *text : others) EXPECT_FALSE(ado::isOdbcRequest(request(text))) << text;
}

TEST(OdbcConnectionString, FileDataSourcesAreReadWithTheStringsKeysWinning) {
    QTemporaryDir dir;
    const QString plain = writeFile(dir, "pg.dsn",
                                    "[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER=db.local\r\n"
                                    "UID=filer\r\n; a comment\r\n[Other]\r\nPORT=1\r\n");
    const QString wide =
        writeFile(dir, "wide.dsn", utf16("[ODBC]\r\nDRIVER={SQLite3}\r\nDatabase=/d/ü.db\r\n"));
    const QString driverless = writeFile(dir, "none.dsn", "[ODBC]\nSERVER=x\n");
    struct Case {
        QString text, user, odbc;
    };
    const Case cases[] = {
        {"Provider=MSDASQL.1;FILEDSN=" + plain, "ann",
         "DRIVER={PostgreSQL Unicode};SERVER=db.local;UID=ann;"},
        {"FILEDSN=" + plain + ";SERVER=other", "",
         "DRIVER={PostgreSQL Unicode};SERVER=other;UID=filer;"},
        {"Provider=MSDASQL.1;FILEDSN=" + wide, "", "DRIVER={SQLite3};Database=/d/ü.db;"},
    };
    for (const Case &c : cases) {
        QString odbc, error;
        ASSERT_TRUE(ado::odbcConnectionString(request(c.text, c.user), odbc, error))
            << error.toStdString();
        EXPECT_EQ(odbc, c.odbc);
    }
    QString odbc, error;
    EXPECT_FALSE(ado::odbcConnectionString(
        request("Provider=MSDASQL.1;FILEDSN=" + dir.filePath("missing.dsn")), odbc, error));
    EXPECT_EQ(error, "Could not find file '" + dir.filePath("missing.dsn") + "'.");
    EXPECT_FALSE(ado::odbcConnectionString(request("Provider=MSDASQL.1;FILEDSN=" + driverless),
                                           odbc, error));
    EXPECT_EQ(error, "The file data source '" + driverless + "' names no ODBC driver.");
}

TEST(DataLinkFile, ItsConnectionStringOpensWhatItNames) {
    QTemporaryDir dir;
    const QString database = adotest::makeDatabase(dir, {"create table T (A INTEGER)"});
    const QString link =
        writeFile(dir, "lw.udl",
                  utf16("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                        adotest::jetString(database) + "\r\n"));
    ado::Connection connection;
    connection.setConnectionString("File Name=" + link);
    ASSERT_TRUE(connection.open()) << connection.lastError().toStdString();
    EXPECT_EQ(connection.backend()->providerName(), "SQLite");

    // What the writer writes reads back; files without a string are refused plainly.
    QString text, error;
    ASSERT_TRUE(ado::writeDataLinkFile(dir.filePath("w.udl"), "DSN=pg;UID=ann", error));
    QFile written(dir.filePath("w.udl"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith(utf16("[oledb]\r\n")));
    ASSERT_TRUE(ado::readDataLinkFile(dir.filePath("w.udl"), text, error));
    EXPECT_EQ(text, "DSN=pg;UID=ann");
    const QString empty = writeFile(dir, "empty.udl", utf16("[oledb]\r\n; nothing\r\n"));
    const struct {
        QString path, error;
    } refused[] = {
        {empty, "The data link file '" + empty + "' holds no connection string."},
        {dir.filePath("gone.udl"), "Could not find file '" + dir.filePath("gone.udl") + "'."},
    };
    for (const auto &r : refused) {
        ado::Connection c;
        c.setConnectionString("File Name=" + r.path);
        EXPECT_FALSE(c.open());
        EXPECT_EQ(c.lastError(), r.error);
    }
}
