// The Insert menu's commands: a new label object of one kind placed in the middle of the label
// (half the label's size about its centre), shown in its property dialog, and on OK pasted into
// the current layer as the only selection, with the pointer tool and one undo step.
#pragma once
#include <QString>
#include <memory>

class clsBoundingBox;
class clsDocument;
class frmOUDoc;

namespace modInsertObjects {
// The document's box scaled about its centre to half its size (halves to even).
std::shared_ptr<clsBoundingBox> defaultBox(const clsDocument &document);
void insertLineObject(frmOUDoc *window);
void insertRectangleObject(frmOUDoc *window);
void insertEllipseObject(frmOUDoc *window);
void insertBarcodeObject(frmOUDoc *window);
void insertBarcode2dObject(frmOUDoc *window);
void insertTextObject(frmOUDoc *window);
void insertDateObject(frmOUDoc *window);
void insertTimeObject(frmOUDoc *window);
void insertCounterObject(frmOUDoc *window);
void insertDatabaseFieldObject(frmOUDoc *window);
void insertPromptedTextObject(frmOUDoc *window);
void insertDatabaseImageObject(frmOUDoc *window);
void insertPromptedImageObject(frmOUDoc *window);
// A picture file as an image object of the picture's own size; an empty path does nothing.
void insertImageObjectFromPath(const QString &path, frmOUDoc *window);
// A picture from a scanner or camera (the acquisition dialog) as an image object of the
// picture's own size; nothing when the dialog gives no picture.
void insertAcquiredImage(frmOUDoc *window);
// The Insert menu's handlers (and the context menu's through them).
void install();
void uninstall();
} // namespace modInsertObjects
