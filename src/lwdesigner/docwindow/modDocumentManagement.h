// Creating document windows with a numbered caption, finding them by the path of their file,
// preparing the window of a new document, and the double-sided switch.
#pragma once
#include <QCursor>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class DocumentEditor;
class QMdiArea;
class frmOUDoc;

namespace modDocumentManagement {
// (The area new windows go into is DocumentEditor::documentArea.)
// The document window of the area's active child; none without an area or document.
frmOUDoc *activeDocumentWindow();
// Its editor; none without an active document window.
DocumentEditor *activeEditor();
// The open document windows, in the area's creation order.
QList<frmOUDoc *> documentWindows();

// A new loaded window whose document is captioned "title - n"; none after a failure, which was
// shown. The window is not shown.
frmOUDoc *createDocumentWindow(const QString &title);
int32_t getNextDocumentNumber(const QString &title);
// The open window showing the file: paths are one file by the rule Save As uses
// (modFileSave::documentIdentity: the canonical path, letter case significant; "./a.lbw" and a
// link to it are "a.lbw", "A.lbw" is another file). None for an empty path.
frmOUDoc *getDocumentWindowByPath(const QString &path);
void setEnviornmentForNewDocument(frmOUDoc *window);
void setDocumentDoubleSided(frmOUDoc *window, bool doubleSided);
} // namespace modDocumentManagement
