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
#include "lwdesigner/shell/DocumentWindowBase.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modCommands.h"
#include "modChangeRecords.h"
#include "modDocumentManagement.h"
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
    const auto settings =
        window && window->document() ? window->document()->getDocumentSettings() : nullptr;
    return settings && settings->getLockObjects();
}

bool isArrow(int keyCode) {
    return keyCode >= 37 && keyCode <= 40;
}

// The keyboard drag under way; none when none or when the mouse's.
SelectionDrag *keyboardDrag(const frmOUDoc *window) {
    auto *drag = dynamic_cast<SelectionDrag *>(window->interaction());
    return drag && drag->fromKeyboard() ? drag : nullptr;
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

// The colour under the point becomes the foreground (left button) or background colour: the
// main window that follows the window takes it (its swatch, its preference and the selected
// objects); without one only the preference does.
void pickColour(frmOUDoc *window, int button, double x, double y) {
    int32_t colour = 0;
    if (!canvasColourAt(window, x, y, colour)) return;
    colour = modColor::replaceReservedColor(colour);
    if (window->colorPickFollowed()) {
        emit window->colorPicked(button, colour);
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

namespace {
// The zoom tool's box: shown at the press, from there to the pointer while it moves, hidden at
// the release; the window keeps its corners for the zoom.
void zoomBox(frmOUDoc *window, int32_t x, int32_t y, DragPhase phase) {
    CanvasOverlay &overlay = window->overlay();
    DraggedArea area;
    area.left = x;
    area.top = y;
    switch (phase) {
    case DragPhase::Press:
        overlay.setAreaStartPoint(x, y);
        overlay.setAreaEndPoint(x, y);
        break;
    case DragPhase::Move: {
        overlay.setAreaEndPoint(x, y);
        const auto box = createBoxConsideringShiftMask(overlay.getAreaStartX(),
                                                       overlay.getAreaStartY(), x, y, 0);
        area.left = box->getX();
        area.top = box->getY();
        area.width = box->getWidth();
        area.height = box->getHeight();
        break;
    }
    case DragPhase::Release:
        break;
    }
    overlay.drawShape(area, phase, 0);
}
} // namespace

void processMouseDown(frmOUDoc *window, int button, int, double x, double y, int tool) {
    if (!window) return;
    switch (tool) {
    case ToolCode::Zoom:
        if (button == 1) {
            setCanvasPointer(window, "ZOOMP");
            zoomBox(window, whole(x), whole(y), DragPhase::Press);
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

void processMouseMove(frmOUDoc *window, int button, int, double x, double y, int tool) {
    if (!window) return;
    switch (tool) {
    case ToolCode::Zoom:
        if (button == 1) zoomBox(window, whole(x), whole(y), DragPhase::Move);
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

void processMouseUp(frmOUDoc *window, int button, int shift, double x, double y, int tool) {
    if (!window || tool != ToolCode::Zoom) return;
    const int32_t X = whole(x), Y = whole(y);
    zoomBox(window, X, Y, DragPhase::Release);
    step([&] { modDocumentRefresh::applyZoomTool(window, X, Y, button, shift); });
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
        const bool loaded = objects->loadSelectors(window->overlay().imgSelector(),
                                                   selection->getNumberOfObjects() == 1);
        window->picDoc->update();
        return loaded;
    } catch (...) {
        modMisc::reportError(QStringLiteral("loadSelectorsOnForm"), 5);
        step([&] { modSelection::unselectAllObjects(window); });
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
        step([&] { modSelection::unselectAllObjects(window); });
        result = false;
    }
    window->overlay().unloadAllSelectors();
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

// ---- Resize geometry ----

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

// ---- Keys ----

void processKeyDown(frmOUDoc *window, int keyCode, int shift) {
    if (!window) return;
    // Esc ends the drag under way before anything else: its ghost goes and nothing is applied,
    // so the selection Esc then clears leaves no drag behind.
    if (keyCode == 27 && window->interaction()) {
        if (window->isKeyPressed()) window->setKeyboardDragShift(shift);
        window->cancelInteraction();
    }
    modProcessShortcutKeys::processShortcutKey(window, keyCode, shift);
    if (window->selectedCount() == 0) return;
    if (!window->isKeyPressed() ||
        (isArrow(keyCode) && shift != 2 && shift == window->getKeyboardDragShift())) {
        processArrowKey(window, keyCode, shift);
        return;
    }
    window->setKeyboardDragShift(shift);
    // Applied as its last ghost was drawn: a keyboard drag never takes the Shift rules.
    window->takeInteraction()->release(0, 0, 0);
    processArrowKey(window, keyCode, shift);
}

void processKeyUp(frmOUDoc *window, int keyCode) {
    if (!window) return;
    // Not a window that another took the place of meanwhile: the Ctrl of Ctrl+Tab comes up on
    // the canvas it went down on, after the area has made the next window the active one.
    const QMdiSubWindow *own = window->subWindow();
    if (!own || !own->mdiArea() || own->mdiArea()->activeSubWindow() == own)
        window->picDoc->setFocus();
    if (isArrow(keyCode) || keyCode == 16) {
        if (window->isKeyPressed()) window->takeInteraction()->release(0, 0, 0);
        return;
    }
    if (keyCode == 46) {
        // Edit > Delete's handler, on the active document window: this one.
        if (modDocumentManagement::activeDocumentWindow() == window)
            modCommands::runHandler(QStringLiteral("EditDelete_Click"));
        return;
    }
    if (keyCode == 2 || keyCode == 93) {
        // From the keyboard the menu opens at the selection, not where the mouse was left.
        const int tool = window->getToolSelected();
        if (tool != ToolCode::Zoom && tool != ToolCode::ColourPicker)
            window->showPopupMenu(keyCode == 93);
    }
}

void processArrowKey(frmOUDoc *window, int keyCode, int shift) {
    if (!window) return;
    if (!window->isKeyPressed()) {
        // Locked objects stay where they are, for the keys as for the mouse.
        if (lockObjects(window)) return;
        if (shift == 0) {
            if (!isArrow(keyCode)) return;
            window->beginInteraction(MoveInteraction::press(*window, true, 0, 0));
        } else if (shift == 1) {
            const int16_t grip = getGripForArrowKey(window, keyCode);
            if (grip != -1) startKeyboardGripDrag(window, grip);
        }
    }
    auto *drag = keyboardDrag(window);
    if (!drag) return;
    if (shift != 0) {
        const int16_t grip = getGripForArrowKey(window, keyCode);
        if (grip != -1 && grip != drag->grip()) {
            // Another grip takes over: what the keys did so far is applied first.
            drag->commit(0);
            window->dropInteraction();
            startKeyboardGripDrag(window, grip);
            drag = keyboardDrag(window);
            if (!drag) return;
        }
    }
    KeyboardCursor point;
    stepKeyboardCursor(window, drag->cursor, point, keyCode);
    const DragBounds &bounds = drag->bounds;
    if (bounds.left <= point.x && point.x <= bounds.right && bounds.top <= point.y &&
        point.y <= bounds.bottom) {
        drag->cursor = point;
        drag->move(0, point.x, point.y);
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

void startKeyboardGripDrag(frmOUDoc *window, int16_t grip) {
    if (!window) return;
    // A grip drag that cannot start (another tool, not one resizable object) leaves none.
    auto drag = ResizeInteraction::press(*window, true, grip);
    if (!drag) return;
    step([&] {
        const auto view = window->getViewArea();
        drag->bounds = {view->getXMin(), view->getYMin(), view->getXMax(), view->getYMax()};
    });
    window->beginInteraction(std::move(drag));
}
} // namespace modProcessEvents
