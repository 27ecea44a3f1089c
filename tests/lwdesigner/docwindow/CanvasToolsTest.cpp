// The canvas tools driven through the canvas's own mouse and key events: each drawing tool
// draws its object as one undoable addition; click, Shift-click, Ctrl-click and the marquee
// select as the touch and toggle rules say; a mouse drag, a grip resize and a held arrow key
// are one undo record each and none when nothing moved; Lock Objects holds the objects for the
// mouse and the keys; the colour picker reads the canvas; the double-click's property dialog
// records Apply followed by Cancel.
#include "DocWindowTestSupport.h"

#include "barcode/object/clsBarcode.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "foundation/clsPreferences.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modCursorCapture.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/docwindow/modDrawingGeometry.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "objects/clsLine.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>

using namespace doctest;

namespace {
class CanvasTools : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        main->show();
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(3000, 2000), QString());
        document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
        // Front to back: rectangle A, rectangle B, ellipse E.
        addRectangle(*document, 300, 300, 800, 400, 0x3080E0);
        addRectangle(*document, 1500, 300, 800, 400, 0x20A040);
        auto ellipse = modClasses::createObject(2);
        auto *oval = dynamic_cast<clsEllipse *>(ellipse->getObjectData().get());
        oval->setLeft(300);
        oval->setTop(1000);
        oval->setWidth(1000);
        oval->setHeight(800);
        addToFront(*document, ellipse);
        window = openWindow(document, 900, 700);
        ASSERT_NE(window, nullptr);
        window->centerViewArea(200);
        window->redisplayCanvas(200, true);
        modShellState::currentTool() = 1;
        window->document()->getDocumentHistory()->markSaved();
    }

    static void addRectangle(clsDocument &document, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t colour) {
        auto rectangle = modClasses::createObject(1);
        auto *box = dynamic_cast<clsRectangle *>(rectangle->getObjectData().get());
        box->setLeft(x);
        box->setTop(y);
        box->setWidth(w);
        box->setHeight(h);
        box->getFillProperties()->setFillPattern(0);
        box->getFillProperties()->setFillColor(colour);
        addToFront(document, rectangle);
    }

    std::shared_ptr<clsCollObj> objects() const {
        return window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    }
    clsObjectPtr object(int32_t position) const { return objects()->getObjectItem(position); }
    clsBoundingBox box(int32_t position) const { return *object(position)->getBoundingBox(); }
    int records() const {
        return window->document()->getDocumentHistory()->getBackwardHistoryCount();
    }
    int lastRecordType() const {
        return window->document()->getDocumentHistory()->getPreviousOperationType();
    }
    QStringList selectedNames() const {
        QStringList names;
        const auto selection = window->editor().getSelectedObjects();
        for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i)
            names << selection->getObjectItem(i)->getObjectName();
        return names;
    }
    QString name(int32_t position) const { return object(position)->getObjectName(); }

    // The canvas pixel of a point in mils, and the whole mils the canvas reports for a pixel.
    QPoint at(double x, double y) const {
        const devices::Surface *canvas = window->editor().picDoc->surface();
        return {canvas->pixelX(x), canvas->pixelY(y)};
    }
    QPoint milsOf(QPoint pixel) const {
        const QPointF scale = window->editor().picDoc->toScale(QPointF(pixel));
        return {vb::cLng(double(float(scale.x()))), vb::cLng(double(float(scale.y())))};
    }

    void mouse(QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(pixel),
                          window->editor().picDoc->mapToGlobal(QPointF(pixel)), button, held, keys);
        QApplication::sendEvent(window->editor().picDoc, &event);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier,
              Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, from, button, button, keys);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, button, keys);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, keys);
    }
    void click(QPoint pixel, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        drag(pixel, pixel, keys);
    }
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers keys = Qt::NoModifier,
             bool repeat = false) {
        QKeyEvent event(type, code, keys, QString(), repeat);
        QApplication::sendEvent(window->editor().picDoc, &event);
    }
    // A key held through some repeats: X11's repeat sends release and press pairs flagged as
    // repeats before the real release.
    void holdKey(int code, int repeats, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        key(QEvent::KeyPress, code, keys);
        for (int i = 0; i < repeats; ++i) {
            key(QEvent::KeyRelease, code, keys, true);
            key(QEvent::KeyPress, code, keys, true);
        }
        key(QEvent::KeyRelease, code, keys);
    }
    QString layersWritten() const { return window->editor().getDocLayers()->writeObject(); }

    frmOUDoc *window = nullptr;
};

TEST_F(CanvasTools, EachDrawingToolAddsItsObjectAsOneAdditionAndStaysChosen) {
    struct Case {
        int tool;
        int32_t type;
        QPoint from, to; // mils
        int32_t minWidth, minHeight;
    };
    const Case kCases[] = {
        {2, 0, {400, 1900}, {1400, 1850}, 0, 0},
        {3, 1, {1500, 1000}, {2400, 1600}, 0, 0},
        {4, 2, {1500, 1000}, {2400, 1600}, 0, 0},
        {9, 5, {2400, 1000}, {2500, 1100}, 500, 500},
        {11, 7, {2000, 900}, {2300, 1700}, 1000, 500},
        {12, 16, {1400, 900}, {2600, 1100}, 1000, 500},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.tool);
        modShellState::currentTool() = c.tool;
        const int before = records();
        const int32_t count = objects()->getNumberOfObjects();
        const QPoint from = at(c.from.x(), c.from.y()), to = at(c.to.x(), c.to.y());
        drag(from, to);
        ASSERT_EQ(objects()->getNumberOfObjects(), count + 1);
        EXPECT_EQ(records(), before + 1);
        EXPECT_EQ(lastRecordType(), 5); // AddObject
        const auto added = object(1);
        EXPECT_EQ(added->getObjectType(), c.type);
        EXPECT_FALSE(added->isSelected());
        EXPECT_EQ(modShellState::currentTool(), c.tool);
        EXPECT_FALSE(window->editor().overlay().shpDoc().visible);
        EXPECT_FALSE(window->editor().overlay().linDoc().visible);
        const QPoint a = milsOf(from), b = milsOf(to);
        if (c.type == 0) {
            const auto *line = dynamic_cast<clsLine *>(added->getObjectData().get());
            EXPECT_EQ(QPoint(line->getX1(), line->getY1()), a);
            EXPECT_EQ(QPoint(line->getX2(), line->getY2()), b);
        } else if (c.minWidth > 0) {
            // Texts and symbols lay themselves out in the box they are given: at its corner,
            // at least as large as the smallest box of their kind.
            const auto drawn = *added->getBoundingBox();
            EXPECT_EQ(drawn.getX(), std::min(a.x(), b.x()));
            EXPECT_EQ(drawn.getY(), std::min(a.y(), b.y()));
            if (c.type != 5) {
                EXPECT_GE(drawn.getWidth(), std::max(std::abs(a.x() - b.x()), c.minWidth));
                EXPECT_GE(drawn.getHeight(), c.minHeight);
            }
        } else {
            const auto drawn = *added->getBoundingBox();
            EXPECT_EQ(drawn.getX(), std::min(a.x(), b.x()));
            EXPECT_EQ(drawn.getY(), std::min(a.y(), b.y()));
            EXPECT_EQ(drawn.getWidth(), std::max(std::abs(a.x() - b.x()), c.minWidth));
            EXPECT_EQ(drawn.getHeight(), std::max(std::abs(a.y() - b.y()), c.minHeight));
        }
    }
}

// Texts and symbols lay themselves out in their box when they are first drawn. Undo then redo of
// a drawn object gives back the document as it was saved right after the drawing, though nothing
// draws the object again in between (as while the window shows the other side of the label).
TEST_F(CanvasTools, RedoOfADrawnObjectGivesBackTheDocumentAsSavedAfterTheDrawing) {
    const auto saved = [this] {
        clsLBWFile writer;
        auto document = window->document();
        writer.setDocumentData(document);
        return writer.writeObject();
    };
    const auto history = window->document()->getDocumentHistory();
    for (const int tool : {3, 9, 11, 12}) {
        SCOPED_TRACE(tool);
        modShellState::currentTool() = tool;
        drag(at(1500, 900), at(2400, 1700));
        ASSERT_EQ(lastRecordType(), 5); // AddObject
        const QString drawn = saved();
        history->undoLastOperation();
        EXPECT_NE(saved(), drawn);
        history->redoLastUndo();
        EXPECT_EQ(saved(), drawn);
    }
}

TEST_F(CanvasTools, DrawnBoxesFillWithTheForegroundAndAClickWithoutMovingDrawsNoBox) {
    const auto preferences = modMisc::getPreferences();
    preferences->setForegroundColor(0x0000C0);
    preferences->setBackgroundColor(0xFFFFFF);
    modShellState::currentTool() = 3;
    drag(at(1500, 1000), at(2400, 1600));
    const auto *drawn = dynamic_cast<clsRectangle *>(object(1)->getObjectData().get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->getFillProperties()->getFillColor(), 0x0000C0);
    EXPECT_EQ(drawn->getDrawProperties()->getDrawColor(), 0x0000C0);
    const int before = records();
    for (int tool : {3, 4}) {
        modShellState::currentTool() = tool;
        click(at(2000, 1500));
        EXPECT_EQ(records(), before) << tool;
        EXPECT_FALSE(window->editor().overlay().shpDoc().visible);
    }
    // The line tool's click is a line of no length at the point.
    modShellState::currentTool() = 2;
    click(at(2000, 1500));
    EXPECT_EQ(records(), before + 1);
    const auto *line = dynamic_cast<clsLine *>(object(1)->getObjectData().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getX1(), line->getX2());
    EXPECT_EQ(line->getY1(), line->getY2());
}

TEST_F(CanvasTools, ADrawnObjectTakesTheAreaOfTheLastMoveWithItsShiftAndCtrlRules) {
    // Shift snaps a line to the axis and makes a box square, Ctrl centres the box on the press;
    // the release's own point and keys are not looked at. Each is {x1, y1, x2, y2} of a line,
    // {x, y, width, height} of a box, from the press a and the last move b in mils.
    using Expected = std::array<int32_t, 4> (*)(QPoint a, QPoint b);
    struct Case {
        int tool;
        Qt::KeyboardModifiers keys;
        QPoint from, to, release;
        Expected expected;
    };
    const Case kCases[] = {
        {2,
         Qt::ShiftModifier,
         {400, 1900},
         {1400, 1800},
         {1000, 1300},
         [](QPoint a, QPoint b) {
             return std::array<int32_t, 4>{a.x(), a.y(), b.x(), a.y()};
         }},
        {3,
         Qt::ShiftModifier,
         {1500, 1000},
         {2400, 1600},
         {2700, 1900},
         [](QPoint a, QPoint b) {
             const int32_t side = std::min(b.x() - a.x(), b.y() - a.y());
             return std::array<int32_t, 4>{a.x(), a.y(), side, side};
         }},
        {4,
         Qt::ControlModifier,
         {2000, 1200},
         {2300, 1400},
         {2600, 1900},
         [](QPoint a, QPoint b) {
             const int32_t dx = b.x() - a.x(), dy = b.y() - a.y();
             return std::array<int32_t, 4>{a.x() - dx, a.y() - dy, 2 * dx, 2 * dy};
         }},
        {3,
         Qt::ShiftModifier | Qt::ControlModifier,
         {2000, 1200},
         {2300, 1400},
         {2900, 1300},
         [](QPoint a, QPoint b) {
             const int32_t side = 2 * std::min(b.x() - a.x(), b.y() - a.y());
             return std::array<int32_t, 4>{a.x() - side / 2, a.y() - side / 2, side, side};
         }},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.tool);
        modShellState::currentTool() = c.tool;
        const int32_t count = objects()->getNumberOfObjects();
        const QPoint from = at(c.from.x(), c.from.y()), to = at(c.to.x(), c.to.y());
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, c.keys);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton,
                  c.keys);
        mouse(QEvent::MouseButtonRelease, at(c.release.x(), c.release.y()), Qt::LeftButton,
              Qt::NoButton);
        ASSERT_EQ(objects()->getNumberOfObjects(), count + 1);
        const auto added = object(1);
        std::array<int32_t, 4> made{};
        if (const auto *line = dynamic_cast<clsLine *>(added->getObjectData().get())) {
            made = {line->getX1(), line->getY1(), line->getX2(), line->getY2()};
        } else {
            const auto drawn = *added->getBoundingBox();
            made = {drawn.getX(), drawn.getY(), drawn.getWidth(), drawn.getHeight()};
        }
        EXPECT_EQ(made, c.expected(milsOf(from), milsOf(to)));
    }
}

TEST_F(CanvasTools, ClicksSelectAloneOrToggleWithShiftOrCtrlAndMoveTheActiveObject) {
    click(at(700, 500)); // A
    EXPECT_EQ(selectedNames(), QStringList{name(1)});
    click(at(1900, 500), Qt::ShiftModifier); // B added
    EXPECT_EQ(selectedNames(), (QStringList{name(1), name(2)}));
    EXPECT_EQ(objects()->getActiveObject(), object(2));
    // A plain click on a selected object keeps the selection and makes it active.
    click(at(700, 500));
    EXPECT_EQ(selectedNames(), (QStringList{name(1), name(2)}));
    EXPECT_EQ(objects()->getActiveObject(), object(1));
    // Ctrl on the active one takes it out; the first still selected becomes active.
    click(at(700, 500), Qt::ControlModifier);
    EXPECT_EQ(selectedNames(), QStringList{name(2)});
    EXPECT_EQ(objects()->getActiveObject(), object(2));
    click(at(1900, 500), Qt::ControlModifier);
    EXPECT_TRUE(selectedNames().isEmpty());
    // A plain click on an unselected object selects it alone; no click moved anything.
    click(at(700, 500), Qt::ShiftModifier);
    click(at(1900, 500));
    EXPECT_EQ(selectedNames(), QStringList{name(2)});
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(window->editor().overlay().imgSelector()->loaded().size(), 8u);
}

TEST_F(CanvasTools, TheMarqueeTakesWhatItTouchesAndTogglesWithShiftOrCtrl) {
    // Only the left edge of B is touched; the corner of E's box is crossed, not the ellipse.
    drag(at(1200, 200), at(1510, 1050));
    EXPECT_EQ(selectedNames(), QStringList{name(2)});
    EXPECT_EQ(objects()->getActiveObject(), object(2));
    EXPECT_FALSE(window->editor().overlay().shpDoc().visible);
    // Shift toggles what it touches and keeps the rest: A in, B out.
    drag(at(200, 200), at(1600, 350), Qt::ShiftModifier);
    EXPECT_EQ(selectedNames(), QStringList{name(1)});
    // Shift and Ctrl together select without toggling; the active object is the front-most.
    drag(at(200, 200), at(1600, 1500), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selectedNames(), (QStringList{name(1), name(2), name(3)}));
    EXPECT_EQ(objects()->getActiveObject(), object(1));
    // Without keys, over empty canvas: nothing selected, no active object.
    drag(at(2500, 1000), at(2900, 1900));
    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_EQ(objects()->getActiveObject(), nullptr);
    EXPECT_EQ(records(), 0);
}

TEST_F(CanvasTools, AMouseDragIsOneRecordOfTheObjectOrTheLayerAndUndoRedoGiveTheSameBytes) {
    struct Case {
        bool both;
        int type;
    };
    for (const Case c : {Case{false, 7}, Case{true, 3}}) {
        SCOPED_TRACE(c.both);
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        // A point of A before and after the first move.
        click(at(900, 650));
        if (c.both) click(at(1900, 500), Qt::ShiftModifier);
        ASSERT_EQ(selectedNames().size(), c.both ? 2 : 1);
        const QString before = layersWritten();
        const clsBoundingBox a = box(1), b = box(2);
        const int count = records();
        const QPoint from = at(900, 650), to = at(1160, 980);
        drag(from, to);
        const QPoint moved = milsOf(to) - milsOf(from);
        ASSERT_NE(moved, QPoint());
        EXPECT_EQ(records(), count + 1);
        EXPECT_EQ(lastRecordType(), c.type);
        EXPECT_EQ(box(1).getX(), a.getX() + moved.x());
        EXPECT_EQ(box(1).getY(), a.getY() + moved.y());
        EXPECT_EQ(box(2).getX(), b.getX() + (c.both ? moved.x() : 0));
        EXPECT_FALSE(window->editor().overlay().selectionGhost().visible);
        EXPECT_EQ(window->editor().getDragState(), DragState::None);
        const QString after = layersWritten();
        window->document()->getDocumentHistory()->undoLastOperation();
        EXPECT_EQ(layersWritten(), before);
        window->document()->getDocumentHistory()->redoLastUndo();
        EXPECT_EQ(layersWritten(), after);
    }
    // Pressed and released without moving: nothing changes and nothing is recorded.
    const QString before = layersWritten();
    const int count = records();
    click(at(box(1).getX() + 100, box(1).getY() + 100));
    EXPECT_EQ(selectedNames(), (QStringList{name(1), name(2)}));
    EXPECT_EQ(records(), count);
    EXPECT_EQ(layersWritten(), before);
}

TEST_F(CanvasTools, AMoveDragKeepsThePointerInTheViewAndLetsItGoAfterwards) {
    click(at(700, 500));
    const clsBoundingBox a = box(1);
    const auto view = window->editor().getViewArea();
    const QPoint from = at(700, 500);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(modCursorCapture::getClipRect().has_value());
    mouse(QEvent::MouseMove, QPoint(-400, -300), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(-400, -300), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(modCursorCapture::getClipRect().has_value());
    EXPECT_EQ(records(), 1);
    // The drag ended where the pointer was held: at the view's top-left corner, within a pixel.
    const QPoint start = milsOf(from);
    EXPECT_NEAR(box(1).getX() - a.getX(), view->getX() - start.x(), 6);
    EXPECT_NEAR(box(1).getY() - a.getY(), view->getY() - start.y(), 6);
}

TEST_F(CanvasTools, TheZoomToolZoomsInOnItsBoxAndOutOnARightClick) {
    modShellState::currentTool() = 6;
    const double zoom = window->document()->getZoomValue();
    drag(at(300, 300), at(1100, 700));
    EXPECT_GT(window->document()->getZoomValue(), zoom);
    EXPECT_FALSE(window->editor().overlay().shpDoc().visible);
    const double zoomed = window->document()->getZoomValue();
    mouse(QEvent::MouseButtonPress, at(700, 500), Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(window->editor().overlay().shpDoc().visible); // no zoom box for the right button
    mouse(QEvent::MouseButtonRelease, at(700, 500), Qt::RightButton, Qt::NoButton);
    EXPECT_LT(window->document()->getZoomValue(), zoomed);
    EXPECT_EQ(records(), 0);
}

// The zoom tool's box is a drag like the marquee: Esc takes it away and its release zooms nothing.
TEST_F(CanvasTools, EscDuringTheZoomToolsBoxTakesItAwayAndTheReleaseZoomsNothing) {
    modShellState::currentTool() = 6;
    const double zoom = window->document()->getZoomValue();
    mouse(QEvent::MouseButtonPress, at(300, 300), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at(1100, 700), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(window->editor().overlay().shpDoc().visible);
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(window->editor().overlay().shpDoc().visible);
    mouse(QEvent::MouseMove, at(1300, 900), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(window->editor().overlay().shpDoc().visible) << "the box does not come back";
    mouse(QEvent::MouseButtonRelease, at(1300, 900), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->document()->getZoomValue(), zoom);
}

TEST_F(CanvasTools, GripResizesFollowTheConstraintMasks) {
    struct Case {
        Qt::KeyboardModifiers keys;
        int mask;
    };
    const Case kCases[] = {{Qt::NoModifier, 0},
                           {Qt::ShiftModifier, 1},
                           {Qt::ControlModifier, 2},
                           {Qt::ShiftModifier | Qt::ControlModifier, 3}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mask);
        auto *shape = dynamic_cast<clsRectangle *>(object(1)->getObjectData().get());
        shape->setLeft(300);
        shape->setTop(300);
        shape->setWidth(800);
        shape->setHeight(400);
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        click(at(700, 500));
        ASSERT_EQ(selectedNames(), QStringList{name(1)});
        const clsBoundingBox old = box(1);
        // The bottom-right grip (5), pulled right and down.
        const QPoint grip = at(old.getXMax(), old.getYMax());
        const QPoint to = grip + QPoint(30, 10);
        const int count = records();
        drag(grip, to, c.keys);
        const QPoint d = milsOf(to) - milsOf(grip);
        EXPECT_EQ(records(), count + 1);
        EXPECT_EQ(lastRecordType(), 7);
        const clsBoundingBox now = box(1);
        EXPECT_GT(now.getWidth(), old.getWidth());
        const double oldCx = old.getX() + old.getWidth() / 2.0;
        const double oldCy = old.getY() + old.getHeight() / 2.0;
        const double cx = now.getX() + now.getWidth() / 2.0;
        const double cy = now.getY() + now.getHeight() / 2.0;
        switch (c.mask) {
        case 0: // the dragged corner follows, the opposite corner stays
            EXPECT_EQ(now.getX(), old.getX());
            EXPECT_EQ(now.getY(), old.getY());
            // The drag starts at the grip's centre, within a pixel of the press.
            EXPECT_NEAR(now.getWidth(), old.getWidth() + d.x(), 6);
            EXPECT_NEAR(now.getHeight(), old.getHeight() + d.y(), 6);
            EXPECT_NE(double(now.getWidth()) / now.getHeight(), 2.0);
            break;
        case 1: // proportions kept about the anchored top-left corner
            EXPECT_EQ(now.getX(), old.getX());
            EXPECT_EQ(now.getY(), old.getY());
            EXPECT_NEAR(double(now.getWidth()) / now.getHeight(), 2.0, 0.01);
            break;
        case 2: // the centre kept
            EXPECT_NEAR(cx, oldCx, 1.0);
            EXPECT_NEAR(cy, oldCy, 1.0);
            EXPECT_NE(double(now.getWidth()) / now.getHeight(), 2.0);
            break;
        case 3: // both
            EXPECT_NEAR(cx, oldCx, 1.0);
            EXPECT_NEAR(cy, oldCy, 1.0);
            EXPECT_NEAR(double(now.getWidth()) / now.getHeight(), 2.0, 0.01);
            break;
        }
        // The grips are back round the new box.
        EXPECT_EQ(window->editor().getGripNumberAt(now.getXMax(), now.getYMax()), 5);
    }
}

TEST_F(CanvasTools, LockObjectsHoldsMouseAndKeyboardDragsWithoutRecords) {
    click(at(700, 500));
    window->document()->getDocumentSettings()->setLockObjects(true);
    const QString before = layersWritten();
    drag(at(700, 500), at(1000, 900));
    holdKey(Qt::Key_Right, 3);
    holdKey(Qt::Key_Down, 2, Qt::ShiftModifier);
    EXPECT_EQ(layersWritten(), before);
    EXPECT_EQ(records(), 0);
    EXPECT_FALSE(window->editor().isKeyPressed());
    EXPECT_EQ(window->editor().getDragState(), DragState::None);
    EXPECT_EQ(selectedNames(), QStringList{name(1)});
}

TEST_F(CanvasTools, TheColourPickerTakesTheCanvasPixelForTheButtonsColour) {
    modShellState::currentTool() = 7;
    const auto preferences = modMisc::getPreferences();
    click(at(700, 500)); // A's fill
    EXPECT_EQ(preferences->getForegroundColor(), 0x3080E0);
    mouse(QEvent::MouseButtonPress, at(1900, 500), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at(1900, 500), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(preferences->getBackgroundColor(), 0x20A040);
    EXPECT_EQ(preferences->getForegroundColor(), 0x3080E0);
    // Dragging with the left button follows the pixels; off the canvas picks nothing.
    mouse(QEvent::MouseButtonPress, at(2600, 1500), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(preferences->getForegroundColor(), 0xFFFFFF); // the label's face
    mouse(QEvent::MouseMove, at(1900, 500), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(preferences->getForegroundColor(), 0x20A040);
    mouse(QEvent::MouseMove, QPoint(-5, -5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(preferences->getForegroundColor(), 0x20A040);
    mouse(QEvent::MouseButtonRelease, QPoint(-5, -5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(records(), 0);
}

TEST_F(CanvasTools, AHeldArrowIsOneDragAndOneRecordAndNoRecordWhenNothingMoved) {
    click(at(700, 500));
    const clsBoundingBox start = box(1);
    const QString before = layersWritten();
    holdKey(Qt::Key_Right, 4); // five steps
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(lastRecordType(), 7);
    EXPECT_EQ(box(1).getX(), start.getX() + 50);
    EXPECT_EQ(box(1).getY(), start.getY());
    EXPECT_FALSE(window->editor().isKeyPressed());
    EXPECT_FALSE(window->editor().overlay().selectionGhost().visible);
    // One press and release is one step of its own.
    holdKey(Qt::Key_Down, 0);
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(box(1).getY(), start.getY() + 10);
    // Right and back Left within one drag: nothing moved, nothing recorded.
    key(QEvent::KeyPress, Qt::Key_Right);
    key(QEvent::KeyPress, Qt::Key_Left);
    key(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(records(), 2);
    // Two selected objects move as one layer record.
    click(at(1900, 500), Qt::ShiftModifier);
    holdKey(Qt::Key_Left, 2);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(lastRecordType(), 3);
    EXPECT_EQ(box(1).getX(), start.getX() + 20);
    // Delete acts on the key's release, as one layer record.
    key(QEvent::KeyPress, Qt::Key_Delete);
    EXPECT_EQ(objects()->getNumberOfObjects(), 3);
    key(QEvent::KeyRelease, Qt::Key_Delete);
    EXPECT_EQ(objects()->getNumberOfObjects(), 1);
    EXPECT_EQ(records(), 4);
    window->document()->getDocumentHistory()->undoLastOperation();
    // Every step undone gives the layer back.
    for (int i = 0; i < 3; ++i) window->document()->getDocumentHistory()->undoLastOperation();
    EXPECT_EQ(layersWritten().toStdString(), before.toStdString());
}

TEST_F(CanvasTools, ShiftArrowsResizeOneObjectFromTheRightAndBottomEdges) {
    click(at(700, 500));
    const clsBoundingBox start = box(1);
    holdKey(Qt::Key_Down, 2, Qt::ShiftModifier);
    EXPECT_EQ(box(1).getHeight(), start.getHeight() + 30);
    EXPECT_EQ(box(1).getY(), start.getY());
    // Shift is the key that chooses the resize, never the rule that keeps proportions: the
    // first repeat that splits the drag applies its step as it was drawn.
    EXPECT_EQ(box(1).getWidth(), start.getWidth());
    key(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Left, Qt::ShiftModifier);

    EXPECT_EQ(box(1).getWidth(), start.getWidth() - 10);
    EXPECT_EQ(box(1).getX(), start.getX());
    EXPECT_EQ(lastRecordType(), 7);
    // With two objects selected Shift+arrow resizes nothing.
    click(at(1900, 500), Qt::ShiftModifier);
    const QString before = layersWritten();
    const int count = records();
    holdKey(Qt::Key_Right, 2, Qt::ShiftModifier);
    EXPECT_EQ(layersWritten(), before);
    EXPECT_EQ(records(), count);
}

TEST_F(CanvasTools, EscDuringAKeyboardDragCancelsItFirst) {
    click(at(700, 500));
    const QString before = layersWritten();
    key(QEvent::KeyPress, Qt::Key_Right);
    key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    ASSERT_TRUE(window->editor().isKeyPressed());
    ASSERT_TRUE(window->editor().overlay().selectionGhost().visible);
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(window->editor().isKeyPressed());
    EXPECT_FALSE(window->editor().overlay().selectionGhost().visible);
    EXPECT_EQ(window->editor().getDragState(), DragState::None);
    // Then the selection is cleared, grips and all.
    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_TRUE(window->editor().overlay().imgSelector()->loaded().empty());
    // The arrow's release that follows applies nothing.
    key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(layersWritten(), before);
    EXPECT_EQ(records(), 0);
}

TEST_F(CanvasTools, EscDuringAMouseDragCancelsItAndTheReleaseThatFollowsDoesNothing) {
    struct Case {
        const char *name;
        int tool;
        QPoint from, to; // mils
        bool selectA;    // A selected first, its grips shown
        DragState state; // the drag the press starts
    };
    const Case kCases[] = {
        {"move of A", 1, {700, 500}, {1000, 800}, true, DragState::Move},
        {"resize of A by its bottom right grip",
         1,
         {1100, 700},
         {1400, 900},
         true,
         DragState::Resize},
        {"marquee", 1, {200, 200}, {1600, 1500}, false, DragState::None},
        {"rectangle tool", 3, {1500, 1000}, {2400, 1600}, false, DragState::None},
        {"line tool", 2, {400, 1900}, {1400, 1850}, false, DragState::None},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        modShellState::currentTool() = 1;
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        if (c.selectA) click(at(700, 500));
        modShellState::currentTool() = c.tool;
        const QString before = layersWritten();
        const int count = records();
        const QPoint from = at(c.from.x(), c.from.y()), to = at(c.to.x(), c.to.y());
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        ASSERT_NE(window->editor().interaction(), nullptr);
        EXPECT_EQ(window->editor().getDragState(), c.state);
        key(QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_EQ(window->editor().interaction(), nullptr);
        EXPECT_FALSE(window->editor().overlay().selectionGhost().visible);
        EXPECT_FALSE(window->editor().overlay().shpDoc().visible);
        EXPECT_FALSE(window->editor().overlay().linDoc().visible);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(layersWritten(), before);
        EXPECT_EQ(records(), count);
        // Esc then clears the selection, as after a keyboard drag; the marquee took nothing.
        EXPECT_TRUE(selectedNames().isEmpty());
    }
}

TEST_F(CanvasTools, ARefusedGripDragSetsNoFlagAndChangesNothing) {
    // A Postnet symbol (code type 1) cannot be resized.
    modSampleDocuments::addCode128(*window->document(), QStringLiteral("12345"),
                                   QStringLiteral("12345"), 1500, 1100, 500);
    const int32_t code = objects()->getNumberOfObjects();
    dynamic_cast<clsBarcode *>(object(code)->getObjectData().get())->setCodeType(1);
    ASSERT_FALSE(object(code)->isResizable());
    modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
    object(code)->setSelected(true);
    objects()->setActiveObjectIndex(code);
    modSelection::loadSelectorsOnForm(frmOUDoc::editorOf(window));
    modSelection::refreshSelectors(frmOUDoc::editorOf(window), true);
    const QString before = layersWritten();
    holdKey(Qt::Key_Right, 2, Qt::ShiftModifier);
    EXPECT_FALSE(window->editor().isKeyPressed());
    const auto codeBox = box(code);
    const QPoint grip = at(codeBox.getXMax(), codeBox.getYMax());
    ASSERT_EQ(window->editor().getGripNumberAt(milsOf(grip).x(), milsOf(grip).y()), 5);
    drag(grip, grip + QPoint(40, 30));
    EXPECT_EQ(window->editor().getDragState(), DragState::None);
    EXPECT_EQ(layersWritten(), before);
    EXPECT_EQ(records(), 0);
}

TEST_F(CanvasTools, HoverOutlinesUnselectedObjectsOnly) {
    mouse(QEvent::MouseMove, at(700, 500), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window->editor().overlay().shpHighlight().visible);
    EXPECT_EQ(window->editor().overlay().shpHighlight().shape, 0);
    EXPECT_TRUE(object(1)->isHightlighted());
    mouse(QEvent::MouseMove, at(800, 1400), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->editor().overlay().shpHighlight().shape, 2); // the ellipse
    EXPECT_FALSE(object(1)->isHightlighted());
    click(at(800, 1400));
    mouse(QEvent::MouseMove, at(800, 1400), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(window->editor().overlay().shpHighlight().visible);
    mouse(QEvent::MouseMove, at(2600, 1500), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(window->editor().overlay().shpHighlight().visible);
    // On a hidden layer nothing can be selected: nothing is outlined either.
    window->editor().getDocLayers()->getCurrentLayer()->setVisible(false);
    mouse(QEvent::MouseMove, at(700, 500), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(window->editor().overlay().shpHighlight().visible);
    EXPECT_FALSE(window->editor().overlay().lineHighlight().visible);
    EXPECT_FALSE(object(1)->isHightlighted());
}

TEST_F(CanvasTools, DoubleClickRecordsApplyThenCancel) {
    modPropertyDialogs::registerPropertyDialogs();
    click(at(700, 500));
    const QString before = layersWritten();
    QImage beforeApply, afterApply;
    runner->addAnswer([&](QDialog &dialog) {
        beforeApply = window->editor().picDoc->picture();
        dialog.findChild<QAbstractButton *>("optFillStyle_1")->click();
        dialog.findChild<QAbstractButton *>("cmdApply")->click();
        afterApply = window->editor().picDoc->picture();
        dialog.findChild<QAbstractButton *>("cmdCancel")->click();
    });
    mouse(QEvent::MouseButtonDblClick, at(700, 500), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at(700, 500), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(runner->shownDialogs().size(), 1);
    // Apply showed the change on the canvas while the dialog was open.
    ASSERT_EQ(beforeApply.size(), afterApply.size());
    EXPECT_GT(differingPixels(beforeApply, afterApply), 100);
    EXPECT_NE(layersWritten(), before);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(lastRecordType(), 7);
    EXPECT_TRUE(window->document()->getDocumentHistory()->needToSave());
    window->document()->getDocumentHistory()->undoLastOperation();
    EXPECT_EQ(layersWritten(), before);
    modPropertyDialogs::releaseDialogs();
}

TEST(CanvasGeometry, ShiftSnapsLinesAndShiftOrCtrlShapeBoxes) {
    struct LineCase {
        QPoint to, end;
    };
    for (const LineCase &c : {LineCase{{100, 40}, {100, 0}}, LineCase{{100, 90}, {90, 90}},
                              LineCase{{40, 100}, {0, 100}}, LineCase{{100, -80}, {80, -80}},
                              LineCase{{0, 70}, {0, 70}}}) {
        int32_t x = 0, y = 0;
        modDrawingGeometry::getLineEndConsideringShiftMask(0, 0, c.to.x(), c.to.y(), x, y, 1);
        EXPECT_EQ(QPoint(x, y), c.end) << c.to.x() << "," << c.to.y();
        modDrawingGeometry::getLineEndConsideringShiftMask(0, 0, c.to.x(), c.to.y(), x, y, 2);
        EXPECT_EQ(QPoint(x, y), c.to);
    }
    struct BoxCase {
        QPoint to;
        int mask;
        QRect box;
    };
    for (const BoxCase &c :
         {BoxCase{{40, 180}, 0, {40, 100, 60, 80}}, BoxCase{{40, 180}, 1, {40, 100, 60, 60}},
          BoxCase{{130, 90}, 2, {70, 90, 60, 20}}, BoxCase{{130, 90}, 3, {90, 90, 20, 20}}}) {
        const auto box =
            modDrawingGeometry::createBoxConsideringShiftMask(100, 100, c.to.x(), c.to.y(), c.mask);
        EXPECT_EQ(QRect(box->getX(), box->getY(), box->getWidth(), box->getHeight()), c.box)
            << c.mask;
    }
}
} // namespace
