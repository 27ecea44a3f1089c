#include "modChangeRecords.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsEditOperation.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/modMisc.h"
#include "frmOUDoc.h"
#include "modDocumentRefresh.h"
#include "modProcessEvents.h"

#include <stdexcept>

namespace modChangeRecords {
namespace {
// Where a record of the window's current layer belongs.
struct Context {
    std::shared_ptr<clsDocument> document;
    int32_t designIndex = 0;
    int32_t side = 0;
    int32_t layerIndex = 0;
};

Context contextOf(frmOUDoc &window) {
    Context c;
    c.document = window.getDocumentData();
    const auto designs = window.getDesigns();
    const auto design = window.getCurrentDesign();
    const auto layers = window.getDocLayers();
    if (!c.document || !designs || !design || !layers) throw std::runtime_error("no document");
    c.designIndex = designs->getCurrentDesignIndex();
    c.side = design->getDesignSide();
    c.layerIndex = layers->getCurrentLayerIndex();
    return c;
}

// The current layer, or a throw that ends the step asking for it.
std::shared_ptr<clsLayer> requiredLayer(frmOUDoc &window) {
    auto layer = window.currentLayer();
    if (!layer) throw std::runtime_error("no layer");
    return layer;
}
} // namespace

std::shared_ptr<clsEditOperation> pushLayerRecord(frmOUDoc &window, const clsLayer *before,
                                                  const clsLayer *after) {
    const Context c = contextOf(window);
    auto operation = std::make_shared<clsEditOperation>();
    operation->defineOperationModifyLayer(c.document, c.designIndex, c.side, before, after,
                                          c.layerIndex);
    c.document->getDocumentHistory()->pushOperation(operation);
    return operation;
}

std::shared_ptr<clsLayer> snapshotCurrentLayer(frmOUDoc *window) {
    if (!window) return nullptr;
    const auto layer = window->currentLayer();
    if (!layer) return nullptr;
    auto copy = std::make_shared<clsLayer>();
    copy->assignObject(*layer);
    return copy;
}

void defineOperationModifyLayer(frmOUDoc *window, const clsLayer *before, const clsLayer *after,
                                bool refreshUI) {
    if (!window) return;
    try {
        const auto operation = pushLayerRecord(*window, before, after);
        modDocumentRefresh::refreshWholeDocument(window->picDoc, window, refreshUI);
        // Drawing lays some objects out (a prompted or other variable text around its design
        // text): redo gives the layer back as it was drawn, even while the other side of the
        // label is shown and nothing draws it again.
        if (after) {
            auto drawn = std::make_shared<clsLayer>();
            drawn->assignObject(*after);
            operation->setNewLayerState(drawn);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("defineOperationModifyLayer"), 5);
    }
}

void defineOperationModifyObject(frmOUDoc *window, const clsObject *before,
                                 const std::shared_ptr<clsObject> &object, bool refreshUI) {
    if (!window) return;
    try {
        if (!object) throw std::runtime_error("no object");
        const Context c = contextOf(*window);
        const int32_t position =
            requiredLayer(*window)->getObjects()->getObjectPosition(object.get());
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationModifyObject(c.document, c.designIndex, c.side, c.layerIndex,
                                               before, object.get(), position);
        c.document->getDocumentHistory()->pushOperation(operation);
        const auto area = operation->getUpdatedArea(window->getDocWidth(), window->getDocHeight());
        modDocumentRefresh::updateDocumentAreas(window, window->picDoc, area, refreshUI);
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmMain.defineOperationModifyObject"), 5);
    }
}

bool changeCurrentLayer(frmOUDoc *window, const std::function<bool()> &change, bool refreshUI) {
    if (!window) return false;
    const auto before = snapshotCurrentLayer(window);
    if (!change()) return false;
    modProcessEvents::refreshSelectors(window, true);
    if (const auto after = window->currentLayer())
        defineOperationModifyLayer(window, before.get(), after.get(), refreshUI);
    return true;
}

void changeObject(frmOUDoc *window, const std::shared_ptr<clsObject> &object,
                  const std::function<void()> &change, bool refreshUI) {
    if (!window || !object) return;
    clsObject before;
    before.assignObject(*object);
    change();
    defineOperationModifyObject(window, &before, object, refreshUI);
    modProcessEvents::refreshSelectors(window, true);
}

} // namespace modChangeRecords
