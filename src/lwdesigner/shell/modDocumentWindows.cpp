/*
 * Opens a label file as an MDI child that shows its stored picture. openDocumentView checks the
 * path, looks for a window that already has the file, and reads the document before it creates a
 * widget, so a failed read leaves no empty window behind.
 */
#include "modDocumentWindows.h"

#include "document/clsDocument.h"
#include "document/clsLBWFile.h"
#include "document/modSnapshot.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFileOperations.h"
#include "modShellRoutines.h"
#include "text/modMSGFile.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

frmDocumentView::frmDocumentView(std::shared_ptr<clsDocument> document, const QString &path,
                                 QWidget *parent)
    : QWidget(parent), m_document(std::move(document)) {
    ui.setupUi(this);
    setBackgroundRole(QPalette::Base);
    const QImage snapshot = modSnapshot::getDocumentSnapshot(path);
    // Without a stored picture the picture control stays as the form defines it.
    if (!snapshot.isNull()) ui.picDoc->setPixmap(QPixmap::fromImage(snapshot));
    ui.picDoc->setAccessibleName(QFileInfo(path).completeBaseName());
    ui.picDoc->setProperty("DNTAccessibleName", true);
}

namespace modDocumentWindows {
QMdiSubWindow *openDocumentView(QMdiArea &area, const QString &path) {
    if (path.trimmed().isEmpty()) return nullptr;
    const QFileInfo file(path.trimmed());
    const QString canonical = file.canonicalFilePath();
    // The canonical path is empty for a missing file; isFile also turns away a folder whose name
    // ends in ".lbw".
    if (canonical.isEmpty() || !file.isFile() ||
        file.suffix().compare(QStringLiteral("lbw"), Qt::CaseInsensitive) != 0) {
        modMSGFile::showCouldNotOpenFileMsg(path);
        return nullptr;
    }
    for (QMdiSubWindow *window : area.subWindowList()) {
        const auto *view = qobject_cast<frmDocumentView *>(window->widget());
        // Both sides are canonical, so a relative path or a symbolic link finds the same window.
        // The file is not read again.
        if (view && view->getDocumentData() &&
            QFileInfo(view->getDocumentData()->getFilePath()).canonicalFilePath() == canonical) {
            area.setActiveSubWindow(window);
            return window;
        }
    }
    clsLBWFile reader;
    if (reader.readObject(modFileOperations::readTextFile(canonical)) < 0) {
        modMSGFile::showErrorOpeningDocumentMsg(file.fileName());
        return nullptr;
    }
    auto document = reader.getDocumentData();
    // Later calls compare against this path to find the window.
    document->setFilePath(canonical);
    auto *view = new frmDocumentView(document, canonical);
    QMdiSubWindow *window = area.addSubWindow(view);
    // The child window owns the view, so closing it also releases the view's hold on the document.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(file.completeBaseName());
    // The size the window returns to when it is restored from maximized.
    window->resize(480, 360);
    // Shown maximized, as a first document is: the main window's title then names it too.
    window->showMaximized();
    return window;
}
} // namespace modDocumentWindows
