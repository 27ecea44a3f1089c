#include "modLayerManagement.h"

#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modSelection.h"

using modResumeNext::step;

namespace modLayerManagement {
void addLayer(DocumentEditor *editor) {
    if (!editor) return;
    step([&] { modSelection::unselectAllObjects(editor); });
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = editor->getDocLayers(); });
    if (!layers) return;
    auto layer = std::make_shared<clsLayer>();
    const int32_t position = layers->getCurrentLayerIndex();
    bool added = false;
    step([&] { added = layers->addLayerAtPosition(position, layer); });
    // Recorded only once the list took the layer: a record of an addition that did not happen
    // would undo by removing a layer the user made.
    if (added) step([&] { modChangeRecords::recordLayerAdded(*editor, *layer, position); });
}

void deleteLayer(DocumentEditor *editor, int32_t index) {
    if (!editor) return;
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = editor->getDocLayers(); });
    if (!layers) return;
    step([&] { modSelection::unselectAllObjects(editor); });
    // The layer as it was, taken before the list lets go of it.
    std::shared_ptr<clsLayer> before;
    step([&] {
        if (const auto layer = layers->getLayerItem(index)) {
            before = std::make_shared<clsLayer>();
            before->assignObject(*layer);
        }
    });
    bool removed = false;
    step([&] { removed = layers->removeLayer(index); });
    if (!removed) return;
    if (before) step([&] { modChangeRecords::recordLayerDeleted(*editor, *before, index); });
    step([&] { modDocumentRefresh::refreshWholeDocument(editor->picDoc, editor); });
}
} // namespace modLayerManagement
