// Code 128 and EAN-13 data encoded into module patterns, 100,000 of each, by the linear
// encoders and by libzint in the same run; the rates and their ratio are printed at the end.
#include "barcode/IHRTextProperties.h"
#include "barcode/modBarcode.h"
#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeEan13.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QString>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
// Every pass of a benchmark's timed loop encodes the whole set of this many strings, so the item
// counts and the rates are the number of iterations times this constant.
constexpr int kCount = 100000;

// Passed to modBarcodeEan13::getBarStream, which takes text properties along with the data;
// isTextDisplayed answers false, so the comparison is about the bar pattern alone.
struct NoText : IHRTextProperties {
    bool isTextDisplayed() const override { return false; }
    int32_t getTextStyle() const override { return 0; }
    int32_t getTextAlignment() const override { return 1; }
    int32_t getTextPlacement() const override { return 1; }
    QString getFontName() const override { return {}; }
    float getFontSize() const override { return 8; }
    int32_t computeTextHeight() const override { return 0; }
};

// Article-number-like Code 128 data: letters, digit runs and punctuation, 6 to 24 characters.
std::vector<std::string> code128Data() {
    // The fixed seed gives both encoders, and repeated runs built with the same standard library,
    // the same strings.
    std::mt19937 engine(128);
    std::uniform_int_distribution<int> length(6, 24), kind(0, 3), digit(0, 9), printable(32, 126);
    std::vector<std::string> data;
    for (int i = 0; i < kCount; ++i) {
        std::string text;
        const int n = length(engine);
        while (int(text.size()) < n) {
            // One draw in four appends a run of six digits, the others a single character from 32
            // to 126, so digit runs and single characters are mixed within a string.
            if (kind(engine) == 0)
                for (int d = 0; d < 6; ++d) text += char('0' + digit(engine));
            else
                text += char(printable(engine));
        }
        // A digit run can overshoot the wanted length: with n = 8 and seven characters present,
        // six digits make 13, and the cut brings the string back to 8.
        data.push_back(text.substr(0, n));
    }
    return data;
}

std::vector<std::string> ean13Data() {
    std::mt19937 engine(13);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<std::string> data;
    for (int i = 0; i < kCount; ++i) {
        std::string text;
        // Only the twelve data digits are made; each encoder adds the thirteenth, the check digit,
        // itself.
        for (int d = 0; d < 12; ++d) text += char('0' + digit(engine));
        data.push_back(text);
    }
    return data;
}

const std::vector<std::string> &code128() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and both Code 128 benchmarks read the same strings.
    static const auto data = code128Data();
    return data;
}
const std::vector<std::string> &ean13() {
    static const auto data = ean13Data();
    return data;
}

void Code128Labelwright(benchmark::State &state) {
    std::vector<QString> input;
    // The conversion to QString is done before the timed loop, so that only the encoding is
    // measured.
    for (const auto &s : code128()) input.push_back(QString::fromLatin1(s));
    size_t modules = 0;
    for (auto _ : state) {
        for (const QString &data : input) {
            const QString refined = modBarcodeCode128::getRefinedData(data, 0);
            QString values = modBarcodeCode128::getSymbolValues(refined, 0);
            values += u' ';
            // The check value is computed from the list of symbol values before it is appended
            // itself. The stop value 106 follows it, as Code 128 takes no stop character into the
            // checksum.
            values += QString::number(modBarcodeCode128::getCheckValue(values));
            values += QStringLiteral(" 106");
            modules += modBarcodeCode128::getBarStream(values).size();
        }
    }
    // The summed sizes are handed to the benchmark library so that the compiler cannot drop the
    // encoding as unused work.
    benchmark::DoNotOptimize(modules);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Ean13Labelwright(benchmark::State &state) {
    std::vector<QString> input;
    for (const auto &s : ean13()) input.push_back(QString::fromLatin1(s));
    const NoText text;
    size_t modules = 0;
    for (auto _ : state) {
        for (const QString &data : input) {
            const QString final = data + modBarcodeEan13::getCheckDigit(data);
            modules += modBarcodeEan13::getBarStream(final, text).size();
        }
    }
    benchmark::DoNotOptimize(modules);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void encodeWithZint(benchmark::State &state, int symbology, const std::vector<std::string> &data) {
    zint_symbol *symbol = ZBarcode_Create();
    size_t modules = 0;
    for (auto _ : state) {
        for (const std::string &text : data) {
            // One symbol structure serves the whole run; clearing it before each string removes
            // the output of the one before.
            ZBarcode_Clear(symbol);
            symbol->symbology = symbology;
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(text.data()),
                            int(text.size()));
            modules += symbol->width;
        }
    }
    ZBarcode_Delete(symbol);
    benchmark::DoNotOptimize(modules);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Code128Zint(benchmark::State &state) {
    encodeWithZint(state, BARCODE_CODE128, code128());
}
void Ean13Zint(benchmark::State &state) {
    encodeWithZint(state, BARCODE_EANX, ean13());
}

BENCHMARK(Code128Labelwright)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Code128Zint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Ean13Labelwright)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Ean13Zint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each benchmark's rate for the comparison printed after the run.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            // The accumulated time is in seconds over all iterations: 20 iterations in 2 seconds
            // give 20 * 100,000 / 2 = 1,000,000 symbols a second. A run without measured time is
            // left out, which avoids a division by zero.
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
    modBarcode::initializeBarcodeEncodingTables();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *code : {"Code128", "Ean13"}) {
        // The names must match the registered functions, since they are the keys of the map. A
        // benchmark left out by a command-line filter yields 0 here, and the line for that code is
        // then not printed.
        const double ours = reporter.rates[std::string(code) + "Labelwright"];
        const double zint = reporter.rates[std::string(code) + "Zint"];
        if (ours > 0 && zint > 0)
            std::printf("%-8s Labelwright %10.0f/s   libzint %10.0f/s   ratio %.2f\n", code, ours,
                        zint, ours / zint);
    }
    return 0;
}
