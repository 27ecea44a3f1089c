// Canvas events of a document window: which mouse presses and releases reach the tools, the
// hidden-layer message, the zoom keys, and the zoom tool's click.
#include "DocWindowTestSupport.h"

#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modSelection.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace doctest;

namespace {
class CanvasEvents : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        window = openWindow(makeSampleLabel());
        ASSERT_NE(window, nullptr);
    }
    frmOUDoc *window = nullptr;
};

// The canvas hands a press and its release straight to the tool's handlers: what each tool does
// shows whether they were reached (the pointer selects the object clicked, the zoom tool steps
// the zoom, the colour picker takes the canvas's colour); a hidden layer lets only the zoom and
// the colour picker through, the others say why on the release.
TEST_F(CanvasEvents, PressesReachTheToolsOnAVisibleLayerAndZoomOrPickerAlsoOnAHiddenOne) {
    enum class Effect { Nothing, Selects, ZoomsIn, ZoomsOut, PicksBackground };
    struct Case {
        int tool;
        int button;
        bool layerVisible;
        Effect effect;
        const char *message; // shown on release; "" none
    };
    const QString selecting =
        QStringLiteral("Can not select any object because the active\r\nlayer is not visible.");
    const QString adding =
        QStringLiteral("Can not add object because the active\r\nlayer is not visible.");
    const Case kCases[] = {
        {1, 1, true, Effect::Selects, ""},
        {1, 2, true, Effect::Nothing, ""}, // the right button shows the context menu on release
        {6, 2, true, Effect::ZoomsOut, ""},
        {6, 1, false, Effect::ZoomsIn, ""},
        {7, 2, false, Effect::PicksBackground, ""},
        {1, 1, false, Effect::Nothing, "select"},
        {9, 1, false, Effect::Nothing, "add"},
        {3, 2, false, Effect::Nothing, "add"},
    };
    const auto layer = window->editor().getDocLayers()->getCurrentLayer();
    const auto preferences = modMisc::getPreferences();
    ASSERT_TRUE(preferences);
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", button " << c.button);
        messages->clear();
        layer->setVisible(true);
        modShellState::currentTool() = 1;
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        // The point: the middle of the layer's first object, in the middle of the view.
        const auto objects = layer->getObjects();
        ASSERT_GT(objects->getNumberOfObjects(), 0);
        const auto box = objects->getObjectItem(1)->getBoundingBox();
        const double x = box->getXMin() + (box->getXMax() - box->getXMin()) / 2.0;
        const double y = box->getYMin() + (box->getYMax() - box->getYMin()) / 2.0;
        window->setViewArea(100, x, y);
        window->redisplayCanvas(100, true);
        const int32_t count = objects->getNumberOfObjects();
        const double zoom = window->document()->getZoomValue();
        main->setBGColor(0x123456);
        layer->setVisible(c.layerVisible);
        modShellState::currentTool() = c.tool;
        // The context menu of a right release on a visible layer is closed at once.
        if (c.button == 2 && c.tool != 6 && c.tool != 7 && c.layerVisible)
            QTimer::singleShot(0, [this] { main->popupMenu()->close(); });
        window->picDoc_MouseDown(c.button, 0, x, y);
        window->picDoc_MouseUp(c.button, 0, x, y);
        EXPECT_EQ(window->editor().selectedCount(), c.effect == Effect::Selects ? 1 : 0);
        const double after = window->document()->getZoomValue();
        if (c.effect == Effect::ZoomsIn)
            EXPECT_GT(after, zoom);
        else if (c.effect == Effect::ZoomsOut)
            EXPECT_LT(after, zoom);
        else
            EXPECT_DOUBLE_EQ(after, zoom);
        EXPECT_EQ(preferences->getBackgroundColor() != 0x123456,
                  c.effect == Effect::PicksBackground);
        EXPECT_EQ(objects->getNumberOfObjects(), count);
        const QString expected = QString::fromLatin1(c.message) == "select" ? selecting
                                 : QString::fromLatin1(c.message) == "add"  ? adding
                                                                            : QString();
        if (expected.isEmpty()) {
            EXPECT_TRUE(messages->shown().empty());
        } else {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].text, expected);
        }
    }
    layer->setVisible(true);
    modShellState::currentTool() = 0;
}

TEST_F(CanvasEvents, CtrlPageDownZoomsInAndCtrlPageUpZoomsOutAboutTheViewsCentre) {
    window->setViewArea(100, 1500, 1000);
    window->redisplayCanvas(100, true);
    const auto centre = window->editor().getViewArea()->getCenterPoint();
    QTest::keyClick(window->editor().picDoc, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 125);
    EXPECT_NEAR(window->editor().getViewArea()->getCenterPoint()->getX(), centre->getX(), 1);
    QTest::keyClick(window->editor().picDoc, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 100);
    QTest::keyClick(window->editor().picDoc, Qt::Key_PageDown,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window->editor().picDoc, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 100) << "only Ctrl alone zooms";
    QTest::keyClick(window->editor().picDoc, Qt::Key_Plus,
                    Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 125);
}

TEST_F(CanvasEvents, TheZoomToolFitsADraggedBoxOrStepsAboutTheClickedPoint) {
    window->setViewArea(100, 1500, 1000);
    window->redisplayCanvas(100, true);
    // A click (no box): one step in about the point.
    window->editor().overlay().setAreaStartPoint(600, 400);
    window->editor().overlay().setAreaEndPoint(600, 400);
    window->applyZoomTool(600, 400, 1);
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 125);
    EXPECT_NEAR(window->editor().getViewArea()->getCenterPoint()->getX(), 600, 1);
    // The right button: one step out.
    window->applyZoomTool(700, 500, 2);
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 100);
    // A box: the view fits it, centred on it.
    window->editor().overlay().setAreaStartPoint(2000, 1000);
    window->editor().overlay().setAreaEndPoint(2400, 1300);
    window->applyZoomTool(2400, 1300, 1);
    EXPECT_DOUBLE_EQ(
        window->document()->getZoomValue(),
        window->editor().viewArea().fitToAreaZoom(*window->editor().overlay().getSelectionArea()));
    EXPECT_GT(window->document()->getZoomValue(), 300);
    EXPECT_NEAR(window->editor().getViewArea()->getCenterPoint()->getX(), 2200, 1);
    EXPECT_NEAR(window->editor().getViewArea()->getCenterPoint()->getY(), 1150, 1);
}
} // namespace
