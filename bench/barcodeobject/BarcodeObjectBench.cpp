// 100,000 barcode objects of mixed symbologies (Code 128, EAN-13, UPC-A, Code 39, Interleaved
// 2 of 5, Code 93, UCC/EAN-128, Codabar, EAN-8, MSI), each created, refined, encoded and drawn
// with its readable text into a 300-DPI picture at 10-mil modules; beside it libzint encodes the
// same data and renders it with its text into a bitmap of the same module width. The rates and
// their ratio are printed at the end.
#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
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
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
// A multiple of ten, so the ten kinds that makeItems deals out in turn get 10,000 objects each.
constexpr int kCount = 100000;

// One barcode as both sides need it: a type number and text for clsBarcode, a symbology constant
// and text for libzint. The two texts differ only for UCC/EAN-128.
struct Item {
    int32_t codeType;  // ours
    QString data;      // ours
    int zintSymbology; // libzint's
    std::string zintData;
};

// Makes 13 random digits and appends their modulo-10 check digit.
std::string gtin14(std::mt19937 &engine) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits;
    for (int i = 0; i < 13; ++i) digits += char('0' + digit(engine));
    int sum = 0;
    // Weights run 3, 1, 3 and so on from the rightmost digit. For 0000000000012 the sum is 2 * 3 +
    // 1 * 1 = 7 and the check digit 3; the outer remainder in the next line turns a 10 into 0 when
    // the sum is already a multiple of ten.
    for (int i = 0; i < 13; ++i) sum += (digits[12 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return digits + char('0' + (10 - sum % 10) % 10);
}

std::vector<Item> makeItems() {
    // All items draw from this one engine in a fixed order, so adding or moving a draw in one case
    // changes the data of the items after it.
    std::mt19937 engine(1717);
    std::uniform_int_distribution<int> digit(0, 9), upper(0, 35), printable(33, 126), length(6, 16);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char('0' + digit(engine));
        return s;
    };
    const auto alnum = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const int c = upper(engine);
            // Values 0 to 9 become digits and 10 to 35 letters: 12 gives 'A' + 2, which is C.
            s += char(c < 10 ? '0' + c : 'A' + c - 10);
        }
        return s;
    };
    std::vector<Item> items;
    items.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        Item item;
        // Going by the index interleaves the kinds, so consecutive objects always differ in
        // symbology and each kind gets an equal share.
        switch (i % 10) {
        case 0: {
            std::string s;
            for (int k = length(engine); k > 0; --k) s += char(printable(engine));
            // The second member stays empty wherever both sides take the same text; it is filled
            // in after the switch.
            item = {8, {}, BARCODE_CODE128, s};
            break;
        }
        case 1:
            // Twelve digits without the check digit; libzint reads this length as EAN-13 and
            // computes the thirteenth.
            item = {2, {}, BARCODE_EANX, digits(12)};
            break;
        case 2:
            item = {0, {}, BARCODE_UPCA, digits(11)};
            break;
        case 3:
            item = {5, {}, BARCODE_CODE39, alnum(length(engine))};
            break;
        case 4:
            // Interleaved 2 of 5 encodes digits in pairs, so the length is rounded down to an even
            // number: 11 becomes 10.
            item = {10, {}, BARCODE_C25INTER, digits(2 * (length(engine) / 2))};
            break;
        case 5:
            item = {15, {}, BARCODE_CODE93, alnum(length(engine))};
            break;
        case 6: {
            // The item number is drawn before the lot, as declarators are evaluated from left to
            // right. The lot comes last in the data because its length is variable, so no
            // separator is needed after it.
            const std::string gtin = gtin14(engine), lot = alnum(8);
            // The same element string is written twice, as libzint expects application identifiers
            // in square brackets and the object's text has them in parentheses.
            std::string ours = "(01)", zint = "[01]";
            ours.append(gtin).append("(10)").append(lot);
            zint.append(gtin).append("[10]").append(lot);
            item = {12, QString::fromStdString(ours), BARCODE_GS1_128, zint};
            break;
        }
        case 7: {
            // Codabar data is framed by a start and a stop letter, here A and B, with digits
            // between them.
            std::string codabar = "A";
            codabar += digits(length(engine));
            codabar += 'B';
            item = {11, {}, BARCODE_CODABAR, codabar};
            break;
        }
        case 8:
            // The same libzint constant as for EAN-13: seven digits make it choose EAN-8 and add
            // the eighth.
            item = {17, {}, BARCODE_EANX, digits(7)};
            break;
        default:
            item = {16, {}, BARCODE_MSI_PLESSEY, digits(length(engine))};
            break;
        }
        // Covers every kind but UCC/EAN-128, which has set its own text above.
        if (item.data.isEmpty()) item.data = QString::fromStdString(item.zintData);
        items.push_back(item);
    }
    return items;
}

const std::vector<Item> &items() {
    static const auto all = makeItems();
    return all;
}

void BarcodeObjectsLabelwright(benchmark::State &state) {
    // A 300-DPI picture of 10 x 1.5 inches in mils; each symbol is drawn over the last.
    auto picture = std::make_shared<devices::PictureBox>(3000, 450, 300);
    // 10,000 mils across 3,000 pixels is 0.3 pixels a mil, so a 10-mil module covers three pixels,
    // the same as in the libzint run.
    picture->setUserScale(0, 0, 10000, 1500);
    clsDrawContext context;
    context.setDrawMode(1);
    context.getDeviceInfo()->setDrawDevice(0, picture);
    size_t drawnWidth = 0, drawnPixels = 0;
    for (auto _ : state) {
        for (const Item &item : items()) {
            // A new object for each item, so construction and destruction count in the rate, as
            // creating and deleting the symbol does for libzint. The picture and the context are
            // shared by all items.
            clsBarcode barcode;
            barcode.setCodeType(item.codeType);
            auto properties = barcode.getBarcodeProperties();
            properties->setBarWidthOption(1);
            properties->setBarWidth(10);
            barcode.getVariableData()->setFixedInputData(item.data);
            barcode.reshape(100, 100, 100, 600);
            barcode.draw(&context);
            drawnWidth += barcode.getWidth();
            // The box's pixels at 300 DPI (mils to pixels).
            drawnPixels +=
                size_t(barcode.getWidth()) * 3 / 10 * (size_t(barcode.getHeight()) * 3 / 10);
        }
    }
    benchmark::DoNotOptimize(drawnWidth);
    // The average box area for one symbol. RateReporter finds it under the name "pixels", which
    // both benchmarks have to use.
    state.counters["pixels"] = double(drawnPixels) / double(state.iterations() * kCount);
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BarcodeObjectsZint(benchmark::State &state) {
    size_t pixels = 0;
    for (auto _ : state) {
        for (const Item &item : items()) {
            zint_symbol *symbol = ZBarcode_Create();
            symbol->symbology = item.zintSymbology;
            symbol->scale = 1.5f; // three pixels a module: 10 mils at 300 DPI
            // The height is counted in modules, so at three pixels a module the bars are about 150
            // pixels high.
            symbol->height = 50;
            ZBarcode_Encode_and_Buffer(
                symbol, reinterpret_cast<const unsigned char *>(item.zintData.data()),
                int(item.zintData.size()), 0);
            pixels += size_t(symbol->bitmap_width) * symbol->bitmap_height;
            // Frees the bitmap together with the symbol, so its size has to be read before this.
            ZBarcode_Delete(symbol);
        }
    }
    benchmark::DoNotOptimize(pixels);
    state.counters["pixels"] = double(pixels) / double(state.iterations() * kCount);
    state.SetItemsProcessed(state.iterations() * kCount);
}

// One iteration is already a pass over all 100,000 objects, so the count is fixed at 1 and not
// left to the library.
BENCHMARK(BarcodeObjectsLabelwright)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BarcodeObjectsZint)->Unit(benchmark::kMillisecond)->Iterations(1);

class RateReporter : public benchmark::ConsoleReporter {
public:
    struct Rates {
        double elapsed = 0;   // objects a second of elapsed time
        double processor = 0; // objects a second of the process's processor time
        double pixels = 0;    // pixels a symbol
    };
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            Rates &r = rates[run.run_name.function_name];
            const double objects = double(run.iterations) * kCount;
            if (run.real_accumulated_time > 0) r.elapsed = objects / run.real_accumulated_time;
            if (run.cpu_accumulated_time > 0) r.processor = objects / run.cpu_accumulated_time;
            // A search, since the run is constant and cannot be indexed with []; without the
            // counter the pixels stay 0.
            if (const auto p = run.counters.find("pixels"); p != run.counters.end())
                r.pixels = p->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Rates> rates;
};
} // namespace

int main(int argc, char **argv) {
    // The application-identifier table and the fonts as the programs have them, in a home of
    // the run's own.
    QTemporaryDir home;
    // Set before prepareDataFolder is called below. The temporary folder is deleted when home goes
    // out of scope, so home has to live until the end of main.
    qputenv("LABELWRIGHT_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", LW_SOURCE_DIR "/data/fonts.conf");
    // The platform is chosen when QGuiApplication is constructed, so this has to come before it.
    // Offscreen lets the run do without a display; a value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    modFilePaths::prepareDataFolder();
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modBarcodeClasses::registerBarcodeClasses();
    modColor::initializeReservedColors();
    modMisc::createUccAIDB();
    modBarcode::initializeBarcodeEncodingTables();
    // Builds the data now, because both benchmarks call items() inside their timed loops and the
    // first one would otherwise be charged for generating it.
    items();

    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RateReporter::Rates ours = reporter.rates["BarcodeObjectsLabelwright"];
    const RateReporter::Rates zint = reporter.rates["BarcodeObjectsZint"];
    // A benchmark that was filtered out leaves a zero entry, and the test then also keeps the
    // ratios from dividing by zero.
    if (ours.elapsed > 0 && zint.elapsed > 0 && ours.processor > 0 && zint.processor > 0) {
        // On a shared machine the elapsed time holds the waits for a core: the processor time
        // is given beside it.
        std::printf("barcode objects  Labelwright %8.0f/s   libzint %8.0f/s   ratio %.2f\n",
                    ours.elapsed, zint.elapsed, ours.elapsed / zint.elapsed);
        std::printf("processor time   Labelwright %8.0f/s   libzint %8.0f/s   ratio %.2f\n",
                    ours.processor, zint.processor, ours.processor / zint.processor);
        std::printf("pixels a symbol  Labelwright %8.0f (a byte each, greys)   libzint %8.0f (3 "
                    "bytes each)\n",
                    ours.pixels, zint.pixels);
    }
    modMisc::releaseUccAIDB();
    return 0;
}
