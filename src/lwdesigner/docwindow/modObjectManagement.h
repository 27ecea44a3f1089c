// The objects the drawing tools make when the mouse is released: each creator reads the
// window's ghost (the ghost line, or the ghost box) and the preferences, and adds the object to
// the current layer with one undoable addition. Text, picture and barcode objects first open
// their property dialog with Apply hidden and are added only when it ends with OK; a kind that
// has no dialog in this designer yet is added as drawn.
#pragma once

class frmOUDoc;

namespace modObjectManagement {
void createLineObject(frmOUDoc *window);
void createRectangleObject(frmOUDoc *window);
void createEllipseObject(frmOUDoc *window);
void createImageObject(frmOUDoc *window);
void createTextObject(frmOUDoc *window);
void createBarcodeObject(frmOUDoc *window);
void createBarcode2dObject(frmOUDoc *window);
} // namespace modObjectManagement
