// 100,000 serial values generated in each of the ten number systems, and one record merged
// 100,000 times into a rich text of about 1 KB holding twelve field tags in several formats.
// The rates are printed at the end.
#include "objects/IDBRecords.h"
#include "objects/clsSerializedData.h"
#include "objects/modDBRTF.h"
#include "objects/modSerializedData.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QHash>
#include <QString>
#include <cstdio>
#include <map>
#include <string>

namespace {
// Shared by both benchmark loops and by RateReporter, which takes every iteration to be this many
// items; a benchmark with another count would need its own rate calculation.
constexpr int kCount = 100000;

// Indexed by the number system's value, so the order matters and the ten entries must cover the
// whole range given to DenseRange.
const char *const kSystemNames[] = {
    "decimal", "letters",     "letters (small)", "binary",          "octal",
    "hex",     "hex (small)", "base 36",         "base 36 (small)", "stored alphabet"};

clsSerializedData sequenceOf(int32_t type) {
    using namespace modSerializedData;
    // Type 9 has its alphabet supplied here; the other types take theirs from
    // getNumberSystemSymbols.
    const QString alphabet = type == 9 ? QStringLiteral("XYZ") : getNumberSystemSymbols(type);
    clsSerializedData d;
    d.setNumberSystem(type);
    d.setNSSymbols(alphabet);
    // Limits and start are texts in the sequence's own number system, so decimal values are
    // converted first: 1000 is 3E8 in hexadecimal and 1750 in octal.
    d.setMin(convertFromDecimal(type, alphabet, QStringLiteral("1")));
    d.setMax(getMaximumValue(type, alphabet));
    d.setStart(convertFromDecimal(type, alphabet, QStringLiteral("1000")));
    d.setStep(7);
    d.setFixedLength(12);
    d.setPrefix(QStringLiteral("SN-"));
    return d;
}

// The sequence is built before timing starts, and each value is asked for by its position, counted
// from 1.
void SerialValues(benchmark::State &state) {
    const clsSerializedData d = sequenceOf(int32_t(state.range(0)));
    qsizetype characters = 0;
    for (auto _ : state)
        for (int32_t position = 1; position <= kCount; ++position)
            characters += d.generateSerialNumber(position).size();
    // Keeps the summed lengths in use, so the compiler cannot drop the work that produced them.
    benchmark::DoNotOptimize(characters);
    state.SetLabel(kSystemNames[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * kCount);
}

// One record of a customer table.
class Customer : public IDBRecords {
public:
    Customer() {
        // Country is present with a null text, so doesFieldExist answers true for it while its
        // address line stays empty. Account and Balance are numbers, so the merge also meets
        // values that are not text.
        m_values = {{QStringLiteral("Title"), QStringLiteral("Ms")},
                    {QStringLiteral("FirstName"), QStringLiteral("Ann")},
                    {QStringLiteral("LastName"), QStringLiteral("Example")},
                    {QStringLiteral("Street"), QStringLiteral("12 Harbour Road")},
                    {QStringLiteral("City"), QStringLiteral("Portsmouth")},
                    {QStringLiteral("Postcode"), QStringLiteral("PO1 2AB")},
                    {QStringLiteral("Country"), QString()},
                    {QStringLiteral("Account"), 48213},
                    {QStringLiteral("Balance"), 1250.75}};
    }
    bool doesFieldExist(const QString &name) const override { return m_values.contains(name); }
    // A name that is not in the table gives an invalid QVariant.
    QVariant getFieldValue(const QString &name) const override { return m_values.value(name); }
    std::shared_ptr<IDBField> getField(const QString &) const override { return nullptr; }

private:
    QHash<QString, QVariant> m_values;
};

// About 1 KB of RTF: an address block whose empty line is discarded, and a letter.
QString letter() {
    QString body = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\f0\\fs20\\cf1 <<Title>> \\b <<FirstName>> <<LastName>>\\b0\\par "
        "<<Street>>\\par <<City>>\\par <<Postcode>>\\par <<Country>>\\par \\par "
        "\\f1\\fs24 Dear <<Title>> \\i <<LastName>>\\i0 ,\\par ");
    // The opening is 302 characters and each paragraph adds 98, so the loop stops after seven, at
    // 988.
    while (body.size() < 960)
        body +=
            QStringLiteral("\\cf2 Thank you for your order on account <<Account>>. Your balance is "
                           "\\b <<Balance>>\\b0 .\\cf1\\par ");
    // Closes the group opened by the first brace of the body.
    return body + QStringLiteral("}");
}

void MergeRecord(benchmark::State &state) {
    const QString text = letter();
    const Customer record;
    qsizetype characters = 0;
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i)
            characters += modDBRTF::mergeDBFields(text, true, &record).size();
    benchmark::DoNotOptimize(characters);
    state.SetLabel(std::to_string(text.size()) + " characters of RTF");
    state.SetItemsProcessed(state.iterations() * kCount);
}

// DenseRange includes both ends, giving one run for each number system from 0 to 9.
BENCHMARK(SerialValues)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MergeRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

// Collects a rate from each run while leaving the usual console table as it is.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.real_accumulated_time > 0)
                rates.push_back({run.benchmark_name() + " " + run.report_label,
                                 double(run.iterations) * kCount / run.real_accumulated_time});
        // Without this call the base class would not print its table.
        ConsoleReporter::ReportRuns(runs);
    }
    // Grows over successive ReportRuns calls, so main can print all rates together once the
    // benchmarks are done.
    std::vector<std::pair<std::string, double>> rates;
};
} // namespace

int main(int argc, char **argv) {
    // Offscreen is forced only when DISPLAY is unset or empty; otherwise Qt's platform choice is
    // left alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &[name, rate] : reporter.rates)
        std::printf("%-60s %12.0f/s\n", name.c_str(), rate);
    return 0;
}
