// An object added to the current layer, and the one selected object's property dialog. The
// objects the drawing tools make when the mouse is released (modDrawingTools): each creator
// takes the area dragged (the line's ends, or the box) and the preferences, and adds the object
// to the current layer with one undoable addition. Text, picture and barcode objects first open
// their property dialog with Apply hidden and are added only when it ends with OK; a kind that
// has no dialog in this designer yet is added as drawn.
#pragma once
#include <memory>

class DocumentEditor;
class clsObject;
struct DraggedArea;

namespace modObjectManagement {
// The object added to the current layer with one undoable addition; its name is made anew.
void addObjectToDocument(DocumentEditor *editor, std::shared_ptr<clsObject> object);
// The property dialog of the one selected object, which the dialog changes in its layer (one
// record of the change, OK or not); nothing unless exactly one object is selected.
void editObjectProperties(DocumentEditor *editor);

void createLineObject(DocumentEditor *editor, const DraggedArea &area);
void createRectangleObject(DocumentEditor *editor, const DraggedArea &area);
void createEllipseObject(DocumentEditor *editor, const DraggedArea &area);
void createImageObject(DocumentEditor *editor, const DraggedArea &area);
void createTextObject(DocumentEditor *editor, const DraggedArea &area);
void createBarcodeObject(DocumentEditor *editor, const DraggedArea &area);
void createBarcode2dObject(DocumentEditor *editor, const DraggedArea &area);
} // namespace modObjectManagement
