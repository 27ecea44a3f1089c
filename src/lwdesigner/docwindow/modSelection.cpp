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
bool showSelectorsForObject(DocumentEditor *window, int shift, int32_t index) {
    if (!window) return false;
    try {
        const auto objects = window->currentObjects();
        if (!objects) return false;
        if (!objects->unloadSelectors()) return false;
        const auto object = objects->getObjectItem(index);
        if (!object) throw std::out_of_range("index");
        const bool wasSelected = object->isSelected();
        const int32_t activeBefore = objects->getActiveObjectIndex();
        if (shift != 1 && shift != 2) {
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
            window->host().announceSelectionChanged();
        return true;
    } catch (...) {
        modMisc::reportError(QStringLiteral(" showSelectorsForObject"), 5);
        return false;
    }
}

bool showSelection(DocumentEditor *window) {
    if (!loadSelectorsOnForm(window)) return false;
    refreshSelectors(window, true);
    window->host().announceSelectionChanged();
    return true;
}

void unselectAllObjects(DocumentEditor *window) {
    if (!window || !window->getDocLayers()) return;
    const auto selection = window->getSelectedObjects();
    if (!selection) return;
    const bool changes = selection->getNumberOfObjects() > 0 || window->isDragging();
    step([&] { selection->unselectSelection(); });
    step([&] { unloadSelectorsFromForm(window); });
    // A drag of the selection ends with it; a marquee or a drawing goes on.
    if (window->isDragging()) window->dropInteraction();
    step([&] {
        if (const auto layer = window->currentLayer())
            layer->getObjects()->setActiveObject(nullptr);
    });
    step([&] { window->unHighlightObject(); });
    if (changes) window->host().announceSelectionChanged();
}

bool selectAllObjects(DocumentEditor *window) {
    const auto layer = window ? window->currentLayer() : nullptr;
    if (!layer || !layer->isVisible()) return false;
    step([&] { unselectAllObjects(window); });
    const auto objects = layer->getObjects();
    if (objects) {
        step([&] { objects->selectAll(); });
        step([&] { showSelection(window); });
    }
    return true;
}

// ---- Grips ----

bool loadSelectorsOnForm(DocumentEditor *window) {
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
        step([&] { unselectAllObjects(window); });
        return false;
    }
}

bool unloadSelectorsFromForm(DocumentEditor *window) {
    if (!window) return false;
    bool result = true;
    try {
        const auto selection = window->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) result = selection->unloadSelectors();
    } catch (...) {
        modMisc::reportError(QStringLiteral("unloadSelectorsFromForm"), 5);
        step([&] { unselectAllObjects(window); });
        result = false;
    }
    window->overlay().unloadAllSelectors();
    return result;
}

void refreshSelectors(DocumentEditor *window, bool visible) {
    if (!window) return;
    step([&] {
        const auto selection = window->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) selection->showSelectors(visible);
    });
    window->picDoc->update();
}

} // namespace modSelection
