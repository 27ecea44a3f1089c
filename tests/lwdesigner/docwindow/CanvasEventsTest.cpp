// Canvas events of a document window: which mouse presses and releases reach the tools, the
// hidden-layer message, the zoom keys, and the zoom tool's click.
#include "DocWindowTestSupport.h"

#include "lwdesigner/docwindow/CanvasTools.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace doctest;

namespace {
// Records what the window hands on, as "down:button:tool".
class RecordingTools : public ICanvasToolProcessing {
public:
    QStringList calls;
    void processMouseDown(frmOUDoc &, DragBounds &, int button, int, double, double, int tool,
                          int phase) override {
        calls.append(QStringLiteral("down:%1:%2:%3").arg(button).arg(tool).arg(phase));
    }
    void processMouseUp(frmOUDoc &, DragBounds &, int button, int, double, double, int tool,
                        int phase) override {
        calls.append(QStringLiteral("up:%1:%2:%3").arg(button).arg(tool).arg(phase));
    }
};

class CanvasEvents : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        tools = std::make_shared<RecordingTools>();
        modCanvasTools::setProcessing(tools);
        window = openWindow(makeSampleLabel());
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        modCanvasTools::setProcessing(nullptr);
        DesignerFixture::TearDown();
    }
    std::shared_ptr<RecordingTools> tools;
    frmOUDoc *window = nullptr;
};

TEST_F(CanvasEvents, PressesReachTheToolsOnAVisibleLayerAndZoomOrPickerAlsoOnAHiddenOne) {
    struct Case {
        int tool;
        int button;
        bool layerVisible;
        QStringList calls;
        const char *message; // shown on release; "" none
    };
    const QString selecting =
        QStringLiteral("Can not select any object because the active\r\nlayer is not visible.");
    const QString adding =
        QStringLiteral("Can not add object because the active\r\nlayer is not visible.");
    const Case kCases[] = {
        {1, 1, true, {"down:1:1:0", "up:1:1:2"}, ""},
        {1, 2, true, {}, ""}, // the right button shows the context menu on release
        {6, 2, true, {"down:2:6:0", "up:2:6:2"}, ""},
        {6, 1, false, {"down:1:6:0", "up:1:6:2"}, ""},
        {7, 2, false, {"down:2:7:0", "up:2:7:2"}, ""},
        {1, 1, false, {}, "select"},
        {9, 1, false, {}, "add"},
        {3, 2, false, {}, "add"},
    };
    const auto layer = window->getDocLayers()->getCurrentLayer();
    for (const Case &c : kCases) {
        tools->calls.clear();
        messages->clear();
        layer->setVisible(c.layerVisible);
        modShellState::currentTool() = c.tool;
        // The context menu of a right release on a visible layer is closed at once.
        if (c.button == 2 && c.tool != 6 && c.tool != 7 && c.layerVisible)
            QTimer::singleShot(0, [this] { main->popupMenus->close(); });
        window->picDoc_MouseDown(c.button, 0, 500, 500);
        window->picDoc_MouseUp(c.button, 0, 500, 500);
        EXPECT_EQ(tools->calls, c.calls) << c.tool << "/" << c.button;
        const QString expected = QString::fromLatin1(c.message) == "select" ? selecting
                                 : QString::fromLatin1(c.message) == "add"  ? adding
                                                                            : QString();
        if (expected.isEmpty()) {
            EXPECT_TRUE(messages->shown().empty()) << c.tool;
        } else {
            ASSERT_EQ(messages->shown().size(), 1u) << c.tool;
            EXPECT_EQ(messages->shown()[0].text, expected);
        }
    }
    modShellState::currentTool() = 0;
}

TEST_F(CanvasEvents, CtrlPageDownZoomsInAndCtrlPageUpZoomsOutAboutTheViewsCentre) {
    window->setViewArea(100, 1500, 1000);
    window->redisplayCanvas(100, true);
    const auto centre = window->getViewArea()->getCenterPoint();
    QTest::keyClick(window->picDoc, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), 125);
    EXPECT_NEAR(window->getViewArea()->getCenterPoint()->getX(), centre->getX(), 1);
    QTest::keyClick(window->picDoc, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), 100);
    QTest::keyClick(window->picDoc, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window->picDoc, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), 100) << "only Ctrl alone zooms";
    QTest::keyClick(window->picDoc, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), 125);
}

TEST_F(CanvasEvents, TheZoomToolFitsADraggedBoxOrStepsAboutTheClickedPoint) {
    window->setViewArea(100, 1500, 1000);
    window->redisplayCanvas(100, true);
    // A click (no box): one step in about the point.
    window->setAreaStartPoint(600, 400);
    window->setAreaEndPoint(600, 400);
    modDocumentRefresh::applyZoomTool(window, 600, 400, 1, 0);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), 125);
    EXPECT_NEAR(window->getViewArea()->getCenterPoint()->getX(), 600, 1);
    // The right button: one step out.
    modDocumentRefresh::applyZoomTool(window, 700, 500, 2, 0);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), 100);
    // A box: the view fits it, centred on it.
    window->setAreaStartPoint(2000, 1000);
    window->setAreaEndPoint(2400, 1300);
    modDocumentRefresh::applyZoomTool(window, 2400, 1300, 1, 0);
    EXPECT_DOUBLE_EQ(window->getDocumentData()->getZoomValue(), window->getFitToAreaZoom());
    EXPECT_GT(window->getDocumentData()->getZoomValue(), 300);
    EXPECT_NEAR(window->getViewArea()->getCenterPoint()->getX(), 2200, 1);
    EXPECT_NEAR(window->getViewArea()->getCenterPoint()->getY(), 1150, 1);
}
} // namespace
