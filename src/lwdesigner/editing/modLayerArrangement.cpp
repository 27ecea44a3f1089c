/*
 * Moves the current layer within its list, then records the move and repaints the canvas. The four
 * public commands differ only in the clsCollLayers member function they pass to moveCurrentLayer,
 * which does the rest.
 */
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
void moveCurrentLayer(DocumentEditor *editor, bool (clsCollLayers::*move)(int32_t)) {
    if (!editor) return;
    std::shared_ptr<clsCollLayers> layers;
    step([&] { layers = editor->getDocLayers(); });
    // A single layer has nowhere to go, so the selection is left alone too.
    if (!layers || layers->getNumberOfLayers() < 2) return;
    step([&] { modSelection::unselectAllObjects(editor); });
    // The old index is read before the move, as the record needs both positions and the current
    // index follows the layer.
    const int32_t oldIndex = layers->getCurrentLayerIndex();
    // Starting from false means that a move which does not complete is neither recorded nor
    // repainted.
    bool moved = false;
    step([&] { moved = ((*layers).*move)(oldIndex); });
    if (!moved) return;
    step([&] {
        modChangeRecords::recordLayerMoved(*editor, oldIndex, layers->getCurrentLayerIndex());
    });
    step([&] { modDocumentRefresh::refreshWholeDocument(editor->picDoc, editor); });
}
} // namespace

void raiseLayer(DocumentEditor *editor) {
    moveCurrentLayer(editor, &clsCollLayers::raiseLayer);
}
void lowerLayer(DocumentEditor *editor) {
    moveCurrentLayer(editor, &clsCollLayers::lowerLayer);
}
void bringLayerToTop(DocumentEditor *editor) {
    moveCurrentLayer(editor, &clsCollLayers::bringLayerToTop);
}
void sendLayerToBottom(DocumentEditor *editor) {
    moveCurrentLayer(editor, &clsCollLayers::sendLayerToBottom);
}
} // namespace modLayerArrangement
