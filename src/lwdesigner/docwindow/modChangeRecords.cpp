/*
 * Puts edits on the document's undo history, tells its windows and repaints what changed. Objects
 * and layers share one path: a Place says where the edit happened, push lets the caller fill an
 * operation and stores it, and the caller repaints where that is needed. Functions given an editor
 * take the place from its current layer, while the property dialogs' functions have only a
 * document and search it for the object. Modify records need a copy taken before the edit, so the
 * copy, the change and the record must come in that order. Settings changes create no operation
 * and only mark the history as needing a save.
 */
#include "modChangeRecords.h"

#include "DocumentEditor.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsEditOperation.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/modMisc.h"
#include "lwdesigner/dialogs/objects/modPropertyOpening.h"
#include "modDocumentRefresh.h"
#include "modSelection.h"

#include <stdexcept>

namespace modChangeRecords {
namespace {
// The windows of the document hear that it changed: the window the change was made in, else every
// window showing the document.
void announce(const std::shared_ptr<clsDocument> &document, DocumentEditor *madeIn) {
    // With a known window the announcement goes to that one alone; the loop below serves edits
    // that come from a dialog, where no window is given.
    if (madeIn) {
        madeIn->host().announceDocumentChanged();
        return;
    }
    for (DocumentEditor *editor : DocumentEditor::openEditors())
        if (editor->document() == document) editor->host().announceDocumentChanged();
}

// The record pushed on the document's history, announced as the change it holds.
std::shared_ptr<clsEditOperation> push(const Place &place, DocumentEditor *madeIn,
                                       const std::function<void(clsEditOperation &)> &define) {
    // Everything that can stop the record comes before pushOperation: a document without a history
    // throws here, and an exception from define leaves the history as it was. The announcement
    // comes last, so listeners already find the new record on the history.
    const auto history = place.document ? place.document->getDocumentHistory() : nullptr;
    if (!history) throw std::runtime_error("no history");
    auto operation = std::make_shared<clsEditOperation>();
    define(*operation);
    history->pushOperation(operation);
    announce(place.document, madeIn);
    return operation;
}

// The area an object took before and takes after, and its grips, repainted in every document
// window of its document.
void repaintObjectAreas(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                        const clsObject &after) {
    // Goes through all open editors because one document can be shown in several windows, each
    // with its own canvas and grips. The area combines both states, so the spot an object has left
    // is repainted along with the one it moved to.
    for (DocumentEditor *editor : DocumentEditor::openEditors()) {
        if (!editor || editor->document() != document) continue;
        auto area = clsObject::getCombinedUpdateArea(&before, &after, true);
        modDocumentRefresh::updateDocumentAreas(editor, editor->picDoc, area);
        modSelection::refreshSelectors(editor, true);
    }
}

// Redo gives back the object as the repaint drew it.
void keepDrawnObject(clsEditOperation &operation, const clsObject &object) {
    // Called after the repaint, since drawing can alter the object and the state given to the
    // record earlier would then be out of date. When no copy can be made, the record keeps the
    // state it has.
    if (const auto drawn = snapshotObject(object)) operation.setNewObjectState(drawn);
}
} // namespace

// Throws instead of returning null, so callers may use the result unchecked.
std::shared_ptr<clsLayer> requiredLayer(DocumentEditor &editor) {
    auto layer = editor.currentLayer();
    if (!layer) throw std::runtime_error("no layer");
    return layer;
}

// Fills in design, side and layer but no object position; a caller whose record needs one sets it
// afterwards. Throws when the document has no current design or no layers, so push is not reached
// with half a place.
Place placeOfCurrentLayer(DocumentEditor &editor) {
    Place place;
    place.document = editor.document();
    const auto designs = editor.document()->getDesigns();
    const auto design = editor.document()->getDesigns()->getCurrentDesign();
    const auto layers = editor.getDocLayers();
    if (!place.document || !designs || !design || !layers) throw std::runtime_error("no document");
    place.design = designs->getCurrentDesignIndex();
    place.side = design->getDesignSide();
    place.layer = layers->getCurrentLayerIndex();
    return place;
}

// Finds an object anywhere in the document, not just in the current layer. Positions count from 1
// and 0 means not found. An object that is third in layer 2 of design 1, side 0, gives design 1,
// side 0, layer 2, position 3. On false, place is left untouched.
bool findPlace(const std::shared_ptr<clsDocument> &document, const clsObject *object,
               Place &place) {
    const auto designs = document ? document->getDesigns() : nullptr;
    if (!designs || !object) return false;
    const auto positionIn = [object](const clsCollObj &objects, bool byName) {
        if (byName) return objects.getObjectPosition(object);
        for (int32_t i = 1; i <= objects.getNumberOfObjects(); ++i)
            if (objects.getObjectItem(i).get() == object) return i;
        return 0;
    };
    // The whole document is searched for the very same object first, and only then by
    // getObjectPosition. Doing both per layer could stop at a match in an early layer while the
    // object itself sits in a later one.
    for (const bool byName : {false, true}) {
        for (int32_t design = 1; design <= designs->getNumberOfDesigns(); ++design) {
            for (int32_t side = 0; side <= 1; ++side) {
                const auto layers = document->getSideLayers(design, side);
                if (!layers) continue;
                for (int32_t layer = 1; layer <= layers->getNumberOfLayers(); ++layer) {
                    const auto item = layers->getLayerItem(layer);
                    const auto objects = item ? item->getObjects() : nullptr;
                    // A layer that is missing or has no object list counts as not found, and the
                    // search goes on.
                    const int32_t position = objects ? positionIn(*objects, byName) : 0;
                    if (position > 0) {
                        place = {document, design, side, layer, position};
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// The copy is independent of the live layer, so it can be taken before an edit and serve as the
// record's earlier state. Null without an editor or a current layer.
std::shared_ptr<clsLayer> snapshotCurrentLayer(DocumentEditor *editor) {
    if (!editor) return nullptr;
    const auto layer = editor->currentLayer();
    if (!layer) return nullptr;
    auto copy = std::make_shared<clsLayer>();
    copy->assignObject(*layer);
    return copy;
}

// The copy is created from the object's type code, so it has the matching class before the
// contents are assigned. Null when createObject makes nothing for that code.
std::shared_ptr<clsObject> snapshotObject(const clsObject &object) {
    auto copy = modClasses::createObject(object.getObjectType());
    if (copy) copy->assignObject(object);
    return copy;
}

// Only records and announces; it neither repaints nor catches, so exceptions reach the caller.
std::shared_ptr<clsEditOperation> pushLayerRecord(DocumentEditor &editor, const clsLayer *before,
                                                  const clsLayer *after) {
    const Place p = placeOfCurrentLayer(editor);
    return push(p, &editor, [&](clsEditOperation &record) {
        record.defineOperationModifyLayer(p.document, p.design, p.side, before, after, p.layer);
    });
}

void defineOperationModifyLayer(DocumentEditor *editor, const clsLayer *before,
                                const clsLayer *after) {
    if (!editor) return;
    try {
        // Three steps in fixed order: record, repaint, then replace the record's new state with a
        // copy of the layer as it stands after drawing, which is what redo restores.
        const auto operation = pushLayerRecord(*editor, before, after);
        modDocumentRefresh::refreshWholeDocument(editor->picDoc, editor);
        if (after) {
            auto drawn = std::make_shared<clsLayer>();
            drawn->assignObject(*after);
            operation->setNewLayerState(drawn);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("defineOperationModifyLayer"), 5);
    }
}

// The object must already carry its new state, with before holding the old one. Failures are
// reported here and do not reach the caller.
void defineOperationModifyObject(DocumentEditor *editor, const clsObject *before,
                                 const std::shared_ptr<clsObject> &object) {
    if (!editor) return;
    try {
        if (!object) throw std::runtime_error("no object");
        Place p = placeOfCurrentLayer(*editor);
        // The position is looked up in the current layer, so the object is expected to be there.
        p.position = requiredLayer(*editor)->getObjects()->getObjectPosition(object.get());
        const auto operation = push(p, editor, [&](clsEditOperation &record) {
            record.defineOperationModifyObject(p.document, p.design, p.side, p.layer, before,
                                               object.get(), p.position);
        });
        const auto area = operation->getUpdatedArea(editor->getDocWidth(), editor->getDocHeight());
        modDocumentRefresh::updateDocumentAreas(editor, editor->picDoc, area);
        keepDrawnObject(*operation, *object);
    } catch (...) {
        modMisc::reportError(QStringLiteral("modChangeRecords.defineOperationModifyObject"), 5);
    }
}

// Decides whether anything changed by comparing the settings' written text before and after. A
// dialog confirmed with the same values gives equal texts, so the document is neither marked for
// saving nor announced, and the result is false.
bool changeDocumentSettings(const std::shared_ptr<clsDocument> &document, DocumentEditor *madeIn,
                            const std::function<void()> &change) {
    const auto settings = document ? document->getDocumentSettings() : nullptr;
    if (!settings) return false;
    const QString before = settings->writeObject();
    change();
    if (settings->writeObject() == before) return false;
    if (const auto history = document->getDocumentHistory()) history->markNeedToSave();
    announce(document, madeIn);
    return true;
}

// The copy is taken before change runs because change works on the live layer. When change returns
// false nothing is recorded or redrawn, so it should return false only if it left the layer alone.
bool changeCurrentLayer(DocumentEditor *editor, const std::function<bool()> &change) {
    if (!editor) return false;
    const auto before = snapshotCurrentLayer(editor);
    if (!change()) return false;
    modSelection::refreshSelectors(editor, true);
    if (const auto after = editor->currentLayer())
        defineOperationModifyLayer(editor, before.get(), after.get());
    return true;
}

void changeObject(DocumentEditor *editor, const std::shared_ptr<clsObject> &object,
                  const std::function<void()> &change) {
    if (!editor || !object) return;
    clsObject before;
    before.assignObject(*object);
    change();
    defineOperationModifyObject(editor, &before, object);
    modSelection::refreshSelectors(editor, true);
}

// Expects the object to be in the current layer already; this adds the record and repaints, not
// the object itself.
void recordObjectAdded(DocumentEditor *editor, const std::shared_ptr<clsObject> &object) {
    if (!editor || !object) return;
    try {
        const Place p = placeOfCurrentLayer(*editor);
        const auto operation = push(p, editor, [&](clsEditOperation &record) {
            record.defineOperationAddObject(p.document, p.design, p.side, p.layer, object.get());
        });
        const auto area = operation->getUpdatedArea(editor->getDocWidth(), editor->getDocHeight());
        modDocumentRefresh::updateDocumentAreas(editor, editor->picDoc, area);
        keepDrawnObject(*operation, *object);
    } catch (...) {
        modMisc::reportError(QStringLiteral("addObjectToDocument"), 5);
    }
}

// Unlike the object functions above, this one lets exceptions through to the caller. Only the area
// the operation reports is repainted.
void recordObjectMoved(DocumentEditor &editor, int32_t from, int32_t to) {
    const Place p = placeOfCurrentLayer(editor);
    const auto operation = push(p, &editor, [&](clsEditOperation &record) {
        record.defineOperationRepositionObject(p.document, p.design, p.side, p.layer, from, to);
    });
    const auto area = operation->getUpdatedArea(editor.getDocWidth(), editor.getDocHeight());
    modDocumentRefresh::updateDocumentAreas(&editor, editor.picDoc, area);
}

// Records and announces without repainting, as do the two layer functions below; the canvas is
// left to the caller.
void recordLayerAdded(DocumentEditor &editor, const clsLayer &layer, int32_t position) {
    const Place p = placeOfCurrentLayer(editor);
    push(p, &editor, [&](clsEditOperation &record) {
        record.defineOperationAddLayer(p.document, p.design, p.side, &layer, position);
    });
}

// Takes the deleted layer's earlier state, since undo needs its contents to bring it back.
void recordLayerDeleted(DocumentEditor &editor, const clsLayer &before, int32_t position) {
    const Place p = placeOfCurrentLayer(editor);
    push(p, &editor, [&](clsEditOperation &record) {
        record.defineOperationDeleteLayer(p.document, p.design, p.side, &before, position);
    });
}

void recordLayerMoved(DocumentEditor &editor, int32_t from, int32_t to) {
    const Place p = placeOfCurrentLayer(editor);
    push(p, &editor, [&](clsEditOperation &record) {
        record.defineOperationRepositionLayer(p.document, p.design, p.side, from, to);
    });
}

// For a dialog that knows the document but no editor: the place is searched for, and null as
// madeIn makes push announce to every window showing the document. An object not found in the
// document is reported and gives false.
bool recordObjectChange(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                        const std::shared_ptr<clsObject> &object) {
    Place p;
    try {
        if (!object || !findPlace(document, object.get(), p)) throw std::runtime_error("place");
        const auto operation = push(p, nullptr, [&](clsEditOperation &record) {
            record.defineOperationModifyObject(p.document, p.design, p.side, p.layer, &before,
                                               object.get(), p.position);
        });
        repaintObjectAreas(document, before, *object);
        keepDrawnObject(*operation, *object);
        return true;
    } catch (...) {
        modMisc::reportError(QStringLiteral("DocumentEditor.editObjectProperties"), 91);
        return false;
    }
}

// The object must be in the document before the call, or the search fails and the result is false.
// It is passed as both states to the repaint, as there is no earlier area to clear.
bool recordObjectInserted(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object) {
    Place p;
    try {
        if (!object || !findPlace(document, object.get(), p)) throw std::runtime_error("place");
        const auto operation = push(p, nullptr, [&](clsEditOperation &record) {
            record.defineOperationAddObject(p.document, p.design, p.side, p.layer, object.get());
        });
        repaintObjectAreas(document, *object, *object);
        keepDrawnObject(*operation, *object);
        return true;
    } catch (...) {
        modMisc::reportError(QStringLiteral("insertObject"), 91);
        return false;
    }
}

bool recordRescale(const std::shared_ptr<clsDocument> &document,
                   const IPersistentObject &pageSettingsBefore,
                   const IPersistentObject &designsBefore) {
    const auto pageSettings = document ? document->getPageSettings() : nullptr;
    const auto designs = document ? document->getDesigns() : nullptr;
    if (!pageSettings || !designs) return false;
    // A rescale concerns the whole document, so the place carries only the document. A missing
    // history still throws from push, whereas missing page settings or designs return false above.
    push({document}, nullptr, [&](clsEditOperation &record) {
        record.defineOperationRescaleDocument(document, &pageSettingsBefore, pageSettings.get(),
                                              &designsBefore, designs.get());
    });
    return true;
}

void repaintObjectChange(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                         const clsObject &after) {
    repaintObjectAreas(document, before, after);
    // A dialog's Apply: its record comes when the dialog closes, so this is its announcement.
    announce(document, nullptr);
}

void stepHistory(DocumentEditor &editor, bool redo) {
    const auto document = editor.document();
    const auto history = document ? document->getDocumentHistory() : nullptr;
    if (!history) throw std::runtime_error("no history");
    // Nothing to step to in the chosen direction is no error: the call returns without an
    // announcement.
    if ((redo ? history->getForwardHistoryCount() : history->getBackwardHistoryCount()) == 0)
        return;
    if (redo)
        history->redoLastUndo();
    else
        history->undoLastOperation();
    announce(document, &editor);
}

// The order matters, as the members are filled by position: repaint on Apply, record of a change,
// record of an insertion.
modPropertyOpening::Records propertyDialogRecords() {
    return {repaintObjectChange, recordObjectChange, recordObjectInserted};
}
} // namespace modChangeRecords
