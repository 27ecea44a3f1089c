// 1,000 text objects of mixed formats (straight at several angles, in boxes and on ellipses)
// laid out and drawn on a 300-DPI letter page through a print draw context, as the print run
// draws them; prints the time of one whole page and of the objects' layout passes alone.
#include "graphics/clsDrawContext.h"
#include "objects/clsText.h"
#include "platform/devices/PictureBox.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kDpi = 300;
constexpr int kPageWidth = 8500, kPageHeight = 11000; // mils
constexpr int kObjects = 1000;

// A few words in mixed fonts, sizes, styles and colours.
QString mixedText(std::mt19937 &rng) {
    static const char *const kWords[] = {"Label",  "batch", "2024", "Lot", "expires", "net",
                                         "weight", "code",  "ship", "to",  "fragile", "ref"};
    static const char *const kFormats[] = {"\\b ",   "\\b0 ",  "\\i ",    "\\i0 ",
                                           "\\cf1 ", "\\cf0 ", "\\fs28 ", "\\fs20 ",
                                           "\\f1 ",  "\\f0 ",  "\\ul ",   "\\ulnone "};
    std::uniform_int_distribution<int> word(0, 11), format(0, 11), count(3, 9), lines(1, 2);
    QString body;
    for (int line = lines(rng); line > 0; --line) {
        for (int n = count(rng); n > 0; --n)
            body += QLatin1String(kFormats[format(rng)]) + QLatin1String(kWords[word(rng)]) + u' ';
        if (line > 1) body += QStringLiteral("\\par ");
    }
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset0 Times "
                          "New Roman;}}{\\colortbl ;\\red200\\green0\\blue0;}\\f0\\fs20 ") +
           body + u'}';
}

std::vector<std::unique_ptr<clsText>> makeObjects() {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> x(0, kPageWidth - 2000), y(0, kPageHeight - 1500),
        style(0, 19), angle(0, 7);
    std::vector<std::unique_ptr<clsText>> objects;
    for (int i = 0; i < kObjects; ++i) {
        auto o = std::make_unique<clsText>();
        const int s = style(rng);
        o->setTextStyle(s < 13   ? clsText::kStraight
                        : s < 17 ? clsText::kTextBox
                                 : clsText::kCircular);
        o->setTextRTF(mixedText(rng));
        const bool round = o->getTextStyle() == clsText::kCircular;
        o->getCircularTextProperties().setSymmetric(false);
        o->setCoordinates(x(rng), y(rng), round ? 1400 : 1800, round ? 1000 : 700);
        if (o->getTextStyle() == clsText::kTextBox)
            o->setAngle(angle(rng) % 2 * 90);
        else
            o->setAngle(round ? 150 : angle(rng) * 45);
        objects.push_back(std::move(o));
    }
    return objects;
}

std::vector<std::unique_ptr<clsText>> &objects() {
    static std::vector<std::unique_ptr<clsText>> list = makeObjects();
    return list;
}

// One layout pass of every object, as each runs before it draws.
void layOut() {
    for (auto &o : objects()) o->recalculateBounds();
}

std::shared_ptr<devices::PictureBox> &page() {
    static auto p = [] {
        auto picture = std::make_shared<devices::PictureBox>(kPageWidth * kDpi / 1000,
                                                             kPageHeight * kDpi / 1000, kDpi);
        picture->setUserScale(0, 0, kPageWidth, kPageHeight);
        return picture;
    }();
    return p;
}

void drawPage() {
    clsDrawContext context;
    context.setDrawMode(1);
    context.getDeviceInfo()->setDrawDevice(0, page());
    for (auto &o : objects()) o->draw(&context);
}

void BM_LayOut(benchmark::State &state) {
    for (auto _ : state) layOut();
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LayOutAndDrawPage(benchmark::State &state) {
    for (auto _ : state) {
        page()->cls();
        drawPage();
    }
}
BENCHMARK(BM_LayOutAndDrawPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) qputenv("FONTCONFIG_FILE", LW_FONTS_CONF);
    QGuiApplication app(argc, argv);
    objects();
    // One page timed on its own before the statistics.
    const auto start = std::chrono::steady_clock::now();
    drawPage();
    const std::chrono::duration<double, std::milli> once = std::chrono::steady_clock::now() - start;
    std::printf("%d multi-format text objects laid out and drawn at %d DPI: %.1f ms\n", kObjects,
                kDpi, once.count());
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == u"--save")
        page()->picture().save(QStringLiteral("bench_text_page.png"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
