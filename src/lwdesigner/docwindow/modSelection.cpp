#include "modSelection.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/modMisc.h"
#include "frmOUDoc.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "modDocumentManagement.h"
#include "modProcessEvents.h"

#include <stdexcept>

using modResumeNext::step;

namespace modSelection {
bool showSelectorsForObject(frmOUDoc *window, int shift, int32_t index) {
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
            emit window->selectionChanged();
        return true;
    } catch (...) {
        modMisc::reportError(QStringLiteral(" showSelectorsForObject"), 5);
        return false;
    }
}

bool showSelection(frmOUDoc *window) {
    if (!modProcessEvents::loadSelectorsOnForm(window)) return false;
    modProcessEvents::refreshSelectors(window, true);
    emit window->selectionChanged();
    return true;
}

void unselectAllObjects(frmOUDoc *window) {
    if (!window || !window->getDocLayers()) return;
    const auto selection = window->getSelectedObjects();
    if (!selection) return;
    const bool changes = selection->getNumberOfObjects() > 0 || window->isDragging();
    step([&] { selection->unselectSelection(); });
    step([&] { modProcessEvents::unloadSelectorsFromForm(window); });
    // A drag of the selection ends with it; a marquee or a drawing goes on.
    if (window->isDragging()) window->dropInteraction();
    step([&] {
        if (const auto layer = window->currentLayer())
            layer->getObjects()->setActiveObject(nullptr);
    });
    step([&] { window->unHighlightObject(); });
    if (changes) emit window->selectionChanged();
}

void selectAllObjects(frmOUDoc *window) {
    const auto layer = window ? window->currentLayer() : nullptr;
    if (!layer || !layer->isVisible()) return;
    step([&] { unselectAllObjects(window); });
    step([&] { modToolboxImageControl::selectTool(window, ToolCode::Pointer); });
    const auto objects = layer->getObjects();
    if (!objects) return;
    step([&] { objects->selectAll(); });
    step([&] { showSelection(window); });
}

} // namespace modSelection
