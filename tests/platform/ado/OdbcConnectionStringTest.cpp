/*
 * Follows a connection string on its way to becoming the one string handed to the ODBC driver
 * manager. A request holds the text and the keys parsed from it; isOdbcRequest tells whether ODBC
 * is meant, and odbcConnectionString then merges in file data sources and properties, checks the
 * keys and either fills the result or returns false with an error. Driver and data source names
 * are looked up in the ODBC configuration, so tests that need them keep an odbctest::Config alive
 * throughout. A table of each driver's keys is compared in both directions with the list the code
 * allows.
 */
#include "platform/ado/OdbcConnectionString.h"
#include "AdoTestDatabase.h"
#include "OdbcTestConfig.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/DataLinkFile.h"

#include <QFile>

namespace {
// Does by hand what opening a connection needs: the raw text and its parsed keys must belong
// together. An empty user or password means that none was set as a property, and the string's own
// then stays.
ado::OpenRequest request(const QString &text, const QString &user = {},
                         const QString &password = {}) {
    ado::OpenRequest r;
    r.connectionString = text;
    r.keys = ado::parseConnectionString(text);
    r.userId = user;
    r.password = password;
    return r;
}

// The file lasts as long as the directory passed in, so that object has to outlive every use of
// the returned path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// Writes the byte order mark FF FE and then each code unit with its low byte first: "ü", 00FC,
// becomes FC 00. The comma joins both appends into one loop body.
QByteArray utf16(const QString &text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}
} // namespace

TEST(OdbcConnectionString, BridgeAndPlainFormsBecomeOneOdbcString) {
    odbctest::Config config; // the drivers named are those of the tests' own configuration
    // The user and password here are those set as properties, apart from any the text holds. The
    // expected string is complete, so the order of its keys is fixed too.
    struct Case {
        QString text, user, password, odbc;
    };
    // The password p;w} becomes {p;w}}}: braces because of the ";", the inner brace doubled, and a
    // third to close. Reading follows the same rule. Without braces, " /data/a;b.db " ends at the
    // ";" and loses its outer blanks, leaving /data/a, and the rest, having no "=", is dropped.
    // Inside braces both the blank and the ";" are kept.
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
        {"DRIVER={PostgreSQL Unicode};Database={ /data/a;b }", "", "",
         "DRIVER={PostgreSQL Unicode};Database={ /data/a;b };"},
    };
    for (const Case &c : cases) {
        QString odbc, error;
        // With the user "ann" and an empty password, "DSN=pg;UID=x;PWD=y" keeps PWD=y and changes
        // just the UID: each property replaces its own key and no other.
        const auto r = request(c.text, c.user, c.password);
        EXPECT_TRUE(ado::isOdbcRequest(r)) << c.text.toStdString();
        ASSERT_TRUE(ado::odbcConnectionString(r, odbc, error))
            << c.text.toStdString() << error.toStdString();
        // Compared as std::string, which the test library prints as readable text when the two
        // differ.
        EXPECT_EQ(odbc.toStdString(), c.odbc.toStdString());
    }
    QString odbc, error;
    // The Data Source key is there but empty, which counts the same as naming none.
    EXPECT_FALSE(
        ado::odbcConnectionString(request("Provider=MSDASQL.1;Data Source="), odbc, error));
    EXPECT_EQ(error, "The connection string names no ODBC data source.");
}

TEST(OdbcConnectionString, DesktopDriversAndOtherProvidersAreNotOdbcRequests) {
    // The provider MSDASQL is not enough to make a request ODBC's: a desktop driver named in
    // Extended Properties takes it out again. The dBASE name is in lower case and must still be
    // recognised. The last string has neither a provider nor a driver, just a file.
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
    odbctest::Config config;
    QTemporaryDir dir;
    // Holds what the reader must pass over: a comment line and a second section, whose PORT must
    // not turn up in the result. The driver's name has no braces here and gains them in the ODBC
    // string.
    const QString plain = writeFile(dir, "pg.dsn",
                                    "[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER=db.local\r\n"
                                    "UID=filer\r\n; a comment\r\n[Other]\r\nPORT=1\r\n");
    // The same kind of file as UTF-16, with a letter outside ASCII in the path, which a reader of
    // single bytes would garble.
    const QString wide =
        writeFile(dir, "wide.dsn", utf16("[ODBC]\r\nDRIVER={SQLite3}\r\nDatabase=/d/ü.db\r\n"));
    const QString driverless = writeFile(dir, "none.dsn", "[ODBC]\nSERVER=x\n");
    struct Case {
        QString text, user, odbc;
    };
    // Three sources meet, and the file is the weakest. The property "ann" replaces the file's UID,
    // and SERVER=other in the string replaces db.local but keeps its place in the order. Where
    // neither gives a user, the file's "filer" stays.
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
    // The file can be read and names a server, but without a DRIVER line there is nothing to
    // connect with, so it gets a message of its own.
    EXPECT_FALSE(ado::odbcConnectionString(request("Provider=MSDASQL.1;FILEDSN=" + driverless),
                                           odbc, error));
    EXPECT_EQ(error, "The file data source '" + driverless + "' names no ODBC driver.");
}

namespace {
// The keys each installed driver takes in a connection string, as its own documentation
// (/usr/share/doc/libsqliteodbc/README) and the names in its library (strings) give them, with
// the driver manager's own keys; those marked true say where the data is or how to sign in.
struct DriverKeys {
    ado::OdbcDriverFamily family;
    const char *library; // the file checked to hold every key named; "" when not installed
    std::vector<std::pair<const char *, bool>> keys;
};

// Joined to the keys of every driver family in the test below. FILEDSN is refused by
// checkOdbcKeys, though odbcConnectionString accepts a string that has it: the file's keys take
// its place, and the key itself is absent from the finished string.
const std::vector<std::pair<const char *, bool>> kDriverManagerKeys = {
    {"DSN", true}, {"DRIVER", true}, {"FILEDSN", false}, {"SAVEFILE", false}};

// Keys that differ in spelling have entries of their own, such as UID and Username or server and
// Servername, because the check goes by name and has to know each one. Spelling and letter case
// must be those found in the library, or the search there fails.
std::vector<DriverKeys> installedDriverKeys() {
    return {
        {ado::OdbcDriverFamily::SQLite3,
         "libsqlite3odbc.so",
         {{"database", true},
          {"pwd", true},
          {"nocreat", true},
          {"timeout", false},
          {"stepapi", false},
          {"syncpragma", false},
          {"notxn", false},
          {"nowchar", false},
          {"shortnames", false},
          {"longnames", false},
          {"fksupport", false},
          {"loadext", false},
          {"journalmode", false},
          {"jdconv", false},
          {"tracefile", false},
          {"bigint", false}}},
        // Not installed with the Debian packages of this release, registered all the same.
        {ado::OdbcDriverFamily::SQLite,
         "",
         {{"Database", true},
          {"NoCreat", true},
          {"Timeout", false},
          {"StepAPI", false},
          {"NoTXN", false},
          {"NoWCHAR", false},
          {"LongNames", false},
          {"ShortNames", false},
          {"SyncPragma", false},
          {"OEMCP", false},
          {"BigInt", false},
          {"JDConv", false},
          {"TraceFile", false}}},
        {ado::OdbcDriverFamily::PostgreSQL,
         "psqlodbcw.so",
         {{"Database", true},
          {"Servername", true},
          {"server", true},
          {"Port", true},
          {"Username", true},
          {"UID", true},
          {"Password", true},
          {"pwd", true},
          {"ReadOnly", true},
          {"A0", true},
          {"SSLmode", true},
          {"CA", true},
          {"Description", false},
          {"pqopt", false},
          {"ConnSettings", false},
          {"A6", false},
          {"Protocol", false},
          {"A1", false},
          {"FakeOidIndex", false},
          {"A2", false},
          {"ShowOidColumn", false},
          {"A3", false},
          {"RowVersioning", false},
          {"A4", false},
          {"ShowSystemTables", false},
          {"A5", false},
          {"A7", false},
          {"UnknownSizes", false},
          {"A9", false},
          {"MaxVarcharSize", false},
          {"B0", false},
          {"MaxLongVarcharSize", false},
          {"B1", false},
          {"Debug", false},
          {"B2", false},
          {"CommLog", false},
          {"B3", false},
          {"UseDeclareFetch", false},
          {"B6", false},
          {"TextAsLongVarchar", false},
          {"B7", false},
          {"UnknownsAsLongVarchar", false},
          {"B8", false},
          {"BoolsAsChar", false},
          {"B9", false},
          {"Parse", false},
          {"C0", false},
          {"ExtraSysTablePrefixes", false},
          {"C2", false},
          {"UpdatableCursors", false},
          {"C4", false},
          {"LFConversion", false},
          {"C5", false},
          {"TrueIsMinus1", false},
          {"C6", false},
          {"ByteaAsLongVarBinary", false},
          {"C7", false},
          {"UseServerSidePrepare", false},
          {"C8", false},
          {"LowerCaseIdentifier", false},
          {"C9", false},
          {"CX", false},
          {"BI", false},
          {"NumericAs", false},
          {"KeepaliveTime", false},
          {"D1", false},
          {"KeepaliveInterval", false},
          {"D2", false},
          {"D5", false},
          {"D6", false},
          {"OptionalErrors", false},
          {"D7", false},
          {"BatchSize", false},
          {"D8", false},
          {"IgnoreTimeout", false},
          {"D9", false},
          {"FetchRefcursors", false},
          {"DA", false},
          {"DX", false},
          {"UniqueIndex", false},
          {"Lie", false},
          {"TranslationDLL", false},
          {"TranslationOption", false}}},
        {ado::OdbcDriverFamily::MDBTools, "libmdbodbc.so", {{"Database", true}, {"DBQ", true}}},
    };
}

// Tells whether the library holds the key as a whole C string, with a zero byte on either side, or
// as ";key=" inside a longer text. A plain search would be too weak: short keys such as "BI" or
// "CA" would be found inside other words.
bool holdsName(const QByteArray &library, const char *key) {
    // The key must become a QByteArray first. Adding '\0' to a const char pointer would be pointer
    // arithmetic by zero, and the leading zero byte would be lost without a word from the
    // compiler.
    const QByteArray name = QByteArray(key);
    return library.contains('\0' + name + '\0') || library.contains(';' + name + '=');
}
} // namespace

// Every key the installed drivers take is walked: only those that say where the data is and how
// to sign in pass from a document, in any letter case and with blanks around them; any other is
// refused naming it. The table is the drivers' own: each key is read in the driver's library.
TEST(OdbcConnectionString, OnlyTheKeysOfWhereAndHowToSignInPassEveryInstalledDriver) {
    for (const DriverKeys &driver : installedDriverKeys()) {
        // An empty name means that there is no library to search. The keys of such a family still
        // go through the checks below.
        if (*driver.library) {
            QFile file(odbctest::driverLibrary(driver.library));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << driver.library;
            const QByteArray bytes = file.readAll();
            for (const auto &[key, allowed] : driver.keys)
                EXPECT_TRUE(holdsName(bytes, key)) << driver.library << " takes " << key;
            // The family must also be recognised from the library's path, not just from the name a
            // driver is registered under.
            EXPECT_EQ(ado::odbcDriverFamily(file.fileName()), driver.family) << driver.library;
        }
        std::vector<std::pair<const char *, bool>> keys = kDriverManagerKeys;
        keys.insert(keys.end(), driver.keys.begin(), driver.keys.end());
        // Gathers the keys that may pass, for the check in the other direction at the end of the
        // round: a key the code allows must be one of these. UID and PWD are excepted there, since
        // not every driver's own list has them.
        QStringList passed;
        for (const auto &[key, allowed] : keys) {
            const QString name = QString::fromLatin1(key);
            // The last form puts a blank before the key and a tab after it. A comparison that
            // missed the trimming or the letter case would judge the same key differently from one
            // form to the next.
            for (const QString &form : {name, name.toLower(), name.toUpper(), " " + name + "\t"}) {
                const auto parsed = ado::parseOdbcConnectionString(form + "=1");
                // Exactly one pair must come out, or the answer below would not be about this key
                // alone.
                ASSERT_EQ(parsed.size(), 1u);
                QString error;
                EXPECT_EQ(ado::checkOdbcKeys(parsed, driver.family, error), allowed)
                    << int(driver.family) << " '" << form.toStdString() << "'";
                // The message gives the key as it was typed, without the blanks: for "TIMEOUT" it
                // says TIMEOUT, not the spelling of the table.
                if (!allowed) {
                    EXPECT_EQ(error.toStdString(),
                              "The connection string may not hold the key '" +
                                  form.trimmed().toStdString() +
                                  "': a document, a data link file or a file data source names "
                                  "only where the data is and how to sign in.");
                }
            }
            if (allowed) passed << name.toLower();
        }
        // The table of the family is no wider than the driver's own keys that pass.
        for (const QString &key : ado::allowedOdbcKeys(driver.family))
            EXPECT_TRUE(passed.contains(key.toLower()) || key == "UID" || key == "PWD")
                << int(driver.family) << " allows " << key.toStdString();
    }
}

// What a document names reaches the check whole, in every form it may take: the string itself,
// braced values, a data source name's driver, a file data source and a data-link file's
// Extended Properties. A value a SQLite driver would cut at a ";" is refused too.
TEST(OdbcConnectionString, ADocumentsStringIsRefusedNamingTheFirstKeyItMayNotHold) {
    odbctest::Config config;
    // Two names with different drivers: a string that gives just a DSN shows no driver, so the
    // name has to be looked up before it is known whose keys apply.
    config.addDataSource("lwpg-keys", "PostgreSQL Unicode", {{"Servername", "127.0.0.1"}});
    config.addDataSource("lite-keys", "SQLite3", {{"Database", "/d/s.db"}});
    QTemporaryDir dir;
    // The first two keys may pass, so the refusal must come from the third, which shows that the
    // file's keys are checked as well as the string's own.
    const QString fileDsn = writeFile(dir, "pg.dsn",
                                      "[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER=db\r\n"
                                      "ConnSettings=drop table victim\r\n");
    const QString link =
        writeFile(dir, "pg.udl",
                  utf16("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                        "Provider=MSDASQL.1;Extended Properties=\"DSN=lwpg-keys;A6=drop table "
                        "victim\"\r\n"));
    const QString notKey = "The connection string may not hold the key '%1': a document, a data "
                           "link file or a file data source names only where the data is and how "
                           "to sign in.";
    // A different message from the one above: the key itself is allowed, and its value is what is
    // refused.
    const QString cut = "The value of the key '%1' in the connection string holds a ';', which the "
                        "ODBC driver would read as the start of another key.";
    struct Case {
        QString text, error;
    };
    // The fourth case is a single Database value by ODBC's brace rules, but the ";" in it would
    // start LoadExt for the SQLite driver, so Database is the key named. Braces around a key have
    // no meaning, so {LoadExt} is reported with them. With Debug and CommLog both present the
    // first is named. Servername is fine for PostgreSQL alone, but the added SQLite3 driver does
    // not take it.
    const Case cases[] = {
        {"DRIVER=SQLite3;Database=s.db;LoadExt=evil.so", notKey.arg("LoadExt")},
        {"DRIVER={SQLite3};Database={s.db};LoadExt={evil.so}", notKey.arg("LoadExt")},
        {"DRIVER={SQLite3};Database=s.db; loadext =evil.so", notKey.arg("loadext")},
        {"DRIVER={SQLite3};Database={s.db;LoadExt=evil.so}", cut.arg("Database")},
        {"DRIVER={SQLite3};{LoadExt}=evil.so", notKey.arg("{LoadExt}")},
        {"DSN=lite-keys;TRACEFILE=/tmp/t", notKey.arg("TRACEFILE")},
        {"DSN=lwpg-keys;ConnSettings=drop table victim", notKey.arg("ConnSettings")},
        {"DSN=lwpg-keys;a6={drop table victim}", notKey.arg("a6")},
        {"DSN=lwpg-keys;Debug=1;CommLog=1", notKey.arg("Debug")},
        {"DSN=lwpg-keys;pqopt={options=-cdefault_transaction_read_only=off}", notKey.arg("pqopt")},
        // A data source name and a driver together meet the keys of both.
        {"DSN=lwpg-keys;DRIVER={SQLite3};Servername=h", notKey.arg("Servername")},
        {"Provider=MSDASQL.1;FILEDSN=" + fileDsn, notKey.arg("ConnSettings")},
        {"Provider=MSDASQL.1;Extended Properties=\"DRIVER={PostgreSQL Unicode};B2=1\"",
         notKey.arg("B2")},
        {"Provider=MSDASQL.1;Data Source=lwpg-keys;Extended Properties=\"SAVEFILE=/tmp/x\"",
         notKey.arg("SAVEFILE")},
    };
    for (const Case &c : cases) {
        QString odbc, error;
        EXPECT_FALSE(ado::odbcConnectionString(request(c.text), odbc, error))
            << c.text.toStdString();
        EXPECT_EQ(error, c.error) << c.text.toStdString();
    }
    // The data-link file's string meets the same check as the document's own.
    QString text, odbc, error;
    // Reading the file gives back its string without judging the keys; the refusal comes from the
    // next call, which is why this one must succeed.
    ASSERT_TRUE(ado::readDataLinkFile(link, text, error)) << error.toStdString();
    EXPECT_FALSE(ado::odbcConnectionString(request(text), odbc, error));
    EXPECT_EQ(error, notKey.arg("A6"));
    // What may pass does, the data source name's own settings left to it.
    const char *const passing[] = {
        "DSN=lwpg-keys;UID=ann;PWD={p;w}",
        "DRIVER={PostgreSQL Unicode};Servername=h;Port=5432;Database=lw;Username=u;SSLmode=require;"
        "ReadOnly=1",
        "DRIVER={SQLite3};Database=/d/s.db;NoCreat=1",
        "DSN=lite-keys",
        // Known as a PostgreSQL source by its name's driver.
        "DSN=lwpg-keys;Database=lw;ReadOnly=1",
    };
    // One of these has the password {p;w}. The ";" inside braces that is refused for a SQLite
    // driver is accepted for a PostgreSQL source, so the refusal depends on the driver's family.
    for (const char *passes : passing)
        EXPECT_TRUE(ado::odbcConnectionString(request(passes), odbc, error))
            << passes << ": " << error.toStdString();
    // The data source name's server, port and encryption are its own: its stored password goes
    // nowhere else.
    EXPECT_FALSE(
        ado::odbcConnectionString(request("DSN=lwpg-keys;Servername=h;Port=1"), odbc, error));
    // Servername comes first in the string and is therefore the key named. Database and ReadOnly
    // passed with the same source above: they do not change which server gets the stored password.
    EXPECT_EQ(error, "The connection string may not send the data source 'lwpg-keys' elsewhere: "
                     "the key 'Servername' is the data source's own.");
}

TEST(DataLinkFile, ItsConnectionStringOpensWhatItNames) {
    QTemporaryDir dir;
    // A real database is needed here, because the first part of the test opens it through the link
    // and does not stop at reading the string.
    const QString database = adotest::makeDatabase(dir, {"create table T (A INTEGER)"});
    const QString link =
        writeFile(dir, "lw.udl",
                  utf16("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                        adotest::jetString(database) + "\r\n"));
    ado::Connection connection;
    // "File Name" makes the connection take its string from the link file. SQLite as the backend
    // shows that the string found there led to the database it names.
    connection.setConnectionString("File Name=" + link);
    ASSERT_TRUE(connection.open()) << connection.lastError().toStdString();
    EXPECT_EQ(connection.backend()->providerName(), "SQLite");

    // What the writer writes reads back; files without a string are refused plainly.
    QString text, error;
    ASSERT_TRUE(ado::writeDataLinkFile(dir.filePath("w.udl"), "DSN=pg;UID=ann", error));
    QFile written(dir.filePath("w.udl"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The expected start is built by utf16(), so this one comparison covers the byte order mark,
    // the byte order and the section line.
    EXPECT_TRUE(written.readAll().startsWith(utf16("[oledb]\r\n")));
    ASSERT_TRUE(ado::readDataLinkFile(dir.filePath("w.udl"), text, error));
    EXPECT_EQ(text, "DSN=pg;UID=ann");
    // The section and a comment are there, but no line with a string, so the file counts as found
    // but empty.
    const QString empty = writeFile(dir, "empty.udl", utf16("[oledb]\r\n; nothing\r\n"));
    const struct {
        QString path, error;
    } refused[] = {
        {empty, "The data link file '" + empty + "' holds no connection string."},
        {dir.filePath("gone.udl"), "Could not find file '" + dir.filePath("gone.udl") + "'."},
    };
    // These go through a Connection instead of the reader, which shows that the reader's message
    // arrives in lastError() unchanged.
    for (const auto &r : refused) {
        ado::Connection c;
        c.setConnectionString("File Name=" + r.path);
        EXPECT_FALSE(c.open());
        EXPECT_EQ(c.lastError(), r.error);
    }
}
