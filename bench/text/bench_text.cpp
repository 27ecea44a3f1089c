// 1,000 text objects of mixed formats (straight at several angles, in boxes and on ellipses)
// laid out and drawn on a 300-DPI letter page through the text layouts; prints the time of one
// whole page and of its layout passes alone.
#include "objects/clsCircularTextProperties.h"
#include "objects/clsStraightTextProperties.h"
#include "objects/clsTextBoxProperties.h"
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

struct TextObject {
    int style; // 0 straight, 1 circular, 2 text box
    QString rtf;
    clsBoundingBox outline;
    std::unique_ptr<ITextLayout> layout;
};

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

std::vector<TextObject> makeObjects() {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> x(0, kPageWidth - 2000), y(0, kPageHeight - 1500),
        style(0, 19), angle(0, 7);
    std::vector<TextObject> objects;
    for (int i = 0; i < kObjects; ++i) {
        TextObject o;
        const int s = style(rng);
        o.style = s < 13 ? 0 : s < 17 ? 2 : 1;
        o.rtf = mixedText(rng);
        o.outline.setBounds(x(rng), y(rng), o.style == 1 ? 1400 : 1800, o.style == 1 ? 1000 : 700);
        if (o.style == 0) {
            auto l = std::make_unique<clsStraightTextProperties>();
            l->setAngle(angle(rng) * 45);
            o.layout = std::move(l);
        } else if (o.style == 1) {
            auto l = std::make_unique<clsCircularTextProperties>();
            l->setSymmetric(false);
            l->setAngle(150);
            o.layout = std::move(l);
        } else {
            auto l = std::make_unique<clsTextBoxProperties>();
            l->setAngle(angle(rng) % 2 * 90);
            o.layout = std::move(l);
        }
        objects.push_back(std::move(o));
    }
    return objects;
}

std::vector<TextObject> &objects() {
    static std::vector<TextObject> list = makeObjects();
    return list;
}

// One layout pass of every object, as the text object runs before it draws.
void layOut() {
    for (TextObject &o : objects()) o.layout->computeCoordinates(o.rtf, &o.outline);
}

void drawPage(devices::PictureBox &page) {
    for (TextObject &o : objects()) {
        o.layout->computeCoordinates(o.rtf, &o.outline);
        o.layout->draw(&page, o.rtf, o.outline.getX(), o.outline.getY());
    }
}

devices::PictureBox &page() {
    static devices::PictureBox p(kPageWidth * kDpi / 1000, kPageHeight * kDpi / 1000, kDpi);
    p.setUserScale(0, 0, kPageWidth, kPageHeight);
    return p;
}

void BM_LayOut(benchmark::State &state) {
    for (auto _ : state) layOut();
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LayOutAndDrawPage(benchmark::State &state) {
    devices::PictureBox &p = page();
    for (auto _ : state) {
        p.cls();
        drawPage(p);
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
    drawPage(page());
    const std::chrono::duration<double, std::milli> once = std::chrono::steady_clock::now() - start;
    std::printf("%d multi-format text objects laid out and drawn at %d DPI: %.1f ms\n", kObjects,
                kDpi, once.count());
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == u"--save")
        page().picture().save(QStringLiteral("bench_text_page.png"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
