// Opening files in document windows: a document ("lbw") in a new window, a template ("lbt") as a
// new untitled document on that label stock, each under the main window's file progress bar and
// the wait cursor. The file is read whole and its questions answered (modFileOpen) before the
// window is made; a document already open is brought to the front without being read again.
// Every document opened goes to the top of the recent list.
#pragma once
#include <QString>

class QWidget;
class frmOUDoc;

namespace modDocumentOpener {
// Chooses files in the open-document dialog and opens each; true when one was opened. The
// files that could not be opened are named in one message at the end.
bool openExistingDocument(const QString &startFolder, const QString &title, QWidget *owner);
// The window of the document or template of the path; none when nothing was opened (the
// reason was told). Before the main window is known (its load opening the file of its command
// line) the file opens in the next turn of the event loop, and none is answered.
frmOUDoc *openFile(const QString &path);
frmOUDoc *openDocumentFile(const QString &path);
frmOUDoc *openTemplateFile(const QString &path);

// A new window for a new document captioned after the title, in the main window's area; none
// without a main window to show it, or when it could not be made (which was told).
frmOUDoc *createDocumentWindow(const QString &title);
// A new window's document prepared as a new document, then the window shown (New Document).
void showNewDocument(frmOUDoc *window);
} // namespace modDocumentOpener
