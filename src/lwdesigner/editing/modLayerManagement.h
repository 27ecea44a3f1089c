// Adding and deleting a layer of the side a document window edits, each one undo record (the
// layers window's buttons and Delete key call them). The record is pushed only when the layer
// list took the change.
#pragma once
#include <cstdint>

class DocumentEditor;

namespace modLayerManagement {
// A new, empty layer before the current one, which it replaces as the current layer.
void addLayer(DocumentEditor *editor);
// The layer at the 1-based index; the list keeps the last layer of a side.
void deleteLayer(DocumentEditor *editor, int32_t index);
} // namespace modLayerManagement
