// The Insert menu's commands: a new label object of one kind placed in the middle of the label
// (half the label's size about its centre), shown in its property dialog, and on OK pasted into
// the current layer as the only selection, with the pointer tool and one undo step.
#pragma once
#include <QString>
#include <memory>

class clsBoundingBox;
class clsDocument;
class DocumentEditor;

namespace modInsertObjects {
// The document's box scaled about its centre to half its size (halves to even).
std::shared_ptr<clsBoundingBox> defaultBox(const clsDocument &document);
void insertLineObject(DocumentEditor *window);
void insertRectangleObject(DocumentEditor *window);
void insertEllipseObject(DocumentEditor *window);
void insertBarcodeObject(DocumentEditor *window);
void insertBarcode2dObject(DocumentEditor *window);
void insertTextObject(DocumentEditor *window);
void insertDateObject(DocumentEditor *window);
void insertTimeObject(DocumentEditor *window);
void insertCounterObject(DocumentEditor *window);
void insertDatabaseFieldObject(DocumentEditor *window);
void insertPromptedTextObject(DocumentEditor *window);
void insertDatabaseImageObject(DocumentEditor *window);
void insertPromptedImageObject(DocumentEditor *window);
// A picture file as an image object of the picture's own size; an empty path does nothing.
void insertImageObjectFromPath(const QString &path, DocumentEditor *window);
// A picture from a scanner or camera (the acquisition dialog) as an image object of the
// picture's own size; nothing when the dialog gives no picture.
void insertAcquiredImage(DocumentEditor *window);
// The Insert menu's handlers (and the context menu's through them).
void install();
void uninstall();
} // namespace modInsertObjects
