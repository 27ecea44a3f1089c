// Walking 100,000 rows of a PostgreSQL table through ODBC (a data source name, clsDBConnection,
// clsDBRecordset, every field read with getFieldValue), beside psql copying the same rows out
// ("\copy (select ...) to /dev/null"), and beside a plain QSqlQuery on QtSql's ODBC driver. The
// program starts a private server of its own
// (tools/pg-test-server.sh) in a temporary folder and stops it at the end. Prints both rates.
#include "database/clsDBConnection.h"
#include "database/modDatabaseClasses.h"
#include "foundation/clsArrayList.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {
// Used for filling the table, for the id range of the one-row queries and for every rate, so all
// of them stay in step.
constexpr int kRecords = 100000;
// Shared by all the walks so that they read the same columns. PlainQSqlQueryWalk counts these
// eight columns with a literal, which has to follow any change here.
const char *const kSelect = "select id, name, city, qty, price, born, member, notes from lw_walk";
// The server's settings by name, filled by prepare from the file the script leaves behind. The
// benchmarks only read them, so prepare must have succeeded first.
QMap<QString, QString> g_server;
QString g_serverDir;

bool runTool(const QStringList &arguments) {
    QProcess tool;
    // LW_SOURCE_DIR has to be defined by the build as a string literal, because it is joined to
    // the path at compile time.
    tool.start(QStringLiteral(LW_SOURCE_DIR "/tools/pg-test-server.sh"), arguments);
    tool.waitForFinished(120000);
    if (tool.exitCode() != 0) std::fprintf(stderr, "%s", tool.readAllStandardError().constData());
    // Success needs both a normal end and exit code 0; a crashed script does not pass.
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Starts the server, writes an ODBC configuration naming it "LabelServer", fills the table.
bool prepare(const QTemporaryDir &dir) {
    // Set before the first step that can fail, because main uses this folder to stop the server
    // even when prepare returns false.
    g_serverDir = dir.filePath(QStringLiteral("server"));
    if (!runTool({QStringLiteral("start"), g_serverDir})) return false;
    QFile env(g_serverDir + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly)) return false;
    // Each line is cut at its first equals sign, so a value may hold further ones: "A=b=c" gives
    // the key A and the value b=c. Empty lines and lines without a name are passed over.
    for (const QByteArray &line : env.readAll().split('\n'))
        if (const qsizetype at = line.indexOf('='); at > 0)
            g_server[QString::fromUtf8(line.left(at))] = QString::fromUtf8(line.mid(at + 1));
    QString driver;
    // The driver's place depends on the processor architecture, so both known paths are tried.
    for (const char *candidate : {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
                                  "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so"})
        if (QFile::exists(QLatin1String(candidate))) driver = QLatin1String(candidate);
    QFile drivers(dir.filePath(QStringLiteral("odbcinst.ini")));
    QFile names(dir.filePath(QStringLiteral("odbc.ini")));
    if (!drivers.open(QIODevice::WriteOnly) || !names.open(QIODevice::WriteOnly)) return false;
    // The section name written here is what the Driver entry of the data source refers to; the two
    // must be spelled alike.
    drivers.write(QStringLiteral("[PostgreSQL Unicode]\nDriver=%1\n").arg(driver).toUtf8());
    names.write(QStringLiteral("[LabelServer]\nDriver=PostgreSQL Unicode\nServername=%1\nPort=%2\n"
                               "Database=%3\n")
                    .arg(g_server["LW_PG_HOST"], g_server["LW_PG_PORT"], g_server["LW_PG_DATABASE"])
                    .toUtf8());
    // Closing writes out the buffered text. Left open, the files could still be empty when the
    // driver manager reads them for the connection below.
    drivers.close();
    names.close();
    // unixODBC looks for odbcinst.ini and the system odbc.ini in this folder. ODBCINI names a user
    // file that is not written here, so the user's own data sources play no part. Both must be set
    // before the first connection.
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    qputenv("ODBCINI", dir.filePath(QStringLiteral("user.ini")).toUtf8());
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("DSN=LabelServer;UID=%1;PWD=%2")
                                       .arg(g_server["LW_PG_USER"], g_server["LW_PG_PASSWORD"]));
    if (!connection.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.lastError()));
        return false;
    }
    // The steps are chained, so the first failure ends the filling and gives false. Row 3, for
    // instance, gets 'Name 3', 'City 3', quantity 3, price 0.75, born 1950-01-04, not a member and
    // null notes; every third row has null notes. The serial ids run from 1 to 100,000, which
    // OdbcOneRowQueries relies on.
    return connection.execute(QStringLiteral(
               "create table lw_walk (id serial primary key, name varchar(40), city varchar(40), "
               "qty int, price numeric(10,2), born date, member boolean, notes text)")) &&
           connection.execute(
               QStringLiteral("insert into lw_walk (name, city, qty, price, born, member, notes) "
                              "select 'Name ' || i, 'City ' || (i % 97), i % 10, i * 0.25, "
                              "date '1950-01-01' + (i % 20000), i % 2 = 0, "
                              "case when i % 3 = 0 then null else 'Some longer text of a note' "
                              "end from generate_series(1, %1) as i")
                   .arg(kRecords)) &&
           connection.execute(QStringLiteral("analyze lw_walk"));
}

// The address both data layer benchmarks connect with. Its name must be the section that prepare
// writes to odbc.ini.
clsDBAddress address() {
    clsDBAddress a;
    a.setDataSourceType(8);
    a.setConnectionSettings(QStringLiteral("LabelServer"));
    a.setUserID(g_server["LW_PG_USER"]);
    a.setUserPassword(g_server["LW_PG_PASSWORD"]);
    return a;
}

void OdbcWalk(benchmark::State &state) {
    int64_t values = 0;
    clsDBFilter filter;
    filter.setTargetTable(QStringLiteral("lw_walk"));
    // The query is given whole, so the data layer reads the same columns as the other walks.
    filter.setUseCustomQuery(true);
    filter.setCustomQuery(QString::fromLatin1(kSelect));
    for (auto _ : state) {
        // A new connection for each pass: connecting, fetching and closing all count towards the
        // time, as they do for the other two walks.
        clsDBConnection connection;
        if (!connection.openConnection(address())) {
            // After SkipWithError the loop has to be left by hand, hence the break.
            state.SkipWithError("the data source does not open");
            break;
        }
        const auto rows = connection.fetchDBRecordset(&filter);
        if (!rows) {
            state.SkipWithError("the table does not open");
            break;
        }
        // The field count is read once for the whole walk, so it adds nothing to the cost of each
        // record.
        const int fields = rows->getFieldList()->getNumberOfItems();
        rows->setRecordPosition(1);
        for (; !rows->isEOF(); rows->moveToNextRecord())
            for (int f = 0; f < fields; ++f) {
                const QVariant v = rows->getFieldValue(f);
                // Keeps the compiler from dropping a read whose value is not used otherwise.
                benchmark::DoNotOptimize(v);
                ++values;
            }
    }
    // The library divides this total by the elapsed time: 3 passes in 1.5 seconds are 300,000
    // records, shown as 200,000 a second.
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(values);
}

// Opening and fetching alone: the part of the walk spent reading the rows into memory.
void OdbcFetch(benchmark::State &state) {
    clsDBFilter filter;
    filter.setTargetTable(QStringLiteral("lw_walk"));
    filter.setUseCustomQuery(true);
    filter.setCustomQuery(QString::fromLatin1(kSelect));
    // Connects on every pass as OdbcWalk does, so the difference between the two times is roughly
    // the cost of stepping through the records and reading the fields.
    for (auto _ : state) {
        clsDBConnection connection;
        connection.openConnection(address());
        benchmark::DoNotOptimize(connection.fetchDBRecordset(&filter));
    }
}

// Many one-row queries on one connection, as a print run's lookups ask them.
void OdbcOneRowQueries(benchmark::State &state) {
    // Opened once before the loop, so the time of a query holds no connecting. It is a shared
    // pointer because each command is given the same connection.
    auto connection = std::make_shared<ado::Connection>();
    connection->setConnectionString(QStringLiteral("DSN=LabelServer;UID=%1;PWD=%2")
                                        .arg(g_server["LW_PG_USER"], g_server["LW_PG_PASSWORD"]));
    if (!connection->open()) {
        state.SkipWithError("the data source does not open");
        return;
    }
    int id = 0;
    for (auto _ : state) {
        ado::Command command;
        command.activeConnection = connection;
        // The increment comes first, then the remainder, then the addition: the ids run 2, 3 and
        // so on to 100,000, then 1 and round again. Each one exists in the table, so an empty
        // result counts as a failure below.
        command.commandText =
            QStringLiteral("select name, city from lw_walk where id = %1").arg(++id % kRecords + 1);
        command.commandType = ado::adCmdText;
        ado::Recordset rows;
        if (!rows.open(command, ado::adOpenStatic, ado::adLockReadOnly) || rows.eof()) {
            state.SkipWithError("the query fails");
            break;
        }
        benchmark::DoNotOptimize(rows.value(0));
    }
}

// The same rows through a plain forward-only QSqlQuery on QtSql's ODBC driver.
void PlainQSqlQueryWalk(benchmark::State &state) {
    int64_t values = 0;
    for (auto _ : state) {
        {
            // The inner block destroys the query and the database handle before removeDatabase
            // runs; Qt requires that no handle or query of the connection is still in use by then.
            // Removing it also frees the name "plain" for the next pass.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("plain"));
            // No "DSN=" in front here: Qt's ODBC driver adds it to a plain data source name
            // itself.
            db.setDatabaseName(QStringLiteral("LabelServer;UID=%1;PWD=%2")
                                   .arg(g_server["LW_PG_USER"], g_server["LW_PG_PASSWORD"]));
            db.open();
            QSqlQuery q(db);
            // Has to be set before exec to take effect. It spares Qt from keeping rows for moving
            // backwards.
            q.setForwardOnly(true);
            q.exec(QString::fromLatin1(kSelect));
            while (q.next())
                for (int f = 0; f < 8; ++f) {
                    const QVariant v = q.value(f);
                    benchmark::DoNotOptimize(v);
                    ++values;
                }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(values);
}

void PsqlCopy(benchmark::State &state) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // psql takes the password from this variable and so does not stop to ask for it.
    environment.insert(QStringLiteral("PGPASSWORD"), g_server["LW_PG_PASSWORD"]);
    for (auto _ : state) {
        QProcess psql;
        psql.setProcessEnvironment(environment);
        // Each pass starts a new process, so its start and its connection are part of the time.
        // \copy runs in the client: the rows travel over the connection to psql, which writes them
        // to /dev/null.
        psql.start(g_server["LW_PG_BIN"] + QStringLiteral("/psql"),
                   {QStringLiteral("-h"), g_server["LW_PG_HOST"], QStringLiteral("-p"),
                    g_server["LW_PG_PORT"], QStringLiteral("-U"), g_server["LW_PG_USER"],
                    QStringLiteral("-d"), g_server["LW_PG_DATABASE"], QStringLiteral("-q"),
                    QStringLiteral("-c"),
                    QStringLiteral("\\copy (%1) to '/dev/null'").arg(QLatin1String(kSelect))});
        if (!psql.waitForFinished(120000) || psql.exitCode() != 0) {
            state.SkipWithError("psql failed");
            break;
        }
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

// The two compared walks take two seconds each, several walks: a single walk of either moves by
// half its time from run to run on a busy machine.
BENCHMARK(OdbcWalk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OdbcFetch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OdbcOneRowQueries)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainQSqlQueryWalk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PsqlCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Keeps each benchmark's time per iteration so both rates can be printed at the end.
class Recorder : public benchmark::ConsoleReporter {
public:
    // Each value is in the unit of its benchmark: milliseconds for the two walks compared in main,
    // microseconds for OdbcOneRowQueries.
    std::map<std::string, double> milliseconds;
    void ReportRuns(const std::vector<Run> &runs) override {
        // By the function's name alone ("OdbcWalk/min_time:2.000/real_time" is "OdbcWalk").
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            // A name without a slash is kept whole, since find then returns npos.
            milliseconds[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Holds the server's folder and the ODBC files and is deleted when main returns, so the server
    // has to be stopped before that.
    QTemporaryDir dir;
    if (!prepare(dir)) {
        std::fprintf(stderr, "bench_odbc: cannot start or fill the PostgreSQL server\n");
        // The server may already be running when a later step of prepare fails, so it is stopped
        // here too.
        runTool({QStringLiteral("stop"), g_serverDir});
        return 1;
    }
    modDatabaseClasses::registerDatabaseClasses();
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double odbc = recorder.milliseconds["OdbcWalk"];
    const double psql = recorder.milliseconds["PsqlCopy"];
    // A walk that was filtered out reads as 0 and suppresses the line. The ratio of the rates is
    // the inverse of the times: 200 ms for ODBC is 500,000 records a second, and against 100 ms
    // for psql it gives 0.50.
    if (odbc > 0 && psql > 0)
        std::printf("Walking %d PostgreSQL rows: ODBC data layer %.0f records/s, psql \\copy %.0f "
                    "records/s, rate of the data layer to psql's %.2f\n",
                    kRecords, kRecords / odbc * 1000, kRecords / psql * 1000, psql / odbc);
    benchmark::Shutdown();
    runTool({QStringLiteral("stop"), g_serverDir});
    return 0;
}
