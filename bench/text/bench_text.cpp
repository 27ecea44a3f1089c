// 1,000 text objects of mixed formats (straight at several angles, in boxes and on ellipses)
// laid out and drawn on a 300-DPI letter page through a print draw context, as the print run
// draws them; prints the time of one whole page and of the objects' layout passes alone.
#include "graphics/clsDrawContext.h"
#include "objects/clsText.h"
#include "platform/devices/PictureBox.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kDpi = 300;
constexpr int kPageWidth = 8500, kPageHeight = 11000; // mils
constexpr int kObjects = 1000;

// One run of the same format, for the peer that draws the runs with QTextLayout itself.
struct Run {
    QString text;
    bool bold = false, italic = false, underline = false, red = false, times = false;
    int halfPoints = 20;
};

// A few words in mixed fonts, sizes, styles and colours, as RTF and as the runs it holds.
QString mixedText(std::mt19937 &rng, std::vector<Run> &runs) {
    static const char *const kWords[] = {"Label",  "batch", "2024", "Lot", "expires", "net",
                                         "weight", "code",  "ship", "to",  "fragile", "ref"};
    static const char *const kFormats[] = {"\\b ",   "\\b0 ",  "\\i ",    "\\i0 ",
                                           "\\cf1 ", "\\cf0 ", "\\fs28 ", "\\fs20 ",
                                           "\\f1 ",  "\\f0 ",  "\\ul ",   "\\ulnone "};
    std::uniform_int_distribution<int> word(0, 11), format(0, 11), count(3, 9), lines(1, 2);
    QString body;
    Run state;
    for (int line = lines(rng); line > 0; --line) {
        for (int n = count(rng); n > 0; --n) {
            const int f = format(rng);
            const QLatin1String w(kWords[word(rng)]);
            body += QLatin1String(kFormats[f]) + w + u' ';
            switch (f) {
            case 0:
            case 1:
                state.bold = f == 0;
                break;
            case 2:
            case 3:
                state.italic = f == 2;
                break;
            case 4:
            case 5:
                state.red = f == 4;
                break;
            case 6:
            case 7:
                state.halfPoints = f == 6 ? 28 : 20;
                break;
            case 8:
            case 9:
                state.times = f == 8;
                break;
            default:
                state.underline = f == 10;
                break;
            }
            state.text = w + u' ';
            runs.push_back(state);
        }
        if (line > 1) {
            body += QStringLiteral("\\par ");
            runs.back().text.back() = QChar::LineSeparator;
        }
    }
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset0 Times "
                          "New Roman;}}{\\colortbl ;\\red200\\green0\\blue0;}\\f0\\fs20 ") +
           body + u'}';
}

// What the peer draws of an object: its runs in its box, turned by its angle.
struct PeerObject {
    std::vector<Run> runs;
    int style = 0;
    QRect box; // mils
    double angle = 0;
};

std::vector<PeerObject> &peerObjects() {
    static std::vector<PeerObject> list;
    return list;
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
        PeerObject peer;
        o->setTextRTF(mixedText(rng, peer.runs));
        const bool round = o->getTextStyle() == clsText::kCircular;
        o->getCircularTextProperties().setSymmetric(false);
        peer.box = QRect(x(rng), y(rng), round ? 1400 : 1800, round ? 1000 : 700);
        o->setCoordinates(peer.box.x(), peer.box.y(), peer.box.width(), peer.box.height());
        if (o->getTextStyle() == clsText::kTextBox)
            o->setAngle(angle(rng) % 2 * 90);
        else
            o->setAngle(round ? 150 : angle(rng) * 45);
        peer.style = o->getTextStyle();
        peer.angle = o->getAngle();
        peerObjects().push_back(std::move(peer));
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

// The peer: the same runs laid out with QTextLayout (fonts, sizes, styles, colours; box texts
// broken at the box's width) and drawn with QPainter on a page of the same size and resolution,
// one bit deep, turned by each object's angle; circular texts character by character along their
// ellipse.
QImage &peerPage() {
    static QImage image = [] {
        QImage page(kPageWidth * kDpi / 1000, kPageHeight * kDpi / 1000, QImage::Format_RGB32);
        // The page's resolution, which gives the runs' point sizes their pixels.
        page.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
        page.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
        return page;
    }();
    return image;
}

void drawPeerPage() {
    QImage &image = peerPage();
    image.fill(Qt::white);
    QPainter painter(&image);
    // One bit deep, as the objects draw on a picture.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const double scale = kDpi / 1000.0; // pixels a mil
    for (const PeerObject &o : peerObjects()) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const Run &run : o.runs) {
            QTextCharFormat f;
            f.setFontFamilies(
                {run.times ? QStringLiteral("Times New Roman") : QStringLiteral("Arial")});
            f.setFontPointSize(run.halfPoints / 2.0);
            f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run.italic);
            f.setFontUnderline(run.underline);
            f.setForeground(run.red ? QColor(200, 0, 0) : QColor(Qt::black));
            formats.append({int(text.size()), int(run.text.size()), f});
            text += run.text;
        }
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        QTextLayout layout(text, font, &image);
        layout.setFormats(formats);
        const double width = o.box.width() * scale;
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(o.style == clsText::kTextBox ? width : 1e6);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        painter.save();
        const QPointF centre = QRectF(o.box).center() * scale;
        painter.translate(centre);
        painter.rotate(-o.angle);
        if (o.style != clsText::kCircular) {
            layout.draw(&painter, QPointF(-layout.boundingRect().width() / 2, -y / 2));
        } else {
            // Along the upper half of the ellipse, each character turned to its tangent.
            const double rx = o.box.width() * scale / 2, ry = o.box.height() * scale / 2;
            for (const QGlyphRun &glyphs : layout.glyphRuns()) {
                const QList<QPointF> positions = glyphs.positions();
                const QList<quint32> indexes = glyphs.glyphIndexes();
                painter.setPen(Qt::black);
                for (qsizetype g = 0; g < indexes.size(); ++g) {
                    const double along = positions[g].x();
                    const double t = M_PI - along / std::max(1.0, (rx + ry) / 2);
                    painter.save();
                    painter.translate(rx * std::cos(t), -ry * std::sin(t));
                    painter.rotate(90 - t * 180 / M_PI);
                    QGlyphRun one;
                    one.setRawFont(glyphs.rawFont());
                    one.setGlyphIndexes({indexes[g]});
                    one.setPositions({QPointF(0, 0)});
                    painter.drawGlyphRun(QPointF(0, 0), one);
                    painter.restore();
                }
            }
        }
        painter.restore();
    }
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

void BM_PeerQTextLayoutPage(benchmark::State &state) {
    for (auto _ : state) drawPeerPage();
}
BENCHMARK(BM_PeerQTextLayoutPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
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
    const auto peerStart = std::chrono::steady_clock::now();
    drawPeerPage();
    const std::chrono::duration<double, std::milli> peer =
        std::chrono::steady_clock::now() - peerStart;
    std::printf("%d multi-format text objects laid out and drawn at %d DPI: %.1f ms; the same "
                "runs with QTextLayout and QPainter: %.1f ms (ratio %.2f)\n",
                kObjects, kDpi, once.count(), peer.count(), once.count() / peer.count());
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == u"--save") {
        page()->picture().save(QStringLiteral("bench_text_page.png"));
        peerPage().save(QStringLiteral("bench_text_peer.png"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
