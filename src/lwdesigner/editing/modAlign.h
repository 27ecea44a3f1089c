// Align and Make Same Size of the Arrange menu and the canvas's letter keys: the selected
// objects of a document window's current layer lined up or sized by the current layer's object
// list, recorded as one ModifyLayer undo operation (whole canvas repainted).
#pragma once
#include <cstdint>

class DocumentEditor;

namespace modAlign {
// Horizontal 0 none, 1 left edges, 2 centres, 3 right edges; vertical 0 none, 1 tops,
// 2 middles, 3 bottoms; reference 0 the label (the selection moves as one block), 1 the active
// object (each other object moved onto it, then kept within the maximum view area).
void alignSelection(DocumentEditor *editor, int32_t horizontal, int32_t vertical,
                    int32_t reference);
// 0 the active object's width, 1 its height, 2 both. Recorded even when no object changed
// (the others not resizable), as long as two objects and an active one are selected.
void sizeSelection(DocumentEditor *editor, int32_t sizing);
} // namespace modAlign
