// How a change of a document becomes one undo record: where the record belongs (the document,
// design, side, layer and object position), the state before, the record pushed on the
// document's history, announced, and the canvas repainted. A record pushed, Undo and Redo each
// emit documentChanged of the window the change was made in (of every window of the document
// for a change made without one), so no writer announces its change itself. Every writer records
// through here: the edit commands, the drags, the band, the property dialogs, the drawing tools,
// the stacking and layer commands and Page Setup. A record is made once the change is complete and
// holds only what changed; a record of an object or of a layer keeps the state as the repaint drew
// it, so that redo gives back what the user saw (drawing lays some objects out, a prompted or other
// variable text around its design text), even while the other side of the label is shown and
// nothing draws it again.
#pragma once
#include "lwdesigner/dialogs/objects/modPropertyOpening.h"

#include <cstdint>
#include <functional>
#include <memory>

class clsDocument;
class clsEditOperation;
class clsLayer;
class clsObject;
class IPersistentObject;
class DocumentEditor;

namespace modChangeRecords {
// Where a record belongs: design (1-based), side (0 front, 1 back), layer (1-based) and, for an
// object, its position in the layer (1 the front).
struct Place {
    std::shared_ptr<clsDocument> document;
    int32_t design = 0;
    int32_t side = 0;
    int32_t layer = 0;
    int32_t position = 0;
};
// The window's current design, side and layer (position 0); a throw when the window has no
// document, design or layer.
Place placeOfCurrentLayer(DocumentEditor &editor);
// Where the object stands among the document's designs, sides, layers and objects: the object
// itself first, on every side (each side names its objects on its own, so a namesake elsewhere
// is not taken for it), then by name. False when it is nowhere.
bool findPlace(const std::shared_ptr<clsDocument> &document, const clsObject *object, Place &place);

// The window's current layer, or a throw that ends the step asking for it.
std::shared_ptr<clsLayer> requiredLayer(DocumentEditor &editor);
// A deep copy of the window's current layer (the state before a change); none without one.
std::shared_ptr<clsLayer> snapshotCurrentLayer(DocumentEditor *editor);
// A deep copy of an object, made by its kind; none for a kind that cannot be made.
std::shared_ptr<clsObject> snapshotObject(const clsObject &object);

// One ModifyLayer record of the window's current layer pushed on its document's history, nothing
// repainted; a throw when the window has no document or layer.
std::shared_ptr<clsEditOperation> pushLayerRecord(DocumentEditor &editor, const clsLayer *before,
                                                  const clsLayer *after);
// Record a change already made: one ModifyObject (the changed area repainted) or one
// ModifyLayer (the whole canvas repainted).
void defineOperationModifyObject(DocumentEditor *editor, const clsObject *before,
                                 const std::shared_ptr<clsObject> &object);
void defineOperationModifyLayer(DocumentEditor *editor, const clsLayer *before,
                                const clsLayer *after);
// Record and change: what the edit commands share. The current layer (the object) as it
// was is kept, the change made, then the edit recorded as above with the selectors shown again.
// A layer change answers whether anything changed (nothing is recorded when not; false is
// returned); its selectors are shown before the record, an object's after it. A failure of the
// change reaches the caller, which reports it or runs the change's steps on their own.
bool changeCurrentLayer(DocumentEditor *editor, const std::function<bool()> &change);
void changeObject(DocumentEditor *editor, const std::shared_ptr<clsObject> &object,
                  const std::function<void()> &change);

// An object the window added at the front of its current layer: one AddObject record, its area
// repainted. Reported as a failure when it cannot be recorded.
void recordObjectAdded(DocumentEditor *editor, const std::shared_ptr<clsObject> &object);
// The object a window's command moved in the stacking of its current layer, from one position
// to another: one RepositionObject record, its area repainted. A throw when it cannot be
// recorded.
void recordObjectMoved(DocumentEditor &editor, int32_t from, int32_t to);
// The layer changes of the window's current side, recorded once the layer list took them (a
// throw when they cannot be); the caller repaints. A layer added at a position (a copy of the
// layer is kept), one deleted from a position (its copy taken before the removal), one moved.
void recordLayerAdded(DocumentEditor &editor, const clsLayer &layer, int32_t position);
void recordLayerDeleted(DocumentEditor &editor, const clsLayer &before, int32_t position);
void recordLayerMoved(DocumentEditor &editor, int32_t from, int32_t to);

// Changes a dialog made to a document without naming a window, found by where the object now
// stands; each document window of the document repaints the area before and after. True when
// recorded; false, reported, when the object is not in the document.
// - The object changed from the state before: one ModifyObject record.
bool recordObjectChange(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                        const std::shared_ptr<clsObject> &object);
// - The object added at the front of the document's current layer: one AddObject record.
bool recordObjectInserted(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object);
// The page settings and designs rescaled from the states before to the document's own: one
// RescaleDocument record. False when the document has no page settings or designs.
bool recordRescale(const std::shared_ptr<clsDocument> &document,
                   const IPersistentObject &pageSettingsBefore,
                   const IPersistentObject &designsBefore);
// The area an object took before and takes after, and its grips, repainted in every document
// window of its document, and the change announced there (a dialog's Apply, recorded later).
void repaintObjectChange(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                         const clsObject &after);
// A setting the document's file keeps (the display unit, locking, two sides, the grid, the
// password) changed by a command: when the document's settings read differently after the change,
// the document is marked as needing to be saved (closing asks) and its windows hear of it; the
// window the change was made in first (madeIn may be null). True when anything changed. A failure
// of the change reaches the caller.
bool changeDocumentSettings(const std::shared_ptr<clsDocument> &document, DocumentEditor *madeIn,
                            const std::function<void()> &change);
// Undo (redo: Redo) of the last record of the window's document (the next one), announced as a
// record pushed is. A throw when the document has no history; nothing when it has no step.
void stepHistory(DocumentEditor &editor, bool redo);
// How the property dialogs (a library below this one) show and record the changes of one
// opening, as the document window passes them to modPropertyOpeners: the repaint of
// Apply, one ModifyObject record (recordObjectChange), one AddObject record
// (recordObjectInserted).
modPropertyOpening::Records propertyDialogRecords();
} // namespace modChangeRecords
