// The shape objects where the designer and the print engine spend time on them: hit tests of
// ellipses, pies and arcs (their regions are made for every test), a label of 40 shapes drawn
// at screen and printer resolution, and 1000 shape records written and read back.
#include "document/clsObject.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsGradientProperties.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsEllipse.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/devices/PictureBox.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <vector>

namespace {
void registerClasses() {
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
}

// A 3 x 2 inch shape: 0 whole ellipse, 1 pie, 2 ring segment, 3 open arc.
clsEllipse ellipseOfKind(int kind) {
    clsEllipse e;
    e.reshape(0, 0, 3000, 2000);
    // Kinds 1 to 3 share a half turn from 300 to 120 degrees, so their start angle is larger than
    // their end angle; only the inner radius tells them apart.
    e.setArcStartAngle(kind == 0 ? 0 : 300);
    e.setArcEndAngle(kind == 0 ? 360 : 120);
    e.setInnerRadiusPercentage(kind == 2 ? 50 : kind == 3 ? 100 : 0);
    return e;
}

// Indexed by the kind number of ellipseOfKind: keep the order the same, and DenseRange within
// these four entries.
const char *const kKinds[] = {"ellipse", "pie", "ring segment", "open arc"};

void EllipseHitTest(benchmark::State &state) {
    clsEllipse e = ellipseOfKind(int(state.range(0)));
    int32_t x = 0, hits = 0;
    for (auto _ : state) {
        hits += e.isPointOnObject(x, 1000);
        // The point walks along the middle of the 2000-high shape and wraps at its width: after x
        // = 2997 comes 34. As 37 and 3000 share no factor, 3000 iterations visit each x from 0 to
        // 2999 once.
        x = (x + 37) % 3000;
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(kKinds[state.range(0)]);
}
BENCHMARK(EllipseHitTest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

std::vector<std::shared_ptr<clsObject>> labelShapes() {
    std::vector<std::shared_ptr<clsObject>> shapes;
    for (int i = 0; i < 10; ++i) {
        // Five columns and two rows of cells: i = 7 gives x = 1660, y = 1400. The last ellipse
        // ends at 3820 by 2600, inside the 4000 by 3000 scale that DrawLabel sets.
        const int32_t x = 100 + (i % 5) * 780, y = 100 + (i / 5) * 1300;
        clsRectangle r;
        r.reshape(x, y, 600, 500);
        r.setRDW(i % 2 ? 100 : 0);
        r.setRDH(i % 2 ? 100 : 0);
        // Fill style 1 goes to rectangles 0, 3, 6 and 9 and to ellipses 1, 4 and 7, so no round
        // gives it to both.
        r.getFillProperties()->setFillStyle(i % 3 == 0 ? 1 : 0);
        r.getFillProperties()->setFillPattern(i % 8);
        clsLine l;
        l.setX1(x);
        l.setY1(y + 550);
        l.setX2(x + 600);
        l.setY2(y + 650);
        l.getDrawProperties()->setDrawPattern(i % 5);
        clsEllipse e = ellipseOfKind(i % 4);
        e.reshape(x, y + 700, 600, 500);
        e.getFillProperties()->setFillStyle(i % 3 == 1 ? 1 : 0);
        clsEllipse pie = ellipseOfKind(1);
        // Covers the upper right part of the ellipse's box, so each round also has two overlapping
        // shapes.
        pie.reshape(x + 300, y + 700, 300, 300);
        // The number is the type passed to setObjectData and must fit the object's class: both
        // ellipses use 2. The pointers are good only until the round ends, while the holders live
        // on in the returned vector.
        const std::pair<int32_t, const ILabelObject *> made[] = {
            {1, &r}, {0, &l}, {2, &e}, {2, &pie}};
        for (const auto &[type, object] : made) {
            auto holder = std::make_shared<clsObject>();
            holder->setObjectData(type, object);
            shapes.push_back(holder);
        }
    }
    return shapes;
}

void DrawLabel(benchmark::State &state) {
    const int dpi = int(state.range(0));
    const auto shapes = labelShapes();
    auto picture = std::make_shared<devices::PictureBox>(4 * dpi, 3 * dpi, dpi);
    // The scale stays at 1000 units an inch whatever the resolution, so the same shapes fill 384 x
    // 288 pixels at 96 DPI and 1200 x 900 at 300 DPI.
    picture->setUserScale(0, 0, 4000, 3000);
    clsDrawContext context;
    context.getDeviceInfo()->setDrawDevice(0, picture);
    for (auto _ : state) {
        // Clearing is part of the measured time; without it each iteration would draw over the
        // picture of the one before.
        picture->cls();
        for (const auto &shape : shapes) shape->draw(&context);
    }
    state.SetLabel(std::to_string(shapes.size()) + " shapes at " + std::to_string(dpi) + " DPI");
}
BENCHMARK(DrawLabel)->Arg(96)->Arg(300)->Unit(benchmark::kMillisecond);

void Records(benchmark::State &state) {
    const auto shapes = labelShapes();
    qsizetype characters = 0;
    for (auto _ : state)
        for (int round = 0; round < 25; ++round)
            for (const auto &shape : shapes) {
                const QString text = shape->writeObject();
                clsObject copy;
                copy.readObject(text);
                characters += text.size();
            }
    benchmark::DoNotOptimize(characters);
    // 25 rounds of 40 shapes make 1000 records an iteration; the 25 must match the loop above.
    state.SetItemsProcessed(state.iterations() * 25 * qsizetype(shapes.size()));
    state.SetLabel("shape records written and read back");
}
BENCHMARK(Records)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    // Must come before the QGuiApplication, which chooses its platform plug-in while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
