// 10,000 PDF417 and 10,000 Data Matrix label objects of 100 random printable characters, each
// created, fitted to its data and drawn into a 300-DPI picture at 10-mil modules (three pixels);
// beside them libzint encodes the same data and renders it into a bitmap of three pixels a
// module. The rates and their ratios are printed at the end.
#include "barcode/modBarcode2dPdf417.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsVariableData.h"
#include "objects/modVariableDataClasses.h"
#include "platform/devices/PictureBox.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int kCount = 10000;
constexpr int kLength = 100;

const std::vector<std::string> &messages() {
    static const std::vector<std::string> data = [] {
        std::mt19937 engine(16);
        std::uniform_int_distribution<int> printable(32, 126);
        std::vector<std::string> all;
        for (int i = 0; i < kCount; ++i) {
            std::string text;
            for (int c = 0; c < kLength; ++c) {
                char ch = char(printable(engine));
                text += ch == '[' ? '(' : ch; // no special-character tags
            }
            all.push_back(text);
        }
        return all;
    }();
    return data;
}

void drawWithLabelwright(benchmark::State &state, int32_t codeType) {
    // A 300-DPI picture of 3 x 3 inches in mils; each symbol is drawn over the last.
    auto picture = std::make_shared<devices::PictureBox>(900, 900, 300);
    picture->setUserScale(0, 0, 3000, 3000);
    clsDrawContext context;
    context.setDrawMode(1);
    context.getDeviceInfo()->setDrawDevice(0, picture);
    std::vector<QString> input;
    for (const std::string &s : messages()) input.push_back(QString::fromLatin1(s));
    size_t area = 0;
    for (auto _ : state) {
        for (const QString &data : input) {
            clsBarcode2d barcode;
            barcode.setCodeType(codeType);
            barcode.setModuleWidth(10);
            barcode.getVariableData()->setFixedInputData(data);
            barcode.draw(&context);
            area += size_t(barcode.getWidth()) * size_t(barcode.getHeight());
        }
    }
    benchmark::DoNotOptimize(area);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void drawWithZint(benchmark::State &state, int symbology) {
    size_t pixels = 0;
    for (auto _ : state) {
        for (const std::string &text : messages()) {
            zint_symbol *symbol = ZBarcode_Create();
            symbol->symbology = symbology;
            symbol->scale = 1.5f; // three pixels a module
            ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char *>(text.data()),
                                       int(text.size()), 0);
            pixels += size_t(symbol->bitmap_width) * size_t(symbol->bitmap_height);
            ZBarcode_Delete(symbol);
        }
    }
    benchmark::DoNotOptimize(pixels);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Pdf417ObjectsLabelwright(benchmark::State &state) {
    drawWithLabelwright(state, 0);
}
void Pdf417ObjectsZint(benchmark::State &state) {
    drawWithZint(state, BARCODE_PDF417);
}
void DataMatrixObjectsLabelwright(benchmark::State &state) {
    drawWithLabelwright(state, 1);
}
void DataMatrixObjectsZint(benchmark::State &state) {
    drawWithZint(state, BARCODE_DATAMATRIX);
}

BENCHMARK(Pdf417ObjectsLabelwright)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Pdf417ObjectsZint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DataMatrixObjectsLabelwright)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DataMatrixObjectsZint)->Unit(benchmark::kMillisecond)->Iterations(1);

class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.real_accumulated_time > 0)
                rates[run.run_name.function_name] =
                    double(run.iterations) * kCount / run.real_accumulated_time;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", LW_SOURCE_DIR "/data/fonts.conf");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modBarcodeClasses::registerBarcodeClasses();
    modColor::initializeReservedColors();
    modBarcode2dPdf417::initializePdf417EccEncodingTables();
    messages();

    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *code : {"Pdf417", "DataMatrix"}) {
        const double ours = reporter.rates[std::string(code) + "ObjectsLabelwright"];
        const double zint = reporter.rates[std::string(code) + "ObjectsZint"];
        if (ours > 0 && zint > 0)
            std::printf("%-10s objects  Labelwright %8.0f/s   libzint %8.0f/s   ratio %.2f\n", code,
                        ours, zint, ours / zint);
    }
    return 0;
}
