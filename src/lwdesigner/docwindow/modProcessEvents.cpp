#include "modProcessEvents.h"

#include "CanvasDrag.h"
#include "DocPicture.h"
#include "DocumentEditor.h"
#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsCursorControl.h"
#include "graphics/modColor.h"
#include "graphics/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modCommands.h"
#include "modChangeRecords.h"
#include "modDocumentRefresh.h"
#include "modDrawingGeometry.h"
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

int32_t inMilRange(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("mils");
    return int32_t(value);
}

// The one selected object of the current layer; none unless exactly one is selected.
std::shared_ptr<clsObject> singleSelected(const DocumentEditor *editor) {
    const auto selection = editor ? editor->getSelectedObjects() : nullptr;
    if (!selection || selection->getNumberOfObjects() != 1) return nullptr;
    return selection->getObjectItem(1);
}

bool lockObjects(const DocumentEditor *editor) {
    const auto settings =
        editor && editor->document() ? editor->document()->getDocumentSettings() : nullptr;
    return settings && settings->getLockObjects();
}

bool isArrow(int keyCode) {
    return keyCode >= 37 && keyCode <= 40;
}

// The keyboard drag under way; none when none or when the mouse's.
SelectionDrag *keyboardDrag(const DocumentEditor *editor) {
    auto *drag = dynamic_cast<SelectionDrag *>(editor->interaction());
    return drag && drag->fromKeyboard() ? drag : nullptr;
}

void setCanvasPointer(DocumentEditor *editor, const char *name) {
    QCursor cursor;
    if (modCursors::loadCursor(QString::fromLatin1(name), cursor))
        editor->picDoc->setCursor(cursor);
}

// The colour of the canvas under the point, as RGB with red in the low byte.
bool canvasColourAt(DocumentEditor *editor, double x, double y, int32_t &colour) {
    const devices::Surface *canvas = editor->picDoc->surface();
    const QImage picture = editor->picDoc->picture();
    const int px = canvas->pixelX(x), py = canvas->pixelY(y);
    if (!picture.valid(px, py)) return false;
    const QRgb rgb = picture.pixel(px, py);
    colour = int32_t(qRed(rgb)) | (int32_t(qGreen(rgb)) << 8) | (int32_t(qBlue(rgb)) << 16);
    return true;
}

// The colour under the point becomes the foreground (left button) or background colour: the
// main window that follows the window takes it (its swatch, its preference and the selected
// objects); without one only the preference does.
void pickColour(DocumentEditor *editor, int button, double x, double y) {
    int32_t colour = 0;
    if (!canvasColourAt(editor, x, y, colour)) return;
    colour = modColor::replaceReservedColor(colour);
    if (editor->host().colourPickFollowed()) {
        editor->host().announceColourPicked(button, colour);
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
void zoomBox(DocumentEditor *editor, int32_t x, int32_t y, DragPhase phase) {
    CanvasOverlay &overlay = editor->overlay();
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
        const auto box = modDrawingGeometry::createBoxConsideringShiftMask(
            overlay.getAreaStartX(), overlay.getAreaStartY(), x, y, 0);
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

void processMouseDown(DocumentEditor *editor, int button, int, double x, double y, int tool) {
    if (!editor) return;
    switch (tool) {
    case ToolCode::Zoom:
        if (button == 1) {
            setCanvasPointer(editor, "ZOOMP");
            zoomBox(editor, whole(x), whole(y), DragPhase::Press);
        } else if (button == 2) {
            setCanvasPointer(editor, "ZOOMM");
        }
        break;
    case ToolCode::ColourPicker:
        step([&] { pickColour(editor, button, x, y); });
        break;
    default:
        break;
    }
}

void processMouseMove(DocumentEditor *editor, int button, int, double x, double y, int tool) {
    if (!editor) return;
    switch (tool) {
    case ToolCode::Zoom:
        if (button == 1) zoomBox(editor, whole(x), whole(y), DragPhase::Move);
        break;
    case ToolCode::ColourPicker:
        if (x >= 0 && y >= 0 && (button == 1 || button == 2)) {
            const devices::Surface *canvas = editor->picDoc->surface();
            const int px = canvas->pixelX(x), py = canvas->pixelY(y);
            if (px >= 0 && py >= 0 && px < editor->picDoc->width() && py < editor->picDoc->height())
                step([&] { pickColour(editor, button, x, y); });
        }
        break;
    default:
        break;
    }
}

void processMouseUp(DocumentEditor *editor, int, int, double x, double y, int tool) {
    if (!editor || tool != ToolCode::Zoom) return;
    const int32_t X = whole(x), Y = whole(y);
    zoomBox(editor, X, Y, DragPhase::Release);
}

// ---- Keys ----

void processKeyDown(DocumentEditor *editor, int keyCode, int shift) {
    if (!editor) return;
    // An arrow, Shift+arrow or Enter acts on the selection: a highlight left on an object outside
    // it (N, P, the pointer) ends first, and a screen reader hears the object the key acts on
    // before it acts, not after a dialog it opens has closed.
    if (keyCode == 13 || (isArrow(keyCode) && (shift == 0 || shift == 1)))
        endHighlightOutsideSelection(editor);
    // Esc ends the drag under way before anything else: its ghost goes and nothing is applied,
    // so the selection Esc then clears leaves no drag behind.
    if (keyCode == 27 && editor->interaction()) {
        if (editor->isKeyPressed()) editor->setKeyboardDragShift(shift);
        editor->cancelInteraction();
    }
    modProcessShortcutKeys::processShortcutKey(editor, keyCode, shift);
    if (editor->selectedCount() == 0) return;
    if (!editor->isKeyPressed() ||
        (isArrow(keyCode) && shift != 2 && shift == editor->getKeyboardDragShift())) {
        processArrowKey(editor, keyCode, shift);
        return;
    }
    editor->setKeyboardDragShift(shift);
    // Applied as its last ghost was drawn: a keyboard drag never takes the Shift rules.
    editor->takeInteraction()->release(0, 0, 0);
    processArrowKey(editor, keyCode, shift);
}

void endHighlightOutsideSelection(DocumentEditor *editor) {
    if (!editor || editor->selectedCount() == 0) return;
    const auto objects = editor->currentObjects();
    if (!objects) return;
    bool outside = false;
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i)
        if (const auto object = objects->getObjectItem(i))
            outside |= object->isHightlighted() && !object->isSelected();
    if (!outside) return;
    editor->removeHighlight();
    announceCanvasChanges(editor->picDoc);
}

void processKeyUp(DocumentEditor *editor, int keyCode) {
    if (!editor) return;
    // Not a window that another took the place of meanwhile: the Ctrl of Ctrl+Tab comes up on
    // the canvas it went down on, after the area has made the next window the active one.
    const QMdiSubWindow *own = editor->subWindow();
    if (!own || !own->mdiArea() || own->mdiArea()->activeSubWindow() == own)
        editor->picDoc->setFocus();
    if (isArrow(keyCode) || keyCode == 16) {
        if (editor->isKeyPressed()) editor->takeInteraction()->release(0, 0, 0);
        return;
    }
    if (keyCode == 46) {
        // Edit > Delete's handler, on the active document window: this one.
        if (editor->isActive()) modCommands::runHandler(QStringLiteral("EditDelete_Click"));
        return;
    }
    if (keyCode == 2 || keyCode == 93) {
        // From the keyboard the menu opens at the selection, not where the mouse was left.
        const int tool = editor->getToolSelected();
        if (tool != ToolCode::Zoom && tool != ToolCode::ColourPicker)
            editor->showPopupMenu(keyCode == 93);
    }
}

void processArrowKey(DocumentEditor *editor, int keyCode, int shift) {
    if (!editor) return;
    if (!editor->isKeyPressed()) {
        // Locked objects stay where they are, for the keys as for the mouse.
        if (lockObjects(editor)) return;
        if (shift == 0) {
            if (!isArrow(keyCode)) return;
            editor->beginInteraction(MoveInteraction::press(*editor, true, 0, 0));
        } else if (shift == 1) {
            const int16_t grip = getGripForArrowKey(editor, keyCode);
            if (grip != -1) startKeyboardGripDrag(editor, grip);
        }
    }
    auto *drag = keyboardDrag(editor);
    if (!drag) return;
    if (shift != 0) {
        const int16_t grip = getGripForArrowKey(editor, keyCode);
        if (grip != -1 && grip != drag->grip()) {
            // Another grip takes over: what the keys did so far is applied first.
            drag->commit(0);
            editor->dropInteraction();
            startKeyboardGripDrag(editor, grip);
            drag = keyboardDrag(editor);
            if (!drag) return;
        }
    }
    KeyboardCursor point;
    stepKeyboardCursor(editor, drag->cursor, point, keyCode);
    const DragBounds &bounds = drag->bounds;
    if (bounds.left <= point.x && point.x <= bounds.right && bounds.top <= point.y &&
        point.y <= bounds.bottom) {
        drag->cursor = point;
        drag->move(0, point.x, point.y);
    }
}

void stepKeyboardCursor(DocumentEditor *, const KeyboardCursor &cursor, KeyboardCursor &point,
                        int keyCode) {
    point = cursor;
    try {
        switch (keyCode) {
        case 37:
            point.x = inMilRange(int64_t(cursor.x) - 10);
            break;
        case 38:
            point.y = inMilRange(int64_t(cursor.y) - 10);
            break;
        case 39:
            point.x = inMilRange(int64_t(cursor.x) + 10);
            break;
        case 40:
            point.y = inMilRange(int64_t(cursor.y) + 10);
            break;
        default:
            break;
        }
    } catch (...) {
        point = cursor;
    }
}

int16_t getGripForArrowKey(DocumentEditor *editor, int keyCode) {
    try {
        const auto object = singleSelected(editor);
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

void startKeyboardGripDrag(DocumentEditor *editor, int16_t grip) {
    if (!editor) return;
    // A grip drag that cannot start (another tool, not one resizable object) leaves none.
    auto drag = ResizeInteraction::press(*editor, true, grip);
    if (!drag) return;
    step([&] {
        const auto view = editor->getViewArea();
        drag->bounds = {view->getXMin(), view->getYMin(), view->getXMax(), view->getYMax()};
    });
    editor->beginInteraction(std::move(drag));
}
} // namespace modProcessEvents
