#include "modLayerArrangement.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsEditOperation.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modSelection.h"

#include <cstdint>

using modResumeNext::step;

namespace modLayerArrangement {
namespace {
void moveCurrentLayer(frmOUDoc *window, bool (clsCollLayers::*move)(int32_t)) {
    if (!window) return;
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = window->getDocLayers(); });
    if (!layers || layers->getNumberOfLayers() < 2) return;
    step([&] { modSelection::unselectAllObjects(window, false); });
    const int32_t oldIndex = layers->getCurrentLayerIndex();
    bool moved = false;
    step([&] { moved = ((*layers).*move)(oldIndex); });
    if (!moved) return;
    step([&] {
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationRepositionLayer(
            window->getDocumentData(), window->getDesigns()->getCurrentDesignIndex(),
            window->getCurrentDesign()->getDesignSide(), oldIndex, layers->getCurrentLayerIndex());
        window->getDocumentData()->getDocumentHistory()->pushOperation(operation);
    });
    step([&] { modDocumentRefresh::refreshWholeDocument(window->picDoc, window, true); });
}
} // namespace

void raiseLayer(frmOUDoc *window) {
    moveCurrentLayer(window, &clsCollLayers::raiseLayer);
}
void lowerLayer(frmOUDoc *window) {
    moveCurrentLayer(window, &clsCollLayers::lowerLayer);
}
void bringLayerToTop(frmOUDoc *window) {
    moveCurrentLayer(window, &clsCollLayers::bringLayerToTop);
}
void sendLayerToBottom(frmOUDoc *window) {
    moveCurrentLayer(window, &clsCollLayers::sendLayerToBottom);
}
} // namespace modLayerArrangement
