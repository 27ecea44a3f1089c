/*
 * Changes the content of the current layer: deletes, copies, cuts and pastes the selection, and
 * moves or resizes a single object. A cut is a copy followed by deleteSelection, and a paste takes
 * the list that a copy left on the clipboard. Each change passes through modChangeRecords, either
 * around a callback or, for a delete, as a snapshot before and a record after. Failures are
 * reported by name, except in a paste, where each stage runs in its own step.
 */
#include "modEditOperations.h"

#include "document/ObjectType.h"
#include "document/clsClipboard.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsUpdateArea.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modMain.h"

#include <QAction>
#include <stdexcept>

using modResumeNext::step;

namespace modEditOperations {
using modChangeRecords::requiredLayer;

std::shared_ptr<clsClipboard> clipboard() {
    auto *main = modMain::getMainForm();
    return main ? main->clipboard() : nullptr;
}

void deleteSelection(DocumentEditor *editor) {
    if (!editor) return;
    try {
        const auto selection = editor->getSelectedObjects();
        const int32_t count = selection ? selection->getNumberOfObjects() : 0;
        if (editor->isDragging() || count < 1) return;
        // Held from before the deletion, because its update area is needed afterwards, when the
        // selection no longer gives it.
        const auto first = selection->getObjectItem(1);
        const auto layer = requiredLayer(*editor);
        // The snapshot must come before the deletion: the record pairs it with the layer as it is
        // afterwards.
        const auto before = modChangeRecords::snapshotCurrentLayer(editor);
        layer->getObjects()->deleteSelection();
        modChangeRecords::pushLayerRecord(*editor, before.get(), layer.get());
        // For one object, repainting its own area is enough; for several, the whole document is
        // repainted rather than gathering their areas.
        if (count == 1) {
            auto area = std::make_shared<clsUpdateArea>();
            area->addTile(first->getUpdateArea());
            modDocumentRefresh::updateDocumentAreas(editor, editor->picDoc, area);
        } else {
            modDocumentRefresh::refreshWholeDocument(editor->picDoc, editor);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("deleteSelection"), 5);
    }
}

void copyToClipboard(DocumentEditor *editor, bool cut) {
    if (!editor) return;
    try {
        const auto selection = editor->getSelectedObjects();
        if (!selection || selection->getNumberOfObjects() < 1) return;
        const auto board = clipboard();
        if (!board) throw std::runtime_error("no clipboard");
        // The active object's index goes along with the list. The copy is made before a cut
        // deletes anything, so an exception here leaves the layer whole.
        board->copySelection(selection.get(), selection->getActiveObjectIndex(), nullptr);
        if (cut)
            deleteSelection(editor);
        else
            // No record tells of a copy: Paste is enabled now.
            editor->host().announceDocumentChanged();
    } catch (...) {
        modMisc::reportError(QStringLiteral("copyToClipboard"), 5);
    }
}

void pasteObjects(DocumentEditor *editor, const std::shared_ptr<clsCollObj> &objects) {
    if (!editor || !objects || objects->getNumberOfObjects() < 1) return;
    auto area = std::make_shared<clsBoundingBox>();
    step([&] {
        // Works on a copy, so that shrinking it leaves the window's own view area alone.
        area->assignObject(editor->getViewArea().get());
        area->shrinkCenteredBy(10);
    });
    // The old selection is cleared first, so that the selectors loaded later belong to the pasted
    // objects alone.
    step([&] { modSelection::unselectAllObjects(editor); });
    bool pasted = false;
    step([&] {
        // The callback's answer depends on whether selectors could be loaded, not on the paste
        // call itself. If none load, it answers false and the pointer tool is not chosen below.
        pasted = modChangeRecords::changeCurrentLayer(editor, [&] {
            step([&] { requiredLayer(*editor)->pasteObjects(objects.get(), area.get()); });
            bool loaded = false;
            step([&] { loaded = modSelection::loadSelectorsOnForm(editor); });
            if (!loaded) return false;
            step([&] {
                auto *main = modMain::getMainForm();
                if (QAction *pointer =
                        main ? main->toolboxButton(QStringLiteral("POINTER")) : nullptr)
                    pointer->setVisible(true);
            });
            return true;
        });
    });
    // The pasted objects are the selection of the pointer tool, shown in the toolbox.
    if (pasted) step([&] { modToolboxImageControl::selectTool(editor, 1); });
}

void moveObject(DocumentEditor *editor, const std::shared_ptr<clsObject> &object, int32_t dx,
                int32_t dy) {
    if (!editor || !object) return;
    try {
        // The move runs inside changeObject, which needs the state from before it for the record.
        modChangeRecords::changeObject(editor, object, [&] { object->move(dx, dy); });
    } catch (...) {
        modMisc::reportError(QStringLiteral("moveObject"), 5);
    }
}

void resizeObject(DocumentEditor *editor, const std::shared_ptr<clsObject> &object,
                  int32_t newWidth, int32_t newHeight) {
    if (!editor || !object) return;
    try {
        modChangeRecords::changeObject(editor, object, [&] {
            const auto own = object->getBoundingBox();
            if (!own) throw std::runtime_error("no box");
            // Two copies of the object's box: one stays as it was, the other takes the new size.
            // The object is not touched until the differences are known.
            clsBoundingBox old, changed;
            old.assignObject(own.get());
            changed.assignObject(own.get());
            clsBoundingBox *box = &changed;
            // Bit 1 stands for a locked aspect and bit 2 for a locked centre, so both locks
            // together give 3.
            const int32_t mask =
                (object->isAspectLocked() ? 1 : 0) + (object->isCenterLocked() ? 2 : 0);
            // The first corner is asked to move by 0 and the other by the growth: a width of 200
            // to become 300 passes 100. The locks in the mask can still alter the resulting box.
            box->modifyConsideringShiftMask(mask, 0, 0, newWidth - old.getWidth(),
                                            newHeight - old.getHeight(), true, true);
            // A line is given its new size, other objects the shift of each edge. If a box from
            // 100 to 300 comes back as 50 to 350, modify gets -50 for the minimum and 50 for the
            // maximum.
            if (object->getObjectType() == ObjectType::Line)
                object->resize(box->getWidth(), box->getHeight());
            else
                object->modify(box->getXMin() - old.getXMin(), box->getYMin() - old.getYMin(),
                               box->getXMax() - old.getXMax(), box->getYMax() - old.getYMax());
        });
    } catch (...) {
        modMisc::reportError(QStringLiteral("resizeObject"), 5);
    }
}
} // namespace modEditOperations
