// The canvas: at full size it shows what the print path draws of the label at the screen's
// 96 DPI, and a repaint of update areas gives the pixels of a whole repaint while leaving the
// rest of the canvas as it was.
#include "DocWindowTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "graphics/clsUpdateArea.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "platform/devices/PictureBox.h"
#include "print/engine/clsPrintEngine.h"

#include <QRectF>

using namespace doctest;

namespace {
class Canvas : public DesignerFixture {};

TEST_F(Canvas, AtFullSizeShowsThePixelsThePrintPathDrawsOfTheLabel) {
    const auto sample = makeSampleLabel();
    frmOUDoc *window = openWindow(sample, 700, 500);
    ASSERT_NE(window, nullptr);
    window->centerViewArea(100);
    window->redisplayCanvas(100, true);
    const QImage canvas = window->editor().picDoc->picture();
    const devices::Surface *surface = window->editor().picDoc->surface();

    // The print path: the page (the label alone) drawn by the print engine at 96 DPI, its
    // symbols shown as the document's printer prints them, as the canvas shows them.
    auto page = std::make_shared<devices::PictureBox>(288, 192, 96);
    page->setUserScale(0, 0, 3000, 2000);
    clsPrintEngine engine;
    {
        const modBarcode::PrintedLayoutScope printed(
            page.get(), window->document()->getPrinterSettings()->getPrintDPI());
        ASSERT_TRUE(
            engine.previewCurrentPage(page, window->document(), nullptr, 0, 0, false, false));
    }
    const QImage printed = page->picture();

    // Inside the label's frame (both draw an outline of their own on its edge).
    const int left = surface->pixelX(0), top = surface->pixelY(0);
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    const QRect inside(3, 3, 288 - 6, 192 - 6);
    const QImage shown = canvas.copy(inside.translated(left, top));
    const QImage expected = printed.copy(inside);
    ASSERT_GT(nonWhitePixels(expected), 8000) << "the sample draws text, shapes and symbols";
    const int differing = differingPixels(shown, expected);
    EXPECT_LE(differing, shown.width() * shown.height() / 500)
        << differing << " of " << shown.width() * shown.height() << " pixels differ";
    if (differing > shown.width() * shown.height() / 500) {
        shown.save(lwtest::homeDir() + "/canvas.png");
        expected.save(lwtest::homeDir() + "/printed.png");
    }
}

TEST_F(Canvas, RepaintingTheChangedAreasGivesTheWholeRepaintsPixelsAndTouchesNothingElse) {
    for (const double zoom : {100.0, 400.0}) {
        SCOPED_TRACE(zoom);
        const auto sample = makeSampleLabel();
        sample->getDocumentSettings()->getGridSettings()->setGridVisibility(true);
        frmOUDoc *window = openWindow(sample, 700, 500);
        ASSERT_NE(window, nullptr);
        window->setViewArea(zoom, 1000, 800);
        window->redisplayCanvas(zoom, true);
        const QImage before = window->editor().picDoc->picture();

        // The rectangle moves 200 mils right and down: its old and new places are repainted.
        const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        clsObjectPtr rectangle;
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i)
            if (objects->getObjectItem(i)->getObjectType() == 1)
                rectangle = objects->getObjectItem(i);
        ASSERT_TRUE(rectangle);
        const auto oldArea = rectangle->getUpdateArea();
        rectangle->move(200, 200);
        const auto newArea = rectangle->getUpdateArea();
        auto area = std::make_shared<clsUpdateArea>();
        area->addTile(std::make_shared<clsBoundingBox>(*oldArea));
        area->addTile(std::make_shared<clsBoundingBox>(*newArea));
        modDocumentRefresh::updateDocumentAreas(frmOUDoc::editorOf(window), window->editor().picDoc,
                                                area);
        const QImage partial = window->editor().picDoc->picture();
        modDocumentRefresh::refreshDocumentWindow(frmOUDoc::editorOf(window));
        const QImage whole = window->editor().picDoc->picture();

        EXPECT_EQ(differingPixels(partial, whole, 0), 0);
        EXPECT_GT(differingPixels(before, partial, 0), 1000) << "the rectangle moved on screen";
        // Outside the repainted tiles (grown by 50 mils) the canvas kept its pixels.
        const devices::Surface *surface = window->editor().picDoc->surface();
        QRegion repainted;
        for (const auto &tile : area->getTiles())
            repainted += QRect(
                QPoint(surface->pixelX(tile->getXMin()) - 1, surface->pixelY(tile->getYMin()) - 1),
                QPoint(surface->pixelX(tile->getXMax()) + 1, surface->pixelY(tile->getYMax()) + 1));
        int changedOutside = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (!repainted.contains(QPoint(x, y)) && before.pixel(x, y) != partial.pixel(x, y))
                    ++changedOutside;
        EXPECT_EQ(changedOutside, 0);
        window->document()->getDocumentHistory()->markSaved();
        window->subWindow()->close();
    }
}
} // namespace

namespace {
// A 4 x 3 inch label alone on its page with one symbol of the code type (its readable text
// shown) near the middle, given a quarter turn (0 to 3): 1700 x 900 mils, or as long as its data
// makes it (modules of the preferred bar width) and 380 mils high, as the samples' symbols.
std::shared_ptr<clsDocument> labelWithSymbol(int32_t codeType, const QString &data, int turns,
                                             bool fitted) {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 3000), QString());
    auto holder = modClasses::createObject(7);
    auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
    barcode->setCodeType(codeType);
    barcode->getVariableData()->setDataSource(clsVariableData::FixedSource);
    barcode->getVariableData()->setFixedInputData(data);
    barcode->fitSizeToData(data);
    barcode->getBarcodeProperties()->setAngle(90.0 * turns);
    const int32_t length = fitted ? barcode->getWidth() : 1700, across = fitted ? 380 : 900;
    barcode->modifyDisplayBounds(1000, 1000, turns % 2 ? across : length,
                                 turns % 2 ? length : across);
    addToFront(*document, holder);
    document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
    return document;
}

// The box in mils of the pixels darker than mid grey inside the rectangle (pixels), through
// the device's scale (x, y of a pixel edge); an empty box when there are none.
QRectF inkInMils(const QImage &picture, const QRect &inside,
                 const std::function<QPointF(int, int)> &milsOf) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (left > right) return {};
    return QRectF(milsOf(left, top), milsOf(right + 1, bottom + 1));
}
} // namespace

// Each symbol with its readable text is drawn on the canvas where a print puts it, at every zoom
// and quarter turn: inside its box, centred where the print is along the bars, and across them
// bars and text take the printed ink's place, the text scaled with the zoom. (Its length is the
// document's printer's, to the canvas pixel: the next test.)
TEST_F(Canvas, EachSymbolTakesOnTheCanvasThePlaceItsPrintTakes) {
    struct Symbol {
        const char *name;
        int32_t codeType;
        const char *data;
        bool fitted;
    };
    const Symbol kSymbols[] = {{"Code 128", 8, "LW-2026", false},
                               {"Code 128 as the sample's", 8, "(200) 555-1000", true},
                               {"UPC-A", 0, "03600029145", false},
                               {"Code 39 Full ASCII", 14, "Lw-39", false}};
    for (const Symbol &symbol : kSymbols)
        for (int turns = 0; turns < 4; ++turns) {
            auto document = labelWithSymbol(symbol.codeType, QString::fromUtf8(symbol.data), turns,
                                            symbol.fitted);
            const auto box = document->getDesigns()
                                 ->getCurrentDesign()
                                 ->getCurrentLayers()
                                 ->getCurrentLayer()
                                 ->getObjects()
                                 ->getObjectItem(1)
                                 ->getBoundingBox();
            // Printed at 600 DPI.
            auto page = std::make_shared<devices::PictureBox>(2400, 1800, 600);
            page->setUserScale(0, 0, 4000, 3000);
            clsPrintEngine engine;
            ASSERT_TRUE(engine.previewCurrentPage(page, document, nullptr, 0, 0, false, false));
            const QRectF printed =
                inkInMils(page->picture(), QRect(20, 20, 2400 - 40, 1800 - 40),
                          [&](int x, int y) { return QPointF(x / 0.6, y / 0.6); });
            ASSERT_FALSE(printed.isEmpty()) << symbol.name;
            for (const double zoom : {5.0, 25.0, 100.0, 244.0, 400.0}) {
                SCOPED_TRACE(std::string(symbol.name) + " turned " + std::to_string(turns * 90) +
                             " at " + std::to_string(zoom));
                frmOUDoc *window = openWindow(document, 900, 700);
                ASSERT_NE(window, nullptr);
                window->setViewArea(zoom, box->getX() + box->getWidth() / 2,
                                    box->getY() + box->getHeight() / 2);
                window->redisplayCanvas(zoom, true);
                const devices::Surface *canvas = window->editor().picDoc->surface();
                const double pixel = 100000.0 / (96 * zoom); // mils
                // The label's face, its outline left out.
                const QRect face = QRect(QPoint(canvas->pixelX(0) + 2, canvas->pixelY(0) + 2),
                                         QPoint(canvas->pixelX(4000) - 3, canvas->pixelY(3000) - 3))
                                       .intersected(window->editor().picDoc->rect());
                const QRectF shown =
                    inkInMils(window->editor().picDoc->picture(), face, [&](int x, int y) {
                        return window->editor().picDoc->toScale(QPointF(x, y));
                    });
                ASSERT_FALSE(shown.isEmpty());
                const double slack = 2 * pixel;
                EXPECT_GE(shown.left(), box->getX() - slack);
                EXPECT_GE(shown.top(), box->getY() - slack);
                EXPECT_LE(shown.right(), box->getX() + box->getWidth() + slack);
                EXPECT_LE(shown.bottom(), box->getY() + box->getHeight() + slack);
                // Along and across the bars: x and y, or y and x for a quarter turn.
                const bool upright = turns % 2 == 0;
                const auto lowAlong = [&](const QRectF &r) { return upright ? r.left() : r.top(); };
                const auto highAlong = [&](const QRectF &r) {
                    return upright ? r.right() : r.bottom();
                };
                const auto lowAcross = [&](const QRectF &r) {
                    return upright ? r.top() : r.left();
                };
                const auto highAcross = [&](const QRectF &r) {
                    return upright ? r.bottom() : r.right();
                };
                EXPECT_NEAR(lowAlong(shown) + highAlong(shown),
                            lowAlong(printed) + highAlong(printed), 2 * slack)
                    << "centred alike";
                // Within two canvas pixels: a readable text left at its printed points on a
                // zoomed canvas ends tens of mils short.
                EXPECT_NEAR(lowAcross(shown), lowAcross(printed), slack);
                EXPECT_NEAR(highAcross(shown), highAcross(printed), slack);
                window->document()->getDocumentHistory()->markSaved();
                window->subWindow()->close();
                QApplication::processEvents();
            }
        }
}

namespace {
// A 4 x 3 inch label alone on its page with one symbol at (1000, 1000), its box fitted to its
// data, given a quarter turn (0 to 3): a linear symbol (object type 7) without its readable text,
// or a 2D one (type 16).
std::shared_ptr<clsDocument> labelWithFittedSymbol(int32_t objectType, int32_t codeType,
                                                   const QString &data, int turns) {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 3000), QString());
    auto holder = modClasses::createObject(objectType);
    if (auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get())) {
        barcode->setCodeType(codeType);
        barcode->getVariableData()->setDataSource(clsVariableData::FixedSource);
        barcode->getVariableData()->setFixedInputData(data);
        barcode->fitSizeToData(data);
        barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
        barcode->getBarcodeProperties()->setAngle(90.0 * turns);
        const int32_t length = barcode->getWidth();
        barcode->modifyDisplayBounds(1000, 1000, turns % 2 ? 380 : length,
                                     turns % 2 ? length : 380);
    } else if (auto *symbol = dynamic_cast<clsBarcode2d *>(holder->getObjectData().get())) {
        symbol->setCodeType(codeType);
        symbol->getVariableData()->setDataSource(clsVariableData::FixedSource);
        symbol->getVariableData()->setFixedInputData(data);
        symbol->setAngle(90.0 * turns);
        symbol->setLeft(1000);
        symbol->setTop(1000);
        holder->setProperty(11, QVariant());
    }
    addToFront(*document, holder);
    document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
    return document;
}
} // namespace

// Every symbol on the canvas is as long and as high as the document's printer prints it, at every
// zoom from 25 to 400 %: laid out on the printer's whole dots and scaled, each edge of its ink lies
// within a canvas pixel of the printed ink's, whether its module is several canvas pixels or a
// fraction of one.
TEST_F(Canvas, EachSymbolShowsThePrintersLengthAndPlaceAtEveryZoom) {
    struct Symbol {
        const char *name;
        int32_t objectType, codeType;
        const char *data;
    };
    const Symbol kSymbols[] = {{"UPC-A", 7, 0, "03600029145"},
                               {"EAN-13", 7, 2, "590123412345"},
                               {"Code 39", 7, 5, "LW-39 CODE"},
                               {"ITF", 7, 10, "1234567890"},
                               {"Code 128", 7, 8, "LW-00001"},
                               {"Code 128 as the sample's", 7, 8, "(200) 555-1000"},
                               {"PDF417", 16, 0, "LW-00001 Labelwright"},
                               {"Data Matrix", 16, 1, "LW-00001 Labelwright"}};
    for (const Symbol &symbol : kSymbols)
        for (int turns = 0; turns < 2; ++turns) {
            auto document = labelWithFittedSymbol(symbol.objectType, symbol.codeType,
                                                  QString::fromUtf8(symbol.data), turns);
            // The document's own printer: the print's dots.
            const int dpi = document->getPrinterSettings()->getPrintDPI();
            ASSERT_GE(dpi, 96);
            auto page = std::make_shared<devices::PictureBox>(4 * dpi, 3 * dpi, dpi);
            page->setUserScale(0, 0, 4000, 3000);
            clsPrintEngine engine;
            ASSERT_TRUE(engine.previewCurrentPage(page, document, nullptr, 0, 0, false, false));
            const double dot = 1000.0 / dpi;
            const QRectF printed =
                inkInMils(page->picture(), QRect(20, 20, 4 * dpi - 40, 3 * dpi - 40),
                          [&](int x, int y) { return QPointF(x * dot, y * dot); });
            ASSERT_FALSE(printed.isEmpty()) << symbol.name;
            for (const double zoom : {25.0, 100.0, 244.0, 400.0}) {
                SCOPED_TRACE(std::string(symbol.name) + " turned " + std::to_string(turns * 90) +
                             " at " + std::to_string(zoom));
                frmOUDoc *window = openWindow(document, 900, 700);
                ASSERT_NE(window, nullptr);
                window->setViewArea(zoom, printed.center().x(), printed.center().y());
                window->redisplayCanvas(zoom, true);
                const devices::Surface *canvas = window->editor().picDoc->surface();
                const QRect face = QRect(QPoint(canvas->pixelX(0) + 2, canvas->pixelY(0) + 2),
                                         QPoint(canvas->pixelX(4000) - 3, canvas->pixelY(3000) - 3))
                                       .intersected(window->editor().picDoc->rect());
                const QRectF shown =
                    inkInMils(window->editor().picDoc->picture(), face, [&](int x, int y) {
                        return window->editor().picDoc->toScale(QPointF(x, y));
                    });
                ASSERT_FALSE(shown.isEmpty());
                const double pixel = 100000.0 / (96 * zoom); // mils
                EXPECT_NEAR(shown.left(), printed.left(), pixel);
                EXPECT_NEAR(shown.right(), printed.right(), pixel);
                EXPECT_NEAR(shown.top(), printed.top(), pixel);
                EXPECT_NEAR(shown.bottom(), printed.bottom(), pixel);
                window->document()->getDocumentHistory()->markSaved();
                window->subWindow()->close();
                QApplication::processEvents();
            }
        }
}
