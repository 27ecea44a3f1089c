// 10,000 PDF417 and 10,000 Data Matrix label objects of 100 random printable characters, each
// created, fitted to its data and drawn into a 300-DPI picture at 10-mil modules (three pixels);
// beside them libzint encodes the same data and renders it into a bitmap of three pixels a
// module. Both draw the same symbol: libzint is given the object's quiet zone as whitespace and,
// for PDF417, the number of data columns the object chose for the message (libzint would choose
// fewer, wider rows). The rates, their ratios and the pixels a symbol of each are printed at the
// end.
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

// What the object chose for each message: libzint is asked for the same.
struct Geometry {
    int columns = 0; // PDF417 data columns
    int quietZone = 0;
};
const std::vector<Geometry> &geometries(int32_t codeType) {
    static std::map<int32_t, std::vector<Geometry>> all;
    std::vector<Geometry> &out = all[codeType];
    if (out.empty())
        for (const std::string &s : messages()) {
            clsBarcode2d barcode;
            barcode.setCodeType(codeType);
            barcode.setModuleWidth(10);
            barcode.getVariableData()->setFixedInputData(QString::fromLatin1(s));
            barcode.adjustBounds(QString::fromLatin1(s));
            out.push_back({barcode.getNumOfDataCodewordCols(), barcode.getQuietZoneInModules()});
        }
    return out;
}

std::map<std::string, double> pixelsPerSymbol;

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
    // Mils squared to pixels at 300 DPI.
    pixelsPerSymbol[codeType == 0 ? "Pdf417ObjectsLabelwright" : "DataMatrixObjectsLabelwright"] =
        double(area) * 0.09 / double(state.iterations() * kCount);
}

void drawWithZint(benchmark::State &state, int symbology, int32_t codeType) {
    const std::vector<Geometry> &geometry = geometries(codeType);
    size_t pixels = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < messages().size(); ++i) {
            const std::string &text = messages()[i];
            zint_symbol *symbol = ZBarcode_Create();
            symbol->symbology = symbology;
            symbol->scale = 1.5f; // three pixels a module
            if (symbology == BARCODE_PDF417) symbol->option_2 = geometry[i].columns;
            symbol->whitespace_width = geometry[i].quietZone;
            symbol->whitespace_height = geometry[i].quietZone;
            ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char *>(text.data()),
                                       int(text.size()), 0);
            pixels += size_t(symbol->bitmap_width) * size_t(symbol->bitmap_height);
            ZBarcode_Delete(symbol);
        }
    }
    benchmark::DoNotOptimize(pixels);
    state.SetItemsProcessed(state.iterations() * kCount);
    pixelsPerSymbol[codeType == 0 ? "Pdf417ObjectsZint" : "DataMatrixObjectsZint"] =
        double(pixels) / double(state.iterations() * kCount);
}

void Pdf417ObjectsLabelwright(benchmark::State &state) {
    drawWithLabelwright(state, 0);
}
void Pdf417ObjectsZint(benchmark::State &state) {
    drawWithZint(state, BARCODE_PDF417, 0);
}
void DataMatrixObjectsLabelwright(benchmark::State &state) {
    drawWithLabelwright(state, 1);
}
void DataMatrixObjectsZint(benchmark::State &state) {
    drawWithZint(state, BARCODE_DATAMATRIX, 1);
}

BENCHMARK(Pdf417ObjectsLabelwright)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Pdf417ObjectsZint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DataMatrixObjectsLabelwright)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DataMatrixObjectsZint)->Unit(benchmark::kMillisecond)->Iterations(1);

class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.real_accumulated_time > 0)
                rates[run.run_name.function_name] =
                    double(run.iterations) * kCount / run.real_accumulated_time;
            if (run.cpu_accumulated_time > 0)
                cpuRates[run.run_name.function_name] =
                    double(run.iterations) * kCount / run.cpu_accumulated_time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates, cpuRates; // elapsed and processor time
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
    // On a loaded machine the processor time's ratio is the steadier one.
    for (const char *code : {"Pdf417", "DataMatrix"}) {
        const std::string ours = std::string(code) + "ObjectsLabelwright";
        const std::string zint = std::string(code) + "ObjectsZint";
        if (reporter.rates[ours] > 0 && reporter.rates[zint] > 0 && reporter.cpuRates[zint] > 0)
            std::printf("%-10s objects  Labelwright %8.0f/s   libzint %8.0f/s   ratio %.2f   "
                        "(processor time %.0f/s beside %.0f/s, ratio %.2f)   "
                        "pixels a symbol %.0f beside %.0f\n",
                        code, reporter.rates[ours], reporter.rates[zint],
                        reporter.rates[ours] / reporter.rates[zint], reporter.cpuRates[ours],
                        reporter.cpuRates[zint], reporter.cpuRates[ours] / reporter.cpuRates[zint],
                        pixelsPerSymbol[ours], pixelsPerSymbol[zint]);
    }
    return 0;
}
