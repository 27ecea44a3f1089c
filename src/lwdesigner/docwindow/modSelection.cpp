/*
 * Changes which objects of the current layer are selected and keeps grips, active object,
 * highlight and drag in line with that. A pick or Select All first alters the selected flags in
 * the layer's collection; loadSelectorsOnForm then builds grips for the result in the editor's
 * overlay, and refreshSelectors shows them. unselectAllObjects is the common reset, used by Select
 * All and by the grip functions after an exception. Object indexes count from 1, and 0 stands for
 * no active object.
 */
#include "modSelection.h"

#include "DocPicture.h"
#include "DocumentEditor.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/modMisc.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"

#include <stdexcept>

using modResumeNext::step;

namespace modSelection {
// Takes the old grips down before the selection changes and leaves loading new ones to
// loadSelectorsOnForm.
bool showSelectorsForObject(DocumentEditor *editor, int shift, int32_t index) {
    if (!editor) return false;
    try {
        const auto objects = editor->currentObjects();
        if (!objects) return false;
        if (!objects->unloadSelectors()) return false;
        const auto object = objects->getObjectItem(index);
        if (!object) throw std::out_of_range("index");
        // Both values are noted before any change, so the end of the function can tell whether
        // there is something to announce.
        const bool wasSelected = object->isSelected();
        const int32_t activeBefore = objects->getActiveObjectIndex();
        // The mask must be exactly 1 or 2 to toggle; Shift and Ctrl together (3) act as a plain
        // press.
        if (shift != 1 && shift != 2) {
            // A plain press on an object already selected keeps the others selected and merely
            // makes this one active, so a drag can take the whole selection along.
            if (!object->isSelected()) {
                objects->unselectSelection();
                object->setSelected(true);
            }
            objects->setActiveObjectIndex(index);
        } else {
            const bool wasActive = objects->getActiveObject() == object;
            object->setSelected(!object->isSelected());
            if (object->isSelected()) {
                objects->setActiveObjectIndex(index);
            } else if (wasActive) {
                // The active object was toggled off, so the lowest-numbered object still selected
                // takes over: with 2, 3 and 5 selected and 3 active, toggling 3 makes 2 active. If
                // none is left, next stays 0.
                int32_t next = 0;
                for (int32_t i = 1; i <= objects->getNumberOfObjects() && next == 0; ++i)
                    if (const auto other = objects->getObjectItem(i); other && other->isSelected())
                        next = i;
                objects->setActiveObjectIndex(next);
            }
        }
        // A press on the active object of the selection changes nothing: the drag it starts
        // announces what it changes.
        if (object->isSelected() != wasSelected || objects->getActiveObjectIndex() != activeBefore)
            editor->host().announceSelectionChanged();
        return true;
    } catch (...) {
        modMisc::reportError(QStringLiteral(" showSelectorsForObject"), 5);
        return false;
    }
}

// Also announces when nothing is selected, since loadSelectorsOnForm reports success for an empty
// selection.
bool showSelection(DocumentEditor *editor) {
    if (!loadSelectorsOnForm(editor)) return false;
    refreshSelectors(editor, true);
    editor->host().announceSelectionChanged();
    return true;
}

void unselectAllObjects(DocumentEditor *editor) {
    if (!editor || !editor->getDocLayers()) return;
    const auto selection = editor->getSelectedObjects();
    if (!selection) return;
    // Must be read first: the steps below empty the selection and end the drag, after which
    // neither could be detected.
    const bool changes = selection->getNumberOfObjects() > 0 || editor->isDragging();
    // Done before the grips are unloaded, so unloadSelectorsFromForm finds an empty selection and
    // has just the overlay left to clear.
    step([&] { selection->unselectSelection(); });
    step([&] { unloadSelectorsFromForm(editor); });
    // A drag of the selection ends with it; a marquee or a drawing goes on.
    if (editor->isDragging()) editor->dropInteraction();
    step([&] {
        if (const auto layer = editor->currentLayer())
            layer->getObjects()->setActiveObject(nullptr);
    });
    step([&] { editor->unHighlightObject(); });
    // Comes last, so that listeners see the selection, active object and highlight already reset.
    if (changes) editor->host().announceSelectionChanged();
}

bool selectAllObjects(DocumentEditor *editor) {
    const auto layer = editor ? editor->currentLayer() : nullptr;
    if (!layer || !layer->isVisible()) return false;
    // Clears the old active object, highlight and drag before the new selection is made. If
    // something was selected, this announces once and showSelection then announces again.
    step([&] { unselectAllObjects(editor); });
    const auto objects = layer->getObjects();
    if (objects) {
        step([&] { objects->selectAll(); });
        step([&] { showSelection(editor); });
    }
    return true;
}

// ---- Grips ----

bool loadSelectorsOnForm(DocumentEditor *editor) {
    if (!editor) return false;
    try {
        const auto objects = editor->currentObjects();
        const auto selection = editor->getSelectedObjects();
        if (!objects || !selection) throw std::runtime_error("layer");
        // Returns before any unloading, so grips already in the overlay are left as they are.
        if (selection->getNumberOfObjects() == 0) return true;
        // Old grips go from both the objects and the overlay first; otherwise the new set would be
        // added to them.
        objects->unloadSelectors();
        unloadSelectorsFromForm(editor);
        // The last argument is true when exactly one object is selected.
        const bool loaded = objects->loadSelectors(editor->overlay().imgSelector(),
                                                   selection->getNumberOfObjects() == 1);
        editor->picDoc->update();
        return loaded;
    } catch (...) {
        modMisc::reportError(QStringLiteral("loadSelectorsOnForm"), 5);
        step([&] { unselectAllObjects(editor); });
        return false;
    }
}

// The result tells how the selection's own unloading went, and is true when nothing was selected.
bool unloadSelectorsFromForm(DocumentEditor *editor) {
    if (!editor) return false;
    bool result = true;
    try {
        const auto selection = editor->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) result = selection->unloadSelectors();
    } catch (...) {
        modMisc::reportError(QStringLiteral("unloadSelectorsFromForm"), 5);
        step([&] { unselectAllObjects(editor); });
        result = false;
    }
    // Stands after the try block so that the overlay is emptied even when the selection's
    // unloading threw.
    editor->overlay().unloadAllSelectors();
    return result;
}

void refreshSelectors(DocumentEditor *editor, bool visible) {
    if (!editor) return;
    step([&] {
        const auto selection = editor->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) selection->showSelectors(visible);
    });
    // Repaints even with nothing selected, so grips that were just removed disappear from the
    // canvas.
    editor->picDoc->update();
}

} // namespace modSelection
