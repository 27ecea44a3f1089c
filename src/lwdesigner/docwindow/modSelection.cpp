#include "modSelection.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "foundation/modMisc.h"
#include "frmOUDoc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modDocumentManagement.h"
#include "modProcessEvents.h"
#include "platform/vb/VbNumber.h"

using modResumeNext::step;

namespace {
void hideMarquee(frmOUDoc *window) {
    window->hideGhostBox();
}
} // namespace

namespace modSelection {
void unselectAllObjects(frmOUDoc *window, bool refreshUI) {
    if (!window || !window->getDocLayers()) return;
    const auto selection = window->getSelectedObjects();
    if (!selection) return;
    step([&] { selection->unselectSelection(); });
    step([&] { modProcessEvents::unloadSelectorsFromForm(window); });
    window->setDragState(DragState::None);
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

void initializeMarqueeTool(frmOUDoc *window, int shift, int32_t x, int32_t y) {
    if (!window) return;
    try {
        if (shift == 0 || window->getToolSelected() != ToolCode::Pointer)
            unselectAllObjects(window, false);
        window->startMarquee(x, y);
    } catch (...) {
        modMisc::reportError(QStringLiteral("initializeMarqueeTool"), 5);
        hideMarquee(window);
    }
}

void extendMarquee(frmOUDoc *window, int shift, int32_t x, int32_t y) {
    if (!window) return;
    try {
        window->setAreaEndPoint(x, y);
        const auto box = modProcessEvents::createBoxConsideringShiftMask(
            window->getAreaStartX(), window->getAreaStartY(), x, y, shift);
        window->setGhostBox(*box);
    } catch (...) {
        modMisc::reportError(QStringLiteral("extendMarquee"), 5);
        hideMarquee(window);
    }
}

void selectObjectsWithinMarquee(frmOUDoc *window, int shift) {
    if (!window) return;
    try {
        const auto objects = window->currentObjects();
        if (!objects || !window->shpDoc().visible) return;
        const OverlayShape &marquee = window->shpDoc();
        const clsBoundingBox box(vb::cLng(marquee.left), vb::cLng(marquee.top),
                                 vb::cLng(marquee.width), vb::cLng(marquee.height));
        const bool toggle = shift == 1 || shift == 2;
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto object = objects->getObjectItem(i);
            if (!object || !object->isRectOnObject(&box)) continue;
            object->setSelected(toggle ? !object->isSelected() : true);
        }
        const auto selection = window->getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) {
            selection->setActiveObjectIndex(1);
            objects->setActiveObject(selection->getObjectItem(1));
        }
        hideMarquee(window);
        if (modProcessEvents::loadSelectorsOnForm(window)) {
            modProcessEvents::refreshSelectors(window, true);
            emit window->selectionChanged();
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("selectObjectsWithinMarquee"), 5);
        hideMarquee(window);
    }
}
} // namespace modSelection
