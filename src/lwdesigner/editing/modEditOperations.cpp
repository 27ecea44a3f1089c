#include "modEditOperations.h"

#include "document/clsClipboard.h"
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
#include "graphics/clsBoundingBox.h"
#include "graphics/clsUpdateArea.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modProcessEvents.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/shell/frmMain.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"

#include <QAction>
#include <stdexcept>

using modResumeNext::step;

namespace modEditOperations {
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

std::shared_ptr<clsLayer> currentLayer(frmOUDoc &window) {
    const auto layers = window.getDocLayers();
    const auto layer = layers ? layers->getCurrentLayer() : nullptr;
    if (!layer) throw std::runtime_error("no layer");
    return layer;
}

void pushLayerRecord(frmOUDoc &window, const clsLayer *before, const clsLayer *after) {
    const Context c = contextOf(window);
    auto operation = std::make_shared<clsEditOperation>();
    operation->defineOperationModifyLayer(c.document, c.designIndex, c.side, before, after,
                                          c.layerIndex);
    c.document->getDocumentHistory()->pushOperation(operation);
}
} // namespace

std::shared_ptr<clsClipboard> clipboard() {
    auto *main = qobject_cast<frmMain *>(modMain::getMainWindow());
    return main ? main->clip_board : nullptr;
}

frmOUDoc *activeDocumentWindow() {
    auto *main = qobject_cast<frmMain *>(modMain::getMainWindow());
    return main ? frmOUDoc::fromSubWindow(main->activeDocumentWindow()) : nullptr;
}

std::shared_ptr<clsLayer> snapshotCurrentLayer(frmOUDoc *window) {
    if (!window) return nullptr;
    const auto layers = window->getDocLayers();
    const auto layer = layers ? layers->getCurrentLayer() : nullptr;
    if (!layer) return nullptr;
    auto copy = std::make_shared<clsLayer>();
    copy->assignObject(*layer);
    return copy;
}

void refreshAllControls(frmOUDoc *window) {
    if (!window) return;
    if (const auto &refresh = modShellRoutines::routines().refreshAllControls)
        refresh(window->subWindow());
}

void defineOperationModifyLayer(frmOUDoc *window, const clsLayer *before, const clsLayer *after,
                                bool refreshUI) {
    if (!window) return;
    try {
        pushLayerRecord(*window, before, after);
        modDocumentRefresh::refreshWholeDocument(window->picDoc, window, refreshUI);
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
            currentLayer(*window)->getObjects()->getObjectPosition(object.get());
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

void deleteSelection(frmOUDoc *window) {
    if (!window) return;
    try {
        const auto selection = window->getSelectedObjects();
        const int32_t count = selection ? selection->getNumberOfObjects() : 0;
        if (window->getDragState() != 0 || count < 1) return;
        const auto first = selection->getObjectItem(1);
        const auto layer = currentLayer(*window);
        const auto before = snapshotCurrentLayer(window);
        layer->getObjects()->deleteSelection();
        pushLayerRecord(*window, before.get(), layer.get());
        if (count == 1) {
            auto area = std::make_shared<clsUpdateArea>();
            area->addTile(first->getUpdateArea());
            modDocumentRefresh::updateDocumentAreas(window, window->picDoc, area, true);
        } else {
            modDocumentRefresh::refreshWholeDocument(window->picDoc, window, true);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("deleteSelection"), 5);
    }
}

void copyToClipboard(frmOUDoc *window, bool cut) {
    if (!window) return;
    try {
        const auto selection = window->getSelectedObjects();
        if (!selection || selection->getNumberOfObjects() < 1) return;
        const auto board = clipboard();
        if (!board) throw std::runtime_error("no clipboard");
        board->copySelection(selection.get(), selection->getActiveObjectIndex(), nullptr);
        if (cut)
            deleteSelection(window);
        else
            refreshAllControls(window);
    } catch (...) {
        modMisc::reportError(QStringLiteral("copyToClipboard"), 5);
    }
}

void pasteObjects(frmOUDoc *window, const std::shared_ptr<clsCollObj> &objects) {
    if (!window || !objects || objects->getNumberOfObjects() < 1) return;
    auto area = std::make_shared<clsBoundingBox>();
    step([&] {
        area->assignObject(window->getViewArea().get());
        area->shrinkCenteredBy(10);
    });
    step([&] { modSelection::unselectAllObjects(window, false); });
    std::shared_ptr<clsLayer> before;
    step([&] { before = snapshotCurrentLayer(window); });
    step([&] { currentLayer(*window)->pasteObjects(objects.get(), area.get()); });
    bool loaded = false;
    step([&] { loaded = modProcessEvents::loadSelectorsOnForm(window); });
    if (!loaded) return;
    step([&] {
        auto *main = qobject_cast<frmMain *>(modMain::getMainWindow());
        if (QAction *pointer = main ? main->toolboxButton(QStringLiteral("POINTER")) : nullptr)
            pointer->setVisible(true);
    });
    step([&] { modToolboxImageControl::selectTool(window, 1); });
    step([&] {
        defineOperationModifyLayer(window, before.get(), currentLayer(*window).get(), false);
    });
    step([&] { modProcessEvents::refreshSelectors(window, true); });
    step([&] { refreshAllControls(window); });
}

void moveObject(frmOUDoc *window, const std::shared_ptr<clsObject> &object, int32_t dx,
                int32_t dy) {
    if (!window || !object) return;
    try {
        clsObject before;
        before.assignObject(*object);
        object->move(dx, dy);
        defineOperationModifyObject(window, &before, object, false);
        modProcessEvents::refreshSelectors(window, true);
    } catch (...) {
        modMisc::reportError(QStringLiteral("moveObject"), 5);
    }
}

void resizeObject(frmOUDoc *window, const std::shared_ptr<clsObject> &object, int32_t newWidth,
                  int32_t newHeight) {
    if (!window || !object) return;
    try {
        clsObject before;
        before.assignObject(*object);
        const auto own = object->getBoundingBox();
        if (!own) throw std::runtime_error("no box");
        clsBoundingBox old, changed;
        old.assignObject(own.get());
        changed.assignObject(own.get());
        clsBoundingBox *box = &changed;
        const int32_t mask =
            (object->isAspectLocked() ? 1 : 0) + (object->isCenterLocked() ? 2 : 0);
        box->modifyConsideringShiftMask(mask, 0, 0, newWidth - old.getWidth(),
                                        newHeight - old.getHeight(), true, true);
        if (object->getObjectType() == 0)
            object->resize(box->getWidth(), box->getHeight());
        else
            object->modify(box->getXMin() - old.getXMin(), box->getYMin() - old.getYMin(),
                           box->getXMax() - old.getXMax(), box->getYMax() - old.getYMax());
        defineOperationModifyObject(window, &before, object, false);
        modProcessEvents::refreshSelectors(window, true);
    } catch (...) {
        modMisc::reportError(QStringLiteral("resizeObject"), 5);
    }
}
} // namespace modEditOperations
