#include "modLayerManagement.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsEditOperation.h"
#include "document/clsLayer.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "modEditOperations.h"

using modResumeNext::step;

namespace modLayerManagement {
namespace {
void push(frmOUDoc &window, const std::shared_ptr<clsEditOperation> &operation) {
    window.getDocumentData()->getDocumentHistory()->pushOperation(operation);
}
} // namespace

void addLayer(frmOUDoc *window, bool refreshUI) {
    if (!window) return;
    step([&] { modSelection::unselectAllObjects(window, false); });
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = window->getDocLayers(); });
    if (!layers) return;
    auto layer = std::make_shared<clsLayer>();
    std::shared_ptr<clsEditOperation> operation;
    step([&] {
        operation = std::make_shared<clsEditOperation>();
        operation->defineOperationAddLayer(window->getDocumentData(),
                                           window->getDesigns()->getCurrentDesignIndex(),
                                           window->getCurrentDesign()->getDesignSide(), layer.get(),
                                           layers->getCurrentLayerIndex());
    });
    bool added = false;
    step([&] { added = layers->addLayerAtPosition(layers->getCurrentLayerIndex(), layer); });
    // Recorded only once the list took the layer: a record of an addition that did not happen
    // would undo by removing a layer the user made.
    if (added && operation) step([&] { push(*window, operation); });
    if (refreshUI) modEditOperations::refreshAllControls(window);
}

void deleteLayer(frmOUDoc *window, int32_t index) {
    if (!window) return;
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = window->getDocLayers(); });
    if (!layers) return;
    step([&] { modSelection::unselectAllObjects(window, false); });
    std::shared_ptr<clsEditOperation> operation;
    step([&] {
        operation = std::make_shared<clsEditOperation>();
        operation->defineOperationDeleteLayer(
            window->getDocumentData(), window->getDesigns()->getCurrentDesignIndex(),
            window->getCurrentDesign()->getDesignSide(), layers->getLayerItem(index).get(), index);
    });
    bool removed = false;
    step([&] { removed = layers->removeLayer(index); });
    if (!removed) return;
    if (operation) step([&] { push(*window, operation); });
    step([&] { modDocumentRefresh::refreshWholeDocument(window->picDoc, window, true); });
}
} // namespace modLayerManagement
