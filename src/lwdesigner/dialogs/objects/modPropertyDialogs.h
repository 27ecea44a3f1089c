// The designer's side of the property-dialog protocol: the table behind modPropertyEditor (one
// dialog per kind, made when first asked for and forgotten when it unloads), the two editing
// operations that OK and Apply call, and the two openers: editing an object of a document
// (one modify-object undo record, and the save mark, whenever the object changed) and
// inserting a new object through its dialog.
#pragma once
#include "objects/modPropertyEditor.h"

#include <functional>
#include <memory>
#include <vector>

class clsDocument;
class clsObject;

namespace modPropertyDialogs {
// Fills modPropertyEditor's table; called once at start-up.
void registerPropertyDialogs();
// Adds the dialog of a kind whose form lives in another library (the barcode dialogs).
using Maker = std::function<std::shared_ptr<IPropertyEditor>()>;
void addDialogMaker(modPropertyEditor::Editor editor, Maker maker);
// The kinds that have a dialog here.
std::vector<modPropertyEditor::Editor> registeredEditors();
// Lets go of every dialog made (before the application ends).
void releaseDialogs();
// The dialog unloads: the next lookup of its kind makes a new one.
void forgetDialog(const IPropertyEditor *dialog);

// OK: the edited object takes the dialog's working copy and settles (property 11); the dialog
// is marked accepted. Neither repaints nor records undo.
void acceptPropertyEditorChanges(IPropertyEditor &dialog);
// Apply: the same write-back, then the repaint of the area before and after; no undo record,
// the accepted flag untouched.
void applyPropertyEditorChanges(IPropertyEditor &dialog);

// How the document window repaints an object's old and new extents (and its grips); nothing
// is repainted until it is installed.
using Repaint = std::function<void(const std::shared_ptr<clsDocument> &document,
                                   const clsObject &before, const clsObject &after)>;
void setRepaint(Repaint repaint);

// Opens the object's dialog with Apply shown. When the object then differs from the state it
// had before, or the dialog ended accepted, one modify-object operation from that state to
// the object's own is recorded in the document's history (which marks it as needing to be
// saved) and the area is repainted. True when the dialog ended accepted; false when the
// object has no dialog.
bool editObjectProperties(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object);
// Opens a new object's dialog with Apply hidden; only when it ends accepted is the object added
// at the front of the current layer as an undoable addition. True when it was added.
bool insertObject(const std::shared_ptr<clsDocument> &document,
                  const std::shared_ptr<clsObject> &object);
} // namespace modPropertyDialogs
