// The selection of the current layer of a document window: the pick of one object, Select All
// and Unselect All, and the grips shown on the selection (the one place where grips, highlight, the
// drag under way and active object are reset together). This module alone announces a change of the
// selection (the window's selectionChanged); a change of the document is announced by its record.
// The pointer tool's marquee is a drag of its own (MarqueeInteraction, CanvasDrag.h) that shows its
// selection here.
#pragma once
#include <cstdint>

class DocumentEditor;

namespace modSelection {
// Selects the object at the index of the current layer (alone, or toggled with Shift or Ctrl
// alone) and makes it active when it is selected, announced when that changed the selection or
// its active object; false after a failure.
bool showSelectorsForObject(DocumentEditor *editor, int shift, int32_t index);
// The selection the current layer now holds, its grips loaded and shown; false when the grips
// could not be loaded (the selection is then cleared).
bool showSelection(DocumentEditor *editor);
// Every object of the current layer selected and its grips shown; false, and nothing changed,
// when the layer is hidden or there is none. (Select All's command then takes the pointer tool.)
bool selectAllObjects(DocumentEditor *editor);
// Announced only when something was selected: the tool change that clears the selection of every
// window has nothing to tell of the windows that had none.
void unselectAllObjects(DocumentEditor *editor);

// ---- Grips ----
// The selection's grips loaded into the overlay and drawn; false when they could not be (the
// selection is then cleared).
bool loadSelectorsOnForm(DocumentEditor *editor);
bool unloadSelectorsFromForm(DocumentEditor *editor);
void refreshSelectors(DocumentEditor *editor, bool visible);
} // namespace modSelection
