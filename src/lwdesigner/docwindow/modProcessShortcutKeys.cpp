#include "modProcessShortcutKeys.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "frmOUDoc.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modCanvasEditing.h"
#include "modDocumentManagement.h"
#include "modProcessEvents.h"
#include "modSelection.h"

using modResumeNext::step;

namespace modProcessShortcutKeys {
namespace {
enum Key : int {
    kEnter = 13,
    kEsc = 27,
    kSpace = 32,
    kB = 66,
    kC = 67,
    kG = 71,
    kH = 72,
    kL = 76,
    kM = 77,
    kN = 78,
    kO = 79,
    kP = 80,
    kR = 82,
    kS = 83,
    kT = 84,
    kU = 85,
    kW = 87,
    kZ = 90,
};

// The editing commands the keys call; one not installed throws std::bad_function_call, which
// the step around it takes as a failing step.
const modCanvasEditing::Commands &editing() {
    return modCanvasEditing::commands();
}

bool dragging(const frmOUDoc &window) {
    return window.isDragging();
}

// (horizontal, vertical) codes of an align letter; (0, 0) for any other key.
std::pair<int32_t, int32_t> alignCodes(int keyCode) {
    switch (keyCode) {
    case kL:
        return {1, 0};
    case kC:
        return {2, 0};
    case kR:
        return {3, 0};
    case kT:
        return {0, 1};
    case kM:
        return {0, 2};
    case kB:
        return {0, 3};
    default:
        return {0, 0};
    }
}
} // namespace

void processShortcutKey(frmOUDoc *window, int keyCode, int shift) {
    if (!window) return;
    if (shift != 0 && shift != 1) {
        if (keyCode == kSpace) selectHighlightedObject(window, shift);
        return;
    }
    const bool withShift = shift == 1;
    switch (keyCode) {
    case kL:
    case kC:
    case kR:
    case kT:
    case kM:
    case kB:
        if (withShift)
            alignToObjects(keyCode, window);
        else
            alignToDocument(keyCode, window);
        break;
    case kG:
        step([&] { editing().groupSelectedObjects(window); });
        break;
    case kU:
        step([&] { editing().ungroupSelectedObject(window); });
        break;
    case kH:
        step([&] {
            if (withShift)
                editing().sizeSelection(window, 1);
            else
                editing().stretchSelectedObject(window, 1);
        });
        break;
    case kW:
        step([&] {
            if (withShift)
                editing().sizeSelection(window, 0);
            else
                editing().stretchSelectedObject(window, 0);
        });
        break;
    case kO:
        step([&] { editing().makeSelectedObjectSymmetric(window, withShift); });
        break;
    case kN:
    case kP:
        highlightNextObject(window, keyCode);
        break;
    case kS:
        selectPointerTool(window);
        break;
    case kZ:
        selectZoomTool(window);
        break;
    case kEnter:
        // The highlight ends, so that the keyboard (and a screen reader) stays on the selection.
        step([&] { window->removeHighlight(); });
        step([&] { window->editObjectProperties(); });
        break;
    case kEsc:
        step([&] { modSelection::unselectAllObjects(window, true); });
        step([&] { window->unHighlightObject(); });
        break;
    case kSpace:
        selectHighlightedObject(window, shift);
        break;
    default:
        break;
    }
}

void alignToDocument(int keyCode, frmOUDoc *window) {
    if (!window || dragging(*window)) return;
    const auto [horizontal, vertical] = alignCodes(keyCode);
    step([&] { editing().alignSelection(window, horizontal, vertical, 0); });
}

void alignToObjects(int keyCode, frmOUDoc *window) {
    if (!window || dragging(*window)) return;
    const auto selection = window->getSelectedObjects();
    const int32_t count = selection ? selection->getNumberOfObjects() : 0;
    if (count < 1) return;
    const auto [horizontal, vertical] = alignCodes(keyCode);
    step([&] { editing().alignSelection(window, horizontal, vertical, count >= 2 ? 1 : 0); });
}

void highlightNextObject(frmOUDoc *window, int keyCode) {
    if (!window || window->getToolSelected() != ToolCode::Pointer) return;
    step([&] {
        const auto objects = window->currentObjects();
        if (!objects) return;
        if (const auto next = moveHighlightToNextObject(objects.get(), keyCode))
            window->overlay().highlight(next);
    });
}

std::shared_ptr<clsObject> moveHighlightToNextObject(const clsCollObj *objects, int keyCode) {
    if (!objects) return nullptr;
    const int32_t count = objects->getNumberOfObjects();
    if (count < 1) return nullptr;
    for (int32_t i = 1; i <= count; ++i) {
        const auto object = objects->getObjectItem(i);
        if (object && object->isHightlighted()) {
            object->setHightlighted(false);
            return objects->getObjectItem(getNextObjectIndex(keyCode, i, count));
        }
    }
    for (int32_t i = 1; i <= count; ++i) {
        const auto object = objects->getObjectItem(i);
        if (object && object->isSelected())
            return objects->getObjectItem(getNextObjectIndex(keyCode, i, count));
    }
    if (keyCode == kN) return objects->getBottomMostObject();
    if (keyCode == kP) return objects->getTopMostObject();
    return nullptr;
}

int32_t getNextObjectIndex(int keyCode, int32_t index, int32_t count) {
    if (keyCode == kN) return index - 1 < 1 ? count : index - 1;
    if (keyCode == kP) return index + 1 > count ? 1 : index + 1;
    return index;
}

void selectHighlightedObject(frmOUDoc *window, int shift) {
    if (!window) return;
    const auto objects = window->currentObjects();
    if (!objects) return;
    bool found = false;
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto object = objects->getObjectItem(i);
        if (object && object->isHightlighted()) {
            found = true;
            if (modProcessEvents::showSelectorsForObject(window, shift, i)) break;
        }
    }
    if (!found) return;
    bool loaded = false;
    step([&] { loaded = modProcessEvents::loadSelectorsOnForm(window); });
    if (!loaded) return;
    modProcessEvents::refreshSelectors(window, true);
    // The highlight ends with the selection: the next N or P steps from the selection, wherever
    // another command takes it, and a screen reader follows the selection.
    step([&] { window->removeHighlight(); });
    if (window->isDragging()) window->dropInteraction();
    step([&] { window->refreshRulerBoxes(); });
    emit window->selectionChanged();
}

void selectPointerTool(frmOUDoc *window) {
    if (!window || window->getToolSelected() == ToolCode::Pointer) return;
    if (!modDocumentManagement::canUseTool(window, ToolCode::Pointer)) return;
    step([&] { modToolboxImageControl::selectTool(window, ToolCode::Pointer); });
}

void selectZoomTool(frmOUDoc *window) {
    if (!window || window->getToolSelected() == ToolCode::Zoom) return;
    if (!modDocumentManagement::canUseTool(window, ToolCode::Zoom)) return;
    step([&] { modToolboxImageControl::selectTool(window, ToolCode::Zoom); });
}
} // namespace modProcessShortcutKeys
