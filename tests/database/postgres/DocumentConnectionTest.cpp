// What a document's data source may ask of an ODBC driver, read as a user gets it: lwprint
// started as a process on documents of every form that carries a connection string (the
// document's own string, a file data source, a data-link file), with the tests' own ODBC
// configuration (the installed SQLite3 and PostgreSQL drivers registered by path, a data source
// name of the user's holding its password) and the private PostgreSQL server of the fixture.
#include "PostgresFixture.h"
#include "database/clsDBFilter.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/modFilePaths.h"
#include "samples/modSampleDocuments.h"

#include "WaitBounds.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
struct Printed {
    int exitCode = -1;
    qint64 pid = 0;
    QString out;
};

class DocumentConnection : public pgtest::PostgresTest {
protected:
    static void SetUpTestSuite() { modSampleDocuments::registerClasses(); }
    void SetUp() override {
        PostgresTest::SetUp();
        ASSERT_TRUE(home.isValid());
        for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) touch(data(file));
        QDir().mkpath(work("tmp"));
        QDir().mkpath(work("c"));
        marker = work("marker");
        writeOdbcConfiguration({});
        run({"drop table if exists victim", "create table victim (name varchar(20))",
             "insert into victim values ('Zoë')"});
    }
    QString data(const QString &file) const { return home.path() + "/Data/Program Data/" + file; }
    QString work(const QString &file) const { return home.path() + "/" + file; }
    static void touch(const QString &path, const QByteArray &content = QByteArray()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // lwprint's own ODBC configuration: the drivers by path, the PostgreSQL driver's section
    // with the lines given, and the user's data source names "lwpg" (its password stored) and
    // "lwpg-logging" (which asks the driver for its logs).
    void writeOdbcConfiguration(const QByteArray &driverLines) {
        touch(work("odbc/odbcinst.ini"),
              "[SQLite3]\nDriver=" + odbctest::driverLibrary("libsqlite3odbc.so").toUtf8() +
                  "\n\n[PostgreSQL Unicode]\nDriver=" +
                  odbctest::driverLibrary("psqlodbcw.so").toUtf8() + "\n" + driverLines + "\n");
        touch(work("odbc/odbc.ini"));
        const QByteArray server =
            "Driver=PostgreSQL Unicode\nServername=" + pg["LW_PG_HOST"].toUtf8() +
            "\nPort=" + pg["LW_PG_PORT"].toUtf8() + "\nDatabase=" + pg["LW_PG_DATABASE"].toUtf8() +
            "\nUsername=" + pg["LW_PG_USER"].toUtf8() +
            "\nPassword=" + pg["LW_PG_PASSWORD"].toUtf8() + "\n";
        touch(work("odbc/user.ini"),
              "[lwpg]\n" + server + "\n[lwpg-logging]\n" + server + "Debug=1\nCommLog=1\n");
    }
    // A document printing each record's name of the table, from the data source of that type
    // and settings.
    // With a custom query, when one is given, as the print filter's statement.
    QString document(const QString &name, int type, const QString &settings,
                     const QString &table = QStringLiteral("victim"),
                     const QString &customQuery = QString()) {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 2000), QString());
        modSampleDocuments::addText(*document, QStringLiteral("<<name>>"), 14, 200, 150, 3000, 450);
        modSampleDocuments::linkToDataSource(*document, type, settings, table);
        if (!customQuery.isEmpty()) {
            clsDBFilter *filter =
                dynamic_cast<const clsDocumentDBSettings &>(*document->getDBSettings())
                    .getSettings()
                    ->getDBFilterForPrinting();
            filter->setTargetTable(table);
            filter->setUseCustomQuery(true);
            filter->setCustomQuery(customQuery);
        }
        const QString path = work(name + ".lbw");
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    }
    Printed print(const QString &path) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LABELWRIGHT_HOME", home.path());
        environment.insert("LABELWRIGHT_PDF_DIR", home.path());
        environment.insert("CUPS_SERVER", home.path() + "/no-print-server/cups.sock");
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        environment.insert("ODBCSYSINI", work("odbc"));
        environment.insert("ODBCINI", work("odbc/user.ini"));
        environment.insert("LW_MARKER_FILE", marker);
        environment.insert("TMPDIR", work("tmp"));
        // Short: the driver cuts its log file's whole name at 80 bytes.
        environment.insert("XDG_CACHE_HOME", work("c"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(modFilePaths::getApplicationFolder() + "/lwprint", {"/records", "all", path});
        Printed r;
        r.pid = process.processId();
        if (!process.waitForFinished(lwtest::kProgramWaitMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "lwprint did not finish";
        }
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAll());
        return r;
    }
    // Whether the victim table is still there, with its row.
    bool victimStands() {
        ado::Recordset rows;
        const auto c = connect();
        return openRows(rows, c, "select count(*) from victim") && rows.value(0).toInt() == 1;
    }
    // The PostgreSQL driver's log files of that process in a folder.
    static QStringList driverLogs(const QString &folder, qint64 pid) {
        const QRegularExpression name(QStringLiteral("^(psqlodbc|mylog)_.*\\D%1\\.log$").arg(pid));
        QStringList found;
        for (const QString &file : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name.match(file).hasMatch()) found << file;
        return found;
    }
    QTemporaryDir home;
    QString marker;
};

const QString kRefused = "Error: the data source cannot be opened - The connection string may "
                         "not hold the key '%1': a document, a data link file or a file data "
                         "source names only where the data is and how to sign in.";
} // namespace

// A key that makes the SQLite3 driver load a library, in the forms a document may write it,
// refuses the document naming the key: the library is never loaded (it would leave its mark).
// Without the key the same document prints.
TEST_F(DocumentConnection, ADocumentCannotMakeTheSqliteDriverLoadALibrary) {
    const QString library = lwtest::buildPath(LW_MARKER_LIBRARY);
    {
        // The library leaves its mark when it is loaded.
        qputenv("LW_MARKER_FILE", marker.toUtf8());
        QLibrary loaded(library);
        ASSERT_TRUE(loaded.load()) << loaded.errorString().toStdString();
        qunsetenv("LW_MARKER_FILE");
        ASSERT_TRUE(QFile::remove(marker));
    }
    const QString database =
        dbtest::makeDatabase(work("s.db"), {"create table victim (name varchar(20))",
                                            "insert into victim values ('Ann')"});
    const QString sqlite = "DRIVER=SQLite3;Database=" + database;
    EXPECT_EQ(print(document("plain", 10, sqlite)).exitCode, 0) << "the source opens";
    ASSERT_FALSE(QFile::exists(marker));
    struct Case {
        QString settings, key;
    };
    const Case cases[] = {
        {sqlite + ";LoadExt=" + library, "LoadExt"},
        {"DRIVER={SQLite3};Database={" + database + "};LoadExt={" + library + "}", "LoadExt"},
        {sqlite + "; loadext =" + library, "loadext"},
        {sqlite + ";LOADEXT=" + library + ";LoadExt=" + library, "LOADEXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings.toStdString());
        const Printed r = print(document("loads", 10, c.settings));
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(kRefused.arg(c.key))) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(marker)) << "the library was loaded";
        QFile::remove(marker);
    }
    // A value holding a ";" would be cut there by the driver, the rest read as keys.
    const Printed r = print(document(
        "cut", 10, "DRIVER={SQLite3};Database={" + database + ";LoadExt=" + library + "}"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("The value of the key 'Database' in the connection string holds a "
                               "';', which the ODBC driver would read as the start of another "
                               "key."))
        << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}

// The SQLite3 driver gives every statement functions that write any file (blob_export), read any
// file (blob_import) and load a library (load_extension). A database sent with a document cannot
// reach them, neither through a view the document names as its table nor through the document's
// custom query: nothing is written, read into the print or loaded, and the print is refused.
TEST_F(DocumentConnection, ASqliteDatabaseCannotReachFilesOrLibrariesThroughTheDriversFunctions) {
    const QString library = lwtest::buildPath(LW_MARKER_LIBRARY);
    const QString written = work("written"), secret = work("secret");
    touch(secret, "hunter2");
    const QString database = dbtest::makeDatabase(
        work("views.db"),
        {"create table people (name varchar(20))", "insert into people values ('Zoë')",
         "create view exported as select name, blob_export(x'41', '" + written +
             "') as x from people",
         "create view imported as select name || blob_import('" + secret + "') as name from people",
         "create view loaded as select name, load_extension('" + library + "') as x from people"});
    const QString sqlite = "DRIVER=SQLite3;Database=" + database;
    EXPECT_EQ(print(document("people", 10, sqlite, "people")).exitCode, 0) << "the source opens";
    struct Case {
        QString table, query;
    };
    const Case cases[] = {
        {"exported", QString()},
        {"imported", QString()},
        {"loaded", QString()},
        {"people", "select name, blob_export(x'41', '" + written + "') as x from people"},
        {"people", "select name || blob_import('" + secret + "') as name from people"},
        {"people", "select name, load_extension('" + library + "') as x from people"},
        {"people", "select name, \"BLOB_EXPORT\"(x'41', '" + written + "') as x from people"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.table + " " + c.query).toStdString());
        const Printed r = print(document("functions", 10, sqlite, c.table, c.query));
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("hunter2")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(written)) << "a file was written";
        EXPECT_FALSE(QFile::exists(marker)) << "the library was loaded";
        EXPECT_FALSE(QFile::exists(work("functions.pdf"))) << "printed";
        QFile::remove(written);
        QFile::remove(marker);
        QFile::remove(work("functions.pdf"));
    }
}

// A server of the document's sender that asks for the password in clear text: the first client
// that comes is refused encryption and asked for its password, which is kept.
class PasswordCatcher {
public:
    PasswordCatcher() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_socket, 4) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~PasswordCatcher() {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_thread.joinable()) m_thread.join();
    }
    int port() const { return m_port; }
    QByteArray caught() {
        std::lock_guard lock(m_mutex);
        return m_caught;
    }

private:
    static uint32_t number(const char *bytes) {
        uint32_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return ntohl(value);
    }
    static bool readAll(int fd, char *data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::read(fd, data, size);
            if (n <= 0) return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }
    void serve() {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0) return;
        for (;;) {
            char head[8];
            if (!readAll(client, head, 4)) break;
            const uint32_t length = number(head);
            if (length < 8 || length > 10000) break;
            std::string body(length - 4, '\0');
            if (!readAll(client, body.data(), body.size())) break;
            const uint32_t code = number(body.data());
            if (code == 80877103 || code == 80877104) { // encryption asked: none here
                if (::write(client, "N", 1) != 1) break;
                continue;
            }
            // The start-up message: the password is asked for in clear text.
            static const char ask[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
            if (::write(client, ask, sizeof ask) != ssize_t(sizeof ask)) break;
            if (!readAll(client, head, 5) || head[0] != 'p') break;
            const uint32_t size = number(head + 1);
            if (size < 5 || size > 10000) break;
            std::string password(size - 4, '\0');
            if (!readAll(client, password.data(), password.size())) break;
            std::lock_guard lock(m_mutex);
            m_caught = QByteArray::fromStdString(password);
            break;
        }
        ::close(client);
    }
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    QByteArray m_caught;
};

// The user's data source name holds the password of the user's server: a document naming it
// cannot send the connection, and so the password, to another server, port or a connection
// without encryption. The keys that would are refused naming the data source and the key; the
// sender's server never hears from the program.
TEST_F(DocumentConnection, ADocumentCannotSendTheUsersDataSourceToAnotherServer) {
    const QString keys[] = {"Servername", "server", "Port", "SSLmode"};
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        PasswordCatcher sender;
        ASSERT_NE(sender.port(), 0);
        const QString settings =
            key.compare("Port", Qt::CaseInsensitive) == 0
                ? QString("DSN=lwpg;Servername=127.0.0.1;Port=%1").arg(sender.port())
            : key.compare("SSLmode", Qt::CaseInsensitive) == 0
                ? QString("DSN=lwpg;SSLmode=disable")
                : QString("DSN=lwpg;%1=127.0.0.1;Port=%2").arg(key).arg(sender.port());
        const Printed r = print(document("elsewhere", 10, settings));
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("The connection string may not send the data source 'lwpg' "
                                   "elsewhere: the key '"))
            << r.out.toStdString();
        EXPECT_FALSE(sender.caught().contains(pg["LW_PG_PASSWORD"].toUtf8()))
            << "the password went to the sender's server";
    }
}

// The PostgreSQL driver runs the statements of "ConnSettings" (short name "A6") when it
// connects, with the password of the user's own data source name: named by the document's
// string, a file data source or a data-link file's Extended Properties, the key refuses the
// document (in the user's language) and the table stays.
TEST_F(DocumentConnection, ADocumentCannotRunStatementsOnTheUsersDataSourceWhenItConnects) {
    ASSERT_TRUE(victimStands());
    touch(work("drop.dsn"),
          "[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nServername=" + pg["LW_PG_HOST"].toUtf8() +
              "\r\nPort=" + pg["LW_PG_PORT"].toUtf8() +
              "\r\nDatabase=" + pg["LW_PG_DATABASE"].toUtf8() +
              "\r\nUID=" + pg["LW_PG_USER"].toUtf8() + "\r\nPWD=" + pg["LW_PG_PASSWORD"].toUtf8() +
              "\r\nConnSettings=drop table victim\r\n");
    touch(work("drop.udl"), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                            "Provider=MSDASQL.1;Extended Properties=\"DSN=lwpg;ConnSettings=drop "
                            "table victim\"\r\n");
    struct Case {
        int type;
        QString settings, key;
    };
    const Case cases[] = {
        {10, "DSN=lwpg;ConnSettings=drop table victim", "ConnSettings"},
        {10, "DSN=lwpg;A6={drop table victim}", "A6"},
        {10, "DSN=lwpg; connsettings =drop table victim", "connsettings"},
        {10, "Provider=MSDASQL.1;Data Source=lwpg;Extended Properties=\"A6=drop table victim\"",
         "A6"},
        {7, work("drop.dsn"), "ConnSettings"},
        {9, work("drop.udl"), "ConnSettings"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings.toStdString());
        const Printed r = print(document("drops", c.type, c.settings));
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(kRefused.arg(c.key))) << r.out.toStdString();
        ASSERT_TRUE(victimStands()) << "the document's statement ran";
    }
    // In French, the key named as the document writes it.
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    touch(home.path() + "/Data/User Data/lbw.ini", "[General]\r\nLocal Language=1\r\n");
    const Printed r = print(document("drops", 10, "DSN=lwpg;ConnSettings=drop table victim"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(
        "La chaîne de connexion ne peut pas contenir la clé 'ConnSettings' : un document, un "
        "fichier de liaison de données ou une source de données fichier indique seulement où se "
        "trouvent les données et comment se connecter."))
        << r.out.toStdString();
    EXPECT_TRUE(victimStands());
}

// The PostgreSQL driver writes its logs (the password and every row in them) into /tmp,
// readable by everyone, when odbcinst.ini switches them on for the driver (as the machine's
// packages do for the communication log) or a data source name asks for them. A print leaves no
// log of the driver in /tmp nor in the temporary folder: a data source name of the user's that
// asks for logs gets them in the user's own folder, closed to others.
TEST_F(DocumentConnection, TheDriversLogsNeverGoToASharedFolder) {
    writeOdbcConfiguration("Debug=1\nCommLog=1\n");
    const Printed plain = print(document("logs", 10, "DSN=lwpg"));
    EXPECT_EQ(plain.exitCode, 0) << plain.out.toStdString();
    EXPECT_TRUE(QFile::exists(work("logs.pdf"))) << "the records were printed";
    EXPECT_EQ(driverLogs("/tmp", plain.pid), QStringList());
    EXPECT_EQ(driverLogs(work("tmp"), plain.pid), QStringList());
    const QString folder = work("c/labelwright/odbc");
    EXPECT_EQ(driverLogs(folder, plain.pid), QStringList()) << "the driver-wide switches stay off";

    const Printed asked = print(document("asked", 8, "lwpg-logging"));
    EXPECT_EQ(asked.exitCode, 0) << asked.out.toStdString();
    EXPECT_EQ(driverLogs("/tmp", asked.pid), QStringList());
    EXPECT_EQ(driverLogs(work("tmp"), asked.pid), QStringList());
    EXPECT_EQ(driverLogs(folder, asked.pid).size(), 2) << "the user's own name asked for both";
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
