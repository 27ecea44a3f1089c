// PDF417 and Data Matrix symbols of 100 random printable characters, 10,000 of each, encoded
// into their module texts by our symbologies and into module matrices by libzint in the same
// run; the rates and their ratio are printed at the end.
#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode2dPdf417.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QString>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
// The number of messages in one pass of a timed loop; the rates are scaled by it, so the generator
// and the reporter have to use the same constant.
constexpr int kCount = 10000;
constexpr int kLength = 100;

const std::vector<std::string> &messages() {
    static const std::vector<std::string> data = [] {
        // A fixed seed keeps the messages the same for both encoders and from run to run with the
        // same standard library.
        std::mt19937 engine(2);
        std::uniform_int_distribution<int> printable(32, 126);
        std::vector<std::string> all;
        for (int i = 0; i < kCount; ++i) {
            std::string text;
            for (int c = 0; c < kLength; ++c) text += char(printable(engine));
            all.push_back(text);
        }
        return all;
    }();
    return data;
}

// The same messages as QString, converted once. encodeWithLabelwright fetches them ahead of its
// timed loop, so neither the generation nor the conversion counts in its rate.
const std::vector<QString> &qMessages() {
    static const std::vector<QString> data = [] {
        std::vector<QString> all;
        for (const std::string &s : messages()) all.push_back(QString::fromLatin1(s));
        return all;
    }();
    return data;
}

// Works through the symbology interface, so PDF417 and Data Matrix are measured by the same loop;
// the caller owns the object and keeps it alive for the whole run.
void encodeWithLabelwright(benchmark::State &state, IBarcode2dSymbology &symbology) {
    const std::vector<QString> &input = qMessages();
    size_t modules = 0;
    for (auto _ : state) {
        for (const QString &data : input) {
            // Declared inside the loop so that each message starts with zero rows, zero columns
            // and an empty message text, whatever the call before left in them.
            int32_t rows = 0, columns = 0;
            QString message;
            // The length of the returned text only keeps the result in use. It is not compared
            // with the sum in encodeWithZint, which counts width times rows.
            modules += symbology.encodeSymbol(rows, columns, 0, 3, data, message).size();
        }
    }
    benchmark::DoNotOptimize(modules);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void encodeWithZint(benchmark::State &state, int symbology) {
    zint_symbol *symbol = ZBarcode_Create();
    size_t modules = 0;
    for (auto _ : state) {
        for (const std::string &text : messages()) {
            // The symbol structure is reused, so the output of the previous message has to be
            // cleared before the next is encoded.
            ZBarcode_Clear(symbol);
            symbol->symbology = symbology;
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(text.data()),
                            int(text.size()));
            modules += size_t(symbol->width) * size_t(symbol->rows);
        }
    }
    ZBarcode_Delete(symbol);
    benchmark::DoNotOptimize(modules);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Pdf417Labelwright(benchmark::State &state) {
    // Created once outside the timed loop, so the cost of constructing the symbology object is not
    // part of the rate.
    clsBarcode2dPdf417 pdf;
    encodeWithLabelwright(state, pdf);
}
void Pdf417Zint(benchmark::State &state) {
    encodeWithZint(state, BARCODE_PDF417);
}
void DataMatrixLabelwright(benchmark::State &state) {
    clsBarcode2dDataMatrix dm;
    encodeWithLabelwright(state, dm);
}
void DataMatrixZint(benchmark::State &state) {
    encodeWithZint(state, BARCODE_DATAMATRIX);
}

// MinTime makes the library repeat the pass over all messages until at least one second has been
// measured. The function names become the keys main looks up, so a renamed function needs the same
// change there.
BENCHMARK(Pdf417Labelwright)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Pdf417Zint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DataMatrixLabelwright)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DataMatrixZint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each benchmark's rate for the comparison printed after the run.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            // The time is the total in seconds: 4 iterations in 2 seconds give 4 * 10,000 / 2 =
            // 20,000 symbols a second.
            if (run.real_accumulated_time > 0)
                rates[run.run_name.function_name] =
                    double(run.iterations) * kCount / run.real_accumulated_time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};
} // namespace

int main(int argc, char **argv) {
    // Called before any benchmark runs, so filling the tables is not timed with the encoding.
    modBarcode2dPdf417::initializePdf417EccEncodingTables();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *code : {"Pdf417", "DataMatrix"}) {
        const double ours = reporter.rates[std::string(code) + "Labelwright"];
        const double zint = reporter.rates[std::string(code) + "Zint"];
        // Reading a missing name from the map gives 0, so a pair of which only one side was run
        // prints nothing. A ratio above 1 means Labelwright encoded more symbols a second than
        // libzint.
        if (ours > 0 && zint > 0)
            std::printf("%-10s Labelwright %9.0f/s   libzint %9.0f/s   ratio %.2f\n", code, ours,
                        zint, ours / zint);
    }
    return 0;
}
