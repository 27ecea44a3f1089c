#include "SampleRtf.h"

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <benchmark/benchmark.h>

namespace {
const QString &sample() {
    static const QString rtf = makeSampleRtf(1 << 20);
    return rtf;
}

void readOneMegabyte(benchmark::State &state) {
    const richtext::CharFormat defaults;
    for (auto _ : state) benchmark::DoNotOptimize(richtext::readRtf(sample(), defaults));
    state.SetBytesProcessed(int64_t(state.iterations()) * sample().size());
}
BENCHMARK(readOneMegabyte)->Unit(benchmark::kMillisecond);

void writeOneMegabyte(benchmark::State &state) {
    const richtext::RichTextDocument doc = richtext::readRtf(sample(), richtext::CharFormat());
    for (auto _ : state) benchmark::DoNotOptimize(richtext::writeRtf(doc));
    state.SetBytesProcessed(int64_t(state.iterations()) * sample().size());
}
BENCHMARK(writeOneMegabyte)->Unit(benchmark::kMillisecond);

// A document of n one-character runs, each in a font and a colour of its own: the cost of the
// font and colour tables must grow with n, not with n squared.
void writeManyFontsAndColours(benchmark::State &state) {
    const int n = int(state.range(0));
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl");
    for (int i = 0; i < n; ++i) rtf += QStringLiteral("{\\f%1 Font%1;}").arg(i);
    rtf += QStringLiteral("}{\\colortbl ;");
    for (int i = 0; i < n; ++i)
        rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(i & 255).arg(i >> 8).arg(i % 7);
    rtf += u'}';
    for (int i = 0; i < n; ++i) rtf += QStringLiteral("\\f%1\\cf%2 x").arg(i).arg(i + 1);
    rtf += u'}';
    const richtext::RichTextDocument doc = richtext::readRtf(rtf, richtext::CharFormat());
    for (auto _ : state) benchmark::DoNotOptimize(richtext::writeRtf(doc));
    state.SetComplexityN(n);
}
BENCHMARK(writeManyFontsAndColours)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A colour table of 20,000 entries read inside n open groups: an entry must not cost a visit of
// every open group, so the time stays flat as n grows.
void readDeepColourTable(benchmark::State &state) {
    const int n = int(state.range(0));
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi") + QString(n, u'{') + QStringLiteral("{\\colortbl ;");
    for (int i = 0; i < 20000; ++i) rtf += QStringLiteral("\\red1\\green2\\blue3;");
    rtf += u'}' + QString(n, u'}') + u'}';
    for (auto _ : state) benchmark::DoNotOptimize(richtext::readRtf(rtf, richtext::CharFormat()));
}
BENCHMARK(readDeepColourTable)->Arg(1)->Arg(100)->Arg(1900)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
