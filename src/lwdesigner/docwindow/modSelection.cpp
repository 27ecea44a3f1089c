#include "modSelection.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "frmOUDoc.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modDocumentManagement.h"
#include "modProcessEvents.h"

using modResumeNext::step;

namespace modSelection {
void unselectAllObjects(frmOUDoc *window, bool refreshUI) {
    if (!window || !window->getDocLayers()) return;
    const auto selection = window->getSelectedObjects();
    if (!selection) return;
    step([&] { selection->unselectSelection(); });
    step([&] { modProcessEvents::unloadSelectorsFromForm(window); });
    // A drag of the selection ends with it; a marquee or a drawing goes on.
    if (window->isDragging()) window->dropInteraction();
    step([&] {
        if (const auto layer = window->currentLayer())
            layer->getObjects()->setActiveObject(nullptr);
    });
    step([&] { window->unHighlightObject(); });
    if (refreshUI) emit window->selectionChanged();
}

void selectAllObjects(frmOUDoc *window) {
    const auto layer = window ? window->currentLayer() : nullptr;
    if (!layer || !layer->isVisible()) return;
    step([&] { unselectAllObjects(window, false); });
    step([&] { modToolboxImageControl::selectTool(window, ToolCode::Pointer); });
    const auto objects = layer->getObjects();
    if (!objects) return;
    step([&] { objects->selectAll(); });
    step([&] {
        if (!modProcessEvents::loadSelectorsOnForm(window)) return;
        modProcessEvents::refreshSelectors(window, true);
        emit window->selectionChanged();
    });
}

} // namespace modSelection
