// The canvas's single-key shortcuts: align (L C R T M B), group (G), ungroup (U), stretch and
// same size (H W), symmetry (O), stepping a highlight through the objects (N P) and selecting it
// (Space), the pointer and zoom tools (S Z), properties (Enter) and unselect (Esc). Key codes are
// the platform's (capital letters by their code, 13 Enter, 27 Esc, 32 Space); the shift mask is
// Shift 1, Ctrl 2, Alt 4, added. Each does nothing without a window.
#pragma once
#include <cstdint>
#include <memory>

class clsCollObj;
class clsObject;
class DocumentEditor;

namespace modProcessShortcutKeys {
// Every key press passes here first. With no key held or Shift alone every key of the table
// acts; with any other mask only Space.
void processShortcutKey(DocumentEditor *editor, int keyCode, int shift);
// L C R T M B to the label (any selection; an empty one does nothing), not during a drag.
void alignToDocument(int keyCode, DocumentEditor *editor);
// Shift+L ... Shift+B: to the active object with two or more selected, else to the label; needs
// a selection and no drag.
void alignToObjects(int keyCode, DocumentEditor *editor);
// N the previous (towards the front, wrapping to the back), P the next; pointer tool only.
void highlightNextObject(DocumentEditor *editor, int keyCode);
// The object to highlight after N or P: from the highlighted one, else from the first selected
// one, else N the bottom-most and P the top-most. The highlighted flag found is cleared.
std::shared_ptr<clsObject> moveHighlightToNextObject(const clsCollObj *objects, int keyCode);
// N: index - 1 (count below 1); P: index + 1 (1 above count); any other key: index.
int32_t getNextObjectIndex(int keyCode, int32_t index, int32_t count);
// Space: the highlighted object selected alone (mask 0) or toggled (Shift or Ctrl).
void selectHighlightedObject(DocumentEditor *editor, int shift);
void selectPointerTool(DocumentEditor *editor);
void selectZoomTool(DocumentEditor *editor);
} // namespace modProcessShortcutKeys
