// Delete, Cut, Copy and Paste of the selection of a document window's current layer, the moves
// and resizes of the main window's position boxes (the property dialogs' Apply and OK are
// modPropertyDialogs'), and the
// two routines through which the designer's commands record a change of an object or of the
// current layer in the document's undo history and repaint it. The object clipboard is the
// main window's own (frmMain::clip_board); nothing goes to the desktop's clipboard.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class clsClipboard;
class clsCollObj;
class clsLayer;
class clsObject;
class frmOUDoc;

namespace modEditOperations {
void deleteSelection(frmOUDoc *window);
// During a move or grip drag a cut copies and deletes nothing.
void copyToClipboard(frmOUDoc *window, bool cut);
// Copies of the objects (the list itself is left as it is) at the front of the current layer,
// as the new selection. The current layer's visibility is not looked at.
void pasteObjects(frmOUDoc *window, const std::shared_ptr<clsCollObj> &objects);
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
void resizeObject(frmOUDoc *window, const std::shared_ptr<clsObject> &object, int32_t newWidth,
                  int32_t newHeight);
void moveObject(frmOUDoc *window, const std::shared_ptr<clsObject> &object, int32_t dx, int32_t dy);

// The program's object clipboard: the main window's; none without a main window.
std::shared_ptr<clsClipboard> clipboard();
// A deep copy of the window's current layer (the state before a change); none without one.
std::shared_ptr<clsLayer> snapshotCurrentLayer(frmOUDoc *window);
// The main window's state refresh for the window (nothing until the shell installs it).
void refreshAllControls(frmOUDoc *window);
} // namespace modEditOperations
