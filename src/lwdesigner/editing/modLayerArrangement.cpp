#include "modLayerArrangement.h"

#include "document/clsCollLayers.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modSelection.h"

#include <cstdint>

using modResumeNext::step;

namespace modLayerArrangement {
namespace {
void moveCurrentLayer(DocumentEditor *window, bool (clsCollLayers::*move)(int32_t)) {
    if (!window) return;
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = window->getDocLayers(); });
    if (!layers || layers->getNumberOfLayers() < 2) return;
    step([&] { modSelection::unselectAllObjects(window); });
    const int32_t oldIndex = layers->getCurrentLayerIndex();
    bool moved = false;
    step([&] { moved = ((*layers).*move)(oldIndex); });
    if (!moved) return;
    step([&] {
        modChangeRecords::recordLayerMoved(*window, oldIndex, layers->getCurrentLayerIndex());
    });
    step([&] { modDocumentRefresh::refreshWholeDocument(window->picDoc, window); });
}
} // namespace

void raiseLayer(DocumentEditor *window) {
    moveCurrentLayer(window, &clsCollLayers::raiseLayer);
}
void lowerLayer(DocumentEditor *window) {
    moveCurrentLayer(window, &clsCollLayers::lowerLayer);
}
void bringLayerToTop(DocumentEditor *window) {
    moveCurrentLayer(window, &clsCollLayers::bringLayerToTop);
}
void sendLayerToBottom(DocumentEditor *window) {
    moveCurrentLayer(window, &clsCollLayers::sendLayerToBottom);
}
} // namespace modLayerArrangement
