// What the main window's rules read of a document window (its selection, history, layer,
// settings, data source and zoom limits) and the predicates they share.
#pragma once
#include "lwdesigner/shell/ControlStates.h"

#include <memory>

class clsCollObj;
class DocumentEditor;

namespace modDocumentState {
// What the rules read of the window (a window is required); `selection`, when given, is the
// window's selection already taken, so that every rule reads the same one.
DesignerState readDesignerState(DocumentEditor &editor);
DesignerState readDesignerState(DocumentEditor &editor,
                                const std::shared_ptr<clsCollObj> &selection);

bool canUndoLastOperation(DocumentEditor *editor);
bool canRedoLastUndo(DocumentEditor *editor);
bool canRaiseActiveObject(DocumentEditor *editor);
bool canLowerActiveObject(DocumentEditor *editor);
bool canResizeSelectedObject(DocumentEditor *editor);
} // namespace modDocumentState
