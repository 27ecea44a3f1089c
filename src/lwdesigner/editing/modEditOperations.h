// Delete, Cut, Copy and Paste of the selection of a document window's current layer, the moves
// and resizes of the main window's position boxes (the property dialogs' Apply and OK are
// PropertyDialog's own); their records are made by docwindow/modChangeRecords. The object clipboard
// is the main window's own (MainWindowServices::clipboard); nothing goes to the desktop's
// clipboard.
#pragma once
#include <cstdint>
#include <memory>

class clsClipboard;
class clsCollObj;
class clsLayer;
class clsObject;
class DocumentEditor;

namespace modEditOperations {
void deleteSelection(DocumentEditor *editor);
// During a move or grip drag a cut copies and deletes nothing.
void copyToClipboard(DocumentEditor *editor, bool cut);
// Copies of the objects (the list itself is left as it is) at the front of the current layer,
// as the new selection. The current layer's visibility is not looked at.
void pasteObjects(DocumentEditor *editor, const std::shared_ptr<clsCollObj> &objects);
void resizeObject(DocumentEditor *editor, const std::shared_ptr<clsObject> &object,
                  int32_t newWidth, int32_t newHeight);
void moveObject(DocumentEditor *editor, const std::shared_ptr<clsObject> &object, int32_t dx,
                int32_t dy);

// The program's object clipboard: the main window's; none without a main window.
std::shared_ptr<clsClipboard> clipboard();
} // namespace modEditOperations
