// The two ways an object's property dialog is opened from a document: editing an object of it
// (one modify-object undo record, and the save mark, whenever the object changed) and inserting
// a new object through its dialog. The caller passes how the changes are shown and recorded (the
// document window passes its own, modChangeRecords, which builds every undo record of the
// designer); the dialog itself comes from the label object (modPropertyEditor's table).
#pragma once
#include "modPropertyOpening.h"

#include <memory>

class clsDocument;
class clsObject;

namespace modPropertyOpeners {
// Opens the object's dialog with Apply shown. When the object then differs from the state it
// had before, or the dialog ended accepted, one modify-object operation from that state to
// the object's own is recorded in the document's history (which marks it as needing to be
// saved) and the area is repainted, both by the records given. Apply repaints through them while
// the dialog is open (a group's member dialogs too). True when the dialog ended accepted; false
// when the object has no dialog.
bool editObjectProperties(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object,
                          const modPropertyOpening::Records &records);
// Opens a new object's dialog with Apply hidden; only when it ends accepted is the object added
// at the front of the current layer as an undoable addition (recorded once the object was added;
// redo gives it back as the windows drew it), by the records given. True when it was added.
bool insertObject(const std::shared_ptr<clsDocument> &document,
                  const std::shared_ptr<clsObject> &object,
                  const modPropertyOpening::Records &records);
} // namespace modPropertyOpeners
