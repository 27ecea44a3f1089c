// Moving the current layer of the side a document window edits: one place up (towards position
// 1, the top) or down, to the top or to the bottom, each one RepositionLayer undo record; the
// moved layer stays the current one. A move the list refuses records nothing.
#pragma once

class DocumentEditor;

namespace modLayerArrangement {
void raiseLayer(DocumentEditor *editor);
void lowerLayer(DocumentEditor *editor);
void bringLayerToTop(DocumentEditor *editor);
void sendLayerToBottom(DocumentEditor *editor);
} // namespace modLayerArrangement
