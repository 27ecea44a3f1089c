/*
 * Turns keys pressed on the canvas into commands on that document window. processShortcutKey picks
 * the action: letters that stand for menu entries run the entry's handler by name, and the rest
 * call the selection, highlight, property or tool functions directly. The highlight and the
 * selection are separate states held by the objects: N and P move the highlight, Space turns it
 * into a selection, Enter opens the selected object's properties and Esc clears both. Object
 * positions count from 1 throughout.
 */
#include "modProcessShortcutKeys.h"

#include "DocumentEditor.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMenuTables.h"
#include "modDrawingTools.h"
#include "modObjectManagement.h"
#include "modSelection.h"

using modResumeNext::step;

namespace modProcessShortcutKeys {
namespace {
// Letter codes are those of the capitals, whether or not Shift is down; Shift arrives separately
// in the shift argument.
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

// The editing commands of the letter keys are the main window's menu entries (modMenuTables),
// run by their handlers' names as the entries run them: on the active document window, which is
// the window the key was pressed in. An entry whose handler is not installed does nothing.
void runEntry(DocumentEditor *editor, const QString &entry) {
    if (!editor->isActive()) return;
    modCommands::runHandler(entry + QLatin1String(modMenuTables::kClickSuffix));
}

// The entry of a letter, without Shift and with it.
struct KeyEntry {
    int keyCode;
    const char *plain;
    const char *shifted;
};
// A key added here also needs its case in processShortcutKey, which decides whether the table is
// searched at all. G and U name the same entry twice because Shift makes no difference to them.
constexpr KeyEntry kKeyEntries[] = {
    {kG, "mnuGroup", "mnuGroup"},
    {kU, "mnuUngroup", "mnuUngroup"},
    {kH, "EditStretchHeight", "mnuSizeHeight"}, // Shift: Make Same Size
    {kW, "EditStretchWidth", "mnuSizeWidth"},
    {kO, "mnuSymmetricWidth", "mnuSymmetricHeight"},
};

// The side an align letter names in its entries ("ObjectsAlignDocLeft"); none for another key.
const char *alignSide(int keyCode) {
    switch (keyCode) {
    case kL:
        return "Left";
    case kC:
        return "Centre";
    case kR:
        return "Right";
    case kT:
        return "Top";
    case kM:
        return "Middle";
    case kB:
        return "Bottom";
    default:
        return nullptr;
    }
}

bool dragging(const DocumentEditor &editor) {
    return editor.isDragging();
}

} // namespace

void processShortcutKey(DocumentEditor *editor, int keyCode, int shift) {
    if (!editor) return;
    // 0 is no modifier and 1 is Shift alone. Under any other value the letters, Enter and Esc do
    // nothing here; Space still selects, and its shift value is passed on to the selection code.
    if (shift != 0 && shift != 1) {
        if (keyCode == kSpace) selectHighlightedObject(editor, shift);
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
            alignToObjects(keyCode, editor);
        else
            alignToDocument(keyCode, editor);
        break;
    case kG:
    case kU:
    case kH:
    case kW:
    case kO:
        for (const KeyEntry &entry : kKeyEntries)
            if (entry.keyCode == keyCode)
                step([&] {
                    runEntry(editor, QString::fromLatin1(withShift ? entry.shifted : entry.plain));
                });
        break;
    case kN:
    case kP:
        highlightNextObject(editor, keyCode);
        break;
    case kS:
        selectPointerTool(editor);
        break;
    case kZ:
        selectZoomTool(editor);
        break;
    case kEnter:
        // The highlight ends, so that the keyboard (and a screen reader) stays on the selection.
        step([&] { editor->removeHighlight(); });
        step([&] { modObjectManagement::editObjectProperties(editor); });
        break;
    case kEsc:
        // Selection and highlight are cleared in separate steps, since an object can be
        // highlighted without being selected.
        step([&] { modSelection::unselectAllObjects(editor); });
        step([&] { editor->unHighlightObject(); });
        break;
    case kSpace:
        selectHighlightedObject(editor, shift);
        break;
    default:
        break;
    }
}

// Refused during a drag, so that no align command moves objects the drag is still working on. The
// check of alignSide comes first because the entry name is built from its result, which is null
// for other keys.
void alignToDocument(int keyCode, DocumentEditor *editor) {
    if (!editor || dragging(*editor) || !alignSide(keyCode)) return;
    step([&] {
        runEntry(editor, QStringLiteral("ObjectsAlignDoc") + QLatin1String(alignSide(keyCode)));
    });
}

// Shift with T runs "ObjectsAlignObjTop" for three selected objects and "ObjectsAlignDocTop" for
// one; with none selected it does nothing.
void alignToObjects(int keyCode, DocumentEditor *editor) {
    if (!editor || dragging(*editor) || !alignSide(keyCode)) return;
    const auto selection = editor->getSelectedObjects();
    const int32_t count = selection ? selection->getNumberOfObjects() : 0;
    if (count < 1) return;
    // One object alone is aligned to the label.
    const QString entry =
        count >= 2 ? QStringLiteral("ObjectsAlignObj") : QStringLiteral("ObjectsAlignDoc");
    step([&] { runEntry(editor, entry + QLatin1String(alignSide(keyCode))); });
}

// Works under the pointer tool only. moveHighlightToNextObject takes the highlight off the old
// object and picks the next; showing it there is left to the overlay.
void highlightNextObject(DocumentEditor *editor, int keyCode) {
    if (!editor || editor->getToolSelected() != ToolCode::Pointer) return;
    step([&] {
        const auto objects = editor->currentObjects();
        if (!objects) return;
        if (const auto next = moveHighlightToNextObject(objects.get(), keyCode))
            editor->overlay().highlight(next);
    });
}

// Looks for a starting point in a fixed order: the first highlighted object, then the first
// selected one, then an end of the stack. Returns null for an empty layer.
std::shared_ptr<clsObject> moveHighlightToNextObject(const clsCollObj *objects, int keyCode) {
    if (!objects) return nullptr;
    const int32_t count = objects->getNumberOfObjects();
    if (count < 1) return nullptr;
    for (int32_t i = 1; i <= count; ++i) {
        const auto object = objects->getObjectItem(i);
        if (object && object->isHightlighted()) {
            // The old flag must go before the next object is returned, or the next search would
            // stop at this object again. A sole object is its own successor and gets the highlight
            // back.
            object->setHightlighted(false);
            return objects->getObjectItem(getNextObjectIndex(keyCode, i, count));
        }
    }
    // Without a highlight the walk starts beside the selection, whose own flag is left alone.
    for (int32_t i = 1; i <= count; ++i) {
        const auto object = objects->getObjectItem(i);
        if (object && object->isSelected())
            return objects->getObjectItem(getNextObjectIndex(keyCode, i, count));
    }
    // With nothing to start from, N begins at the bottom and P at the top.
    if (keyCode == kN) return objects->getBottomMostObject();
    if (keyCode == kP) return objects->getTopMostObject();
    return nullptr;
}

// N counts down and P up, both wrapping round: of 4 objects, N goes from 3 to 2 and from 1 to 4,
// and P from 4 to 1. Another key keeps the index.
int32_t getNextObjectIndex(int keyCode, int32_t index, int32_t count) {
    if (keyCode == kN) return index - 1 < 1 ? count : index - 1;
    if (keyCode == kP) return index + 1 > count ? 1 : index + 1;
    return index;
}

// Hands the highlighted object's position and the shift value to modSelection, then rebuilds the
// selectors. With no object highlighted, the selection stays as it is.
void selectHighlightedObject(DocumentEditor *editor, int shift) {
    if (!editor) return;
    const auto objects = editor->currentObjects();
    if (!objects) return;
    bool found = false;
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto object = objects->getObjectItem(i);
        if (object && object->isHightlighted()) {
            found = true;
            // True ends the search; after false the loop goes on to any further highlighted
            // object.
            if (modSelection::showSelectorsForObject(editor, shift, i)) break;
        }
    }
    if (!found) return;
    // Stays false unless the load reports success, and then the highlight is kept and nothing is
    // refreshed.
    bool loaded = false;
    step([&] { loaded = modSelection::loadSelectorsOnForm(editor); });
    if (!loaded) return;
    modSelection::refreshSelectors(editor, true);
    // The highlight ends with the selection: the next N or P steps from the selection, wherever
    // another command takes it, and a screen reader follows the selection.
    step([&] { editor->removeHighlight(); });
    // The drag is dropped, not released as processKeyUp does, because the selection it started
    // from may just have changed.
    if (editor->isDragging()) editor->dropInteraction();
    step([&] { editor->refreshRulerBoxes(); });
}

// Pressing S again with the pointer in use changes nothing and announces nothing. The tool is also
// left alone when canUseTool refuses the pointer for this window.
void selectPointerTool(DocumentEditor *editor) {
    if (!editor || editor->getToolSelected() == ToolCode::Pointer) return;
    if (!modDrawingTools::canUseTool(editor, ToolCode::Pointer)) return;
    step([&] { modToolboxImageControl::selectTool(editor, ToolCode::Pointer); });
}

// Follows the same two checks as selectPointerTool, asked for the zoom tool, which does not depend
// on a visible current layer.
void selectZoomTool(DocumentEditor *editor) {
    if (!editor || editor->getToolSelected() == ToolCode::Zoom) return;
    if (!modDrawingTools::canUseTool(editor, ToolCode::Zoom)) return;
    step([&] { modToolboxImageControl::selectTool(editor, ToolCode::Zoom); });
}
} // namespace modProcessShortcutKeys
