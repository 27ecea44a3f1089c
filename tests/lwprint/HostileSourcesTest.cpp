// Documents from elsewhere that name what would stall lwprint: a pipe as the file data source or
// data-link file they name, a database server that takes the connection and never answers, a
// query that never ends. Each
// is lwprint started as a process with a watchdog, so that a run that waits for ever fails the
// test instead of hanging it. And filters a document brings that would run more than a query:
// refused, saying which and why.
#include "OdbcTestConfig.h"
#include "SilentServer.h"
#include "TestSupport.h"
#include "database/clsDBFilter.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsFilterCriteria.h"
#include "database/modDataSourceExcel.h"
#include "document/clsDocument.h"
#include "foundation/modFilePaths.h"
#include "samples/modSampleDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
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
    // A one-label document merging the field Name from the table of the data source of that type
    // and settings, written as name.lbw; its path.
    QString linkedDocument(const QString &name, int32_t type, const QString &settings,
                           const QString &table = "people") {
        auto document = modSampleDocuments::makeDocument({}, QString());
        modSampleDocuments::addText(*document, "<<Name>>", 10, 100, 100, 2000, 400);
        modSampleDocuments::linkToDataSource(*document, type, settings, table);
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
// file (type 9, "File Name=" in a connection string) or linked to as a sheet file of an Excel 3.0
// folder is refused at once, naming it: never waited on for a writer that never comes.
TEST_F(HostileSources, APipeNamedAsAFileDataSourceOrDataLinkFileIsRefusedAtOnce) {
    const QString pipe = work("source.pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A folder of Excel 3.0 sheet files, whose only sheet is a link to the pipe.
    ASSERT_TRUE(QDir().mkpath(work("sheets")));
    const QString sheet = work("sheets/people.xls");
    ASSERT_TRUE(QFile::link(pipe, sheet));
    struct Case {
        const char *name;
        int32_t type;
        QString settings;
        QString refused;
        QString table = "people";
    };
    const Case cases[] = {
        {"file-dsn", 7, pipe, pipe},
        {"data-link", 9, pipe, pipe},
        {"string-filedsn", 10, "FILEDSN=" + pipe, pipe},
        {"string-bridge-filedsn", 10, "Provider=MSDASQL.1;FILEDSN=" + pipe, pipe},
        {"string-data-link", 10, "File Name=" + pipe, pipe},
        {"excel-sheet-folder", 2, modDataSourceExcel::makeConnectionSettings(0, work("sheets")),
         sheet, "people.xls"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = linkedDocument(c.name, c.type, c.settings, c.table);
        QElapsedTimer clock;
        clock.start();
        const Outcome r = finish(start(document), clock, 30000);
        ASSERT_NE(r.exitCode, -1) << "lwprint still waited after 30 s:\n" << r.out.toStdString();
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("Error: the data source cannot be opened - '" +
                                   c.refused.toUtf8() +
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
    std::optional<lwtest::SilentServer> server(std::in_place);
    ASSERT_NE(server->port(), 0);
    const QString port = server->portText();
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
    const int connections = server->connections();
    server.reset();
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
    EXPECT_EQ(connections, 2) << "each run connects once";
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
// A query that never ends, wherever the document keeps it: its custom query on a SQLite file, on
// a text file (read into the program's own SQLite database) and through the SQLite3 ODBC driver,
// or a view of the SQLite file as the table it merges. Each is stopped after the 30 seconds a
// statement is given, saying so and why, and nothing is printed. The runs wait side by side.
TEST_F(HostileSources, AQueryThatNeverEndsIsStoppedAndSaysWhy) {
    const QString endless = "with recursive c(x) as (select 1 union all select x + 1 from c)";
    const QString database = work("people.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hostile-endless");
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("create table people (Name varchar(20))"));
        ASSERT_TRUE(query.exec("insert into people values ('Zoë'), ('Ørjan')"));
        ASSERT_TRUE(
            query.exec("create view endless as " + endless + " select max(x) as Name from c"));
        db.close();
    }
    QSqlDatabase::removeDatabase("hostile-endless");
    QFile csv(work("people.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Name\r\nZoë\r\nØrjan\r\n");
    csv.close();
    QFile drivers(work("odbcinst.ini"));
    ASSERT_TRUE(drivers.open(QIODevice::Append));
    drivers.write("[SQLite3]\nDriver=" + odbctest::driverLibrary("libsqlite3odbc.so").toUtf8() +
                  "\n");
    drivers.close();
    struct Case {
        const char *name;
        int32_t type;
        QString settings;
        QString table;
        QString query; // the custom query; none: the table is merged
    };
    const QString forEver =
        "select Name from people where (" + endless + " select max(x) from c) > 0";
    const Case cases[] = {
        {"sqlite-recursive", 1, database, "people", forEver},
        {"sqlite-rows", 1, database, "people", endless + " select 'n' || x as Name from c"},
        {"sqlite-view", 1, database, "endless", QString()},
        {"text-file", 3, work("people.csv"), "people.csv",
         "select Name from [people.csv] where (" + endless + " select max(x) from c) > 0"},
        {"odbc-sqlite3", 10, "DRIVER=SQLite3;Database=" + database, "people", forEver},
    };
    QElapsedTimer clock;
    clock.start();
    std::vector<QProcess *> runs;
    for (const Case &c : cases) {
        auto document = modSampleDocuments::makeDocument({}, QString());
        modSampleDocuments::addText(*document, "<<Name>>", 10, 100, 100, 2000, 400);
        modSampleDocuments::linkToDataSource(*document, c.type, c.settings, c.table);
        if (!c.query.isEmpty()) {
            printFilter(*document).setTargetTable(c.table);
            printFilter(*document).setUseCustomQuery(true);
            printFilter(*document).setCustomQuery(c.query);
        }
        const QString path = work(QString::fromLatin1(c.name) + ".lbw");
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
        runs.push_back(start(path));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const Outcome r = finish(runs[i], clock, 150000);
        ASSERT_NE(r.exitCode, -1) << "lwprint still ran after 150 s:\n" << r.out.toStdString();
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(
            "The query did not end within 30 seconds and was stopped: it goes on without end or "
            "reads far too many rows (a recursive query that never stops, tables joined without "
            "a condition)."))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work(QString::fromLatin1(c.name) + ".pdf")));
    }
}
} // namespace
