// The document windows as the shell shows them until the document window of its own library
// takes over: a document file read through the document layer and shown in an MDI child of the
// main window, titled with the document's caption, showing the label's stored picture. The
// program opens documents in the document window of their own library (the main window calls
// modDocumentOpener::openFile); these views are what the shell's own tests open, and saving
// takes them where no document window is installed (modFileSave::getDocumentWindow).
#pragma once
#include "ui_frmDocumentView.h"

#include <QString>
#include <QWidget>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class clsDocument;

class frmDocumentView : public QWidget {
    Q_OBJECT
public:
    frmDocumentView(std::shared_ptr<clsDocument> document, const QString &path,
                    QWidget *parent = nullptr);
    std::shared_ptr<clsDocument> getDocumentData() const { return m_document; }

    Ui::frmDocumentView ui;

private:
    std::shared_ptr<clsDocument> m_document;
};

namespace modDocumentWindows {
// Opens the document file in a new child window of the area; the window of a file already
// open (the same canonical path) is brought to the front instead. A file that is missing, has
// no ".lbw" extension (any case) or cannot be read opens nothing and is reported.
QMdiSubWindow *openDocumentView(QMdiArea &area, const QString &path);
} // namespace modDocumentWindows
