// The canvas repaint of the designer: a label of 500 objects (texts, rectangles, ellipses,
// lines and Code 128 symbols) painted on a 1920 x 1080 canvas at 100 % and at 400 %, the whole
// canvas and the update area of one object, through the repaint the document window uses
// (hatched canvas, shadow, white face and grid, the objects through the draw context that
// prints, the page outline). Prints the median and the fastest of the repetitions.
//
//   build/release/bin/bench_canvas [repetitions]   (default 40)
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "graphics/clsFillProperties.h"
#include "graphics/clsUpdateArea.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "objects/clsEllipse.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "platform/devices/PictureBox.h"
#include "samples/modSampleDocuments.h"
#include "startup/modStartup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kWidthPx = 1920, kHeightPx = 1080;
// The label fills the canvas at 100 %: 1920 x 1080 pixels are 20 x 11.25 inches.
constexpr int32_t kLabelWidth = 20000, kLabelHeight = 11250;
constexpr int kColumns = 25, kRows = 20; // 500 cells of 800 x 562 mils

void addToBottom(clsDocument &document, clsObjectPtr holder) {
    document.getDesigns()
        ->getCurrentDesign()
        ->getCurrentLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(holder);
}

std::shared_ptr<clsDocument> makeLabel() {
    auto document = modSampleDocuments::makeDocument(
        modSampleDocuments::singleLabel(kLabelWidth, kLabelHeight), QString());
    const int32_t cellWidth = kLabelWidth / kColumns, cellHeight = kLabelHeight / kRows;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int32_t left = (i % kColumns) * cellWidth + 40,
                      top = (i / kColumns) * cellHeight + 40;
        const int32_t width = cellWidth - 80, height = cellHeight - 80;
        switch (i % 5) {
        case 0:
            modSampleDocuments::addText(*document, QStringLiteral("Item %1").arg(i), 10, left, top,
                                        width, height);
            break;
        case 1: {
            auto holder = modClasses::createObject(1);
            auto *box = dynamic_cast<clsRectangle *>(holder->getObjectData().get());
            box->setLeft(left);
            box->setTop(top);
            box->setWidth(width);
            box->setHeight(height);
            box->getFillProperties()->setFillPattern(0);
            box->getFillProperties()->setFillColor(0x40A0E0);
            addToBottom(*document, holder);
            break;
        }
        case 2: {
            auto holder = modClasses::createObject(2);
            auto *oval = dynamic_cast<clsEllipse *>(holder->getObjectData().get());
            oval->setLeft(left);
            oval->setTop(top);
            oval->setWidth(width);
            oval->setHeight(height);
            addToBottom(*document, holder);
            break;
        }
        case 3: {
            auto holder = modClasses::createObject(0);
            auto *line = dynamic_cast<clsLine *>(holder->getObjectData().get());
            line->setX1(left);
            line->setY1(top);
            line->setX2(left + width);
            line->setY2(top + height);
            addToBottom(*document, holder);
            break;
        }
        default:
            modSampleDocuments::addCode128(*document,
                                           QStringLiteral("LW%1").arg(i, 4, 10, QLatin1Char('0')),
                                           QStringLiteral("LW0000"), left, top, height);
            break;
        }
    }
    return document;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char *what, double zoom, const std::vector<double> &ms) {
    std::printf("%-32s %5.0f %%  median %7.3f ms  fastest %7.3f ms\n", what, zoom, median(ms),
                *std::min_element(ms.begin(), ms.end()));
}
} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("LABELWRIGHT_HOME", home.path().toLocal8Bit());
    qputenv("CUPS_SERVER", "/nonexistent/labelwright-bench/cups.sock");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
    modStartup::prepareProcess({});
    modSampleDocuments::registerClasses();

    const auto document = makeLabel();
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getCurrentLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    std::printf("%d objects on a %d x %d canvas, %d repetitions\n", objects->getNumberOfObjects(),
                kWidthPx, kHeightPx, repetitions);
    auto canvas = std::make_shared<devices::PictureBox>(kWidthPx, kHeightPx, 96);
    canvas->setBackColor(0xC8C8C8);

    for (const double zoom : {100.0, 400.0}) {
        // The view at the zoom: 1920 pixels are 20,000 mils at 100 %; at 400 % a quarter of it,
        // about the label's centre.
        const double width = kWidthPx / 0.096 * 100 / zoom, height = kHeightPx / 0.096 * 100 / zoom;
        const double left = (kLabelWidth - width) / 2, top = (kLabelHeight - height) / 2;
        canvas->setUserScale(left, top, width, height);
        const clsBoundingBox view{int32_t(left), int32_t(top), int32_t(width), int32_t(height)};
        std::vector<double> whole;
        QElapsedTimer timer;
        for (int r = 0; r < repetitions + 2; ++r) {
            timer.start();
            modDocumentRefresh::paintDocumentAreas(document, canvas, nullptr);
            canvas->dc().end(); // the picture is complete, as the screen takes it
            const double ms = timer.nsecsElapsed() / 1e6;
            if (r >= 2) whole.push_back(ms);
        }
        report("full repaint", zoom, whole);
        // One object in the middle of the view (a text, a Code 128 symbol, a rectangle): its
        // update area, as an edit repaints it.
        for (const auto &[what, type] : {std::pair{"one-object repaint (text)", 5},
                                         std::pair{"one-object repaint (Code 128)", 7},
                                         std::pair{"one-object repaint (rectangle)", 1}}) {
            // The object of that kind nearest the middle of the view.
            clsObjectPtr object;
            double nearest = 1e18;
            for (int32_t p = 1; p <= objects->getNumberOfObjects(); ++p) {
                const auto candidate = objects->getObjectItem(p);
                if (candidate->getObjectType() != type) continue;
                const auto box = candidate->getBoundingBox();
                const double dx = box->getX() + box->getWidth() / 2.0 - kLabelWidth / 2.0;
                const double dy = box->getY() + box->getHeight() / 2.0 - kLabelHeight / 2.0;
                if (dx * dx + dy * dy < nearest) {
                    nearest = dx * dx + dy * dy;
                    object = candidate;
                }
            }
            std::vector<double> one;
            for (int r = 0; r < repetitions + 2; ++r) {
                auto area = std::make_shared<clsUpdateArea>();
                area->addTile(std::make_shared<clsBoundingBox>(*object->getUpdateArea()));
                timer.start();
                area->clipArea(view, 0, 1);
                modDocumentRefresh::paintDocumentAreas(document, canvas, area);
                canvas->dc().end();
                const double ms = timer.nsecsElapsed() / 1e6;
                if (r >= 2) one.push_back(ms);
            }
            report(what, zoom, one);
        }
    }
    return 0;
}
