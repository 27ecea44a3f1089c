// 10,000 primitives on a 300-DPI label picture, drawn through the drawing layer in mils and the
// same drawing done with plain QPainter calls, for each kind of primitive (lines, rectangle
// outlines, filled ellipses, filled rectangles, text) and for the mix; prints the time of each
// and the ratio of the layer to plain QPainter per kind.
#include "graphics/modGDI.h"
#include "graphics/modGraphics.h"
#include "platform/devices/PictureBox.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>

namespace {
// At this resolution the label is 1200 x 1800 pixels.
constexpr int kDpi = 300;
constexpr int kWidthMils = 4000, kHeightMils = 6000; // a 4 x 6 inch label
constexpr int kPrimitives = 10000;

// One primitive in mils. Both drawing functions read the same fields, so a new kind needs a case
// in each of them, a name in kKindNames and a higher kMix.
struct Item {
    int kind; // 0 line, 1 rectangle, 2 ellipse, 3 filled rectangle, 4 text
    int x1, y1, x2, y2;
    int width;
    uint32_t color;
};

const std::vector<Item> &items() {
    // Built on the first call and shared from then on. The fixed seed gives both sides the same
    // primitives in the same order, which the ratio depends on.
    static std::vector<Item> list = [] {
        std::mt19937 rng(12345);
        // The start points stay 500 mils short of the right and bottom edges and the size is at
        // most 500, so x2 reaches 4000 and y2 6000 at most: no corner lies outside the label.
        std::uniform_int_distribution<int> x(0, kWidthMils - 500), y(0, kHeightMils - 500),
            size(20, 500), kind(0, 4), width(1, 30);
        std::vector<Item> v;
        for (int i = 0; i < kPrimitives; ++i) {
            Item it;
            it.kind = kind(rng);
            it.x1 = x(rng);
            it.y1 = y(rng);
            it.x2 = it.x1 + size(rng);
            it.y2 = it.y1 + size(rng);
            it.width = width(rng);
            it.color = rng() & 0xFFFFFF;
            v.push_back(it);
        }
        return v;
    }();
    return list;
}

int px(int mils) {
    // Rounds to the nearest pixel, halves away from zero: 140 mils give 42 pixels, 5 mils (1.5
    // pixels) give 2, and 1 mil (0.3) gives 0.
    return int(std::lround(mils * kDpi / 1000.0));
}

const char *const kKindNames[] = {"lines", "rectangles", "ellipses", "filled rectangles", "text"};
// One past the last kind, so it matches no item and serves as the value that lets all of them
// through. It is also the upper end of the benchmark ranges.
constexpr int kMix = 5; // every kind, as the items come

void drawThroughLayer(devices::PictureBox &pic, int only) {
    for (const Item &it : items()) {
        if (only != kMix && it.kind != only) continue;
        switch (it.kind) {
        case 0:
            modGraphics::lbwDrawLine(&pic, it.x1, it.y1, it.x2, it.y2, 0, it.width, it.color, 256);
            break;
        case 1:
            modGraphics::lbwRectangle(&pic, it.x1, it.y1, it.x2, it.y2, 0, it.width, it.color, 1,
                                      0);
            break;
        case 2:
            modGraphics::lbwDrawEllipse(&pic, it.x1, it.y1, it.x2, it.y2, 0, it.width, it.color, 0,
                                        it.color, 0, 360, 0);
            break;
        case 3:
            modGraphics::lbwRectangle(&pic, it.x1, it.y1, it.x2, it.y2, 5, 0, 0, 0, it.color);
            break;
        default: {
            gdi::LogFont f;
            // In the GDI convention a negative height asks for the character height without the
            // internal leading, the counterpart of setPixelSize on the QPainter side.
            f.height = -pic.pixelHeight(140);
            f.faceName = QStringLiteral("Arial");
            modGDI::gdiTextOut(&pic.dc(), f, pic.pixelX(it.x1), pic.pixelY(it.y1), 0, 0,
                               QStringLiteral("Label 123"), 0, 0, 1, gdi::TRANSPARENT, it.color, 0);
        }
        }
    }
    // Ending the drawing belongs to the measured pass, as the end of the local QPainter does in
    // drawWithQPainter.
    pic.dc().end();
}

void drawWithQPainter(QImage &img, int only) {
    QPainter p(&img);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(px(140));
    p.setFont(font);
    for (const Item &it : items()) {
        if (only != kMix && it.kind != only) continue;
        // The colour keeps red in its lowest byte, so 0x0000FF is pure red. QColor takes the parts
        // in the order red, green, blue.
        const QColor c(it.color & 0xFF, (it.color >> 8) & 0xFF, (it.color >> 16) & 0xFF);
        const QRect r(QPoint(px(it.x1), px(it.y1)), QPoint(px(it.x2), px(it.y2)));
        switch (it.kind) {
        case 0: {
            // Thin lines round to 0 pixels, which Qt would take as a cosmetic pen; the lower bound
            // of 1 keeps a real width.
            QPen pen(c, std::max(1, px(it.width)), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            p.setPen(pen);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case 1:
            p.setPen(QPen(c, std::max(1, px(it.width))));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        case 2:
            p.setPen(QPen(c, std::max(1, px(it.width))));
            p.setBrush(c);
            p.drawEllipse(r);
            break;
        case 3:
            p.fillRect(r, c);
            break;
        default:
            p.setPen(c);
            // drawText with a point places the baseline there, so the text height is added to the
            // top: 42 pixels further down.
            p.drawText(QPoint(px(it.x1), px(it.y1) + px(140)), QStringLiteral("Label 123"));
        }
    }
}

void BM_Layer(benchmark::State &state) {
    devices::PictureBox pic(px(kWidthMils), px(kHeightMils), kDpi);
    // Makes the picture's units mils, so drawThroughLayer can pass the item coordinates unchanged.
    pic.setUserScale(0, 0, kWidthMils, kHeightMils);
    for (auto _ : state) drawThroughLayer(pic, int(state.range(0)));
}
BENCHMARK(BM_Layer)->DenseRange(0, kMix)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PlainQPainter(benchmark::State &state) {
    // The image is made and filled once, outside the timed loop; each pass paints over the one
    // before.
    QImage img(px(kWidthMils), px(kHeightMils), QImage::Format_RGB32);
    img.fill(Qt::white);
    for (auto _ : state) drawWithQPainter(img, int(state.range(0)));
}
BENCHMARK(BM_PlainQPainter)->DenseRange(0, kMix)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        // Stored under the full benchmark name, in the milliseconds set by Unit, before the normal
        // console output goes on.
        for (const Run &r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int kind = 0; kind <= kMix; ++kind) {
        char layerName[64], plainName[64];
        // These strings must match the names the library builds, for example
        // "BM_Layer/0/min_time:1.000". If MinTime or the function name changes, they have to
        // change too.
        std::snprintf(layerName, sizeof layerName, "BM_Layer/%d/min_time:1.000", kind);
        std::snprintf(plainName, sizeof plainName, "BM_PlainQPainter/%d/min_time:1.000", kind);
        const double layer = reporter.times[layerName];
        const double plain = reporter.times[plainName];
        // A benchmark left out by a filter has no entry, and the lookup gives 0, so its line is
        // skipped and nothing is divided by 0.
        if (layer > 0 && plain > 0)
            std::printf("%-18s layer %8.2f ms, plain QPainter %8.2f ms, ratio %.3f\n",
                        kind == kMix ? "mixed" : kKindNames[kind], layer, plain, layer / plain);
    }
    benchmark::Shutdown();
    return 0;
}
