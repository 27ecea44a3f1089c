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
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsCursorControl.h"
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
} // namespace

namespace modProcessEvents {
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
