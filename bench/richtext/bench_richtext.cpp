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
} // namespace

BENCHMARK_MAIN();
