// Documents from elsewhere that name what would stall lwprint: a pipe as the file data source or
// data-link file they name, a database server that takes the connection and never answers. Each
// is lwprint started as a process with a watchdog, so that a run that waits for ever fails the
// test instead of hanging it. And filters a document brings that would run more than a query:
// refused, saying which and why.
#include "OdbcTestConfig.h"
#include "TestSupport.h"
#include "database/clsDBFilter.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsFilterCriteria.h"
#include "document/clsDocument.h"
#include "foundation/modFilePaths.h"
#include "samples/modSampleDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
struct Outcome {
    int exitCode = -1; // -1: did not end by itself within the watchdog's time
    QByteArray out;
    qint64 milliseconds = 0;
};

class HostileSources : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modSampleDocuments::registerClasses(); }
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) {
            QDir().mkpath(home.path() + "/Data/Program Data");
            QFile f(home.path() + "/Data/Program Data/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The driver list lwprint's ODBC driver manager reads: the PostgreSQL driver only.
        QFile drivers(work("odbcinst.ini"));
        ASSERT_TRUE(drivers.open(QIODevice::WriteOnly));
        drivers.write("[PostgreSQL Unicode]\nDriver=" +
                      odbctest::driverLibrary("psqlodbcw.so").toUtf8() + "\n");
    }
    QString work(const QString &file) const { return home.path() + "/" + file; }
    // A one-label document merging the field Name from the data source of that type and
    // settings, written as name.lbw; its path.
    QString linkedDocument(const QString &name, int32_t type, const QString &settings) {
        auto document = modSampleDocuments::makeDocument({}, QString());
        modSampleDocuments::addText(*document, "<<Name>>", 10, 100, 100, 2000, 400);
        modSampleDocuments::linkToDataSource(*document, type, settings, "people");
        const QString path = work(name + ".lbw");
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    }
    // The document's print filter.
    static clsDBFilter &printFilter(clsDocument &document) {
        return *dynamic_cast<const clsDocumentDBSettings &>(*document.getDBSettings())
                    .getSettings()
                    ->getDBFilterForPrinting();
    }
    QProcess *start(const QString &document) {
        auto *process = new QProcess;
        processes.emplace_back(process);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LABELWRIGHT_HOME", home.path());
        environment.insert("LABELWRIGHT_PDF_DIR", home.path());
        environment.insert("CUPS_SERVER", home.path() + "/no-print-server/cups.sock");
        environment.insert("ODBCSYSINI", home.path());
        environment.insert("ODBCINI", work("odbc.ini"));
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(home.path());
        process->start(modFilePaths::getApplicationFolder() + "/lwprint", {document});
        process->closeWriteChannel(); // no one answers
        return process;
    }
    // Waits for the process at most the watchdog's time; one that is still running is killed.
    static Outcome finish(QProcess *process, const QElapsedTimer &clock, int watchdogMs) {
        Outcome run;
        const bool ended = process->waitForFinished(std::max(1, int(watchdogMs - clock.elapsed())));
        run.milliseconds = clock.elapsed();
        if (!ended) {
            process->kill();
            process->waitForFinished();
        } else if (process->exitStatus() == QProcess::NormalExit) {
            run.exitCode = process->exitCode();
        }
        run.out = process->readAllStandardOutput();
        return run;
    }
    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> processes;
};

// A pipe named as the file data source (type 7, FILEDSN= in a connection string), as the data-link
// file (type 9, "File Name=" in a connection string) is refused at once, naming it: never waited
// on for a writer that never comes.
TEST_F(HostileSources, APipeNamedAsAFileDataSourceOrDataLinkFileIsRefusedAtOnce) {
    const QString pipe = work("source.pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        const char *name;
        int32_t type;
        QString settings;
    };
    const Case cases[] = {
        {"file-dsn", 7, pipe},
        {"data-link", 9, pipe},
        {"string-filedsn", 10, "FILEDSN=" + pipe},
        {"string-bridge-filedsn", 10, "Provider=MSDASQL.1;FILEDSN=" + pipe},
        {"string-data-link", 10, "File Name=" + pipe},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = linkedDocument(c.name, c.type, c.settings);
        QElapsedTimer clock;
        clock.start();
        const Outcome r = finish(start(document), clock, 30000);
        ASSERT_NE(r.exitCode, -1) << "lwprint still waited after 30 s:\n" << r.out.toStdString();
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("Error: the data source cannot be opened - '" + pipe.toUtf8() +
                                   "' is not a regular file: a data source is read only from a "
                                   "file, never from a device or a pipe."))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work(QString::fromLatin1(c.name) + ".pdf")));
    }
}

// A server that takes connections and never says a word (a loopback socket of the test's own):
// a print waits for it once, for the 60 seconds a connection is given, then stops naming the
// server; it never tries again. The server is named as the connection string names it, or by
// the data source name that holds it. Both runs wait side by side.
TEST_F(HostileSources, AServerThatNeverAnswersIsWaitedForOnceAndNamed) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const QString port = QString::number(ntohs(address.sin_port));
    // Takes every connection, keeps it open and never answers; counts them.
    std::atomic<int> connections{0};
    std::atomic<bool> stop{false};
    std::vector<int> held;
    std::thread server([&] {
        while (!stop) {
            pollfd ready{listener, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            held.push_back(client);
            ++connections;
        }
    });
    QFile dsn(work("odbc.ini"));
    ASSERT_TRUE(dsn.open(QIODevice::WriteOnly));
    dsn.write("[silent]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" + port.toUtf8() +
              "\nDatabase=labels\n");
    dsn.close();
    const QString string = "DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + port +
                           ";Database=labels;UID=clerk;PWD=secret";
    QElapsedTimer clock;
    clock.start();
    QProcess *byString = start(linkedDocument("by-string", 10, string));
    QProcess *byName = start(linkedDocument("by-name", 8, "silent"));
    const Outcome viaString = finish(byString, clock, 120000);
    const Outcome viaName = finish(byName, clock, 120000);
    stop = true;
    server.join();
    for (const int client : held) ::close(client);
    ::close(listener);
    const std::pair<const Outcome &, QByteArray> runs[] = {
        {viaString,
         "The database server '127.0.0.1:" + port.toUtf8() + "' did not answer within 60 seconds."},
        {viaName, "The database server of the data source 'silent' did not answer within 60 "
                  "seconds."},
    };
    for (const auto &[r, said] : runs) {
        ASSERT_NE(r.exitCode, -1) << "lwprint still waited after 120 s:\n" << r.out.toStdString();
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("Error: the data source cannot be opened - " + said))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        // One wait of the connection's time, not one at every step that wants the records.
        EXPECT_GE(r.milliseconds, 55000);
        EXPECT_LT(r.milliseconds, 100000);
    }
    EXPECT_EQ(connections.load(), 2) << "each run connects once";
}

// A filter that would do more than choose records is refused before anything is printed, and
// the refusal says which statement or condition it was and why: a custom statement calling
// load_extension (never "no records present"), a condition whose parentheses or value typed as
// it stands hold more of a statement (never the general "could not be applied").
TEST_F(HostileSources, AFilterThatWouldRunMoreThanAQueryIsRefusedSayingWhichAndWhy) {
    QFile csv(work("people.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Name,Qty,Active\r\nAnn,2,True\r\nBob,0,False\r\n");
    csv.close();
    QFile schema(work("schema.ini"));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                 "Col1=Name Text\r\nCol2=Qty Long\r\nCol3=Active Bit\r\n");
    schema.close();
    const QString loadExtension =
        "select Name from [people.csv] where load_extension('" + work("evil.so") + "') is null";
    struct Case {
        const char *name;
        std::function<void(clsDBFilter &)> spoil;
        QByteArray said;
    };
    const auto condition = [](const QString &field, int method, const QString &value,
                              const QString &begin = QString()) {
        return [=](clsDBFilter &filter) {
            auto c = std::make_shared<clsFilterCriteria>();
            c->setFieldName(field);
            c->setCompareMethod(method);
            c->setFieldValue(value);
            c->setBegParanthesis(begin);
            c->setLogicalOperation(1);
            filter.getFilterCriteria()->add(c);
            filter.setApplyMatchCondition(true);
        };
    };
    const Case cases[] = {
        {"load-extension",
         [&](clsDBFilter &filter) {
             filter.setUseCustomQuery(true);
             filter.setCustomQuery(loadExtension);
         },
         "The custom SQL statement of the filter was refused, so the records cannot be filtered "
         "with it:\n\n" +
             loadExtension.toUtf8() +
             "\n\nThe statement calls load_extension, which would load a library into the "
             "program; it was not run.\n\nNothing has been printed."},
        {"parentheses", condition("Qty", 2, "2", "(1=1) or ("),
         "Row 1: the condition was refused: its parentheses hold \"(1=1) or ( ... )\", and only ( "
         "before it and ) after it may stand there; anything else would be read as part of the "
         "query."},
        {"value", condition("Active", 2, "True or 1=1"),
         "Row 1: the condition on the field Active was refused: its comparison writes the value "
         "\"True or 1=1\" as typed, which only a number, True or False may be; anything else "
         "would be read as part of the query."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = modSampleDocuments::makeDocument({}, QString());
        modSampleDocuments::addText(*document, "<<Name>>", 10, 100, 100, 2000, 400);
        modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
        printFilter(*document).setTargetTable("people.csv");
        c.spoil(printFilter(*document));
        const QString path = work(QString::fromLatin1(c.name) + ".lbw");
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
        QElapsedTimer clock;
        clock.start();
        const Outcome r = finish(start(path), clock, 60000);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.said)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("no records")) << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work(QString::fromLatin1(c.name) + ".pdf")));
    }
}
} // namespace
