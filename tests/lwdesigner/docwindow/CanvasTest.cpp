// The canvas: at full size it shows what the print path draws of the label at the screen's
// 96 DPI, and a repaint of update areas gives the pixels of a whole repaint while leaving the
// rest of the canvas as it was.
#include "DocWindowTestSupport.h"

#include "graphics/clsUpdateArea.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "platform/devices/PictureBox.h"
#include "print/engine/clsPrintEngine.h"

using namespace doctest;

namespace {
class Canvas : public DesignerFixture {};

TEST_F(Canvas, AtFullSizeShowsThePixelsThePrintPathDrawsOfTheLabel) {
    const auto sample = makeSampleLabel();
    frmOUDoc *window = openWindow(sample, 700, 500);
    ASSERT_NE(window, nullptr);
    window->centerViewArea(100);
    window->redisplayCanvas(100, true);
    const QImage canvas = window->picDoc->picture();
    const devices::Surface *surface = window->picDoc->surface();

    // The print path: the page (the label alone) drawn by the print engine at 96 DPI.
    auto page = std::make_shared<devices::PictureBox>(288, 192, 96);
    page->setUserScale(0, 0, 3000, 2000);
    clsPrintEngine engine;
    ASSERT_TRUE(
        engine.previewCurrentPage(page, window->getDocumentData(), nullptr, 0, 0, false, false));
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
        const QImage before = window->picDoc->picture();

        // The rectangle moves 200 mils right and down: its old and new places are repainted.
        const auto objects = window->getDocLayers()->getCurrentLayer()->getObjects();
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
        modDocumentRefresh::updateDocumentAreas(window, window->picDoc, area, false);
        const QImage partial = window->picDoc->picture();
        modDocumentRefresh::refreshDocumentWindow(window);
        const QImage whole = window->picDoc->picture();

        EXPECT_EQ(differingPixels(partial, whole, 0), 0);
        EXPECT_GT(differingPixels(before, partial, 0), 1000) << "the rectangle moved on screen";
        // Outside the repainted tiles (grown by 50 mils) the canvas kept its pixels.
        const devices::Surface *surface = window->picDoc->surface();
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
        window->getDocumentData()->getDocumentHistory()->markSaved();
        window->subWindow()->close();
    }
}
} // namespace
