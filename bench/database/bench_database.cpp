// Opening the sample database and walking 100,000 records of a generated table through the data
// layer (clsDBConnection, clsDBRecordset, every field read with getFieldValue), beside the same
// walk with a plain forward-only QSqlQuery. Prints both rates and their ratio.
#include "database/clsDBConnection.h"
#include "database/modDatabaseClasses.h"
#include "foundation/clsArrayList.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {
constexpr int kRecords = 100000;
// Set by prepareDatabase and read by all three benchmarks, so the preparation has to succeed
// before any of them runs.
QString g_path;

// A copy of the sample database with the table "Walk" of kRecords generated records added.
bool prepareDatabase(const QTemporaryDir &dir) {
    g_path = dir.filePath("LabelwrightSample.mdb");
    // The work is done on a copy in the temporary folder, so the sample itself is never changed. A
    // failed copy ends the preparation.
    if (!QFile::copy(QStringLiteral(LW_SAMPLE_DB_PATH), g_path)) return false;
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prepare"));
    db.setDatabaseName(g_path);
    bool ok = db.open();
    {
        // The query lives in a block of its own because Qt requires queries on a connection to be
        // gone before the connection is removed.
        QSqlQuery q(db);
        ok = ok &&
             q.exec(QStringLiteral(
                 "create table Walk (ID INTEGER PRIMARY KEY, Name VARCHAR(40), City VARCHAR(40), "
                 "Qty INTEGER, Price CURRENCY, Born DATETIME, Member BOOLEAN, Notes MEMO)"));
        // One transaction around all inserts; without it SQLite would commit each of the 100,000
        // rows separately, which is far slower.
        db.transaction();
        q.prepare(QStringLiteral("insert into Walk (Name, City, Qty, Price, Born, Member, Notes) "
                                 "values (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; ok && i < kRecords; ++i) {
            q.addBindValue(QStringLiteral("Name %1").arg(i));
            q.addBindValue(QStringLiteral("City %1").arg(i % 97));
            q.addBindValue(i % 10);
            q.addBindValue(i * 0.25);
            // Gives a valid date for any i, with years 1950 to 1999, months 01 to 09 and days 10
            // to 19: i = 57 makes 1957-04-17.
            q.addBindValue(
                QStringLiteral("19%1-0%2-1%3").arg(50 + i % 50).arg(1 + i % 9).arg(i % 10));
            q.addBindValue(i % 2);
            // Every third record, starting with the first, has a null note, so the walks read
            // nulls as well as text.
            q.addBindValue(i % 3 ? QVariant(QStringLiteral("Some longer text of a note"))
                                 : QVariant());
            ok = q.exec();
        }
        db.commit();
    }
    db.close();
    // The handle has to let go of the connection before removeDatabase, which otherwise warns that
    // it is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("prepare"));
    return ok;
}

// The connection is opened afresh in each iteration, so the time covers opening, fetching and
// reading all fields, as it does in PlainQSqlQueryWalk.
void DataLayerWalk(benchmark::State &state) {
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(g_path);
    int64_t values = 0;
    for (auto _ : state) {
        clsDBConnection connection;
        if (!connection.openConnection(address)) state.SkipWithError("the database does not open");
        const auto rows = connection.getDBRecordsetForTable(QStringLiteral("Walk"));
        if (!rows) {
            state.SkipWithError("the table does not open");
            break;
        }
        const int fields = rows->getFieldList()->getNumberOfItems();
        // Puts the recordset on its first record before the loop, which tests for the end before
        // it reads.
        rows->setRecordPosition(1);
        for (; !rows->isEOF(); rows->moveToNextRecord())
            for (int f = 0; f < fields; ++f) {
                const QVariant v = rows->getFieldValue(f);
                benchmark::DoNotOptimize(v);
                ++values;
            }
    }
    // The library divides this counter by processor time, as UseRealTime is not set, while the
    // line main prints uses elapsed time; the two rates can therefore differ.
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(values);
}

// Opening and fetching alone: the part of the walk spent reading the rows into memory.
void DataLayerFetch(benchmark::State &state) {
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(g_path);
    for (auto _ : state) {
        clsDBConnection connection;
        connection.openConnection(address);
        const auto rows = connection.getDBRecordsetForTable(QStringLiteral("Walk"));
        benchmark::DoNotOptimize(rows);
    }
}

void PlainQSqlQueryWalk(benchmark::State &state) {
    int64_t values = 0;
    for (auto _ : state) {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(g_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        {
            QSqlQuery q(db);
            // Has to be set before exec; it tells the driver that rows are read once in order, so
            // it need not keep those already passed.
            q.setForwardOnly(true);
            q.exec(QStringLiteral("select * from Walk"));
            // ID and the seven inserted columns of Walk; a column added to the table in
            // prepareDatabase has to be counted here too.
            const int fields = 8;
            while (q.next())
                for (int f = 0; f < fields; ++f) {
                    const QVariant v = q.value(f);
                    benchmark::DoNotOptimize(v);
                    ++values;
                }
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(values);
}

// Registered without MinTime or Iterations, which would add a suffix to the benchmark's name and
// so to the key main looks up in the recorder.
BENCHMARK(DataLayerWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(DataLayerFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainQSqlQueryWalk)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;
    void ReportRuns(const std::vector<Run> &runs) override {
        // The time of one iteration in the benchmark's own unit, which is milliseconds only
        // because each registration above asks for it.
        for (const Run &run : runs) milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prepareDatabase(dir)) {
        std::fprintf(stderr, "bench_database: cannot prepare the database\n");
        return 1;
    }
    modDatabaseClasses::registerDatabaseClasses();
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double layer = recorder.milliseconds["DataLayerWalk"];
    const double plain = recorder.milliseconds["PlainQSqlQueryWalk"];
    // One iteration walks all records, so 250 ms gives 100,000 / 250 * 1000 = 400,000 records a
    // second. The ratio is one of times: 2.00 means the data layer took twice as long as the plain
    // query.
    if (layer > 0 && plain > 0)
        std::printf(
            "Walking %d records, every field read: data layer %.0f records/s, plain QSqlQuery "
            "%.0f records/s, ratio %.2f\n",
            kRecords, kRecords / layer * 1000, kRecords / plain * 1000, layer / plain);
    benchmark::Shutdown();
    return 0;
}
