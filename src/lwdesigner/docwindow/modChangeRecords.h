// How a change of a document window's current layer or of one of its objects becomes one undo
// record: where the record belongs (the window's document, design, side and layer), the state
// before, the record pushed on the document's history and the canvas repainted. The edit
// commands, the drags and the band record through it; a record is made once the change is
// complete and holds only what changed.
#pragma once
#include <functional>
#include <memory>

class clsEditOperation;
class clsLayer;
class clsObject;
class frmOUDoc;

namespace modChangeRecords {
// A deep copy of the window's current layer (the state before a change); none without one.
std::shared_ptr<clsLayer> snapshotCurrentLayer(frmOUDoc *window);
// One ModifyLayer record of the window's current layer pushed on its document's history, nothing
// repainted; a throw when the window has no document or layer.
std::shared_ptr<clsEditOperation> pushLayerRecord(frmOUDoc &window, const clsLayer *before,
                                                  const clsLayer *after);
// Record a change already made: one ModifyObject (the changed area repainted) or one
// ModifyLayer (the whole canvas repainted); refreshUI: the main window's state follows.
void defineOperationModifyObject(frmOUDoc *window, const clsObject *before,
                                 const std::shared_ptr<clsObject> &object, bool refreshUI);
void defineOperationModifyLayer(frmOUDoc *window, const clsLayer *before, const clsLayer *after,
                                bool refreshUI);
// Record, change, notify: what the edit commands share. The current layer (the object) as it
// was is kept, the change made, then the edit recorded as above with the selectors shown again.
// A layer change answers whether anything changed (nothing is recorded when not; false is
// returned); its selectors are shown before the record, an object's after it. A failure of the
// change reaches the caller, which reports it or runs the change's steps on their own.
bool changeCurrentLayer(frmOUDoc *window, const std::function<bool()> &change, bool refreshUI);
void changeObject(frmOUDoc *window, const std::shared_ptr<clsObject> &object,
                  const std::function<void()> &change, bool refreshUI);
} // namespace modChangeRecords
