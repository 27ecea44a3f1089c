// The objects the drawing tools make when the mouse is released (modDrawingTools): each creator
// takes the area dragged (the line's ends, or the box) and the preferences, and adds the object
// to the current layer with one undoable addition. Text, picture and barcode objects first open
// their property dialog with Apply hidden and are added only when it ends with OK; a kind that
// has no dialog in this designer yet is added as drawn.
#pragma once

class frmOUDoc;
struct DraggedArea;

namespace modObjectManagement {
void createLineObject(frmOUDoc *window, const DraggedArea &area);
void createRectangleObject(frmOUDoc *window, const DraggedArea &area);
void createEllipseObject(frmOUDoc *window, const DraggedArea &area);
void createImageObject(frmOUDoc *window, const DraggedArea &area);
void createTextObject(frmOUDoc *window, const DraggedArea &area);
void createBarcodeObject(frmOUDoc *window, const DraggedArea &area);
void createBarcode2dObject(frmOUDoc *window, const DraggedArea &area);
} // namespace modObjectManagement
