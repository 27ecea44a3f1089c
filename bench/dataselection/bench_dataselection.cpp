// What a print run asks of the data layer, at print-run sizes: typed record selections of 50,000
// pieces, the record of every label of a 100,000-label run (selection and per-record quantities,
// beside the plain walk of the ranges and sums from the first), the quantities of 100,000
// records read from a database, a filter statement of 20 conditions, wrapping and unwrapping a
// 1 MB bitmap as an OLE object, and a 1000 x 1000 PNG read through the picture library beside
// Qt's own reader.
#include "database/clsDBConnection.h"
#include "database/clsDBQuantity.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSelectionList.h"
#include "database/modAccessBitmapObject.h"
#include "database/modDatabaseClasses.h"
#include "images/modFI.h"

#include <QGuiApplication>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
// Each benchmark builds its inputs before its timed loop, so only the lookups, reads or
// conversions inside the loop are measured. The database and picture ones depend on state shared
// through the globals here: main must point g_dir at a live folder, fill the database and save the
// picture before the benchmarks run. This count is both the rows inserted and the labels looked up
// in the two range benchmarks, so their selection must hold at least this many records.
constexpr int kRecords = 100000;
// Points at a local of main, so it is usable only while main runs.
QTemporaryDir *g_dir = nullptr;
QString g_database, g_picture;

// Builds "1,3,5,..." up to 2 * pieces - 1. No two numbers are adjacent, so the pieces cannot be
// joined into longer runs.
QString everyOtherRecord(int pieces) {
    QStringList list;
    for (int i = 0; i < pieces; ++i) list << QString::number(2 * i + 1);
    return list.join(QLatin1Char(','));
}

void TypedSelection50000Pieces(benchmark::State &state) {
    const QString text = everyOtherRecord(50000);
    for (auto _ : state) {
        clsSelectionList list;
        // The last of the 50,000 pieces is 99999, just inside this upper limit.
        list.setLimits(1, 2 * 50000);
        list.selectRangeList(text);
        benchmark::DoNotOptimize(list.getNumberOfItems());
    }
}

// Every label of a run to its record: 5,000 ranges of 20 records.
clsSelectionList runSelection() {
    clsSelectionList list;
    list.setLimits(1, 200000);
    // Ranges run 1-20, 41-60 and so on, the last being 199961-199980. Together they hold 5000 * 20
    // = 100,000 records, so every label number up to kRecords has one.
    for (int i = 0; i < 5000; ++i) list.addRange(40 * i + 1, 40 * i + 20);
    return list;
}

void LabelToRecordThroughSelection(benchmark::State &state) {
    const clsSelectionList list = runSelection();
    for (auto _ : state)
        for (int64_t n = 1; n <= kRecords; ++n) benchmark::DoNotOptimize(list.getItem(n));
    state.counters["labels/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

// The same lookups walking the ranges from the first for every label.
void LabelToRecordByWalkingRanges(benchmark::State &state) {
    const clsSelectionList list = runSelection();
    const auto &ranges = list.getRanges();
    for (auto _ : state)
        for (int64_t n = 1; n <= kRecords; ++n) {
            // Counts the records in the ranges already passed. For label 25 the first range leaves
            // 20 here, and the second, starting at 41, gives 41 + (25 - 20 - 1) = 45.
            int64_t before = 0;
            int32_t record = 0;
            for (const clsSelectionRange &r : ranges) {
                if (r.getLength() > 0 && before + r.getLength() >= n) {
                    record = int32_t(r.getStart() + (n - before - 1));
                    break;
                }
                before += r.getLength();
            }
            benchmark::DoNotOptimize(record);
        }
    state.counters["labels/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

// Writes a SQLite file, whatever its extension suggests, and returns false if the open, the table
// or an insert fails.
bool prepareDatabase() {
    g_database = g_dir->filePath("quantities.mdb");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(g_database);
    bool ok = db.open();
    {
        // The query lives in its own block so that it is gone before the connection is closed and
        // removed.
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("create table Run (ID INTEGER PRIMARY KEY, Qty INTEGER, "
                                         "Name VARCHAR(20))"));
        // One transaction spans all the inserts; otherwise SQLite would commit each row
        // separately, making the setup far slower.
        db.transaction();
        q.prepare(QStringLiteral("insert into Run (Qty, Name) values (?, ?)"));
        for (int i = 0; ok && i < kRecords; ++i) {
            // Quantities cycle through 0, 1, 2, 3, so a quarter of the records ask for no label
            // and the 100,000 rows sum to 150,000.
            q.addBindValue(i % 4);
            q.addBindValue(QStringLiteral("Name %1").arg(i));
            ok = q.exec();
        }
        db.commit();
    }
    db.close();
    // Drops this handle's reference first, since Qt warns when a connection is removed while still
    // in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

void ReadQuantitiesOf100000Records(benchmark::State &state) {
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(g_database);
    clsDBConnection connection;
    connection.openConnection(address);
    clsDBFilter filter;
    filter.setTargetTable(QStringLiteral("Run"));
    clsSelectionList all;
    all.setLimits(1, kRecords);
    all.selectAll();
    clsDBQuantity quantity;
    quantity.setQuantityField(QStringLiteral("Qty"));
    for (auto _ : state) {
        // The recordset is fetched anew in every iteration, so the query is timed along with the
        // reading. The temporary holding it lives until the call has returned.
        if (!quantity.readQuantities(connection.fetchDBRecordset(&filter).get(), &all))
            state.SkipWithError("the quantities are not read");
        benchmark::DoNotOptimize(quantity.getTotalQuantity());
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

// Each lookup takes two steps: the label number gives a record index through the quantities, and
// the selection turns that index into a record.
void LabelToRecordThroughQuantities(benchmark::State &state) {
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(g_database);
    clsDBConnection connection;
    connection.openConnection(address);
    clsDBFilter filter;
    filter.setTargetTable(QStringLiteral("Run"));
    clsSelectionList all;
    all.setLimits(1, kRecords);
    all.selectAll();
    clsDBQuantity quantity;
    quantity.setQuantityField(QStringLiteral("Qty"));
    quantity.readQuantities(connection.fetchDBRecordset(&filter).get(), &all);
    // Labels, not records, bound the loop and scale the rate, because a record may count for
    // several labels or none.
    const int64_t labels = quantity.getTotalQuantity();
    for (auto _ : state)
        for (int64_t n = 1; n <= labels; ++n)
            benchmark::DoNotOptimize(all.getItem(quantity.getRecordIndex(n)));
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * double(labels),
                                                    benchmark::Counter::kIsRate);
}

void FilterStatementOf20Conditions(benchmark::State &state) {
    clsDBFilter filter;
    filter.setTargetTable(QStringLiteral("Customers"));
    for (int i = 0; i < 20; ++i) {
        auto c = std::make_shared<clsFilterCriteria>();
        c->setFieldName(QStringLiteral("Field%1").arg(i));
        c->setCompareMethod(i % 2 ? 15 : 4);
        // Odd conditions carry a value with an apostrophe, the character that also delimits SQL
        // strings; even ones carry digits.
        c->setFieldValue(i % 2 ? QStringLiteral("O'Brien") : QStringLiteral("30"));
        c->setLogicalOperation(i == 19 ? 1 : 2);
        filter.getFilterCriteria()->add(c);
    }
    filter.setApplyMatchCondition(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.getSQLQuery(QStringLiteral("["), QStringLiteral("]")));
}

void WrapAndUnwrapOneMegabyteBitmap(benchmark::State &state) {
    QByteArray bitmap("BM");
    // Only the two signature bytes are real; filler brings the total to 1,048,576 bytes.
    bitmap.resize(1 << 20, 'x');
    for (auto _ : state) {
        QByteArray back;
        modAccessBitmapObject::unwrapOleBitmap(modAccessBitmapObject::wrapBitmapFile(bitmap), back);
        benchmark::DoNotOptimize(back);
    }
    // Counts the bitmap once per iteration, so the rate is for the round trip, not for each
    // direction.
    state.SetBytesProcessed(int64_t(state.iterations()) * bitmap.size());
}

void PngThroughThePictureLibrary(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(modFI::loadPicture(g_picture));
}

void PngThroughQt(benchmark::State &state) {
    // Constructing from a path reads and decodes the file, so file access is part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(QImage(g_picture));
}

// Registration happens during static initialisation, before main has set the paths; the functions
// read them only when run.
BENCHMARK(TypedSelection50000Pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelToRecordThroughSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelToRecordByWalkingRanges)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadQuantitiesOf100000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelToRecordThroughQuantities)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterStatementOf20Conditions)->Unit(benchmark::kMicrosecond);
BENCHMARK(WrapAndUnwrapOneMegabyteBitmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(PngThroughThePictureLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughQt)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    // Declared here so the folder outlives the benchmarks; its destructor removes the database and
    // picture.
    QTemporaryDir dir;
    g_dir = &dir;
    modDatabaseClasses::registerDatabaseClasses();
    if (!prepareDatabase()) {
        std::fprintf(stderr, "bench_dataselection: cannot prepare the database\n");
        return 1;
    }
    QImage picture(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    g_picture = dir.filePath("picture.png");
    picture.save(g_picture);
    // Takes the benchmark library's own flags out of the arguments, after Qt has taken its own.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
