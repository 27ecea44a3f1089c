#include "modProcessEvents.h"

#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmOUDoc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsCursorControl.h"
#include "graphics/modColor.h"
#include "graphics/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/frmMain.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modCanvasEditing.h"
#include "modChangeRecords.h"
#include "modDocumentRefresh.h"
#include "modDrawingTools.h"
#include "modProcessShortcutKeys.h"
#include "modSelection.h"
#include "objects/clsLine.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>
#include <cstdlib>
#include <limits>

using modResumeNext::step;

namespace {
int32_t whole(double value) {
    return vb::cLng(value);
}

int32_t checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("mils");
    return int32_t(value);
}

// The one selected object of the current layer; none unless exactly one is selected.
std::shared_ptr<clsObject> singleSelected(const frmOUDoc *window) {
    const auto selection = window ? window->getSelectedObjects() : nullptr;
    if (!selection || selection->getNumberOfObjects() != 1) return nullptr;
    return selection->getObjectItem(1);
}

bool lockObjects(const frmOUDoc *window) {
    const auto settings = window ? window->getDocumentSettings() : nullptr;
    return settings && settings->getLockObjects();
}

bool isArrow(int keyCode) {
    return keyCode >= 37 && keyCode <= 40;
}

void setCanvasPointer(frmOUDoc *window, const char *name) {
    QCursor cursor;
    if (modCursors::loadCursor(QString::fromLatin1(name), cursor))
        window->picDoc->setCursor(cursor);
}

// The colour of the canvas under the point, as RGB with red in the low byte.
bool canvasColourAt(frmOUDoc *window, double x, double y, int32_t &colour) {
    const devices::Surface *canvas = window->picDoc->surface();
    const QImage picture = window->picDoc->picture();
    const int px = canvas->pixelX(x), py = canvas->pixelY(y);
    if (!picture.valid(px, py)) return false;
    const QRgb rgb = picture.pixel(px, py);
    colour = int32_t(qRed(rgb)) | (int32_t(qGreen(rgb)) << 8) | (int32_t(qBlue(rgb)) << 16);
    return true;
}

// The colour under the point becomes the main window's foreground (left button) or background
// colour: its swatch, its preference and the selected objects take it.
void pickColour(frmOUDoc *window, int button, double x, double y) {
    int32_t colour = 0;
    if (!canvasColourAt(window, x, y, colour)) return;
    colour = modColor::replaceReservedColor(colour);
    auto *main = qobject_cast<frmMain *>(window->window());
    if (!main) main = modMain::getMainForm();
    if (main) {
        if (button == 1)
            main->setFGColor(colour);
        else if (button == 2)
            main->setBGColor(colour);
        return;
    }
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    if (button == 1)
        preferences->setForegroundColor(colour);
    else if (button == 2)
        preferences->setBackgroundColor(colour);
}

} // namespace

namespace modProcessEvents {
// ---- Mouse tools ----

void processMouseDown(frmOUDoc *window, DragBounds &bounds, int button, int shift, double x,
                      double y, int tool) {
    if (!window) return;
    const int32_t X = whole(x), Y = whole(y);
    if (const auto *drawing = modDrawingTools::find(tool)) {
        if (drawing->ghost == modDrawingTools::Ghost::Line)
            window->drawLine(X, Y, DragPhase::Press, 0);
        else
            window->drawShape(X, Y, DragPhase::Press, drawing->shape, 0);
        return;
    }
    switch (tool) {
    case ToolCode::Pointer:
        if (button == 1) processSelectTool(window, DragPhase::Press, bounds, shift, X, Y);
        break;
    case ToolCode::Zoom:
        if (button == 1) {
            setCanvasPointer(window, "ZOOMP");
            window->drawShape(X, Y, DragPhase::Press, 0, 0);
        } else if (button == 2) {
            setCanvasPointer(window, "ZOOMM");
        }
        break;
    case ToolCode::ColourPicker:
        step([&] { pickColour(window, button, x, y); });
        break;
    default:
        break;
    }
}

void processMouseMove(frmOUDoc *window, DragBounds &bounds, int button, int shift, double x,
                      double y, int tool) {
    if (!window) return;
    const int32_t X = whole(x), Y = whole(y);
    if (const auto *drawing = modDrawingTools::find(tool)) {
        if (drawing->ghost == modDrawingTools::Ghost::Line)
            window->drawLine(X, Y, DragPhase::Move, shift);
        else
            window->drawShape(X, Y, DragPhase::Move, drawing->shape, shift);
        return;
    }
    switch (tool) {
    case ToolCode::Pointer: {
        if (window->isDragging() && lockObjects(window)) {
            if (const auto control = window->getCursorControl()) {
                step([&] { control->restorePreviousPointer(); });
                step([&] { control->showNewCustomPointer(QStringLiteral("LOCK")); });
            }
            return;
        }
        processSelectTool(window, DragPhase::Move, bounds, shift, X, Y);
        break;
    }
    case ToolCode::Zoom:
        if (button == 1) window->drawShape(X, Y, DragPhase::Move, 0, 0);
        break;
    case ToolCode::ColourPicker:
        if (x >= 0 && y >= 0 && (button == 1 || button == 2)) {
            const devices::Surface *canvas = window->picDoc->surface();
            const int px = canvas->pixelX(x), py = canvas->pixelY(y);
            if (px >= 0 && py >= 0 && px < window->picDoc->width() && py < window->picDoc->height())
                step([&] { pickColour(window, button, x, y); });
        }
        break;
    default:
        break;
    }
}

void processMouseUp(frmOUDoc *window, DragBounds &bounds, int button, int shift, double x, double y,
                    int tool) {
    if (!window) return;
    const int32_t X = whole(x), Y = whole(y);
    if (const auto *drawing = modDrawingTools::find(tool)) {
        modDrawingTools::finishDrawing(window, *drawing, X, Y, shift);
        return;
    }
    switch (tool) {
    case ToolCode::Pointer:
        if (button == 1) processSelectTool(window, DragPhase::Release, bounds, shift, X, Y);
        break;
    case ToolCode::Zoom:
        window->drawShape(X, Y, DragPhase::Release, 0, 0);
        step([&] { modDocumentRefresh::applyZoomTool(window, X, Y, button, shift); });
        break;
    default:
        break;
    }
}

void processSelectTool(frmOUDoc *window, DragPhase phase, DragBounds &bounds, int shift, int32_t x,
                       int32_t y) {
    switch (phase) {
    case DragPhase::Press:
        beginSelectToolAction(window, bounds, shift, x, y);
        break;
    case DragPhase::Move:
        continueSelectToolAction(window, shift, x, y);
        break;
    case DragPhase::Release:
        finishSelectToolAction(window, shift, x, y);
        break;
    }
}

void beginSelectToolAction(frmOUDoc *window, DragBounds &bounds, int shift, int32_t x, int32_t y) {
    if (!window) return;
    const auto objects = window->currentObjects();
    if (!objects) return;
    bool stopped = false, lastUnderPoint = false;
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto object = objects->getObjectItem(i);
        lastUnderPoint = object && object->isPointOnObject(x, y);
        if (lastUnderPoint && showSelectorsForObject(window, shift, i)) {
            stopped = true;
            break;
        }
    }
    if (stopped || lastUnderPoint) {
        if (window->selectedCount() > 0) {
            int32_t startX = x, startY = y;
            startMoveDrag(window, false, startX, startY, bounds);
        } else {
            emit window->selectionChanged();
        }
    } else {
        modSelection::initializeMarqueeTool(window, shift, x, y);
    }
}

bool showSelectorsForObject(frmOUDoc *window, int shift, int32_t index) {
    if (!window) return false;
    try {
        const auto objects = window->currentObjects();
        if (!objects) return false;
        if (!objects->unloadSelectors()) return false;
        const auto object = objects->getObjectItem(index);
        if (!object) throw std::out_of_range("index");
        if (shift != 1 && shift != 2) {
            if (!object->isSelected()) {
                objects->unselectSelection();
                object->setSelected(true);
            }
            objects->setActiveObjectIndex(index);
            return true;
        }
        const bool wasActive = objects->getActiveObject() == object;
        object->setSelected(!object->isSelected());
        if (object->isSelected()) {
            objects->setActiveObjectIndex(index);
        } else if (wasActive) {
            int32_t next = 0;
            for (int32_t i = 1; i <= objects->getNumberOfObjects() && next == 0; ++i)
                if (const auto other = objects->getObjectItem(i); other && other->isSelected())
                    next = i;
            objects->setActiveObjectIndex(next);
        }
        return true;
    } catch (...) {
        modMisc::reportError(QStringLiteral(" showSelectorsForObject"), 5);
        return false;
    }
}

void continueSelectToolAction(frmOUDoc *window, int shift, int32_t x, int32_t y) {
    if (!window) return;
    switch (window->getDragState()) {
    case DragState::None:
        // Only a marquee that was started follows the mouse (a press on a grip that would not
        // resize leaves none).
        if (window->shpDoc().visible)
            modSelection::extendMarquee(
                window, window->getToolSelected() == ToolCode::Pointer ? 0 : shift, x, y);
        break;
    case DragState::Move:
        refreshSelectors(window, false);
        moveDragGhost(window, x, y, DragPhase::Move);
        break;
    case DragState::Resize:
        resizeGhostImage(window, shift, x, y, DragPhase::Move);
        break;
    }
}

void finishSelectToolAction(frmOUDoc *window, int shift, int32_t, int32_t) {
    if (!window) return;
    if (window->isDragging()) {
        if (window->selectedCount() == 0) return;
        window->picDoc->setFocus();
        commitDrag(window, shift);
        refreshSelectors(window, true);
        window->unHighlightObject();
        window->setDragState(DragState::None);
        window->refreshRulerBoxes();
    } else {
        modSelection::selectObjectsWithinMarquee(window, shift);
    }
}

// ---- Geometry ----

void getLineEndConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t &x,
                                    int32_t &y, int shift) {
    x = x2;
    y = y2;
    if (shift != 1) return;
    if (x2 == x1) {
        x = x1;
        return;
    }
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const double s = double(dy) / double(dx);
    if (std::abs(s) < 0.5) {
        y = y1;
    } else if (s >= 0.5 && s <= 1.5) {
        if (std::llabs(dx) < std::llabs(dy))
            y = checked(y1 + dx);
        else
            x = checked(x1 + dy);
    } else if (s <= -0.5 && s >= -1.5) {
        if (std::llabs(dx) < std::llabs(dy))
            y = checked(y1 - dx);
        else
            x = checked(x1 - dy);
    } else {
        x = x1;
    }
}

std::shared_ptr<clsBoundingBox> createBoxConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2,
                                                              int32_t y2, int mask) {
    auto box = std::make_shared<clsBoundingBox>();
    try {
        const int64_t adx = std::llabs(int64_t(x2) - x1), ady = std::llabs(int64_t(y2) - y1);
        switch (mask) {
        case 1: {
            const int64_t u = std::min(adx, ady);
            box->setX(x2 > x1 ? x1 : checked(x1 - u));
            box->setY(y2 > y1 ? y1 : checked(y1 - u));
            box->setWidth(checked(u));
            box->setHeight(checked(u));
            break;
        }
        case 2:
            box->setX(checked(x1 - adx));
            box->setY(checked(y1 - ady));
            box->setWidth(checked(2 * adx));
            box->setHeight(checked(2 * ady));
            break;
        case 3: {
            const int64_t m = std::min(2 * adx, 2 * ady);
            box->setX(checked(x1 - m / 2));
            box->setY(checked(y1 - m / 2));
            box->setWidth(checked(m));
            box->setHeight(checked(m));
            break;
        }
        default: // no keys, and Alt with any others: corner to corner
            box->setX(std::min(x1, x2));
            box->setY(std::min(y1, y2));
            box->setWidth(checked(adx));
            box->setHeight(checked(ady));
            break;
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("createBoxConsideringShiftMask"), 6);
    }
    return box;
}

// ---- Grips ----

bool loadSelectorsOnForm(frmOUDoc *window) {
    if (!window) return false;
    try {
        const auto objects = window->currentObjects();
        const auto selection = window->getSelectedObjects();
        if (!objects || !selection) throw std::runtime_error("layer");
        if (selection->getNumberOfObjects() == 0) return true;
        objects->unloadSelectors();
        unloadSelectorsFromForm(window);
        const bool loaded =
            objects->loadSelectors(window->imgSelector(), selection->getNumberOfObjects() == 1);
        window->picDoc->update();
        return loaded;
    } catch (...) {
        modMisc::reportError(QStringLiteral("loadSelectorsOnForm"), 5);
        step([&] { modSelection::unselectAllObjects(window, true); });
        return false;
    }
}

bool unloadSelectorsFromForm(frmOUDoc *window) {
    if (!window) return false;
    bool result = true;
    try {
        const auto selection = window->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) result = selection->unloadSelectors();
    } catch (...) {
        modMisc::reportError(QStringLiteral("unloadSelectorsFromForm"), 5);
        step([&] { modSelection::unselectAllObjects(window, true); });
        result = false;
    }
    window->unloadAllSelectors();
    return result;
}

void refreshSelectors(frmOUDoc *window, bool visible) {
    if (!window) return;
    step([&] {
        const auto selection = window->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) selection->showSelectors(visible);
    });
    window->picDoc->update();
}

// ---- Move and resize drags ----

void startMoveDrag(frmOUDoc *window, bool fromKeyboard, int32_t &x, int32_t &y,
                   DragBounds &bounds) {
    if (!window) return;
    const auto selection = window->getSelectedObjects();
    if (!selection || selection->getNumberOfObjects() == 0) return;
    if (fromKeyboard) {
        window->setKeyPressed(true);
        step([&] {
            const auto box = selection->getTopMostObject()->getBoundingBox();
            x = checked(int64_t(box->getX()) + box->getWidth() / 2);
            y = checked(int64_t(box->getY()) + box->getHeight() / 2);
        });
    } else {
        if (!loadSelectorsOnForm(window)) return;
        window->restrictCursorToPicBox();
        window->showNewPointer(5);
    }
    initializeMoveDrag(window, x, y);
    step([&] {
        const auto view = getDragBounds(window);
        bounds = {view->getXMin(), view->getYMin(), view->getXMax(), view->getYMax()};
    });
    if (!fromKeyboard) {
        step([&] {
            const auto view = getDragBounds(window);
            const devices::Surface *canvas = window->picDoc->surface();
            const QPoint topLeft = window->picDoc->mapToGlobal(
                QPoint(canvas->pixelX(view->getXMin()), canvas->pixelY(view->getYMin())));
            const QPoint bottomRight = window->picDoc->mapToGlobal(
                QPoint(canvas->pixelX(view->getXMax()), canvas->pixelY(view->getYMax())));
            window->restrictCursorMovement(topLeft.x(), topLeft.y(), bottomRight.x() + 1,
                                           bottomRight.y() + 1);
        });
    }
}

void initializeMoveDrag(frmOUDoc *window, int32_t x, int32_t y) {
    if (!window || window->selectedCount() == 0) return;
    refreshSelectors(window, false);
    window->setDragState(DragState::Move);
    window->update();
    window->picDoc->repaint();
    window->setCursorStartPoint(x, y);
    moveDragGhost(window, x, y, DragPhase::Press);
}

void moveDragGhost(frmOUDoc *window, int32_t x, int32_t y, DragPhase phase) {
    if (!window || window->selectedCount() == 0) return;
    step([&] {
        window->setCursorEndPoint(x, y);
        const int32_t dx = checked(int64_t(x) - window->getCursorStartX());
        const int32_t dy = checked(int64_t(y) - window->getCursorStartY());
        window->moveGhostImage(dx, dy, dx, dy, phase);
    });
}

bool startGripDrag(frmOUDoc *window, int16_t grip) {
    if (!window || window->getToolSelected() != ToolCode::Pointer) return false;
    const auto object = singleSelected(window);
    if (!object || !object->isResizable()) return false;
    try {
        int32_t startX = 0, startY = 0;
        if (window->isKeyPressed() && object->getObjectType() != ObjectType::Line) {
            const auto box = object->getBoundingBox();
            if (grip == 4) {
                startX = box->getXMax();
                startY = checked((int64_t(box->getYMin()) + box->getYMax()) / 2);
            } else {
                startX = checked((int64_t(box->getXMin()) + box->getXMax()) / 2);
                startY = box->getYMax();
            }
        } else {
            const auto grips = object->getSelectors().getSelectors();
            if (!grips || grip < 1 || size_t(grip) > grips->size()) return false;
            IImageControl *control = (*grips)[size_t(grip - 1)].control();
            if (!control) return false;
            startX = whole(control->left() + control->width() / 2);
            startY = whole(control->top() + control->height() / 2);
        }
        window->setCursorStartPoint(startX, startY);
        window->setDragHandle(grip);
        refreshSelectors(window, false);
        window->update();
        window->setDragState(DragState::Resize);
        moveDragGhost(window, startX, startY, DragPhase::Press);
        return true;
    } catch (...) {
        return false;
    }
}

void resizeGhostImage(frmOUDoc *window, int shift, int32_t x, int32_t y, DragPhase phase) {
    const auto object = singleSelected(window);
    if (!object) return;
    try {
        const int32_t oldX = window->getCursorEndX(), oldY = window->getCursorEndY();
        window->setCursorEndPoint(x, y);
        const auto box = object->getBoundingBox();
        const int mask = addObjectLocksToShiftMask(object.get(), shift);
        const int16_t handle = window->getDragHandle();
        const int32_t startX = window->getCursorStartX(), startY = window->getCursorStartY();
        const int32_t newDx = checked(int64_t(x) - startX), newDy = checked(int64_t(y) - startY);
        int32_t offsets[4] = {0, 0, 0, 0};
        if (object->getObjectType() != ObjectType::Line) {
            // The previous ghost is computed with the mask it was drawn with; only the new one
            // is shown.
            calculateNewMarqueeBounds(*box, handle, checked(int64_t(oldX) - startX),
                                      checked(int64_t(oldY) - startY), window->getGhostMask());
            const auto next = calculateNewMarqueeBounds(*box, handle, newDx, newDy, mask);
            offsets[0] = checked(int64_t(next->getXMin()) - box->getXMin());
            offsets[1] = checked(int64_t(next->getYMin()) - box->getYMin());
            offsets[2] = checked(int64_t(next->getXMax()) - box->getXMax());
            offsets[3] = checked(int64_t(next->getYMax()) - box->getYMax());
        } else if (handle == 1) {
            offsets[0] = newDx;
            offsets[1] = newDy;
        } else if (handle == 2) {
            offsets[2] = newDx;
            offsets[3] = newDy;
        }
        window->moveGhostImage(offsets[0], offsets[1], offsets[2], offsets[3], phase);
        window->setGhostMask(mask);
    } catch (...) {
        modMisc::reportError(QStringLiteral("resizeGhostImage"), 6);
    }
}

void getEdgeOffsetsForGrip(int16_t grip, int32_t dx, int32_t dy, int32_t &xMin, int32_t &yMin,
                           int32_t &xMax, int32_t &yMax, bool &leftAnchor, bool &topAnchor) {
    xMin = yMin = xMax = yMax = 0;
    leftAnchor = topAnchor = false;
    switch (grip) {
    case 1:
        xMin = dx;
        yMin = dy;
        break;
    case 2:
        yMin = dy;
        leftAnchor = true;
        break;
    case 3:
        yMin = dy;
        xMax = dx;
        leftAnchor = true;
        break;
    case 4:
        xMax = dx;
        leftAnchor = topAnchor = true;
        break;
    case 5:
        xMax = dx;
        yMax = dy;
        leftAnchor = topAnchor = true;
        break;
    case 6:
        yMax = dy;
        leftAnchor = topAnchor = true;
        break;
    case 7:
        xMin = dx;
        yMax = dy;
        topAnchor = true;
        break;
    case 8:
        xMin = dx;
        break;
    default:
        break;
    }
}

std::shared_ptr<clsBoundingBox> calculateNewMarqueeBounds(const clsBoundingBox &box, int16_t grip,
                                                          int32_t dx, int32_t dy, int mask) {
    auto result = std::make_shared<clsBoundingBox>();
    try {
        result->assignObject(&box);
        int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        bool leftAnchor = false, topAnchor = false;
        getEdgeOffsetsForGrip(grip, dx, dy, xMin, yMin, xMax, yMax, leftAnchor, topAnchor);
        result->modifyConsideringShiftMask(mask, xMin, yMin, xMax, yMax, leftAnchor, topAnchor);
    } catch (...) {
        modMisc::reportError(QStringLiteral("calculateNewMarqueeBounds"), 6);
    }
    return result;
}

int addObjectLocksToShiftMask(const clsObject *object, int mask) {
    if (!object) return mask;
    if (object->isAspectLocked()) mask |= 1;
    if (object->isCenterLocked()) mask |= 2;
    return mask;
}

std::shared_ptr<clsBoundingBox> getDragBounds(frmOUDoc *window) {
    return window ? window->getViewArea() : std::make_shared<clsBoundingBox>();
}

namespace {
void eraseGhost(frmOUDoc *window, int shift) {
    const int32_t x = window->getCursorEndX(), y = window->getCursorEndY();
    if (window->getDragState() == DragState::Move)
        moveDragGhost(window, x, y, DragPhase::Release);
    else
        resizeGhostImage(window, shift, x, y, DragPhase::Release);
    // A drag that had no ghost (nothing selected any more) leaves none either.
    window->moveGhostImage(0, 0, 0, 0, DragPhase::Release);
}
} // namespace

void commitDrag(frmOUDoc *window, int shift) {
    if (!window) return;
    step([&] {
        const auto layer = window->currentLayer();
        const auto objects = layer ? layer->getObjects() : nullptr;
        if (!objects) return;
        auto object = objects->getActiveObject();
        if (!object || !object->isSelected()) object = singleSelected(window);
        eraseGhost(window, shift);
        clsLayer layerBefore;
        layerBefore.assignObject(*layer);
        auto objectBefore = std::make_shared<clsObject>();
        if (object) objectBefore->assignObject(*object);
        if (!applyDragToSelection(window, shift)) return;
        if (window->selectedCount() >= 2)
            modChangeRecords::defineOperationModifyLayer(window, &layerBefore, layer.get(), false);
        else if (object)
            modChangeRecords::defineOperationModifyObject(window, objectBefore.get(), object,
                                                          false);
    });
    emit window->documentChanged();
}

bool applyDragToSelection(frmOUDoc *window, int shift) {
    if (!window) return false;
    try {
        const int32_t dx = checked(int64_t(window->getCursorEndX()) - window->getCursorStartX());
        const int32_t dy = checked(int64_t(window->getCursorEndY()) - window->getCursorStartY());
        if (dx == 0 && dy == 0) return false;
        switch (window->getDragState()) {
        case DragState::Move:
            window->currentObjects()->moveSelection(dx, dy);
            return true;
        case DragState::Resize: {
            const auto object = singleSelected(window);
            if (!object) return false;
            const int mask = addObjectLocksToShiftMask(object.get(), shift);
            const int16_t handle = window->getDragHandle();
            if (object->getObjectType() != ObjectType::Line) {
                const auto box = object->getBoundingBox();
                const auto next = calculateNewMarqueeBounds(*box, handle, dx, dy, mask);
                object->modify(checked(int64_t(next->getXMin()) - box->getXMin()),
                               checked(int64_t(next->getYMin()) - box->getYMin()),
                               checked(int64_t(next->getXMax()) - box->getXMax()),
                               checked(int64_t(next->getYMax()) - box->getYMax()));
            } else if (handle == 1) {
                object->modify(dx, dy, 0, 0);
            } else if (handle == 2) {
                object->modify(0, 0, dx, dy);
            } else {
                object->modify(0, 0, 0, 0);
            }
            const auto limits = window->getMaxViewArea();
            object->confineTo(limits.get());
            return true;
        }
        case DragState::None:
            return false;
        }
        return false;
    } catch (...) {
        return false;
    }
}

void cancelDrag(frmOUDoc *window, int shift) {
    if (!window) return;
    step([&] { eraseGhost(window, shift); });
    window->setKeyPressed(false);
    window->setDragState(DragState::None);
    refreshSelectors(window, true);
}

// ---- Keys ----

void processKeyDown(frmOUDoc *window, int keyCode, int shift, DragBounds &bounds,
                    KeyboardCursor &cursor) {
    if (!window) return;
    // Esc ends a keyboard drag before anything else: its ghost goes, nothing is applied and the
    // flag is cleared, so the selection Esc then clears leaves no drag behind.
    if (keyCode == 27 && window->isKeyPressed()) {
        window->setKeyboardDragShift(shift);
        cancelDrag(window, shift);
    }
    modProcessShortcutKeys::processShortcutKey(window, keyCode, shift);
    if (window->selectedCount() == 0) return;
    if (!window->isKeyPressed() ||
        (isArrow(keyCode) && shift != 2 && shift == window->getKeyboardDragShift())) {
        processArrowKey(window, keyCode, shift, cursor, bounds);
        return;
    }
    window->setKeyboardDragShift(shift);
    if (keyCode == 27) {
        cancelDrag(window, shift);
        return;
    }
    // Applied as its last ghost was drawn: a keyboard drag never takes the Shift rules.
    endKeyboardDrag(window, 0);
    processArrowKey(window, keyCode, shift, cursor, bounds);
}

void processKeyUp(frmOUDoc *window, int keyCode) {
    if (!window) return;
    // Not a window that another took the place of meanwhile: the Ctrl of Ctrl+Tab comes up on
    // the canvas it went down on, after the area has made the next window the active one.
    const QMdiSubWindow *own = window->subWindow();
    if (!own || !own->mdiArea() || own->mdiArea()->activeSubWindow() == own)
        window->picDoc->setFocus();
    if (isArrow(keyCode) || keyCode == 16) {
        if (window->isKeyPressed()) {
            commitDrag(window, 0);
            refreshSelectors(window, true);
            window->setDragState(DragState::None);
            window->setKeyPressed(false);
        }
        return;
    }
    if (keyCode == 46) {
        if (const auto &remove = modCanvasEditing::commands().deleteSelection) remove(window);
        return;
    }
    if (keyCode == 2 || keyCode == 93) {
        // From the keyboard the menu opens at the selection, not where the mouse was left.
        const int tool = window->getToolSelected();
        if (tool != ToolCode::Zoom && tool != ToolCode::ColourPicker)
            window->showPopupMenu(keyCode == 93);
    }
}

void processArrowKey(frmOUDoc *window, int keyCode, int shift, KeyboardCursor &cursor,
                     DragBounds &bounds) {
    if (!window) return;
    if (!window->isKeyPressed()) {
        // Locked objects stay where they are, for the keys as for the mouse.
        if (lockObjects(window)) return;
        if (shift == 0) {
            if (!isArrow(keyCode)) return;
            window->setKeyPressed(true);
            startMoveDrag(window, true, cursor.x, cursor.y, bounds);
        } else if (shift == 1) {
            const int16_t grip = getGripForArrowKey(window, keyCode);
            if (grip != -1) startKeyboardGripDrag(window, cursor, grip);
        }
    }
    if (!window->isKeyPressed()) return;
    if (shift != 0) {
        const int16_t grip = getGripForArrowKey(window, keyCode);
        if (grip != -1 && grip != window->getDragHandle()) {
            commitDrag(window, 0);
            startKeyboardGripDrag(window, cursor, grip);
            if (!window->isKeyPressed()) return;
        }
    }
    KeyboardCursor point;
    stepKeyboardCursor(window, cursor, point, keyCode);
    if (bounds.left <= point.x && point.x <= bounds.right && bounds.top <= point.y &&
        point.y <= bounds.bottom) {
        cursor = point;
        continueSelectToolAction(window, 0, point.x, point.y);
    }
}

void stepKeyboardCursor(frmOUDoc *, const KeyboardCursor &cursor, KeyboardCursor &point,
                        int keyCode) {
    point = cursor;
    try {
        switch (keyCode) {
        case 37:
            point.x = checked(int64_t(cursor.x) - 10);
            break;
        case 38:
            point.y = checked(int64_t(cursor.y) - 10);
            break;
        case 39:
            point.x = checked(int64_t(cursor.x) + 10);
            break;
        case 40:
            point.y = checked(int64_t(cursor.y) + 10);
            break;
        default:
            break;
        }
    } catch (...) {
        point = cursor;
    }
}

int16_t getGripForArrowKey(frmOUDoc *window, int keyCode) {
    try {
        const auto object = singleSelected(window);
        if (!object) return -1;
        const bool horizontal = keyCode == 37 || keyCode == 39;
        const bool vertical = keyCode == 38 || keyCode == 40;
        if (object->getObjectType() == ObjectType::Line) return horizontal || vertical ? 2 : -1;
        if (horizontal) return 4;
        if (vertical) return 6;
        return -1;
    } catch (...) {
        return -1;
    }
}

void startKeyboardGripDrag(frmOUDoc *window, KeyboardCursor &cursor, int16_t grip) {
    if (!window) return;
    // A grip drag that cannot start (another tool, not one resizable object) leaves no flag.
    const auto object = singleSelected(window);
    if (window->getToolSelected() != ToolCode::Pointer || !object || !object->isResizable()) return;
    window->setKeyPressed(true);
    if (!startGripDrag(window, grip)) {
        window->setKeyPressed(false);
        return;
    }
    cursor.x = window->getCursorStartX();
    cursor.y = window->getCursorStartY();
    window->setDragHandle(grip);
    step([&] {
        const auto view = window->getViewArea();
        window->dragBounds() = {view->getXMin(), view->getYMin(), view->getXMax(), view->getYMax()};
    });
}

void endKeyboardDrag(frmOUDoc *window, int shift) {
    if (!window) return;
    commitDrag(window, shift);
    window->setKeyPressed(false);
    refreshSelectors(window, true);
}
} // namespace modProcessEvents
