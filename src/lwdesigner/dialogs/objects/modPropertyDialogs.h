// The designer's side of the property-dialog protocol: the table behind modPropertyEditor (one
// dialog per kind, made when first asked for and forgotten when it unloads), the two editing
// operations that OK and Apply call, and the two openers: editing an object of a document
// (one modify-object undo record, and the save mark, whenever the object changed) and
// inserting a new object through its dialog. The caller of an opener passes how its changes are
// shown and recorded (the document window passes its own, modChangeRecords, which builds every
// undo record of the designer).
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
// Apply: the same write-back, then the repaint of the area before and after by the records of
// the opener whose dialog is open; no undo record, the accepted flag untouched.
void applyPropertyEditorChanges(IPropertyEditor &dialog);

// How the changes a dialog made are shown and recorded, as the caller of an opener passes them
// (the document window, a library above this one, passes its one module of undo records). A
// record left empty is not made, and a change to record is then reported as a failure.
struct Records {
    // Apply: the area before and after repainted, nothing recorded.
    std::function<void(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                       const clsObject &after)>
        repaint;
    // One modify-object record from the state before to the object's own, the area repainted.
    std::function<bool(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                       const std::shared_ptr<clsObject> &object)>
        changed;
    // One add-object record of the object added at the front of the current layer, its area
    // repainted.
    std::function<bool(const std::shared_ptr<clsDocument> &document,
                       const std::shared_ptr<clsObject> &object)>
        added;
};

// Opens the object's dialog with Apply shown. When the object then differs from the state it
// had before, or the dialog ended accepted, one modify-object operation from that state to
// the object's own is recorded in the document's history (which marks it as needing to be
// saved) and the area is repainted, both by the records given. Apply repaints through them while
// the dialog is open (a group's member dialogs too). True when the dialog ended accepted; false
// when the object has no dialog.
bool editObjectProperties(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object, const Records &records);
// Opens a new object's dialog with Apply hidden; only when it ends accepted is the object added
// at the front of the current layer as an undoable addition (recorded once the object was added;
// redo gives it back as the windows drew it), by the records given. True when it was added.
bool insertObject(const std::shared_ptr<clsDocument> &document,
                  const std::shared_ptr<clsObject> &object, const Records &records);
} // namespace modPropertyDialogs
