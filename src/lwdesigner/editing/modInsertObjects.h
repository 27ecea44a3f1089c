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
void insertLineObject(DocumentEditor *editor);
void insertRectangleObject(DocumentEditor *editor);
void insertEllipseObject(DocumentEditor *editor);
void insertBarcodeObject(DocumentEditor *editor);
void insertBarcode2dObject(DocumentEditor *editor);
void insertTextObject(DocumentEditor *editor);
void insertDateObject(DocumentEditor *editor);
void insertTimeObject(DocumentEditor *editor);
void insertCounterObject(DocumentEditor *editor);
void insertDatabaseFieldObject(DocumentEditor *editor);
void insertPromptedTextObject(DocumentEditor *editor);
void insertDatabaseImageObject(DocumentEditor *editor);
void insertPromptedImageObject(DocumentEditor *editor);
// A picture file as an image object of the picture's own size; an empty path does nothing.
void insertImageObjectFromPath(const QString &path, DocumentEditor *editor);
// A picture from a scanner or camera (the acquisition dialog) as an image object of the
// picture's own size; nothing when the dialog gives no picture.
void insertAcquiredImage(DocumentEditor *editor);
// The Insert menu's handlers (and the context menu's through them).
void install();
void uninstall();
} // namespace modInsertObjects
